/*
 * Follows the hotel from stored text to what is on screen and back. Opening it seats the owned
 * costumes from their records, while two editors change a room's look and a costume's pose or
 * room. Purchases go through the shared chooser and are stored at once, but looks, poses and moves
 * are stored when the editor closes, so tests call OnClose before they read them. Records and
 * looks live in Preferences under keys built from the costume or the room.
 */
#include "../MetaFixture.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSnd.h"
#include "framework/zStrValue.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/uiDecoSpyPose.h"
#include "meta/hotel/uiHotel.h"
#include "meta/hotel/uiHotelDeco.h"
#include "meta/uiSelect.h"
#include "services/vqStageLogMng.h"

#include <fmt/format.h>

namespace tw::testing {
namespace {

/// The hotel with its two editors and the pay-with chooser, over the stage log.
class HotelTest : public MetaTest {
protected:
    HotelTest() {
        player->SpySkeleton = SkeletonData::load("figures/spy.figure");
        player->GirlSpySkeleton = SkeletonData::load("figures/spygirl.figure");
        // The purchases write to this log, and the tests read it back as text through logged().
        logs = &Object::create("StageLog").add<vqStageLogMng>();
        hotel = &uiHotel::build(canvas(), *main);
        deco = &uiHotelDeco::build(canvas(), *main);
        pose = &uiDecoSpyPose::build(canvas(), *main);
        // The screens refer to each other, so they are linked after all three exist and before the
        // first frame.
        hotel->HotelDecoUI = deco;
        hotel->DecoSpyPose = pose;
        deco->HotelUI = hotel;
        main->SelectUI = &uiSelect::build(canvas());
        frames(1);
    }
    // The static pointer outlives this test's objects, so it is cleared to keep the next test from
    // reaching a destroyed log.
    ~HotelTest() override { vqStageLogMng::inst = nullptr; }

    /// The first costumes of the catalogue after the one every profile wears.
    static std::string costume(std::size_t index) { return Player::costumes().at(index + 1).id; }
    static std::string record(std::string_view costume) {
        // The fallback text tells a costume that has no record from one whose record is empty.
        return Preferences::getString(HotelRoom::recordKey(costume), "(none)");
    }
    // A record is a row of Key=value fields, each closed by a backtick, as in
    // "Room=202`Pose=004`". A record without a room gives 0, which is no room's number.
    static int roomOf(std::string_view costume) { return zStrValue(record(costume)).GetInt("Room", 0); }
    // The number must name an existing room, since the result is dereferenced without a test.
    HotelRoom& room(int number) const { return *hotel->FindRoom(number); }
    std::string logged() const { return logs->stageLog().ToText(); }
    void openHotel() {
        hotel->Open();
        frames(2);
    }
    /// The pose editor of a room, laid out as a finger finds it.
    void editPose(int number) {
        hotel->OnClickEditSpyPose(room(number));
        frames(2);
    }

