// Draws every costume on its figure, standing, walking and in its ceremony, into one contact sheet:
// tarrowick-costume-sheet [--out FILE.png]

#include "Offscreen.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/Player.h"
#include "widgets/Kit.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

namespace {

using namespace tw;

/// Costumes on one page of the design's size, each a row of its three poses.
constexpr int kRowsPerPage = 5;
constexpr int kPagesAcross = 3;
// Five rows of 256 units take 1280 in height, and three cells of 240 take 720 in width; a change
// to either size or to the number of rows has to keep the page filled and not overrun.
constexpr float kRowHeight = 256;
constexpr float kCellWidth = 240;
constexpr float kFigureScale = 0.82f;
// Given to the canvas and to each figure alike, so that the figures are sorted with their page.
constexpr int kSheetOrder = 100;
/// Seconds into each pose that are drawn: a stride, and the height of the ceremony.
constexpr float kIdleSeconds = 0.4f;
constexpr float kWalkSeconds = 0.2f;
// A share of the animation's length, not seconds: a ceremony of 2 seconds is drawn at 0.8.
constexpr float kCeremonyShare = 0.4f;
/// The sheet is this many times smaller than the pages.
constexpr int kShrink = 2;

// Gives 0 for an animation the figure lacks, so the pose is then advanced by nothing.
float durationOf(const SkeletonData& figure, const std::string& name) {
    const auto* animation = figure.findAnimation(name);
    return animation ? animation->duration : 0;
}

/// One page: a canvas over the game's screens with the costumes' rows.
Object& page(const std::vector<Player::Costume>& costumes, std::size_t first,
             const std::shared_ptr<const SkeletonData>& man, const std::shared_ptr<const SkeletonData>& woman) {
    // The caller owns the page and must destroy it; everything made below hangs under this root
    // and goes with it.
    Object& root = Object::create("Sheet");
    root.add<RectTransform>();
    root.add<Canvas>().sortingOrder = kSheetOrder;
    Image& back = kit::panel(root, "Back", "", Canvas::kDesignSize);
    back.color = kit::palette::paper;
    // The last page may be short: with 12 costumes and `first` at 10, only rows 0 and 1 are
    // filled.
    for (int row = 0; row < kRowsPerPage && first + row < costumes.size(); ++row) {
        const Player::Costume& costume = costumes[first + static_cast<std::size_t>(row)];
        const auto& figure = costume.girl ? woman : man;
        // Heights are measured from the page's centre, upwards: on a page 1280 high, row 0 starts
        // at 640 and row 4 at -384, ending at -640.
        const float top = Canvas::kDesignSize.y / 2 - row * kRowHeight;
        // Every second row gets a band, made before the name and the figures of that row so that
        // it comes first among them.
        if (row % 2 == 1) {
            Image& band = kit::panel(root, "Band", "", {Canvas::kDesignSize.x, kRowHeight}, {0, top - kRowHeight / 2});
            band.color = kit::palette::mist;
        }
        Text& name = kit::label(root, "Name", costume.id, kit::kTextSmall, {260, 34},
                                {-Canvas::kDesignSize.x / 2 + 140, top - 20}, true);
        name.style.align = TextAlign::Start;
        const std::string ceremony = Player::GetCeremonySkin(costume.id);
        // The ceremony's animation differs by costume, and its moment depends on the length found
        // in this costume's own figure, so the table is built anew for each row.
        const struct {
            std::string animation;
            float seconds;
        } poses[] = {
            {"idle", kIdleSeconds}, {"walk", kWalkSeconds}, {ceremony, durationOf(*figure, ceremony) * kCeremonyShare}};
        for (int pose = 0; pose < 3; ++pose) {
            // The three poses stand at -240, 0 and 240 across. The node is placed 24 units above
            // the row's lower edge, at 408 for a row that starts at 640.
            RectTransform& feet =
                kit::node(root, poses[pose].animation, {10, 10}, {(pose - 1) * kCellWidth, top - kRowHeight + 24});
            feet.object().transform().setLocalScale(kFigureScale);
            SkeletonGraphic& view = feet.object().add<SkeletonGraphic>(figure, costume.id);
            view.sortingOrder = kSheetOrder;
            view.setAnimation(0, poses[pose].animation, true);
            // Takes the chosen animation to its moment in one step, so it has to follow
            // `setAnimation`.
            view.advance(poses[pose].seconds);
        }
    }
    // Comes last because it reaches only the children that exist by now; anything added later
    // would keep its own layer.
    root.setLayerRecursively(Layers::byName("UI"));
    return root;
}

// Always returns 1, so a caller can print the reason and set its exit code in one expression.
int fail(std::string_view why) {
    std::fputs(fmt::format("tarrowick-costume-sheet: {}\n", why).c_str(), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "docs/costumes.png";
    CLI::App cli{"Draws every costume on its figure, standing, walking and in its ceremony, into one picture.",
                 "tarrowick-costume-sheet"};
    cli.add_option("--out", out, "The picture to write")->capture_default_str();
    // The macro returns from `main` by itself on a bad option or a request for help, before the
    // game is started.
    CLI11_PARSE(cli, argc, argv);

    drive::OffscreenGame game({.folderPrefix = "tarrowick-sheet-"});
    // Checked before the driver is asked for, since everything below depends on a game that
    // started.
    if (!game.error().empty())
        return fail(game.error());
    drive::Driver& driver = game.driver();
    std::string error;
    int exitCode = 0;
    {

        const auto man = SkeletonData::load("figures/spy.figure");
        const auto woman = SkeletonData::load("figures/spygirl.figure");
        const auto& costumes = Player::costumes();
        // An empty list is refused here also because the layout below would divide by an `across`
        // of zero.
        if (!man || !woman || costumes.empty()) {
            exitCode = fail("the figures or the costume list cannot be read");
        } else {
            // Both divisions round up. 16 costumes need 4 pages, set 3 across and 2 down; 12 need
            // 3 pages in a single row. Places without a page stay blank.
            const int pages = static_cast<int>((costumes.size() + kRowsPerPage - 1) / kRowsPerPage);
            const int across = std::min(pages, kPagesAcross);
            const int down = (pages + across - 1) / across;
            const int width = static_cast<int>(Canvas::kDesignSize.x) / kShrink;
            const int height = static_cast<int>(Canvas::kDesignSize.y) / kShrink;
            Bitmap sheet = Bitmap::blank(width * across, height * down);
            for (int number = 0; number < pages; ++number) {
                // Only one page exists at a time: it is built, given a frame, photographed and
                // destroyed, as all pages cover the same screen.
                Object& shown = page(costumes, static_cast<std::size_t>(number * kRowsPerPage), man, woman);
                driver.frame();
                // The remainder gives the column and the quotient the row, so with three across,
                // page 3 lands at the left of the second row.
                drive::pasteShrunk(sheet, driver.shot(), (number % across) * width, (number / across) * height,
                                   kShrink);
                shown.destroy();
                // Lets the game run a frame without the old page before the next is built, so that
                // it does not show up in the next picture.
                driver.frame();
            }
            // Written once, after the last page, so a run that fails earlier leaves an existing
            // picture untouched.
            if (!files::write(out, sheet.encodePng(), &error))
                exitCode = fail(error);
            else
                std::printf("%s: %zu costumes\n", out.c_str(), costumes.size());
        }
    }
    return exitCode;
}
