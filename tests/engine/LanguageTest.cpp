// The catalogue of words on screen: the PO reader, plural rules, the filling of patterns, the
// choice of language and its fallback to English.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Language.h"
#include "engine/PluralRule.h"
#include "engine/PoFile.h"
#include "engine/Settings.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PluralRule;
using engine::PoCatalogue;

// The header is the entry with the empty msgid. Quoted lines that follow one another are joined
// with nothing between them. In this raw string \n is still two characters, so the reader has to
// decode it. The last three entries, one empty, one fuzzy and one obsolete, must yield nothing.
const char* const kVietnamese = R"(# A comment
msgid ""
msgstr ""
"Language: vi\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=1; plural=0;\n"

#: battle/MapTexts.h
#, c-format
msgid "Level %d is locked: win level %d first"
msgstr "Màn %d đang khóa: hãy thắng màn %d trước"

msgid "Every level painted!\n"
"More levels are coming soon."
msgstr ""
"Đã tô xong mọi màn!\n"
"Sắp có thêm màn mới."

msgctxt "element"
msgid "Steel"
msgstr "Kim"

msgid "%d star"
msgid_plural "%d stars"
msgstr[0] "%d sao"

msgid "Not yet translated"
msgstr ""

#, fuzzy
msgid "A guess"
msgstr "Đoán thử"

#~ msgid "Gone"
#~ msgstr "Đã bỏ"
)";

TEST(PoFile, ReadsEntriesContextsPluralsAndContinuedLines) {
    std::string error;
    const auto cat = PoCatalogue::parse(kVietnamese, "vi.po", &error);
    ASSERT_TRUE(cat) << error;
    EXPECT_EQ(cat->language(), "vi");
    EXPECT_EQ(cat->plurals().forms(), 1);
    ASSERT_NE(cat->find("", "Level %d is locked: win level %d first"), nullptr);
    EXPECT_EQ(*cat->find("", "Level %d is locked: win level %d first"),
              "Màn %d đang khóa: hãy thắng màn %d trước");
    ASSERT_NE(cat->find("", "Every level painted!\nMore levels are coming soon."), nullptr);
    EXPECT_EQ(*cat->find("", "Every level painted!\nMore levels are coming soon."),
              "Đã tô xong mọi màn!\nSắp có thêm màn mới.");
    ASSERT_NE(cat->find("element", "Steel"), nullptr);
    EXPECT_EQ(*cat->find("element", "Steel"), "Kim");
    EXPECT_EQ(cat->find("", "Steel"), nullptr) << "a context is part of the key";
    ASSERT_NE(cat->findPlural("", "%d star", 7), nullptr);
    // There is one form for all counts, so 7 gets msgstr[0]; the %d stays, as filling it is a
    // later step.
    EXPECT_EQ(*cat->findPlural("", "%d star", 7), "%d sao");
    // Empty and fuzzy translations are none; an obsolete entry is a comment.
    EXPECT_EQ(cat->find("", "Not yet translated"), nullptr);
    EXPECT_EQ(cat->find("", "A guess"), nullptr);
    EXPECT_EQ(cat->find("", "Gone"), nullptr);
}

