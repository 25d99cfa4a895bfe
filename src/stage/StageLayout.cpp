/*
 * Builds the lasting object tree that stages are shown in and hands its parts to the Stage
 * component. buildStage first has the templates and layer names registered, then sets the
 * collision pairs, then creates cameras, backgrounds, groups and item pictures under one root,
 * keeping a pointer to them in the Stage. The parts a stage may do without, such as the liquid
 * camera, the inner background and its polygon, start inactive and are switched on while a map is
 * built.
 */
#include "stage/StageLayout.h"

#include "engine/physics/Physics.h"
#include "engine/render/LiquidEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/PolyDrawer.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/StageScenery.h"
#include "stage/StageWalls.h"
#include "stage/characters/CharacterTemplates.h"
#include "stage/enemies/EnemyTemplates.h"
#include "stage/hints/HintTemplates.h"
#include "stage/pins/PinTemplates.h"
#include "stage/portals/PortalTemplates.h"
#include "stage/props/PropTemplates.h"
#include "stage/ropes/RopeTemplates.h"
#include "stage/shots/ShotTemplates.h"
#include "stage/traps/TrapTemplates.h"

namespace tw {

namespace {

/// The interface's layer: the stage camera leaves it to the interface's camera.
constexpr int kInterfaceLayer = 5;
constexpr float kStageCameraDepth = -1;
constexpr float kWaterCameraDepth = -0.5f;
/// The night behind every stage.
constexpr Color kNight = Color::hex(0x2b2d5c);
/// The inner background's capture: its size in pixels and the world rectangle it sees, from the origin.
constexpr int kInBackWidth = 1024;
// At 0.01 units a pixel this is a rectangle of 10.24 by 16 units. StageMap.cpp holds the same size
// and its centre as constants of its own, so the two must change together.
constexpr int kInBackHeight = 1600;
/// The polygon's corners are stage pixels: the drawer scales them into world units.
constexpr float kPixelsToWorld = 0.01f;
// Both backgrounds share one sorting layer, so the order alone keeps the inner one (-90) in front
// of the outer one (-100).
constexpr int kBackgroundOrder = -100;
constexpr int kInBackOrder = -90;
constexpr int kMountOrder = 20;

Object& child(Object& parent, const char* name) {
    return Object::create(name, &parent);
}

/// The pictures of the items the hero can take from a bag, one of which flies to him, and the flash it ends in.
Object& buildItemMount(Object& parent) {
    Object& mount = child(parent, "SelectItem");
    for (const char* item : {"item_gun", "item_bat", "item_gasmask", "item_boots", "item_key"}) {
        Object& picture = child(mount, item);
        picture.add<SpriteRenderer>(item, SortingLayer::Effect, kMountOrder);
        // The mount is inactive as well, so showing a picture takes two switches: the mount and
        // the picture.
        picture.setActive(false);
    }
    Object& flash = child(mount, "effItem");
    // One order below the pictures, so the flash shines behind the item.
    flash.add<SpriteRenderer>("fx_star", SortingLayer::Effect, kMountOrder - 1);
    flash.setActive(false);
    mount.setActive(false);
    return mount;
}

/// The templates of every stage object and the names of the stage's layers, once a run.
void registerStageObjects() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    StageLayer::nameLayers();
    Layers::setName(kInBackLayer, "InBack");
    // Layer 29 takes the liquid name only if no layer has it yet; the liquid camera's mask in
    // buildStage is looked up by this name.
    if (Layers::byName(Stage::kMagmaLayer) < 0)
        Layers::setName(kInBackLayer - 1, Stage::kMagmaLayer);
    registerWallTemplates();
    registerSceneryTemplates();
    addPinTemplates();
    addPropTemplates();
    addCharacterTemplates();
    addEnemyTemplates();
    addTrapTemplates();
    addShotTemplates();
    addPortalTemplates();
    addHintTemplates();
    addRopeTemplates();
}

} // namespace

Stage& buildStage() {
    // Names come before collisions: setCollisions finds the liquid layer by its name.
    registerStageObjects();
    StageLayer::setCollisions(Physics::current());

    Object& root = Object::create("Stage");
    Stage& stage = root.add<Stage>();

    Object& cameraObject = child(root, "StageCamera");
    Camera& camera = cameraObject.add<Camera>();
    camera.depth = kStageCameraDepth;
    camera.clearsColor = true;
    camera.backgroundColor = kNight;
    // The inner polygon is left out because only its capture may show it; the stage shows the
    // masked pattern instead.
    camera.cullingMask = Layers::kEverything & ~Layers::bit(kInterfaceLayer) & ~Layers::bit(kInBackLayer);
    stage.StageCamera = &camera;

    Object& waterObject = child(root, "WaterCamera");
    Camera& water = waterObject.add<Camera>();
    water.depth = kWaterCameraDepth;
    water.cullingMask = Layers::mask({Stage::kMagmaLayer});
    waterObject.add<LiquidEffect>();
    waterObject.setActive(false);
    stage.WaterCamera = &water;

    Object& background = child(root, "imgBackground");
    background.add<SpriteRenderer>("wrp_back1", SortingLayer::Background, kBackgroundOrder);
    stage.i_imgBackground = &background;

    Object& inBack = child(root, "InBackGround");
    SpriteRenderer& pattern = inBack.add<SpriteRenderer>("wrp_inback1", SortingLayer::Background, kInBackOrder);
    // The mask has no picture until captureInBackground gives it one, so the pattern waits
    // inactive.
    pattern.maskSide = MaskSide::Inside;
    child(inBack, "Mask").add<SpriteMask>();
    inBack.setActive(false);
    stage.InBackGround = &inBack;

    Object& polygon = child(root, "PolyDrawer");
    polygon.setLayer(kInBackLayer);
    polygon.transform().setLocalScale(kPixelsToWorld);
    polygon.add<MeshRenderer>();
    stage.i_polyDrawer = &polygon.add<PolyDrawer>();
    Object& capture = child(polygon, "Capture");
    capture.transform().setPosition({kInBackWidth * kPixelsToWorld / 2, kInBackHeight * kPixelsToWorld / 2});
    // Undoes the parent's scale: 0.01 * 100 = 1, so the capture camera works in plain world units.
    capture.transform().setLocalScale(1 / kPixelsToWorld);
    Camera& captureCamera = capture.add<Camera>();
    // The orthographic size is half the visible height: 1600 * 0.01 / 2 = 8.
    captureCamera.orthographicSize = kInBackHeight * kPixelsToWorld / 2;
    captureCamera.cullingMask = Layers::bit(kInBackLayer);
    stage.i_rtexInBack = &capture.add<RenderTexture>(kInBackWidth, kInBackHeight);
    polygon.setActive(false);

    stage.mGameGroup = &child(root, "GameGroup");
    stage.mCharacterGroup = &child(root, "CharacterGroup");
    stage.mRopeGroup = &child(root, "RopeGroup");
    stage.SelectItem = &buildItemMount(root);
    stage.BladeSprite = &buildBlade(root);
    return stage;
}

} // namespace tw
