#pragma once
// The equipment panel of the unit detail screen: the unit's three gear parts (a gear icon where
// it wears gear, an empty-slot button where it does not), the region set lights, auto-equip and
// unequip-all, and the floating hit-point change after an equip. An empty slot opens the equip
// select popup; a worn gear the gear detail popup.
//
// The panel changes nothing ahead of the server: auto-equip and unequip-all send their call and
// the account changes from the OK reply (its change lists and the parts it names); a refusal
// leaves the gear as it was and the buttons usable again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/UnitGearPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {
class GearIcon;
}

namespace UI::Gear {

class GearOrColdGearFindSortHelper;

enum class EGearEquipState : std::int32_t { EQUIP_POSSIBLE = 0, EQUIPPING = 1 };

// One floating stat change: the stat's name and its signed difference. Its animator plays the
// rise or the fall on the triggers "Increase" and "Decrease"; each clip ends with the event
// "OnAnimationFinished", which finishes the effect.
class StatChangedEffect : public Engine::Behaviour, public UI::IStatChangedEffect {
public:
    StatChangedEffect() = default;
    // A copy belongs to no layer yet.
    StatChangedEffect(const StatChangedEffect& o)
        : Engine::Behaviour(o),
          TypeText(o.TypeText),
          ValueText(o.ValueText),
          IncreaseColor(o.IncreaseColor),
          DecreaseColor(o.DecreaseColor) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StatChangedEffect>(*this); }
    Engine::ObjectRef TypeText, ValueText;
    Engine::Color IncreaseColor{0.45f, 1, 0.45f, 1}, DecreaseColor{1, 0.4f, 0.4f, 1};
    // Set by the layer that holds the effect; called once when the effect finishes.
    std::function<void(StatChangedEffect&)> EffectFinished;

    void Awake() override;
    void Set(const std::string& typeName, double difference);
    void ShowChange(const std::string& typeName, const std::string& valueText, bool increase) override;
    // Resets both triggers and sets the one of the change's sign.
    void PlayChange(bool increase);
    // The end of the clip: the effect leaves its layer and goes back to its host.
    void OnAnimationFinished();
    // Back to the animator's first state.
    void Rewind();
};

// A group of change effects shown together for `LifeTime` seconds of unscaled time.
class StatChangedEffectLayer : public Engine::Behaviour, public UI::IStatChangedEffectLayer {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StatChangedEffectLayer>(*this); }
    float LifeTime = 1.5f;
    Engine::ObjectRef EffectParent;
    std::function<void(StatChangedEffectLayer&)> LifeTimeEnded;
    std::vector<StatChangedEffect*> effects;
    float left = 0;
    // How the host takes back an effect that finished (given with Init).
    std::function<void(StatChangedEffect&)> release_;

    // Starts the lifetime again; the effects held are handed back through `release`.
    void Init(const std::function<void(StatChangedEffect&)>& release);
    void AddEffect(StatChangedEffect& effect);
    void Update() override;

    void InitLayer(std::function<void(Engine::SceneObject& effect)> release) override;
    void AddEffectObject(Engine::SceneObject& effect) override;
    void SetLifeTimeEndedHandler(std::function<void()> handler) override {
        LifeTimeEnded = [handler = std::move(handler)](StatChangedEffectLayer&) {
            if (handler) handler();
        };
    }
};

