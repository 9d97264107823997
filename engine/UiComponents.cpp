/*
 * Ties the names used in scene data to the members of the UI components. Plain fields are bound
 * directly, while properties pass through a function that translates or clamps the value first.
 * The two FieldCodec specialisations read enums from JSON strings and must stand before the
 * registrations that use them.
 */
#include <nlohmann/json.hpp>

#include "engine/BuiltinComponents.h"
#include "engine/Language.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"

namespace engine {

template <>
struct FieldCodec<TextAlign> {
    // An empty string means success, and the comma expression sets out before returning it. The
    // match is exact, so "Left" or a number gets the message and out keeps its value.
    static std::string read(const nlohmann::json& v, TextAlign& out, FieldContext&) {
        if (v == "left") return out = TextAlign::Left, std::string();
        if (v == "center") return out = TextAlign::Center, std::string();
        if (v == "right") return out = TextAlign::Right, std::string();
        return "expected \"left\", \"center\" or \"right\"";
    }
};

template <>
struct FieldCodec<FillMethod> {
    static std::string read(const nlohmann::json& v, FillMethod& out, FieldContext&) {
        if (v == "none") return out = FillMethod::None, std::string();
        if (v == "horizontal") return out = FillMethod::Horizontal, std::string();
        if (v == "vertical") return out = FillMethod::Vertical, std::string();
        return "expected \"none\", \"horizontal\" or \"vertical\"";
    }
};

void registerUiComponents(Registry& registry) {
    registry.add<UiRect>("UiRect")
        .field("anchor", &UiRect::anchor)
        .field("pivot", &UiRect::pivot)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size)
        .field("stretch", &UiRect::stretch);
    // A scene's words are English phrases, shown in the player's language (engine/Language.h).
    registry.add<Text>("Text")
        .property<std::string>("text", [](Text& t, std::string s) { t.text = tr(s); })
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
    // fillAmount goes through its setter, which clamps to 0..1: 1.5 is stored as 1.
    registry.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fill", &Image::fill)
        .field("hitTest", &Image::hitTest)
        .property<float>("fillAmount", [](Image& i, float f) { i.setFillAmount(f); });
    registry.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick);
    // It has no fields to set: being live is what covers the game.
    registry.add<Overlay>("Overlay");
    // The placeholder is translated but text is kept as written. maxLength does not shorten a text
    // set here, because the limit is applied in Ui::type.
    registry.add<TextInput>("TextInput")
        .field("text", &TextInput::text)
        .property<std::string>("placeholder",
                               [](TextInput& t, std::string s) { t.placeholder = tr(s); })
        .field("multiline", &TextInput::multiline)
        .field("maxLength", &TextInput::maxLength)
        .field("fontSize", &TextInput::fontSize)
        .field("color", &TextInput::color)
        .field("keyboard", &TextInput::keyboard);
}

}  // namespace engine
