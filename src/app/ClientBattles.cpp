#include "ClientBattles.h"
#include "ClientDrops.h"
#include "Schedule.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "contexts/InputContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleModes.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/Records.h"
#include "game/base/meta/RandomService.h"
#include "game/base/ZRException.h"
#include "game/battle/Assembly.h"
#include "game/battle/EntityManageService.h"
#include "game/battle/LogicService.h"
#include "game/battle/LootDrops.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/kits/SkillPlacementViews.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/battle/spawn/SpawnUtil.h"
#include "game/battle/monsters/MonsterSkill.h"
#include "game/battle/systems/BattleSystems.h"
#include "game/battle/step/MissileViews.h"
#include "game/battle/kits/AnchorViews.h"
#include "game/contexts/Feature.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/ViewConstantService.h"
#include "game/meta/WorldRenderers.h"
#include "game/meta/ViewService.h"
#include "game/root/Contexts.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/views/UnitViewServices.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "game/views/battle/missiles/MissileViews.h"
#include "game/views/cache/GameObjectPoolController.h"
#include "game/views/camera/CameraServices.h"
#include "game/views/camera/EntryBandFrame.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/viewdata/EffectData.h"
#include "game/viewdata/FieldConfig.h"
#include "game/views/effect/SimpleEffectView.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/effect/EffectSoundPlayer.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/field/BattleSceneController.h"
#include "game/views/field/BattleSkillDirector.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/scene/SceneControllers.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/views/field/BattleField.h"
#include "game/views/field/BattleRoot.h"
#include "game/views/field/BattleCameraPort.h"
#include "game/views/field/ViewEventController.h"
#include "game/views/field/MainBattleMaskDirector.h"
#include "game/views/sound/AudioPorts.h"
#include "game/views/sound/SfxResumeOrStopHelper.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/camera/BattleFieldCameraIdle.h"
#include "game/views/camera/BattleFieldCameraZoom.h"
#include "game/views/helpers/FieldHelpers.h"
#include "platform/engine/AnimationClock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/Task.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <utility>

namespace App {

namespace {

namespace GD = GameData::JsonObject;

const Views::ActiveSkill::ActiveSkillEffectSO* SkillEffectOf(const Meta::IViewConstantService* constants,
                                                              const std::string& key) {
    return constants != nullptr ? constants->GetActiveSkillEffectSO(key) : nullptr;
}

std::int32_t GroupYPosBase(const Meta::IViewConstantService* constants, const std::string& viewID, std::int32_t index) {
    const auto* so = SkillEffectOf(constants, viewID);
    if (so == nullptr || index < 0 || static_cast<std::size_t>(index) >= so->effectGroupDataList.size()) return 0;
    return static_cast<std::int32_t>(so->effectGroupDataList[static_cast<std::size_t>(index)].yPosBaseType);
}

// What the monster skills read of the view data: the skill-effect assets and effect groups of
// the view-constant service, and the spawner line of the battle's field.
class ClientMonsterViews final : public Battle::Monsters::IMonsterSkillViews {
public:
    ClientMonsterViews(const Meta::IViewConstantService* constants, BattleContext& battle)
        : constants_(constants), battle_(battle) {}
    std::optional<std::vector<float>> SkillEffectValues(const std::string& key) const override {
        const auto* so = SkillEffectOf(constants_, key);
        if (so == nullptr) return std::nullopt;
        return so->values;
    }
    std::optional<std::vector<Battle::Monsters::SkillEffectEntry>> SkillEffectEntries(const std::string& key) const override {
        const auto* so = SkillEffectOf(constants_, key);
        if (so == nullptr) return std::nullopt;
        std::vector<Battle::Monsters::SkillEffectEntry> out;
        out.reserve(so->effectDatas.size());
        for (const auto& d : so->effectDatas) {
            Battle::Monsters::SkillEffectEntry e;
            e.prefabID = d.prefabID;
            e.scale = d.scale;
            e.revisedPos = d.revisedPos;
            e.faceDirType = static_cast<std::int32_t>(d.faceDirType);
            e.lifeTime = d.lifeTime;
            e.fadeOutStartTime = d.controlData.fadeOutStartTime;
            e.ghostingDisableStartTime = d.controlData.ghostingDisableStartTime;
            out.push_back(std::move(e));
        }
        return out;
    }
    std::int32_t EffectGroupYPosBase(const std::string& viewID, std::int32_t index) const override {
        return GroupYPosBase(constants_, viewID, index);
    }
    float SpawnerYPos() const override { return constants_ != nullptr ? constants_->GetSpawnerYPos(battle_) : 0.0f; }

private:
    const Meta::IViewConstantService* constants_;
    BattleContext& battle_;
};

// Where the kits' skin-placed skill effects stand: on the spawner line when the skin's first
// effect group is based there.
class ClientSkillPlacement final : public Battle::Kits::ISkillPlacementViews {
public:
    ClientSkillPlacement(const Meta::IViewConstantService* constants, BattleContext& battle)
        : constants_(constants), battle_(battle) {}
    bool OnSpawnerLine(const std::string& viewID) const override { return GroupYPosBase(constants_, viewID, 0) != 0; }
    float SpawnerYPos(const std::string&) const override {
        return constants_ != nullptr ? constants_->GetSpawnerYPos(battle_) : 0.0f;
    }

private:
    const Meta::IViewConstantService* constants_;
    BattleContext& battle_;
};

// The skill director's sounds through the client's audio controller (silent while there is none).
class ClientAudio final : public Views::Sound::IAudioController {
public:
    void SetSoundRegion(const std::string& region) override { Controllers::AudioController::SetRegion(region); }
    void ResumeGroup(const std::string& group) override {
        if (auto* audio = Controllers::AudioController::instance()) audio->ResumeSFXGroup(group);
    }
    void StopGroup(const std::string& group) override {
        if (auto* audio = Controllers::AudioController::instance()) audio->StopSFXGroup(group);
    }
    void QueueSFX(const std::string& soundID, float delay) override {
        if (auto* audio = Controllers::AudioController::instance()) audio->QueueSFX(soundID, delay);
    }
    void PlaySFX(const std::string& region, const std::vector<std::string>& soundIDs) override {
        Controllers::AudioController::PlaySFX(region, soundIDs);
    }
};

// What the kits read of the view data: the skin-effect tables of the assets and the view
// constants' effect groups.
class ClientKitViews final : public Battle::Kits::IKitViewData {
public:
    ClientKitViews(Meta::IEngineAssetService* assets, const Meta::IViewConstantService* constants) : constants_(constants) {
        if (assets != nullptr) skins_ = std::make_unique<Battle::Kits::AssetKitViewData>(*assets);
    }
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override {
        return skins_ ? skins_->SkinEffectID(family, viewID, key) : std::nullopt;
    }
    const Meta::IViewConstantService* ViewConstants() const override { return constants_; }

private:
    std::unique_ptr<Battle::Kits::AssetKitViewData> skins_;
    const Meta::IViewConstantService* constants_;
};

// Where a unit's bone stands on the field: the bone of the unit view bound to its entity.
std::optional<Battle::Vector2> UnitBonePosition(const BattleEntity& unit, const std::string& boneName) {
    auto* battle = dynamic_cast<BattleContext*>(&unit.context());
    if (battle == nullptr || !unit.hasId() || !battle->hasBattleObjectLookupService()) return std::nullopt;
    Engine::SceneObject* object = battle->ObjLookup()->GetGameObject(unit.id().Value);
    if (object == nullptr) return std::nullopt;
    if (auto* view = object->GetComponent<Views::Battle::BattleUnitView>()) return view->GetUnitBonePositionInField(boneName);
    // An effect shown for the entity: its bones stand in the field it is shown in.
    if (auto* effect = object->GetComponent<Views::Effect::SimpleEffectView>()) return effect->GetBonePosition(boneName);
    return std::nullopt;
}

}  // namespace

// The view service of battles built without one (tests, benchmarks): a preload makes the
// shortfall in the pools at once and tells the battle's manager so in the same step.
class InstantViewService final : public Meta::IViewService {
public:
    using Preload = std::function<void(const std::unordered_map<std::string, int32_t>&, const std::string&)>;
    explicit InstantViewService(Preload preload) : preload_(std::move(preload)) {}
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& counts, const std::string& battleName, bool) override {
        preload_(counts, battleName);
    }

private:
    Preload preload_;
};

