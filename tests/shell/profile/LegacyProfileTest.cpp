/*
 * Lays old-form values into Preferences, starts the game over them and checks what reaches the
 * profile database, what stays in Preferences and what the backup file records. The old values
 * must be set before startGame, because the move happens during the start. The fixture keeps a
 * temporary data folder open for the whole test, so a backup from one start is still there for the
 * next.
 */
#include "../ShellFixture.h"

#include "../../engine/support/TempFolder.h"
#include "engine/storage/DataFolder.h"
#include "framework/vqStorage.h"

namespace tw::testing {
namespace {

/// The profile of a player whose save is of the old form, as it comes up in the new game.
class LegacyProfileTest : public ShellTest {
protected:
    LegacyProfileTest() {
        std::string error;
        // An expectation and not an assertion, because a fatal assertion returns from the function
        // and cannot stand in a constructor.
        EXPECT_TRUE(DataFolder::open(data.path(), &error)) << error;
    }
    // This body runs before the members are destroyed, so the folder is closed while its directory
    // still exists.
    ~LegacyProfileTest() override { DataFolder::close(); }

    vqDB& theme() const { return *Player::DB; }
    // Empty both when there is no file and when the file does not decode.
    std::optional<std::vector<std::pair<std::string, std::string>>> backup() const {
        const auto file = vqStorage::LoadFile(Player::kLegacyBackup);
        return file ? vqDB::Decode(*file) : std::nullopt;
    }

    test::TempFolder data;
};

TEST_F(LegacyProfileTest, AnOldSaveMovesIntoTheDatabaseOnceWithItsBackup) {
    Preferences::setInt("ItemGold", 120);
    Preferences::setInt("ItemHint", 3);
    Preferences::setString("PlaceDeco", "3,5,");
    Preferences::setString("CheckIn_Date", "2026-12-24");
    Preferences::setInt("PlaceCnt", 2);
    Preferences::setInt("defaultTheme", 42);
    Preferences::setInt("thema_03ThemeS", 1);
    Preferences::setInt("TotalClearMission", 40);
    startGame();

    EXPECT_EQ(theme().GetInt("Gold", -1), 120);
    EXPECT_EQ(player->Gold(), 120) << "the moved wallet is not replaced by a starting one";
    EXPECT_EQ(theme().GetInt("Hint", -1), 3);
    // The list gains a comma in front: "3,5," becomes ",3,5,".
    EXPECT_EQ(theme().GetString("Place_Deco", ""), ",3,5,");
    EXPECT_EQ(theme().GetString("CheckIn_Date", ""), "2026-12-24");
    EXPECT_EQ(theme().GetInt("Place_Cnt", -1), 2);
    EXPECT_EQ(theme().GetInt("Theme_default", -1), 42);
    EXPECT_EQ(theme().GetInt("thema_03_ThemeS", -1), 1);
    EXPECT_EQ(player->Money(), player->StartMoney) << "no old Money: the starting Money is given";
    EXPECT_EQ(Preferences::getInt("PlayGame", 0), 1);
    EXPECT_FALSE(Preferences::hasKey("ItemGold"));
    EXPECT_EQ(Preferences::getString("PlaceDeco", ""), "3,5,") << "the other old values stay";

    const auto record = backup();
    ASSERT_TRUE(record);
    using Record = std::vector<std::pair<std::string, std::string>>;
    // The comparison covers the order too: ItemGold was set first and comes last in the record.
    EXPECT_EQ(*record, (Record{{"defaultTheme", "42"}, {"ItemHint", "3"}, {"ItemGold", "120"}}));

    // A second start does nothing: the mark, the missing trigger and the backup each keep it from running.
    theme().SetInt("Gold", 7);
    // With the trigger back in place only the mark and the backup can stop this run. Gold was set
    // to 7 so that a move of 999 would show.
    Preferences::setInt("ItemGold", 999);
    player->convertData();
    EXPECT_EQ(theme().GetInt("Gold", -1), 7);
}

TEST_F(LegacyProfileTest, NothingMovesWithoutTheTriggerOrWithABackupOrTheMark) {
    // Each row leaves one reason to refuse: no trigger, a backup already kept, or the mark already
    // set.
    const struct {
        bool trigger;
        bool backup;
        bool mark;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& one : cases) {
        Preferences::deleteAll();
        // The data folder outlives a round, so the file is written every time; otherwise "kept"
        // from the second row would still be there in the third.
        vqStorage::SaveFile(Player::kLegacyBackup, one.backup ? "kept" : "");
        if (one.trigger)
            Preferences::setInt("ItemGold", 55);
        if (one.mark)
            Preferences::setInt("PlayGame", 1);
        startGame();
        EXPECT_NE(theme().GetInt("Gold", 0), 55) << one.trigger << one.backup << one.mark;
        // The old world goes before the database its player used, and the database must be
        // configured again before the next start.
        world.reset();
        vqDBMng::reset();
        ASSERT_EQ(vqDBMng::Configure({std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)}), "");
        world = std::make_unique<World>();
    }
}

// An amount moves when it reads as a whole number: " 250 " gives 250 and 4.0 gives 4, while "lots"
// and 2.5 do not move.
TEST_F(LegacyProfileTest, OddOldValuesMoveAsFarAsTheyReadAndNothingIsLost) {
    Preferences::setString("ItemGold", "lots");
    Preferences::setString("ItemMoney", " 250 ");
    Preferences::setFloat("ItemHint", 4.0f);
    Preferences::setFloat("ItemSkip", 2.5f);
    Preferences::setInt("PlaceDeco", 3);
    startGame();

    EXPECT_EQ(player->Gold(), player->StartGold) << "unreadable old Gold: the starting Gold is given";
    EXPECT_EQ(theme().GetInt("Money", -1), 250);
    EXPECT_EQ(theme().GetInt("Hint", -1), 4);
    EXPECT_FALSE(theme().HasKey("Skip"));
    EXPECT_EQ(theme().GetString("Place_Deco", ""), ",3");
    // What could not be read stays where it was, and the backup holds it as it stood.
    EXPECT_EQ(Preferences::getString("ItemGold", ""), "lots");
    EXPECT_EQ(Preferences::getFloat("ItemSkip", 0), 2.5f);
    const auto record = backup();
    ASSERT_TRUE(record);
    EXPECT_NE(std::ranges::find(*record, std::pair<std::string, std::string>{"ItemGold", "lots"}), record->end());
    // The mark is set even though two values could not be read, so the move is not tried again at
    // the next start.
    EXPECT_EQ(Preferences::getInt("PlayGame", 0), 1);
}

} // namespace
} // namespace tw::testing
