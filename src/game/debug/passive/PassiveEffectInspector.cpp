/*
 * Collects the passive-effect instances for a unit and party once, in SetUnitData, and keeps them
 * as the popup's working list. A filter click swaps only the set of source kinds and has
 * UpdateText rebuild the rows from that kept list. A row fills its texts from one entity and asks
 * PassiveEffectSourceName for the source's name. The buttons are wired once, by Start or
 * SetUnitData, whichever first finds a scene object. Without contexts the kept list is empty, and
 * without the row template no rows are made.
 */
#include "game/debug/passive/PassiveEffectInspector.h"

#include <algorithm>
#include <stdexcept>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/DebugTexts.h"
#include "game/debug/TestTools.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::ContTest {

using GameEnums::PassiveEffectParentType;
namespace GD = GameData::JsonObject;

// One filter can stand for several source kinds: PassiveSkill covers two and Dungeon four. A kind
// that no filter returns here can never get a row, since UpdateText compares against this list.
std::vector<PassiveEffectParentType> ParentTypesOf(PassiveEffectFilter filter) {
    using P = PassiveEffectParentType;
    switch (filter) {
        case PassiveEffectFilter::PassiveSkill: return {P::NEW_PASSIVE_SKILL, P::UPPER_PASSIVE_SKILL};
        case PassiveEffectFilter::Synergy: return {P::SYNERGY};
        case PassiveEffectFilter::Hashtag: return {P::HASHTAG};
        case PassiveEffectFilter::Gear: return {P::GEAR};
        case PassiveEffectFilter::Relic: return {P::RELIC};
        case PassiveEffectFilter::RelicSet: return {P::RELIC_SET};
        case PassiveEffectFilter::EmbassySkill: return {P::EMBASSY_SKILL};
        case PassiveEffectFilter::EmbassyBonus: return {P::EMBASSY_SKILL_BONUS};
        case PassiveEffectFilter::Dungeon: return {P::ABYSS, P::ASSAULT, P::CLASH, P::NIGHTMARE};
    }
    // Reached only by a value outside the enum; the empty list matches no instance, so the window
    // would show no rows.
    return {};
}

std::vector<WorldEntity*> CollectUnitPassiveEffects(WorldContext& world, std::int32_t unitEid,
                                                    const std::string& partyID) {
    std::vector<WorldEntity*> out;
    // An instance without party information counts as belonging to no other party, so it passes.
    auto ofOtherParty = [&partyID](const WorldEntity& e) {
        return e.hasWorldPassiveEffectPartyInfo() && e.worldPassiveEffectPartyInfo().PartyID != partyID;
    };
    // Owner lookups go through the owner index; entities marked destroyed can still be found
    // there, hence the check.
    for (WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, unitEid))
        if (!e->isWorldDestroyed() && !ofOtherParty(*e)) out.push_back(e);

    const WorldEntity* unit = ContextsExtensions::GetEntityWithId(world, unitEid);
    const GD::Unit* gdUnit = unit != nullptr && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
    // Owner -1 marks an unowned instance. These follow the unit's own ones in the result, and that
    // order is also the order of the rows.
    for (WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, -1)) {
        if (e->isWorldDestroyed()) continue;
        // An account-wide kind is judged by its use and content types alone; its party information
        // is not consulted.
        if (GameEnums::PsvEffHelper::IsPsvEffParentTypeUbiquitous(e->worldPassiveEffectInst().ParentType)) {
            const GD::PassiveEffect* record =
                e->hasWorldPassiveEffectData() ? e->worldPassiveEffectData().Data : nullptr;
            // Without a record or the unit's game data the fit cannot be tested, so the instance
            // is left out. A unit that is not found thus loses its account-wide effects but still
            // gets the other unowned ones.
            if (record == nullptr || gdUnit == nullptr) continue;
            if (GameEnums::PsvEffHelper::IsPsvEffUseTypeValid(record->UseType(), *gdUnit) &&
                GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(record->ContentType(), partyID))
                out.push_back(e);
        } else if (!ofOtherParty(*e)) {
            out.push_back(e);
        }
    }
    return out;
}

