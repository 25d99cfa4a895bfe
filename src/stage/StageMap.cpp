// Turning a stage root and its library root into a scene: the merged frame, the fitted camera, the background, the
// inner background and every body of both maps.

#include "stage/Stage.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "framework/G.h"
#include "shell/Player.h"
#include "stage/PolyDrawer.h"
#include "stage/StageWalls.h"
#include "stage/characters/Female.h"
#include "stage/characters/Spy.h"
#include "stage/pins/Pin1.h"
#include "stage/pins/Pin2.h"
#include "stage/props/Item.h"
#include "stage/ropes/Rail.h"
#include "stage/ropes/Rope.h"
#include "stage/traps/Trap1.h"
#include "stage/traps/TrapSpark.h"
#include "stage/tutorial/uiHelp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

/// The playing overlay takes this much of the visible height, world units.
constexpr float kOverlayHeight = 3.5f;
/// The camera rests this many background-scale units below the frame's centre.
constexpr float kCameraDrop = 1.5f;
/// After the result the camera zooms in by this factor.
constexpr float kResultZoom = 1.4f;
/// A tiled background is this much wider than the view, and both of its sides this much larger.
constexpr float kBackgroundWidth = 1.2f;
constexpr float kBackgroundMargin = 1.03f;
constexpr float kTiledScale = 1.08f;
/// The inner background's capture: its size in pixels, and its centre in world units.
constexpr int kInBackWidth = 1024;
constexpr int kInBackHeight = 1600;
// Half of 1024 by 1600 pixels at 0.01 units a pixel, the point the capture camera is placed at in
// buildStage.
constexpr Vec2 kInBackCentre{5.12f, 8.0f};
constexpr std::string_view kFallbackBackground = "wrp_back1";
/// The elements of a body array: template folder ... texts.
constexpr std::size_t kBodyElements = 19;
constexpr float kItemScatterX = 0.12f;
constexpr float kItemScatterY = 0.10f;
/// Coins of a heap of gold in one body.
constexpr int kGoldCoins = 10;
/// The mummy and the zombie stand this share of their width to the left of their mark.
constexpr float kUndeadShift = -0.6f;
/// Rocks and balls: gravity and mass for each unit of their size.
constexpr float kBoulderGravity = 2.5f;
constexpr float kBoulderMass = 4.5f;
constexpr float kCoinScale = 0.45f;
/// The floor: how far the background is lowered below it, and its widening.
constexpr float kBottomDrop = -1.01f;
constexpr float kBottomWidening = 1.1f;
/// Pin bases: the gap from the pin's head and the collar's reach, world units.
constexpr float kBaseHeadGap = 0.7f;
constexpr float kBaseCollar = 0.34f;

bool isTrueText(const Json& value) {
    // A text that reads as false ("false", "0") or is empty counts as no background.
    if (!value.isString())
        return false;
    const std::string& text = value.stringRef();
    return !text.empty() && text != "false" && text != "False" && text != "0";
}

int intOf(const Json& value) {
    return static_cast<int>(value.asInt());
}

/// A flag of the stage is set by the number 1 alone: 1.5 is not 1, however it reads as an integer.
bool isOne(const Json& value) {
    return value.isNumber() && value.asFloat() == 1;
}

float floatOf(const Json& value, float fallback = 0) {
    return static_cast<float>(value.asFloat(fallback));
}

// An absent colour stays distinct from a written one, which lets the backgrounds fall back to the
// library's colour.
std::optional<std::string> textOf(const Json& value) {
    if (!value.isString())
        return std::nullopt;
    return value.asString();
}

/// A colour written in the stage; one that is not a colour shows white, so that the stage still plays.
Color colourOf(const std::optional<std::string>& text, float alpha, int stage) {
    // Alpha comes in on the 0 to 255 scale, while withAlpha takes 0 to 1, hence the division in
    // the fallback. Only invalid_argument is turned into white; other exceptions pass through.
    try {
        return G::HexToColor(text, alpha);
    } catch (const std::invalid_argument&) {
        log::warning("Stage {}: \"{}\" is not a colour; white is used", stage, text.value_or(""));
        return Color::white().withAlpha(alpha / 255);
    }
}

std::string lowered(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// The texts of a body, each followed by ",".
std::string joinedTexts(const Json& texts) {
    // The last text is followed by a comma too: "a" and "b" give "a,b,", and no texts give an
    // empty string.
    std::string joined;
    for (const Json& text : texts.items())
        joined.append(text.asString()).append(",");
    return joined;
}

std::vector<std::pair<float, float>> pointList(const Json& options) {
    std::vector<std::pair<float, float>> points;
    for (const Json& point : options.items())
        points.emplace_back(floatOf(point["l"]), floatOf(point["r"]));
    return points;
}

} // namespace

