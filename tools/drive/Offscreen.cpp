/*
 * Starts a whole game without a window and takes it down again in a fixed order. The constructor
 * goes from the data folder through clock and seed to the session, then builds host, renderer,
 * world and driver, each needed by what follows. A failure before the session is open returns
 * early with the error set and those four still empty.
 */
#include "Offscreen.h"

#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/core/Random.h"
#include "engine/host/Letterbox.h"
#include "engine/render/Bitmap.h"

#include <cstdint>
#include <cstdlib>

namespace tw::drive {
namespace {

/// The game's clock starts at this hour of its first day.
constexpr int kMorningHour = 10;

} // namespace

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes the real name over the six X's in place. On failure the path stays empty,
    // which tells the destructor that there is nothing to remove.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

OffscreenGame::OffscreenGame(const Options& options) : m_data(options.folderPrefix) {
    registerScenes();
    if (!m_data) {
        m_error = "cannot make a data folder";
        return;
    }
    m_program.data = m_data.path();
    m_program.assets = options.assets;
    m_program.offline = options.offline;
    m_program.scene = "Tarrowick";
    m_clock = std::make_shared<ManualClock>(LocalDateTime{2027, 1, 4, kMorningHour, 0, 0});
    // Clock and seed come before the session and the scene, so that what these read at their start
    // is the same on every run.
    Time::setClock(m_clock);
    Random::seed(1);
    if (!Session::open(m_program, &m_error))
        return;
    m_open = true;
    m_host.emplace(HostOptions{.size = letterbox::kDesignSize, .offscreen = true});
    m_renderer.emplace();
    m_world.emplace();
    Session::prepare(*m_world);
    m_world->loadScene(m_program.scene);
    m_driver.emplace(*m_host, *m_world, *m_clock, *m_renderer, m_quiet, Driver::Settings{});
    m_driver->run(options.settleSeconds);
}

OffscreenGame::~OffscreenGame() {
    if (m_open)
        Session::close(m_world ? &*m_world : nullptr);
    // The world goes before the renderer and the window it draws with.
    m_driver.reset();
    m_world.reset();
    m_renderer.reset();
    m_host.reset();
}

void pasteShrunk(Bitmap& sheet, const Bitmap& picture, int left, int top, int shrink) {
    // Only full squares count: a width of 10 shrunk by 4 gives 2 columns and drops the last 2
    // pixels. `shrink` must be above 0, or the loops never advance.
    for (int y = 0; y + shrink <= picture.height; y += shrink)
        for (int x = 0; x + shrink <= picture.width; x += shrink) {
            int sum[4] = {};
            for (int dy = 0; dy < shrink; ++dy)
                for (int dx = 0; dx < shrink; ++dx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += picture.at(x + dx, y + dy)[c];
            for (int c = 0; c < 4; ++c)
                sheet.at(left + x / shrink, top + y / shrink)[c] =
                    static_cast<std::uint8_t>(sum[c] / (shrink * shrink));
        }
}

} // namespace tw::drive
