/*
 * Runs debug windows for the village: a list of embassy regions, a popup for one region with its
 * skill rows, and a gallery of relics. Levels, points and relics are read from world entities
 * whenever something is drawn, so those entities are the state the windows share. A button press
 * sends a request, and the embassy requests write the reply back into the entities in their
 * afterApply step. Popups and rows are created first and then told which region, skill or relic
 * they stand for; the first non-empty ID sticks. Listeners added to entities hold a plain pointer
 * to the window or row, so the destructors take them off again.
 */
#include "game/debug/contenttest/ContTestVillage.h"

#include <algorithm>
#include <exception>
#include <span>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/types/Valu.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldServices.h"
#include "platform/ecs/Group.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

namespace GD = GameData::JsonObject;

// Falls back to the text ID itself when there is no world, so a label still shows something that
// can be looked up.
std::string TextOf(const Engine::ServiceSet* at, const std::string& textID) {
    World::WorldFacade* w = Kit::WorldOf(at);
    return w != nullptr ? w->Text(textID) : textID;
}

// Works from the last child to the first and asks for the count again on each turn, so it ends
// only because DestroyChild takes the child out of the list at once.
void DestroyChildren(Engine::SceneObject* o) {
    if (o == nullptr) return;
    while (o->childCount() > 0) o->DestroyChild(*o->child(o->childCount() - 1));
}

void Relayout(Engine::SceneObject* o) {
    if (o != nullptr) Engine::RebuildLayout(*o);
}

// The points needed for the region's next level, or -1 at the top.
std::int32_t NextRegionPoint(const Engine::ServiceSet* at, const std::string& regionID, std::int32_t level) {
    // No world, no queries and no row for the next level all end as -1, so callers treat missing
    // data just like the top level. With level 3 the row looked up is that of level 4.
    World::WorldFacade* w = Kit::WorldOf(at);
    const Meta::GameDataQueries* q = w != nullptr ? w->Queries() : nullptr;
    const GD::EmbassyRegionLevel* next = q != nullptr ? q->GetEmbassyRegionLevel(regionID, level + 1) : nullptr;
    return next != nullptr ? next->point : -1;
}

// The pair is point first, level second. Both are the same integer type, so swapping them in a
// structured binding would compile and show wrong numbers. A null entity, or one without growth,
// counts as 0 points at level 0.
std::pair<std::int32_t, std::int32_t> GrowthOf(WorldEntity* regionE) {
    if (regionE == nullptr || !regionE->hasWorldEmbassyRegionGrowth()) return {0, 0};
    return {regionE->worldEmbassyRegionGrowth().Point, regionE->worldEmbassyRegionGrowth().Level};
}

}  // namespace

// Takes level before point, the reverse of the pair from GrowthOf. Level 2 with 30 points and next
// 50 ends in "Lv.2 (30/50)"; with next -1 it ends in "Lv.2 (30/MAX)". Any negative next means the
// top, while 0 is an ordinary threshold.
std::string EmbassyRegionLabel(const std::string& regionID, std::int32_t level, std::int32_t point, std::int32_t next) {
    if (next < 0) return ZR::Text::Format("{0} Lv.{1} ({2}/MAX)", {regionID, level, point});
    return ZR::Text::Format("{0} Lv.{1} ({2}/{3})", {regionID, level, point, next});
}

// Same rule for a negative next as in EmbassyRegionLabel, without the region ID.
std::string EmbassyRegionStatus(std::int32_t level, std::int32_t point, std::int32_t next) {
    if (next < 0) return ZR::Text::Format("Lv.{0} ({1}/MAX)", {level, point});
    return ZR::Text::Format("Lv.{0} ({1}/{2})", {level, point, next});
}