// Fits the view around a frame given in pixels. The frame's width, its height above by and the
// visible width must be positive, and visibleH must exceed the overlay's height, since they are
// divisors. For a frame of 10 by 12 units and a view of 9 by 16: usable is 12.5, tw 10, th 17.78,
// tf 1.48, the centre (5, 6.67), the orthographic size 8.89 and the result size 6.35.
StageFit Stage::fitFrame(float w, float h, float by, float visibleW, float visibleH) {
    StageFit fit;
    const float frameW = w / G::_PFU;
    const float frameH = (h - by) / G::_PFU;
    const float usable = visibleH - kOverlayHeight;
    // A frame flatter than the usable part of the view is limited by its width: 12 / 10 = 1.2 is
    // below 12.5 / 9 = 1.39.
    if (frameH / frameW < usable / visibleW) {
        fit.tw = frameW;
        fit.tx = 0;
    } else {
        // A tall frame sets the height, and the view becomes wider than the frame. For 10 by 20
        // units tw is 20 / 12.5 * 9 = 14.4 and tx is 2.2, half of the surplus. The centre's x is
        // then 7.2 - 2.2 = 5, still the middle of the frame.
        fit.tw = frameH / usable * visibleW;
        fit.tx = (fit.tw - frameW) / 2;
    }
    fit.th = visibleH / visibleW * fit.tw;
    // The larger ratio of view to frame; the floor and untiled backgrounds are scaled by it so
    // that they span the view.
    fit.tf = std::max(fit.tw / frameW, fit.th / frameH);
    fit.ty = fit.tf * kCameraDrop;
    fit.cx = fit.tw / 2 - fit.tx;
    fit.cy = fit.th / 2 - fit.tf * kCameraDrop;
    fit.orthographicSize = fit.th / 2;
    fit.resultScale = fit.orthographicSize / kResultZoom;
    return fit;
}

// Works on a copy of the stage's frame, so root keeps its own. A key is taken from the library
// unless the stage marks it as its own: "uw" = 1 keeps the stage's "w". The two by values add up:
// 50 in the stage and 30 in the library give 80.
Json Stage::mergeFrame(const Json& root, const Json& lib, float& by) {
    Json frame = root["fsize"].isObject() ? root["fsize"] : Json::object();
    by = floatOf(frame["by"]);
    if (const Json* libFrame = lib.find("fsize"); libFrame && libFrame->isObject()) {
        for (std::string_view key : {"x", "y", "w", "h"})
            if (!isOne(frame[std::string("u") + std::string(key)]))
                frame[key] = (*libFrame)[key];
        by += floatOf((*libFrame)["by"]);
    }
    // The merged "y" is overwritten by the total by. buildBody subtracts it from every body's y,
    // which matches fitFrame taking the same amount off the height.
    frame["y"] = by;
    return frame;
}

// Builds both maps in a fixed order: frame and fit, camera, backgrounds, the stage's bodies, then
// the library's. The maps are copied because parsing rewrites body positions in place, so the
// caller's JSON can be built from again. False means a malformed body; what was built before it is
// left standing.
bool Stage::buildMap(const Json& root, const Json& lib) {
    Json stageMap = root["map"];
    Json libMap = lib["map"].isObject() ? lib["map"] : Json::object();
    const Json frame = mergeFrame(root, lib, m_by);
    m_frameX = static_cast<float>(intOf(frame["x"]));

    m_fit = fitFrame(floatOf(frame["w"]), floatOf(frame["h"]), m_by, G::_RW, G::_RH);
    m_fResultCameraScale = m_fit.resultScale;
    if (StageCamera) {
        StageCamera->orthographicSize = m_fit.orthographicSize;
        StageCamera->transform().setLocalPosition({m_fit.cx, m_fit.cy});
        StageCamera->transform().setLocalZ(0);
    }
    // Numbering restarts once for both maps, so library bodies carry on from the stage's: after
    // Pin1 and Pin2 in the stage, the library's first pin is Pin3.
    m_nPinNo = 1;
    m_nTrap1No = 1;
    m_nPotalNo = 1;
    if (i_polyDrawer)
        i_polyDrawer->object().setActive(false);

    const bool hasLib = !stageMap["lib"].asString().empty();
    // Without a library the choices are forced to 0, so that leftover options cannot make the
    // background functions read from an empty library map.
    if (!hasLib) {
        Json& options = stageMap["libOpt"];
        if (!options.isObject())
            options = Json::object();
        options["back"] = 0;
        options["inback"] = 0;
        options["inback_vtx"] = 0;
    }
    // Both backgrounds are drawn after the fit, since the outer one takes its place and size from
    // m_fit.
    drawBackground(stageMap, libMap);
    drawInBackground(stageMap, libMap, frame);
    // A library's walls wear its skin unless the stage names one of its own.
    m_wallSkin = stageMap["walls"].asString();
    if (m_wallSkin.empty() && hasLib)
        m_wallSkin = libMap["walls"].asString();

    if (!parseMap(stageMap, frame))
        return false;
    // The library's bodies share the merged frame, so both maps land in one coordinate system.
    if (hasLib && !parseMap(libMap, frame))
        return false;
    return true;
}

