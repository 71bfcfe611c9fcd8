#pragma once
// DADIDUZA's chain to her anchor, ZIZUVADAZ's always-running gait (and the four monsters drawn
// on his view), CARTER's speakers that show his volume stack, and CLING's spinning hands.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/views/battle/units/HeroUnitViewBase.h"

namespace Engine {
struct LineRenderer;
}
namespace Views::Battle::Missiles {
class ChainView;
}

namespace Views::Battle::Units {

// A chain object made once per view object from the "DadiduzaChain" template, under the body
// container, and kept while the view is pooled and reused.
class ChainObject {
public:
    static constexpr const char* kTemplate = "DadiduzaChain";
    static constexpr const char* kAssetGroup = "effects";

    // The object (made at the first call), none when the template cannot be made.
    Engine::SceneObject* Ensure(UnitViewServices* services, Engine::SceneObject* bodyCont);
    Engine::SceneObject* object() const;
    Missiles::ChainView* view() const;
    // The line renderer on the chain object.
    Engine::LineRenderer* line() const;
    void SetActive(bool active);
    bool active() const;

private:
    std::weak_ptr<Engine::SceneObject> object_;
    Missiles::ChainView* view_ = nullptr;
};

class BattleUnitViewDADIDUZA : public HeroUnitViewBase {
public:
    void SetEntity(BattleEntity& entity) override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    // After the base step, while bound: the chain shows exactly while the unit is in Attack and
    // joins the "chain_eff" bone to the chain bone of the unit's anchor.
    void Update() override;
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    void ActivateChain();
    void DeactivateChain();

    Engine::SceneObject* chainViewObj() const { return chain_.object(); }
    Missiles::ChainView* chainView() const { return chain_.view(); }

private:
    ChainObject chain_;
};

class BattleUnitViewZIZUVADAZ : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    // Moving always runs, unless the unit is feared.
    void OnBattleUnitCombatStateToMove(BattleEntity& entity) override;
    void OnSpeed(BattleEntity* entity, float value) override;
    void OnBattleEventUnitFear(BattleEntity* entity) override;
    void OnBattleUnitStatusFearRemoved(BattleEntity* entity) override;

protected:
    bool Feared(BattleEntity& entity) const;
    // The own-body skill effects "SE_Zizuvadaz_SkillAtkEff2_1" and "_3" of the human monsters.
    void AddSkillEff2BodyHandlers(UnitSpineEventHandler& handler);
};

// ZIZUVADAZ's view with the target of the unit's last skill start, forgotten at reset.
class ZizuvadazTargetView : public BattleUnitViewZIZUVADAZ {
public:
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    void Reset() override;
    std::optional<std::int32_t> targetEid() const { return targetEid_; }

protected:
    std::optional<std::int32_t> targetEid_;
};

class BattleUnitViewHUMAN_S_009 final : public ZizuvadazTargetView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewNM_ALIETTE final : public ZizuvadazTargetView {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

// HUMAN_S_011 and HUMAN_S_013 show the same two skill effects on their own body.
class BattleUnitViewHUMAN_S_011 final : public BattleUnitViewZIZUVADAZ {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewHUMAN_S_013 final : public BattleUnitViewZIZUVADAZ {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
};

class BattleUnitViewCARTER final : public HeroUnitViewBase, public IBattleUnitCARTERVolumeStackListener {
public:
    static constexpr int kSpeakerCount = 5;
    static constexpr const char* kSpeakerTemplatePrefix = "Attack/carter_classic_speaker_eff_00";

    // After the base: the five speaker objects under "bodyEffCont", placed at their anchors in
    // the body's box, hidden.
    void Initialize(const std::string& bodyTemplatePath, const std::string& bodySkinID, const std::string& skinSuffix,
                    const std::vector<std::string>& costumeSkins) override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;
    // A stack of 1 or more shows its one speaker (a stack beyond the speakers shows the last);
    // below 1 the speaker shown so far stays.
    void OnBattleUnitCARTERVolumeStack(BattleEntity* entity, std::int32_t value) override;
    void DeactivateVolumeObjs();

    const std::vector<Engine::SceneObject*>& volumeObjs() const { return volumeObjs_; }

private:
    void SetSpeakersPaused(bool paused);

    Engine::SceneObject* effCont_ = nullptr;
    std::vector<Engine::SceneObject*> volumeObjs_;
    BattleEntity* listening_ = nullptr;
};

class BattleUnitViewCLING final : public HeroUnitViewBase {
public:
    void SetUnitSpineEventHandlers(UnitSpineEventHandler& unitSpineEventHandler) override;
    void OnBattleUnitStateAppear(BattleEntity& entity) override;
    void OnBattleUnitStateDead(BattleEntity& entity) override;
    void OnBattleUnitCombatStateToMove(BattleEntity& entity) override;
    void OnBattleUnitCombatStateToAttack(BattleEntity& entity) override;
    void OnBattleUnitCombatStateToDisabled(BattleEntity& entity) override;
    void OnBattleUnitStateVictory(BattleEntity& entity) override;
    void OnBattleUnitStateRetreat(BattleEntity& entity) override;
    void OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) override;
    void Reset() override;
    // Only for a unit of the CLING family: "spin_hand" and the weights of layers 1 and 2.
    void SetClingHandDefaultSpin(BattleEntity& entity, bool spin);

    std::optional<std::int32_t> targetEid() const { return targetEid_; }

private:
    std::optional<std::int32_t> targetEid_;
};

#define ZR_CHAIN_GAIT_SPEAKER_UNIT_VIEWS(X) \
    X(DADIDUZA) X(ZIZUVADAZ) X(HUMAN_S_009) X(HUMAN_S_011) X(HUMAN_S_013) X(NM_ALIETTE) X(CARTER) X(CLING)

}  // namespace Views::Battle::Units