// Returns the text for the first condition that fails, or an empty string when the level-up may be
// sent. The order decides which reason the user sees if several apply.
std::string SkillLevelUpRefusal(const SkillLevelUpCheck& c) {
    // Has to come first: nextUnlock and nextCoin are filled in by the caller only when a next
    // level exists, so the later tests mean nothing without it.
    if (!c.hasNext) return ZR::Text::Format(kSkillMaxText, {c.level + 1});
    if (c.regionLevel < c.nextUnlock)
        return ZR::Text::Format(kSkillRegionLevelText, {c.regionID, c.regionLevel, c.nextUnlock});
    if (c.heldCoins < c.nextCoin) return ZR::Text::Format(kSkillCoinText, {c.heldCoins, c.nextCoin});
    // The levels of all skills in a region together may not exceed the region's level. At region
    // level 5, a sum of 4 passes because 4 + 1 is not above 5, while a sum of 5 gives 6 and is
    // refused.
    if (c.skillLevelSum + 1 > c.regionLevel)
        return ZR::Text::Format(kSkillSumText, {c.regionID, c.regionLevel, c.skillLevelSum});
    return {};
}

// ---- the embassy ----

ContTestVillageEmbassy::~ContTestVillageEmbassy() {
    // The listener entity belongs to this window and stays null if Start found no world. The
    // listener is removed before the entity is destroyed, so the entity never goes away with a
    // pointer to this window still registered.
    if (_listenerE == nullptr) return;
    if (_listenerE->hasWorldAnyVaultUnitForERPsListener())
        _listenerE->RemoveWorldAnyVaultUnitForERPsListener(this, true);
    _listenerE->Destroy();
    _listenerE = nullptr;
}

void ContTestVillageEmbassy::Start() {
    ContTestWindowBase::Start();
    WireButton("UpdatePointsButton", [this] { OnUpdatePointsButtonPressed(); });
    // The null test on _listenerE keeps a repeated Start from creating a second entity, of which
    // the destructor would know only the last.
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()); w != nullptr && _listenerE == nullptr) {
        _listenerE = w->Context().CreateEntity();
        _listenerE->AddWorldAnyVaultUnitForERPsListener(this);
    }
    UpdatePointInfo();
    UpdateRegionButtons();
}

// Goes from unit ID to unit record to the worth of its rarity. An ID without a record or a worth
// adds no points but is still counted: three IDs worth 10, 10 and nothing show as 3 units and 20
// points.
void ContTestVillageEmbassy::UpdatePointInfo() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr || gameObject() == nullptr) return;
    WorldContext& world = w->Context();
    // Given a name so that the reference below has something to bind to when the component is
    // absent; it must live as long as that reference is used.
    const std::vector<std::string> none;
    const std::vector<std::string>& units =
        world.hasWorldVaultUnitForERPs() ? world.worldVaultUnitForERPs().Value : none;
    std::int64_t points = 0;
    for (const std::string& id : units) {
        const GD::Unit* unit = data->Get<GD::Unit>(id);
        const GD::EmbassyUnitRegionPoint* worth =
            unit != nullptr ? data->Get<GD::EmbassyUnitRegionPoint>(unit->rarity) : nullptr;
        if (worth != nullptr) points += worth->point;
    }
    Kit::SetText(UnitForERPInfo.Resolve(*gameObject()),
                 ZR::Text::Format(kNewUnitsText, {static_cast<std::int64_t>(units.size()), points}));
}

