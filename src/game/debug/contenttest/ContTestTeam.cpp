/*
 * Drives the console's unit and gear rows and the two lists that hold them. A row's button checks
 * the local World state, for some actions changes it ahead of the server, sends a request and
 * finishes in the reply steps. Rows register as listeners on their World entity, so handlers
 * usually just replace components and leave the drawing to the Update methods. Replies arrive
 * after the handler has returned, so their callbacks keep a guid and look the entity up again. The
 * lists rebuild from World groups, and a row must be set up with its guid before its buttons do
 * anything.
 */
#include "game/debug/contenttest/ContTestTeam.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Ids.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/debug/contenttest/ContTestTeamKit.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/MetaContextAssets.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/UnitReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "platform/ecs/Group.h"
#include "platform/engine/Controls.h"

namespace Debug::ContTest {

namespace {

using TeamKit::CloseLoading;
using TeamKit::OpenLoading;
using ZR::Text::Format;

// The loops that take gear off or look for gear to put on go through the parts in this order, so
// it is also the order of the cold-gear ids in an auto-equip request.
constexpr GameEnums::GearPart kParts[] = {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC};
// Whatever is neither GA nor GB reads as "GC", so a further part would need its own case here as
// well as a place in kParts.
const char* PartName(GameEnums::GearPart p) {
    return p == GameEnums::GearPart::GA ? "GA" : p == GameEnums::GearPart::GB ? "GB" : "GC";
}

// An empty guid gives null without a lookup, so a row that has not been set up behaves like one
// whose unit is gone.
WorldEntity* UnitOf(World::WorldFacade& w, const std::string& guid) {
    return guid.empty() ? nullptr : ContextsExtensions::GetEntityWithWorldUnitGuid(w.Context(), guid);
}

// Null for an empty guid, as with UnitOf. Worn gear is looked up through this before it is
// destroyed, since a unit may name a gear that has no entity.
WorldEntity* GearOf(World::WorldFacade& w, const std::string& guid) {
    return guid.empty() ? nullptr : ContextsExtensions::GetEntityWithWorldGearGuid(w.Context(), guid);
}

const GameData::JsonObject::Unit* GDUnitOf(WorldEntity& e) {
    return e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr;
}

// The guard for actions that would remove, reset or weaken a unit in use: reset, disassembly,
// conversion, serving as ascend material and lowering the level test it before they change
// anything.
bool InFieldParty(World::WorldFacade& w, WorldEntity& unitE) { return w.WI().IsUnitInFieldParty(unitE); }

// The unit's region level-sync record, or none.
const ContextRecord::EmbassyRegionGrowthLvSync* LvSyncOf(WorldEntity* regionE) {
    // A missing region and a region without the component both give null, which the callers read
    // as no lead and no follows.
    if (regionE == nullptr || !regionE->hasWorldEmbassyRegionLvSync()) return nullptr;
    return regionE->worldEmbassyRegionLvSync().LvSync.get();
}

// Gives the position of the first follow with this guid, or -1. Position 0 is a valid place, so
// callers compare with >= 0.
std::int32_t FollowIdxOf(const ContextRecord::EmbassyRegionGrowthLvSync* lvSync, const std::string& guid) {
    if (lvSync == nullptr) return -1;
    for (std::size_t i = 0; i < lvSync->follows.size(); ++i)
        if (lvSync->follows[i].guid == guid) return static_cast<std::int32_t>(i);
    return -1;
}

// Used by the reply callbacks, which hold a region id and not an entity. The region is looked up
// when the reply arrives, and the record is dropped if there is no such region.
void SetLvSyncFrom(World::WorldFacade& w, const std::string& regionID,
                   const std::optional<ZR::Res::Embassy::RegionGrowth::LvSync>& lvSync) {
    if (WorldEntity* regionE = World::GetEmbassyRegionEntity(w, regionID))
        World::ReplaceEmbassyRegionLvSync(*regionE, lvSync);
}

// The unit taken off the account locally, ahead of a reply that removes it: out of the parties
// but Default and MainBattle, its gear gone, its level-sync places freed (while the entity still
// exists), then the unit itself.
void RemoveUnitLocally(World::WorldFacade& w, WorldEntity& unitE) {
    w.WI().LeaveFromAllButDefaultParty(unitE);
    w.WI().DestroyWorldInstAllGearsInUnit(unitE);
    World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(w, unitE);
    w.WI().DestroyWorldInstUnit(unitE);
}

// Closes the loading window of `id` before a reply's result is looked at.
template <class E>
World::ReplySteps<E> LoadingSteps(const Engine::ServiceSet* services, const std::string& id) {
    // Closes the loading window on both ways out, refused and accepted. Callers add their
    // afterApply to the returned steps; assigning onNotOK or beforeApply there would replace the
    // closing and leave the window up. The services are captured instead of the row, so closing
    // does not depend on the row.
    World::ReplySteps<E> steps;
    steps.onNotOK = [id, services](const typename E::Reply&) { CloseLoading(services, id); };
    steps.beforeApply = [id, services](const typename E::Reply&) { CloseLoading(services, id); };
    return steps;
}

// An input field wins over a plain text on the same object. A missing object or one with neither
// component reads as empty, which ParseInt then rejects.
std::string InputText(Engine::SceneObject* o) {
    if (o == nullptr) return {};
    if (auto* field = o->GetComponent<Engine::InputField>()) return field->text();
    if (auto* text = o->GetComponent<Engine::Text>()) return text->text;
    return {};
}

// Accepts a whole number with spaces around it and a leading plus, neither of which from_chars
// takes by itself. " +12 " gives 12 and "-3" gives -3, while "12a", an empty text and a number too
// large for 32 bits give none.
std::optional<std::int32_t> ParseInt(const std::string& s) {
    std::int32_t v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    if (b < e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

UI::AnimationButton* ButtonOf(Engine::SceneObject& self, const Engine::ObjectRef& ref) {
    return ref.ResolveComponent<UI::AnimationButton>(self);
}

// Writes to the first text found under the button. A reference that does not resolve, or a button
// without a text, is passed over.
void SetButtonCaption(Engine::SceneObject& self, const Engine::ObjectRef& ref, const std::string& caption) {
    if (Engine::SceneObject* o = ref.Resolve(self))
        if (Engine::Text* t = Kit::FirstText(*o)) t->text = caption;
}

}  // namespace

// The first value is an empty slot whatever its cooldown, the second depends on `now`, so the two
// can differ. Without a record the default FollowSlots is returned.
FollowSlots FollowSlotsOf(const ContextRecord::EmbassyRegionGrowthLvSync* lvSync, double now) {
    if (lvSync == nullptr) return {};
    return {lvSync->GetFirstEmptySlot(), lvSync->GetFirstEmptyAvailSlot(now)};
}

// ---- the unit row ----

const std::vector<ContTestInvenTeamUnit::ButtonBinding>& ContTestInvenTeamUnit::Buttons() {
    using R = ContTestInvenTeamUnit;
    // Drives both the copy constructor and Start: a button listed here has its reference copied
    // into clones and its handler wired. One left out of the table would get neither.
    static const std::vector<ButtonBinding> buttons = {
        {"LevelUpButton", &R::LevelUpButton, &R::OnUnitLevelUpButtonPressed},
        {"SetLvButton", &R::SetLvButton, &R::OnUnitSetLvButtonPressed},
        {"UpperPsvLvUpButton", &R::UpperPsvLvUpButton, &R::OnUnitUpperPsvLvUpButtonPressed},
        {"AscendButton", &R::AscendButton, &R::OnUnitAscendButtonPressed},
        {"DisassemButton", &R::DisassemButton, &R::OnUnitDisassemButtonPressed},
        {"ToEnchantItemButton", &R::ToEnchantItemButton, &R::OnUnitToEnchantItemButtonPressed},
        {"ResetButton", &R::ResetButton, &R::OnUnitResetButtonPressed},
        {"OpenEquipButton", &R::OpenEquipButton, &R::OnUnitOpenEquipButtonPressed},
        {"GearAllButton", &R::GearAllButton, &R::OnUnitGearAllButtonPressed},
        {"GearNoneButton", &R::GearNoneButton, &R::OnUnitGearNoneButtonPressed},
        {"LeadButton", &R::LeadButton, &R::OnUnitLeadButtonPressed},
        {"FollowButton", &R::FollowButton, &R::OnUnitFollowButtonPressed},
        {"UnNewButton", &R::UnNewButton, &R::OnUnitUnNewButtonPressed},
        {"LockButton", &R::LockButton, &R::OnUnitLockButtonPressed},
        {"CheatMaxButton", &R::CheatMaxButton, &R::OnUnitCheatMaxButtonPressed},
        {"CheatGearButton", &R::CheatGearButton, &R::OnUnitCheatGearButtonPressed},
    };
    return buttons;
}

// Copies child references and nothing of the row's binding: guid, input text, watched region and
// click listeners stay at their defaults, so a clone can be set up for another unit.
ContTestInvenTeamUnit::ContTestInvenTeamUnit(const ContTestInvenTeamUnit& o)
    : Behaviour(o),
      UnitRarity(o.UnitRarity),
      UnitID(o.UnitID),
      UnitName(o.UnitName),
      UnitSkin(o.UnitSkin),
      Level(o.Level),
      UpperPsvLv(o.UpperPsvLv),
      NewStatus(o.NewStatus),
      LockStatus(o.LockStatus) {
    for (const ButtonBinding& b : Buttons()) this->*b.ref = o.*b.ref;
}

// The World entities and the buttons hold registrations that point to this row, so both kinds are
// taken back before it goes.
ContTestInvenTeamUnit::~ContTestInvenTeamUnit() {
    StopListening();
    for (auto& [button, id] : wired_) button->OnClick.RemoveListener(id);
}

// Finds the unit again by guid, because it may have left the World before the row did. The tests
// before the removals allow for an entity that no longer has that listener component.
void ContTestInvenTeamUnit::StopListening() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _unitGuid.empty()) return;
    if (WorldEntity* e = UnitOf(*w, _unitGuid)) {
        if (e->hasWorldUnitFollowLevelListener()) e->RemoveWorldUnitFollowLevelListener(this, true);
        if (e->hasWorldUnitUpperPassiveSkillLevelListener())
            e->RemoveWorldUnitUpperPassiveSkillLevelListener(this, true);
        if (e->hasWorldUnitUpperPassiveSkillLevelUpAvailListener())
            e->RemoveWorldUnitUpperPassiveSkillLevelUpAvailListener(this, true);
        if (e->hasWorldUnitGearPartGAListener()) e->RemoveWorldUnitGearPartGAListener(this, true);
        if (e->hasWorldUnitGearPartGBListener()) e->RemoveWorldUnitGearPartGBListener(this, true);
        if (e->hasWorldUnitGearPartGCListener()) e->RemoveWorldUnitGearPartGCListener(this, true);
        if (e->hasWorldConfNewAddedListener()) e->RemoveWorldConfNewAddedListener(this, true);
        if (e->hasWorldConfLockedListener()) e->RemoveWorldConfLockedListener(this, true);
    }
    // Handled apart from the unit: the region outlives a removed unit, and the row remembers by
    // itself which region it listens to.
    if (_regionLvSyncListening != GameEnums::Region::NULL_VAL)
        if (WorldEntity* r = World::GetEmbassyRegionEntity(*w, _regionLvSyncListening);
            r != nullptr && r->hasWorldEmbassyRegionLvSyncListener())
            r->RemoveWorldEmbassyRegionLvSyncListener(this, true);
}

void ContTestInvenTeamUnit::Start() {
    // A second Start finds buttons already wired and leaves, otherwise one press would run its
    // handler twice.
    if (gameObject() == nullptr || !wired_.empty()) return;
    for (const ButtonBinding& b : Buttons()) {
        auto* button = ButtonOf(*gameObject(), this->*b.ref);
        // A template may leave a button out; the rest are still wired.
        if (button == nullptr) continue;
        const auto alive = gameObject()->Weak();
        wired_.emplace_back(button, button->OnClick.AddListener([this, alive, handler = b.handler] {
            // The expiry test has to come first, since gameObject() is read through the captured
            // row. A press on a row that is not active in the hierarchy is dropped.
            if (alive.expired() || !gameObject()->activeInHierarchy()) return;
            (this->*handler)();
        }));
    }
}

// Binds the row to one unit for good. A second call is ignored, even with another guid, because it
// would register the listeners twice or leave some on the earlier unit. The guid is stored before
// the unit is looked up, so a row for a missing unit still has its key but stays unfilled.
void ContTestInvenTeamUnit::SetupUnit(const std::string& unitGuid, Engine::SceneObject* setLvText) {
    if (!_unitGuid.empty()) return;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    _unitGuid = unitGuid;
    _setLvText = setLvText;
    // The input belongs to the window and not to this row, so the plain pointer is paired with a
    // weak one that tells whether it may still be read.
    if (setLvText != nullptr) setLvAlive_ = setLvText->Weak();
    WorldEntity* e = w != nullptr ? UnitOf(*w, unitGuid) : nullptr;
    if (e == nullptr) return;
    e->AddWorldUnitFollowLevelListener(this);
    e->AddWorldUnitUpperPassiveSkillLevelListener(this);
    e->AddWorldUnitUpperPassiveSkillLevelUpAvailListener(this);
    e->AddWorldUnitGearPartGAListener(this);
    e->AddWorldUnitGearPartGBListener(this);
    e->AddWorldUnitGearPartGCListener(this);
    e->AddWorldConfNewAddedListener(this);
    e->AddWorldConfLockedListener(this);
    // The region is asked for only when the unit has a stat record, the same condition the lead
    // and follow handlers set before they read it.
    if (const auto* unit = GDUnitOf(*e); unit != nullptr && unit->GetUnitStat() != nullptr) {
        if (WorldEntity* r = World::GetEmbassyRegionEntity(*w, unit->Region())) {
            r->AddWorldEmbassyRegionLvSyncListener(this);
            // Set only after the listener was added, so StopListening and RegionEntity can take
            // any value but NULL_VAL as a region being watched.
            _regionLvSyncListening = unit->Region();
        }
    }
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    if (const auto* unit = GDUnitOf(*e)) {
        const auto* data = w->GameData();
        // Without game data the text id itself is shown, so the field is not left blank.
        auto text = [data](const std::string& id) { return data != nullptr ? data->GetTextResolve(id) : id; };
        if (auto* t = UnitRarity.ResolveComponent<Engine::Text>(self)) {
            t->text = text(GameEnums::GradeConvert::ToTextID(unit->GradeName()));
            const auto& env = UI::BattleScreens::ScreenEnv::Of(*this);
            if (env.contexts != nullptr && env.contexts->meta().hasMetaAssetService() &&
                env.contexts->meta().AssetService() != nullptr)
                if (auto list = Meta::GetGradeColorList(env.contexts->meta())) {
                    // Reached only with contexts, an asset service and a color list present;
                    // failing one of them, the grade text keeps the color of the template.
                    const auto c = list->value.GetColorForGrade(unit->GradeName());
                    t->color = {c.r, c.g, c.b, c.a};
                }
        }
        Kit::SetText(UnitID.Resolve(self), unit->id);
        Kit::SetText(UnitName.Resolve(self), text(unit->FamilyNameTextID()));
        Kit::SetText(UnitSkin.Resolve(self), "(" + text(unit->SkinNameTextID) + ")");
    }
    // The first fill of the fields that can change. The registrations above serve the changes that
    // come after it.
    UpdateAll();
}

// Looked up on each call and not cached, so it turns null once the unit has left the World. The
// button handlers test for that before they go on.
WorldEntity* ContTestInvenTeamUnit::UnitEntity() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr ? UnitOf(*w, _unitGuid) : nullptr;
}

