#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/BackKey.h"
#include "framework/Multicast.h"
#include "framework/zTemplatePool.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Camera;
class Main;
class PolyDrawer;
class RenderTexture;
class Rigidbody;
class Spy;
class SpriteRenderer;
class uiFail;
class uiGame;
class uiHelp;
struct HelpData;
class uiLobby;
class uiPause;
class uiResult;
class uiSelectItem;
class uiStageStart;

/// The stage's mission counters.
enum class Mission { Jewel, Key, Door, Female, Safe, Enemy, Villain, Mummy, Zombie, Turret, EnemyRobot };
/// The goal of a stage.
enum class MissionType { None, Jewel, Door, Female, Enemy, Safe };

/// One mission counter: the number still to reach.
struct ObjMission {
    int nNum = 0;
    Mission enumMission = Mission::Jewel;
};

/// A portal's transit record of one object; the controller fills only the scale.
struct ObjData {
    int nPotalID = 0;
    bool bMoveStart = false;
    Vec2 vec3Pos;
    Vec2 vec3Scale{1, 1};
};

/// A body's shadow: offset in world units, scale and colour.
struct ShadowData {
    float x = 0, y = 0, xs = 1, ys = 1;
    Color color{0, 0, 0, 1};
};

/// The stage's fitted view, in world units: what map building computes from the stage frame.
struct StageFit {
    float tx = 0, ty = 0, tw = 0, th = 0, tf = 0, cx = 0, cy = 0;
    /// Orthographic size of the stage camera, and the size after the result zoom.
    float orthographicSize = 0, resultScale = 0;
};

enum class BulletType : int;

/// The single controller of stage play: one stage's life cycle, its cameras, pools and missions, and the services
/// that stage objects reach through `Stage::inst`. Inactive between stages.
class Stage : public Component, public BackKeyListener {
public:
    enum class StageType { Ready = 0, Start = 1, Success = 2, Fail = 3, Result = 4 };

    static inline Stage* inst = nullptr;
    /// Stages of a theme that the selection screens count on.
    static constexpr int kTotalStage = 300;
    /// Liquid particles of one "water" or "magma" body.
    static constexpr int kLiquidParticlesPerBody = 30;
    /// The layer of the magma drops: only the liquid camera draws it, unless the machine is too slow for that.
    static constexpr std::string_view kMagmaLayer = "Magma";
    /// An inner polygon needs this many corners.
    static constexpr std::size_t kMinPolygonCorners = 4;
    /// Generations of one slot that `instanceId` tells apart.
    static constexpr std::uint32_t kIdGenerations = 4096;
    /// What the item-mount flight calls when it lands; it gets no text.
    using MountCallback = std::function<void(std::optional<std::string>)>;

    // Set with the scene. Screens are owned by the scene; the controller only calls them.
    std::string mDefaultTheme = "default";
    Camera* StageCamera = nullptr;
    Camera* WaterCamera = nullptr;
    uiGame* mGameUI = nullptr;
    uiPause* mPauseUI = nullptr;
    uiResult* ResultUI = nullptr;
    uiFail* FailUI = nullptr;
    uiStageStart* StageStartUI = nullptr;
    uiSelectItem* SelectItemUI = nullptr;
    uiHelp* mHelpUI = nullptr;
    Object* mHelpImage = nullptr;
    Object* mGameGroup = nullptr;
    Object* mCharacterGroup = nullptr;
    Object* mRopeGroup = nullptr;
    Object* mHelpGroup = nullptr;
    Object* i_imgBackground = nullptr;
    /// Draws the inner polygon once; a camera with a render texture beside it captures the picture, which becomes
    /// the mask of the pattern `InBackGround`.
    PolyDrawer* i_polyDrawer = nullptr;
    RenderTexture* i_rtexInBack = nullptr;
    Object* InBackGround = nullptr;
    Object* BladeSprite = nullptr;
    Object* SelectItem = nullptr;
    float ResultCameraMoveSpeed = 0.5f;
    Ease ResultCameraMoveEase = Ease::OutQuad;
    float ResultCameraScaleSpeed = 0.9f;
    Ease ResultCameraScaleEase = Ease::OutQuad;

    // Read by the stage objects and screens.
    std::string mTheme;
    int m_nStage = -1;
    int m_nDefaultStage = -1;
    int m_nIdx = 0;
    int m_nPullCnt = 0;
    MissionType m_missionType = MissionType::None;
    std::map<Mission, ObjMission> m_dicMission;
    /// Re-seek handlers of the hero, called with an item name or tag.
    Multicast<const std::string&> OnReSeekItem;
    /// Run when an enemy or the villain leaves the stage.
    Multicast<> OnReSeekEnemy;
    /// Run when the villain leaves the stage.
    Multicast<> OnReSeekSpy;