    vqStageLogMng* logs = nullptr;
    uiHotel* hotel = nullptr;
    uiHotelDeco* deco = nullptr;
    uiDecoSpyPose* pose = nullptr;
};

TEST_F(HotelTest, ANewProfileSeatsTheFirstCostumeInRoom201AndStoresOnlyItsRoom) {
    openHotel();
    ASSERT_EQ(hotel->rooms().size(), 52u);
    EXPECT_EQ(hotel->rooms().front().first, "201");
    EXPECT_EQ(hotel->rooms().back().first, "1404");
    // Pose and direction are left out while they have their default values; readers supply the
    // defaults.
    EXPECT_EQ(record("suit_001"), "Room=201`");
    EXPECT_EQ(room(201).GetSpyName(), "suit_001");
    EXPECT_FALSE(room(201).IsVoidRoom());
    EXPECT_TRUE(room(202).IsVoidRoom());
}

TEST_F(HotelTest, CostumesWithAStoredRoomAreSeatedBeforeFreeRoomsAreGivenOut) {
    // The first costume has no record; a later one's record names room 201, the first free room.
    player->BuySkinItem(costume(0), false);
    // Costume 0 comes before costume 1 in the catalogue. Seating in that order alone would give it
    // room 202, which costume 1's record names, so records have to be served first.
    player->BuySkinItem(costume(1), false);
    Preferences::setString(HotelRoom::recordKey("suit_001"), "Room=201`");
    Preferences::setString(HotelRoom::recordKey(costume(1)), "Room=202`Pose=004`");
    openHotel();
    EXPECT_EQ(room(201).GetSpyName(), "suit_001");
    EXPECT_EQ(room(202).GetSpyName(), costume(1));
    EXPECT_EQ(room(203).GetSpyName(), costume(0)) << "the costume without a record takes the first room left";
    EXPECT_EQ(roomOf(costume(0)), 203);
    EXPECT_EQ(zStrValue(record(costume(1))).GetString("Pose", ""), "004") << "a seated record is left as it was";
}

TEST_F(HotelTest, ARecordNamingNoRoomOrATakenRoomIsGivenAFreeRoomAndRewritten) {
    player->BuySkinItem(costume(0), false);
    player->BuySkinItem(costume(1), false);
    // There is no room 1500, since the last one is 1404. The direction is there to show that a new
    // room number leaves the other fields alone.
    Preferences::setString(HotelRoom::recordKey("suit_001"), "Room=1500`Dir=-1`");
    Preferences::setString(HotelRoom::recordKey(costume(0)), "Room=301`");
    Preferences::setString(HotelRoom::recordKey(costume(1)), "Room=301`");
    openHotel();
    std::set<int> rooms;
    for (const std::string& id : {std::string("suit_001"), costume(0), costume(1)}) {
        // The record and the room have to agree: the number read from the record must lead to a
        // room that holds this costume.
        const int number = roomOf(id);
        EXPECT_EQ(room(number).GetSpyName(), id);
        rooms.insert(number);
    }
    // Costume 0 keeps 301, and the other two take the first free rooms, 201 and 202, between them.
    EXPECT_EQ(rooms, (std::set<int>{201, 202, 301})) << "no two costumes share a room";
    EXPECT_EQ(roomOf(costume(0)), 301) << "the first record naming a room keeps it";
    EXPECT_EQ(zStrValue(record("suit_001")).GetInt("Dir", 0), -1) << "a moved record keeps its pose and direction";
}

TEST_F(HotelTest, DanceTimeLightsTheHotelAndPlaysEveryCeremonyUntilItEnds) {
    openHotel();
    EXPECT_EQ(GameSnd::musicFile().value_or(""), "Music_ingame.mp3");
    EXPECT_FALSE(hotel->SpotLightGroup->activeSelf());
    // The dance is followed through its lights and its music file, which both change with the
    // toggle.
    tap(hotel->DanceTimeToggle->object());
    EXPECT_TRUE(hotel->SpotLightGroup->activeSelf());
    EXPECT_EQ(GameSnd::musicFile().value_or(""), "Music.mp3");
    // Opening an editor ends the dance.
    hotel->OnClickEditRoom(room(201));
    // The toggle itself has to go off too, or it would show a dance that has ended.
    EXPECT_FALSE(hotel->DanceTimeToggle->isOn());
    EXPECT_FALSE(hotel->SpotLightGroup->activeSelf());
    EXPECT_EQ(GameSnd::musicFile().value_or(""), "Music_ingame.mp3");
    deco->OnClose();
    hotel->OnClose();
    EXPECT_EQ(GameSnd::musicFile().value_or(""), "Music.mp3") << "leaving the hotel always brings the home's music";
}

TEST_F(HotelTest, TheRoomEditorSavesALookOnlyAfterAChange) {
    openHotel();
    // Looks are stored per room number, unlike the pose records, which belong to a costume.
    const std::string key = HotelRoom::lookKey("201");
    hotel->OnClickEditRoom(room(201));
    deco->OnClose();
    EXPECT_FALSE(Preferences::hasKey(key)) << "opening and closing saves nothing";
    // A room without a look shows no room item.
    EXPECT_FALSE(room(201).object().find("room/001")->activeSelf());

    // A choice set back before closing still saves: the choice was changed.
    hotel->OnClickEditRoom(room(201));
    // Item 001 is the one already shown, so choosing it again does not count as a change.
    deco->selectItem("001");
    EXPECT_FALSE(deco->changed());
    tap(deco->WindowOpenToggle->object());
    // The second tap restores the first value, but the editor remembers that something was changed
    // and saves on closing.
    tap(deco->WindowOpenToggle->object());
    deco->OnClose();
    // A look has seven fields parted by bars. The first is 1 when the window is open and the third
    // is the window's code; fields without a choice stay empty.
    EXPECT_EQ(Preferences::getString(key), "0|1|001|001|||");
    EXPECT_TRUE(room(201).object().find("room/001")->activeSelf()) << "the first saved edit sets room item 001";

    hotel->OnClickEditRoom(room(201));
    tap(deco->WindowOpenToggle->object());
    deco->OnClose();
    EXPECT_EQ(Preferences::getString(key), "1|1|001|001|||");
    // The open and closed windows are separate sets of objects, so exactly one set may show for a
    // room.
    EXPECT_FALSE(room(201).object().find("window")->activeSelf());
    EXPECT_TRUE(room(201).object().find("windowOpen/001")->activeSelf());

    // The home screen's editor of room 201, after the hotel was built, changes the hotel's room too.
    hotel->OnClose();
    // The editor is opened by room name with the hotel closed. The third change closes the window
    // again, and the hotel's room must follow although the hotel did not open this editor.
    deco->Open("201");
    tap(deco->WindowOpenToggle->object());
    deco->OnClose();
    EXPECT_TRUE(room(201).object().find("window/001")->activeSelf());
}

TEST_F(HotelTest, ALockedItemIsBoughtThroughTheChooserAndLoggedByHowItWasPaid) {
    // A stored look gives the editor a known start: window 001, closed, with nothing chosen for
    // obj and fence.
    Preferences::setString(HotelRoom::lookKey("202"), "0|1|001|001|||");
    player->AddItem("Hammer", 1, false);
    player->AddGold(100000, false);
    struct Case {
        std::string tab;
        std::string code;
        std::string pay;
        std::vector<std::string> codes;
    };
    // Each case pays in its own way for an item on its own tab and lists the codes that the log
    // must then contain.
    const std::vector<Case> cases = {
        {"window", "002", "Gold", {"lb79", "lb73"}},
        {"obj", "003", "AdReward", {"lb80", "lb75"}},
        {"fence", "004", "Hammer", {"lb76"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.tab);
        deco->Open("202");
        // Starting from the window tab makes the change to another tab a real one for its toggle.
        deco->OnClickSelectTab("window");
        if (one.tab != "window") {
            Toggle* toggle = one.tab == "obj" ? deco->ObjToggle : deco->FenceToggle;
            toggle->setIsOn(true);
        }
        EXPECT_EQ(deco->tab(), one.tab);
        HotelDecoItem* item = deco->item(one.tab, one.code);
        ASSERT_TRUE(item && item->IsLock());
        tap(item->object());
        ASSERT_TRUE(main->SelectUI->isVisible()) << "a locked item opens the chooser instead";
        // Pressing a locked item must not preview it in the look: window keeps 001 and the other
        // tabs stay empty.
        EXPECT_EQ(deco->look(one.tab), one.tab == "window" ? "001" : "");
        main->SelectUI->OnClose();
        EXPECT_TRUE(item->IsLock()) << "closing the chooser leaves the item locked";
        // Closing the chooser dropped the purchase, so the item has to be tapped again to ask for
        // payment.
        tap(item->object());
        if (one.pay == "AdReward") {
            main->SelectUI->OnClickSelect("AdReward");
        } else {
            main->SelectUI->OnClickSelect(one.pay);
        }
        EXPECT_FALSE(item->IsLock());
        EXPECT_EQ(deco->look(one.tab), one.code);
        // The log grows over all three cases. No code is listed twice, so a match cannot come from
        // an earlier purchase.
        for (const std::string& code : one.codes)
            EXPECT_NE(logged().find(code), std::string::npos) << code;
        deco->OnClose();
    }
    // Purchases are kept as tab_code entries in the order bought, each followed by a comma.
    EXPECT_EQ(Preferences::getString(uiHotelDeco::buyKey("202")), "window_002,obj_003,fence_004,");
    // The cases share one room, so the last look holds all three choices: window in the third
    // field, obj in the fifth and fence in the sixth.
    EXPECT_EQ(Preferences::getString(HotelRoom::lookKey("202")), "0|1|002|001|003|004|");
    EXPECT_EQ(logged().find("lb74"), std::string::npos);
}

TEST_F(HotelTest, APoseIsUnlockedPerCostumeAndStoredWhenTheEditorCloses) {
    openHotel();
    // One MagicStick is enough for the single pose bought below.
    player->AddItem("MagicStick", 1, false);
    editPose(201);
    HotelSpyPose& second = *pose->PoseList->find("002")->get<HotelSpyPose>();
    EXPECT_FALSE(pose->PoseList->find("001")->get<HotelSpyPose>()->IsLockPose());
    EXPECT_TRUE(second.IsLockPose());
    EXPECT_TRUE(pose->LeftToggle->isOn());
    // Each choice shows the seated costume in its pose, locked or not.
    ASSERT_TRUE(second.SpyFigure && second.SpyFigure->state());
    ASSERT_TRUE(second.SpyFigure->state()->current(0));
    EXPECT_EQ(second.SpyFigure->state()->current(0)->name(), "mansion_bat");
    ASSERT_TRUE(second.SpyFigure->skeleton());
    EXPECT_EQ(second.SpyFigure->skeleton()->skinName(), "suit_001");
    tap(second.object());
    ASSERT_TRUE(main->SelectUI->isVisible());
    // The tap opened the chooser instead, and the room still shows the costume in pose 001.
    EXPECT_EQ(room(201).GetSpyPose(), "001") << "a locked pose is not taken";
    main->SelectUI->OnClickSelect("MagicStick");
    // The list includes 001, the pose that was open from the start, next to the one just bought.
    EXPECT_EQ(Preferences::getString(uiDecoSpyPose::buyKey("suit_001")), "001,002,") << "stored at once";
    EXPECT_NE(logged().find("lb72"), std::string::npos);
    EXPECT_EQ(logged().find("lb77"), std::string::npos);
    tap(pose->RightToggle->object());
    // The purchase is already stored, but the chosen pose and direction still live in the editor
    // alone.
    EXPECT_EQ(record("suit_001"), "Room=201`") << "nothing is stored before the editor closes";
    pose->OnClose();
    const zStrValue saved(record("suit_001"));
    EXPECT_EQ(saved.GetString("Pose", ""), "002");
    // The right switch stands for direction -1, which reads back as the right switch at the next
    // opening.
    EXPECT_EQ(saved.GetInt("Dir", 0), -1);
    EXPECT_GT(room(201).SpyFigure->object().transform().localScale().x, 0) << "direction -1 shows it unmirrored";

    editPose(201);
    EXPECT_TRUE(pose->RightToggle->isOn()) << "a costume facing -1 opens on the right switch";
    pose->OnClose();
}

TEST_F(HotelTest, MovingACostumeMovesItOrSwapsItWithTheOneLivingThere) {
    player->BuySkinItem(costume(0), false);
    openHotel();
    const std::string other = costume(0);
    ASSERT_EQ(room(202).GetSpyName(), other);

    // To an empty room: only the moved record changes.
    editPose(201);
    pose->MoveToggle->setIsOn(true);
    // The cells of the move page are looked up after a few frames, when the page has been filled
    // and laid out.
    frames(10);
    ASSERT_NE(pose->cell(201), nullptr);
    // The page starts with the costume's present room chosen.
    EXPECT_EQ(pose->chosen(), pose->cell(201));
    tap(pose->cell(204)->object());
    EXPECT_EQ(pose->chosen(), pose->cell(204));
    pose->OnClose();
    EXPECT_EQ(roomOf("suit_001"), 204);
    // The neighbour took no part in the move, so its record must be the same text as before.
    EXPECT_EQ(record(other), "Room=202`");
    EXPECT_TRUE(room(201).IsVoidRoom());
    EXPECT_EQ(room(204).GetSpyName(), "suit_001");

    // Into an occupied room: the two swap and both records are rewritten.
    editPose(204);
    // Room 204 holds suit_001 and room 202 the other costume. After the swap each record names the
    // other's former room, so neither costume is left without one.
    pose->MoveToggle->setIsOn(true);
    frames(2);
    EXPECT_EQ(pose->chosen(), pose->cell(204)) << "each opening starts from the edited room";
    tap(pose->cell(202)->object());
    pose->OnClose();
    EXPECT_EQ(roomOf("suit_001"), 202);
    EXPECT_EQ(roomOf(other), 204);
    EXPECT_EQ(room(202).GetSpyName(), "suit_001");
    EXPECT_EQ(room(204).GetSpyName(), other);

    // Its own cell moves nothing.
    editPose(202);
    pose->MoveToggle->setIsOn(true);
    frames(2);
    // Choosing the present room must not be handled as a swap of a costume with itself, which
    // could empty the room.
    tap(pose->cell(202)->object());
    pose->OnClose();
    EXPECT_EQ(roomOf("suit_001"), 202);
    EXPECT_EQ(roomOf(other), 204);
}

TEST_F(HotelTest, EveryPoseFigureStaysInsideItsCellAndAboveItsNameThroughItsLoop) {
    openHotel();
    editPose(201);
    const Camera& camera = *Camera::main();
    // Two seconds cover every pose's loop; a sample every fifth frame.
    for (int frame = 0; frame < 120; frame += 5) {
        // This call moves the animation on; the loop counter just numbers the samples, 24 in all,
        // for the failure message.
        frames(5);
        for (Object* cell : pose->PoseList->children()) {
            SCOPED_TRACE(cell->name() + " at frame " + std::to_string(frame));
            SkeletonGraphic& figure = *cell->get<HotelSpyPose>()->SpyFigure;
            RectTransform& cellRect = RectTransform::of(*cell);
            const Rect box = cellRect.rect();
            Object* name = nullptr;
            // The name is found as the cell's child that carries a Text.
            for (Object* part : cell->children())
                if (part->get<Text>())
                    name = part;
            ASSERT_NE(name, nullptr);
            // Takes a point 15 units above the origin of the name and converts it through the
            // screen into the cell's own coordinates, where the figure's corners are compared with
            // it.
            const float nameTop =
                cellRect.screenToLocal(RectTransform::of(*name).localToScreen({0, 15}, camera), camera).y;
            const Skeleton& shown = *figure.skeleton();
            // Walks the slots as they are drawn, so the check covers the parts of the current pose
            // rather than every part the figure owns.
            for (const int slot : shown.drawOrder()) {
                const RegionAttachment* region = shown.attachment(slot);
                const Sprite sprite = region ? Sprite::find(region->sprite) : Sprite();
                // An empty slot or a region without a sprite draws nothing and has no corners to
                // test.
                if (!sprite)
                    continue;
                // The corners come from the sprite's visible bounds placed by the current pose,
                // and then take the same way through the screen as the name did.
                for (const Vec2 corner : shown.regionCorners(slot, *region, sprite.bounds())) {
                    const Vec2 at = cellRect.screenToLocal(
                        RectTransform::of(figure.object()).localToScreen(corner, camera), camera);
                    ASSERT_TRUE(at.x > box.x && at.x < box.x + box.width) << region->sprite;
                    // A larger y is higher, so each corner has to lie above the top of the name.
                    ASSERT_GT(at.y, nameTop) << region->sprite;
                }
            }
        }
    }
}

TEST_F(HotelTest, RoomLooksAndPosesReadTheirDefaultsAndFallBackOnIdle) {
    // A look with three stored fields is filled up to seven with empty ones, so callers may read
    // index 5 without checking the length.
    EXPECT_EQ(HotelRoom::lookFields("1|1|002").size(), 7u);
    EXPECT_EQ(HotelRoom::lookFields("1|1|002")[2], "002");
    EXPECT_EQ(HotelRoom::lookFields("1|1|002")[5], "");
    EXPECT_EQ(HotelRoom::poseAnimation("004"), "mansion_listen");
    // Pose 001 really is idle, while 999 is unknown and falls back to it, so an unknown code in a
    // record still gives a figure something to play.
    EXPECT_EQ(HotelRoom::poseAnimation("001"), "idle");
    EXPECT_EQ(HotelRoom::poseAnimation("999"), "idle");
    Preferences::setString(HotelRoom::lookKey("203"), "1|1|003");
    openHotel();
    // The first field, 1, selects the open window and the third gives its code, 003. The fields
    // that are missing choose nothing, so room item 001 stays hidden.
    EXPECT_TRUE(room(203).object().find("windowOpen/003")->activeSelf()) << "a short record reads as empty fields";
    EXPECT_FALSE(room(203).object().find("room/001")->activeSelf());
}

} // namespace
} // namespace tw::testing
