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

    // The player's choice of a setting (the language, the ads consent), kept in the data
    // folder's settings.json beside the other settings there, by one atomic replace; this
    // object takes it too. A file there that cannot be read as settings is set aside first
    // (settings.json.damaged-N), never written over. False, with *why, when it was not kept
    // (the value still holds for this run).
    bool keep(Files& files, std::string_view key, const Value& value, std::string* why);

  private:
    const Value* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
