#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Files;
class Log;

// The game's settings: the shipped file's flat JSON object of strings, numbers and booleans,
// with a settings file in the data folder overriding it key by key.
class Settings {
  public:
    using Value = std::variant<std::string, double, bool>;

    // Nullopt, with one message in *error naming the file and the place, when either file is
    // malformed; a missing override file is fine.
    static std::optional<Settings> load(const std::string& shippedPath,
                                        const std::string& overridePath, std::string* error);

    bool has(std::string_view key) const;
    // The fallback is returned when the key is missing or holds another type.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    double getNumber(std::string_view key, double fallback = 0.0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    void set(std::string_view key, std::string_view value);
    void set(std::string_view key, const char* value);
    void set(std::string_view key, double value);
    void set(std::string_view key, int value);
    void set(std::string_view key, bool value);

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

    // Sets a setting for this run and keeps it in the data folder's settings file (the player's
    // choice), beside what that file holds already: one atomic replace. A damaged file is set
    // aside first (its reason logged); a file there that cannot be read is never written over.
    // False when the choice could not be kept (it then holds until the game closes).
    bool keep(Files& files, Log& log, std::string_view key, const Value& value);

    // The lowest and highest number a setting may hold.
    struct Range {
        const char* key;
        double lowest;
        double highest;
    };
    // The numeric settings with a sane range ("frameRateCap": a cap of 0.0001 would sleep for
    // hours between two frames).
    static const std::vector<Range>& ranges();
    // Brings every setting of ranges() inside its range; one message per value changed.
    std::vector<std::string> clampToRanges();

  private:
    const Value* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