void Stage::drawBackground(const Json& map, const Json& lib) {
    const Json& options = map["libOpt"];
    // Two conditions must hold: the library has a background of its own, and the stage asks for
    // it.
    const bool fromLib = isTrueText(lib["back"]) && intOf(options["back"]) > 0;
    const Json& backMap = fromLib ? lib : map;
    const std::string requested = backMap["back"].asString();
    if (!i_imgBackground)
        return;
    auto* renderer = i_imgBackground->get<SpriteRenderer>();
    if (!renderer)
        return;
    // An unknown name, or none, shows the default night sky.
    renderer->sprite = Sprite::exists(requested) ? Sprite::find(requested) : Sprite::find(kFallbackBackground);
    // Centred on the camera, not on the frame, so the picture also reaches behind the area lowered
    // for the overlay.
    i_imgBackground->transform().setLocalPosition({m_fit.cx, m_fit.cy});
    i_imgBackground->transform().setLocalZ(0);

    // The stage's colour wins unless it is missing or white, which counts as unset. With a library
    // background, "#FFFFFF" in the stage gives way to the library's colour; without one it stays
    // white.
    std::optional<std::string> colour = textOf(map["backCol"]);
    if ((!colour || lowered(*colour) == "#ffffff") && fromLib)
        colour = textOf(lib["backCol"]);
    renderer->color = colourOf(colour, 255, m_nStage);

    // Names with "wrp_" are repeating patterns. An unknown name is tiled too, because the picture
    // put in its place is such a pattern.
    if (requested.find("wrp_") != std::string::npos || !Sprite::exists(requested)) {
        renderer->drawMode = DrawMode::Tiled;
        // For a view 10 units wide the tiled area is 10 * 1.2 * 1.03 = 12.36 units, and the
        // object's scale of 1.08 brings it to about 13.35.
        renderer->setSize({m_fit.tw * kBackgroundWidth * kBackgroundMargin, m_fit.th * kBackgroundMargin});
        i_imgBackground->transform().setLocalScale(kTiledScale);
    } else {
        renderer->drawMode = DrawMode::Simple;
        i_imgBackground->transform().setLocalScale(m_fit.tf * kBackgroundWidth);
    }
}

void Stage::drawInBackground(const Json& map, const Json& lib, const Json& frame) {
    // Hidden first, so that a stage without an inner background does not go on showing the last
    // one's.
    if (InBackGround)
        InBackGround->setActive(false);
    const Json& options = map["libOpt"];
    // Outline and pattern are chosen separately: "inback_vtx" picks the map that gives the
    // corners, and "inback" further down the one that gives the picture and its colour.
    const Json& polygonMap = intOf(options["inback_vtx"]) >= 1 ? lib : map;
    const Json& verts = polygonMap["inback"]["verts"];
    if (!verts.isArray() || verts.size() < kMinPolygonCorners || !i_polyDrawer || !InBackGround)
        return;

    // Corners are moved to the frame's origin but stay in pixels, unlike bodies, because the
    // drawer's own scale turns them into units. With the frame at (100, 50), the corner (300, 500)
    // becomes (200, 450).
    const int frameX = intOf(frame["x"]);
    const int frameY = intOf(frame["y"]);
    std::vector<Vec2> points;
    for (const Json& corner : verts.items())
        points.push_back(
            {static_cast<float>(intOf(corner[0]) - frameX), static_cast<float>(intOf(corner[1]) - frameY)});
    // buildMap switched the drawer off; it has to be active while the capture camera takes its
    // picture.
    i_polyDrawer->object().setActive(true);
    // A refused outline is only logged: the pattern is still set up and captured.
    if (!i_polyDrawer->draw(points)) {
        log::warning("The inner background of stage {} is not a simple counter-clockwise polygon; it is filled whole",
                     m_nStage);
    }

    const Json& patternMap = intOf(options["inback"]) >= 1 ? lib : map;
    const std::string pattern = patternMap["inback"]["name"].asString();
    auto* renderer = InBackGround->get<SpriteRenderer>();
    if (renderer) {
        renderer->sprite = Sprite::find(pattern);
        const bool tiled = pattern.find("wrp_") != std::string::npos;
        renderer->drawMode = tiled ? DrawMode::Tiled : DrawMode::Simple;
        // The tiles fill the whole captured rectangle, leaving the outline to the mask alone.
        if (tiled)
            renderer->setSize({kInBackWidth / G::_PFU, kInBackHeight / G::_PFU});
        // The same rule as for the outer background: missing or white gives way to the library's
        // colour, here when the stage names a library and takes its pattern.
        std::optional<std::string> colour = textOf(map["inbackCol"]);
        if ((!colour || lowered(*colour) == "#ffffff") && isTrueText(map["lib"]) && intOf(options["inback"]) >= 1)
            colour = textOf(lib["inbackCol"]);
        renderer->color = colourOf(colour, 255, m_nStage);
    }
    captureInBackground();
}