// An ID the game data does not know gives an empty name, while a kind without a name throws. The
// dungeon and embassy kinds need no lookup: they print a fixed label and the effect ID.
std::string PassiveEffectSourceName(const GD::IGameData& gameData, PassiveEffectParentType parentType,
                                    const std::string& parentID, const std::string& effectID) {
    using P = PassiveEffectParentType;
    auto text = [&gameData](const std::string& id) { return gameData.GetTextResolve(id); };
    auto conceptName = [&gameData, &text](const std::string& conceptID) {
        const auto* c = gameData.Get<GD::UnitPassiveSkillConcept>(conceptID);
        return c != nullptr ? text(c->NameTextID()) : std::string();
    };
    switch (parentType) {
        case P::SYNERGY: {
            // A synergy instance's parent is the synergy effect, so the name takes two lookups:
            // effect first, then the synergy it points to.
            const auto* effect = gameData.Get<GD::SynergyEffect>(parentID);
            const auto* synergy = effect != nullptr ? gameData.Get<GD::Synergy>(effect->synergyID) : nullptr;
            return synergy != nullptr ? text(synergy->NameTextID()) : std::string();
        }
        case P::HASHTAG: {
            const auto* tag = gameData.Get<GD::Hashtag>(parentID);
            return tag != nullptr ? tag->NameText() : std::string();
        }
        case P::GEAR: {
            const auto* gear = gameData.Get<GD::Gear>(parentID);
            // The text key is built from three fields: specialty "A", part "B" and nameID "C" look
            // up "A_B_C".
            return gear != nullptr ? text(gear->specialty + "_" + gear->part + "_" + gear->nameID) : std::string();
        }
        case P::RELIC: {
            const auto* relic = gameData.Get<GD::Relic>(parentID);
            return relic != nullptr ? text(relic->NameTextID()) : std::string();
        }
        case P::RELIC_SET: {
            const auto* set = gameData.Get<GD::RelicSet>(parentID);
            return set != nullptr ? text(set->NameTextID()) : std::string();
        }
        case P::NEW_PASSIVE_SKILL: {
            const auto* skill = gameData.Get<GD::UnitNewPassiveSkill>(parentID);
            if (skill == nullptr) return {};
            // Concept name "Guard", number 2 and level 3 give "Guard No.2 Lv.3". An unknown
            // concept leaves the name part empty but keeps the number and level.
            return conceptName(skill->conceptID) + " No." + std::to_string(skill->skillNo) + " Lv." +
                   std::to_string(skill->skillLv);
        }
        case P::UPPER_PASSIVE_SKILL: {
            const auto* skill = gameData.Get<GD::UnitUpperPassiveSkill>(parentID);
            return skill != nullptr ? conceptName(skill->conceptID) + " Lv." + std::to_string(skill->skillLv)
                                    : std::string();
        }
        case P::EMBASSY_SKILL: return "EmbassySkillEff effectID: " + effectID;
        case P::EMBASSY_SKILL_BONUS: return "EmbassySkillBonusEff effectID: " + effectID;
        case P::ABYSS: return "Abyss effectID: " + effectID;
        case P::NIGHTMARE: return "Nightmare effectID: " + effectID;
        case P::ASSAULT: return "Assault effectID: " + effectID;
        case P::CLASH: return "Clash effectID: " + effectID;
        case P::OFD_BASIC:
        case P::TEST_BATTLE: break;
    }
    // The two cases that break out of the switch end here, as does any value outside the enum.
    throw std::out_of_range("parentType");
}

// UpdateText calls this only for kinds some filter shows, and PassiveEffectSourceName handles each
// of those, so its throw is not reached on that path. An entity without instance data leaves the
// row's texts untouched.
void ContTestPassiveEffectItem::Init(const WorldEntity& e) {
    Engine::SceneObject* root = gameObject();
    if (root == nullptr || !e.hasWorldPassiveEffectInst()) return;
    const auto& inst = e.worldPassiveEffectInst();
    _passiveEffectParentType = inst.ParentType;
    const GD::PassiveEffect* record = e.hasWorldPassiveEffectData() ? e.worldPassiveEffectData().Data : nullptr;
    const std::string id = record != nullptr ? record->effectID : std::string();
    ShowText(effectID.Resolve(*root), "EffectID: " + id);
    ShowText(useType.Resolve(*root), "UseType: " + (record != nullptr ? record->useType : std::string()));
    const GD::IGameData* gameData = Tools().gameData ? Tools().gameData() : nullptr;
    // Without game data no name can be looked up, so the raw parent ID stands in for it.
    ShowText(parentName.Resolve(*root), gameData != nullptr
                                            ? PassiveEffectSourceName(*gameData, inst.ParentType, inst.ParentID, id)
                                            : inst.ParentID);
    std::string desc;
    if (record != nullptr)
        if (auto full = record->GetEffectTextFull()) desc = *full;
    ShowText(descText.Resolve(*root), desc);
}

