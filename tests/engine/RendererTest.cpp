/*
 * Draws small scenes off screen and reads pixels back to check what the renderer painted. A shared
 * fixture builds a headless engine, an offscreen target and a renderer; each test adds objects
 * through its helpers, calls draw() and then compares colours, counts inked pixels or reads
 * counters. Expected positions are worked out by hand from the 270 x 480 target, with y growing
 * upwards. One group checks that an unchanged scene is not painted again and that a changed one
 * ends up as a fresh renderer would paint it. The later tests mostly load the shipped assets
 * instead of the fixture's own.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using engine::Plane;
using engine::Vec2;
using engine::Vec3;
using testing_support::TempDir;

// A quarter of the reference canvas: canvas scale 0.25, 48 pixels per world unit at size 5.
constexpr int kW = 270, kH = 480;
// Tests compare against these exact values; black is also what camera() uses as background, so it
// stands for "nothing drawn here".
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// White artwork, so a tint multiplied into it comes out as the tint itself.
const char* kSolidSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                        R"(<rect width="8" height="8" fill="#ffffff"/></svg>)";
// Corners of 16 canvas units (4 px here); sliced, they keep that size when stretched.
const char* kRoundSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" %SLICE%>)"
                        R"(<rect width="64" height="64" rx="16" fill="#ffffff"/></svg>)";

// Compares red, green and blue and ignores alpha. The default tolerance of 0.04 is about ten steps
// of an 8-bit channel, enough for rounding and blending but far less than the gap between the test
// colours.
bool near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Used in failure messages, so that a failed near() shows the colour that was found.
std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The count 7 is the length of "%SLICE%". The marker must stay in kRoundSvg: if find() missed it,
// replace() would throw std::out_of_range.
std::string roundSvg(const std::string& slice) {
    std::string s = kRoundSvg;
    s.replace(s.find("%SLICE%"), 7, slice);
    return s;
}

// Each test gets a fresh instance, so scenes, logs and texture counters do not leak from one test
// to the next.
class RendererTest : public ::testing::Test {
  protected:
    // With an empty assetDir the fixture writes its own tiny asset folder; with a path it uses
    // that folder and writes nothing to it. All members, the target included, are already built
    // when this body runs, which is why target.size() can be read here although target is declared
    // after engine.
    explicit RendererTest(const std::string& assetDir = "") {
        if (assetDir.empty()) {
            assets.write("settings.json", "{}");
            assets.write("sprites/solid.svg", kSolidSvg);
            assets.write("sprites/round.svg", roundSvg(""));
            assets.write("sprites/sliced.svg", roundSvg(R"(data-slice="16")"));
            // Paint has a sprite and Plain has none, so the tint tests can cover a material both
            // with and without artwork.
            assets.write("materials.json", R"({"Paint": {"color": "#ff0000", "sprite": "solid"},
                                               "Plain": {"color": "#00ff00"}})");
        }
        // The log prints nothing but keeps its lines, because several tests search them for
        // complaints about sprites.
        log.setConsole(nullptr);
        log.keepLines(true);
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = assetDir.empty() ? assets.path() : assetDir;
        config.dataDir = data.path();
        config.log = &log;
        engine = std::make_unique<engine::Engine>(config);
        // Pointer positions in the tests are target pixels, so the input must know the same screen
        // size as the target.
        engine->input().setScreenSize(target.size());
        renderer = std::make_unique<engine::Renderer>(*engine, target.renderer());
    }

    // Also sets a black background, which inked() and many colour checks rely on. With the default
    // size 5 the view is 10 units high, so one unit is 480 / 10 = 48 px.
    engine::Camera& camera(Plane plane, Vec3 at = {}) {
        engine::Object& o = engine->createObject("Camera");
        o.transform().setPosition(at);
        auto& c = o.add<engine::Camera>();
        c.plane = plane;
        c.background = kBlack;
        return c;
    }
    // An empty material name gives a plain square in the sprite's own colour. Later calls make
    // later objects, which matters where two sprites tie in draw order.
    engine::SpriteRenderer& sprite(Vec3 at, const std::string& material, Color color = {},
                                   int order = 0) {
        engine::Object& o = engine->createObject("Sprite");
        o.transform().setPosition(at);
        auto& s = o.add<engine::SpriteRenderer>();
        s.material.name = material;
        s.color = color;
        s.order = order;
        return s;
    }
    // A widget `size` canvas units big, centred on the canvas.
    engine::Object& widget(Vec2 size) {
        // The canvas is made with the first widget and shared by the rest, so scenes without
        // widgets have none. It stretches over the screen, and at scale 0.25 a widget of 400 units
        // is 100 px.
        if (!canvas) {
            canvas = &engine->createObject("Canvas");
            canvas->add<engine::UiRect>().stretch = true;
        }
        engine::Object& o = engine->createObject("Widget", canvas);
        o.add<engine::UiRect>().size = size;
        return o;
    }
    // Here y counts from the bottom row, unlike SDL surfaces, whose row 0 is at the top.
    Color at(int x, int y) const { return target.pixel(x, y); }
    // Pixels that are not the black background, inside [x0, x1) x [y0, y1).
    std::vector<Vec2> inked(int x0, int y0, int x1, int y1) const {
        // Call camera() before relying on this. Without a camera the target is cleared to a grey
        // of about 0.16, which is more than 0.1 away from black, so every empty pixel would count
        // as ink.
        std::vector<Vec2> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(at(x, y), kBlack, 0.1f))
                    out.push_back({static_cast<float>(x), static_cast<float>(y)});
        return out;
    }

    // Declaration order matters, since members are destroyed in reverse: the renderer goes before
    // the target and the engine it was built on, and the engine goes before the log and folders
    // its config names.
    TempDir data;
    TempDir assets;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;
    engine::OffscreenTarget target{kW, kH};
    std::unique_ptr<engine::Renderer> renderer;
    engine::Object* canvas = nullptr;
};

// One row of the tint table: material name, the sprite's own colour, and the colour expected on
// the black background.
struct TintCase {
    const char* name;
    const char* material;
    Color color;
    Color expected;
};

class SpriteTint : public RendererTest, public ::testing::WithParamInterface<TintCase> {};

// Samples the middle and one corner of the sprite, then points just past its right and top edges.
// The half width is 24 px, so an offset of 20 is inside and 28 is outside.
TEST_P(SpriteTint, IsMaterialColourTimesItsOwn) {
    const TintCase& c = GetParam();
    camera(Plane::XY);
    sprite({2, 1, 0}, c.material, c.color);
    renderer->draw();
    // (2, 1) is 96 px right of and 48 px above the centre; the sprite is 48 px across.
    EXPECT_TRUE(near(at(231, 288), c.expected)) << describe(at(231, 288));
    EXPECT_TRUE(near(at(231 + 20, 288 - 20), c.expected));
    EXPECT_TRUE(near(at(231 + 28, 288), kBlack));
    EXPECT_TRUE(near(at(231, 288 + 28), kBlack));
    // 39 is 135 - 96, the mirror image of the sprite's x; it must be empty, or the picture is
    // flipped.
    EXPECT_TRUE(near(at(39, 288), kBlack));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, SpriteTint,
    ::testing::Values(TintCase{"MaterialSprite", "Paint", {1, 1, 1, 1}, kRed},
                      TintCase{"MaterialTimesColour", "Paint", {0.5f, 1, 1, 1}, {0.5f, 0, 0, 1}},
                      TintCase{"MaterialWithoutSprite", "Plain", {1, 1, 1, 1}, kGreen},
                      TintCase{"NoMaterial", "", {0, 0, 1, 1}, kBlue},
                      TintCase{"HalfTransparent", "Paint", {1, 1, 1, 0.5f}, {0.5f, 0, 0, 1}},
                      TintCase{"Invisible", "Paint", {1, 1, 1, 0}, kBlack},
                      TintCase{"UnknownMaterial", "Nothing", {1, 1, 0, 1}, {1, 1, 0, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

// On the XZ plane, world z runs up the screen and y is only height towards the camera. At 48 px
// per unit z = 1 lands at y 240 + 48 = 288, z = -1 at 192 and z = 3 at 384, while x = -2 and 2
// land at 39 and 231.
TEST_F(RendererTest, CameraLookingDownShowsPlusZUpAndWallsOverFloors) {
    camera(Plane::XZ, {0, 10, 0});
    sprite({0, 0, 1}, "", kRed);
    sprite({0, 0, -1}, "", kBlue);
    // A wall (y = 0) drawn over the floor under it (y = -1), though the floor came later.
    sprite({-2, 0, 0}, "", kRed);
    sprite({-2, -1, 0}, "", kGreen);
    // A higher order beats height.
    sprite({2, -1, 0}, "", kBlue, 1);
    sprite({2, 0, 0}, "", kRed);
    // Equal in everything: the later one is on top.
    sprite({0, 0, 3}, "", kRed);
    sprite({0, 0, 3}, "", kGreen);
    renderer->draw();
    EXPECT_TRUE(near(at(135, 288), kRed)) << describe(at(135, 288));
    EXPECT_TRUE(near(at(135, 192), kBlue)) << describe(at(135, 192));
    EXPECT_TRUE(near(at(39, 240), kRed));
    EXPECT_TRUE(near(at(231, 240), kBlue));
    EXPECT_TRUE(near(at(135, 384), kGreen));
}

// The sprite sits where the pixel is read, so the grey shows both the fallback clear colour and
// that no world sprite is drawn without a camera.
TEST_F(RendererTest, ClearsToDarkGreyWithoutACamera) {
    sprite({0, 0, 0}, "", kRed);
    renderer->draw();
    const Color c = at(135, 240);
    EXPECT_TRUE(near(c, {0.16f, 0.16f, 0.18f, 1}, 0.02f)) << describe(c);
}

// The four flags say which halves of the image stay lit at a fill of 0.5. A quarter is expected to
// be lit only when both of its halves are.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    const char* sprite;
    bool leftLit, rightLit, bottomLit, topLit;
};

class ImageFill : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    // 800 x 400 canvas units: x 35..235, y 190..290 on the screen.
    auto& image = widget({800, 400}).add<engine::Image>();
    image.sprite.name = c.sprite;
    image.color = kBlue;
    image.fill = c.method;
    // The same half fill is set in every case, so the NoFillMethod row also shows that the amount
    // is ignored when the method is None.
    image.setFillAmount(0.5f);
    renderer->draw();
    auto lit = [&](int x, int y) { return near(at(x, y), kBlue); };
    // The samples are the centres of the four quarters: x 85 and 185 are 50 px either side of 135,
    // y 215 and 265 are 25 px either side of 240.
    EXPECT_EQ(lit(85, 265), c.leftLit && c.topLit);
    EXPECT_EQ(lit(185, 265), c.rightLit && c.topLit);
    EXPECT_EQ(lit(85, 215), c.leftLit && c.bottomLit);
    EXPECT_EQ(lit(185, 215), c.rightLit && c.bottomLit);
    // The cut is at the middle, within a pixel.
    if (c.method == engine::FillMethod::Horizontal) {
        // Horizontal filling runs from the left, so the cut is at 35 + 200 / 2 = 135, and the
        // samples lie 2 px either side of it.
        EXPECT_TRUE(lit(133, 240));
        EXPECT_FALSE(lit(137, 240));
    }
    if (c.method == engine::FillMethod::Vertical) {
        // Vertical filling runs from the bottom: the cut is at 190 + 100 / 2 = 240, with 238 lit
        // and 242 not.
        EXPECT_TRUE(lit(135, 238));
        EXPECT_FALSE(lit(135, 242));
    }
    // 5 px left of the image's edge at 35, so nothing may spill out of the rect.
    EXPECT_FALSE(lit(30, 240));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalPlain", engine::FillMethod::Horizontal, "", true, false, true, true},
        FillCase{"HorizontalSprite", engine::FillMethod::Horizontal, "solid", true, false, true,
                 true},
        FillCase{"VerticalPlain", engine::FillMethod::Vertical, "", true, true, true, false},
        FillCase{"VerticalSprite", engine::FillMethod::Vertical, "solid", true, true, true, false},
        FillCase{"NoFillMethod", engine::FillMethod::None, "solid", true, true, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Both halves of the test read the same pixel, (55, 264), in the top row and 20 px from the left
// edge. A sliced corner is 4 px wide, so that pixel is past it and white.
TEST_F(RendererTest, SlicedSpriteKeepsItsCornersWhenStretched) {
    camera(Plane::XY);
    // 800 x 200 canvas units: x 35..235, y 215..265.
    auto& sliced = widget({800, 200}).add<engine::Image>();
    sliced.sprite.name = "sliced";
    renderer->draw();
    EXPECT_TRUE(near(at(35 + 20, 264), {1, 1, 1, 1}));
    EXPECT_TRUE(near(at(35, 264), kBlack));
    EXPECT_TRUE(near(at(35 + 100, 240), {1, 1, 1, 1}));

    // Stretched whole, the same corner spans a quarter of the width.
    sliced.sprite.name = "round";
    renderer->draw();
    EXPECT_TRUE(near(at(35 + 20, 264), kBlack));
}

class TextAlignment : public RendererTest,
                      public ::testing::WithParamInterface<engine::TextAlign> {};

// Checks the side by the mean x of the inked pixels, not by exact glyph positions, so it does not
// depend on the shape of the font's letters.
TEST_P(TextAlignment, DrawsInsideItsRectOnTheAlignedSide) {
    camera(Plane::XY);
    // 800 x 200 canvas units: x 35..235, y 215..265.
    auto& text = widget({800, 200}).add<engine::Text>();
    text.text = "Quarvelin";
    // 96 canvas units at scale 0.25 make a 24 px font, small enough for the word to fit on one
    // line of the 200 px box.
    text.fontSize = 96;
    text.align = GetParam();
    renderer->draw();
    const auto inside = inked(35, 215, 235, 265);
    // An ASSERT because the mean below divides by this count.
    ASSERT_GT(inside.size(), 50u);
    // The whole target has as much ink as the rect, so none of it lies outside.
    EXPECT_EQ(inked(0, 0, kW, kH).size(), inside.size()) << "text drawn outside its rect";
    float sumX = 0, minY = kH, maxY = 0;
    for (Vec2 p : inside) {
        sumX += p.x;
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float meanX = sumX / static_cast<float>(inside.size());
    // The limits are 30 px either side of the box's centre at 135: a left-aligned word must have
    // its mean below 105, a right-aligned one above 165.
    switch (GetParam()) {
        case engine::TextAlign::Left:
            EXPECT_LT(meanX, 105);
            break;
        case engine::TextAlign::Center:
            EXPECT_NEAR(meanX, 135, 10);
            break;
        case engine::TextAlign::Right:
            EXPECT_GT(meanX, 165);
            break;
    }
    EXPECT_NEAR((minY + maxY) / 2, 240, 5) << "not centred vertically";
}

// Gives gtest a readable suffix for each alignment, where it would otherwise use a number or the
// enum's value.
std::string alignName(const ::testing::TestParamInfo<engine::TextAlign>& info) {
    switch (info.param) {
        case engine::TextAlign::Left:
            return "Left";
        case engine::TextAlign::Center:
            return "Center";
        case engine::TextAlign::Right:
            return "Right";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Renderer, TextAlignment,
                         ::testing::Values(engine::TextAlign::Left, engine::TextAlign::Center,
                                           engine::TextAlign::Right),
                         alignName);

// Words wider than their box are noted at every draw of them, also when the picture is the one
// drawn before (a running game's frames, which the browser test reads), and only those words.
TEST_F(RendererTest, TextTooWideForItsBoxIsNotedAtEveryDrawOfIt) {
    camera(Plane::XY);
    auto& fits = widget({800, 200}).add<engine::Text>();
    fits.text = "Quarvelin";
    fits.fontSize = 96;
    // 200 units are only 50 px, and the 27 letters have no space to break at, so wrapping cannot
    // make them fit at 24 px.
    auto& spills = widget({200, 200}).add<engine::Text>();
    spills.text = "Quarvelinquarvelinquarvelin";
    spills.fontSize = 96;
    // The second pass draws an unchanged scene. The list must still hold exactly one entry:
    // neither emptied because painting was skipped, nor grown by a repeat.
    for (const char* draw : {"drawn anew", "the same picture again"}) {
        SCOPED_TRACE(draw);
        renderer->draw();
        ASSERT_EQ(renderer->overflows().size(), 1u);
        EXPECT_EQ(renderer->overflows()[0].text, spills.text);
    }
    // A short text in the same box clears the note, so the list describes the current draw and not
    // earlier ones.
    spills.text = "Q";
    renderer->draw();
    EXPECT_TRUE(renderer->overflows().empty());
}

TEST_F(RendererTest, LongTextWrapsToTheRectWidth) {
    camera(Plane::XY);
    auto& text = widget({600, 800}).add<engine::Text>();
    text.text = "one two three four five six seven eight nine ten";
    text.fontSize = 64;
    renderer->draw();
    // 600 x 800 canvas units: x 60..210, y 140..340.
    const auto all = inked(0, 0, kW, kH);
    ASSERT_FALSE(all.empty());
    float minY = kH, maxY = 0;
    for (Vec2 p : all) {
        // Every inked pixel is checked against the box's sides, so a single word sticking out
        // fails the test.
        EXPECT_GE(p.x, 60);
        EXPECT_LT(p.x, 210);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_GT(maxY - minY, 40) << "a 16 px font over several lines";
}

// Two overlapping images, one on the button and one on its child, show that dimming reaches the
// children and is blended for each image in turn.
TEST_F(RendererTest, ButtonThatCannotBePressedIsDimmed) {
    camera(Plane::XY);
    engine::Object& o = widget({400, 400});
    auto& button = o.add<engine::Button>();
    o.add<engine::Image>();
    auto& label = engine->createObject("Label", &o).add<engine::UiRect>();
    label.size = {100, 100};
    label.object().add<engine::Image>().color = kRed;
    // The label is 25 px wide around x 160, so the sample at 135 sees only the button's own image.
    label.position = {100, 0};  // 25 px right of the centre
    renderer->draw();
    EXPECT_TRUE(near(at(135, 240), {1, 1, 1, 1}));
    EXPECT_TRUE(near(at(160, 240), kRed));

    // With both images at half strength, white over black gives 0.5. Red over that gives 0.5 + 0.5
    // * 0.5 = 0.75 in red and 0.5 * 0.5 = 0.25 in green and blue.
    button.interactable = false;
    renderer->draw();
    EXPECT_TRUE(near(at(135, 240), {0.5f, 0.5f, 0.5f, 1})) << describe(at(135, 240));
    // Half of red over half of white over black.
    EXPECT_TRUE(near(at(160, 240), {0.75f, 0.25f, 0.25f, 1})) << describe(at(160, 240));
}

TEST_F(RendererTest, TextInputShowsPlaceholderTextAndCaret) {
    engine::Object& o = widget({800, 160});  // x 35..235, y 220..260
    auto& input = o.add<engine::TextInput>();
    input.placeholder = "Your name";
    input.color = kBlue;
    // Counts pixels that pass a test, staying 5 px inside the box on every side. There is no
    // camera here, and the grey clear colour outside the box would otherwise pass as placeholder
    // grey.
    auto count = [&](auto test) {
        int n = 0;
        for (int y = 225; y < 255; ++y)
            for (int x = 40; x < 230; ++x)
                if (test(at(x, y))) ++n;
        return n;
    };
    // The two tests never overlap: grey needs red and blue within 0.1, blue needs them more than
    // 0.3 apart. The near-white box passes neither, as its red of 0.97 is above 0.8.
    auto grey = [](Color c) { return c.r < 0.8f && std::abs(c.r - c.b) < 0.1f; };
    auto blue = [](Color c) { return c.b - c.r > 0.3f; };
    renderer->draw();
    EXPECT_TRUE(near(at(230, 250), {0.97f, 0.97f, 0.98f, 1})) << "the box";
    EXPECT_GT(count(grey), 10) << "placeholder";
    EXPECT_EQ(count(blue), 0);

    input.placeholder.clear();
    // Focus takes a full click, with press and release each given a frame of their own. The
    // placeholder is cleared first so that only the caret can add pixels.
    engine->input().pushPointerDown({135, 240});
    engine->frame(1.0f / 60);
    engine->input().pushPointerUp({135, 240});
    engine->frame(1.0f / 60);
    ASSERT_TRUE(input.focused());
    renderer->draw();
    // Caret and typed text share the input's blue, so the caret's count is kept and the text is
    // recognised by what it adds to it.
    const int caret = count(blue);
    EXPECT_GT(caret, 5) << "caret";
    EXPECT_EQ(count(grey), 0);

    engine::Ui::type(input, "Ada");
    renderer->draw();
    EXPECT_GT(count(blue), caret + 20) << "typed text";
}

TEST_F(RendererTest, SecondFrameMakesNothingNew) {
    camera(Plane::XY);
    sprite({0, 0, 0}, "Paint");
    widget({400, 100}).add<engine::Text>().text = "Score 10";
    auto& image = widget({400, 400}).add<engine::Image>();
    image.sprite.name = "sliced";
    renderer->draw();
    // Held by value, so the later draw cannot change these numbers. Two sprites are expected,
    // "solid" through the Paint material and "sliced" from the image, plus one text in one font.
    const auto first = renderer->textures().counters();
    EXPECT_EQ(first.spritesRasterized, 2);
    EXPECT_EQ(first.textsRendered, 1);
    EXPECT_EQ(first.fontsOpened, 1);
    renderer->draw();
    const auto second = renderer->textures().counters();
    EXPECT_EQ(second.spritesRasterized, first.spritesRasterized);
    EXPECT_EQ(second.textsRendered, first.textsRendered);
    EXPECT_EQ(second.fontsOpened, first.fontsOpened);
}

// A scene whose frames are compared: a sprite, a text and a marker painted onto the target
// behind the renderer's back, which only a frame that is drawn again paints over.
class UnchangedFrame : public RendererTest {
  public:
    // Runs after the base fixture is complete, so the scene is ready but not yet drawn when a test
    // starts. The pointers are kept so that a test can change one thing at a time.
    UnchangedFrame() {
        view = &camera(Plane::XY);
        ball = &sprite({2, 1, 0}, "Paint");
        label = &widget({400, 100}).add<engine::Text>();
        label->text = "Score 10";
    }
    // Writes straight into the target's surface. The renderer does not know of it, so the blue
    // patch survives until that corner is painted again.
    void mark() {
        SDL_Rect r{0, 0, 4, 4};  // the top-left corner, screen (0..3, 476..479)
        SDL_FillRect(target.surface(), &r, SDL_MapRGB(target.surface()->format, 0, 0, 255));
    }
    // Reads (1, 478), inside the 4 x 4 patch, in the upward coordinates of at().
    bool marked() const { return near(at(1, kH - 2), kBlue); }

    // These point at components owned by the engine's objects. The last three stay null until
    // FrameChange fills them in.
    engine::Camera* view = nullptr;
    engine::SpriteRenderer* ball = nullptr;
    engine::Text* label = nullptr;
    engine::SpriteRenderer* second = nullptr;
    engine::Image* picture = nullptr;  // a sliced image on a button
    engine::Button* button = nullptr;
};

// draw() returns true when it painted and false when it left the target alone. Engine frames run
// in between, so passing time alone must not cause a redraw.
TEST_F(UnchangedFrame, IsNotDrawnAgainAndTheTargetKeepsTheWholePicture) {
    EXPECT_TRUE(renderer->draw());
    const auto made = renderer->textures().counters();
    mark();
    for (int frame = 0; frame < 3; ++frame) {
        engine->frame(1.0f / 60);
        EXPECT_FALSE(renderer->draw()) << frame;
    }
    EXPECT_TRUE(marked()) << "nothing was drawn";
    EXPECT_TRUE(near(at(231, 288), kRed)) << describe(at(231, 288));
    EXPECT_TRUE(near(at(20, 20), kBlack));
    EXPECT_GT(inked(35, 228, 235, 252).size(), 20u) << "the text";
    // Skipped draws must not rasterize sprites either.
    EXPECT_EQ(renderer->textures().counters().spritesRasterized, made.spritesRasterized);

    // Saving after skipped draws must still give the full picture, since the target keeps what was
    // painted earlier.
    const std::string file = data.file("shot.png");
    ASSERT_TRUE(renderer->savePng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // The PNG has its top row first, so y 288 from the bottom is row 480 - 1 - 288 = 191. Each
    // pixel takes 4 bytes, with red first.
    const Uint8* p =
        static_cast<const Uint8*>(rgba->pixels) + (kH - 1 - 288) * rgba->pitch + 231 * 4;
    EXPECT_GT(p[0], 240) << "the screenshot has the sprite";
    EXPECT_LT(p[1], 15);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

// One named change to the scene. The lambdas in the table capture nothing, which is what lets them
// convert to this plain function pointer.
struct Change {
    const char* name;
    void (*apply)(UnchangedFrame&);
};

class FrameChange : public UnchangedFrame, public ::testing::WithParamInterface<Change> {};

// Draws the scene until it is settled, applies one change, draws again and compares the result
// with a second renderer that has nothing left over from earlier frames. Pieces wrongly kept, or a
// damaged area taken too small, show up as differing pixels.
TEST_P(FrameChange, IsDrawnAsAFreshRendererDrawsIt) {
    second = &sprite({-2, -3, 0}, "Paint", kBlue);
    engine::Object& framed = widget({300, 160});
    // 500 units down is 125 px, which puts the button's image around (135, 115), clear of the
    // label and both sprites.
    framed.get<engine::UiRect>()->position = {0, -500};
    picture = &framed.add<engine::Image>();
    picture->sprite.name = "sliced";
    picture->color = kBlue;
    button = &framed.add<engine::Button>();
    ASSERT_TRUE(renderer->draw());
    // The picture must count as unchanged before the change is applied, or the later true would
    // prove nothing.
    ASSERT_FALSE(renderer->draw());
    // The case name steers the test: "forced" changes nothing and passes true to draw() instead.
    // Renaming a row named here also changes what is expected of it.
    const bool forced = std::string(GetParam().name) == "forced";
    // (A camera that moves moves every sprite: their damage spans most of the screen.)
    const bool whole = forced || std::string(GetParam().name) == "background" ||
                       std::string(GetParam().name) == "cameraMoves";
    mark();
    GetParam().apply(*this);
    EXPECT_TRUE(renderer->draw(forced));
    // The blue patch is far from everything that changes, so it must survive a partial redraw and
    // vanish in a whole one.
    EXPECT_EQ(marked(), !whole) << "drawn whole, or only where it changed";
    EXPECT_FALSE(renderer->draw()) << "and then it is unchanged again";

    // Has to be the same size as the fixture's target, as the loops below compare the two pixel by
    // pixel.
    engine::OffscreenTarget reference(kW, kH);
    engine::Renderer fresh(*engine, reference.renderer());
    fresh.draw();
    // The reference never had the blue patch, so its 4 x 4 corner is left out when the patch is
    // expected to survive. The tolerance of 0.01 is under three 8-bit steps.
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((whole || x >= 4 || y < kH - 4) && !near(at(x, y), reference.pixel(x, y), 0.01f))
                ++differ;
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, FrameChange,
    ::testing::Values(
        Change{"forced", [](UnchangedFrame&) {}},
        Change{"spriteColour", [](UnchangedFrame& f) { f.ball->color = kGreen; }},
        Change{"spriteAlpha", [](UnchangedFrame& f) { f.ball->color.a = 0.5f; }},
        Change{"spriteMoves",
               [](UnchangedFrame& f) {
                   // Half a unit is 24 px, half the sprite's size, so the old and new places
                   // overlap and the strip left behind must be cleared.
                   f.ball->object().transform().setPosition({2, 1.5f, 0});
               }},
        Change{"spriteTurns",
               [](UnchangedFrame& f) { f.ball->object().transform().setLocalRotation(30); }},
        Change{"text", [](UnchangedFrame& f) { f.label->text = "Score 11"; }},
        Change{"background", [](UnchangedFrame& f) { f.view->background = kGreen; }},
        Change{"spriteHidden", [](UnchangedFrame& f) { f.ball->object().setActive(false); }},
        Change{"spritesSwapOrder",
               [](UnchangedFrame& f) {
                   // Moves the blue sprite partly over the ball. It was created later and would be
                   // on top at equal order; order -1 puts it underneath.
                   f.second->object().transform().setPosition({2.3f, 1.2f, 0});
                   f.second->order = -1;
               }},
        Change{"spriteGrows",
               [](UnchangedFrame& f) {
                   // The sprite grows from 48 to about 62 px, so the area to repaint is larger
                   // than the one it covered before.
                   f.ball->object().transform().setLocalScale({1.3f, 1.3f, 1});
               }},
        // What a drawn item keeps from the last frame is drawn anew when any of it changes.
        Change{"spriteSize",
               [](UnchangedFrame& f) {
                   f.ball->size = {1.4f, 0.6f};
               }},
        Change{"spriteLook", [](UnchangedFrame& f) { f.ball->sprite.name = "round"; }},
        Change{"spriteMaterial", [](UnchangedFrame& f) { f.ball->material.name = "Plain"; }},
        Change{"cameraMoves",
               [](UnchangedFrame& f) {
                   // The view moves right and down, so sprites shift 24 px left and 12 px up while
                   // the widgets stay where they are.
                   f.view->object().transform().setPosition({0.5f, -0.25f, 0});
               }},
        Change{"cameraZooms", [](UnchangedFrame& f) { f.view->size *= 1.25f; }},
        Change{"textColour", [](UnchangedFrame& f) { f.label->color = kGreen; }},
        Change{"textSize", [](UnchangedFrame& f) { f.label->fontSize = 30; }},
        Change{"textBold", [](UnchangedFrame& f) { f.label->bold = true; }},
        Change{"textAlign", [](UnchangedFrame& f) { f.label->align = engine::TextAlign::Left; }},
        Change{"widgetMoves",
               [](UnchangedFrame& f) {
                   // 300 units up is 75 px, so the label leaves its old place entirely; both
                   // places have to be repainted.
                   f.label->object().get<engine::UiRect>()->position = {0, 300};
               }},
        Change{"imageColour", [](UnchangedFrame& f) { f.picture->color = kGreen; }},
        Change{"imageFill",
               [](UnchangedFrame& f) {
                   f.picture->fill = engine::FillMethod::Horizontal;
                   f.picture->setFillAmount(0.4f);
               }},
        Change{"imagePlain", [](UnchangedFrame& f) { f.picture->sprite.name.clear(); }},
        Change{"buttonDimmed", [](UnchangedFrame& f) { f.button->interactable = false; }}),
    [](const ::testing::TestParamInfo<Change>& p) { return p.param.name; });

// Nothing but the caret changes here, so the frames in which draw() returns true are the ones in
// which it appears or disappears.
TEST_F(RendererTest, BlinkingCaretRedrawsTheFrameItChangesIn) {
    engine::Object& o = widget({800, 160});
    auto& input = o.add<engine::TextInput>();
    engine->input().pushPointerDown({135, 240});
    engine->frame(1.0f / 60);
    engine->input().pushPointerUp({135, 240});
    engine->frame(1.0f / 60);
    ASSERT_TRUE(input.focused());
    // Draws until frame 10 so that focusing the input has been painted before recording begins.
    while (engine->time().frame() < 10) {
        renderer->draw();
        engine->frame(1.0f / 60);
    }
    std::vector<std::uint64_t> drawn;
    // The frame number is noted before the engine moves on, so it names the frame that was drawn.
    // At 60 frames a second the caret changes every 30 frames, or half a second.
    while (engine->time().frame() <= 100) {
        if (renderer->draw()) drawn.push_back(engine->time().frame());
        engine->frame(1.0f / 60);
    }
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{30, 60, 90})) << "each time the caret blinks";
}

// The sizes asked for are rounded up, and the results fit steps of 16: 20 gives 32, 300 gives 304
// and 40 gives 48. Width and height are rounded separately.
TEST_F(RendererTest, SpriteIsRasterizedAtTheSizeItIsDrawn) {
    auto* small = renderer->textures().sprite("round", 20, 20);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 32);
    auto* wide = renderer->textures().sprite("round", 300, 40);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->w, 304);
    EXPECT_EQ(wide->h, 48);
    EXPECT_EQ(renderer->textures().sprite("missing", 20, 20), nullptr);
    EXPECT_EQ(renderer->textures().sprite("missing", 20, 20), nullptr);
    // The missing sprite was asked for twice but may be logged only once, or a running game would
    // repeat the line at each request.
    int complaints = 0;
    for (const auto& line : log.lines())
        if (line.find("missing") != std::string::npos) ++complaints;
    EXPECT_EQ(complaints, 1);
}

TEST_F(RendererTest, SavePngWritesWhatWasDrawn) {
    camera(Plane::XY);
    sprite({2, 1, 0}, "Paint");
    renderer->draw();
    const std::string file = data.file("shot.png");
    ASSERT_TRUE(renderer->savePng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Row 191 from the top, found in the same way as in the unchanged-frame test, since the PNG's
    // first row is the top one.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + (kH - 1 - 288) * rgba->pitch;
    const Uint8* p = row + 231 * 4;
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 15);
    EXPECT_LT(p[2], 15);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // Neither a finished nor a failed save may leave a ".tmp" file next to its target.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    const std::string nowhere = data.file("no/such/folder/shot.png");
    EXPECT_FALSE(renderer->savePng(nowhere));
    EXPECT_FALSE(std::filesystem::exists(nowhere + ".tmp"));
}

class ShippedAssets : public RendererTest {
  protected:
    // A non-empty folder makes the base fixture skip its own test assets, so names like "solid" or
    // "Paint" are not there unless the shipped set has them.
    ShippedAssets() : RendererTest(QV_ASSET_DIR) {}
};

TEST_F(ShippedAssets, EverySpriteDrawsAndEveryMaterialHasOne) {
    camera(Plane::XY);
    const engine::Assets& shipped = engine->assets();
    EXPECT_EQ(shipped.error(), "");
    // A material whose name contains "Ground" is taken for the unpainted floor.
    std::ifstream file(std::string(QV_ASSET_DIR) + "/materials.json");
    // The last argument turns exceptions off: malformed JSON or a file that did not open gives a
    // discarded value, which fails the is_object() check.
    const auto materials = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(materials.is_object());
    for (const auto& [name, value] : materials.items())
        if (name.find("Ground") != std::string::npos) {
            EXPECT_EQ(name, "Ground");
        }
    for (const char* name :
         {"Ground", "Ball", "Wall", "Spike", "Magnet", "DoorIN", "DoorOUT", "DoorINOUT"}) {
        const engine::Material* m = shipped.material(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_TRUE(shipped.hasSprite(m->sprite)) << name;
    }
    for (const char* name : {"ball", "tile", "wall", "spike", "door", "magnet", "marker", "button",
                             "panel", "bar", "dot", "icon_pause", "icon_sound"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(shipped.hasSprite(name));
        // Each sprite is rasterized small, medium and large, and may come out larger than asked
        // but not narrower.
        for (float side : {16.0f, 64.0f, 400.0f}) {
            const auto* t = renderer->textures().sprite(name, side, side);
            ASSERT_NE(t, nullptr);
            EXPECT_GE(t->w, side);
        }
        auto& image = widget({600, 600}).add<engine::Image>();  // 150 x 150 px
        image.sprite.name = name;
        renderer->draw();
        // At least a tenth of the 22500 pixels, 2250, must be inked, which rules out a sprite that
        // loads but draws next to nothing.
        EXPECT_GT(inked(60, 165, 210, 315).size(), 150u * 150u / 10);
        // Removes the image and runs a frame before the next name, so that each sprite is measured
        // alone.
        engine->remove(image.object());
        engine->frame(1.0f / 60);
    }
    // Problems with sprites are only logged, so the log is searched at the end for any line that
    // mentions one.
    for (const auto& line : log.lines())
        if (line.find("sprite") != std::string::npos) {
            ADD_FAILURE() << line;
        }
}

namespace battle_art {

// These endings join the material names ("Brick_Steel") to the sprite names ("brick_Steel"), so
// their spelling and case must match the assets.
constexpr const char* kElements[] = {"Steel", "Wood", "Water", "Fire", "Earth"};

// CIELAB of an sRGB colour seen through a 3 x 3 colour-vision matrix on linear light.
std::array<double, 3> labSeenAs(Color c, const double (&m)[3][3]) {
    // Undoes the sRGB curve first, because the matrix and the sums below only hold for linear
    // light.
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
    double rgb[3];
    // The matrices have negative entries, so results can leave the range: pure blue under
    // protanopia gives red -0.204868, which is clamped to 0.
    for (int r = 0; r < 3; ++r)
        rgb[r] = std::clamp(m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2], 0.0, 1.0);
    // Dividing by 0.95047 and 1.08883 scales to the reference white, so white gives x, y and z of
    // about 1 and comes out as L 100 with a and b about 0.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The straight part near black meets the cube root at the limit: both give about 0.207 at
    // 0.008856.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace battle_art

TEST_F(ShippedAssets, BattleSpritesDrawAndEveryBrickMaterialShowsItsElement) {
    camera(Plane::XY);
    const engine::Assets& shipped = engine->assets();
    for (const char* element : battle_art::kElements) {
        const engine::Material* m = shipped.material(std::string("Brick_") + element);
        ASSERT_NE(m, nullptr) << element;
        EXPECT_EQ(m->sprite, std::string("brick_") + element);
    }
    for (const char* name :
         {"brick_Steel", "brick_Wood", "brick_Water", "brick_Fire", "brick_Earth", "brick_damaged",
          "burst", "gun_main", "gun_auto", "bullet", "power_bar", "top_bar", "star_marker",
          "star_on", "star_off", "icon_gold", "icon_diamond", "skill_slot"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(shipped.hasSprite(name));
        auto& image = widget({600, 600}).add<engine::Image>();  // 150 x 150 px
        image.sprite.name = name;
        renderer->draw();
        // The crack overlay is thin lines over a clear ground; everything else is solid.
        const std::size_t least = std::string(name) == "brick_damaged" ? 50 : 10;
        EXPECT_GT(inked(60, 165, 210, 315).size(), 150u * 150u / least);
        engine->remove(image.object());
        engine->frame(1.0f / 60);
    }
    for (const auto& line : log.lines())
        if (line.find("sprite") != std::string::npos) {
            ADD_FAILURE() << line;
        }
}

// Reduces each brick to a yes-or-no mask and compares every pair, so that players who cannot tell
// the colours apart still have the shapes.
TEST_F(ShippedAssets, BrickGlyphsDifferInShapeNotOnlyInColour) {
    camera(Plane::XY);
    // The dark glyph of each brick, drawn untinted, as a mask of 150 x 150 pixels.
    std::vector<std::vector<bool>> glyphs;
    for (const char* element : battle_art::kElements) {
        auto& image = widget({600, 600}).add<engine::Image>();
        image.sprite.name = std::string("brick_") + element;
        renderer->draw();
        std::vector<bool> mask;
        for (int y = 165; y < 315; ++y)
            for (int x = 60; x < 210; ++x) {
                const Color c = at(x, y);
                // The lower limit of 0.3 leaves out the black background, the upper limit of 1.5
                // the lighter body of the brick; what remains is the dark glyph.
                mask.push_back(c.r + c.g + c.b < 1.5f && c.r + c.g + c.b > 0.3f);
            }
        glyphs.push_back(std::move(mask));
        engine->remove(image.object());
        engine->frame(1.0f / 60);
    }
    // Starting b at a + 1 visits each pair once, 10 pairs for the five elements. Masks are filled
    // in the same order, so index i is the same pixel in both.
    for (std::size_t a = 0; a < glyphs.size(); ++a)
        for (std::size_t b = a + 1; b < glyphs.size(); ++b) {
            std::size_t both = 0, either = 0;
            for (std::size_t i = 0; i < glyphs[a].size(); ++i) {
                both += glyphs[a][i] && glyphs[b][i];
                either += glyphs[a][i] || glyphs[b][i];
            }
            // Keeps the division below from having a zero denominator.
            ASSERT_GT(either, 0u);
            // Overlap over union: compact glyphs share the middle of the brick, a copied glyph
            // shares nearly all of it.
            EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.85)
                << battle_art::kElements[a] << " and " << battle_art::kElements[b]
                << " have nearly the same glyph";
        }
}

// Compares the material colours themselves and draws nothing, so it builds its own engine and
// needs no renderer or target.
TEST(ShippedMaterials, BrickColoursStayApartForColourBlindPlayers) {
    // Simulated dichromacy (Machado, Oliveira and Fernandes 2009, full severity).
    struct Vision {
        const char* name;
        double m[3][3];
    };
    // Each matrix row adds up to about 1, so greys stay grey under every kind of vision and only
    // hues move.
    const Vision visions[] = {
        {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"protanopia",
         {{0.152286, 1.052583, -0.204868},
          {0.114503, 0.786281, 0.099216},
          {-0.003882, -0.048116, 1.051998}}},
        {"deuteranopia",
         {{0.367322, 0.860646, -0.227968},
          {0.280085, 0.672501, 0.047413},
          {-0.011820, 0.042940, 0.968881}}},
        {"tritanopia",
         {{1.255528, -0.076749, -0.178779},
          {-0.078411, 0.930809, 0.147602},
          {0.004733, 0.691367, 0.303900}}},
    };
    // Declared before the engine, so the folder and the log outlive it.
    TempDir data;
    engine::Log log;
    log.setConsole(nullptr);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.assetDir = QV_ASSET_DIR;
    config.dataDir = data.path();
    config.log = &log;
    engine::Engine engine(config);
    // All 10 pairs are checked under each of the four kinds of vision, and the plain distance in
    // Lab is taken as the measure.
    for (const Vision& vision : visions) {
        std::vector<std::array<double, 3>> lab;
        for (const char* element : battle_art::kElements) {
            const engine::Material* m = engine.assets().material(std::string("Brick_") + element);
            ASSERT_NE(m, nullptr) << element;
            lab.push_back(battle_art::labSeenAs(m->color, vision.m));
        }
        for (std::size_t a = 0; a < lab.size(); ++a)
            for (std::size_t b = a + 1; b < lab.size(); ++b) {
                const double dl = lab[a][0] - lab[b][0], da = lab[a][1] - lab[b][1],
                             db = lab[a][2] - lab[b][2];
                // A CIE76 distance of 20 is two colours no one mistakes side by side.
                EXPECT_GE(std::sqrt(dl * dl + da * da + db * db), 20.0)
                    << vision.name << ": " << battle_art::kElements[a] << " and "
                    << battle_art::kElements[b];
            }
    }
}

// Whether any font of the system has a glyph for the character (hex code point).
bool systemHasGlyph(const char* hex) {
    // fc-list prints a line for each matching font, so one line read is a yes. Its errors are
    // thrown away: where the tool is absent nothing is printed and the answer is no, which skips
    // the test.
    const std::string command = std::string("fc-list :charset=") + hex + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char line[512];
    const bool found = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    return found;
}

struct ScriptCase {
    const char* name;
    const char* text;   // characters the game's font has no glyph for
    const char* probe;  // one of them, hex
};

class FontFallback : public RendererTest, public ::testing::WithParamInterface<ScriptCase> {
  protected:
    // The pixels a text leaves on a cleared frame.
    std::vector<Vec2> drawn(const std::string& s) {
        // Uses one text object for every string, so two results differ only by what was written.
        // The test must set text before calling this.
        text->text = s;
        renderer->draw();
        return inked(0, 0, kW, kH);
    }
    engine::Text* text = nullptr;
};

// Text typed in a script the game font lacks is drawn from a system font, not as the boxes a
// missing glyph leaves (drawn here by characters no font has).
TEST_P(FontFallback, DrawsMissingGlyphsFromASystemFont) {
    // Skipped, not failed, on machines without a suitable font, since the result depends on what
    // is installed.
    if (!systemHasGlyph(GetParam().probe))
        GTEST_SKIP() << "no system font has U+" << GetParam().probe;
    camera(Plane::XY);
    text = &widget({1000, 300}).add<engine::Text>();
    text->fontSize = 96;
    const std::vector<Vec2> script = drawn(GetParam().text);
    std::string boxes;
    // Each character in the table takes 3 bytes in UTF-8, so the 12 bytes of the Chinese text give
    // 4 boxes and the 15 of the Japanese give 5. With equal counts, a text drawn as boxes would
    // match this picture exactly.
    for (std::size_t i = 0, n = std::string(GetParam().text).size() / 3; i < n; ++i)
        boxes += "\xEE\x80\x80";  // U+E000, a private character
    const std::vector<Vec2> missing = drawn(boxes);
    // Two empty pictures would be equal too, so the script text has to leave some ink first.
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(script != missing) << "drawn as boxes";
}

INSTANTIATE_TEST_SUITE_P(Renderer, FontFallback,
                         ::testing::Values(ScriptCase{"Chinese", "你好朋友", "4f60"},
                                           ScriptCase{"Japanese", "こんにちは", "3053"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
