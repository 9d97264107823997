/*
 * Merges a shipped JSON text and an optional override into one map of typed values, then serves
 * and edits that map. Each file is read and streamed through a SAX reader that keeps the top-level
 * scalars, and the first problem found refuses the load with a single message. The shipped file
 * fixes which keys exist and which type each one has, so overrides are checked against it before
 * they are merged. Later lookups fall back on a missing key or another type, while the setters
 * replace value and type without a check.
 */
#include "engine/Settings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/AssetFile.h"
#include "engine/JsonText.h"

namespace engine {

namespace {

using Values = std::map<std::string, Settings::Value, std::less<>>;
using Json = nlohmann::json;

// The cases follow the order of the alternatives in Settings::Value: string, double, bool.
// Reordering the variant would make messages name the wrong type without a compile error.
const char* kindOf(const Settings::Value& value) {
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
    std::string out = "/";
    // One pass over the key, so the '~' of an escape just written is not escaped again: "a/b~c"
    // becomes "/a~1b~0c".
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

// Reads one flat object of scalars, noting the first syntax error and the first content error.
class FlatObjectReader : public nlohmann::json_sax<Json> {
  public:
    Values values;
    bool syntaxFailed = false;
    std::size_t syntaxPosition = 0;
    std::string syntaxReason;
    std::string contentError;

    bool null() override { return onValue("null", std::nullopt); }
    bool boolean(bool value) override { return onValue("a boolean", Settings::Value(value)); }
    // Integers are stored as double, like fractions, so 60 and 60.0 have the same type when load
    // compares an override with the shipped value.
    bool number_integer(number_integer_t value) override {
        return onValue("a number", Settings::Value(static_cast<double>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return onValue("a number", Settings::Value(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return onValue("a number", Settings::Value(static_cast<double>(value)));
    }
    bool string(string_t& value) override { return onValue("a string", Settings::Value(value)); }
    bool binary(binary_t&) override { return onValue("binary data", std::nullopt); }

    // The outermost object is expected and not reported. In {"a":{"b":1}} the inner object is
    // noted as a content error of "a" while depth_ is still 1; depth_ then becomes 2, and the key
    // "b" and its 1 are passed over.
    bool start_object(std::size_t) override {
        if (depth_ > 0) onValue("an object", std::nullopt);
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        onValue("an array", std::nullopt);
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& value) override {
        if (depth_ != 1) return true;
        key_ = value;
        if (!seen_.insert(value).second) note(pointerTo(key_) + ": the setting appears twice");
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        syntaxFailed = true;
        syntaxPosition = position;
        syntaxReason = ex.what();
        return false;
    }

  private:
    // Returns true even for a value it refuses, so parsing goes on and a syntax error further down
    // is still found; parseSettings reports that one first.
    bool onValue(const char* kind, std::optional<Settings::Value> value) {
        if (depth_ == 0) {
            note(std::string("expected an object of settings, got ") + kind);
        } else if (depth_ == 1) {
            if (value) {
                values.insert_or_assign(key_, std::move(*value));
            } else {
                note(pointerTo(key_) + ": expected a string, number or boolean, got " + kind);
            }
        }
        return true;
    }
    void note(std::string message) {
        if (contentError.empty()) contentError = std::move(message);
    }

    int depth_ = 0;
    std::string key_;
    std::set<std::string> seen_;
};

std::optional<Values> parseSettings(const std::string& text, const std::string& file,
                                    std::string* error) {
    FlatObjectReader reader;
    // The result is not needed, as parse_error records a failure in the reader. The last two
    // arguments make text after the top-level value an error and leave comments unsupported, so
    // either ends as a syntax error.
    Json::sax_parse(text, &reader, Json::input_format_t::json, true, false);
    if (reader.syntaxFailed) {
        *error = jsonSyntaxError(file, text, reader.syntaxPosition, reader.syntaxReason);
        return std::nullopt;
    }
    if (!reader.contentError.empty()) {
        *error = file + ": " + reader.contentError;
        return std::nullopt;
    }
    return std::move(reader.values);
}

// Three outcomes: the text; nullopt with *missing set, for an absent file that may be absent;
// nullopt with *error filled for the rest. *missing is never cleared here, so the caller must
// start it as false.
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
    // The helpers write to *error without testing it, so they get this local; refuse copies it out
    // only when the caller passed a pointer.
    std::string message;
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
    // The map is in key order, so of several bad keys the first in that order is reported. Over a
    // shipped number, an override of "loud" gives "expected a number, got a string".
    for (const auto& [key, value] : *overrides) {
        auto it = settings.values_.find(key);
        if (it == settings.values_.end()) {
            message = overridePath + ": " + pointerTo(key) + ": unknown setting";
            return refuse();
        }
        if (it->second.index() != value.index()) {
            message = overridePath + ": " + pointerTo(key) + ": expected " + kindOf(it->second) +
                      ", got " + kindOf(value);
            return refuse();
        }
    }
    for (auto& [key, value] : *overrides)
        settings.values_.insert_or_assign(key, std::move(value));
    return settings;
}

const std::vector<Settings::Range>& Settings::ranges() {
    static const std::vector<Range> table{{"frameRateCap", 15, 240}};
    return table;
}

// Settings that are absent or hold no number are passed over, and both bounds are allowed values.
// A frameRateCap of 500 becomes 240 and 0.0001 becomes 15; a NaN fails both tests and ends at the
// highest.
std::vector<std::string> Settings::clampToRanges() {
    std::vector<std::string> messages;
    for (const Range& range : ranges()) {
        auto it = values_.find(range.key);
        double* number = it == values_.end() ? nullptr : std::get_if<double>(&it->second);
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

const Settings::Value* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const {
    return find(key) != nullptr;
}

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

// Needed because a string literal would otherwise convert to bool rather than to string_view, and
// be stored as true. A null pointer is stored as an empty string.
void Settings::set(std::string_view key, const char* value) {
    set(key, std::string_view(value ? value : ""));
}

void Settings::set(std::string_view key, double value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

// Without this overload an int argument would be ambiguous between double and bool.
void Settings::set(std::string_view key, int value) {
    set(key, static_cast<double>(value));
}

void Settings::set(std::string_view key, bool value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

}  // namespace engine