void ContTestVillageEmbassy::UpdateRegionButtons() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? RegionRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    DestroyChildren(rows);
    // The results are dropped on purpose. This pass over the regions has to come before the group
    // is read below, because the group decides which buttons appear.
    for (GameEnums::Region region : ZR::EnumValues<GameEnums::Region>())
        World::GetEmbassyRegionEntity(*w, std::string(ZR::EnumToString(region)));
    // The click handlers capture this, so they carry a weak handle to the game object too and test
    // it before calling into the window.
    const auto alive = gameObject()->Weak();
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldEmbassyRegionRegionID()).GetEntities()) {
        const std::string regionID = e->worldEmbassyRegionRegionID().Value;
        Engine::SceneObject* made = Kit::Instantiate(kButtonTemplate, *rows);
        if (made == nullptr) continue;
        ContTestButton& button = ContTestButton::AddTo(*made);
        // OnRegionButtonPressed looks the region up under this same key; if the two differ, a
        // press does nothing.
        button.Params->Strs["regionID"] = regionID;
        button.OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
            if (!alive.expired()) OnRegionButtonPressed(p);
        });
        const auto [point, level] = GrowthOf(e);
        if (Engine::Text* text = Kit::FirstText(*made))
            text->text =
                EmbassyRegionLabel(regionID, level, point, NextRegionPoint(Engine::ServicesOf(*this), regionID, level));
    }
    Relayout(rows);
}

// One handler serves every region button, since the region travels in the button's parameters. The
// popup opens without a region and gets it from SetRegion right after; if no window or popup
// component comes back, nothing more happens.
void ContTestVillageEmbassy::OnRegionButtonPressed(const ContTestButtonParams& prms) {
    const auto it = prms.Strs.find("regionID");
    if (it == prms.Strs.end()) return;
    Engine::SceneObject* window =
        ContTestMain::Open(Engine::ServicesOf(*this), ContTestVillageEmbassyRegionPopup::kPath);
    if (auto* popup = window != nullptr ? window->GetComponent<ContTestVillageEmbassyRegionPopup>() : nullptr)
        popup->SetRegion(it->second);
}

void ContTestVillageEmbassy::OnUpdatePointsButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    // The pending units are taken at once; a failing call does not bring them back.
    w->Context().ReplaceWorldVaultUnitForERPs({});
    using E = ZR::Endpoint::EmbassyUpdateRegionPoints;
    // Lets the reply find out whether this window still exists. Only the redraw depends on it: the
    // entity update uses the world and the toast uses the services, so both work after the window
    // is closed.
    const std::weak_ptr<const bool> alive = alive_;
    World::ReplySteps<E> steps;
    steps.afterApply = [w](const E::Reply& r) {
        for (const auto& g : r.regionsUpdated)
            World::GetEmbassyRegionEntity(*w, g.regionID)->ReplaceWorldEmbassyRegionGrowth(g.point, g.level);
    };
    // An empty list of updated regions is a normal success and only changes the toast. The redraw
    // is asked for here because this window registers for the list of pending units, not for
    // region growth.
    steps.onSuccess = [this, alive, services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::ToastOf(services, r.regionsUpdated.empty() ? kNothingToUpdateText : kUpdatedText);
        if (!alive.expired()) UpdateRegionButtons();
    };
    w->SendSeq<E>(ZR::Param::EmbassyUpdateRegionPoints{}, std::move(steps));
}

// ---- a region ----

ContTestVillageEmbassyRegionPopup::~ContTestVillageEmbassyRegionPopup() {
    // Uses the entity remembered at registration rather than looking it up again, so the listener
    // is removed from the very entity it was added to.
    if (_listeningOn != nullptr && _listeningOn->hasWorldEmbassyRegionGrowthListener())
        _listeningOn->RemoveWorldEmbassyRegionGrowthListener(this, true);
}

// Only wires buttons; the region arrives separately through SetRegion. Until then GetRegionEntity
// returns null and the reset handler sees an empty ID, so both buttons do nothing.
void ContTestVillageEmbassyRegionPopup::Start() {
    ContTestWindowBase::Start();
    WireButton("RegionLevelUpButton", [this] { OnRegionLevelUpButtonPressed(); });
    WireButton("RegionSkillResetButton", [this] { OnRegionSkillResetButtonPressed(); });
}

