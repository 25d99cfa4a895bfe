// Draws the hotel into one contact sheet: the whole building with costumes moved in, the hotel screen at dance time,
// every item of the room editor's four tabs in a room, and the poses on both figures:
// tarrowick-hotel-sheet [--out FILE.png] [--page N]

#include "Offscreen.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "meta/hotel/HotelCatalog.h"
#include "meta/hotel/HotelRoom.h"
#include "meta/hotel/uiHotel.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "widgets/Kit.h"
#include "widgets/PinchableScrollRect.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace {

using namespace tw;

// Draws a series of full-size pages in a game without a window and joins them into one picture.
// main stores guests for the building, opens the hotel and takes shots of the real screen first;
// then itemPage and posePage build pages on a canvas above it, filling a grid through roomCell
// from the hotel's own room template. Each such page is shown, shot and destroyed before the next
// is built. The shots gather in one list, from which main writes either the shrunk sheet or a
// single page.
constexpr int kPagesAcross = 4;
// Shared by the pages' canvases and the figures in their rooms, which have a sorting order of
// their own.
constexpr int kSheetOrder = 100;
/// The sheet is this many times smaller than the pages.
constexpr int kShrink = 2;
/// Rooms on an item or pose page: three across, four down, at this scale.
constexpr int kColumns = 3;
// Scales the room only; the distance between places is kCell as it stands.
constexpr float kRoomScale = 0.85f;
// With three columns the rooms' centres lie at x -230, 0 and 230, and each row is 262 below the
// one before.
constexpr Vec2 kCell{230, 262};
constexpr float kPageTop = 430;
/// Seconds into the poses and the dance that are drawn.
constexpr float kPoseSeconds = 0.6f;
/// The costumes that move in for the building's page, each with a pose and a look of its room.
struct Guest {
    std::string_view costume;
    // Goes both into the costume's record and into the key of the room's look, so that the two
    // agree.
    int room;
    std::string_view pose;
    int dir;
    // Stored unchanged as the room's look.
    std::string_view look;
};
// No costume and no room comes twice. Looks are stored by room and records by costume, so a
// repeated one would overwrite the earlier entry.
constexpr Guest kGuests[] = {
    {"suit_001", 201, "005", 1, "1|1|002|003|002|002|"},    {"suit_police", 202, "004", -1, "0|1|003|002|003|001|"},
    {"suit_dino", 203, "007", 1, "1|1|001|004|004|003|"},   {"suit_chef", 204, "002", -1, "0|1|004|005|005|004|"},
    {"suit_maid", 301, "006", 1, "1|1|005|006|006|005|"},   {"suit_ninja", 302, "008", -1, "0|1|006|001|001|006|"},
    {"suit_witch", 303, "003", 1, "1|1|002|002|003|001|"},  {"suit_knight", 304, "009", -1, "0|1|003|006|002|002|"},
    {"suit_astronaut", 402, "010", 1, "1|1|006|003|004||"}, {"suit_ballerina", 403, "011", -1, "0|1|001|005|006|003|"},
};

/// A page of the design's size on a canvas of its own, above the game's screens.
Object& blankPage(std::string_view title) {
    Object& root = Object::create("Sheet");
    root.add<RectTransform>();
    root.add<Canvas>().sortingOrder = kSheetOrder;
    kit::panel(root, "Back", "", Canvas::kDesignSize).color = kit::palette::paper;
    kit::label(root, "Title", std::string(title), kit::kTextTitle, {680, 70}, {0, Canvas::kDesignSize.y / 2 - 60},
               true);
    return root;
}

/// One room of the building at the `index`th place of a page, captioned.
HotelRoom& roomCell(uiHotel& hotel, Object& page, int index, const std::string& caption) {
    // Index 4, for example, is column 1 of row 1, which puts the room at x 0 and y 430 - 262 =
    // 168.
    const int column = index % kColumns;
    const int row = index / kColumns;
    const Vec2 at{(static_cast<float>(column) - 1) * kCell.x, kPageTop - static_cast<float>(row) * kCell.y};
    RectTransform& holder = kit::node(page, fmt::format("Cell{}", index), {10, 10}, at);
    // The scale is set on a holder, so the room made from the template keeps its own transform.
    holder.object().transform().setLocalScale(kRoomScale);
    HotelRoom& room = hotel.templateHotelRoom(holder.object());
    for (std::string_view button : {"BtnEditRoom", "BtnEditPose"})
        if (Object* found = room.object().find(button))
            found->setActive(false);
    if (room.RoomNoText)
        room.RoomNoText->text = caption;
    // The figure starts hidden at the page's order; of the two kinds of page, only posePage goes
    // on to call EnteringSpy.
    if (room.SpyFigure) {
        room.SpyFigure->sortingOrder = kSheetOrder;
        room.SpyFigure->object().setActive(false);
    }
    return room;
}