// What the battle views reach outside their objects: the battle's effect controller and its
// pools (effects, damage numbers, texts, death effects), the battle field's world interface
// canvas and its HP bars from the battles' interface pools, the client's audio controller (the
// window's mixer, or the recording stand-in headless), the field configuration's death effects,
// the battle logic's queries, the view constants' chain materials, the battles' random streams
// and the cameras' focus events. Headless it all happens as in a window: what shows is in the
// field's draw list (and the screenshots), what plays is kept by the audio stand-in.
class ClientUnitViewServices final : public Views::Battle::UnitViewServices {
public:
    ClientUnitViewServices(const ClientBattles::Env& env, Views::Camera::UnitFocusEventBus& focus)
        : env_(env), focus_(focus) {}
    // The field's effect controller and battle field, once they are made (none before: nothing
    // shows).
    void Bind(Views::Effect::BattleEffectController* effects, Views::Field::BattleField* field) {
        effects_ = effects;
        field_ = field;
    }
    bool IsTestBuild() const override { return env_.isTestBuild; }
    Meta::IEngineAssetService* Assets() const override { return env_.assets; }
    // The game time of the frame the views are updated in: per frame the battles may have
    // stepped several fixed steps (or none), and what the views move or count down each frame
    // has to keep up with them. Before the first frame, one fixed step.
    float FrameDeltaTime() const override { return frameDeltaTime >= 0 ? frameDeltaTime : env_.fixedDeltaTime; }
    float frameDeltaTime = -1;
    BattleManagerContext* BattleManagerFor(const std::string& battleName) const override {
        return env_.contexts != nullptr ? env_.contexts->battleManager(battleName) : nullptr;
    }

    // A delayed effect is queued on the controller (it shows when due, so none is returned). An
    // effect shown at once is set up in one record kept from show to show, so that a steady
    // fight's hits take their objects from the pools and allocate nothing.
    Engine::SceneObject* ShowSimpleEffect(const Views::Battle::SimpleEffectRequest& r) override {
        if (effects_ == nullptr || r.effectID.empty()) return nullptr;
        const std::string& battleName = r.battleName != nullptr ? *r.battleName : kNoBattle;
        const Battle::Vector2 pos{r.localPosition.x, r.localPosition.y};
        if (r.delay > 0) {
            effects_->ShowSimpleEffectWithDelay(r.parent, pos, r.faceDir, r.effectID, battleName, r.delay, r.scale,
                                                r.lifeTime, r.layerByY);
            return nullptr;
        }
        Views::Effect::EffectData& data = effectData_;
        data.pos = pos;
        data.behaviorType = Views::Effect::EffectBehaviorType::Fixed;
        data.faceDirType = Views::Effect::EffectFaceDirType::FollowUnit;
        data.faceDir = r.faceDir;
        data.revisedPos = {};
        data.layeredByYPos = r.layerByY;
        data.prefabID.assign(r.effectID);
        data.scale = r.scale;
        data.lifeTime = r.lifeTime;
        data.startRandomFrame = false;
        data.controlData = {};
        data.battleEntity = nullptr;
        data.Initialize(battleName);
        Views::Effect::SimpleEffectView* view = effects_->ShowSimpleEffect(data, r.parent, battleName);
        return view != nullptr ? view->gameObject() : nullptr;
    }
    void FinishSimpleEffect(Engine::SceneObject& effect) override {
        if (auto* view = effect.GetComponent<Views::Effect::SimpleEffectView>()) view->TriggerLifeTimeFinishedEvent();
    }
    Engine::SceneObject* WorldUICanvas() override { return field_ != nullptr ? &field_->WorldUICanvas() : nullptr; }
    // Without the packages there are no bar templates: the units go without bars. With them a
    // bar template the packages lack fails in the interface pool ("failed to load <path>").
    Views::Battle::IUnitHpBar* GetUnitUIFor(bool forMob, const std::string& battleName) override {
        if (field_ == nullptr || env_.assets == nullptr) return nullptr;
        Engine::SceneObject* object = field_->GetUnitUIFor(forMob, battleName);
        if (object == nullptr) return nullptr;
        if (auto* bar = object->GetComponent<Views::Components::BattleUnitUI>()) return bar;
        // An object without the bar component is no bar: it goes straight back.
        field_->ReturnUnitUI(*object, forMob, battleName);
        return nullptr;
    }
    void ReturnUnitUI(Views::Battle::IUnitHpBar& unitUI, const std::string& battleName) override {
        auto* bar = dynamic_cast<Views::Components::BattleUnitUI*>(&unitUI);
        if (field_ == nullptr || bar == nullptr || bar->gameObject() == nullptr) return;
        field_->ReturnUnitUI(*bar->gameObject(), bar->ForMob, battleName);
    }
    // The audio controller plays a battle's sound only while that battle is the sound region
    // (never the idle battle's).
    void PlaySFX(const std::string& battleName, const std::string& soundID) override {
        if (!soundID.empty()) Controllers::AudioController::PlaySFX(battleName, soundID);
    }
    void PlayPlainSFX(const std::string& soundID, bool loop) override {
        if (!soundID.empty()) Controllers::AudioController::PlaySFX(soundID, loop);
    }
    std::string DeadEffectPathFor(BattleEntity& unit, bool isBoss, bool isAirborne) const override {
        const GD::Unit* gdUnit = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
        if (gdUnit == nullptr || env_.assets == nullptr) return {};
        const auto config = Battle::BattleDeadEffectConfig::Get(env_.assets);
        return config != nullptr ? std::string(config->GetEffectPathFor(*gdUnit, isBoss, isAirborne)) : std::string();
    }