TEST(PoFile, RefusesADamagedFileWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"msgid \"a\"\nmsgstr \"b\n", "x.po:2: msgstr: the text has no closing quote"},
        {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "x.po:3: msgid again before msgstr"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n",
         "x.po:3: msgid given twice (first at line 1)"},
        {"msgid \"a\"\nmsgstr \"b\"\n\"more\"\nnonsense\n", "x.po:4: unknown keyword \"nonsense\""},
        {"\"loose\"\n", "x.po:1: a text line that continues nothing"},
        {"msgstr \"b\"\n", "x.po:1: msgstr without msgid"},
        {"msgid \"a\"\nmsgstr[0] \"b\"\n", "x.po:1: msgstr[N] without msgid_plural"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n", "x.po:1: msgstr[0] is missing"},
        {"msgid \"a\\q\"\nmsgstr \"b\"\n", "x.po:1: msgid: unknown escape \\q"},
        {"msgid \"a\\0\"\nmsgstr \"b\"\n", "x.po:1: msgid: a NUL byte in the text"},
        {"msgid \"a\"\nmsgstr \"\\xff\"\n", "x.po:1: not UTF-8 text"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != ;\\n\"\n",
         "x.po:1: Plural-Forms: the plural formula: it ends too early"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1));\\n\"\n",
         "x.po:1: Plural-Forms: the plural formula: unexpected \")\""},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "x.po:1: the file must be UTF-8, not iso-8859-1"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
         "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
         "x.po:4: a plural entry needs 2 forms (nplurals), it has 1"},
        {"msgid \"a\"\n", "x.po:1: msgid without msgstr"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PoCatalogue::parse(c.text, "x.po", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PluralRule, ChoosesTheFormsOfTheCommonRules) {
    struct Case {
        const char* header;
        std::vector<std::uint64_t> formOf0To5;
    };
    // In the Russian rule 1%10 is 1 and 1%100 is not 11, so 1 takes form 0; 3 lies within 2 to 4
    // and takes form 1; 5 meets neither test and takes form 2. The last rule divides by zero,
    // which must give form 0 and not stop the program.
    const std::vector<Case> cases = {
        {"nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1}},
        {"nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0}},
        {"nplurals=2; plural=n>1;", {0, 0, 1, 1, 1, 1}},
        // Russian's three forms.
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
         {2, 0, 1, 1, 1, 2}},
        {"nplurals=2; plural=!(n == 1) ;", {1, 0, 1, 1, 1, 1}},
        {"nplurals=2; plural=n/0 + n%0;", {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto rule = PluralRule::parse(c.header, &why);
        ASSERT_TRUE(rule) << c.header << ": " << why;
        for (std::uint64_t n = 0; n < c.formOf0To5.size(); ++n)
            EXPECT_EQ(rule->formOf(n), c.formOf0To5[n]) << c.header << " n=" << n;
    }
    EXPECT_EQ(PluralRule().formOf(1), 0u);
    // Without a header the English rule holds, where 1 alone is singular. 21 tells it from the
    // Russian rule, which gives 21 form 0.
    EXPECT_EQ(PluralRule().formOf(21), 1u);
    std::string why;
    // The brackets are never closed either, but the reader must stop at its depth limit before it
    // finds that out.
    EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(200, '(') + "n", &why));
    EXPECT_EQ(why, "the plural formula: nested too deeply");
    EXPECT_FALSE(PluralRule::parse("nplurals=0; plural=0;", &why));
    EXPECT_FALSE(PluralRule::parse("plural=n;", &why));
}

TEST(FormatText, FillsInOrderByNumberAndKeepsTheRest) {
    EXPECT_EQ(engine::formatText("Need %d more gold", {"500"}), "Need 500 more gold");
    EXPECT_EQ(engine::formatText("%2$s then %1$s", {"a", "b"}), "b then a");
    // %% becomes one % and takes no argument, %s takes x, and %d finds none left and becomes
    // nothing; the space before it stays.
    EXPECT_EQ(engine::formatText("100%% %s %d", {"x"}), "100% x ");
    // An unknown letter and a lone % at the end are copied as they stand.
    EXPECT_EQ(engine::formatText("odd %q %", {"x"}), "odd %q %");
    EXPECT_EQ(engine::formatText("%9$s", {"x"}), "");
}

TEST(LanguageOfLocale, TakesTheLanguagePartOfTheSpokenOnes) {
    EXPECT_EQ(engine::languageOfLocale("vi_VN.UTF-8"), "vi");
    // What stands before the _ or - counts, in lower case. A language the game does not speak,
    // such as fr, gives an empty string and not its code.
    EXPECT_EQ(engine::languageOfLocale("vi-VN"), "vi");
    EXPECT_EQ(engine::languageOfLocale("VI"), "vi");
    EXPECT_EQ(engine::languageOfLocale("en_GB.UTF-8@euro"), "en");
    EXPECT_EQ(engine::languageOfLocale("C.UTF-8"), "");
    EXPECT_EQ(engine::languageOfLocale("fr_FR"), "");
    EXPECT_EQ(engine::languageOfLocale(""), "");
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, so comparisons with the result are exact. A file
    // that is not there reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An engine over shipped settings and a locale folder of the test's own.
struct WordsEngine : testing_support::TestEngine {
    std::unique_ptr<engine::Engine> restart(const std::string& systemLanguage) {
        // The old engine goes before the new one is built; otherwise two would be open on the same
        // folders until the caller's assignment. The folders stay, so settings kept by one engine
        // are there for the next. The caller must store the result in engine, which is null until
        // then.
        engine.reset();
        engine::EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.assetDir = assets.path();
        config.dataDir = data.path();
        config.log = &log;
        config.systemLanguage = systemLanguage;
        return std::make_unique<engine::Engine>(config);
    }
};

TEST(Language, ComesFromTheSystemUnlessThePlayerChoseFallsBackToEnglish) {
    WordsEngine t;
    // Written before the restart, because the engine the fixture started with came up without this
    // file.
    t.assets.write("locale/vi.po", kVietnamese);
    t.engine = t.restart("vi");
    EXPECT_EQ(engine::currentLanguage(), "vi");
    EXPECT_EQ(engine::trf("Level %d is locked: win level %d first", 35, 31),
              "Màn 35 đang khóa: hãy thắng màn 31 trước");
    // The 3 is used twice, to choose the form and to fill %d.
    EXPECT_EQ(engine::trn("%d star", "%d stars", 3), "3 sao");
    EXPECT_EQ(engine::trc("element", "Steel"), "Kim");
    // Untranslated, fuzzy and unknown phrases show in English, never as a blank.
    EXPECT_EQ(engine::tr("Not yet translated"), "Not yet translated");
    EXPECT_EQ(engine::tr("A guess"), "A guess");
    EXPECT_EQ(engine::tr("Never heard of"), "Never heard of");

    // The player's choice, kept in the data folder, wins over the system's.
    ASSERT_TRUE(t.engine->settings().keep(t.engine->files(), t.log, "language", std::string("en")));
    // The system's language is the same as before, so the change to English can come from the kept
    // choice alone.
    t.engine = t.restart("vi");
    EXPECT_EQ(engine::currentLanguage(), "en");
    EXPECT_EQ(engine::trn("%d star", "%d stars", 1), "1 star");
    EXPECT_EQ(engine::trn("%d star", "%d stars", 3), "3 stars");

    // A language the game does not speak is English.
    ASSERT_TRUE(t.engine->settings().keep(t.engine->files(), t.log, "language", std::string("")));
    t.engine = t.restart("fr");
    EXPECT_EQ(engine::currentLanguage(), "en");
}

TEST(Language, ADamagedCatalogueIsOneLogLineAndEnglish) {
    WordsEngine t;
    t.assets.write("locale/vi.po", "msgid \"a\"\nmsgstr \"b\"\nmsgid \"Score\"\nmsgstr \"Điểm\n");
    t.engine = t.restart("vi");
    EXPECT_TRUE(t.logged(t.assets.file("locale/vi.po") +
                         ":4: msgstr: the text has no closing quote; the game shows English words"))
        << testing::PrintToString(t.log.lines());
    EXPECT_EQ(engine::tr("Score"), "Score");
    // The choice of language stands; it is the words that fall back.
    EXPECT_EQ(engine::currentLanguage(), "vi");
}

TEST(Settings, AChoiceIsKeptBesideTheOthersAndADamagedFileIsSetAside) {
    WordsEngine t;
    t.data.write("settings.json", "{\"frameRateCap\": 30}");
    t.engine = t.restart("en");
    ASSERT_TRUE(t.engine->settings().keep(t.engine->files(), t.log, "ads.consent",
                                          std::string("non-personalised")));
    // The names come out sorted, and 30 is written back as 30.0.
    EXPECT_EQ(readFile(t.data.file("settings.json")),
              "{\n    \"ads.consent\": \"non-personalised\",\n    \"frameRateCap\": 30.0\n}\n");
    t.data.write("settings.json", "{\"frameRateCap\": ");
    // The file is looked at again before it is written. keep() finds the text cut short since the
    // start, moves it aside and writes a file with this choice alone, without the ads.consent kept
    // a moment before.
    ASSERT_TRUE(t.engine->settings().keep(t.engine->files(), t.log, "language", std::string("vi")));
    EXPECT_EQ(readFile(t.data.file("settings.json")), "{\n    \"language\": \"vi\"\n}\n");
    EXPECT_EQ(readFile(t.data.file("settings.json.damaged-1")), "{\"frameRateCap\": ");
    EXPECT_EQ(t.engine->settings().getString("language"), "vi");
}

}  // namespace