    // Entry points of the shell and the screens.
    void SetTheme(std::string_view theme);
    /// -2 starts the next stage, -1 the same one; numbers of 1 and less start stage 1.
    void startStage(int stage, bool bShowInterstitial = false);
    /// Credits the current stage to the profile; true on a first clear.
    bool ClearStage();
    void goLobby();
    void Close();
    void CheckPause();
    void onBackKeyClicked() override;
    void onResult();
    /// The start banner has closed: play begins.
    void OnStart();
    void setSuccess(bool bResult, float fDelay);
    void setFail(bool bResult);
    void StageLog(std::string_view code, int count);
    bool isPlaying() const;
    bool IsResult() const { return m_state != StageType::Start; }
    bool CheckTouch() const;
    bool IsSelectItemShow() const;
    int getStageNo() const { return m_nStage; }
    int getDefaultStageNo() const { return m_nDefaultStage; }
    int getStageIdx() const { return m_nIdx; }
    bool IsHardMode() const { return m_bHardMode; }
    int GetMission() const { return m_nMission; }
    MissionType GetMissionType() const { return m_missionType; }
    bool IsFemaleMission() const { return m_missionTypeReal == MissionType::Female; }
    bool IsDefaultTheme() const { return mTheme == mDefaultTheme; }
    int GetTotalStage() const { return kTotalStage; }
    void RefreshItem();
    void onDie();
    StageType state() const { return m_state; }
    bool resultOk() const { return m_bResultOK; }

    // Missions.
    /// The first call for a mission stores the count; later calls add only for the Jewel and enemy counters.
    void addMission(Mission mission, int count);
    const std::map<Mission, ObjMission>& GetMissionList() const { return m_dicMission; }
    /// Counts one down on the overlay; the number left.
    int SubMission(Mission mission);
    /// Sets the goal only while it is None.
    void SetMission(MissionType type);
    bool IsNoneMission() const { return m_missionType == MissionType::None; }

    // Spawning from the body pools.
    /// `count` objects of "item/" + name scattered about the point; "safe_" in the name marks jewels from a safe.
    void CreateItem(std::string name, Vec2 position, int count, float scale);
    /// One "item/item_" + name, pushed upward; nothing when there is no such template.
    void CreateDropItem(std::string_view name, Vec2 position);
    void SpyReSeek(const std::string& tag);
    /// One "item/bullet" at (x, y), shot with that type and speed; none when the pool yields nothing.
    Object* ShootBullet(BulletType type, float x, float y, float speed);
    /// `count` blast shards "item/explode" flung out from the point in random directions.
    void BombExplode(Vec2 position, int count);
    /// `count` dynamite shards "item/dynamite_explode" flung out evenly all round the point.
    void DynamiteExplode(Vec2 position, int count);

    // Ropes and portals.
    /// The id by which the rope table and the portals know an object: its slot, told apart from the slot's
    /// earlier tenants.
    static int instanceId(const Object& object) {
        return static_cast<int>(object.slotIndex() * kIdGenerations + object.slotGeneration() % kIdGenerations);
    }
    void AddRope(int bodyId);
    void RemoveRope(int bodyId);
    bool IsRope(int bodyId) const;
    /// Every rope of the rope group lets go of that body; called when a body leaves the stage.
    void CheckRope(Rigidbody& body);
    ObjData& saveObjData(Object& object);
    ObjData* loadObjData(Object& object);
    void DeleteObjData(Object& object);

    // Hints and pulls.
    void CheckHint();
    bool IsHint() const;
    bool IsUseHint() const { return m_objHint.get() == nullptr || IsHint(); }
    /// The stage's hint hand, shown or not; none when the stage has no hint.
    const Object* hintHand() const { return m_objHint.get(); }
    void CheckAutoHint(Vec2 position);
    /// A pin was pulled or a rope cut.
    void PullPin();
    void HideHint();
    int GetPullCnt() const { return m_nPullCnt; }
    int GetRemainPullCnt() const { return m_nRemainPullCnt; }
    /// The stage has tutorial markers.
    bool HasHelp() const { return m_bHelp; }
    /// A tutorial marker on the overlay at the record's point, or null when its template cannot be made.
    Object* CreateHelp(HelpData& data, bool backImage);
    void OpenHelp(bool backImage);
    /// Hides the markers and their darkening; `reopenOverlay` brings the playing overlay back.
    void CloseHelp(bool reopenOverlay);
    /// Every window of stage play over the overlay closes: the tutorial, the hint and the skip.
    void CloseHelpWindows();

    // Characters and focus.
    void onDieSpy(bool fire, bool secondDeath);
    /// Only while playing: the result camera will show that transform, shifted by `offsetX`.
    void SetFocusTarget(Object* target, float offsetX);
    /// The item-mount animation: the item flies from `start` (or the view's centre) to `target`, then `mount` runs.
    void selectItemReady(std::string_view item, Vec2 target, std::optional<Vec2> start, MountCallback mount);
    Spy* spy() const;