// Null until SetupUnit has found the unit's region, which makes UpdateLvSync show a unit without a
// region as neither lead nor follow.
WorldEntity* ContTestInvenTeamUnit::RegionEntity() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _regionLvSyncListening == GameEnums::Region::NULL_VAL) return nullptr;
    return World::GetEmbassyRegionEntity(*w, _regionLvSyncListening);
}

void ContTestInvenTeamUnit::UpdateAll() {
    UpdateLevel();
    UpdateUpperPsv();
    UpdateEquip();
    UpdateNew();
    UpdateLock();
    UpdateLvSync();
}

// Shows the follow level, whereas the level handlers write the body level; these are separate
// components. Without a follow level the old text stays.
void ContTestInvenTeamUnit::UpdateLevel() {
    WorldEntity* e = UnitEntity();
    if (e == nullptr || gameObject() == nullptr || !e->hasWorldUnitFollowLevel()) return;
    Kit::SetText(Level.Resolve(*gameObject()), Format("Lv.{0}", {e->worldUnitFollowLevel().Value}));
}

void ContTestInvenTeamUnit::UpdateUpperPsv() {
    WorldEntity* e = UnitEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    // A unit without the component counts as level 0, the same reading the level-up handler uses
    // to work out the next level.
    const std::int32_t lv = e->hasWorldUnitUpperPassiveSkillLevel() ? e->worldUnitUpperPassiveSkillLevel().Value : 0;
    Kit::SetText(UpperPsvLv.Resolve(*gameObject()), Format("UpperPsvLv.{0}", {lv}));
    if (auto* b = ButtonOf(*gameObject(), UpperPsvLvUpButton)) {
        // Looks disabled while no level-up is available, but still answers a press.
        b->SetInteractable(e->hasWorldUnitUpperPassiveSkillLevelUpAvail() &&
                           e->worldUnitUpperPassiveSkillLevelUpAvail().Value);
        b->Touchable = true;
    }
}

