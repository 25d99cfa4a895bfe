/*
 * Checks where the program looks for its files: the data folder with its lock, the resource
 * folders searched in order, and the settings laid over one another. DataFolder, Resources and
 * Settings are used through static calls, so what one test opens or sets would still be there in
 * the next. Tests therefore close the folder, restore the search folders and empty the settings
 * when they are done. Environment variables are changed through a guard object that restores them.
 */
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"

#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {
namespace {

// Sets a variable, or removes it when the value is null, and puts the former state back at the end
// of the scope. It keeps the name as a bare pointer, so the name must outlive the object; string
// literals do.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set, which is different from being set to an empty text: the
    // first is undone by removing it, the second by setting it.
    std::optional<std::string> m_old;
};

TEST(DataFolder, ResolvesTheGivenFolderThenXdgThenHome) {
    EnvironmentVariable home("HOME", "/home/spy");
    {
        EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg");
        // A given folder is used as it stands; "tarrowick" is added only to the folders taken from
        // the environment.
        EXPECT_EQ(DataFolder::resolve("/given/dir"), "/given/dir");
        EXPECT_EQ(DataFolder::resolve(), "/data/xdg/tarrowick");
    }
    // The inner guard has ended by now, so this one starts from the state before the test.
    EnvironmentVariable relative("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(DataFolder::resolve(), "/home/spy/.local/share/tarrowick");
}

TEST(DataFolder, ASecondInstanceIsRefused) {
    test::TempFolder folder;
    const auto data = folder / "data";
    std::string error;
    // Another program holds the lock: an open file description of its own.
    ASSERT_TRUE(files::makeFolders(data));
    const int other = ::open((data / ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    // flock() ties the lock to the open file description and not to the process, so a second open
    // of the file conflicts even inside this one program. LOCK_NB makes a failure return at once
    // instead of waiting.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(DataFolder::open(data, &error));
    EXPECT_EQ(error, "Tarrowick is already running on the data folder " + data.string() + ".");
    EXPECT_FALSE(DataFolder::isOpen());
    ::close(other);

    ASSERT_TRUE(DataFolder::open(data, &error)) << error;
    EXPECT_EQ(DataFolder::path(), data);
    EXPECT_EQ(DataFolder::file("preferences.json"), data / "preferences.json");
    // ".lock" is refused along with the names that are no plain file names, since the folder's own
    // lock uses it.
    for (std::string_view bad : {"../escape", "a/b", "", "..", ".lock"})
        EXPECT_FALSE(DataFolder::file(bad)) << bad;
    DataFolder::close();
    EXPECT_FALSE(DataFolder::file("preferences.json"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReported) {
    test::TempFolder folder;
    ASSERT_TRUE(files::write(folder / "file", "x"));
    std::string error;
    // A regular file stands where a parent folder is needed, so the data folder cannot be made
    // whatever the user's rights are.
    EXPECT_FALSE(DataFolder::open(folder / "file" / "data", &error));
    EXPECT_NE(error.find("Cannot use the data folder"), std::string::npos);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::makeFolders(assets / "Stages");
        files::write(assets / "Stages" / "default_0.json", R"({"stage": 1})");
        files::write(assets / "broken.json", "{");
        Resources::setSearchFolders(assets);
    }
    void TearDown() override { Resources::setSearchFolders(); }
    test::TempFolder folder;
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // is built from it.
    std::filesystem::path assets = folder / "assets";
};

TEST_F(ResourcesTest, FindsTheAssetsFolderBeforeTheBuiltResources) {
    ASSERT_EQ(Resources::searchFolders().size(), 2u);
    EXPECT_EQ(Resources::searchFolders()[1], Resources::builtFolder());
    EXPECT_EQ(Resources::builtFolder().filename(), "tarrowick");
    EXPECT_EQ(Resources::find("Stages/default_0.json"), assets / "Stages" / "default_0.json");
    EXPECT_EQ((*Resources::readJson("Stages/default_0.json"))["stage"].asInt(), 1);
    // The built resources have stages of their own; the listing holds both folders' files.
    const auto listed = Resources::list("Stages");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "default_0.json"), listed.end());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    // "Stages" exists but is a folder, and find() gives files only.
    EXPECT_FALSE(Resources::find("Stages"));
}

TEST_F(ResourcesTest, MissingDamagedAndEscapingNamesGiveNothing) {
    // Lies just outside the assets folder. The relative and the absolute name below both lead to a
    // file that exists, so they give nothing because they are refused, not because it is missing.
    files::write(folder / "secret", "x");
    EXPECT_FALSE(Resources::read("Stages/default_99.json"));
    EXPECT_FALSE(Resources::readJson("broken.json"));
    EXPECT_FALSE(Resources::read("../secret"));
    EXPECT_FALSE(Resources::find((folder / "secret").string()));
    EXPECT_FALSE(Resources::readIfPresent("absent"));
}

TEST_F(ResourcesTest, SettingsLayTheGivenFileOverTheBuiltOnes) {
    files::write(assets / "settings.json", R"({"store": {"iv": "a", "blobKey": "b"}, "service.url": "", "n": 1})");
    files::write(folder / "over.json", R"({"store": {"iv": "c"}, "service.url": "http://localhost/"})");
    std::string error;
    // With an empty path only the settings found through Resources are loaded, here the file
    // written above.
    ASSERT_TRUE(Settings::load({}, &error)) << error;
    EXPECT_EQ(Settings::at("store.iv").asString(), "a");
    ASSERT_TRUE(Settings::load(folder / "over.json", &error)) << error;
    EXPECT_EQ(Settings::at("store.iv").asString(), "c");
    // Objects are merged key by key: the file on top replaces "iv" but leaves its neighbour
    // "blobKey" as it was.
    EXPECT_EQ(Settings::at("store.blobKey").asString(), "b");
    // Here the dot is part of the key itself, while in "store.iv" it leads into a nested object;
    // at() finds both.
    EXPECT_EQ(Settings::at("service.url").asString(), "http://localhost/");
    EXPECT_TRUE(Settings::at("store.absent.deeper").isNull());

    const std::pair<std::string, std::string_view> bad[] = {{"missing.json", "Cannot read the settings file"},
                                                            {"list.json", "is not a JSON object"},
                                                            {"cut.json", "is not JSON"}};
    files::write(folder / "list.json", "[]");
    files::write(folder / "cut.json", "{\"a\":");
    for (const auto& [name, message] : bad) {
        EXPECT_FALSE(Settings::load(folder / name, &error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // A failed load leaves the settings as they were.
    EXPECT_EQ(Settings::at("store.iv").asString(), "c");
    // Leaves no settings behind for later tests.
    Settings::set(Json::object());
}

} // namespace
} // namespace tw
