#pragma once
// The head-up widgets of the battle screens, each following one aspect of the battle named by
// its template value `battleName` through that battle's contexts: the boss HP bar, the
// remaining-monster counter, the time-left display (shown below 600 s, red below 11 s), the
// rotating tip line, the global-skill effects, and the active-skill used effect. Listeners on
// the battle's listener entities are added on the first frame those entities exist, once, and
// removed when the widget goes (when their entities still exist).
//
// The unit HP and shield bars (Views::Components::UIHp) and the screen-space layer
// (Views::Camera::UIScreenSpace) belong to the battle views; UIShieldHP marks a shield bar.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
struct Material;
}
#include "platform/engine/UIControls.h"

class BattleContext;
class BattleManagerContext;
namespace GameData::JsonObject {
class BattleTip;
}
namespace Engine {
class ParamAnimator;
}

namespace UI::Icons {
class IconImage;
}

namespace UI {

// Where the widgets find a battle's contexts (the Contexts root of the screen environment of the
// hub `at` was made under).
BattleContext* BattleOf(const Engine::SceneObject* at, const std::string& battleName);
BattleManagerContext* BattleManagerOf(const Engine::SceneObject* at, const std::string& battleName);

class BossHPUI : public Engine::Behaviour,
                 public IBtlMgrAnyStateReadyListener,
                 public IBtlMgrAnyStageBossAppearedListener,
                 public IBattleCurHPListener,
                 public IBattleFinalStatHPListener {
public:
    BossHPUI() = default;
    BossHPUI(const BossHPUI& o);
    ~BossHPUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BossHPUI>(*this); }

    // Authored: the gauges are filled images.
    Engine::ObjectRef panel, gaugeBar, backGaugeBar, shieldGaugeBar, shieldBackGaugeBar, thumbnailTransform;
    // What the thumbnail's images take when the boss's HP falls to 0.
    std::shared_ptr<const Engine::Material> grayscaleMaterial;
    std::string battleName;

    std::int32_t _bossUnitEid = -1;
    std::string _prevBossUnitID;

    void Start() override;
    void ShowWithBossUnit(std::int32_t bossUnitEid);
    void Hide();
    void SetGaugeBar(std::int64_t curHP, std::int64_t maxHP);
    void SetShieldGaugeBar(std::int64_t curHP, std::int64_t maxHP);
    // The thumbnail's images get back the material saved when they turned grey.
    void SetOriginalMaterial();
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override { Hide(); }
    void OnBtlMgrAnyStageBossAppeared(BattleManagerEntity* entity, std::int32_t bossUnitEid) override { ShowWithBossUnit(bossUnitEid); }
    void OnBattleCurHP(BattleEntity* entity, std::int64_t value) override;
    void OnBattleFinalStatHP(BattleEntity* entity, std::int64_t value) override;
    // The thumbnails loaded so far (one per distinct boss unit).
    std::int32_t ThumbnailLoads() const { return thumbnailLoads_; }
    // The boss's thumbnail from the icon image pool under thumbnailTransform (none: none shown).
    Engine::SceneObject* Thumbnail() const { return thumbnailAlive_.expired() ? nullptr : thumbnailAlive_.lock().get(); }

private:
    void StopBossListening();
    void ReturnThumbnail();
    BattleManagerEntity* mgrListener_ = nullptr;
    BattleEntity* boss_ = nullptr;
    std::int32_t thumbnailLoads_ = 0;
    void SetThumbnailMaterial(const std::shared_ptr<const Engine::Material>& material);
    Icons::IconImage* _thumbnail = nullptr;
    std::weak_ptr<Engine::SceneObject> thumbnailAlive_;
    std::shared_ptr<const Engine::Material> _originalMaterial;
};

class MonsterCounterUI : public Engine::Behaviour, public IBtlMgrAnyWaveListener, public IBattleUnitStateAnyDeadListener {
public:
    MonsterCounterUI() = default;
    MonsterCounterUI(const MonsterCounterUI& o) : Engine::Behaviour(o), counterText(o.counterText), battleName(o.battleName) {}
    ~MonsterCounterUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCounterUI>(*this); }

    Engine::ObjectRef counterText;
    std::string battleName;
    std::int32_t _counter = 0;
    bool _btlCtxReady = false;

    void Start() override;
    void Update() override;
    void UpdateCounter();
    void OnBtlMgrAnyWave(BattleManagerEntity* entity, std::int32_t zone, std::int32_t wave,
                         const std::shared_ptr<ZR::Res::WaveSpawn>& waveSpawnGen) override;
    void OnBattleUnitStateAnyDead(BattleEntity* entity) override;