void ContTestVillageEmbassyRegionPopup::SetRegion(const std::string& regionID) {
    // A second region is ignored. Accepting it would leave the listener on the first region's
    // entity and add another set of rows, as PopulateSkillRows does not clear the old ones.
    if (!_regionID.empty() || regionID.empty()) return;
    // Must be set before the lookup below, which reads it.
    _regionID = regionID;
    if (WorldEntity* e = GetRegionEntity()) {
        e->AddWorldEmbassyRegionGrowthListener(this);
        _listeningOn = e;
    }
    UpdateRegionInfo();
    PopulateSkillRows();
}

WorldEntity* ContTestVillageEmbassyRegionPopup::GetRegionEntity() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return _regionID.empty() || w == nullptr ? nullptr : World::GetEmbassyRegionEntity(*w, _regionID);
}

void ContTestVillageEmbassyRegionPopup::UpdateRegionInfo() {
    if (gameObject() == nullptr) return;
    // With no entity this gives zeros, so the popup shows level 0 with 0 points rather than
    // staying blank.
    const auto [point, level] = GrowthOf(GetRegionEntity());
    Kit::SetText(PointStatus.Resolve(*gameObject()),
                 EmbassyRegionStatus(level, point, NextRegionPoint(Engine::ServicesOf(*this), _regionID, level)));
}

void ContTestVillageEmbassyRegionPopup::PopulateSkillRows() {
    Engine::SceneObject* rows = gameObject() != nullptr ? SkillRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    // One row per enum value. Each row gets its region and skill at once, since it has no listener
    // and no texts before that.
    for (GameEnums::EmbassySkill skill : ZR::EnumValues<GameEnums::EmbassySkill>())
        if (auto* row = Kit::InstantiateRow<ContTestVillageEmbassyRegionSkill>(kRowTemplate, rows))
            row->SetupEmbassySkill(_regionID, skill);
    Relayout(rows);
}

void ContTestVillageEmbassyRegionPopup::OnRegionLevelUpButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GetRegionEntity();
    if (w == nullptr || e == nullptr) return;
    const auto [point, level] = GrowthOf(e);
    const std::int32_t next = NextRegionPoint(Engine::ServicesOf(*this), _regionID, level);
    // Returns without a message at the top level or when points are short. If 50 points are
    // needed, 49 stops here and 50 goes on to request the next level.
    if (next < 0 || point < next) return;
    using E = ZR::Endpoint::EmbassyRegionLevelUp;
    ZR::Param::EmbassyRegionLevelUp prm;
    prm.regionID = _regionID;
    prm.nextLevel = level + 1;
    World::ReplySteps<E> steps;
    // Both point and level come from the reply; nothing is subtracted locally. The region ID is
    // copied into the step, so the update does not need the popup to be open any more.
    steps.afterApply = [w, regionID = _regionID](const E::Reply& r) {
        World::GetEmbassyRegionEntity(*w, regionID)
            ->ReplaceWorldEmbassyRegionGrowth(r.regionUpdated.point, r.regionUpdated.level);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

void ContTestVillageEmbassyRegionPopup::OnRegionSkillResetButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr || _regionID.empty()) return;
    const GD::ConstValu* cost = data->Get<GD::ConstValu>("EMBASSY_RESET_COST");
    if (cost == nullptr || cost->valuObj == nullptr) return;
    bool held = false;
    // The check may throw on a cost it cannot handle. That is logged and held stays false, so the
    // user gets the cost toast and no request is sent.
    try {
        held = World::HasConsumable(*w, *cost->valuObj);
    } catch (const std::exception& e) {
        ZR::Log::Warning(e.what());
    }
    if (!held) return Kit::ToastOf(gameObject(), kResetCostText, {cost->valuObj->ToString()});
    using E = ZR::Endpoint::EmbassySkillReset;
    ZR::Param::EmbassySkillReset prm;
    prm.regionID = _regionID;
    World::ReplySteps<E> steps;
    // A reset can touch several skills, so each entity is found by the region and skill named in
    // the reply, not by this popup's region.
    steps.afterApply = [w](const E::Reply& r) {
        for (const auto& s : r.skillsUpdated)
            World::GetEmbassySkillEntity(*w, s.regionID, s.skillID)->ReplaceWorldEmbassySkillLevel(s.level);
    };
    // Captures the services instead of this, so the returned items can be shown even if the popup
    // has been closed in the meantime.
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services))
            hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), std::string());
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- a region skill ----

