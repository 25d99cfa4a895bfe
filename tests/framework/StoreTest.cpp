/*
 * Checks an encrypted key-value store, from the exact bytes it keeps in the preferences up to the
 * settings that supply its keys. Most tests change a database obtained by name, save it, then read
 * it back through the store or compare the preference text beneath it. Preferences, loaded
 * databases, clock and scramble key are state shared by the whole process, so the fixture clears
 * the store on both sides of a test. A stored text has to be in place before the first GetDB of
 * its name, because that call loads it.
 */
#include "framework/vqDB.h"

#include "framework/FrameworkSettings.h"
#include "framework/vqBase64.h"

#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Every stored text below was made with the openssl command line, for example
//   printf 'Theme' | openssl enc -aes-256-ecb -K <hex of kEntryKey> -nosalt | base64 -w0
//   printf '<S>' | openssl enc -aes-256-cbc -K <hex of kBlobKey> -iv <hex of kIv> -nosalt | base64 -w0
constexpr std::string_view kBlobKey = "Tarrowick-test-key-32-bytes-long";
constexpr std::string_view kIv = "vector-16-bytes!";
constexpr std::string_view kEntryKey = "an-entry-key-of-thirty-two-bytes";
constexpr std::string_view kThemeKey = "^ovteNZk2Wsj8hpl/PNrBbg==";
// S = "Gold=" E("120") "`Name=" E("스파이") "`"
constexpr std::string_view kThemeBlob =
    "O5pD7MdWVciq2KhS0e+adKnGgrLV1vzsOd4focEAUpIVfB4VTi45gjrjKXcKQH/Afbsz8wrh93Oqwiyj0qwzDw==";
// The same entries in the other order, as a load and save writes them.
constexpr std::string_view kThemeBlobResaved =
    "Zvkm7/BAWydY4jKxJ9Vhw8F0ApA2f72xYu4r0mTJRygvks9+goTC9f/zxMCBiVTPXJYGqHqQfoXjcEwuqTWGzQ==";

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        Preferences::deleteAll();
        vqDBMng::reset();
        EXPECT_EQ(vqDBMng::Configure({std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)}), "");
    }
    ~StoreTest() override {
        vqDBMng::reset();
        Preferences::deleteAll();
    }
};

TEST_F(StoreTest, ReadsAndWritesTheBytesOfExistingInstallations) {
    EXPECT_EQ(vqDB::preferencesKey("Theme"), kThemeKey);
    Preferences::setString(kThemeKey, kThemeBlob);
    vqDB& theme = vqDBMng::GetDB("Theme");
    EXPECT_EQ(theme.GetInt("Gold", 0), 120);
    EXPECT_EQ(theme.GetString("Name", ""), "스파이");
    // The stored text lists Gold before Name, so a load reverses the order of the entries.
    EXPECT_EQ(theme.keys(), (std::vector<std::string>{"Name", "Gold"}));

    // Setting the value it already holds gives Save() something to write. Gold keeps its place
    // behind Name, which yields the text in the other order.
    theme.SetInt("Gold", 120);
    ASSERT_TRUE(theme.Save());
    // The keys and the vector are fixed, so equal entries in equal order encrypt to equal bytes
    // and whole texts can be compared.
    EXPECT_EQ(Preferences::getString(kThemeKey), kThemeBlobResaved);
}

TEST_F(StoreTest, AFreshDatabaseGivesDefaultsAndWritesOnlyAfterAChange) {
    vqDB& theme = vqDBMng::GetDB("Theme");
    EXPECT_EQ(theme.GetInt("Gold", 7), 7);
    EXPECT_EQ(&vqDBMng::GetDB("Theme"), &theme);
    ASSERT_TRUE(vqDBMng::Save());
    // Reading with a default must not create the entry: the 7 above is returned but not stored.
    EXPECT_FALSE(Preferences::hasKey(kThemeKey));

    theme.NewSetInt("Gold", 50);
    // NewSetInt only fills a name that is absent, so 50 stays and 90 is ignored.
    theme.NewSetInt("Gold", 90);
    EXPECT_EQ(theme.GetInt("Gold", 0), 50);
    ASSERT_TRUE(theme.Save());
    EXPECT_FALSE(theme.changed());
    // An ignored NewSetInt must also leave the database unmarked after the save.
    theme.NewSetInt("Gold", 90);
    EXPECT_FALSE(theme.changed());

    // Drops the loaded databases but not the keys, so the 50 below has to come from the stored
    // text.
    vqDBMng::reset();
    EXPECT_EQ(vqDBMng::GetDB("Theme").GetInt("Gold", 0), 50);
}

