/*
 * Rewrites the title each frame from the page in view.
 */
#include "shell/HomeTitle.h"

#include "engine/Language.h"
#include "engine/UiWidgets.h"
#include "shell/LevelChoice.h"

namespace shell {

void HomeTitle::onFrame() {
    const auto page = MapPage::pageInView;
    if (!titleText) return;
    if (page >= 1 && page <= static_cast<int>(pageTitles.size())) {
        titleText->text = engine::tr(pageTitles[static_cast<std::size_t>(page - 1)]);
        return;
    }
    // Page 2 without its own title gives "2 Ball"; outside 1 to 3 the old text stays.
    if (page < 1 || page > 3) return;
    titleText->text = engine::trf("%d Ball", page);
}

}  // namespace shell