/// Every item of the tabs given, each in a room that shows nothing else but the plain window.
Object& itemPage(uiHotel& hotel, const HotelCatalog& catalog, std::string_view title,
                 std::initializer_list<std::pair<std::string_view, bool>> tabs) {
    Object& page = blankPage(title);
    // Runs on across the tabs, so the second tab's items follow the first's without a gap. Nothing
    // here begins another page: twelve items fill the four rows, and a thirteenth would go to y
    // -618.
    int index = 0;
    for (const auto& [name, open] : tabs) {
        const HotelCatalog::Tab* tab = catalog.tab(name);
        if (!tab)
            continue;
        for (const HotelCatalog::Item& item : tab->items) {
            HotelRoom& room = roomCell(hotel, page, index++, item.code);
            // The item's code goes into the slot of its own tab and the other slots stay plain:
            // code 003 of "fence" gives window "001", two empty strings and "003".
            const bool window = name == "window";
            room.showLook(open, window ? item.code : "001", name == "room" ? item.code : "",
                          name == "obj" ? item.code : "", name == "fence" ? item.code : "");
        }
    }
    // Done last, because the layer reaches only the children that exist by now.
    page.setLayerRecursively(Layers::byName("UI"));
    return page;
}

/// The eleven poses on one costume, then its dance.
Object& posePage(uiHotel& hotel, const HotelCatalog& catalog, std::string_view title, std::string_view costume) {
    Object& page = blankPage(title);
    // Furnishes a room and moves the costume in by a record like those that main stores; the room
    // is returned so that the last one can be made to dance.
    auto seat = [&](int index, const std::string& caption, const std::string& record) -> HotelRoom& {
        HotelRoom& room = roomCell(hotel, page, index, caption);
        room.showLook(false, "001", "001", "", "");
        room.EnteringSpy(costume, record);
        if (room.PoseButton)
            room.PoseButton->setActive(false);
        return room;
    };
    // Eleven poses take places 0 to 10, which leaves place 11, the last of the twelve, for the
    // dance.
    int index = 0;
    for (const HotelCatalog::Pose& pose : catalog.poses)
        seat(index++, pose.code, fmt::format("Room=201`Dir=-1`Pose={}`", pose.code));
    seat(index, "dance", "Room=201`Dir=-1`").SetDanceTime(true);
    page.setLayerRecursively(Layers::byName("UI"));
    return page;
}