TEST_F(StoreTest, StoresNumbersAsInvariantTexts) {
    vqDB& db = vqDBMng::GetDB("Numbers");
    db.SetFloat("f", 1.5f);
    db.SetDouble("d", -0.25);
    db.SetBool("b", true);
    db.SetString("word", "abc");
    db.SetInt("max", 2147483647);
    EXPECT_EQ(db.GetString("f", ""), "1.5");
    EXPECT_FLOAT_EQ(db.GetFloat("f", 0), 1.5f);
    EXPECT_DOUBLE_EQ(db.GetDouble("d", 0), -0.25);
    EXPECT_TRUE(db.GetBool("b", false));
    // A true bool is stored as a text that also reads as the number 1.
    EXPECT_EQ(db.GetInt("b", 0), 1);
    // A text that is no number gives the caller's default, here 3.
    EXPECT_EQ(db.GetInt("word", 3), 3);
    EXPECT_FALSE(db.GetBool("word", false));
    // An entry that is no number counts as 0 when added to, so 0 + 5 replaces "abc" with 5.
    db.AddInt("word", 5);
    EXPECT_EQ(db.GetInt("word", 0), 5);
    // The sum wraps around instead of stopping at the limit: 2147483647 + 1 becomes -2147483648.
    // The expected value is spelled as a subtraction because the literal 2147483648 does not fit
    // an int.
    db.AddInt("max", 1);
    EXPECT_EQ(db.GetInt("max", 0), -2147483647 - 1);
    db.Remove("word");
    EXPECT_FALSE(db.HasKey("word"));
}

TEST_F(StoreTest, TheTypedWrappersSplitAtTheFirstColon) {
    vqDBMng::SetInt("Theme:Gold", 3);
    // Without a colon the whole text names both the database and the entry. The colon in the value
    // plays no part in the split.
    vqDBMng::SetString("Gold", "x:y");
    EXPECT_EQ(vqDBMng::GetDB("Theme").GetInt("Gold", 0), 3);
    EXPECT_EQ(vqDBMng::GetDB("Gold").GetString("Gold", ""), "x:y");
    vqDBMng::SetString("A:b:c", "1");
    EXPECT_TRUE(vqDBMng::GetDB("A").HasKey("b:c"));
}

TEST_F(StoreTest, KeepsAnUnreadableEntryAsideBeforeAnySaveOverwritesIt) {
    Preferences::setString(kThemeKey, "damaged-beyond-reading");
    // The first backup name is already taken, so the new copy has to move on to ".bad2" and leave
    // the older one alone.
    Preferences::setString(std::string(kThemeKey) + ".bad", "an older copy");
    vqDB& theme = vqDBMng::GetDB("Theme");
    EXPECT_FALSE(theme.HasKey("Gold"));
    // The copy exists as soon as the load has failed, before anything is saved.
    EXPECT_EQ(Preferences::getString(std::string(kThemeKey) + ".bad2"), "damaged-beyond-reading");
    EXPECT_EQ(Preferences::getString(std::string(kThemeKey) + ".bad"), "an older copy");
    theme.SetInt("Gold", 1);
    ASSERT_TRUE(theme.Save());
    EXPECT_EQ(Preferences::getString(std::string(kThemeKey) + ".bad2"), "damaged-beyond-reading");
}

TEST_F(StoreTest, ANameThatOccursTwiceDoesNotStopTheLoad) {
    // S = "Gold=" E("120") "`Gold=" E("5") "`Hint=" E("5") "`"
    Preferences::setString(kThemeKey,
                           "O5pD7MdWVciq2KhS0e+adOfDDWp8b5A3gboXA7nWSEbut3piGInhjyLOgW6CcN9EfQC8mxsf1YzrI43H7MG0"
                           "7bBli/Liw9Te7dUko9OWHYt+0I5FYqFVhXjZto2jnBQT");
    vqDB& theme = vqDBMng::GetDB("Theme");
    // Hint stands behind the repeated name, so finding it shows that the load went on past the
    // duplicate.
    EXPECT_EQ(theme.GetInt("Hint", 0), 5);
    EXPECT_EQ(theme.keys().size(), 2u);
    // Either value may win; the test only demands that one of the two survives.
    EXPECT_TRUE(theme.GetInt("Gold", 0) == 5 || theme.GetInt("Gold", 0) == 120);
}