void Stage::captureInBackground() {
    // The polygon is drawn once into a texture by the capture camera beside it; the pattern then shows only
    // inside that picture.
    Object* maskObject = InBackGround->find("Mask");
    // Without a texture or a mask the pattern stays hidden, as drawInBackground left it at its
    // start.
    auto* mask = maskObject ? maskObject->get<SpriteMask>() : nullptr;
    if (!i_rtexInBack || !mask)
        return;
    // The capture must come before the drawer is switched off on the next line, or there would be
    // no polygon to picture.
    mask->sprite = Sprite::fromTexture(i_rtexInBack->capture(), 1);
    i_polyDrawer->object().setActive(false);
    // The pattern is centred where the capture camera looked, so that the mask's picture falls on
    // the corners it was drawn from.
    InBackGround->transform().setLocalPosition(kInBackCentre);
    InBackGround->transform().setLocalScale(1);
    InBackGround->setActive(true);
}

// A map without a body array is valid and builds nothing. The map is not const because buildBody
// writes world positions into its bodies.
bool Stage::parseMap(Json& map, const Json& frame) {
    Json* bodies = map.find("bodys");
    if (!bodies || !bodies->isArray())
        return true;
    for (Json& body : bodies->items()) {
        // buildBody reads elements up to index 18 without checks of its own, so shorter bodies
        // have to be stopped here. Longer ones pass, and their extra elements are ignored.
        if (!body.isArray() || body.size() < kBodyElements) {
            log::error("Stage {} of \"{}\" has a body of {} elements; a body has {}", m_nStage, mTheme,
                       body.isArray() ? body.size() : 0, kBodyElements);
            return false;
        }
        buildBody(body, frame);
    }
    return true;
}