    void OnFocusOnEvent(const std::string& battleName, std::int32_t unitEid) override { focus_.TriggerFocusOn(battleName, unitEid); }
    void OnFocusOffEvent(const std::string& battleName, std::int32_t unitEid) override {
        focus_.TriggerFocusOff(battleName, unitEid);
    }
    bool IsBtlUnitCCFear(BattleEntity& unit) const override {
        auto* battle = dynamic_cast<BattleContext*>(&unit.context());
        Battle::LogicService* logic = battle != nullptr ? battle->LogicService() : nullptr;
        return logic != nullptr ? logic->IsBtlUnitCCFear(unit) : UnitViewServices::IsBtlUnitCCFear(unit);
    }
    WorldContext* World() const override { return env_.contexts != nullptr ? &env_.contexts->world() : nullptr; }
    const GD::IGameData* GameData() const override { return env_.gameData; }
    std::string DadiduzaChainMaterialFor(const std::string& viewID) const override {
        return Chain(viewID, "DADIDUZA_CLASSIC", &Meta::IViewConstantService::Dadiduza_GetChainMaterialByID);
    }
    std::string DoviChainMaterialFor(const std::string& viewID) const override {
        return Chain(viewID, "DOVI_CLASSIC_SUBUNIT", &Meta::IViewConstantService::Dovi_GetChainMaterialByID);
    }
    Meta::IRandomService* BattleRandom() const override { return env_.random; }

private:
    using ChainLookup = std::string (Meta::IViewConstantService::*)(const std::string&) const;
    std::string Chain(const std::string& viewID, const char* classic, ChainLookup lookup) const {
        if (env_.viewConstants == nullptr) return {};
        std::string material = (env_.viewConstants->*lookup)(viewID);
        if (material.empty()) material = (env_.viewConstants->*lookup)(classic);
        return material;
    }
    inline static const std::string kNoBattle;
    const ClientBattles::Env& env_;
    Views::Camera::UnitFocusEventBus& focus_;
    Views::Effect::BattleEffectController* effects_ = nullptr;
    Views::Field::BattleField* field_ = nullptr;
    Views::Effect::EffectData effectData_;
};

// The battle scene's fade mask ("FadeMask" among the scene's roots), as the mask director
// drives it. The director asks for a fade to opaque after the mask's start interval or at once;
// the mask's own call takes whether it starts at once.
class SceneFadeMask final : public Views::Field::IFadeMask {
public:
    explicit SceneFadeMask(UI::FadeMask& mask) : mask_(mask) {}
    void ResetFadeMask(bool transparentNow) override { mask_.ResetFadeMask(transparentNow); }
    void FadeIn() override { mask_.FadeIn(); }
    void FadeOut(bool afterStartInterval) override { mask_.FadeOut(!afterStartInterval); }

private:
    UI::FadeMask& mask_;
};

// The presentation the headless client has no speaker for: the music player keeps its battle,
// the interface hub has no menus open.

class HeadlessBgm final : public Views::Sound::IBgmPlayer {
public:
    void PlayBattleBGM(const std::string& battleName) override { playing = battleName; }
    void SetTurnOnOff(bool on) override { this->on = on; }
    std::string playing;
    bool on = true;
};

class HeadlessBattleUi final : public Views::Field::IBattleUi {
public:
    void ShowIdleBattleUI() override { idleShown = true; }
    void HideIdleBattleUI() override { idleShown = false; }
    bool IsAnyMenuModalWindowOpened() const override { return false; }
    void CloseLoadingWindow(const std::string&) override {}
    void RebootGame() override {}
    void SetValuBoardTouch(bool) override {}
    bool idleShown = false;
};

// Where the battle scene's controller finds the interface's gold board.
constexpr std::string_view kGoldBoardPath =
    "UIMainRoot/BattleSceneUI/MainBase/SafeAreaPanel1/Contents/ValuBoard/BoardMain/BoardGoldWithGauge";

// The battle cameras' screen, whatever the window's size.
constexpr float kCameraScreenWidth = 1920, kCameraScreenHeight = 1080;
// The part of the battle screens their panels leave free for the field's units (camera screen
// pixels from the bottom): their stage title and the counters under it (the field battle's enemy
// count and time, an incident's step and gauge panel) take the top 160 of their 720 pixels, their
// hero cards the bottom 192.
constexpr Views::Camera::FreePart kFieldFreePart{kCameraScreenHeight * 192.0f / 720.0f,
                                                 kCameraScreenHeight*(1.0f - 160.0f / 720.0f)};

// What the battle cameras reach: the battles, the interface's screen spaces (a full-width band
// of a 1920 x 1080 screen), the frame time, their own tweens and the unit focus events.
class ClientCameraServices final : public Views::Camera::CameraServices {
public:
    ClientCameraServices(Contexts& contexts, Views::Camera::UnitFocusEventBus& focus, Meta::IEngineAssetService* assets)
        : contexts_(contexts), focus_(focus), assets_(assets) {}
    BattleContext* BattleFor(const std::string& battleName) const override { return contexts_.battle(battleName); }
    BattleManagerContext* BattleManagerFor(const std::string& battleName) const override {
        return contexts_.battleManager(battleName);
    }
    Views::Camera::UIScreenSpace* ScreenSpace() const override { return screen; }
    Views::Camera::UIScreenSpace* IdleBattleScreenSpace() const override { return idleScreen; }
    float DeltaTime() const override { return dt; }
    Engine::TweenerRunner& Tweens() const override { return tweens; }
    Views::Camera::UnitFocusEventBus* FocusEvents() const override { return &focus_; }
    const Engine::InputState* Input() const override { return hasInput ? &input : nullptr; }
    // A battle's scripted camera opening from the packages; an unreadable one is passed over (the
    // camera then plays its plain opening) with a warning.
    std::shared_ptr<const Battle::BattleCameraIntroConfig> CameraIntroFor(
        const std::string& battleName) const override {
        try {
            return Battle::BattleCameraIntroConfig::ForBattleName(assets_, battleName);
        } catch (const std::exception& failure) {
            ZR::Log::Warning("The camera opening of " + battleName + " is passed over: " + failure.what());
            return nullptr;
        }
    }