// Both callers check for a scene object first, as it is dereferenced here unchecked. A second run
// would add every listener twice and make one click rebuild the list twice, which wired_ prevents.
void ContTestPassiveEffect::Wire() {
    wired_ = true;
    Engine::SceneObject& root = *gameObject();
    // A reference that does not resolve, or an object without a Button, is passed over, so the
    // remaining buttons still work.
    auto wire = [&root](const Engine::ObjectRef& ref, std::function<void()> click) {
        Engine::SceneObject* o = ref.Resolve(root);
        if (auto* button = o != nullptr ? o->GetComponent<Engine::Button>() : nullptr)
            button->onClick.AddListener(std::move(click));
    };
    using F = PassiveEffectFilter;
    wire(psvSkillButton, [this] { ShowFilter(F::PassiveSkill); });
    wire(synergyButton, [this] { ShowFilter(F::Synergy); });
    wire(hashtagButton, [this] { ShowFilter(F::Hashtag); });
    wire(gearButton, [this] { ShowFilter(F::Gear); });
    wire(relicButton, [this] { ShowFilter(F::Relic); });
    wire(relicSetButton, [this] { ShowFilter(F::RelicSet); });
    wire(embassySkillButton, [this] { ShowFilter(F::EmbassySkill); });
    wire(embassyBonusSkillButton, [this] { ShowFilter(F::EmbassyBonus); });
    wire(abyssButton, [this] { ShowFilter(F::Dungeon); });
    // The OK button is a UI::AnimationButton, not an Engine::Button, so the helper above would not
    // find it.
    if (Engine::SceneObject* ok = okButton.Resolve(root))
        if (auto* button = ok->GetComponent<UI::AnimationButton>())
            button->OnClick.AddListener([this] { CloseModal(); });
    // The filter buttons take their places in their row.
    Engine::RebuildLayout(root);
}

void ContTestPassiveEffect::Start() {
    if (gameObject() != nullptr && !wired_) Wire();
}

// Wires here too because the data may arrive before Start has run.
void ContTestPassiveEffect::SetUnitData(std::int32_t unitEid, const std::string& partyID) {
    if (gameObject() != nullptr && !wired_) Wire();
    _unitEid = unitEid;
    Contexts* contexts = Tools().contexts;
    _psvEffInstEs = contexts != nullptr ? CollectUnitPassiveEffects(contexts->world(), unitEid, partyID)
                                        : std::vector<WorldEntity*>{};
    // Goes back to the passive skills whatever filter was last shown, to agree with the button
    // selected at the end.
    _passiveEffectParentTypes = ParentTypesOf(PassiveEffectFilter::PassiveSkill);
    UpdateText();
    if (Tools().select && gameObject() != nullptr) Tools().select(psvSkillButton.Resolve(*gameObject()));
}

// Instances are not collected again: one created after SetUnitData appears only after the next
// SetUnitData.
void ContTestPassiveEffect::ShowFilter(PassiveEffectFilter filter) {
    _passiveEffectParentTypes = ParentTypesOf(filter);
    UpdateText();
}

// Old rows go before the template is loaded, so a failed load leaves an empty list, not rows of
// the previous filter.
void ContTestPassiveEffect::UpdateText() {
    Engine::SceneObject* list = gameObject() != nullptr ? listTransform.Resolve(*gameObject()) : nullptr;
    if (list == nullptr) return;
    while (list->childCount() > 0) list->DestroyChild(*list->child(0));
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    auto prefab = hub != nullptr && hub->env().assets != nullptr
                      ? hub->env().assets->LoadAssetPrefabUI(kInspectorRowTemplate)
                      : std::nullopt;
    if (!prefab) return;
    for (WorldEntity* e : _psvEffInstEs) {
        // Checked again because the entities were collected earlier and the next line reads the
        // component.
        if (!e->hasWorldPassiveEffectInst()) continue;
        const PassiveEffectParentType type = e->worldPassiveEffectInst().ParentType;
        if (std::find(_passiveEffectParentTypes.begin(), _passiveEffectParentTypes.end(), type) ==
            _passiveEffectParentTypes.end())
            continue;
        Engine::SceneObject& row = prefab->CreateInst(*list, false);
        if (auto* item = row.GetComponent<ContTestPassiveEffectItem>()) item->Init(*e);
    }
    // Rows were added and removed above, so the list's layout is computed anew once, after the
    // last row.
    Engine::RebuildLayout(*list);
}

}  // namespace Debug::ContTest
