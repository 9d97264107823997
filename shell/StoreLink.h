#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace shell {

inline constexpr std::string_view kStoreDetailsPath = "/store/apps/details";
inline constexpr std::string_view kStoreDeveloperPath = "/store/apps/developer";
inline constexpr std::string_view kStoreHostKey = "store.host";
inline constexpr std::string_view kAppIdKey = "store.appId";
inline constexpr std::string_view kDeveloperIdKey = "store.developerId";
// The rate and more-games buttons name their own settings, which default to the store ids.
inline constexpr std::string_view kRateLinkKey = "Link_game";
inline constexpr std::string_view kMoreGamesLinkKey = "Link_developer_store";

// The store address of `path` whose id is the setting `idKey` (else the setting `fallbackKey`).
std::string storePageAddress(engine::Engine& engine, std::string_view path, std::string_view idKey,
                             std::string_view fallbackKey = {});
// Opens that address in the system browser or store app.
void openStorePage(engine::Engine& engine, std::string_view path, std::string_view idKey,
                   std::string_view fallbackKey = {});

}  // namespace shell