// Counts gear by its owner's guid across the World's gear, not by the unit's three part slots.
// With two pieces the caption reads "Equip(2)"; with none the button is disabled.
void ContTestInvenTeamUnit::UpdateEquip() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || gameObject() == nullptr) return;
    std::int32_t n = 0;
    // An entity marked as destroyed can still be in the group, so it is left out of the count.
    for (WorldEntity* g : w->Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities())
        if (!g->isWorldDestroyed() && g->hasWorldGearUnitGuid() && g->worldGearUnitGuid().Value == _unitGuid) ++n;
    SetButtonCaption(*gameObject(), OpenEquipButton, Format("Equip({0})", {n}));
    if (auto* b = ButtonOf(*gameObject(), OpenEquipButton)) b->SetInteractable(n > 0);
}

void ContTestInvenTeamUnit::UpdateNew() {
    WorldEntity* e = UnitEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    const bool isNew = World::WorldFacade::IsWorldConfNewAdded(*e);
    if (Engine::SceneObject* mark = NewStatus.Resolve(*gameObject())) mark->SetActive(isNew);
    // The button that clears the mark can be used only while the mark is set.
    if (auto* b = ButtonOf(*gameObject(), UnNewButton)) b->SetInteractable(isNew);
}

void ContTestInvenTeamUnit::UpdateLock() {
    WorldEntity* e = UnitEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    const bool locked = e->hasWorldConfLocked() && e->worldConfLocked().Value;
    if (Engine::SceneObject* mark = LockStatus.Resolve(*gameObject())) mark->SetActive(locked);
    // The caption names what a press will do, not the present state, so a locked unit shows
    // "Unlock".
    SetButtonCaption(*gameObject(), LockButton, locked ? "Unlock" : "Lock");
}

// Lead and follow both come from one region record, so a change made through another row of the
// same region can alter these captions too.
void ContTestInvenTeamUnit::UpdateLvSync() {
    if (gameObject() == nullptr) return;
    const auto* lvSync = LvSyncOf(RegionEntity());
    const bool lead = lvSync != nullptr && lvSync->lead == _unitGuid;
    const bool follow = FollowIdxOf(lvSync, _unitGuid) >= 0;
    SetButtonCaption(*gameObject(), LeadButton, lead ? "UnLead" : "Lead");
    SetButtonCaption(*gameObject(), FollowButton, follow ? "UnFollow" : "Follow");
}

// Buys one level and predicts the outcome: the spend and the body level change locally, the
// request follows, and the reply either has the deltas checked or takes the prediction back.
void ContTestInvenTeamUnit::OnUnitLevelUpButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    World::UnitHelperService* helper = UI::BattleScreens::ScreenEnv::Of(*this).unitHelper;
    if (w == nullptr || e == nullptr || helper == nullptr) return;
    const std::int32_t cur = e->worldUnitFollowLevel().Value;
    const std::int32_t max = w->GetUnitMaxLevel(*e);
    if (cur >= max) return Kit::ToastOf(gameObject(), TeamText::kMaxLevel);
    const std::int32_t target = cur + 1;
    UnitLevelUpCost cost;
    // Adds up the cost of leaving a level, from the present one to the one below the target. From
    // 7 to 8 that is the cost for 7 alone; a higher target would make the same loop sum several
    // levels.
    for (std::int32_t l = cur; l < target; ++l) {
        cost.crystal += helper->GetUnitLevelUpCostCrystal(l);
        cost.essence += helper->GetUnitLevelUpCostEssence(l);
        cost.gold += helper->GetUnitLevelUpCostGold(l);
        cost.holyBranch += helper->GetUnitLevelUpCostHolyBranch(l);
    }
    if (w->GetVaultCurrency(CrnType::crystal) < cost.crystal)
        return Kit::ToastOf(gameObject(), TeamText::kCostCrystal, {cost.crystal});
    if (w->GetVaultCurrency(CrnType::essence) < cost.essence)
        return Kit::ToastOf(gameObject(), TeamText::kCostEssence, {cost.essence});
    if (w->GetVaultCurrency(CrnType::gold) < cost.gold)
        return Kit::ToastOf(gameObject(), TeamText::kCostGold, {cost.gold});
    if (w->GetInvenItemCount("HOLY_BRANCH") < cost.holyBranch)
        return Kit::ToastOf(gameObject(), TeamText::kCostHolyBranch, {cost.holyBranch});
    // Reached only after the four balance checks, so a shortage of the last material leaves
    // nothing partly paid.
    w->PreSpendCurrency(CrnType::crystal, cost.crystal);
    w->PreSpendCurrency(CrnType::essence, cost.essence);
    w->PreSpendCurrency(CrnType::gold, cost.gold);
    w->PreSpendItem("HOLY_BRANCH", cost.holyBranch);
    e->ReplaceWorldUnitBodyLevel(target);
    ZR::Param::UnitLevelUp prm;
    prm.unitGuid = _unitGuid;
    prm.oldLv = cur;
    prm.newLv = target;
    // The request carries the amounts reckoned here, the same ones that were spent locally, so the
    // two must come from one UnitLevelUpCost.
    prm.cliReqCrystal = cost.crystal;
    prm.cliReqEssence = cost.essence;
    prm.cliReqGold = cost.gold;
    prm.cliReqHolyBranch = cost.holyBranch;
    World::ReplySteps<ZR::Endpoint::UnitLevelUp> steps;
    // A refused level-up takes the spend and the level back: the server changed neither.
    const std::string guid = _unitGuid;
    // Gives back the four amounts from a copy of the cost, not from a new calculation, so it
    // matches the spend exactly. The unit is looked up again because it may be gone by then.
    steps.onNotOK = [w, cost, guid, cur](const ZR::Res::UnitLevelUp&) {
        w->PreAddCurrency(CrnType::crystal, cost.crystal);
        w->PreAddCurrency(CrnType::essence, cost.essence);
        w->PreAddCurrency(CrnType::gold, cost.gold);
        w->PreAddItem("HOLY_BRANCH", cost.holyBranch);
        if (WorldEntity* u = UnitOf(*w, guid)) u->ReplaceWorldUnitBodyLevel(cur);
    };
    // The expected changes are negative because they are spends: a cost of 100 gold is compared
    // with a change of -100.
    steps.afterApply = [w, cost](const ZR::Res::UnitLevelUp& r) {
        w->ValidatePreChangeCurrencyDelta(r, CrnType::crystal, -cost.crystal, 0);
        w->ValidatePreChangeCurrencyDelta(r, CrnType::essence, -cost.essence, 0);
        w->ValidatePreChangeCurrencyDelta(r, CrnType::gold, -cost.gold, 0);
        w->ValidatePreChangeItemDelta(r, "HOLY_BRANCH", -cost.holyBranch, 0);
    };
    w->SendSeq<ZR::Endpoint::UnitLevelUp>(prm, std::move(steps));
}

// Takes the target level from the input shared by the window's rows. Too high a number is refused
// here; too low a one is left to the server and taken back on refusal.
void ContTestInvenTeamUnit::OnUnitSetLvButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    if (w == nullptr || e == nullptr) return;
    // If the input object is gone an empty text is parsed, so the press ends in the same hint as a
    // text that is not a number.
    const auto n = ParseInt(setLvAlive_.expired() ? std::string() : InputText(_setLvText));
    if (!n) return Kit::ToastOf(gameObject(), TeamText::kSetLvHint);
    const std::int32_t max = w->GetUnitMaxLevel(*e);
    if (*n > max) return Kit::ToastOf(gameObject(), TeamText::kSetLvOverMax, {*n, max});
    // Lowering is barred while the unit is in the field party; raising or keeping the level is
    // still allowed there.
    if (*n < e->worldUnitFollowLevel().Value && InFieldParty(*w, *e))
        return Kit::ToastOf(gameObject(), TeamText::kSetLvFieldParty);
    // Kept for the refusal, which puts back this body level and not the follow level tested above.
    const std::int32_t before = e->worldUnitBodyLevel().Value;
    e->ReplaceWorldUnitBodyLevel(*n);
    ZR::Param::UnitCheatSetLevel prm;
    prm.unitGuid = _unitGuid;
    prm.newLv = *n;
    // A refused level (below 1, say) is taken back.
    World::ReplySteps<ZR::Endpoint::UnitCheatSetLevel> steps;
    const std::string guid = _unitGuid;
    steps.onNotOK = [w, guid, before](const ZR::FuncResBase&) {
        if (WorldEntity* u = UnitOf(*w, guid)) u->ReplaceWorldUnitBodyLevel(before);
    };
    w->SendSeq<ZR::Endpoint::UnitCheatSetLevel>(prm, std::move(steps));
}

