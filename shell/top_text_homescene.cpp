/*
 * Rewrites the title each frame from the current page, preferring the scene's own titles.
 */
#include "shell/top_text_homescene.h"

#include "engine/UiWidgets.h"
#include "shell/LevelChoice.h"

namespace shell {

void top_text_homescene::onFrame() {
    const auto page = MapPage::currentScreenNum;
    if (!top_txt) return;
    if (page >= 1 && page <= static_cast<int>(pageTitles.size())) {
        top_txt->text = pageTitles[static_cast<std::size_t>(page - 1)];
        return;
    }
    // With two titles set, page 3 reads "3 Ball" and page 4 changes nothing.
    if (page < 1 || page > 3) return;
    top_txt->text = std::to_string(page) + " Ball";
}

}  // namespace shell