    Views::Camera::UIScreenSpace* screen = nullptr;
    Views::Camera::UIScreenSpace* idleScreen = nullptr;
    Engine::InputState input;  // the window's pointer input in the cameras' screen pixels
    bool hasInput = false;
    float dt = 0;
    mutable Engine::TweenerRunner tweens;

private:
    Contexts& contexts_;
    Views::Camera::UnitFocusEventBus& focus_;
    Meta::IEngineAssetService* assets_;
};

struct ClientBattles::Impl : IWorldAnyBattleStatusChangedEventListener {
    Env env;
    std::vector<std::string> names;
    Views::Camera::UnitFocusEventBus focusEvents;
    ClientUnitViewServices viewServices;
    // The loot-drop views' configuration and the interface's chest box (on the event bus of the
    // interface of the moment).
    ClientDropViewServices dropServices{env.assets, [] { return UI::GameInst::EventManager; }};
    // The interface's screen spaces the cameras subscribe to (the entry battles' and the idle
    // battle's); they outlive them.
    Engine::SceneObject screenSpace{"ScreenSpace"};
    Engine::SceneObject idleScreenSpace{"IdleBattleScreenSpace"};
    // The cameras' services: they outlive the cameras, whose disable hooks leave them.
    ClientCameraServices cameraServices;
    // The battle scene: the pools, the battle field and the two cameras.
    Engine::Scene scene;
    Engine::SceneObject& poolRoot = scene.Add(std::make_unique<Engine::SceneObject>("GameObjectPoolController"));
    Engine::SceneObject& fieldRoot = scene.Add(std::make_unique<Engine::SceneObject>("BattleField"));
    Engine::SceneObject& cameraRoot = scene.Add(std::make_unique<Engine::SceneObject>("BattleCameras"));
    Views::Camera::BattleFieldCameraIdle* idleCamera = nullptr;
    Views::Camera::BattleFieldCameraZoom* entryCamera = nullptr;
    std::unique_ptr<Views::Field::BattleCameraPort> idlePort, entryPort;
    std::unique_ptr<Engine::AnimationClock> animation;
    ClientAudio audio;
    // Showing a battle sets the sound region to it and resumes the battle effects' group; hiding
    // it stops the group.
    Views::Sound::SfxResumeOrStopHelper sfxResumeStop{&audio};
    std::unique_ptr<Views::Field::ViewEventController> viewEvents;
    // The fade mask over the field, on the battle scene's game time; it makes its image from the
    // battle package's "Mask" template.
    Engine::Clock maskClock;
    Engine::ServiceSet maskServices;
    Engine::SceneObject& maskObject = scene.Add(std::make_unique<Engine::SceneObject>("FadeMask"));
    std::unique_ptr<SceneFadeMask> fadeMask;
    HeadlessBgm bgm;
    HeadlessBattleUi battleUi;
    std::unique_ptr<Views::Field::MainBattleMaskDirector> maskDirector;
    std::unique_ptr<Views::Field::BattleField> field;
    std::unique_ptr<Views::Cache::GameObjectPoolController> pools;
    std::unique_ptr<Views::Effect::BattleEffectController> effects;
    std::unique_ptr<Views::Field::BattleSkillDirector> skillDirector;
    // The battle scene's controller: enabled from `Setup` to `TearDown`, started at the first
    // frame after the first `Setup` (the interface's hub is open then).
    std::unique_ptr<Views::Field::BattleSceneController> sceneController;
    bool sceneStarted = false;
    std::unique_ptr<Views::Field::BattleRoot> root;
    std::unique_ptr<Battle::Manager::BattleDriver> driver;
    std::map<std::string, std::pair<std::unique_ptr<Feature>, std::unique_ptr<Feature>>, std::less<>> stepTrees;
    WorldEntity* statusListener = nullptr;
    std::vector<Fault> faults;
    std::vector<std::string> faulted;  // failed since the last step, to be ended (RecoverFaulted)
    // The battles' assemblies, in step order, and the random service their start calls seed
    // them through.
    std::unique_ptr<Battle::AssembledStreams> streams;
    std::map<std::string, std::unique_ptr<Battle::Assembly>, std::less<>> assemblies;
    InstantViewService instantViews{[this](const std::unordered_map<std::string, int32_t>& counts, const std::string& name) {
        pools->PreloadUnitsSync(counts, name);
        BattleManagerContext* manager = Manager(name);
        if (manager != nullptr && manager->btlMgrStateEntity() != nullptr) manager->btlMgrStateEntity()->isBtlMgrPreloadUnitFinished(true);
    }};

