#include "app/Scenes.h"

#include "engine/anim/SkeletonData.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkSettings.h"
#include "framework/GameSnd.h"
#include "meta/MetaScreens.h"
#include "minigames/blocks/Scene.h"
#include "minigames/common/MiniGameBridge.h"
#include "minigames/lines/Scene.h"
#include "services/vqAdsBase.h"
#include "services/vqAnalytics.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/gamemode/MiniGameMng.h"
#include "shell/home/HomeScreens.h"
#include "shell/lobby/LobbyScreens.h"
#include "shell/popups/Popups.h"
#include "shell/start/StartScenes.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/StageLayout.h"
#include "stage/StageMng.h"
#include "stage/ui/StageScreens.h"

namespace tw {
namespace {

/// The interface canvases, bottom first: the stage's screens, then the popups over everything.
constexpr int kStageCanvasOrder = 10;
constexpr int kPopupCanvasOrder = 20;

/// Each service on an object of its own, kept across scenes: a duplicate takes its whole object with it.
template <typename Service>
void ensureService(std::string_view name) {
    if (!Service::inst)
        Object::create(name).add<Service>();
}

/// The services that every scene may use; made by the first scene that runs, whichever it is.
void ensureServices() {
    ensureService<vqQuenmarshMng>("vqQuenmarshMng");
    ensureService<vqSoundMng>("vqSoundMng");
    ensureService<vqAdsMng>("vqAdsMng");
    ensureService<vqLangMng>("vqLangMng");
    ensureService<vqStageLogMng>("vqStageLogMng");
    ensureService<vqAttributionMng>("vqAttributionMng");
    ensureService<vqAnalyticsMng>("vqAnalyticsMng");
    ensureService<vqLocalNotiMng>("vqLocalNotiMng");
}

/// The cameras, bottom first: the backdrop clears the screen while no stage is shown, the stage's cameras draw
/// between, and the main camera draws the interface on top.
constexpr float kBackdropDepth = -10;
constexpr float kMainCameraDepth = 10;

/// Keeps a canvas's whole tree on the interface layer, which only the main camera draws: the stage and the interface
/// share world coordinates, and the stage camera must not draw the screens, nor the main camera the stage. Screens
/// that add objects while they run need not think of it.
class InterfaceLayer final : public Component {
protected:
    void awake() override { object().setLayerRecursively(layer()); }
    // Walking the tree is most of a frame's work for the screens' thousands of objects, so it is walked again only
    // after an object was made, moved or had its layer changed somewhere.
    void lateUpdate() override {
        if (m_stamped == Object::treeChanges())
            return;
        stamp(object(), layer());
        m_stamped = Object::treeChanges();
    }

private:
    static int layer() { return Layers::byName("UI"); }
    static void stamp(Object& object, int layer) {
        object.setLayer(layer);
        for (Object* child : object.children())
            stamp(*child, layer);
    }

    std::uint64_t m_stamped = 0;
};

Object& makeCanvas(std::string_view name, int order) {
    Object& object = Object::create(name);
    object.add<RectTransform>();
    Canvas& canvas = object.add<Canvas>();
    canvas.sortingOrder = order;
    object.add<InterfaceLayer>();
    return object;
}

Camera& makeCamera(std::string_view name, float depth, std::uint32_t mask) {
    Object& object = Object::create(name);
    Camera& camera = object.add<Camera>();
    camera.depth = depth;
    camera.cullingMask = mask;
    return camera;
}

/// The stage controller with its own objects, the content provider, and the in-stage screens on their canvas.
void buildStageWithScreens(Main& main, Object& canvas) {
    StageLayer::nameLayers();
    StageLayer::setCollisions(World::current().system<Physics>());
    Object::create("StageMng").add<StageMng>();
    Stage& stage = buildStage();
    main.StageInst = &stage;
    main.mStageCamera = stage.StageCamera ? &stage.StageCamera->object() : nullptr;
    buildStageScreens(canvas, stage, &main);
}

/// The scenes before the main one, each on the services of the whole run.
template <void (*build)()>
void buildFirstScene() {
    ensureServices();
    build();
}

/// A mini-game reaches the main game only through its bridge: leaving, and the developer test mode.
void bridgeMiniGames() {
    minigame::MiniGameBridge::quitGame = [] {
        if (MiniGameMng::inst)
            MiniGameMng::inst->QuitGame();
    };
    minigame::MiniGameBridge::isTestMode = [] { return MiniGameMng::inst && MiniGameMng::inst->IsTestMode(); };
    MiniGameMng::fitScene = [](Scene& scene) {
        for (Object* root : scene.roots())
            if (root->get<Canvas>() && !root->get<InterfaceLayer>())
                root->add<InterfaceLayer>();
    };
}

/// A mini-game's scene that starts the run has no main game under it: it brings the services and a bridge of its
/// own, which plays it on its own. Added over the main scene, it uses the main game's.
void registerMiniGameScene(const char* name) {
    SceneBuilder build = World::sceneBuilder(name);
    World::addScene(name, [build, scene = std::string(name)] {
        if (!MiniGameMng::inst) {
            ensureServices();
            MiniGameMng& bridge = Object::create("MiniGameMng").add<MiniGameMng>();
            bridge.SceneName = scene;
            minigame::MiniGameBridge::isTestMode = [] { return MiniGameMng::inst && MiniGameMng::inst->IsTestMode(); };
        }
        if (build)
            build();
    });
}

void buildMain() {
    ensureServices();

    Camera& backdrop = makeCamera("Backdrop", kBackdropDepth, 0);
    backdrop.clearsColor = true;
    backdrop.backgroundColor = Color::black();
    Camera& camera = makeCamera("Main Camera", kMainCameraDepth, Layers::mask({"UI"}));
    camera.object().setTag("MainCamera");

    // The controller first: it fits the design to the screen, which the screens lay themselves out in.
    Main& main = Object::create("Main").add<Main>();
    Player& player = Object::create("Player").add<Player>();
    player.SpySkeleton = SkeletonData::load("figures/spy.figure");
    player.GirlSpySkeleton = SkeletonData::load("figures/spygirl.figure");
    main.i_Player = &player;
    main.mStageUrl = settingText(Settings::document(), "links.stageService");

    Object& stageScreens = makeCanvas("StageCanvas", kStageCanvasOrder);
    buildStageWithScreens(main, stageScreens);

    Object& popups = makeCanvas("PopupCanvas", kPopupCanvasOrder);
    main.CanvasList = {&stageScreens, &popups};
    buildPopups(popups, main);
    buildHomeScreens(stageScreens, popups, main);
    buildLobbyScreens(stageScreens, popups, main);
    buildMetaScreens(popups, main);
    bridgeMiniGames();
}

} // namespace

void registerScenes() {
    World::addScene("Start", buildFirstScene<buildStartScene>);
    World::addScene("GDPR", buildFirstScene<buildGDPRScene>);
    World::addScene("Agreement", buildFirstScene<buildAgreementScene>);
    World::addScene("Opening", buildFirstScene<buildOpeningScene>);
    World::addScene("Tarrowick", buildMain);
    WL::Wickerlace::addLinesScene();
    Vel::Brambleslide::addBlocksScene();
    registerMiniGameScene(WL::Wickerlace::kSceneName);
    registerMiniGameScene(Vel::Brambleslide::kSceneName);
}

} // namespace tw