// Checks run in a fixed order: unlock level, next level's record, item cost, then rarity. A unit
// that fails both cost and rarity is therefore told about the cost.
void ContTestInvenTeamUnit::OnUnitUpperPsvLvUpButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (unit == nullptr || data == nullptr) return;
    const auto unlock = w->Constant<std::int32_t>("UNIT_UPPER_PSV_SK_UNLOCK_LV");
    if (e->worldUnitFollowLevel().Value < unlock) return Kit::ToastOf(gameObject(), TeamText::kUpperLocked, {unlock});
    const std::int32_t held = e->hasWorldUnitUpperPassiveSkillLevel() ? e->worldUnitUpperPassiveSkillLevel().Value : 0;
    const std::int32_t next = held + 1;
    const auto* rec = data->Get<GameData::JsonObject::UnitUpperPassiveSkillLevel>(next);
    // The top level reached: nothing to ask the server for.
    if (rec == nullptr) return Kit::ToastOf(gameObject(), TeamText::kUpperTop);
    const auto item = w->Constant<std::string>("UNIT_UPPER_PSV_SK_ITEM_ID");
    // A level with a cost of 0 needs no item, so neither the cost object nor the balance check is
    // made.
    if (rec->costAmt > 0) {
        const auto cost = ZR::Types::Valu::ValuObj::CreateValuITM(item, rec->costAmt);
        if (!World::HasConsumable(*w, *cost)) {
            if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenValuNotEnoughToastMessage({*cost});
            return;
        }
    }
    if (unit->rarity < rec->unitRarity)
        return Kit::ToastOf(gameObject(), TeamText::kUpperRarity, {unit->rarity, rec->unitRarity});
    ZR::Param::UnitUpperPassiveSkillLevelUp prm;
    prm.unitGuid = _unitGuid;
    prm.nextLevel = next;
    World::ReplySteps<ZR::Endpoint::UnitUpperPassiveSkillLevelUp> steps;
    const std::string guid = _unitGuid;
    // Nothing was changed ahead of this reply, so there is no onNotOK to undo it; the level is
    // taken from the reply. The toast goes through the services and not the row, which may be gone
    // by now.
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::UnitUpperPassiveSkillLevelUp& r) {
        if (WorldEntity* u = UnitOf(*w, guid)) u->ReplaceWorldUnitUpperPassiveSkillLevel(r.nextLevel);
        // Going from 0 to 1 counts as unlocking and gets its own text; 1 to 2 and beyond report
        // the new level.
        if (r.nextLevel == 1) Kit::ToastOf(services, TeamText::kUpperUnlocked);
        else Kit::ToastOf(services, TeamText::kUpperLevelUp, {r.nextLevel});
    };
    w->SendSeq<ZR::Endpoint::UnitUpperPassiveSkillLevelUp>(prm, std::move(steps));
}

// Refuses a unit in the field party or still at level 1 before it looks at the price, so those
// cases change nothing.
void ContTestInvenTeamUnit::OnUnitResetButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (e == nullptr || data == nullptr) return;
    if (InFieldParty(*w, *e)) return Kit::ToastOf(gameObject(), TeamText::kResetFieldParty);
    if (e->worldUnitFollowLevel().Value <= 1) return Kit::ToastOf(gameObject(), TeamText::kResetNotGrown);
    const auto* row1 = data->Get<GameData::JsonObject::ConstValu>("UNIT_RESET_COST_VALU_1");
    const auto* row2 = data->Get<GameData::JsonObject::ConstValu>("UNIT_RESET_COST_VALU_2");
    std::int32_t costNo = 0;
    // The second price is tried first: if both can be paid, 2 is sent; if only the first can, 1 is
    // sent. With neither, costNo stays 0 and the toast names the first price.
    if (row2 != nullptr && row2->valuObj && World::HasConsumable(*w, *row2->valuObj)) costNo = 2;
    else if (row1 != nullptr && row1->valuObj && World::HasConsumable(*w, *row1->valuObj)) costNo = 1;
    if (costNo == 0)
        return Kit::ToastOf(gameObject(), TeamText::kResetCost,
                            {row1 != nullptr && row1->valuObj ? row1->valuObj->ToString() : std::string()});
    w->WI().DestroyWorldInstAllGearsInUnit(*e);
    // One id opens the loading window and closes it again through LoadingSteps, so both calls have
    // to use this constant.
    constexpr const char* kID = "unit/resetUnit";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::UnitResetUnit prm;
    prm.unitGuid = _unitGuid;
    prm.costNo = costNo;
    auto steps = LoadingSteps<ZR::Endpoint::UnitResetUnit>(Engine::ServicesOf(*this), kID);
    const std::string guid = _unitGuid;
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::UnitResetUnit& r) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenCommonValuPopupUI(r.addValuResults, "", "");
        // The level comes from the unit in the reply, so no starting level is assumed here.
        if (WorldEntity* u = UnitOf(*w, guid)) u->ReplaceWorldUnitBodyLevel(r.unit.growth.level);
    };
    w->SendSeq<ZR::Endpoint::UnitResetUnit>(prm, std::move(steps));
}

void ContTestInvenTeamUnit::OnUnitUnNewButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // The entity is looked up only to make sure the unit still exists; the World is given the
    // guid.
    if (w != nullptr && UnitEntity() != nullptr) w->UnsetNewAddedForUnitGuid(_unitGuid);
}

void ContTestInvenTeamUnit::OnUnitLockButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    if (w == nullptr || e == nullptr) return;
    // A unit without the lock component counts as unlocked, so its first press locks it.
    const bool locked = e->hasWorldConfLocked() && e->worldConfLocked().Value;
    w->SetUnitLocked(_unitGuid, !locked);
}

// The two flags go to the server and also decide which parts of the reply are read, so a level in
// the reply is ignored when no level-up was asked for.
void ContTestInvenTeamUnit::CallCheatFullGrowth(bool levelUp, bool addGear) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || UnitEntity() == nullptr) return;
    constexpr const char* kID = "unit/cheat_fullGrowth";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::UnitCheatFullGrowth prm;
    prm.unitGuid = _unitGuid;
    prm.levelUp = levelUp;
    prm.addGear = addGear;
    auto steps = LoadingSteps<ZR::Endpoint::UnitCheatFullGrowth>(Engine::ServicesOf(*this), kID);
    const std::string guid = _unitGuid;
    steps.afterApply = [w, guid, levelUp, addGear,
                        services = Engine::ServicesOf(*this)](const ZR::Res::UnitCheatFullGrowth& r) {
        WorldEntity* u = UnitOf(*w, guid);
        std::string text = "- Cheat Result -\n";
        if (levelUp) {
            // A value of 0 stands for no new level here: the unit and the result text are left
            // alone. The upper passive level below works the same way.
            if (r.newLevel > 0) {
                if (u != nullptr) u->ReplaceWorldUnitBodyLevel(r.newLevel);
                text += Format("Level = {0}\n", {r.newLevel});
            }
            if (r.newUpPsvLv > 0) {
                if (u != nullptr) u->ReplaceWorldUnitUpperPassiveSkillLevel(r.newUpPsvLv);
                text += Format("UpPsvLv = {0}\n", {r.newUpPsvLv});
            }
        }
        if (addGear) {
            // Points at the three guids inside the reply, which lasts for the length of this
            // callback, so one loop can treat the parts alike.
            const std::pair<GameEnums::GearPart, const std::string*> parts[] = {
                {GameEnums::GearPart::GA, &r.newGearEquip.GA},
                {GameEnums::GearPart::GB, &r.newGearEquip.GB},
                {GameEnums::GearPart::GC, &r.newGearEquip.GC}};
            for (const auto& [part, gearGuid] : parts) {
                // An empty guid means that no gear came for this part; the unit keeps what it has
                // there.
                if (gearGuid->empty()) continue;
                if (u != nullptr) World::WorldFacade::SetUnitGear(*u, part, *gearGuid);
                text += std::string("Gear Added - ") + PartName(part) + " " + *gearGuid + "\n";
            }
        }
        Kit::ToastOf(services, text);
    };
    w->SendSeq<ZR::Endpoint::UnitCheatFullGrowth>(prm, std::move(steps));
}