    explicit Impl(Env e)
        : env(std::move(e)), viewServices(env, focusEvents), cameraServices(*env.contexts, focusEvents, env.assets) {
        if (env.views == nullptr) env.views = &instantViews;
        if (env.battleNames.empty())
            for (std::string_view n : GameConsts::BattleNameConst::BattleNames) names.emplace_back(n);
        else
            names = env.battleNames;
        if (env.random == nullptr) throw ZRException("The client's battles need a random service");
        streams = std::make_unique<Battle::AssembledStreams>(*env.random);
        for (const std::string& n : names) {
            auto assembly = std::make_unique<Battle::Assembly>(AssemblyEnv(n));
            streams->Add(*assembly);
            assemblies.emplace(n, std::move(assembly));
        }
        if (!env.sharedFloat) env.sharedFloat = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
        if (!env.sharedInt)
            env.sharedInt = [](std::int32_t min, std::int32_t max) { return Q407::Helper::Utils::RandIntIn(min, max); };

        Views::Cache::GameObjectPoolController::Env p;
        p.caches.assets = env.assets;
        p.caches.viewServices = &viewServices;
        p.caches.dropServices = &dropServices;
        p.caches.gdUnit = [this](const std::string& id) -> const GD::Unit* {
            return env.gameData != nullptr ? env.gameData->Get<GD::Unit>(std::string_view(id)) : nullptr;
        };
        p.input = &env.contexts->input();
        p.world = &env.contexts->world();
        p.tasks = nullptr;  // the preload makes the shortfall at once
        pools = std::make_unique<Views::Cache::GameObjectPoolController>(poolRoot, std::move(p));
        Views::IGameObjectPoolController::SetCurrent(pools.get());
        field = std::make_unique<Views::Field::BattleField>(fieldRoot, pools.get());
        pools->SetBattleField(&fieldRoot, &field->BackgroundBase());

        Views::Effect::BattleEffectController::Env fx;
        fx.pools = pools.get();
        fx.showBattleEffect = [] { return GameConsts::OptimizationValue::IsShowBattleEffect(); };
        fx.battleManager = [this](const std::string& n) { return Manager(n); };
        fx.random = [this](float min, float max) { return env.sharedFloat(min, max); };
        effects = std::make_unique<Views::Effect::BattleEffectController>(std::move(fx));
        viewServices.Bind(effects.get(), field.get());
        // The effect templates' sounds play through the client's audio.
        Views::Effect::EffectSoundPlayer::SetAudio(&audio);

        MakeCameras();
        UI::SceneEnv maskEnv;
        maskEnv.clock = &maskClock;
        maskEnv.assets = env.assets;
        maskServices.Set(std::move(maskEnv));
        maskObject.SetServices(&maskServices);
        fadeMask = std::make_unique<SceneFadeMask>(maskObject.AddComponent<UI::FadeMask>());
        Views::Field::MainBattleMaskDirector::Env mask;
        mask.mask = fadeMask.get();
        mask.ui = env.battleUi ? env.battleUi : &battleUi;
        mask.world = &env.contexts->world();
        mask.battleManager = [this](const std::string& n) { return Manager(n); };
        maskDirector = std::make_unique<Views::Field::MainBattleMaskDirector>(std::move(mask));
        Views::Field::BattleRoot::Env r;
        r.maskDirector = maskDirector.get();
        r.bgm = env.bgm ? env.bgm : &bgm;
        r.idleCamera = idlePort.get();
        r.entryCamera = entryPort.get();
        r.battleFieldTransform = &fieldRoot;
        r.battleField = field.get();
        r.time = env.time;
        r.battleManager = [this](const std::string& n) { return Manager(n); };
        r.setBattleActive = [this](std::string_view n, bool on) { SetActive(n, on); };
        r.isBattleActive = [this](std::string_view n) { return driver != nullptr && driver->IsActivated(n); };
        root = std::make_unique<Views::Field::BattleRoot>(std::move(r));
        if (env.services != nullptr) env.services->SetRef(root.get());
        Views::Battle::BattleBackgroundView::SetActiveCameraSource([this]() -> Views::Camera::BattleFieldCameraBase* {
            auto* port = dynamic_cast<Views::Field::BattleCameraPort*>(root->GetActiveBattleFieldCameraBase());
            return port != nullptr ? &port->camera() : nullptr;
        });
        Views::Field::ViewEventController::Env v;
        v.battleRoot = root.get();
        v.pools = pools.get();
        v.sfx = &sfxResumeStop;
        v.time = env.time;
        v.ui = env.battleUi ? env.battleUi : &battleUi;
        // The packages forget the templates no view holds any more, at once.
        v.startUnloadUnusedAssets = [assets = env.assets]() -> std::function<bool()> {
            if (auto* packages = dynamic_cast<Meta::EngineAssetBundleService*>(assets)) packages->UnloadUnusedAssets();
            return [] { return true; };
        };
        viewEvents = std::make_unique<Views::Field::ViewEventController>(std::move(v));
        viewEvents->OnEnable();
        Views::Field::BattleSkillDirector::Env d;
        d.battleRoot = root.get();
        d.effects = effects.get();
        d.audio = &audio;
        d.battle = [this](const std::string& n) { return env.contexts->battle(n); };
        skillDirector = std::make_unique<Views::Field::BattleSkillDirector>(std::move(d));
        Views::Field::BattleSceneController::Env sc;
        sc.start = &env.contexts->start();
        sc.pools = pools.get();
        sc.ui = env.battleUi ? env.battleUi : &battleUi;
        sc.audio = &audio;
        sc.bgm = env.bgm ? env.bgm : &bgm;
        sc.sfxOn = !env.sfxOn || env.sfxOn();
        sc.bgmOn = !env.bgmOn || env.bgmOn();
        sceneController = std::make_unique<Views::Field::BattleSceneController>(std::move(sc));
        Views::Effect::EffectData::SetBonePositionLookup(&UnitBonePosition);
        if (!env.playSFX) env.playSFX = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        // The engine steps the field's skeletons every fixed step and its tweens every frame.
        if (env.loop != nullptr) animation = std::make_unique<Engine::AnimationClock>(*env.loop, scene);
        SortWorldRenderersByRow();
    }

    // The field's "World - Stand" renderers of the templates the asset service prepares draw in
    // the rows of the shown battle: each template load binds their row sorting to this field.
    // A template kept beyond these battles holds the rows weakly: it sorts into row 0 then.
    struct Rows {
        Views::Field::BattleRoot* root = nullptr;
        Meta::IEngineAssetService* assets = nullptr;
        std::string battle;
        Battle::BattlePositionConfig positions;
        // The row of a height in the shown battle's rows (its position asset, read once a battle).
        std::int32_t Of(float y) {
            const std::string& shown = root->GetActiveBattleName();
            if (shown.empty()) return 0;
            if (shown != battle) {
                battle = shown;
                positions = Battle::BattlePositionConfig::ForBattleName(assets, shown);
            }
            return Battle::Spawn::SpawnUtil::GetYSlotIndex(positions, y);
        }
    };
    std::shared_ptr<Rows> rows;
    void SortWorldRenderersByRow() {
        rows = std::make_shared<Rows>();
        rows->root = root.get();
        rows->assets = env.assets;
        Meta::SetWorldRendererSetup(
            [field = fieldRoot.name(), weak = std::weak_ptr<Rows>(rows)](Engine::SceneObject& object) {
                auto* sort = object.GetComponent<Views::Helpers::WorldRendererComp>();
                if (sort == nullptr) sort = &object.AddComponent<Views::Helpers::WorldRendererComp>();
                sort->SetField(field, [weak](float y) {
                    const std::shared_ptr<Rows> held = weak.lock();
                    return held != nullptr ? held->Of(y) : 0;
                });
            });
    }

