#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, EveryBadSequenceBecomesOneReplacementAndGoodTextStays) {
    struct Case {
        std::string text;
        std::string valid;
    } cases[] = {
        {"", ""},
        {"Nguyễn Thị Hoa, Привет, 世界 🎮", "Nguyễn Thị Hoa, Привет, 世界 🎮"},
        {"a\x80z", "a" + kBad + "z"},                     // a stray continuation byte
        {"a\xC3", "a" + kBad},                            // a truncated ending
        {"\xE4\xB8", kBad},                               // two bytes of three
        {"\xF0\n", kBad + "\n"},                          // a lead byte before a newline
        {"\xC0\xAF", kBad + kBad},                        // an over-long "/"
        {"\xE0\x80\xAF", kBad + kBad + kBad},             // an over-long form
        {"\xED\xA0\x80", kBad + kBad + kBad},             // a surrogate
        {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // past U+10FFFF
        {"\xFF\xFE", kBad + kBad},                        // never in UTF-8
        {"\xE2\x82\xAC\xE2\x82", "\xE2\x82\xAC" + kBad},  // a good one, then a cut one
        {"\xF0\x9F\x8E"
         "x",
         kBad + "x"},  // three of four, then ASCII
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::validUtf8(c.text), c.valid) << c.valid;
}

TEST(Utf8, TypedTextIsWhatTheFieldHoldsAndOneLineFieldsStayOneLine) {
    engine::TextInput line;
    engine::Ui::type(line, "Hoa\xF0\nAn\xC3");
    EXPECT_EQ(line.text, "Hoa" + kBad + "An" + kBad);
    engine::TextInput box;
    box.multiline = true;
    engine::Ui::type(box, "x\xE4\xB8\ny");
    EXPECT_EQ(box.text, "x" + kBad + "\ny");
    engine::TextInput limited;
    limited.maxLength = 2;
    engine::Ui::type(limited, "\xFF\xFF\xFF");
    EXPECT_EQ(limited.text, kBad + kBad);
}

TEST(Utf8, AnExcerptIsCutAtACharacterAndSaysHowLongTheTextWas) {
    EXPECT_EQ(engine::excerpt("short"), "short");
    const std::string line(100000, 'x');
    const std::string cut = engine::excerpt(line);
    EXPECT_EQ(cut, std::string(200, 'x') + "... (100000 bytes)");
    // "é" is two bytes: a cut through it keeps the whole character out.
    EXPECT_EQ(engine::excerpt("aé", 2), "a... (3 bytes)");
}

}  // namespace
