/*
 * Builds a store address from settings and a path, and hands it to the engine's URL opener.
 */
#include "shell/StoreLink.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/UrlOpener.h"

namespace shell {

std::string storePageAddress(engine::Engine& engine, std::string_view path, std::string_view idKey,
                             std::string_view fallbackKey) {
    const auto& settings = engine.settings();
    std::string id = settings.getString(idKey);
    // An empty first setting counts as missing; if the fallback is empty too, the empty id still
    // goes to storeLink.
    if (id.empty() && !fallbackKey.empty()) id = settings.getString(fallbackKey);
    return engine::storeLink(settings.getString(kStoreHostKey), path, id);
}

void openStorePage(engine::Engine& engine, std::string_view path, std::string_view idKey,
                   std::string_view fallbackKey) {
    engine.urls().open(storePageAddress(engine, path, idKey, fallbackKey));
}

}  // namespace shell