    void MakeCameras() {
        cameraServices.screen = &screenSpace.AddComponent<Views::Camera::UIScreenSpace>();
        cameraServices.screen->SetRect(0, 28, kCameraScreenWidth, 1024);
        cameraServices.idleScreen = &idleScreenSpace.AddComponent<Views::Camera::UIScreenSpace>();
        cameraServices.idleScreen->SetRect(0, 28, kCameraScreenWidth, 1024);
        auto make = [this](const char* name) -> Engine::SceneObject& {
            auto object = std::make_unique<Engine::SceneObject>(name);
            object->SetLocalPosition({0, 0, -10});
            Engine::SceneObject& o = cameraRoot.AddChild(std::move(object));
            auto& camera = o.AddComponent<Engine::Camera>();
            camera.screenWidth = kCameraScreenWidth;
            camera.screenHeight = kCameraScreenHeight;
            return o;
        };
        idleCamera = &make("IdleBattleCamera").AddComponent<Views::Camera::BattleFieldCameraIdle>();
        entryCamera = &make("EntryBattleCamera").AddComponent<Views::Camera::BattleFieldCameraZoom>();
        idleCamera->SetServices(&cameraServices);
        // The lobby's band between its side columns is wide and low: closer than 0.75 of its
        // largest size, a column of units standing together would reach over the lobby's title.
        idleCamera->MIN_ORTHOGRAPHIC_SIZE_RATE = 0.75f;
        entryCamera->SetServices(&cameraServices);
        entryInitialSize = entryCamera->INITIAL_ORTHOGRAPHIC_SIZE;
        entryMinSizeRate = entryCamera->MIN_ORTHOGRAPHIC_SIZE_RATE;
        idlePort = std::make_unique<Views::Field::BattleCameraPort>(*idleCamera);
        entryPort = std::make_unique<Views::Field::BattleCameraPort>(*entryCamera);
    }

    // The entry battles' band as the hub lays it (camera screen pixels), once the hub has one.
    struct Band {
        float left = 0, bottom = 0, width = 0, height = 0;
    };
    std::optional<Band> entryHome;
    // The entry camera's own starting size and closest zoom rate, which a battle's frame raises.
    float entryInitialSize = 0, entryMinSizeRate = 0;
    // Lays the entry band for a battle shown in it: the battle's units with their HP bars stand
    // under the battle screen's title and counters (an idle battle leaves the band at home).
    std::string standBattle;  // the battle whose stand `stand` is
    Views::Camera::FieldStand stand;
    void FrameEntryBand(const std::string& battle) {
        if (!entryHome || cameraServices.screen == nullptr || entryCamera == nullptr) return;
        const Band& home = *entryHome;
        Views::Camera::EntryBandFrame frame{home.bottom, entryInitialSize, entryMinSizeRate};
        if (!battle.empty() && !GameConsts::IsBattleMode(battle, GameConsts::BattleMode::Idle) &&
            !GameConsts::IsBattleMode(battle, GameConsts::BattleMode::Test)) {
            // The stand comes from the battle's position assets, read once per battle shown: the
            // band is framed every frame.
            if (battle != standBattle) {
                stand = Views::Camera::StandOf(Battle::BattlePositionConfig::ForBattleName(env.assets, battle),
                                               *Battle::EnemyGroupPositionConfig::Get(env.assets));
                standBattle = battle;
            }
            frame = Views::Camera::FrameEntryBand(home.width, home.height, home.bottom, kFieldFreePart, stand,
                                                  entryInitialSize, entryMinSizeRate);
        }
        entryCamera->INITIAL_ORTHOGRAPHIC_SIZE = frame.initialSize;
        entryCamera->MIN_ORTHOGRAPHIC_SIZE_RATE = frame.minSizeRate;
        Views::Camera::UIScreenSpace& space = *cameraServices.screen;
        if (std::fabs(home.left - space.x()) < 0.01f && std::fabs(home.width - space.width()) < 0.01f &&
            std::fabs(frame.bandBottom - space.y()) < 0.01f && std::fabs(home.height - space.height()) < 0.01f)
            return;
        space.SetRect(home.left, frame.bandBottom, home.width, home.height);
    }

    // Shows a battle (cameras, root, mask); a failure of the presentation leaves the battles
    // running and is told as a warning.
    void ShowBattleView(const std::string& name) {
        try {
            FrameEntryBand(name);
            viewEvents->ShowBattleView(name);
        } catch (const std::exception& failure) {
            ZR::Log::Warning("The battle view of " + name + " could not be shown: " + failure.what());
        }
    }

    void UpdateFrame(float deltaTime) {
        cameraServices.dt = deltaTime;
        viewServices.frameDeltaTime = deltaTime;
        try {
            if (driver && !sceneStarted) {
                sceneStarted = true;
                sceneController->SetGoldBoard(
                    env.findInterfaceObject ? env.findInterfaceObject(std::string(kGoldBoardPath)) : nullptr);
                sceneController->Start();
            }
            if (driver) sceneController->Update(deltaTime);
            maskClock.Tick(deltaTime);
            scene.Update();
            scene.LateUpdate();
            cameraServices.tweens.Step(deltaTime);
        } catch (const std::exception& failure) {
            if (!viewFailed) ZR::Log::Warning(std::string("The battle field's views stopped: ") + failure.what());
            viewFailed = true;
        }
    }
    bool viewFailed = false;

    ~Impl() override {
        TearDown();
        Meta::SetWorldRendererSetup({});
        if (env.services != nullptr && env.services->Find<Views::Field::BattleRoot>() == root.get())
            env.services->Clear<Views::Field::BattleRoot>();
        Views::Effect::EffectData::SetBonePositionLookup({});
        Views::Effect::EffectSoundPlayer::SetAudio(nullptr);
        viewServices.Bind(nullptr, nullptr);
        // The battle scene goes: its view event controller is disabled with it.
        if (viewEvents) viewEvents->OnDisable();
        if (maskDirector) maskDirector->RemoveListeners();
        Views::Battle::BattleBackgroundView::SetActiveCameraSource({});
        animation.reset();
        if (Views::IGameObjectPoolController::Current() == pools.get()) Views::IGameObjectPoolController::SetCurrent(nullptr);
    }

    BattleManagerContext* Manager(std::string_view name) const { return env.contexts->battleManager(name); }