    // Cameras and the liquid camera.
    void SetWaterCamera(bool on);
    bool isWaterCameraOn() const;
    /// One liquid particle is gone.
    void CheckWaterMagma();
    void ShakeCamera();
    void onResultMoveCamera();
    int waterNum() const { return m_nWaterNum; }
    int fpsSlowWarning() const { return m_fpsSlowWarning; }
    int fpsSlowCount() const { return m_fpsSlowCnt; }
    /// One frame of the frame-rate guard with that unscaled frame time; the frame step calls it.
    void watchFrameRate(float unscaledSeconds);
    /// The frame step: the cameras follow the focused character, and the guard watches the frame rate.
    void frameStep();

    // Map building.
    /// The view that fits a stage frame of `w` x `h` stage pixels with bottom offset `by` into the visible area.
    static StageFit fitFrame(float w, float h, float by, float visibleW, float visibleH);
    /// The stage frame with the library's merged in; `by` gets the summed bottom offset, which also becomes "y".
    static Json mergeFrame(const Json& root, const Json& lib, float& by);
    /// The fitted view of the current stage.
    const StageFit& fit() const { return m_fit; }
    float bottomY() const { return m_bottomY; }
    /// A point in the stage's pixels (y up from the bottom offset) in world units.
    Vec2 stageToWorld(Vec2 pixels) const { return {(pixels.x - m_frameX) / 100, (pixels.y - m_by) / 100}; }
    const ShadowData* getShadowInfo(std::string_view bodyName) const;
    /// Builds a stage from its root and library root; what `StageMng::ReadStage` calls back.
    void onStageRecv(const Json& root, const Json& lib);

    // The scene's stage objects: every body, character, rope and rail lives below these.
    zTemplatePoolDB& bodyPool() { return *m_poolPrefab; }
    zTemplatePoolDB& characterPool() { return *m_poolCharacter; }
    zTemplates& ropeCache() { return *m_prefabRope; }
    zTemplates& railCache() { return *m_InGame; }

protected:
    void awake() override;
    void update() override;
    void destroyed() override;

private:
    void setUp();
    void log(std::string_view step) const;
    void Open();
    void LoadStage();
    void onStartReady();
    void CheckNetwork(std::string_view answer);
    void finishResultMove();
    void followFocus();
    float focusOffsetY() const;

    void readyWaterCamera();
    void showHintButton(bool show);

    /// False when a body is not a whole body array: the stage is then not played.
    bool buildMap(const Json& root, const Json& lib);
    void drawBackground(const Json& map, const Json& lib);
    void drawInBackground(const Json& map, const Json& lib, const Json& frame);
    bool parseMap(Json& map, const Json& frame);
    void buildBody(Json& body, const Json& frame);
    void buildPin(Vec2 at, Vec2 scale, float rotation, int order, const Json& options);
    /// A rope, or a rail, from its body: placed at the hung point and bound at the stage's announcement.
    void buildRope(bool rope, Vec2 at, float scale, float rotation, const Json& options);
    void buildCharacter(std::string_view folder, const std::string& name, Vec2 at, Vec2 scale, const Json& texts);
    void buildHelp(const std::string& folder, const std::string& name, Vec2 at, Vec2 scale, float rotation,
                   const Json::Array& element);
    void buildThing(const std::string& folder, const std::string& name, Vec2 at, Vec2 scale, float rotation,
                    const Json::Array& element);
    void parseShadowData();
    void captureInBackground();

    Main* m_cMain = nullptr;
    bool m_bCreate = false;
    std::unique_ptr<zTemplates> m_InGame, m_prefabRope, m_prefabHelp;
    std::unique_ptr<zTemplatePoolDB> m_poolPrefab, m_poolCharacter;
    int m_nPinNo = 1, m_nTrap1No = 1, m_nPotalNo = 1;
    std::map<std::string, ObjData, std::less<>> m_dicObjData;
    std::map<std::string, ShadowData, std::less<>> m_dicShadowData;
    Handle<Object> m_tfFocusTarget, m_tfFocusTargetFollow;
    Vec2 m_vec2FocusTarget;
    Handle<Component> m_cSpy;
    StageFit m_fit;
    float m_by = 0;
    /// The skin of this stage's walls and floor ("walls NAME"); empty for the plain ones.
    std::string m_wallSkin;
    float m_frameX = 0;
    float m_bottomY = 0;
    Handle<Object> m_objHint;
    std::map<int, int> m_dicRope;
    int m_nRope = 0;
    bool m_bResultOK = false;
    StageType m_state = StageType::Ready;
    float m_fDeltaTime = 1.0f / 60;
    MissionType m_missionTypeReal = MissionType::None;
    bool m_bAutoHint = false;
    bool m_bHelp = false;
    bool m_bHardMode = false;
    int m_nMission = 0;
    int m_nWaterNum = 0;
    int m_fpsSlowCnt = 0;
    int m_fpsSlowWarning = 0;
    int m_nRemainPullCnt = 0;
    float m_fResultCameraScale = 0;
    bool m_bShowInterstitial = false;
    bool m_bOnceInitWaterCamera = false;
};

} // namespace tw