// Returns the exit code 1, which main either returns at once or keeps until its end.
int fail(std::string_view why) {
    std::fputs(fmt::format("tarrowick-hotel-sheet: {}\n", why).c_str(), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "docs/hotel.png";
    CLI::App cli{"Draws the hotel, the items of its room editor and its poses into one picture.",
                 "tarrowick-hotel-sheet"};
    cli.add_option("--out", out, "The picture to write")->capture_default_str();
    // 0 means the whole sheet, and so does a number outside the pages that were drawn.
    int only = 0;
    cli.add_option("--page", only, "Writes only this page, counted from 1, at its full size");
    // The macro returns from main when the parse ends the run, as for the help or a bad option.
    CLI11_PARSE(cli, argc, argv);

    // The purchases and preferences written below go into this game's own data folder, not a
    // player's.
    drive::OffscreenGame game({.folderPrefix = "tarrowick-sheet-"});
    if (!game.error().empty())
        return fail(game.error());
    drive::Driver& driver = game.driver();
    std::string error;
    int exitCode = 0;
    {

        // Null after the loop when no object carries the component, which the next test reports.
        uiHotel* hotel = nullptr;
        for (Object* each : game.world().allObjects()) {
            hotel = each->get<uiHotel>();
            if (hotel)
                break;
        }
        if (!hotel || !hotel->templateHotelRoom || !Main::inst || !Player::inst) {
            exitCode = fail("the hotel is not in the main scene");
        } else {
            // All guests are stored before the hotel is opened, so that their records and looks
            // are there for it to read.
            for (const Guest& guest : kGuests) {
                if (guest.costume != Player::kDefaultSkin)
                    Player::inst->BuySkinItem(guest.costume, false);
                Preferences::setString(HotelRoom::recordKey(guest.costume),
                                       fmt::format("Room={}`Dir={}`Pose={}`", guest.room, guest.dir, guest.pose));
                Preferences::setString(HotelRoom::lookKey(std::to_string(guest.room)), std::string(guest.look));
            }
            Main::inst->onAction("hotel");
            driver.run(kPoseSeconds);

            std::vector<Bitmap> pages;
            // The screen as the player first sees it, at dance time.
            if (hotel->DanceTimeToggle)
                hotel->DanceTimeToggle->setIsOn(true);
            driver.run(kPoseSeconds);
            pages.push_back(driver.shot());
            // Switched off again so that the building's page is not taken at dance time.
            if (hotel->DanceTimeToggle)
                hotel->DanceTimeToggle->setIsOn(false);
            // The whole building, shrunk to the page's height.
            if (PinchableScrollRect* zoom = hotel->ZoomView) {
                RectTransform* building = zoom->content.get();
                // A missing or flat building gives height 0; its page is then left out, which also
                // keeps the division below from dividing by zero.
                const Vec2 size = building ? building->size() : Vec2{};
                if (size.y > 0) {
                    // Switched off before the building is placed by hand, so that the view does
                    // not move its content while the frames run.
                    zoom->setEnabled(false);
                    building->setPivot({0.5f, 0.5f});
                    // Leaves 20 free above and below: at the design's height of 1280, a building
                    // 2480 high is scaled by 1240 / 2480 = 0.5.
                    building->object().transform().setLocalScale((Canvas::kDesignSize.y - 40) / size.y);
                    building->setAnchoredPosition({0, 0});
                    driver.run(kPoseSeconds);
                    pages.push_back(driver.shot());
                }
            }

            const HotelCatalog& catalog = HotelCatalog::get();
            // Takes a finished page, lets it animate, and keeps its shot. The extra frame after
            // the destroy lets the page go before the next one is built.
            auto page = [&](Object& shown) {
                driver.run(kPoseSeconds);
                pages.push_back(driver.shot());
                shown.destroy();
                driver.frame();
            };
            page(itemPage(*hotel, catalog, "Windows: shut, then open", {{"window", false}, {"window", true}}));
            page(itemPage(*hotel, catalog, "Walls and things", {{"room", false}, {"obj", false}}));
            page(itemPage(*hotel, catalog, "Balconies", {{"fence", false}}));
            page(posePage(*hotel, catalog, "The spy's poses", Player::kDefaultSkin));
            page(posePage(*hotel, catalog, "The woman's poses", "suit_police"));

            const int width = static_cast<int>(Canvas::kDesignSize.x);
            const int height = static_cast<int>(Canvas::kDesignSize.y);
            Bitmap sheet;
            // Page 1 is the hotel at dance time and page 2 the building; without the building's
            // page, every later number is one lower.
            if (only > 0 && only <= static_cast<int>(pages.size())) {
                sheet = Bitmap::blank(width, height);
                drive::pasteShrunk(sheet, pages[static_cast<std::size_t>(only - 1)], 0, 0, 1);
            } else {
                // The list holds at least the first shot, so `across` is never 0. Seven pages give
                // 4 across and (7 + 3) / 4 = 2 down, a sheet of 1440 x 1280, with the sixth page
                // at (360, 640).
                const int across = std::min(static_cast<int>(pages.size()), kPagesAcross);
                const int down = (static_cast<int>(pages.size()) + across - 1) / across;
                sheet = Bitmap::blank(width / kShrink * across, height / kShrink * down);
                for (std::size_t i = 0; i < pages.size(); ++i)
                    drive::pasteShrunk(sheet, pages[i], (static_cast<int>(i) % across) * width / kShrink,
                                       (static_cast<int>(i) / across) * height / kShrink, kShrink);
            }
            if (!files::write(out, sheet.encodePng(), &error))
                exitCode = fail(error);
            else
                std::printf("%s: %zu pages\n", out.c_str(), pages.size());
        }
    }
    return exitCode;
}