    // A battle as the client builds it: over the client's services, with the bound missile
    // and anchor views, the kits' view data of the assets and the monster skills' and skill
    // placement's views of the view constants.
    Battle::Assembly::Env AssemblyEnv(const std::string& name) {
        Battle::Assembly::Env a;
        a.battle = env.contexts->battle(name);
        a.manager = Manager(name);
        a.world = &env.contexts->world();
        a.battleName = name;
        a.gameData = env.gameData;
        a.fixedDeltaTime = env.fixedDeltaTime;
        a.time = env.time;
        a.random = env.random;
        a.entityService = env.entityService;
        a.assets = env.assets;
        a.views = env.views;
        a.worldInst = env.worldInst;
        a.unitHelper = env.unitHelper;
        a.isTestBuild = env.isTestBuild;
        // Set by the caller, the shared generator serves the battles too.
        a.sharedFloat = env.sharedFloat;
        a.sharedInt = env.sharedInt;
        a.missileViews = [](BattleContext& battle, std::shared_ptr<Battle::Systems::IMissileViews> headless) {
            return std::make_shared<Views::Battle::Missiles::BoundMissileViews>(battle, std::move(headless));
        };
        a.anchorViews = [](BattleContext& battle, std::shared_ptr<Battle::Kits::IAnchorViews> headless) {
            return std::make_shared<Views::Battle::Missiles::BoundAnchorViews>(battle, std::move(headless));
        };
        if (a.battle != nullptr) {
            a.monsterViews = std::make_shared<ClientMonsterViews>(env.viewConstants, *a.battle);
            a.skillPlacement = std::make_shared<ClientSkillPlacement>(env.viewConstants, *a.battle);
        }
        if (env.assets != nullptr || env.viewConstants != nullptr)
            a.kitViews = std::make_shared<ClientKitViews>(env.assets, env.viewConstants);
        // Presentation hooks: loot drops on damage (on the battle's shared-kind generator, never
        // its rule stream: the drops are entities of the battle, so they must repeat with it) and
        // the manager's interface sounds.
        if (env.assets != nullptr && a.battle != nullptr) {
            a.dropEffectOnDamage = [this, name, assets = env.assets, battle = a.battle](BattleEntity& target) {
                Battle::LootDrops::Env drops = Battle::LootDrops::ClientEnv(assets);
                if (auto it = assemblies.find(name); it != assemblies.end()) {
                    Battle::Assembly* assembly = it->second.get();
                    drops.sharedFloat = [assembly](float min, float max) { return assembly->SharedFloat(min, max); };
                    drops.sharedInt = [assembly](std::int32_t min, std::int32_t max) { return assembly->SharedInt(min, max); };
                }
                Battle::LootDrops(*battle, std::move(drops)).AddDropEffectOnDamage(target);
            };
        }
        a.playSFX = [this](const std::string& soundID) {
            if (env.playSFX) env.playSFX(soundID);
        };
        a.onManagerFault = [this, name](const std::string& message) { OnFault(name, message); };
        a.onBattleFault = [this, name](const std::string& message) { OnFault(name, message); };
        return a;
    }

    // One fixed step of a battle as the driver steps it: the manager tree (after the battle's
    // rules before a step), then, when the manager ran through, the Battle tree (and the rules
    // after it).
    void StepManager(const std::string& name) {
        assemblies.at(name)->BeforeStep();
        driver->ManagerTree(name)->Step();
    }
    void StepBattle(const std::string& name) {
        if (driver->ManagerTree(name)->stopped()) return;
        Battle::Systems::BattleSystems* tree = driver->BattleTree(name);
        tree->Step();
        assemblies.at(name)->AfterBattleStep(*tree);
    }

    void OnFault(const std::string& name, const std::string& message) {
        faults.push_back({name, message});
        if (!GameConsts::IsBattleMode(name, GameConsts::BattleMode::Idle) &&
            std::find(faulted.begin(), faulted.end(), name) == faulted.end())
            faulted.push_back(name);
        if (env.onFault) {
            env.onFault(name, message);
        } else {
            ZR::Log::Warning(message);
        }
    }

    // The battles that failed since the last step, other than the idle battle, are ended here,
    // outside their own trees' steps, as their teardown would end them: switched off, wiped, the
    // World told they ended (the screens that follow them close on it), and the idle battle comes
    // back. A failed idle battle only stays stopped: nothing else could come back in its place.
    void RecoverFaulted() {
        if (faulted.empty() || !driver) return;
        const std::vector<std::string> names = std::exchange(faulted, {});
        WorldContext& world = env.contexts->world();
        for (const std::string& name : names) {
            SetActive(name, false);
            if (BattleContext* battle = env.contexts->battle(name)) Battle::EntityManageService(*battle).ResetBattle();
            if (BattleManagerContext* manager = Manager(name)) {
                std::vector<BattleManagerEntity*> entities;
                manager->GetEntities(entities);
                for (BattleManagerEntity* e : entities)
                    if (e->isEnabled() && !e->isDontDestroyOnReset()) e->Destroy();
            }
            world.CreateEntity()->AddWorldBattleStatusChangedEvent(name, false);
            ZR::Log::Warning("The battle " + name + " was ended after its failure; the idle battle comes back");
        }
        if (world.hasWorldEntryBattleStatus()) world.RemoveWorldEntryBattleStatus();
        const std::string idle(Views::Field::BattleRoot::kIdleBattle);
        if (!driver->IsActivated(idle)) root->RestartIdleBattle();
        ShowBattleView(idle);
    }

    void Setup() {
        if (driver) return;
        faults.clear();
        faulted.clear();
        driver = std::make_unique<Battle::Manager::BattleDriver>();
        for (const std::string& name : names) {
            assemblies.at(name)->AddTo(*driver);
            auto step = [this](const std::string& n, Tree kind) {
                auto tree = std::make_unique<Feature>(n + (kind == Tree::Manager ? "/BattleManagerSystems" : "/BattleSystems"));
                tree->Add<StepSystem>([this, n, kind] {
                    if (kind == Tree::Manager) {
                        StepManager(n);
                    } else {
                        StepBattle(n);
                    }
                });
                return tree;
            };
            stepTrees.emplace(name, std::make_pair(step(name, Tree::Manager), step(name, Tree::Battle)));
        }
        effects->RegisterReadyListeners(names);
        skillDirector->Start();
        sceneController->OnEnable();
        statusListener = env.contexts->world().CreateEntity();
        statusListener->AddWorldAnyBattleStatusChangedEventListener(this);
    }

    void TearDown() {
        if (!driver) return;
        if (statusListener != nullptr) {
            if (statusListener->hasWorldAnyBattleStatusChangedEventListener())
                statusListener->RemoveWorldAnyBattleStatusChangedEventListener(this);
            statusListener->Destroy();
            statusListener = nullptr;
        }
        effects->UnregisterReadyListeners();
        skillDirector->Stop();
        sceneController->OnDisable();
        for (const std::string& name : names) {
            SetActive(name, false);
            driver->ManagerTree(name)->TearDown();
            driver->BattleTree(name)->TearDown();
        }
        stepTrees.clear();
        driver.reset();
    }

