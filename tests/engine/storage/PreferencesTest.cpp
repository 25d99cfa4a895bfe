/*
 * Checks the stored preferences in memory, on disk and across closing and opening again.
 * Preferences is one store for the whole process, so the fixture opens it on a file in a temporary
 * folder and closes it after each test. Time comes from a ManualClock, which lets tests move to
 * the moment a delayed write is due without waiting. Setters change memory first; save(), or
 * poll() once the delay is over, brings the change to the file.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Time::setClock(clock);
        Preferences::open(file);
    }
    void TearDown() override {
        // Cleared first, so that nothing close() does with the file can run into an armed fault.
        FileFaults::clear();
        Preferences::close();
        Time::setClock(std::make_shared<SystemClock>());
    }
    // Reads the file itself and not the values in memory. It may be called only when the file
    // exists and holds valid JSON, since both results are used unchecked.
    Json stored() const { return *Json::parse(*files::read(file)); }

    test::TempFolder folder;
    std::filesystem::path file = folder / "preferences.json";
    std::shared_ptr<ManualClock> clock;
};

TEST_F(PreferencesTest, KeepsThreeKindsApart) {
    Preferences::setInt("_Music", 0);
    Preferences::setFloat("vol", 0.3f);
    Preferences::setString("_Language", "English");
    EXPECT_EQ(Preferences::getInt("_Music", 1), 0);
    EXPECT_FLOAT_EQ(Preferences::getFloat("vol"), 0.3f);
    EXPECT_EQ(Preferences::getString("_Language"), "English");
    // A getter of another kind does not read the value.
    EXPECT_EQ(Preferences::getInt("vol", 7), 7);
    EXPECT_EQ(Preferences::getString("_Music", "d"), "d");
    EXPECT_FLOAT_EQ(Preferences::getFloat("_Language", 2), 2);
    EXPECT_EQ(Preferences::getInt("absent", -1), -1);
    Preferences::setString("_Music", "now a text");
    // A key holds one value, so storing a text replaced the number and the integer getter falls
    // back to 5.
    EXPECT_EQ(Preferences::getInt("_Music", 5), 5);
    EXPECT_TRUE(Preferences::hasKey("_Music"));
    Preferences::deleteKey("_Music");
    EXPECT_FALSE(Preferences::hasKey("_Music"));
    Preferences::deleteAll();
    EXPECT_TRUE(Preferences::keys().empty());
}

TEST_F(PreferencesTest, IsOneFlatObjectThatReadsBackTheSame) {
    Preferences::setInt("EEAUser", 3);
    Preferences::setFloat("one", 1.0f);
    Preferences::setFloat("tenth", 0.1f);
    Preferences::setString("^key", "quote \" and ✓");
    ASSERT_TRUE(Preferences::save());
    EXPECT_EQ(stored(), *Json::parse(R"({"EEAUser": 3, "^key": "quote \" and ✓", "one": 1.0, "tenth": 0.1})"));

    Preferences::close();
    Preferences::open(file);
    EXPECT_EQ(Preferences::getInt("EEAUser"), 3);
    EXPECT_EQ(Preferences::getFloat("one"), 1.0f);
    // 1.0 is still a float after the round trip; written as a bare 1 it would have come back as an
    // integer.
    EXPECT_EQ(Preferences::getInt("one", -1), -1);
    EXPECT_EQ(Preferences::getFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::getString("^key"), "quote \" and ✓");
}

TEST_F(PreferencesTest, WritesItselfWithinASecondOfAChange) {
    Preferences::setInt("Opening", 1);
    Preferences::poll();
    EXPECT_FALSE(files::exists(file));
    clock->advance(0.3);
    Preferences::setInt("Agreement", 1);
    // 0.3 s after the first change the write is not yet due, and the second change must not move
    // it.
    Preferences::poll();
    EXPECT_FALSE(files::exists(file));
    // Half a second after the first change, not after the last one, so that the write is done within a second.
    clock->advance(0.2);
    // At 0.5 s the write is due. Counted from the second change it would come only at 0.8 s, and
    // steady changes could put it off without end.
    Preferences::poll();
    ASSERT_TRUE(files::exists(file));
    EXPECT_EQ(stored()["Agreement"].asInt(), 1);
    EXPECT_FALSE(Preferences::hasUnsavedChanges());
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangeAndTheFile) {
    Preferences::setInt("Gold", 10);
    ASSERT_TRUE(Preferences::save());
    Preferences::setInt("Gold", 20);
    FileFaults::failAt(1, FileStep::Write, true);
    // Memory now holds 20 and the file still 10; the change stays marked as unsaved so that it is
    // tried again.
    EXPECT_FALSE(Preferences::save());
    EXPECT_TRUE(Preferences::hasUnsavedChanges());
    EXPECT_EQ(stored()["Gold"].asInt(), 10);
    FileFaults::clear();
    clock->advance(1);
    // No new change is needed: poll() repeats the failed save by itself once time has passed.
    Preferences::poll();
    EXPECT_EQ(stored()["Gold"].asInt(), 20);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    Preferences::setInt("Stage", 4);
    ASSERT_TRUE(Preferences::save());
    Preferences::setInt("Stage", 5);
    ASSERT_TRUE(Preferences::save());
    // Closed first, so that the open store and the direct write below do not meet on the same
    // file.
    Preferences::close();

    ASSERT_TRUE(files::write(file, "{\"Stage\": 6, cut off"));
    Preferences::open(file);
    // Two saves left 5 in the file and 4 in its ".prev" copy. The damaged text replaced the 5, so
    // 4 is the last good value.
    EXPECT_EQ(Preferences::getInt("Stage"), 4);
    EXPECT_EQ(*files::read(folder / "preferences.json.bad"), "{\"Stage\": 6, cut off");

    // A file of the wrong shape counts as damaged too.
    Preferences::close();
    ASSERT_TRUE(files::write(file, "[1, 2]"));
    // Without the copy there is nothing to fall back to, so the store must open empty.
    std::filesystem::remove(folder / "preferences.json.prev");
    Preferences::open(file);
    EXPECT_TRUE(Preferences::keys().empty());
    EXPECT_TRUE(files::exists(folder / "preferences.json.bad2"));
}

TEST_F(PreferencesTest, DropsValuesItCannotHold) {
    Preferences::close();
    ASSERT_TRUE(files::write(file, R"({"ok": 1, "nested": {"a": 1}, "flag": true, "huge": 9999999999})"));
    Preferences::open(file);
    // An object and a boolean are none of the three kinds, and 9999999999 is above 2147483647, the
    // largest 32-bit integer. Such entries are left out one by one; the good one beside them
    // stays.
    EXPECT_EQ(Preferences::keys(), (std::vector<std::string>{"ok"}));
}

} // namespace
} // namespace tw
