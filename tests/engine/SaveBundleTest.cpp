/*
 * Checks moving one device's saves to another through a single text: collect gathers them from a
 * folder, write turns them into text, and importAll puts that text into a second folder. The tests
 * build Device objects over temporary folders, fill one of them, and judge the outcome by reading
 * files back or collecting again. An import is held to all or nothing, so a refused text or a
 * failing disk must leave the target's saves as they were. After a successful import, parse reads
 * the copy kept of the target's earlier progress.
 */
#include "engine/SaveBundle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Journal.h"
#include "engine/Log.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace engine::bundle;
using testing_support::TempDir;

struct Device {
    // Declared before files, which takes its path on construction; members are destroyed in
    // reverse order, so the folder also outlives files.
    TempDir dir;
    engine::Files files{dir.path()};
    engine::Log log;

    Device() {
        log.setConsole(nullptr);
        log.keepLines(true);
    }
    std::string read(const std::string& name) const {
        return files.readText(name).value_or("<none>");
    }
};

// One phone with progress in both modes, a choice, and what never moves.
void fill(Device& d) {
    d.files.replace("QuarvelinLevel.txt", "7");
    d.files.replace("BM_Gold.txt", "12500");
    d.files.replace("BM_Gun_Fire.txt", "21");
    d.files.replace("Sound_Music.txt", "0");
    // From here on come the names an export must leave out; the four files above are the ones it
    // carries.
    d.files.replace("contact_outbox.json", "{\"messages\": []}");
    d.files.replace("BM_Level.txt.damaged-1", "x");
    d.files.replace(".BM_Gold.txt.tmp.1.1", "half");
}

TEST(SaveBundle, EverySaveMovesToAnotherDeviceAndThatDevicesOwnGo) {
    Device phone, other;
    fill(phone);
    const std::string file = write(collect(phone.files));
    // Searching backwards from position 0 can match at the start alone, so this is a prefix check.
    EXPECT_EQ(file.rfind("Quarvelin progress 1\n", 0), 0u);
    for (const char* left : {"contact_outbox.json", "damaged-1", ".tmp."})
        EXPECT_EQ(file.find(left), std::string::npos) << left << " should stay on the phone";

    other.files.replace("QuarvelinLevel.txt", "2");
    other.files.replace("BM_Star3.txt", "1");  // a save the moved progress does not have
    const Imported got = importAll(other.files, other.log, file);
    ASSERT_TRUE(got.ok) << got.message;
    EXPECT_EQ(other.read("QuarvelinLevel.txt"), "7");
    EXPECT_EQ(other.read("BM_Gold.txt"), "12500");
    EXPECT_EQ(other.read("Sound_Music.txt"), "0");
    EXPECT_FALSE(other.files.exists("BM_Star3.txt")) << "a mix of two devices' progress";
    EXPECT_FALSE(other.files.exists(engine::kJournalName));
    // The device's own progress before the import is kept aside, and moves nowhere itself.
    const Parsed before = parse(other.read(std::string(kBeforeImport)));
    ASSERT_EQ(before.refusal, "");
    // The two saves written above, QuarvelinLevel.txt and BM_Star3.txt.
    ASSERT_EQ(before.entries.size(), 2u);
    EXPECT_EQ(write(collect(other.files)), file) << "the kept copy went into the next export";
}

TEST(SaveBundle, ADamagedOlderNewerOrForeignFileIsRefusedAndChangesNothing) {
    Device phone;
    fill(phone);
    const std::string good = write(collect(phone.files));
    std::string flipped = good;
    // Turns 12500 into 92500: same length and still a number, so the checksum has to catch it.
    flipped[flipped.find("12500")] = '9';
    std::string newer = good, older = good;
    // 21 is the length of the first line with its line end, so the swap touches the version and
    // leaves the rest as it was.
    newer.replace(0, 21, "Quarvelin progress 2\n");
    older.replace(0, 21, "Quarvelin progress 0\n");
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"a changed byte", flipped, "damaged"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"no checksum", good.substr(0, good.find("sum ")), "damaged"},
        {"a newer version", newer, "newer version"},
        {"an older kind", older, "older kind"},
        {"another file", "PK\x03\x04 a zip", "not a Quarvelin progress file"},
        {"empty", "", "not a Quarvelin progress file"},
    };
    Device target;
    target.files.replace("QuarvelinLevel.txt", "3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported got = importAll(target.files, target.log, c.text);
        EXPECT_FALSE(got.ok);
        EXPECT_NE(got.message.find(c.says), std::string::npos) << got.message;
        // The first letter is left out so that both "Nothing" and "nothing" match.
        EXPECT_NE(got.message.find("othing was changed"), std::string::npos) << got.message;
        EXPECT_EQ(target.read("QuarvelinLevel.txt"), "3");
        EXPECT_EQ(collect(target.files).size(), 1u);
    }
}

// The import is one save of every file: when the folder cannot be written it changes nothing.
TEST(SaveBundle, AnImportThatCannotBeWrittenChangesNothing) {
    Device phone, other;
    fill(phone);
    const std::string file = write(collect(phone.files));
    other.files.replace("QuarvelinLevel.txt", "2");
    other.files.replace("BM_Star3.txt", "1");
    // Swapped in after the target's own two saves are on disk, so the failure hits the import and
    // not the setup.
    other.files.setOps(testing_support::renamesRefused());
    const Imported got = importAll(other.files, other.log, file);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.message.find("nothing was changed"), std::string::npos) << got.message;
    other.files.setOps(engine::FileOps::posix());
    EXPECT_EQ(other.read("QuarvelinLevel.txt"), "2");
    EXPECT_EQ(other.read("BM_Star3.txt"), "1");
    // The moved progress has this file and the target never did, so finding it would mean a
    // half-done import.
    EXPECT_FALSE(other.files.exists("BM_Gold.txt"));
}

}  // namespace