// Works in two passes: the first picks a unit for each material of the recipe and may still give
// up, the second removes the picked units locally. Only then is the request sent.
void ContTestInvenTeamUnit::OnUnitAscendButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    World::UnitHelperService* helper = UI::BattleScreens::ScreenEnv::Of(*this).unitHelper;
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (unit == nullptr || data == nullptr || helper == nullptr) return;
    const auto* recipe = data->Get<GameData::JsonObject::UnitAscend>(unit->id);
    if (recipe == nullptr) return Kit::ToastOf(gameObject(), TeamText::kAscendNoRecipe);
    // The unit being ascended is kept out, so it cannot be used up as its own material.
    std::vector<WorldEntity*> candidates;
    for (WorldEntity* u : helper->GetPlayerUnits())
        if (u != e) candidates.push_back(u);
    std::vector<WorldEntity*> mats;
    // A picked unit leaves the candidates, so it cannot fill two places. If two filters both
    // accept A and B, the first takes A and the second B.
    for (const std::string& filterID : recipe->mats) {
        const auto* filter = data->Get<GameData::JsonObject::UnitFilter>(filterID);
        // A filter id without a record is handled like a filter nobody matches, so the press ends
        // with the toast and not with a missing material.
        auto it = filter == nullptr ? candidates.end()
                                    : std::find_if(candidates.begin(), candidates.end(), [&](WorldEntity* c) {
                                          return World::WorldFacade::MatchFilter(*c, *filter) && !InFieldParty(*w, *c);
                                      });
        // Returning here is harmless to the World, since so far units have been collected but not
        // changed.
        if (it == candidates.end()) return Kit::ToastOf(gameObject(), TeamText::kAscendNoMaterial, {filterID});
        mats.push_back(*it);
        candidates.erase(it);
    }
    ZR::Param::UnitAscendV2::AscendInfo info;
    info.baseUnitGuid = _unitGuid;
    for (WorldEntity* m : mats) {
        // The guid is read before the unit is removed further down; afterwards the entity can no
        // longer be asked for it.
        info.matUnitGuids.push_back(m->worldUnitGuid().Value);
        for (GameEnums::GearPart part : kParts)
            if (auto worn = World::WorldFacade::GetUnitGearGuidForPart(*m, part); worn && !worn->empty()) {
                // The worn gear is destroyed through its guid first and the slot emptied next; in
                // the other order the guid would have to be kept elsewhere.
                if (WorldEntity* g = GearOf(*w, *worn)) w->WI().DestroyWorldInstGear(*g);
                World::WorldFacade::SetUnitGear(*m, part, std::nullopt);
            }
        RemoveUnitLocally(*w, *m);
    }
    constexpr const char* kID = "unit/ascendV2";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::UnitAscendV2 prm;
    prm.infos.push_back(std::move(info));
    auto steps = LoadingSteps<ZR::Endpoint::UnitAscendV2>(Engine::ServicesOf(*this), kID);
    const std::string guid = _unitGuid;
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::UnitAscendV2& r) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenCommonValuPopupUI(r.addValuResults, "", "");
        // Without a result there is no new type to apply, and front() on an empty list would be
        // undefined.
        if (r.results.empty()) return;
        const auto* data = w->GameData();
        // One AscendInfo was sent, so the first result is the one for this unit.
        const auto* newUnit =
            data != nullptr ? data->Get<GameData::JsonObject::Unit>(r.results.front().newTypeID) : nullptr;
        if (newUnit == nullptr) return;
        Kit::ToastOf(services, TeamText::kAscended,
                     {newUnit->id, newUnit->FamilyNameTextID(), newUnit->SkinNameTextID});
        // The unit keeps its guid and changes its type, so the row bound to that guid stays bound
        // to the same unit.
        if (WorldEntity* u = UnitOf(*w, guid)) w->ChangeUnitType(*u, newUnit);
    };
    w->SendSeq<ZR::Endpoint::UnitAscendV2>(prm, std::move(steps));
}

void ContTestInvenTeamUnit::OnUnitDisassemButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    // A unit that was found implies a World that was found, because UnitEntity gets it in the same
    // way; that is why w has no test of its own.
    if (unit == nullptr) return;
    if (InFieldParty(*w, *e)) return Kit::ToastOf(gameObject(), TeamText::kDisassemFieldParty);
    // Grades are compared by their enum number, so 31 itself is already refused and 30 is still
    // accepted.
    if (static_cast<std::int32_t>(unit->GradeName()) >= 31) return Kit::ToastOf(gameObject(), TeamText::kDisassemGrade);
    // The removal may take this row with it (the list follows the World's units): nothing of
    // the row is used after it.
    const std::string guid = _unitGuid;
    RemoveUnitLocally(*w, *e);
    constexpr const char* kID = "unit/disassemV2";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::UnitDisassem prm;
    prm.unitGuids = {guid};
    // No afterApply is added: the unit left the local World before the request, so closing the
    // loading window is what remains to be done.
    w->SendSeq<ZR::Endpoint::UnitDisassemV2>(
        prm, LoadingSteps<ZR::Endpoint::UnitDisassemV2>(Engine::ServicesOf(*this), kID));
}

// Turns the unit into items: it is removed locally first, and the reply is used only to tell what
// was received.
void ContTestInvenTeamUnit::OnUnitToEnchantItemButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (unit == nullptr || data == nullptr) return;
    if (InFieldParty(*w, *e)) return Kit::ToastOf(gameObject(), TeamText::kEnchantFieldParty);
    const std::string grade = ZR::EnumToString(unit->GradeName());
    // The table is keyed by the name of the grade, and a grade without a row cannot be converted.
    // This is checked before the unit is removed.
    if (data->Get<GameData::JsonObject::UnitToEnchantItem>(grade) == nullptr)
        return Kit::ToastOf(gameObject(), TeamText::kEnchantGrade, {grade});
    const std::string guid = _unitGuid;
    RemoveUnitLocally(*w, *e);
    constexpr const char* kID = "unit/toEnchantItem";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::UnitToEnchantItem prm;
    prm.unitGuids = {guid};
    auto steps = LoadingSteps<ZR::Endpoint::UnitToEnchantItem>(Engine::ServicesOf(*this), kID);
    steps.afterApply = [services = Engine::ServicesOf(*this)](const ZR::Res::UnitToEnchantItem& r) {
        std::string text = TeamText::kEnchantGot;
        for (std::size_t i = 0; i < r.enchantItemValus.size(); ++i) {
            // The comma depends on the position and not on the value, so a null entry between A
            // and B shows as "A,,B".
            if (i > 0) text += ",";
            if (r.enchantItemValus[i]) text += r.enchantItemValus[i]->ToString();
        }
        Kit::ToastOf(services, text);
    };
    w->SendSeq<ZR::Endpoint::UnitToEnchantItem>(prm, std::move(steps));
}

// Opens the gear list and narrows it to this unit. Without a hub, or if the opened object lacks
// the gear window, the press has no further effect.
void ContTestInvenTeamUnit::OnUnitOpenEquipButtonPressed() {
    if (UnitEntity() == nullptr) return;
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Engine::SceneObject* made = hub != nullptr ? hub->OpenContTestUI(ContTestInvenTeamGears::kPath) : nullptr;
    if (auto* window = made != nullptr ? made->GetComponent<ContTestInvenTeamGears>() : nullptr)
        window->SetUnitGuid(_unitGuid);
}

// Picks a stack from the armory for each part, takes off what it replaces and lets the server put
// the new gear on. The new pieces reach the unit in the reply.
void ContTestInvenTeamUnit::OnUnitGearAllButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (unit == nullptr || data == nullptr || unit->GetUnitStat() == nullptr) return;
    std::vector<std::string> list;
    const auto& stacks = w->Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities();
    for (GameEnums::GearPart part : kParts) {
        const WorldEntity* found = nullptr;
        // Takes the first stack that has something left and fits the unit's specialty and this
        // part; stacks are not compared for the better one.
        for (WorldEntity* s : stacks) {
            if (!s->hasWorldArmoryColdGearCount() || s->worldArmoryColdGearCount().Value <= 0) continue;
            // The stack id holds more than the gear id, so it is parsed before the gear record can
            // be looked up.
            const auto cg = ZR::Types::ColdGearID::ParseColdGearID(s->worldArmoryColdGearID().Value);
            const auto* gear = data->Get<GameData::JsonObject::Gear>(cg.gearID);
            if (gear != nullptr && gear->Specialty() == unit->Specialty() && gear->Part() == part) {
                found = s;
                break;
            }
        }
        // A part without a fitting stack is skipped before the unequip below, so its worn gear
        // stays on.
        if (found == nullptr) continue;
        list.push_back(found->worldArmoryColdGearID().Value);
        if (auto worn = World::WorldFacade::GetUnitGearGuidForPart(*e, part); worn && !worn->empty()) {
            World::WorldFacade::SetUnitGear(*e, part, std::nullopt);
            if (WorldEntity* g = GearOf(*w, *worn)) w->WI().DestroyWorldInstGear(*g);
        }
    }
    // An empty list also means that nothing was taken off, since a piece is removed only after its
    // replacement was added to the list.
    if (list.empty()) return Kit::ToastOf(gameObject(), TeamText::kNoGearToPutOn);
    ZR::Param::GearPutOnAutoV2 prm;
    prm.unitGuid = _unitGuid;
    prm.coldGearIDs = list;
    World::ReplySteps<ZR::Endpoint::GearPutOnGearAutoV2> steps;
    const std::string guid = _unitGuid;
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::GearPutOnAutoV2& r) {
        WorldEntity* u = UnitOf(*w, guid);
        // These pieces come as guids alone, so they must already have entities; one that has none
        // is passed over.
        for (const std::string& g : r.newGearGuids)
            if (WorldEntity* gearE = GearOf(*w, g); gearE != nullptr && u != nullptr && gearE->hasWorldGDGear())
                World::WorldFacade::SetUnitGear(*u, gearE->worldGDGear().GDGear->part, g);
        // These come as full records: the entity is created first, and the part to fill is then
        // read from its game data.
        for (const auto& gear : r.gearUpdates) {
            WorldEntity* gearE = w->WI().CreateWorldInstGear(gear, true);
            if (gearE != nullptr && u != nullptr && gearE->hasWorldGDGear())
                World::WorldFacade::SetUnitGear(*u, gearE->worldGDGear().GDGear->part, gear.guid);
        }
        // Two guids and one full record are reported as 3 pieces.
        Kit::ToastOf(services, TeamText::kGearPutOn,
                     {static_cast<std::int32_t>(r.newGearGuids.size() + r.gearUpdates.size())});
    };
    w->SendSeq<ZR::Endpoint::GearPutOnGearAutoV2>(prm, std::move(steps));
}