    // A battle switched off takes its queued effects with it: the effects it queued last (the
    // death effects of its last fallen) would otherwise show over the battle shown after it.
    void SetActive(std::string_view name, bool on) {
        if (!driver) return;
        driver->SetActive(name, on);
        if (!on) DropQueuedEffects(name);
    }
    void DropQueuedEffects(std::string_view name) {
        for (const std::string& n : names)
            if (n == name) effects->DropQueued(n);
    }

    void OnWorldAnyBattleStatusChangedEvent(WorldEntity*, const std::string& battleName, bool activate) override {
        SetActive(battleName, activate);
    }

    Feature* StepTree(std::string_view name, Tree kind) {
        if (!driver || !driver->IsActivated(name)) return nullptr;
        auto it = stepTrees.find(name);
        if (it == stepTrees.end()) return nullptr;
        if (driver->ManagerTree(name)->stopped() || driver->BattleTree(name)->stopped()) return nullptr;
        return kind == Tree::Manager ? it->second.first.get() : it->second.second.get();
    }
};

ClientBattles::ClientBattles(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {}
ClientBattles::~ClientBattles() = default;

void ClientBattles::Setup() { impl_->Setup(); }
void ClientBattles::TearDown() { impl_->TearDown(); }
bool ClientBattles::IsSetUp() const { return impl_->driver != nullptr; }
void ClientBattles::StartIdleBattle() { impl_->root->RestartIdleBattle(); }
Meta::IRandomService& ClientBattles::Random() { return *impl_->streams; }
void ClientBattles::SetActive(std::string_view battleName, bool active) { impl_->SetActive(battleName, active); }
bool ClientBattles::IsActive(std::string_view battleName) const {
    return impl_->driver != nullptr && impl_->driver->IsActivated(battleName);
}

void ClientBattles::StepFixed() {
    Impl& i = *impl_;
    if (!i.driver) return;
    i.driver->Step();
    StepEffects();
}

Feature* ClientBattles::StepTree(std::string_view battleName, Tree kind) { return impl_->StepTree(battleName, kind); }
void ClientBattles::StepEffects() {
    if (!impl_->driver) return;
    impl_->RecoverFaulted();
    impl_->effects->FixedStep(impl_->env.fixedDeltaTime);
}

void ClientBattles::UpdateFrame(float deltaTime) { impl_->UpdateFrame(deltaTime); }

void ClientBattles::FollowScreenSpaces(const Engine::SceneObject* entry, const Engine::SceneObject* idle, Engine::Vector2 screenSize) {
    if (!(screenSize.x > 0) || !(screenSize.y > 0)) return;
    // The band's rectangle in the cameras' own screen.
    auto bandOf = [&](const Engine::SceneObject* object) -> std::optional<Impl::Band> {
        const auto* rt = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
        if (rt == nullptr) return std::nullopt;
        Engine::Vector2 corners[4];
        rt->GetWorldCorners(corners, screenSize);
        return Impl::Band{std::min(corners[0].x, corners[2].x) / screenSize.x * kCameraScreenWidth,
                          std::min(corners[0].y, corners[1].y) / screenSize.y * kCameraScreenHeight,
                          std::fabs(corners[2].x - corners[0].x) / screenSize.x * kCameraScreenWidth,
                          std::fabs(corners[1].y - corners[0].y) / screenSize.y * kCameraScreenHeight};
    };
    if (const auto band = bandOf(entry); band && impl_->cameraServices.screen != nullptr) {
        impl_->entryHome = band;
        impl_->FrameEntryBand(impl_->root->GetActiveBattleName());
    }
    if (const auto band = bandOf(idle); band && impl_->cameraServices.idleScreen != nullptr) {
        Views::Camera::UIScreenSpace& space = *impl_->cameraServices.idleScreen;
        if (std::fabs(band->left - space.x()) < 0.01f && std::fabs(band->width - space.width()) < 0.01f &&
            std::fabs(band->bottom - space.y()) < 0.01f && std::fabs(band->height - space.height()) < 0.01f)
            return;
        space.SetRect(band->left, band->bottom, band->width, band->height);
    }
}

void ClientBattles::TakePointerInput(const Engine::InputState& input, float screenWidth, float screenHeight,
                                     std::function<bool(int pointerId)> overUI) {
    Engine::InputState& own = impl_->cameraServices.input;
    own = input;
    own.pointerOverUI = std::move(overUI);
    const float sx = screenWidth > 0 ? kCameraScreenWidth / screenWidth : 1.0f;
    const float sy = screenHeight > 0 ? kCameraScreenHeight / screenHeight : 1.0f;
    own.mousePosition = {input.mousePosition.x * sx, input.mousePosition.y * sy, input.mousePosition.z};
    own.mouseMoveX = input.mouseMoveX * sx;
    for (Engine::Touch& t : own.touches) t.position = {t.position.x * sx, t.position.y * sy, t.position.z};
    impl_->cameraServices.hasInput = true;
}
bool ClientBattles::EntryCameraSees(float x, float margin) const {
    const Views::Camera::BattleFieldCameraZoom* camera = impl_->entryCamera;
    if (camera == nullptr) return false;
    return std::fabs(x - camera->Position().x) <= camera->viewWidth() / 2.0f - margin;
}
bool ClientBattles::EntryCameraFramesTheFight() const {
    const Views::Camera::BattleFieldCameraZoom* camera = impl_->entryCamera;
    return camera != nullptr && camera->mode() != Views::Camera::BattleFieldCameraZoom::Mode::Focus;
}
const Engine::InputState* ClientBattles::FieldInput() const { return impl_->cameraServices.Input(); }
void ClientBattles::ShowBattleView(const std::string& battleName) { impl_->ShowBattleView(battleName); }
void ClientBattles::OnSceneLoaded() { impl_->sceneController->OnSceneLoaded(); }

Meta::IBattleViewPools& ClientBattles::Pools() { return *impl_->pools; }
Views::Cache::GameObjectPoolController& ClientBattles::PoolController() { return *impl_->pools; }
Views::Effect::BattleEffectController& ClientBattles::Effects() { return *impl_->effects; }
Views::Field::BattleRoot& ClientBattles::Root() { return *impl_->root; }
Views::Field::IViewEventHandler& ClientBattles::ViewEvents() { return *impl_->viewEvents; }
const Engine::Scene& ClientBattles::Scene() const { return impl_->scene; }
Battle::Manager::BattleDriver* ClientBattles::Driver() { return impl_->driver.get(); }
BattleManagerContext* ClientBattles::Manager(std::string_view battleName) const { return impl_->Manager(battleName); }
const std::vector<std::string>& ClientBattles::BattleNames() const { return impl_->names; }
const std::vector<ClientBattles::Fault>& ClientBattles::Faults() const { return impl_->faults; }

}  // namespace App