// Chooses a builder by the name in element 8; a name no branch claims goes to buildThing. The
// elements used are 7 folder, 8 name, 9 and 10 position, 11 drawing order, 12 and 13 scale, 14
// rotation, 15 alpha, 16 colour, 17 options and 18 texts.
void Stage::buildBody(Json& body, const Json& frame) {
    auto& element = body.items();
    // Positions go from stage pixels to world units in place: x 740 with the frame at 100 is 640
    // pixels from the origin. This may happen only once for a body, as a second pass would
    // subtract the frame again.
    element[9] = (intOf(element[9]) - intOf(frame["x"])) / G::_PFU;
    element[10] = (intOf(element[10]) - intOf(frame["y"])) / G::_PFU;
    const Vec2 at{floatOf(element[9]), floatOf(element[10])};
    const Vec2 scale{floatOf(element[12], 1), floatOf(element[13], 1)};
    const float rotation = floatOf(element[14]);
    const std::string folder = element[7].asString();
    const std::string name = element[8].asString();
    const Json& options = element[17];
    const Json& texts = element[18];

    if (name.find("help_") != std::string::npos) {
        buildHelp(folder, name, at, scale, rotation, element);
        return;
    }
    // Snow builds nothing.
    if (name == "s2" || name == "snow2")
        return;
    // These become loose particles made by CreateItem, so scale, rotation and options are not
    // used. A jewel body adds 20 to its mission, and magma needs the liquid camera switched on.
    if (isOneOf(name, {"water", "gas", "toxic", "jewel", "magma"})) {
        if (name == "jewel")
            addMission(Mission::Jewel, 20);
        if (name == "magma")
            SetWaterCamera(true);
        CreateItem(name, at, kLiquidParticlesPerBody, 1);
        return;
    }
    if (name == "pin2_1") {
        Object& pin = m_poolPrefab->newTemplate(folder + "/" + name, at.x, at.y, "Pin" + std::to_string(m_nPinNo));
        pin.setName("Pin" + std::to_string(m_nPinNo));
        pin.transform().setPosition(at);
        // The stage's angles turn the opposite way to the transform's, hence the minus sign here
        // and in the other builders.
        pin.transform().setLocalRotation(-rotation);
        if (Pin2* slider = pin.get<Pin2>())
            slider->set(scale.x, pointList(options));
        // The number is shared with buildPin, so both kinds of pin form one series. The pull count
        // takes in pins and ropes, but not rails.
        ++m_nPinNo;
        ++m_nRemainPullCnt;
        pin.setActive(true);
        return;
    }
    if (name == "mrope" || name == "mrail") {
        buildRope(name == "mrope", at, scale.x, rotation, options);
        return;
    }
    if (name == "img_pin_01" || name == "img_pin_02") {
        buildPin(at, scale, rotation, intOf(element[11]), options);
        return;
    }
    if (name == "hint" || name == "ahint") {
        if (name == "ahint")
            m_bAutoHint = true;
        // Both hint names use the "hint" template. The hand is built inactive and its handle kept,
        // so that it can be shown later.
        Object& hand = m_poolPrefab->newTemplate(folder + "/hint", at.x, at.y, "hint");
        hand.setName("hint");
        hand.transform().setPosition(at);
        hand.transform().setLocalScale(scale);
        hand.transform().setLocalRotation(-rotation);
        hand.setActive(false);
        m_objHint = hand.handle();
        bool cutting = false;
        // One "cuth" among the texts is enough to choose the sideways hand.
        for (const Json& text : texts.items())
            cutting = cutting || text.asString() == "cuth";
        if (auto* figure = hand.get<SkeletonRenderer>())
            figure->setAnimation(0, cutting ? "hand_horizontal" : "hand_point", true);
        return;
    }
    if (isOneOf(name,
                {"spy", "spy_villain", "female", "female_beach", "enemy", "enemyrobot", "mummy", "zombie", "turret"})) {
        buildCharacter(folder, name, at, scale, texts);
        return;
    }
    if (name == "trap1") {
        const std::string weightName = "Trap1_" + std::to_string(m_nTrap1No);
        Object& weight = m_poolPrefab->newTemplate(folder + "/" + name, at.x, at.y, weightName);
        weight.setName(weightName);
        weight.transform().setPosition(at);
        weight.setActive(true);
        weight.transform().setLocalRotation(-rotation);
        if (auto* trap = weight.get<Trap1>())
            trap->set(scale.x, pointList(options));
        ++m_nTrap1No;
        return;
    }
    if (name == "trap_spark") {
        Object& spark = m_poolPrefab->newTemplate(folder + "/trap_spark", at.x, at.y, name);
        spark.setName(name);
        spark.transform().setPosition(at);
        spark.setActive(true);
        // The angle is handed to the trap as written, without the minus sign and without turning
        // the transform here.
        if (auto* trap = spark.get<Trap_Spark>())
            trap->set(rotation, scale.x);
        return;
    }
    if (name == "item_gold") {
        for (int i = 0; i < kGoldCoins; ++i) {
            // Asks for a number from -12 to 12 and divides it by 100, so a coin lies at most 0.12
            // units to the side; upwards and downwards it is 0.10.
            const Vec2 coin{at.x + G::Rand(-kItemScatterX * 100, kItemScatterX * 100) / 100,
                            at.y + G::Rand(-kItemScatterY * 100, kItemScatterY * 100) / 100};
            Object& piece = m_poolPrefab->newTemplate("item/item_gold", coin.x, coin.y);
            piece.transform().setPosition(coin);
            piece.setActive(true);
        }
        return;
    }
    buildThing(folder, name, at, scale, rotation, element);
}