TEST_F(StoreTest, AChangeReachesTheFileWithinASecondWithoutASave) {
    // A purchase changes the profile and nothing else; a kill a second later must not lose it.
    test::TempFolder folder;
    const auto file = folder / "preferences.json";
    auto clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Preferences::open(file);
    vqDBMng::GetDB("Theme").SetInt("Gold", 120);
    Preferences::poll();
    // The manual clock has not moved since the change, so this poll must not write yet.
    EXPECT_FALSE(files::exists(file));
    clock->advance(Preferences::kSaveDelaySeconds);
    Preferences::poll();
    const auto text = files::read(file);
    ASSERT_TRUE(text);
    // Looks into the file itself rather than asking the store. Decode gives pairs whose values are
    // still encrypted one by one, hence decryptEntry for the 120.
    const auto record = vqDB::Decode((*Json::parse(*text))[kThemeKey].stringRef());
    ASSERT_TRUE(record && record->size() == 1);
    EXPECT_EQ(vqDB::decryptEntry(record->front().second), "120");
    EXPECT_FALSE(vqDBMng::GetDB("Theme").changed());
    // The folder goes away at the end of this body, before the fixture's destructor calls
    // deleteAll(), so the file is closed first. The clock is put back for the tests that follow.
    Preferences::close();
    Time::setClock(std::make_shared<SystemClock>());
}

TEST(StoreKeys, NameTheSettingOfTheWrongForm) {
    vqDBKeys keys{std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)};
    EXPECT_EQ(keys.validate(), "");
    keys.iv = "short";
    EXPECT_NE(keys.validate().find("store.iv"), std::string::npos);
    // The good vector returns first, so that the entry key, now 33 bytes long, is the only setting
    // left to complain about.
    keys.iv = std::string(kIv);
    keys.entryKey += "x";
    EXPECT_NE(keys.validate().find("store.entryKey"), std::string::npos);
    EXPECT_NE(vqDBMng::Configure(keys), "");
}

TEST(FrameworkSettings, RefuseAKeyOfTheWrongFormAndInstallNothing) {
    Json settings = Json::object();
    settings["store"]["blobKey"] = std::string(kBlobKey);
    settings["store"]["iv"] = std::string(kIv);
    settings["store"]["entryKey"] = std::string(kEntryKey);
    settings["scrambleKey"] = std::string(64, 'k') + ";";
    settings["lang"]["key"] = std::string(32, 'l');
    EXPECT_EQ(applyFrameworkSettings(settings), "");
    EXPECT_EQ(vqBase64::ekey, std::string(64, 'k') + ";");

    struct Case {
        const char* path;
        std::string value;
        const char* named;
    };
    // The last two scramble keys have the accepted length of 65: one lacks the closing ";", the
    // other has a second one in the middle. They fail on the separator, not on the length.
    const Case cases[] = {
        {"store.blobKey", "too short", "store.blobKey"},
        {"scrambleKey", std::string(65, 'k'), "scrambleKey"},
        {"scrambleKey", std::string(30, 'k') + ";" + std::string(33, 'k') + ";", "scrambleKey"},
        {"lang.key", "", "lang.key"},
    };
    for (const Case& c : cases) {
        Json wrong = settings;
        const std::string path = c.path;
        // "store.blobKey" becomes the member blobKey of store, while "scrambleKey" has no dot and
        // is set at the top level.
        const auto dot = path.find('.');
        if (dot == std::string::npos)
            wrong[path] = c.value;
        else
            wrong[path.substr(0, dot)][path.substr(dot + 1)] = c.value;
        // A marker that any installation would overwrite. In the lang.key case the scramble key is
        // valid, so it survives only if every setting is checked before the first is installed.
        vqBase64::ekey = "unchanged";
        const std::string line = applyFrameworkSettings(wrong);
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_EQ(vqBase64::ekey, "unchanged");
    }
}

} // namespace
} // namespace tw
