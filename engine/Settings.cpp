/*
 * Reads a shipped settings file, lays an optional override file on top, and answers lookups from
 * one flat map of key to string, number or boolean. Each text goes through the same parse, whose
 * callback collects the top-level scalars and notes the first content error. An override may only
 * change a setting the shipped file has, and only to a value of the same kind. Loading doesn't
 * clamp: numbers stay out of range until the clamping step is called. Changes made later live in
 * the map, and one path also writes a single choice to disk.
 */
#include "engine/Settings.h"

#include <cerrno>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/AssetFile.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Values = std::map<std::string, Settings::Value, std::less<>>;
using Json = nlohmann::json;

const char* valueKind(const Settings::Value& value) {
    // The cases follow the order of the alternatives in Settings::Value; reordering them there
    // would make the messages name the wrong kind.
    switch (value.index()) {
        case 0:
            return "a string";
        case 1:
            return "a number";
        default:
            return "a boolean";
    }
}

// RFC 6901: the key as a JSON pointer from the top of the file.
std::string pointerTo(std::string_view key) {
    // Going character by character keeps an escape from being escaped again: the key "a/b~c" gives
    // "/a~1b~0c".
    std::string out = "/";
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Follows the parse of one flat object of scalars, keeping its settings and noting the first
// content error in the order of the text. Nothing below the top level is kept.
class SettingsWalk {
  public:
    Values values;
    std::string contentError;

    // Returning false drops the value from the parsed tree. Keys inside a dropped object can still
    // be reported, with a greater depth, hence the depth test before key_ is replaced.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                if (depth == 0) return true;
                onValue(depth, "an object", std::nullopt);
                return false;
            case Json::parse_event_t::array_start:
                onValue(depth, "an array", std::nullopt);
                return false;
            case Json::parse_event_t::key:
                if (depth == 1) {
                    key_ = parsed.get<std::string>();
                    // A repeat would silently replace the earlier value in the map, so it is noted
                    // as an error and the whole file is refused.
                    if (!seen_.insert(key_).second)
                        note(pointerTo(key_) + ": the setting appears twice");
                }
                return true;
            case Json::parse_event_t::value:
                onScalar(depth, parsed);
                return true;
            default:
                return true;
        }
    }

  private:
    void onScalar(int depth, const Json& v) {
        if (v.is_boolean()) return onValue(depth, "a boolean", Settings::Value(v.get<bool>()));
        // Integers become doubles too, so 60 and 60.0 are the same kind of setting.
        if (v.is_number()) return onValue(depth, "a number", Settings::Value(v.get<double>()));
        if (v.is_string()) return onValue(depth, "a string", Settings::Value(v.get<std::string>()));
        onValue(depth, v.is_null() ? "null" : "binary data", std::nullopt);
    }
    // An empty value marks a kind no setting can hold. Anything deeper than 1 is ignored, as the
    // object or array around it has already been noted.
    void onValue(int depth, const char* kind, std::optional<Settings::Value> value) {
        if (depth == 0) {
            note(std::string("expected an object of settings, got ") + kind);
        } else if (depth == 1) {
            if (value) {
                values.insert_or_assign(key_, std::move(*value));
            } else {
                note(pointerTo(key_) + ": expected a string, number or boolean, got " + kind);
            }
        }
    }
    void note(std::string message) {
        // Later errors are dropped, so the message names the one nearest the top of the text.
        if (contentError.empty()) contentError = std::move(message);
    }

    std::string key_;
    std::set<std::string> seen_;
};

// The settings of one file, read by the game's one JSON reader. The file keeps nothing below
// its top level, so a value nested however deep is named as a wrong value rather than refused
// for its depth.
std::optional<Values> parseSettings(const std::string& text, const std::string& file,
                                    std::string* error) {
    // The callback refers to this walk instead of holding it, so the results land here even if the
    // callback itself is copied. The error pointer must not be null.
    SettingsWalk walk;
    const auto parsed = parseJsonText(text, file, error, std::numeric_limits<int>::max(),
                                      [&walk](int depth, Json::parse_event_t event, Json& value) {
                                          return walk(depth, event, value);
                                      });
    if (!parsed) return std::nullopt;
    // Content errors are looked at only once the parse has succeeded, so a file with both kinds is
    // reported for its syntax.
    if (!walk.contentError.empty()) {
        *error = file + ": " + walk.contentError;
        return std::nullopt;
    }
    return std::move(walk.values);
}

