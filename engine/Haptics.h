#pragma once

#include <string_view>

namespace engine {

class Engine;

// The player's choice of vibration, a save of its own ("Vibration.txt": 1 on, 0 off; on when
// missing), and the setting "vibration" (false turns it off for every player of a build).
constexpr std::string_view kVibrationFile = "Vibration.txt";
bool vibrationOn(Engine& engine);
bool setVibrationOn(Engine& engine, bool on);

// A short vibration where the device has one: navigator.vibrate in a browser, SDL's haptic
// device elsewhere (a phone's vibrator, a game pad's rumble); nothing where there is none or
// vibration is off. Each one is a log line, "Vibrate N ms", also in headless runs, which never
// touch a device.
void vibrate(Engine& engine, int milliseconds);

}  // namespace engine
