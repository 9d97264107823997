#include "puzzle/PuzzleWorld.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/LevelFile.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleLayout.h"
#include "puzzle/PuzzleLevelManager.h"

namespace puzzle {

namespace {

// World units kept free above and below the board for the titles, timer and buttons.
constexpr float kUiMargin = 2.6f;

}  // namespace

void PuzzleWorld::onCreate() {
    if (world.empty()) world = engine().sceneName();
    const std::string assets = engine().config().assetDir;
    layouts_.clear();
    std::vector<engine::ObjectRef> list;
    for (int k = 1; k <= std::max(levels, 0) + 1; ++k) {
        std::shared_ptr<const LevelGrid> grid;
        std::string problem;
        if (k == std::max(levels, 0) + 1) {
            // The last entry says more levels are coming; it has no board.
        } else {
            const std::string name = levelFileName(world, k);
            const std::string path = assets + "/" + name;
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) {
                problem = "LEVEL " + std::to_string(k) + " is on its way";
            } else {
                LevelFileResult r = loadLevelFile(path, "assets/" + name);
                if (r.grid) {
                    grid = std::make_shared<const LevelGrid>(std::move(*r.grid));
                } else {
                    problem = r.error;
                    log(r.error);
                }
            }
        }
        engine::Object& o = engine().createObject("Layout_" + std::to_string(k));
        o.setActive(false);
        layouts_.push_back(&o.add<PuzzleLayout>(*this, k, std::move(grid), std::move(problem)));
        list.push_back(&o);
    }
    if (manager) {
        manager->levelLayouts = list;
        manager->LastLevel = std::max(levels, 0);
    }
}

void PuzzleWorld::layoutShown(PuzzleLayout& layout) {
    if (message) {
        message->text = layout.problem();
        message->object().setActive(!layout.problem().empty());
    }
    engine::Object* start = layout.startBlock();
    if (ball) {
        engine::Object& ballObject = ball->MainBall ? *ball->MainBall : ball->object();
        // Without a start block there is nowhere to put the ball, so it is hidden.
        ballObject.setActive(start != nullptr);
        if (start) {
            ball->placeAt(start->transform().position());
            // The start block counts as painted from the beginning, as it does in the solver.
            if (auto* look = start->get<engine::SpriteRenderer>()) look->material = ball->Ball;
        }
    }
    // An entry without a grid leaves the camera where the last board put it.
    if (camera && layout.grid()) {
        const LevelGrid& g = *layout.grid();
        std::size_t columns = 0;
        for (const auto& row : g.rows)
            columns = std::max(columns, row.size());
        const float rows = static_cast<float>(g.rows.size());
        const float cols = static_cast<float>(columns);
        engine::Transform& t = camera->object().transform();
        // Blocks are centred on 1 to n, so the middle is (n + 1) / 2: 8 columns by 10 rows centre
        // on x 4.5, z -5.5. The camera's height is kept.
        t.setPosition({(cols + 1) / 2, t.position().y, -(rows + 1) / 2});
        const float aspect = engine::CanvasMapping::kWidth / engine::CanvasMapping::kHeight;
        // `size` is half the view's height. Ten rows need 5 + 2.6 = 7.6, eight columns need 4.6 /
        // aspect, and the larger makes both fit.
        camera->size = std::max(rows / 2 + kUiMargin, (cols / 2 + 0.6f) / aspect);
    }
}

void PuzzleWorld::layoutHidden(PuzzleLayout& layout) {
    // A layout without a problem leaves the message alone when it is hidden.
    if (message && !layout.problem().empty()) message->object().setActive(false);
}

}  // namespace puzzle
