/*
 * Guards the strings under which classes, fields and handlers are registered. The first test
 * flattens the registry into lines with registeredNames and compares them with a list kept in the
 * source tree. The second walks the shipped scene files, objects, children and templates alike,
 * and looks up the classes, fields and handlers it meets in a registry that also holds the
 * engine's built-in components. Both fill a registry of their own and start no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "engine/BuiltinComponents.h"
#include "engine/ClassInfo.h"
#include "engine/Registry.h"

namespace {

// The names the scene files and the saves see are the registered strings, whatever the C++ calls
// the classes, fields and handlers behind them. This list is every one the game registers; a
// change to it is a change of the game's interface and shows here as a failure.
const std::string kExpected =
    std::string(QV_SOURCE_DIR) + "/tests/app/expected/registered_names.txt";

std::string slurpFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "Class", "Class.field" and "Class.Handler()", one a line, classes in name order.
std::vector<std::string> registeredNames(const engine::Registry& registry) {
    std::vector<std::string> lines;
    for (const std::string& name : registry.classNames()) {
        const engine::ClassInfo& info = *registry.find(name);
        lines.push_back(name);
        for (const auto& f : info.fields)
            lines.push_back(name + "." + f.name);
        for (const auto& h : info.handlers)
            lines.push_back(name + "." + h.name + "()");
    }
    return lines;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(RegisteredNames, TheGameRegistersExactlyTheNamesItAlwaysHas) {
    engine::Registry registry;
    app::registerGameClasses(registry);
    const std::vector<std::string> now = registeredNames(registry);
    const std::vector<std::string> expected = linesOf(slurpFile(kExpected));
    // Written before an assertion can stop the test, one name a line as in the expected file, so
    // the two can be compared or the new list taken over.
    if (now != expected) {
        std::ofstream out(std::string(QV_TEST_BINARY_DIR) + "/registered_names.txt");
        for (const auto& line : now)
            out << line << "\n";
    }
    // A missing file reads as empty text; stopping here gives its path instead of reporting the
    // whole registry as new.
    ASSERT_FALSE(expected.empty()) << kExpected;
    // The sets tell which names came or went. Two names that swapped places pass both loops, and
    // only the comparison of the vectors at the end shows it.
    const std::set<std::string> nowSet(now.begin(), now.end()),
        expectedSet(expected.begin(), expected.end());
    for (const auto& name : expected)
        EXPECT_TRUE(nowSet.count(name)) << "no longer registered: " << name;
    for (const auto& name : now)
        EXPECT_TRUE(expectedSet.count(name)) << "newly registered: " << name;
    EXPECT_EQ(now, expected) << "the order changed; the list as registered now is in "
                             << QV_TEST_BINARY_DIR << "/registered_names.txt";
}

// Every class, field and handler a shipped scene names is one the game (or the engine)
// registers, so the list above covers the scenes.
TEST(RegisteredNames, EveryNameTheShippedScenesUseIsRegistered) {
    engine::Registry registry;
    engine::registerBuiltinComponents(registry);
    app::registerGameClasses(registry);
    const std::filesystem::path folder = std::filesystem::path(QV_ASSET_DIR) / "scenes";
    int components = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string scene = entry.path().filename().string();
        const nlohmann::json doc = nlohmann::json::parse(slurpFile(entry.path()));
        // A "Class.Handler" binding anywhere in a component.
        const auto bindings = [&](const nlohmann::json& value, const auto& self) -> void {
            if (value.is_string()) {
                const std::string s = value.get<std::string>();
                const auto dot = s.find('.');
                if (dot == std::string::npos) return;
                // "SandboxCounter.Save" splits into class and handler at the first dot. Ordinary
                // text may have a dot as well, so a string whose first part is no registered class
                // is passed over.
                const engine::ClassInfo* info = registry.find(s.substr(0, dot));
                if (info) {
                    EXPECT_TRUE(info->handler(s.substr(dot + 1))) << scene << ": " << s;
                }
            } else if (value.is_structured()) {
                for (const auto& v : value)
                    self(v, self);
            }
        };
        // Takes itself as a parameter, as bindings does, because a lambda cannot name itself; the
        // spelled-out void return type lets the body call it without waiting for the type to be
        // deduced.
        const auto objects = [&](const nlohmann::json& list, const auto& self) -> void {
            for (const auto& o : list) {
                const nlohmann::json parts = o.value("components", nlohmann::json::array());
                for (const auto& c : parts) {
                    const std::string type = c.at("type").get<std::string>();
                    const engine::ClassInfo* info = registry.find(type);
                    ++components;
                    if (!info) {
                        ADD_FAILURE() << scene << ": unknown class " << type;
                        continue;
                    }
                    for (const auto& [key, value] : c.items()) {
                        if (key == "type" || key == "enabled") continue;  // every component's
                        EXPECT_TRUE(info->field(key)) << scene << ": " << type << "." << key;
                        bindings(value, bindings);
                    }
                }
                self(o.value("children", nlohmann::json::array()), self);
            }
        };
        objects(doc.value("objects", nlohmann::json::array()), objects);
        // items() only refers to the json it is called on, so the object needs a name here; a
        // temporary in the loop header could be gone before the first pass. A template is a single
        // object, so it is wrapped in a list of one for the walk.
        const nlohmann::json templates = doc.value("templates", nlohmann::json::object());
        for (const auto& [name, templ] : templates.items())
            objects(nlohmann::json::array({templ}), objects);
    }
    // A walk that found no scenes would pass without checking anything; this floor rules that out.
    EXPECT_GT(components, 1000);
}

}  // namespace