ContTestVillageEmbassyRegionSkill::~ContTestVillageEmbassyRegionSkill() {
    if (_listeningOn != nullptr && _listeningOn->hasWorldEmbassySkillLevelListener())
        _listeningOn->RemoveWorldEmbassySkillLevelListener(this, true);
}

void ContTestVillageEmbassyRegionSkill::Start() {
    if (gameObject() != nullptr) Kit::WireRowButton(*gameObject(), LevelUpButton, [this] { OnLevelUpButtonPressed(); });
}

// Works once per row, like SetRegion, so that the listener is registered a single time. The name
// is written here because it never changes; the level is left to UpdateLevel.
void ContTestVillageEmbassyRegionSkill::SetupEmbassySkill(const std::string& regionID, GameEnums::EmbassySkill skill) {
    if (!_regionID.empty() || regionID.empty()) return;
    _regionID = regionID;
    // Region and skill together form the key of the entity, so both have to be stored before
    // GetEmbassySkillEntity is called.
    _embassySkill = skill;
    if (WorldEntity* e = GetEmbassySkillEntity()) {
        e->AddWorldEmbassySkillLevelListener(this);
        _listeningOn = e;
    }
    if (gameObject() != nullptr)
        Kit::SetText(SkillName.Resolve(*gameObject()), regionID + " - " + std::string(ZR::EnumToString(skill)));
    UpdateLevel();
}

// An empty region ID means the row has not been set up and _embassySkill says nothing yet, hence
// the test before the skill is used.
WorldEntity* ContTestVillageEmbassyRegionSkill::GetEmbassySkillEntity() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return _regionID.empty() || w == nullptr
               ? nullptr
               : World::GetEmbassySkillEntity(*w, _regionID, std::string(ZR::EnumToString(_embassySkill)));
}