// Empties the three parts locally and then sends one request for the whole unit.
void ContTestInvenTeamUnit::OnUnitGearNoneButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    if (w == nullptr || e == nullptr) return;
    std::int32_t n = 0;
    for (GameEnums::GearPart part : kParts)
        if (auto worn = World::WorldFacade::GetUnitGearGuidForPart(*e, part); worn && !worn->empty()) {
            // The gear entity may be missing, but the slot is cleared and counted either way, so a
            // guid that leads nowhere does not stay on the unit.
            if (WorldEntity* g = GearOf(*w, *worn)) w->WI().DestroyWorldInstGear(*g);
            World::WorldFacade::SetUnitGear(*e, part, std::nullopt);
            ++n;
        }
    // With nothing worn the server is not asked.
    if (n == 0) return Kit::ToastOf(gameObject(), TeamText::kNoGearToTakeOff);
    ZR::Param::GearTakeOffGearAllV2 prm;
    prm.unitGuid = _unitGuid;
    World::ReplySteps<ZR::Endpoint::GearTakeOffGearAllV2> steps;
    const auto alive = gameObject()->Weak();
    // The toast needs just the services and appears even if the row is gone; the redraw uses the
    // row and therefore tests `alive` first.
    steps.afterApply = [this, alive, services = Engine::ServicesOf(*this)](const ZR::FuncResBase&) {
        Kit::ToastOf(services, TeamText::kGearTakenOff);
        if (!alive.expired()) UpdateEquip();
    };
    w->SendSeq<ZR::Endpoint::GearTakeOffGearAllV2>(prm, std::move(steps));
}

// A toggle: the present lead is unset, another unit is set as lead. Nothing is changed ahead of
// the reply, so a refusal leaves the record as it was.
void ContTestInvenTeamUnit::OnUnitLeadButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    if (unit == nullptr || unit->GetUnitStat() == nullptr) return;
    const std::string regionID = unit->region_s();
    const auto* lvSync = LvSyncOf(World::GetEmbassyRegionEntity(*w, regionID));
    // A unit holds one role at a time, so a follow has to be removed before the unit can lead.
    if (FollowIdxOf(lvSync, _unitGuid) >= 0) return Kit::ToastOf(gameObject(), TeamText::kLeadIsFollow);
    if (lvSync != nullptr && lvSync->lead == _unitGuid) {
        ZR::Param::EmbassyUnsetLvSyncLead prm;
        prm.regionID = regionID;
        World::ReplySteps<ZR::Endpoint::EmbassyUnsetLvSyncLead> steps;
        steps.afterApply = [w, regionID,
                            services = Engine::ServicesOf(*this)](const ZR::Res::EmbassyUnsetLvSyncLead& r) {
            // The region's record is replaced by the one in the reply. This row and others
            // listening to the region are told through that record, not by a call from here.
            SetLvSyncFrom(*w, regionID, r.regionUpdated.lvSync);
            Kit::ToastOf(services, TeamText::kLeadUnset);
        };
        return w->SendSeq<ZR::Endpoint::EmbassyUnsetLvSyncLead>(prm, std::move(steps));
    }
    ZR::Param::EmbassySetLvSyncLead prm;
    prm.regionID = regionID;
    prm.unitGuid = _unitGuid;
    World::ReplySteps<ZR::Endpoint::EmbassySetLvSyncLead> steps;
    steps.afterApply = [w, regionID, services = Engine::ServicesOf(*this)](const ZR::Res::EmbassySetLvSyncLead& r) {
        SetLvSyncFrom(*w, regionID, r.regionUpdated.lvSync);
        Kit::ToastOf(services, TeamText::kLeadSet);
    };
    w->SendSeq<ZR::Endpoint::EmbassySetLvSyncLead>(prm, std::move(steps));
}

// One button for four outcomes: the choice made from the region's record decides whether to
// refuse, remove, add or offer to end a cooldown.
void ContTestInvenTeamUnit::OnUnitFollowButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = UnitEntity();
    const auto* unit = e != nullptr ? GDUnitOf(*e) : nullptr;
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (unit == nullptr || data == nullptr || unit->GetUnitStat() == nullptr) return;
    const std::string regionID = unit->region_s();
    WorldEntity* regionE = World::GetEmbassyRegionEntity(*w, regionID);
    if (regionE == nullptr) return;
    const auto* lvSync = LvSyncOf(regionE);
    std::int32_t max = 0;
    try {
        max = World::GetEmbassyRegionLvSyncMaxSlot(*w, *regionE);
    } catch (const ZRException&) {
        max = 0;  // a level without a row has no slots
    }
    // The same choice the embassy makes: lead, a follow already, no free slot, a free slot, or a
    // cooling one to buy off.
    using Action = ZR::Res::LvSyncFollowChoice::Action;
    // Stands in for a region without a record, since the choice is made on a reference and cannot
    // take null.
    const ZR::Res::Embassy::RegionGrowth::LvSync none;
    const ZR::Res::LvSyncFollowChoice choice = ZR::Res::ChooseLvSyncFollowSlot(
        lvSync != nullptr ? static_cast<const ZR::Res::Embassy::RegionGrowth::LvSync&>(*lvSync) : none, _unitGuid, max,
        w->GameTime());
    if (choice.action == Action::NotAllowed) return Kit::ToastOf(gameObject(), TeamText::kFollowIsLead);
    // The meaning of choice.slot depends on the action: here it is the place the unit holds, for
    // Add the free place it will take, and in the last case the place that is cooling.
    if (choice.action == Action::Remove) {
        ZR::Param::EmbassyRemoveLvSyncFollow prm;
        prm.regionID = regionID;
        prm.followIdx = choice.slot;
        World::ReplySteps<ZR::Endpoint::EmbassyRemoveLvSyncFollow> steps;
        steps.afterApply = [w, regionID,
                            services = Engine::ServicesOf(*this)](const ZR::Res::EmbassyRemoveLvSyncFollow& r) {
            SetLvSyncFrom(*w, regionID, r.regionUpdated.lvSync);
            Kit::ToastOf(services, TeamText::kFollowRemoved);
        };
        return w->SendSeq<ZR::Endpoint::EmbassyRemoveLvSyncFollow>(prm, std::move(steps));
    }
    if (choice.action == Action::NoFreeSlot) return Kit::ToastOf(gameObject(), TeamText::kFollowFull, {max});
    if (choice.action == Action::Add) {
        ZR::Param::EmbassyAddLvSyncFollow prm;
        prm.regionID = regionID;
        prm.followIdx = choice.slot;
        prm.unitGuid = _unitGuid;
        World::ReplySteps<ZR::Endpoint::EmbassyAddLvSyncFollow> steps;
        // Kept by value for the toast, because `choice` is gone by the time the reply comes.
        const std::int32_t avail = choice.slot;
        steps.afterApply = [w, regionID, avail,
                            services = Engine::ServicesOf(*this)](const ZR::Res::EmbassyAddLvSyncFollow& r) {
            SetLvSyncFrom(*w, regionID, r.regionUpdated.lvSync);
            Kit::ToastOf(services, TeamText::kFollowAdded, {avail});
        };
        return w->SendSeq<ZR::Endpoint::EmbassyAddLvSyncFollow>(prm, std::move(steps));
    }
    // Every empty slot still cools down: its cooldown may be bought off.
    const auto* costRow = data->Get<GameData::JsonObject::ConstValu>("EMBASSY_LVSYNC_FOLLOW_RESET_COST");
    if (costRow == nullptr || !costRow->valuObj) return Kit::ToastOf(gameObject(), TeamText::kFollowNoCostRow);
    const std::int32_t empty = choice.slot;
    // The price is checked before the question is put, so the player is not asked to agree to
    // something that cannot be paid.
    if (!World::HasConsumable(*w, *costRow->valuObj))
        return Kit::ToastOf(gameObject(), TeamText::kFollowCoolNoCost, {empty, costRow->valuObj->ToString()});
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The popup is answered after this method has returned, so its callback holds copies and
    // nothing of the row. Agreeing ends the cooldown but does not add the unit; that takes another
    // press of Follow.
    hub->OpenMsgPopup(
        Format(TeamText::kFollowCoolAsk, {empty}), UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
        [w, regionID, empty, services = Engine::ServicesOf(*this)] {
            ZR::Param::EmbassyResetLvSyncFollowCool prm;
            prm.regionID = regionID;
            prm.followIdx = empty;
            World::ReplySteps<ZR::Endpoint::EmbassyResetLvSyncFollowCool> steps;
            steps.afterApply = [w, regionID, services = services](const ZR::Res::EmbassyResetLvSyncFollowCool& r) {
                Kit::ToastOf(services, TeamText::kFollowCoolReset);
                SetLvSyncFrom(*w, regionID, r.regionUpdated.lvSync);
            };
            w->SendSeq<ZR::Endpoint::EmbassyResetLvSyncFollowCool>(prm, std::move(steps));
        },
        "UI_MESSAGE_POPUP");
}

