// Draws every costume on its figure, standing, walking and in its ceremony, into one contact sheet:
// tarrowick-costume-sheet [--out FILE.png]

#include "Driver.h"

#include "app/ProgramOptions.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/host/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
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
#include <filesystem>
#include <sstream>
#include <stdlib.h>

namespace {

using namespace tw;

/// Costumes on one page of the design's size, each a row of its three poses.
constexpr int kRowsPerPage = 5;
constexpr int kPagesAcross = 3;
constexpr float kRowHeight = 256;
constexpr float kCellWidth = 240;
constexpr float kFigureScale = 0.82f;
constexpr int kSheetOrder = 100;
/// Seconds into each pose that are drawn: a stride, and the height of the ceremony.
constexpr float kIdleSeconds = 0.4f;
constexpr float kWalkSeconds = 0.2f;
constexpr float kCeremonyShare = 0.4f;
/// The sheet is this many times smaller than the pages.
constexpr int kShrink = 2;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarrowick-sheet-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

float durationOf(const SkeletonData& figure, const std::string& name) {
    const auto* animation = figure.findAnimation(name);
    return animation ? animation->duration : 0;
}

/// One page: a canvas over the game's screens with the costumes' rows.
Object& page(const std::vector<Player::Costume>& costumes, std::size_t first,
             const std::shared_ptr<const SkeletonData>& man, const std::shared_ptr<const SkeletonData>& woman) {
    Object& root = Object::create("Sheet");
    root.add<RectTransform>();
    root.add<Canvas>().sortingOrder = kSheetOrder;
    Image& back = kit::panel(root, "Back", "", Canvas::kDesignSize);
    back.color = kit::palette::paper;
    for (int row = 0; row < kRowsPerPage && first + row < costumes.size(); ++row) {
        const Player::Costume& costume = costumes[first + static_cast<std::size_t>(row)];
        const auto& figure = costume.girl ? woman : man;
        const float top = Canvas::kDesignSize.y / 2 - row * kRowHeight;
        if (row % 2 == 1) {
            Image& band = kit::panel(root, "Band", "", {Canvas::kDesignSize.x, kRowHeight}, {0, top - kRowHeight / 2});
            band.color = kit::palette::mist;
        }
        Text& name = kit::label(root, "Name", costume.id, kit::kTextSmall, {260, 34},
                                {-Canvas::kDesignSize.x / 2 + 140, top - 20}, true);
        name.style.align = TextAlign::Start;
        const std::string ceremony = Player::GetCeremonySkin(costume.id);
        const struct {
            std::string animation;
            float seconds;
        } poses[] = {
            {"idle", kIdleSeconds}, {"walk", kWalkSeconds}, {ceremony, durationOf(*figure, ceremony) * kCeremonyShare}};
        for (int pose = 0; pose < 3; ++pose) {
            RectTransform& feet =
                kit::node(root, poses[pose].animation, {10, 10}, {(pose - 1) * kCellWidth, top - kRowHeight + 24});
            feet.object().transform().setLocalScale(kFigureScale);
            SkeletonGraphic& view = feet.object().add<SkeletonGraphic>(figure, costume.id);
            view.sortingOrder = kSheetOrder;
            view.setAnimation(0, poses[pose].animation, true);
            view.advance(poses[pose].seconds);
        }
    }
    root.setLayerRecursively(Layers::byName("UI"));
    return root;
}

void paste(Bitmap& sheet, const Bitmap& picture, int left, int top) {
    for (int y = 0; y + kShrink <= picture.height; y += kShrink)
        for (int x = 0; x + kShrink <= picture.width; x += kShrink) {
            int sum[4] = {};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += picture.at(x + dx, y + dy)[c];
            for (int c = 0; c < 4; ++c)
                sheet.at(left + x / kShrink, top + y / kShrink)[c] =
                    static_cast<std::uint8_t>(sum[c] / (kShrink * kShrink));
        }
}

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
    CLI11_PARSE(cli, argc, argv);

    registerScenes();
    ScratchFolder data;
    ProgramOptions program;
    program.data = data.path();
    program.offline = true;
    program.scene = "Tarrowick";
    auto clock = std::make_shared<ManualClock>(LocalDateTime{2027, 1, 4, 10, 0, 0});
    Time::setClock(clock);
    Random::seed(1);
    std::string error;
    if (!Session::open(program, &error))
        return fail(error);
    int exitCode = 0;
    {
        Host host{HostOptions{.size = letterbox::kDesignSize, .offscreen = true}};
        Renderer renderer;
        World world;
        Session::prepare(world);
        world.loadScene(program.scene);
        std::ostringstream quiet;
        drive::Driver driver(host, world, *clock, renderer, quiet, {});
        driver.run(1);

        const auto man = SkeletonData::load("figures/spy.figure");
        const auto woman = SkeletonData::load("figures/spygirl.figure");
        const auto& costumes = Player::costumes();
        if (!man || !woman || costumes.empty()) {
            exitCode = fail("the figures or the costume list cannot be read");
        } else {
            const int pages = static_cast<int>((costumes.size() + kRowsPerPage - 1) / kRowsPerPage);
            const int across = std::min(pages, kPagesAcross);
            const int down = (pages + across - 1) / across;
            const int width = static_cast<int>(Canvas::kDesignSize.x) / kShrink;
            const int height = static_cast<int>(Canvas::kDesignSize.y) / kShrink;
            Bitmap sheet = Bitmap::blank(width * across, height * down);
            for (int number = 0; number < pages; ++number) {
                Object& shown = page(costumes, static_cast<std::size_t>(number * kRowsPerPage), man, woman);
                driver.frame();
                paste(sheet, driver.shot(), (number % across) * width, (number / across) * height);
                shown.destroy();
                driver.frame();
            }
            if (!files::write(out, sheet.encodePng(), &error))
                exitCode = fail(error);
            else
                std::printf("%s: %zu costumes\n", out.c_str(), costumes.size());
        }
        Session::close(&world);
    }
    return exitCode;
}