// Builds a pulled pin and the collars it sits in. The pin is given its scale first, because the
// collars are placed by the width and height it then reports.
void Stage::buildPin(Vec2 at, Vec2 scale, float rotation, int order, const Json& options) {
    const std::string pinName = "Pin" + std::to_string(m_nPinNo);
    Object& pin = m_poolPrefab->newTemplate("pin/pin1", at.x, at.y, pinName);
    pin.setName(pinName);
    pin.transform().setPosition(at);
    pin.transform().setLocalRotation(-rotation);
    Pin1* pull = pin.get<Pin1>();
    if (pull)
        pull->set(scale.x, order);
    ++m_nPinNo;
    pin.setActive(true);
    ++m_nRemainPullCnt;
    for (const Json& base : options.items()) {
        const float reach = floatOf(base["l"]);
        const bool fromHead = isOne(base["bp"]);
        const float width = pull ? pull->getPinWidth() : 0;
        const float height = pull ? pull->getPinHeight() : 0;
        // From the head, a pin 4 wide with a reach of 1 puts the collar at 4 - 1 - 0.7 = 2.3. From
        // the other end, a height of 0.5 gives (0.5 + 0.34) / 2 + 1 = 1.42.
        const float distance = fromHead ? width - reach - kBaseHeadGap : (height + kBaseCollar) / 2 + reach;
        // The distance runs along the pin's own axis, so it is turned by the same angle as the
        // pin.
        const Vec2 spot = at + G::GetRotatePoint(distance, 0, -rotation);
        Object& collar = m_poolPrefab->newTemplate("pin/img_pin_base", spot.x, spot.y);
        collar.transform().setPosition(spot);
        // A quarter turn from the pin, so the collar stands across it.
        collar.transform().setLocalRotation(-90 - rotation);
        collar.setActive(true);
    }
}

void Stage::buildRope(bool rope, Vec2 at, float scale, float rotation, const Json& options) {
    // Ropes and rails come from different template caches, though they are set up alike.
    zTemplates& cache = rope ? *m_prefabRope : *m_InGame;
    Object& made = cache.NewTemplate(rope ? "trap/rope" : "trap/rail", at.x, at.y);
    made.setActive(true);
    made.transform().setLocalRotation(-90 - rotation);
    // The first option places the anchor; without one it lies the rope's whole reach away.
    const Json first = options.isArray() && !options.empty() ? options[0] : Json();
    const bool hasBase = first.isObject();
    // No option gives length 0 measured from the base; {"l": 2} gives 2 and false; {"l": 2, "bp":
    // 1} gives 2 and true.
    const bool fromBase = !hasBase || isOne(first["bp"]);
    const float length = hasBase ? floatOf(first["l"]) : 0;
    if (rope) {
        // These fields are filled after the object was activated, so code that runs during
        // activation does not see them yet.
        if (Rope* line = made.get<Rope>()) {
            line->m_fScale = scale;
            line->m_fBPLen = length;
            line->m_bBP = fromBase;
        }
        // Only ropes add to the pulls that remain; a rail is not something to pull.
        ++m_nRemainPullCnt;
    } else if (Rail* rail = made.get<Rail>()) {
        rail->m_fScale = scale;
        rail->m_fBPLen = length;
        rail->m_bBP = fromBase;
    }
}

void Stage::buildCharacter(std::string_view folder, const std::string& name, Vec2 at, Vec2 scale, const Json& texts) {
    if (name == "mummy" || name == "zombie")
        at.x += scale.x * kUndeadShift;
    // The beach woman shares the other's template; the skin set further down tells them apart.
    const std::string id = std::string(folder) + "/" + (name == "female_beach" ? "female" : name);
    Object& figure = m_poolCharacter->newTemplate(id, at.x, at.y);
    // An "empty" figure is neither placed nor counted in a mission. The test has to come before
    // setName, which replaces the name it looks at.
    if (figure.name().starts_with("empty"))
        return;
    figure.transform().setPosition(at);
    figure.transform().setLocalScale(scale);
    figure.setActive(true);
    if (auto* character = figure.get<Character>(); character && texts.isArray() && !texts.empty()) {
        std::vector<std::string> drops;
        for (const Json& text : texts.items())
            drops.push_back(text.asString());
        character->SetDropItems(std::move(drops));
    }
    figure.setName(name);

    if (name == "spy") {
        Spy* hero = figure.get<Spy>();
        // Without a Spy component the handle is cleared, so it does not keep pointing at an
        // earlier hero.
        m_cSpy = hero ? hero->handle() : Handle<Component>{};
        if (hero)
            hero->SetSkin();
        else
            log("parseMap: spy");
        return;
    }
    if (name == "female" || name == "female_beach") {
        addMission(Mission::Female, 1);
        SetMission(MissionType::Female);
        if (auto* woman = figure.get<Female>())
            woman->SetSkin(name == "female" ? "female_001" : "female_beach");
        return;
    }
    // Foes count towards a mission only when defeating them is the stage's goal; otherwise they
    // are built but not counted.
    if (m_missionTypeReal != MissionType::Enemy)
        return;
    static const std::map<std::string, Mission, std::less<>> kEnemyCounters = {
        {"enemy", Mission::Enemy}, {"spy_villain", Mission::Villain}, {"enemyrobot", Mission::EnemyRobot},
        {"mummy", Mission::Mummy}, {"zombie", Mission::Zombie},       {"turret", Mission::Turret}};
    if (auto counter = kEnemyCounters.find(name); counter != kEnemyCounters.end())
        addMission(counter->second, 1);
}