// ---- the unit list ----

ContTestInvenTeam::~ContTestInvenTeam() { StopListening(); }

// Builds the rows for the units already there and then registers for later ones. The test of
// _addListenerE keeps a second Start from registering twice.
void ContTestInvenTeam::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _addListenerE != nullptr) return;
    UpdateUnitRows();
    // An entity made just to carry the listener for guids on any unit, since this one belongs to
    // the list and not to a single unit.
    _addListenerE = w->Context().CreateEntity();
    _addListenerE->AddWorldUnitAnyGuidListener(this);
    auto& group = w->Context().GetGroupBase(WorldMatcher::WorldUnitGuid());
    _unitGroupE = &group;
    // Sets a flag instead of rebuilding at once. A removal can come from a row's own button
    // handler, and a rebuild at that moment could take away the row that is still running it.
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { removedPending_ = true; });
}

// Gathers removals: an ascend that uses up three units sets the flag three times but leads to one
// rebuild here.
void ContTestInvenTeam::Update() {
    if (!removedPending_) return;
    // Cleared before the rebuild, so a removal during the rebuild sets it again and is handled in
    // the next Update.
    removedPending_ = false;
    UpdateUnitRows();
}

// Clears both pointers, so a repeated call, or one for a window that was never started, finds
// nothing to undo. The removal handler captures the window and must not outlast it.
void ContTestInvenTeam::StopListening() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldUnitAnyGuidListener()) _addListenerE->RemoveWorldUnitAnyGuidListener(this, true);
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    if (_unitGroupE != nullptr) _unitGroupE->OnEntityRemoved.Remove(removedToken_);
    _unitGroupE = nullptr;
}

void ContTestInvenTeam::UpdateUnitRows() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? UnitRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    // The date comes first because the sort below uses it. A unit without a date counts as 0 and
    // lands after the dated ones.
    std::vector<std::pair<double, std::string>> units;
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities())
        if (!e->isWorldDestroyed())
            units.emplace_back(e->hasWorldCreateDate() ? e->worldCreateDate().Value : 0.0, e->worldUnitGuid().Value);
    // Newest first; units of one date keep no fixed order among themselves.
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> keys;
    for (auto& u : units) keys.push_back(std::move(u.second));
    // One input for the whole window: its object is handed to the rows, which read it when their
    // set-level button is pressed.
    Engine::SceneObject* input = InputValueText.Resolve(*gameObject());
    // The first callback tells which guid a row stands for, the second binds a row to a guid.
    // SetupUnit ignores a row that already has one, so a kept row is not registered twice.
    TeamKit::RebuildKeyedRows(
        *rows, ContTestInvenTeamUnit::kTemplate, keys,
        [](Engine::SceneObject& o) {
            auto* r = o.GetComponent<ContTestInvenTeamUnit>();
            return r != nullptr ? r->UnitGuid() : std::string();
        },
        [input](Engine::SceneObject& o, const std::string& guid) {
            if (auto* r = o.GetComponent<ContTestInvenTeamUnit>()) r->SetupUnit(guid, input);
        });
}

// ---- the gear row ----

ContTestInvenTeamGear::ContTestInvenTeamGear(const ContTestInvenTeamGear& o)
    : Behaviour(o),
      GearName(o.GearName),
      Upgrade(o.Upgrade),
      EnchantEffID(o.EnchantEffID),
      UpgradeButton(o.UpgradeButton),
      EnchantButton(o.EnchantButton),
      CheatFullButton(o.CheatFullButton) {}

ContTestInvenTeamGear::~ContTestInvenTeamGear() {
    // The click listeners go first, because the early return below for a gear that has left the
    // World would otherwise skip them.
    for (auto& [button, id] : wired_) button->OnClick.RemoveListener(id);
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = w != nullptr ? GearOf(*w, _gearGuid) : nullptr;
    if (e == nullptr) return;
    if (e->hasWorldGearUpgradeListener()) e->RemoveWorldGearUpgradeListener(this, true);
    if (e->hasWorldGearMCItemIDListener()) e->RemoveWorldGearMCItemIDListener(this, true);
}

void ContTestInvenTeamGear::Start() {
    // Keeps a second Start from adding another set of click listeners.
    if (gameObject() == nullptr || !wired_.empty()) return;
    using G = ContTestInvenTeamGear;
    const std::pair<const Engine::ObjectRef*, void (G::*)()> buttons[] = {
        {&UpgradeButton, &G::OnGearUpgradeButtonPressed},
        {&EnchantButton, &G::OnGearEnchantButtonPressed},
        {&CheatFullButton, &G::OnUnitCheatFullButtonPressed}};
    for (const auto& [ref, handler] : buttons) {
        auto* button = ButtonOf(*gameObject(), *ref);
        if (button == nullptr) continue;
        const auto alive = gameObject()->Weak();
        // The handler is captured under its own name with an initializer because it is a
        // structured binding, which a plain capture accepts only from C++20 on.
        wired_.emplace_back(button, button->OnClick.AddListener([this, alive, handler = handler] {
            if (alive.expired() || !gameObject()->activeInHierarchy()) return;
            (this->*handler)();
        }));
    }
}

WorldEntity* ContTestInvenTeamGear::GearEntity() const {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return w != nullptr ? GearOf(*w, _gearGuid) : nullptr;
}

// Binds the row once, like SetupUnit: a later call is ignored so that the two listeners are not
// added again.
void ContTestInvenTeamGear::SetupGear(const std::string& gearGuid) {
    if (!_gearGuid.empty()) return;
    _gearGuid = gearGuid;
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GearEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    e->AddWorldGearUpgradeListener(this);
    e->AddWorldGearMCItemIDListener(this);
    if (e->hasWorldGDGear() && e->worldGDGear().GDGear != nullptr) {
        const auto& gear = *e->worldGDGear().GDGear;
        // Without the queries service the name stays empty and the row shows the gear's id
        // followed by the dash.
        std::string name = w->Queries() != nullptr ? w->Queries()->GetGearName(gear) : std::string();
        // A gear without its name text shows the text id, as the texts show a missing id.
        if (name.empty() && w->Queries() != nullptr) name = w->Queries()->GetGearNameTextID(gear);
        Kit::SetText(GearName.Resolve(*gameObject()), gear.id + " - " + name);
    }
    UpdateUpgrade();
    UpdateEnchant();
}

// Shows level, collected points and the points needed for the next level, looked up by grade and
// level + 1. At level 3 with 20 points the row for 4 is read; if there is none the text is "+3 (
// 20 / 0 )".
void ContTestInvenTeamGear::UpdateUpgrade() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GearEntity();
    // A gear that was found implies a World, since GearEntity looks it up the same way; this lets
    // w be used below without its own test.
    if (e == nullptr || gameObject() == nullptr || !e->hasWorldGDGear()) return;
    const std::int32_t upgrade = e->hasWorldGearUpgrade() ? e->worldGearUpgrade().Value : 0;
    const std::int32_t point = e->hasWorldGearPoint() ? e->worldGearPoint().Value : 0;
    std::int32_t need = 0;
    if (w->Queries() != nullptr && e->worldGDGear().GDGear != nullptr)
        if (const auto* req = w->Queries()->GetGearUpgradePointReq(e->worldGDGear().GDGear->grade, upgrade + 1))
            need = req->point;
    Kit::SetText(Upgrade.Resolve(*gameObject()), Format("+{0} ( {1} / {2} )", {upgrade, point, need}));
}

void ContTestInvenTeamGear::UpdateEnchant() {
    WorldEntity* e = GearEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    const std::string id = e->hasWorldGearMCItemID() ? e->worldGearMCItemID().Value : std::string();
    if (Engine::SceneObject* o = EnchantEffID.Resolve(*gameObject())) {
        // The object is hidden for a gear without an enchant item, so no empty label takes up the
        // place.
        o->SetActive(!id.empty());
        Kit::SetText(o, id);
    }
}