private:
    BattleManagerEntity* mgrListener_ = nullptr;
    BattleEntity* battleListener_ = nullptr;
};

class BattleTimeLeftUI : public Engine::Behaviour {
public:
    static constexpr float SHOW_LIMIT = 600.0f;
    static constexpr float RED_LIMIT = 11.0f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleTimeLeftUI>(*this); }

    Engine::ObjectRef panel, text;
    std::string battleName;
    Engine::Color redColor{1, 0, 0, 1};
    bool showAlways = false;

    void Start() override;
    void Update() override;
    void Show(bool show);

private:
    Engine::Text* _text = nullptr;
    Engine::Color _oriColor;
    bool started_ = false;
};

class BattleTipBoard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleTipBoard>(*this); }
    Engine::ObjectRef TipText;
    std::int32_t _tipIndex = 0;

    void Start() override;
    void UpdateTipText();
    void IncreaseTipIndex();
    // The fade-out animation's end event (the event "OnFadeOutAnimationFinished" of the clip of
    // the board's own animator).
    void OnFadeOutAnimationFinished();
    // The tips shown: those whose unlock id is empty or unlocked, filtered at every use. The list
    // is the board's own, written over at the next call.
    const std::vector<const GameData::JsonObject::BattleTip*>& Tips() const;
    // The first tip's index for a random draw over [0, count - 1).
    static std::int32_t StartIndex(std::int32_t count, std::int32_t draw);

private:
    mutable std::vector<const GameData::JsonObject::BattleTip*> tips_;
};

class GlobalSkillEffect : public Engine::Behaviour {
public:
    static constexpr float EFFECT_HEIGHT = 512.0f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GlobalSkillEffect>(*this); }
    // Scale (h ÷ 512, h ÷ 512, z) for the height h of the parent's rect.
    void UpdateEffectSize();
    void OnEnable() override;
    // Switches the effect on.
    void Enable();

private:
    bool enabledOnce_ = false;
};

class GlobalSkillUI : public Engine::Behaviour,
                      public IBtlMgrAnyStateReadyListener,
                      public IBtlMgrAnyPausedListener,
                      public IBtlMgrAnyUnpausedListener,
                      public IBattleEventAnyGlobalSkillTriggeredListener,
                      public IBattleEventAnyGlobalSkillFinishedListener {
public:
    GlobalSkillUI() = default;
    GlobalSkillUI(const GlobalSkillUI& o) : Engine::Behaviour(o), battleName(o.battleName) {}
    ~GlobalSkillUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GlobalSkillUI>(*this); }

    std::string battleName;
    std::map<std::string, GlobalSkillEffect*> _globalSkillEffects;
    bool _contextSet = false;
    std::string _triggeredSkillID;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void UpdateAllEffectSize();
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;
    void OnBattleEventAnyGlobalSkillTriggered(BattleEntity* entity, const std::string& skillID, const GameEnums::TeamType& team) override;
    void OnBattleEventAnyGlobalSkillFinished(BattleEntity* entity, const std::string& skillID, const GameEnums::TeamType& team) override;

private:
    BattleManagerEntity* mgrListener_ = nullptr;
    BattleEntity* battleListener_ = nullptr;
    Engine::Vector2 lastSize_{-1, -1};
};

class UnitActiveSkillUsedEffect : public Engine::Behaviour, public IWorldAnyBattleUnitActiveSkillUsedListener {
public:
    ~UnitActiveSkillUsedEffect() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitActiveSkillUsedEffect>(*this); }
    std::string battleName;
    // Finds its parts.
    void Awake() override;
    // Listens for the battle units' active skills while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Listened to; shows nothing yet.
    void OnWorldAnyBattleUnitActiveSkillUsed(WorldEntity* entity, const std::string& unitID, const std::string& battleName) override {}

private:
    Engine::SceneObject *_thumbnailTransform = nullptr, *_nameText = nullptr, *_speechText = nullptr;
    Engine::ParamAnimator* _animator = nullptr;
    WorldEntity* listener_ = nullptr;
};

// Marks the shield bar of a unit's bars.
struct UIShieldHP : Engine::ComponentOf<UIShieldHP> {};

}  // namespace UI