// Turns a "help_" body into a tutorial step or marker for mHelpUI. With 5 as the player's stage,
// stages up to 5 skip it and stage 6 shows it; without a player it is shown.
void Stage::buildHelp(const std::string& folder, const std::string& name, Vec2 at, Vec2 scale, float rotation,
                      const Json::Array& element) {
    // A tutorial is for a stage not yet cleared: once won, the stage plays without it.
    if (Player::inst && Player::inst->GetStage(mTheme) >= m_nStage)
        return;
    // Set before the check for mHelpUI, so the stage is marked as having a tutorial even when
    // there is no interface to show it.
    m_bHelp = true;
    if (!mHelpUI)
        return;
    // Options: the step's order, its action or the marker's entrance, then [delay, blink, entrance time] and for a
    // text [key, alignment across, alignment up and down, size].
    const Json& options = element[17];
    const int order = options.size() > 0 ? intOf(options[0]) : -1;
    const int action = options.size() > 1 ? intOf(options[1]) : 0;
    // An action only sets what a step waits for or does and has no marker, so it ends here.
    if (name == "help_action") {
        mHelpUI->SetAction(order, action, true);
        return;
    }
    HelpData data;
    data.m_x = at.x;
    data.m_y = at.y;
    data.m_scaleX = scale.x;
    data.m_scaleY = scale.y;
    data.m_rotation = rotation;
    data.m_nAction = action;
    // Options may stop early: a missing timing list leaves HelpData's own defaults, while a list
    // that is too short gives 0 for the missing entries.
    if (options.size() > 2 && options[2].isArray()) {
        const Json& timing = options[2];
        data.m_fDelayTime = timing.size() > 0 ? floatOf(timing[0]) : 0;
        data.m_nBlink = timing.size() > 1 ? intOf(timing[1]) : 0;
        data.m_nATime = timing.size() > 2 ? intOf(timing[2]) : 0;
    }
    if (name == "help_circle" || name == "help_circle2") {
        // Both circles use one prefab; the help type is what tells them apart.
        data.m_eHelpType = name == "help_circle" ? HelpType::Circle : HelpType::Circle2;
        data.m_sPrefab = folder + "/help_circle";
    } else if (name == "help_ahint") {
        data.m_eHelpType = HelpType::AHint;
        data.m_sPrefab = folder + "/help_hint";
    } else if (name == "help_text") {
        data.m_eHelpType = HelpType::Text;
        data.m_sPrefab = folder + "/help_text";
        if (options.size() > 3 && options[3].isArray()) {
            const Json& text = options[3];
            // Alignments are written 1 to 3; anything less is the middle.
            auto alignment = [&](std::size_t at) {
                const int written = text.size() > at ? intOf(text[at]) : 0;
                // Written 1, 2 and 3 become 0, 1 and 2; 0 or a missing entry becomes 1.
                return written >= 1 ? written - 1 : 1;
            };
            data.m_sLangText = text.size() > 0 ? text[0].asString() : std::string();
            data.m_nAlign = alignment(1);
            data.m_nVAlign = alignment(2);
            if (text.size() > 3)
                data.m_nFontSize = intOf(text[3]);
        }
        data.m_colText = colourOf(textOf(element[16]), floatOf(element[15], 255), m_nStage);
    } else {
        // An unknown "help_" name adds no step, though the stage is already marked as having a
        // tutorial.
        return;
    }
    mHelpUI->AddHelp(order, std::move(data));
}