// Sends the armory's contents as material and applies the result from the reply; no stack is
// reduced here.
void ContTestInvenTeamGear::OnGearUpgradeButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GearEntity();
    if (w == nullptr || e == nullptr) return;
    const auto max = w->Constant<std::int32_t>("GEAR_MAX_UPGRADE");
    // A gear without the upgrade component passes, as it counts as level 0 elsewhere in this row.
    if (e->hasWorldGearUpgrade() && e->worldGearUpgrade().Value >= max)
        return Kit::ToastOf(gameObject(), TeamText::kGearMaxUpgrade);
    ZR::Param::GearUpgradeGearV2 prm;
    prm.gearGuid = _gearGuid;
    // Offers every stack with something in it at its full count; there is no choice of material. A
    // stack of 0 can remain in the group and is skipped, so an armory of such stacks counts as
    // having no material.
    for (WorldEntity* s : w->Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        if (!s->hasWorldArmoryColdGearCount() || s->worldArmoryColdGearCount().Value <= 0) continue;
        ZR::Param::GearUpgradeGearV2::MatColdGear m;
        m.cgID = s->worldArmoryColdGearID().Value;
        m.cnt = s->worldArmoryColdGearCount().Value;
        prm.matCGs.push_back(std::move(m));
    }
    if (prm.matCGs.empty()) return Kit::ToastOf(gameObject(), TeamText::kGearNoMaterial);
    constexpr const char* kID = "gear/upgradeGearV2";
    OpenLoading(Engine::ServicesOf(*this), kID);
    auto steps = LoadingSteps<ZR::Endpoint::GearUpgradeGearV2>(Engine::ServicesOf(*this), kID);
    const std::string guid = _gearGuid;
    // The reply holds the resulting level and points, not the gain, so they replace the old
    // values.
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::GearUpgradeGearV2& r) {
        Kit::ToastOf(services, TeamText::kGearUpgraded, {r.newUpgrade, r.newPoint});
        if (WorldEntity* g = GearOf(*w, guid)) {
            g->ReplaceWorldGearUpgrade(r.newUpgrade);
            g->ReplaceWorldGearPoint(r.newPoint);
        }
    };
    w->SendSeq<ZR::Endpoint::GearUpgradeGearV2>(prm, std::move(steps));
}

// First half of enchanting: gathers the held items of category "enchant" and lets the player pick.
// The second half is OnEnchantItemPicked.
void ContTestInvenTeamGear::OnGearEnchantButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    if (data == nullptr || GearEntity() == nullptr) return;
    std::vector<const GameData::JsonObject::Item*> candidates;
    for (const auto* item : data->GetList<GameData::JsonObject::Item>())
        if (item->category == "enchant" && w->GetInvenItemCount(item->id) > 0) candidates.push_back(item);
    // Tested before the picker is opened, so an empty picker does not appear.
    if (candidates.empty()) return Kit::ToastOf(gameObject(), TeamText::kGearNoCards);
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Engine::SceneObject* made = hub != nullptr ? hub->OpenContTestUI(ContTestCommonSinglePicker::kPath) : nullptr;
    auto* picker = made != nullptr ? made->GetComponent<ContTestCommonSinglePicker>() : nullptr;
    if (picker == nullptr) return;
    for (const auto* item : candidates) {
        // An entry gets its own parameter object; a shared one would leave the last item's id in
        // all of them.
        auto prms = std::make_shared<ContTestButtonParams>();
        prms->Strs["itemID"] = item->id;
        picker->AddItem(item->id + " - " + item->NameText(), prms);
    }
    const auto alive = gameObject()->Weak();
    // The picker is a window of its own and can outlive this row, so the listener tests the row's
    // object before using it.
    picker->OnPickItem.AddListener([this, alive](const ContTestButtonParams& p) {
        if (!alive.expired()) OnEnchantItemPicked(p);
    });
}

// Looks everything up again, as time has passed since the picker was filled. Picking the item the
// gear already has is refused before the price is considered.
void ContTestInvenTeamGear::OnEnchantItemPicked(const ContTestButtonParams& prms) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GearEntity();
    const auto* data = w != nullptr ? w->GameData() : nullptr;
    const auto it = prms.Strs.find("itemID");
    if (e == nullptr || data == nullptr || it == prms.Strs.end()) return;
    const auto* item = data->Get<GameData::JsonObject::Item>(it->second);
    if (item == nullptr) return;
    if (e->hasWorldGearMCItemID() && e->worldGearMCItemID().Value == item->id)
        return Kit::ToastOf(gameObject(), TeamText::kGearSameCard);
    const auto cost = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, item->ecCostGold);
    // A shortage of gold ends here, before the loading window opens. The gold is checked but not
    // spent locally.
    if (!World::HasConsumable(*w, *cost)) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenValuNotEnoughToastMessage({*cost});
        return;
    }
    constexpr const char* kID = "gear/enchantGear";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::GearEnchantGear prm;
    prm.gearGuid = _gearGuid;
    prm.itemID = item->id;
    auto steps = LoadingSteps<ZR::Endpoint::GearEnchantGear>(Engine::ServicesOf(*this), kID);
    const std::string guid = _gearGuid;
    steps.afterApply = [w, guid, services = Engine::ServicesOf(*this)](const ZR::Res::GearEnchantGear& r) {
        // Takes the id from the reply and not from the pick, so the row shows what the server
        // stored.
        if (WorldEntity* g = GearOf(*w, guid)) g->ReplaceWorldGearMCItemID(r.mcItemID);
        Kit::ToastOf(services, "Enchanted " + r.mcItemID);
    };
    w->SendSeq<ZR::Endpoint::GearEnchantGear>(prm, std::move(steps));
}

// Asks the server for full growth of this gear and writes the result; a refused request changes
// nothing locally.
void ContTestInvenTeamGear::OnUnitCheatFullButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || GearEntity() == nullptr) return;
    constexpr const char* kID = "gear/cheat_fullGrowth";
    OpenLoading(Engine::ServicesOf(*this), kID);
    ZR::Param::GearCheatFullGrowth prm;
    prm.gearGuid = _gearGuid;
    auto steps = LoadingSteps<ZR::Endpoint::GearCheatFullGrowth>(Engine::ServicesOf(*this), kID);
    const std::string guid = _gearGuid;
    steps.afterApply = [w, guid](const ZR::Res::GearCheatFullGrowth& r) {
        WorldEntity* g = GearOf(*w, guid);
        if (g == nullptr) return;
        g->ReplaceWorldGearUpgrade(r.newUpgrade);
        // An empty id leaves the present enchant as it is, whereas replacing it would blank and
        // hide the label.
        if (!r.newMCItemID.empty()) g->ReplaceWorldGearMCItemID(r.newMCItemID);
    };
    w->SendSeq<ZR::Endpoint::GearCheatFullGrowth>(prm, std::move(steps));
}

// ---- the gear list ----

ContTestInvenTeamGears::~ContTestInvenTeamGears() { StopListening(); }

// Lists the gear before registering. As long as SetUnitGuid has not been called the filter is
// empty, so gear of any owner is shown.
void ContTestInvenTeamGears::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr || _addListenerE != nullptr) return;
    UpdateGearRows();
    _addListenerE = w->Context().CreateEntity();
    _addListenerE->AddWorldGearAnyGuidListener(this);
    auto& group = w->Context().GetGroupBase(WorldMatcher::WorldGearGuid());
    _gearGroupE = &group;
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { removedPending_ = true; });
}

// Turns the removals noted since the last Update into a single rebuild, outside the handlers that
// caused them.
void ContTestInvenTeamGears::Update() {
    if (!removedPending_) return;
    removedPending_ = false;
    UpdateGearRows();
}

// Needed before the window goes: the listener entity and the group's handler both refer back to
// it. Nulling the pointers makes a second call do nothing.
void ContTestInvenTeamGears::StopListening() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldGearAnyGuidListener()) _addListenerE->RemoveWorldGearAnyGuidListener(this, true);
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    if (_gearGroupE != nullptr) _gearGroupE->OnEntityRemoved.Remove(removedToken_);
    _gearGroupE = nullptr;
}

// Rebuilds at once, so it works whether the list was already filled or not. An empty guid lifts
// the filter.
void ContTestInvenTeamGears::SetUnitGuid(const std::string& unitGuid) {
    _unitGuid = unitGuid;
    UpdateGearRows();
}

void ContTestInvenTeamGears::UpdateGearRows() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? GearRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    std::vector<std::string> keys;
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities()) {
        if (e->isWorldDestroyed()) continue;
        // With a filter set, gear without an owner is left out along with gear of other units;
        // without one, both are listed.
        if (!_unitGuid.empty() && (!e->hasWorldGearUnitGuid() || e->worldGearUnitGuid().Value != _unitGuid)) continue;
        keys.push_back(e->worldGearGuid().Value);
    }
    // Rows follow the order of the group, as the keys are not sorted here. Existing rows are
    // recognized by GearGuid, and SetupGear leaves one that is already bound alone.
    TeamKit::RebuildKeyedRows(
        *rows, ContTestInvenTeamGear::kTemplate, keys,
        [](Engine::SceneObject& o) {
            auto* r = o.GetComponent<ContTestInvenTeamGear>();
            return r != nullptr ? r->GearGuid() : std::string();
        },
        [](Engine::SceneObject& o, const std::string& guid) {
            if (auto* r = o.GetComponent<ContTestInvenTeamGear>()) r->SetupGear(guid);
        });
}

}  // namespace Debug::ContTest