// Sets *missing only when absence is allowed and is the reason for the failure; *error is then
// left alone. The caller must start *missing as false.
std::optional<std::string> readSettingsFile(const std::string& path, bool mayBeMissing,
                                            bool* missing, std::string* error) {
    AssetError why;
    auto text = readAsset(path, &why);
    if (text) return text;
    if (mayBeMissing && why.missing) {
        *missing = true;
    } else {
        *error = path + ": cannot read: " + why.reason;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Settings> Settings::load(const std::string& shippedPath,
                                       const std::string& overridePath, std::string* error) {
    std::string message;
    // The helpers write to the local message, so the caller may pass a null error.
    auto refuse = [&]() -> std::optional<Settings> {
        if (error) *error = message;
        return std::nullopt;
    };

    bool missing = false;
    auto shippedText = readSettingsFile(shippedPath, false, &missing, &message);
    if (!shippedText) return refuse();
    auto shipped = parseSettings(*shippedText, shippedPath, &message);
    if (!shipped) return refuse();

    Settings settings;
    settings.values_ = std::move(*shipped);
    if (overridePath.empty()) return settings;

    auto overrideText = readSettingsFile(overridePath, true, &missing, &message);
    if (!overrideText) {
        if (missing) return settings;
        return refuse();
    }
    auto overrides = parseSettings(*overrideText, overridePath, &message);
    if (!overrides) return refuse();
    // The shipped file is the full list of known settings. With "frameRateCap": 60 shipped, an
    // override of "60" is refused as "expected a number, got a string". The map is sorted, so the
    // first bad key by name is the one reported.
    for (const auto& [key, value] : *overrides) {
        auto it = settings.values_.find(key);
        if (it == settings.values_.end()) {
            message = overridePath + ": " + pointerTo(key) + ": unknown setting";
            return refuse();
        }
        if (it->second.index() != value.index()) {
            message = overridePath + ": " + pointerTo(key) + ": expected " + valueKind(it->second) +
                      ", got " + valueKind(value);
            return refuse();
        }
    }
    for (auto& [key, value] : *overrides)
        settings.values_.insert_or_assign(key, std::move(value));
    return settings;
}

// Writes back only what settings.json already held plus this choice, not the shipped values. The
// value in memory changes on every return path; the result tells only whether the choice reached
// the file.
bool Settings::keep(Files& files, Log& log, std::string_view key, const Value& value) {
    static constexpr std::string_view kFile = "settings.json";
    Values kept;
    int error = 0;
    const std::optional<std::string> text = files.readText(kFile, &error);
    // ENOENT just means nothing has been kept yet, and the file starts from an empty map.
    if (!text && error != ENOENT) {
        // A file that is there but cannot be read is never written over.
        log.write(std::string(kFile) + " could not be read; the choice is not kept");
        values_.insert_or_assign(std::string(key), value);
        return false;
    }
    if (text) {
        std::string why;
        if (auto parsed = parseSettings(*text, std::string(kFile), &why)) {
            kept = std::move(*parsed);
        } else if (const auto aside = files.setAside(kFile)) {
            log.write(std::string(kFile) + " is damaged (" + why + "); kept as " + *aside);
        } else {
            log.write(std::string(kFile) + " is damaged (" + why +
                      ") and could not be kept aside; the choice is not kept");
            values_.insert_or_assign(std::string(key), value);
            return false;
        }
    }
    kept.insert_or_assign(std::string(key), value);
    Json out = Json::object();
    for (const auto& [k, v] : kept)
        std::visit([&out, &name = k](const auto& x) { out[name] = x; }, v);
    // Done before the write, so a failed write still leaves the choice in force for this run.
    values_.insert_or_assign(std::string(key), value);
    if (!files.replace(kFile, out.dump(4) + "\n")) {
        log.write(std::string(kFile) + " was not written; the choice lasts until the game closes");
        return false;
    }
    return true;
}

const std::vector<Settings::Range>& Settings::ranges() {
    static const std::vector<Range> table{{"frameRateCap", 15, 240}};
    return table;
}

std::vector<std::string> Settings::clampToRanges() {
    std::vector<std::string> messages;
    for (const Range& range : ranges()) {
        auto it = values_.find(range.key);
        double* number = it == values_.end() ? nullptr : std::get_if<double>(&it->second);
        // Both limits are allowed values. With 15 to 240, 10 becomes 15 and 500 becomes 240; NaN
        // fails both comparisons and becomes the highest. A setting that is absent or not a number
        // is skipped.
        if (!number || (*number >= range.lowest && *number <= range.highest)) continue;
        const double clamped = *number < range.lowest ? range.lowest : range.highest;
        Json shown = *number, lowest = range.lowest, highest = range.highest, used = clamped;
        messages.push_back("Setting " + std::string(range.key) + " " + shown.dump() +
                           " is outside " + lowest.dump() + " to " + highest.dump() + "; using " +
                           used.dump());
        *number = clamped;
    }
    return messages;
}

// The pointer leads into the map: setting the same key later changes the value it points to.
const Settings::Value* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const {
    return find(key) != nullptr;
}

// A value of another kind gives the fallback too; nothing is converted.
std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) const {
    const Value* value = find(key);
    const auto* number = value ? std::get_if<double>(value) : nullptr;
    return number ? *number : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const Value* value = find(key);
    const auto* flag = value ? std::get_if<bool>(value) : nullptr;
    return flag ? *flag : fallback;
}

void Settings::set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and string_view is not. Null is stored as an empty string.
void Settings::set(std::string_view key, const char* value) {
    set(key, std::string_view(value ? value : ""));
}

void Settings::set(std::string_view key, double value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

// An int converts equally well to double and bool, so without this overload such a call would be
// ambiguous.
void Settings::set(std::string_view key, int value) {
    set(key, static_cast<double>(value));
}

void Settings::set(std::string_view key, bool value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

}  // namespace engine