// Builds a body that needs no builder of its own. Placement common to them comes first, then what
// the name calls for, then skin, colour and order, and last the shadow. Later steps override
// earlier ones, as the coin's scale and the floor's position do.
void Stage::buildThing(const std::string& folder, const std::string& name, Vec2 at, Vec2 scale, float rotation,
                       const Json::Array& element) {
    Object& thing = m_poolPrefab->newTemplate(folder + "/" + name, at.x, at.y, name);
    thing.setName(name);
    thing.transform().setPosition(at);
    thing.transform().setLocalScale(scale);
    thing.transform().setLocalRotation(-rotation);
    const Json& texts = element[18];

    if (name == "item_briefcase") {
        if (auto* bag = thing.get<Item>())
            bag->setItems(joinedTexts(texts));
    } else if (isOneOf(name, {"safe_close", "treasure_close", "giftbox_close"})) {
        if (auto* safe = thing.get<Item>())
            safe->setItems(joinedTexts(texts));
        // The mission is counted for the body itself, whether or not it has an Item to fill.
        addMission(Mission::Safe, 1);
        SetMission(MissionType::Safe);
    } else if (isOneOf(name, {"img_door_closed", "img_door02_closed", "img_door03_closed", "img_door04_closed",
                              "img_door05_closed"})) {
        // A closed door asks for two things, so it counts once as a key and once as a door.
        addMission(Mission::Key, 1);
        addMission(Mission::Door, 1);
        SetMission(MissionType::Door);
    } else if (isOneOf(name, {"rock1", "rock2", "soccer_ball", "pinball", "treasure"})) {
        if (auto* body = thing.get<Rigidbody>()) {
            // Size decides weight: a scale of 2 gives gravity 5 and mass 9. The absolute value
            // keeps a mirrored body from falling upwards or having a negative mass.
            body->setGravityScale(std::abs(scale.x) * kBoulderGravity);
            body->setMass(std::abs(scale.x) * kBoulderMass);
            body->setSimulated(true);
        }
    } else if (name == "trap11") {
        if (auto* body = thing.get<Rigidbody>())
            body->setGravityScale(0);
    } else if (name == "item_coin") {
        thing.transform().setLocalScale({floatOf(element[12], 1) * kCoinScale, floatOf(element[13], 1) * kCoinScale});
    } else if (name == "potal") {
        // Portals are numbered in the order they are built, from "Potal1" on, across both maps.
        thing.setName("Potal" + std::to_string(m_nPotalNo++));
    }

    if (auto* look = thing.get<WallLook>())
        look->setSkin(m_wallSkin);
    const bool floor = name == "img_bottom_wall";
    if (floor) {
        // The floor's own height is used only for m_bottomY: at y 0.3 it is -1.01 - 0.3 = -1.31.
        // The floor itself is moved to y 0 under the camera and widened with the view, replacing
        // the position and scale set above.
        m_bottomY = kBottomDrop - at.y;
        thing.transform().setPosition({m_fit.cx, 0});
        thing.transform().setLocalScale({m_fit.tf * kBottomWidening, m_fit.tf});
    }
    // The floor keeps its template's colour and order; other bodies take theirs from the stage,
    // with full alpha when none is written.
    if (auto* renderer = thing.get<SpriteRenderer>(); renderer && !floor) {
        renderer->color = colourOf(textOf(element[16]), floatOf(element[15], 255), m_nStage);
        renderer->sortingOrder = intOf(element[11]);
    }
    thing.setActive(true);

    if (const ShadowData* shadow = getShadowInfo(name)) {
        if (Object* child = thing.find("sprShadow")) {
            // The body is turned by -rotation, so turning the offset by +rotation cancels that:
            // the shadow falls to the same side however the body is turned.
            const Vec2 p = G::GetRotatePoint(shadow->x, shadow->y, rotation);
            child->transform().setLocalPosition({G::PN(p.x, scale.x), G::PN(p.y, scale.y)});
            child->transform().setLocalScale({shadow->xs, shadow->ys});
            if (auto* look = child->get<SpriteRenderer>())
                look->color = shadow->color;
        }
    }
}

// Refills the shadow table from rows of a body name and its values. Malformed rows are skipped,
// and a repeated name keeps its last row.
void Stage::parseShadowData() {
    m_dicShadowData.clear();
    const Json table = G::loadJSON("Stages/bodyshadow.json");
    for (const Json& row : table.items()) {
        if (!row.isArray() || row.size() < 2 || !row[0].isString())
            continue;
        const Json& values = row[1];
        ShadowData shadow;
        shadow.x = floatOf(values["x"]) / G::_PFU;
        // The sign is turned because the table counts y downwards, while the world counts it
        // upwards.
        shadow.y = -floatOf(values["y"]) / G::_PFU;
        shadow.xs = floatOf(values["xs"], 1);
        shadow.ys = floatOf(values["ys"], 1);
        // Brings the table's alpha to the 0 to 255 scale: 40 becomes 100. A missing alpha gives 0,
        // an invisible shadow.
        shadow.color = G::HexToColor(textOf(values["col"]), floatOf(values["alpha"]) * 2.5f);
        m_dicShadowData[row[0].asString()] = shadow;
    }
}

// Returns null for a body without a shadow. The pointer leads into the table, so it must not be
// kept past the next parseShadowData, which clears it.
const ShadowData* Stage::getShadowInfo(std::string_view bodyName) const {
    auto found = m_dicShadowData.find(bodyName);
    return found == m_dicShadowData.end() ? nullptr : &found->second;
}

} // namespace tw
