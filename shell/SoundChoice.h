#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace shell {

// Where the sound switches keep the player's choice across reloads and restarts: 1 on, 0 off,
// on when the file is missing (a damaged one is set aside and reads as on).
constexpr std::string_view kMusicChoiceFile = "Sound_Music.txt";    // the home screen's switch
constexpr std::string_view kEffectsChoiceFile = "Sound_Level.txt";  // the levels' switch

bool soundChosenOn(engine::Engine& engine, std::string_view file);
void keepSoundChoice(engine::Engine& engine, std::string_view file, bool on);

}  // namespace shell
