/*
 * Checks the file functions against real files in a temporary folder, with FileFaults making
 * chosen steps fail. Plain writes must leave either the old or the new contents whole. Kept files
 * add a ".prev" copy of the version before, which readKept() falls back to when the caller's check
 * rejects the current one. Rejected files are renamed and not deleted. Armed faults are state
 * shared by the whole process, so they are cleared before results are read back and again after
 * each test.
 */
#include "engine/storage/Files.h"

#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves a test early, perhaps with a fault still armed; clearing here keeps
    // it from the next test.
    void TearDown() override { FileFaults::clear(); }
    test::TempFolder folder;
};

TEST_F(FilesTest, WritesReadsListsAndDeletes) {
    const auto path = folder / "a.txt";
    EXPECT_FALSE(files::read(path));
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after "one".
    ASSERT_TRUE(files::write(path, std::string("one\0two", 7)));
    EXPECT_EQ(*files::read(path), std::string("one\0two", 7));
    ASSERT_TRUE(files::write(folder / "b.txt", ""));
    // An empty file reads as an empty text, which differs from the empty optional of a missing
    // file.
    EXPECT_EQ(*files::read(folder / "b.txt"), "");
    EXPECT_EQ(files::list(folder.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(files::remove(path));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(files::remove(path));
    EXPECT_FALSE(files::exists(path));
    EXPECT_TRUE(files::list(folder / "missing").empty());

    std::string error;
    // write() does not make missing folders; it fails and names the path in the error.
    EXPECT_FALSE(files::write(folder / "no-such-folder" / "x", "x", &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

// However a write fails, the file holds the old bytes or the new ones, whole, and no temporary is left behind.
TEST_F(FilesTest, AWriteThatFailsAtAnyStepLeavesTheOldFile) {
    const auto path = folder / "store.json";
    const std::string before(5000, 'o');
    const std::string after(7000, 'n');
    int failures = 0;
    // Each pass makes one later step of the write fail. Once the number is higher than the steps a
    // write has, the fault is never reached, the write succeeds and the loop ends. This way the
    // test needs no fixed count of steps.
    for (int step = 1;; ++step) {
        // Puts the old contents back with no fault armed, since an earlier pass may have left the
        // new ones in place.
        ASSERT_TRUE(files::write(path, before));
        FileFaults::failAt(step);
        const bool written = files::write(path, after);
        const bool hit = FileFaults::triggered();
        FileFaults::clear();
        const auto contents = files::read(path);
        ASSERT_TRUE(contents);
        if (!hit) {
            EXPECT_TRUE(written);
            EXPECT_EQ(*contents, after);
            break;
        }
        ++failures;
        // Only the folder sync comes after the rename: past it the new file stands.
        EXPECT_TRUE(*contents == (written ? after : before)) << "step " << step;
        EXPECT_EQ(files::list(folder.path()), (std::vector<std::string>{"store.json"})) << "step " << step;
    }
    // Guards against a loop that ends at once because no fault was reached.
    EXPECT_GE(failures, 5);
}

TEST_F(FilesTest, SettingAsideNeverOverwrites) {
    const auto path = folder / "p.json";
    for (const char* contents : {"first", "second", "third"}) {
        ASSERT_TRUE(files::write(path, contents));
        ASSERT_TRUE(files::setAside(path));
    }
    EXPECT_FALSE(files::exists(path));
    // The oldest copy keeps the plain ".bad" name; later ones take the next free number, starting
    // at 2.
    EXPECT_EQ(*files::read(folder / "p.json.bad"), "first");
    EXPECT_EQ(*files::read(folder / "p.json.bad2"), "second");
    EXPECT_EQ(*files::read(folder / "p.json.bad3"), "third");
    EXPECT_FALSE(files::setAside(folder / "missing"));
}

TEST_F(FilesTest, AKeptFileFallsBackToItsLastGoodCopy) {
    const auto path = folder / "kept.json";
    const auto valid = [](std::string_view text) { return text.starts_with("good"); };
    ASSERT_TRUE(files::writeKept(path, "good 1"));
    // Now kept.json holds "good 2" and kept.json.prev holds "good 1".
    ASSERT_TRUE(files::writeKept(path, "good 2"));
    std::string error;
    EXPECT_EQ(*files::readKept(path, valid, &error), "good 2");
    EXPECT_EQ(error, "");

    // Damage the current copy: it is set aside and the one before it is used.
    ASSERT_TRUE(files::write(path, "garbage"));
    EXPECT_EQ(*files::readKept(path, valid, &error), "good 1");
    EXPECT_NE(error.find("set aside"), std::string::npos);
    EXPECT_EQ(*files::read(folder / "kept.json.bad"), "garbage");

    // Both damaged: nothing is used and both are kept aside.
    ASSERT_TRUE(files::write(path, "bad a"));
    ASSERT_TRUE(files::write(folder / "kept.json.prev", "bad b"));
    EXPECT_FALSE(files::readKept(path, valid, &error));
    // The number is 2 because "garbage" from the step before already has kept.json.bad.
    EXPECT_EQ(*files::read(folder / "kept.json.bad2"), "bad a");
    EXPECT_EQ(*files::read(folder / "kept.json.prev.bad"), "bad b");
    EXPECT_FALSE(files::readKept(folder / "never-written", valid));
}

TEST_F(FilesTest, AReadThatFailsOnceIsTriedAgainAndAGoodFileStaysInPlace) {
    // A passing failure of the disk at the start once set the preferences aside, and the profile started empty.
    const auto path = folder / "kept.json";
    // Accepts the current text alone, so falling back to "good 1" in the ".prev" copy would not
    // pass unnoticed.
    const auto valid = [](std::string_view text) { return text == "good 2"; };
    ASSERT_TRUE(files::writeKept(path, "good 1"));
    ASSERT_TRUE(files::writeKept(path, "good 2"));
    for (const FileStep step : {FileStep::Open, FileStep::Read}) {
        FileFaults::failAt(1, step);
        std::string error;
        EXPECT_EQ(files::readKept(path, valid, &error), "good 2");
        EXPECT_TRUE(FileFaults::triggered());
        EXPECT_EQ(error, "");
        EXPECT_FALSE(files::exists(folder / "kept.json.bad"));
    }
    // A disk that keeps failing still gives nothing, with the reason.
    FileFaults::failAt(1, FileStep::Read, true);
    std::string error;
    EXPECT_FALSE(files::read(path, &error));
    EXPECT_NE(error.find("kept.json"), std::string::npos);
}

TEST_F(FilesTest, AKeptWriteThatFailsAtAnyStepKeepsAGoodCopy) {
    const auto path = folder / "kept.json";
    const auto valid = [](std::string_view text) { return text == "old" || text == "new"; };
    for (int step = 1;; ++step) {
        // Both copies go, so that a pass cannot succeed thanks to a file from the one before.
        // Removing a missing file is no error, which the first pass relies on.
        std::filesystem::remove(path);
        std::filesystem::remove(folder / "kept.json.prev");
        ASSERT_TRUE(files::writeKept(path, "old"));
        FileFaults::failAt(step);
        // The result is ignored on purpose of the check below: after a fault either "old" or "new"
        // will do, as long as one of them can be read.
        files::writeKept(path, "new");
        const bool hit = FileFaults::triggered();
        FileFaults::clear();
        const auto contents = files::readKept(path, valid);
        ASSERT_TRUE(contents) << "step " << step;
        if (!hit) {
            EXPECT_EQ(*contents, "new");
            break;
        }
    }
}

TEST(FileNames, PlainNamesAndRelativePaths) {
    for (std::string_view good : {"preferences.json", "Language20230330English", ".hidden"})
        EXPECT_TRUE(files::isPlainName(good)) << good;
    // The entries are written out as string_view so that the last can give its length; made from a
    // bare literal it would end at the zero byte and become the plain name "a".
    for (std::string_view bad : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                 std::string_view("a/b"), std::string_view("..\\x"), std::string_view("a\0b", 3)})
        EXPECT_FALSE(files::isPlainName(bad)) << bad;
    for (std::string_view good : {"Stages/default_0.json", "a/./b", "x..y/z"})
        EXPECT_TRUE(files::staysInside(good)) << good;
    // "a/.." is refused although it climbs no higher than the start, while dots inside a name, as
    // in "x..y", are accepted above.
    for (std::string_view bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "a\\b"})
        EXPECT_FALSE(files::staysInside(bad)) << bad;
}

} // namespace
} // namespace tw
