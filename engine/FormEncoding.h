#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The body of an HTML form post (application/x-www-form-urlencoded), byte for byte as a browser
// sends it: letters, digits and *-._ stay, space becomes '+', every other byte becomes %XX.
std::string encodeFormComponent(std::string_view text);

// Pairs in the given order, "name=value" joined by '&'.
std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace engine
