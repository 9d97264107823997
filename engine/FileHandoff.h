#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files;

// Hands a file to the player and takes one back, as the platform does it: in a browser a
// download and the file picker; on a desktop a file beside the data folder (the player copies
// it to the other machine and puts it beside that one's data folder).
namespace handoff {

struct Offered {
    bool ok = false;
    std::string where;  // the download's name, or the file's full path
};
Offered offer(const Files& files, std::string_view name, std::string_view text);

// Asks for the file of that name: on a desktop it is read at once from beside the data folder
// (nullopt and *why when it cannot be); in a browser the file picker opens and the text comes
// later, through received().
std::optional<std::string> ask(const Files& files, std::string_view name, std::string* why);
// True where ask() answers later.
bool asksLater();

// The browser's picked file, handed in by the page; taken once by the game.
void received(std::string text);
std::optional<std::string> takeReceived();

}  // namespace handoff

}  // namespace engine
