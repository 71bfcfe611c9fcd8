#pragma once
// The passive-effect inspector of a test build: a popup over the unit detail that lists the
// passive-effect instances acting on one unit in one party (its own ones, and the account-wide
// and unowned ones that reach it), filtered by the kind of their source, one row an instance
// with its effect id, use type, source name and full description.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/ObjectRef.h"

class WorldContext;
class WorldEntity;
namespace GameData::JsonObject {
class IGameData;
}

namespace Debug::ContTest {

inline constexpr const char* kInspectorTemplate = "ContTest/Unit/PassiveEffect";
inline constexpr const char* kInspectorRowTemplate = "ContTest/Unit/PassiveEffectItem";

// The inspector's filters, in the order of their buttons.
enum class PassiveEffectFilter {
    PassiveSkill,
    Synergy,
    Hashtag,
    Gear,
    Relic,
    RelicSet,
    EmbassySkill,
    EmbassyBonus,
    Dungeon
};

// The source kinds a filter shows (the passive skills' first: the one the window opens with).
std::vector<GameEnums::PassiveEffectParentType> ParentTypesOf(PassiveEffectFilter filter);

// The World instances that act on a unit in a party, in this order: the unit's own live ones
// without party information or of that party; then the unowned live ones: an account-wide kind
// (relics, relic sets, embassy skills and bonuses) when its use type fits the unit's game-data
// unit and its content type fits the party, any other kind unless it belongs to another party.
std::vector<WorldEntity*> CollectUnitPassiveEffects(WorldContext& world, std::int32_t unitEid,
                                                    const std::string& partyID);

// The name a row gives an instance's source. A kind no filter shows (the basic offline and the
// test battle's) is an argument out of range naming "parentType".
std::string PassiveEffectSourceName(const GameData::JsonObject::IGameData& gameData,
                                    GameEnums::PassiveEffectParentType parentType, const std::string& parentID,
                                    const std::string& effectID);

// One row: "EffectID: …", "UseType: …" (as the game data writes it), the source's name and the
// effect's full description.
class ContTestPassiveEffectItem : public Engine::Behaviour {
public:
    Engine::ObjectRef effectID, useType, parentName, descText;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestPassiveEffectItem>(*this);
    }
    void Init(const WorldEntity& psvEffInstE);

private:
    GameEnums::PassiveEffectParentType _passiveEffectParentType = GameEnums::PassiveEffectParentType::SYNERGY;
};

class ContTestPassiveEffect : public UI::ModalUI, public UI::Unit::IPassiveEffectInspector {
public:
    Engine::ObjectRef psvSkillButton, synergyButton, hashtagButton, gearButton, relicButton, relicSetButton,
        embassySkillButton, embassyBonusSkillButton, abyssButton, okButton, listTransform;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestPassiveEffect>(*this); }

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }

    void SetUnitData(std::int32_t unitEid, const std::string& partyID) override;
    void ShowFilter(PassiveEffectFilter filter);
    void UpdateText();

    std::int32_t unitEid() const { return _unitEid; }
    const std::vector<WorldEntity*>& instances() const { return _psvEffInstEs; }

private:
    void Wire();

    std::int32_t _unitEid = -1;
    std::vector<WorldEntity*> _psvEffInstEs;
    std::vector<GameEnums::PassiveEffectParentType> _passiveEffectParentTypes =
        ParentTypesOf(PassiveEffectFilter::PassiveSkill);
    bool wired_ = false;
};

// Registers the inspector's and its row's template components and binding contracts.
void RegisterPassiveEffectInspectorTemplateTypes();

}  // namespace Debug::ContTest