void ContTestVillageEmbassyRegionSkill::UpdateLevel() {
    WorldEntity* e = GetEmbassySkillEntity();
    const GD::IGameData* data = Kit::DataOf(gameObject());
    if (e == nullptr || data == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    // A skill without a level component counts as level 0, so its next step is the row for level
    // 1.
    const std::int32_t level = e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
    Kit::SetText(SkillLevel.Resolve(self), ZR::Text::Format("Lv.{0}", {level}));
    const auto* next = data->Get<GD::EmbassyRegionSkillLevel>(level + 1);
    Kit::SetText(LevelUpButtonText.Resolve(self), next != nullptr
                                                      ? ZR::Text::Format("LevelUp ({0} coins)", {next->coin})
                                                      : std::string("LevelUp (MAX)"));
    // The button is disabled only at the top level. Too few coins, a low region level or a full
    // level sum leave it enabled and are explained by a toast on the press.
    if (auto* button = LevelUpButton.ResolveComponent<UI::AnimationButton>(self))
        button->SetInteractable(next != nullptr);
}

// Collects level, region level, coins and level sum afresh on each press instead of relying on the
// labels, then lets SkillLevelUpRefusal decide. Nothing is opened or sent unless it returns an
// empty text.
void ContTestVillageEmbassyRegionSkill::OnLevelUpButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const GD::IGameData* data = Kit::DataOf(gameObject());
    WorldEntity* e = GetEmbassySkillEntity();
    if (w == nullptr || data == nullptr || e == nullptr) return;
    SkillLevelUpCheck c;
    c.regionID = _regionID;
    c.level = e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
    // The second member of the pair is the level; the first would be the points.
    c.regionLevel = GrowthOf(World::GetEmbassyRegionEntity(*w, _regionID)).second;
    const auto* next = data->Get<GD::EmbassyRegionSkillLevel>(c.level + 1);
    c.hasNext = next != nullptr;
    if (next != nullptr) {
        c.nextCoin = next->coin;
        c.nextUnlock = next->unlockRegLv;
    }
    c.heldCoins = w->GetInvenItemCount(std::string(GD::Item::RegionCoinID));
    c.skillLevelSum = World::GetEmbassySkillLevelSum(*w, _regionID);
    if (const std::string refusal = SkillLevelUpRefusal(c); !refusal.empty())
        return Kit::ToastOf(gameObject(), refusal);
    // Opened only after every check has passed, because the early returns above have nothing to
    // close it. From here on, closing it is left to the reply steps.
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kSkillLevelUpLoading, false);
    using E = ZR::Endpoint::EmbassySkillLevelUp;
    ZR::Param::EmbassySkillLevelUp prm;
    prm.regionID = _regionID;
    prm.skillID = ZR::EnumToString(_embassySkill);
    prm.nextLevel = c.level + 1;
    World::ReplySteps<E> steps;
    // The refused and the accepted reply each close the loading window under the same key it was
    // opened with. Dropping either step would leave it open for that outcome.
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kSkillLevelUpLoading);
    };
    // On an accepted reply the loading window goes before the new level is written in afterApply.
    steps.beforeApply = [services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kSkillLevelUpLoading);
    };
    // The skill ID is copied from prm when this step is created, so prm.skillID must already be
    // filled in at this point.
    steps.afterApply = [w, regionID = _regionID, skill = prm.skillID](const E::Reply& r) {
        World::GetEmbassySkillEntity(*w, regionID, skill)->ReplaceWorldEmbassySkillLevel(r.skillUpdated.level);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

// ---- the gallery ----

ContTestVillageGallery::~ContTestVillageGallery() {
    if (_addListenerE != nullptr) {
        if (_addListenerE->hasWorldRelicAnyGuidListener()) _addListenerE->RemoveWorldRelicAnyGuidListener(this, true);
        _addListenerE->Destroy();
        _addListenerE = nullptr;
    }
    // The group belongs to the world and is not destroyed here. Only the handler goes, found by
    // its token; left in place, it would call into a window that no longer exists.
    if (_relicGroupE != nullptr) _relicGroupE->OnEntityRemoved.Remove(removedToken_);
    _relicGroupE = nullptr;
}

void ContTestVillageGallery::Start() {
    ContTestWindowBase::Start();
    UpdateRelicRows();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    // Also stops a repeated Start from registering the listener and the group handler twice, since
    // only one entity and one token are remembered.
    if (w == nullptr || _addListenerE != nullptr) return;
    WorldContext& world = w->Context();
    _addListenerE = world.CreateEntity();
    _addListenerE->AddWorldRelicAnyGuidListener(this);
    // Two sources keep the list current: the listener entity above reports relics that gain a
    // guid, and this group event reports those that leave.
    auto& group = world.GetGroupBase(WorldMatcher::WorldRelicGuid());
    _relicGroupE = &group;
    removedToken_ = group.OnEntityRemoved.Add(
        [this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { OnRelicEntityRemoved(); });
}

// Rebuilds the order while reusing rows. With rows A, B and C and relics D, C and A from newest to
// oldest, D gets a new row, C and A are put back in that order, and B is destroyed.
void ContTestVillageGallery::UpdateRelicRows() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? RelicRows.Resolve(*gameObject()) : nullptr;
    if (w == nullptr || rows == nullptr) return;
    // Owns the rows while they have no parent. Each one must be handed back to the parent below,
    // either to stay or to be destroyed.
    std::vector<std::unique_ptr<Engine::SceneObject>> detached;
    while (rows->childCount() > 0) detached.push_back(rows->child(0)->DetachFromParent());
    std::vector<WorldEntity*> relics = w->Context().GetGroup(WorldMatcher::WorldRelicGuid()).GetEntities();
    const auto created = [](const WorldEntity* e) {
        // A relic without a creation date counts as 0, which puts it after those with a positive
        // date.
        return e->hasWorldCreateDate() ? e->worldCreateDate().Value : 0.0;
    };
    // Newest first. The sort is not stable, so relics with equal dates may change places between
    // redraws.
    std::sort(relics.begin(), relics.end(),
              [&](const WorldEntity* a, const WorldEntity* b) { return created(a) > created(b); });
    for (WorldEntity* e : relics) {
        const std::string& guid = e->worldRelicGuid().Value;
        auto kept = std::find_if(detached.begin(), detached.end(), [&guid](const auto& d) {
            const auto* row = d ? d->template GetComponent<ContTestVillageGalleryRelic>() : nullptr;
            return row != nullptr && row->RelicGuid() == guid;
        });
        if (kept != detached.end()) {
            // The row is moved out first and its emptied slot erased right after, so the clean-up
            // loop below meets only rows that no relic claimed.
            rows->AddChild(std::move(*kept));
            detached.erase(kept);
            continue;
        }
        if (auto* row = Kit::InstantiateRow<ContTestVillageGalleryRelic>(kRowTemplate, rows)) row->SetupRelic(guid);
    }
    for (auto& d : detached) {
        // Attached again just so the parent can remove it through DestroyChild, the same way as in
        // DestroyChildren.
        Engine::SceneObject& back = rows->AddChild(std::move(d));
        rows->DestroyChild(back);
    }
    Relayout(rows);
}

void ContTestVillageGalleryRelic::Start() {
    if (gameObject() != nullptr)
        Kit::WireRowButton(*gameObject(), UndisplayButton, [this] { OnRelicUndisplayButtonPressed(); });
}

void ContTestVillageGalleryRelic::SetupRelic(const std::string& relicGuid) {
    if (!_relicGuid.empty() || relicGuid.empty()) return;
    // Stored before the relic's record is looked up, so UpdateRelicRows can still match this row
    // by guid even if the texts cannot be filled in.
    _relicGuid = relicGuid;
    WorldEntity* e = GetRelicEntity();
    const GD::Relic* relic = e != nullptr && e->hasWorldGDRelic() ? e->worldGDRelic().Value : nullptr;
    if (relic == nullptr || gameObject() == nullptr) return;
    Kit::SetText(RelicName.Resolve(*gameObject()), TextOf(Engine::ServicesOf(*this), relic->NameTextID()));
    Kit::SetText(RegionText.Resolve(*gameObject()), relic->region);
    Kit::SetText(PartText.Resolve(*gameObject()), relic->part);
}

// Finds the entity by guid on each call instead of keeping a pointer, so a row does not hold on to
// a relic that has since left the world. Callers test for null.
WorldEntity* ContTestVillageGalleryRelic::GetRelicEntity() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    return _relicGuid.empty() || w == nullptr
               ? nullptr
               : ContextsExtensions::GetEntityWithWorldRelicGuid(w->Context(), _relicGuid);
}

void ContTestVillageGalleryRelic::OnRelicUndisplayButtonPressed() {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    WorldEntity* e = GetRelicEntity();
    // A relic already marked as destroyed is skipped, so a further press on its row sends no
    // second request.
    if (w == nullptr || e == nullptr || e->isWorldDestroyed()) return;
    // Copied before the entity is destroyed, because the request below still needs the guid.
    const std::string guid = e->worldRelicGuid().Value;
    // The relic leaves the world at once, without waiting for the reply; the request is sent with
    // no reply steps.
    w->WI().DestroyWorldInstRelic(*e);
    ZR::Param::GalleryUndisplayRelicV2 prm;
    prm.relicGuid = guid;
    w->SendSeq<ZR::Endpoint::GalleryUndisplayRelicV2>(prm, {});
}

}  // namespace Debug::ContTest