class WornEquipInfo : public Engine::Behaviour,
                      public UI::IUnitDetailGearPanel,
                      public IWorldUnitGearPartGAListener,
                      public IWorldUnitGearPartGBListener,
                      public IWorldUnitGearPartGCListener {
public:
    WornEquipInfo() = default;
    WornEquipInfo(const WornEquipInfo& o);
    ~WornEquipInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WornEquipInfo>(*this); }

    // Authored, per part in GearPart order.
    std::vector<Engine::ObjectRef> m_listEmptySlotButtonObjects, m_listGearSlotObjects, m_listGearIconBase, m_listSetEffectFX;
    Engine::ObjectRef StatChangedEffectLayerStack, EquipAllButton, UnequipAllButton;

    void Awake() override;
    // Enabled with a unit: each part is drawn again from the unit's gear (the set effect's
    // lights as they were).
    void OnEnable() override;
    void Update() override;

    // IUnitDetailGearPanel
    void InitGearPanel(const std::string& partyID, std::int32_t unitEid) override { Init(partyID, unitEid); }
    void CleanUpGearPanel() override { CleanUp(); }
    void SetStatsChangedHandler(std::function<void()> handler) override { statsChanged_ = std::move(handler); }
    void SetWornGearUpdatedHandler(std::function<void()> handler) override { wornGearUpdated_ = std::move(handler); }

    void Init(const std::string& partyID, std::int32_t unitEid);
    void CleanUp();
    void SetUnitEid(std::int32_t unitEid);
    void UnsetUnitEid();
    void SetGearIcon(GameEnums::GearPart part, const std::optional<std::string>& gearGuid);
    const std::map<GameEnums::GearPart, Icons::GearIcon*>& GetGearIcons() const { return m_dicGearIcons; }

    void OnClickEmptySlot(GameEnums::GearPart part);
    void OnClickEquipedGearIcon(GameEnums::GearPart part, const std::string& gearGuid);
    void OnClickEquipAllEquipButton();
    void OnClickUnequipAllEquipButton();
    // The gear detail popup of a worn gear closed, or the upgrade or enchant menu it opened did:
    // the part of that gear entity is redrawn (its upgrade and enchant may have changed).
    void OnFinishGearUpgrade(std::int32_t gearEid) { OnFinishCloseGearDetailInfoPopup(gearEid); }
    void OnFinishGearEnchant(std::int32_t gearEid) { OnFinishCloseGearDetailInfoPopup(gearEid); }
    void OnFinishCloseGearDetailInfoPopup(std::int32_t gearEid);
    void OnEquipChangedEvent() { PlayStatChangedEffect(); }
    // A worn gear's sub-options changed: the worn-gear-updated handler runs. Nothing registers
    // it with the World; whoever learns of such a change calls it.
    void OnWorldGearSubOption(WorldEntity* entity, const std::vector<std::string>& effectIDs);
    void StopStatChangedEffect();

    // The region set effect: the parts lit, and its checks.
    bool HasExistsEquipGear() const;
    bool IsEquipedAllPartGear(WorldEntity& unit) const;
    bool IsAllPartSameRegion(WorldEntity& unit) const;
    bool IsRequireGradeSetEffect(WorldEntity& unit) const;
    std::vector<GameEnums::GearPart> FindActiveSetEffetGearPart() const;
    void CheckAllPartGearSameRegion();
    std::vector<GameEnums::GearPart> LitParts() const;

    EGearEquipState EquipState() const { return m_eEquipState; }
    std::int32_t UnitEid() const { return _unitEid; }
    std::size_t ActiveStatLayers() const { return _statChangedEffectLayers.size(); }
    // Raised after the panel changed the unit's gear.
    std::vector<std::function<void()>> GearChangedEvent;

    void OnWorldUnitGearPartGA(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;
    void OnWorldUnitGearPartGB(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;
    void OnWorldUnitGearPartGC(WorldEntity* entity, const std::optional<std::string>& gearGuid) override;

private:
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    Engine::SceneObject* PartObj(const std::vector<Engine::ObjectRef>& list, GameEnums::GearPart part) const;
    WorldEntity* UnitEntity() const;
    WorldEntity* GearEntity(const std::string& guid) const;
    void ReturnIcon(GameEnums::GearPart part);
    void InactiveAllRegionSetEffectFX();
    void ActiveSetEffectFX(const std::vector<GameEnums::GearPart>& parts);
    void PlayEquipAnimation(GameEnums::GearPart part);
    void RaiseGearChanged();
    void BroadcastUnitGearChange(bool replace);
    double CurrentHP() const;
    // A change of the worn gear was made: the hit points that change within the next frames
    // float the panel's effect.
    void ExpectGearChange();
    void NoteWornGuid(GameEnums::GearPart part, const std::optional<std::string>& gearGuid);
    void PlayStatChangedEffect();
    void OnLayerEnded(StatChangedEffectLayer& layer);
    void ReturnEffect(StatChangedEffect& effect);
    void Wire();

    std::map<GameEnums::GearPart, Icons::GearIcon*> m_dicGearIcons;
    std::vector<StatChangedEffectLayer*> _statChangedEffectLayers, _statChangedEffectLayerPool;
    std::vector<StatChangedEffect*> _statChangedEffectPool;
    // The last shown interface hit points of the unit (the one stat the change effect follows).
    std::optional<double> _statHP;
    static constexpr int kGearChangeFrames = 30;
    int gearChangeFrames_ = 0;
    bool gearDetailOpen_ = false;
    // The gear guid each part shows ("" for none).
    std::map<GameEnums::GearPart, std::string> shownGuids_;
    std::string _partyID = "Default";
    std::int32_t _unitEid = -1;
    std::unique_ptr<GearOrColdGearFindSortHelper> m_kFindSortHelper;
    bool m_bIsInitialized = false;
    EGearEquipState m_eEquipState = EGearEquipState::EQUIP_POSSIBLE;
    WorldEntity* listenedOn_ = nullptr;
    std::function<void()> statsChanged_;
    std::function<void()> wornGearUpdated_;
    bool wired_ = false;
    // Cancels reply handlers and listeners that outlive the panel.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
