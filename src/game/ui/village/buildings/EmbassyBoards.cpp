// The embassy's development, skill and level-sync boards, their widgets and popups.
#include "game/ui/village/buildings/EmbassyBoards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/base/Log.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/SmallWidgets.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/base/text/TextFormatter.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldMarket.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::Embassy {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;
using LvSync = ZR::Res::Embassy::RegionGrowth::LvSync;

namespace {

// Sends a skill's level-up with the reply handling the skill buttons share: the pending mark comes
// down however the call ends, and a success raises the board's level-up event, whose handlers may
// close the board (each is called only while the board lives).
template <class Board>
void SendSkillLevelUp(World::WorldFacade& world, const ZR::Param::EmbassySkillLevelUp& prm,
                      World::ReplySteps<ZR::Endpoint::EmbassySkillLevelUp> steps, Board& board, bool& pending,
                      const std::vector<std::function<void(Board&)>>& levelUpEvent, std::weak_ptr<int> alive) {
    // The flag is held by reference and lives inside the board, so the life token is tested before
    // it is written. A refusal that arrives after the board is gone must not touch that memory.
    steps.onNotOK = [&pending, alive](const ZR::Res::EmbassySkillLevelUp&) {
        if (!alive.expired()) pending = false;
    };
    steps.onSuccess = [&board, &pending, &levelUpEvent, alive](const ZR::Res::EmbassySkillLevelUp&) {
        if (alive.expired()) return;
        // The mark comes down before the handlers run, so the board already accepts a new click
        // while they redraw it, and a handler that destroys the board leaves no later write to it.
        pending = false;
        // The loop walks a copy because a handler can change the list under it. SkillRow::CleanUp,
        // for example, clears LevelUpEvent, which would destroy the function being called and
        // invalidate the iteration.
        const auto handlers = levelUpEvent;
        for (const auto& h : handlers) {
            // Tested again before each handler, not just once, because the previous handler may
            // have destroyed the board that the next one would receive by reference.
            if (alive.expired()) return;
            if (h) h(board);
        }
    };
    // The last argument covers the end of a call that reaches neither of the two steps above.
    // Without it the mark would stay up and the button would ignore further clicks.
    world.SendSeq<ZR::Endpoint::EmbassySkillLevelUp>(prm, std::move(steps), [&pending, alive] {
        if (!alive.expired()) pending = false;
    });
}

template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return BuildingEnv::Of(at).world;
}
template <class At>
const GD::IGameData* DataOf(const At& at) {
    World::WorldFacade* w = WorldOf(at);
    // Null stands both for no world and for a world without game data, so callers need a single
    // test before reading tables.
    return w != nullptr ? w->GameData() : nullptr;
}

template <class At>
std::string Text(const At& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    const Meta::TextService* t = BuildingEnv::Of(at).text;
    // Without a text service the id itself is returned, so a label shows its key and callers need
    // no null test.
    return t != nullptr ? t->Get(id, values) : id;
}

// The same as Text under a second name. AvailTimePanel has a member called Text, which hides the
// helper inside its methods, so it calls this one.
template <class At>
std::string LocalText(const At& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values) {
    return Text(at, id, values);
}

Engine::Text* TextOf(const Engine::ObjectRef& ref, const Engine::SceneObject& root) { return ref.ResolveComponent<Engine::Text>(root); }
using ScreenSteps::SetPlainText;
void SetActive(const Engine::ObjectRef& ref, const Engine::SceneObject& root, bool on) {
    if (Engine::SceneObject* o = ref.Resolve(root)) o->SetActive(on);
}
void OnClick(const Engine::ObjectRef& ref, const Engine::SceneObject& root, std::function<void()> fn) {
    // The handler is added to those already there, it does not replace them. Callers therefore
    // guard their binding with a flag such as bound_; binding twice would make one click run the
    // action twice.
    if (auto* b = ref.ResolveComponent<BaseButton>(root)) b->onClick.AddListener(std::move(fn));
}
template <class At>
void Toast(const At& at, const std::string& id) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(id);
}

std::string RegionName(GameEnums::Region r) { return ZR::EnumToString(r); }

template <class At>
WorldEntity* RegionEntity(const At& at, GameEnums::Region r) {
    World::WorldFacade* w = WorldOf(at);
    return w != nullptr ? World::GetEmbassyRegionEntity(*w, r) : nullptr;
}
template <class At>
std::pair<std::int32_t, std::int32_t> Growth(const At& at, GameEnums::Region r) {
    WorldEntity* e = RegionEntity(at, r);
    // A region without an entity or without growth data reads as level 0 with 0 points. The
    // callers do not tell this apart from a region that really stands at zero.
    if (e == nullptr || !e->hasWorldEmbassyRegionGrowth()) return {0, 0};
    return {e->worldEmbassyRegionGrowth().Level, e->worldEmbassyRegionGrowth().Point};
}
template <class At>
std::int32_t SkillLevelOf(const At& at, GameEnums::Region r, GameEnums::EmbassySkill s) {
    World::WorldFacade* w = WorldOf(at);
    WorldEntity* e = w != nullptr ? World::GetEmbassySkillEntity(*w, r, s) : nullptr;
    return e != nullptr && e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
}
const GD::EmbassyRegionLevel* LevelRow(const GD::IGameData& gd, const std::string& region, std::int32_t level) {
    return gd.Get<GD::EmbassyRegionLevel>(GD::EmbassyRegionLevel::RowID(region, level));
}
const GD::EmbassyRegionSkillLevel* SkillLevelRow(const GD::IGameData& gd, std::int32_t level) {
    // The rows carry no region or skill test here: one table of levels, coin prices and unlock
    // levels serves every skill of every region. The first row of the level is taken, and null
    // means there is no such level.
    for (const GD::EmbassyRegionSkillLevel* r : gd.GetList<GD::EmbassyRegionSkillLevel>())
        if (r->level == level) return r;
    return nullptr;
}
template <class At>
std::int64_t RegionCoins(const At& at) {
    World::WorldFacade* w = WorldOf(at);
    if (w == nullptr) return 0;
    // The object names the currency to look up. Callers compare the returned amount with the coin
    // price of the next skill level.
    const auto coin = ZR::Types::Valu::ValuObj::CreateValuITM("regioncoin", 1);
    return w->GetConsumableInt(*coin);
}

template <class At>
std::optional<LvSync> SyncRecord(const At& at, GameEnums::Region r) {
    WorldEntity* e = RegionEntity(at, r);
    // A missing entity, a missing component and an empty pointer inside the component all give an
    // empty result, so callers test one optional.
    if (e == nullptr || !e->hasWorldEmbassyRegionLvSync() || !e->worldEmbassyRegionLvSync().LvSync) return std::nullopt;
    // The component holds the record through a more general type, and the cast is not checked at
    // run time, so whatever fills the component must store an LvSync. The result is a copy: a
    // caller's record does not change when a later reply replaces the stored one.
    return static_cast<const LvSync&>(*e->worldEmbassyRegionLvSync().LvSync);
}

// The unit entity of a guid; none for an empty or unknown guid.
template <class At>
WorldEntity* UnitOfGuid(const At& at, const std::string& guid) {
    World::WorldFacade* w = WorldOf(at);
    if (w == nullptr || guid.empty()) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(w->Context(), guid);
    // An entity is returned only with its unit data present, which is why callers read
    // worldGDUnit().GDUnit->id from the result without another test.
    return e != nullptr && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr ? e : nullptr;
}

std::int32_t FollowLevel(WorldEntity& e) { return e.hasWorldUnitFollowLevel() ? e.worldUnitFollowLevel().Value : 0; }
std::int32_t BodyLevel(WorldEntity& e) { return e.hasWorldUnitBodyLevel() ? e.worldUnitBodyLevel().Value : 0; }

template <class At>
std::vector<Rules::SyncUnit> SyncUnits(const At& at) {
    std::vector<Rules::SyncUnit> units;
    World::WorldFacade* w = WorldOf(at);
    if (w == nullptr) return units;
    // The power source is optional. Without it every unit gets 0, the power comparison in the sort
    // then ties, and the order falls through to the follow level.
    const auto& power = BuildingEnv::Of(at).unitDefaultPower;
    for (WorldEntity* e : w->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        // An entity without an id, unit component or unit data is left out, since the lines below
        // read all three without testing. Missing body or follow levels are no reason to skip:
        // they read as 0.
        if (!e->hasId() || !e->hasWorldGDUnit() || e->worldGDUnit().GDUnit == nullptr) continue;
        const GD::Unit& u = *e->worldGDUnit().GDUnit;
        Rules::SyncUnit s;
        s.eid = e->id().Value;
        s.guid = e->worldUnitGuid().Value;
        s.unitID = u.id;
        s.region = u.Region();
        s.rarity = u.Rarity();
        s.defaultPower = power ? power(s.eid) : 0;
        s.bodyLevel = BodyLevel(*e);
        s.followLevel = FollowLevel(*e);
        s.familyName = u.FamilyName();
        s.skinName = u.SkinName();
        units.push_back(std::move(s));
    }
    return units;
}

void SetColor(Engine::Text* t, const Engine::Color& c) {
    if (t != nullptr) t->color = c;
}

void SetDark(const Engine::ObjectRef& ref, const Engine::SceneObject& root, bool dark) {
    if (auto* b = ref.ResolveComponent<DarkableButton>(root))
        b->SetButtonState(dark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, true);
}
void SetBadge(const Engine::ObjectRef& ref, const Engine::SceneObject& root, bool on) {
    // Both steps are needed: the dot component gets its manual state, and the object itself is
    // shown or hidden, which also works for a badge that has no BadgeDot component.
    if (auto* b = ref.ResolveComponent<Badge::BadgeDot>(root)) b->SetManualOn(on);
    SetActive(ref, root, on);
}

}  // namespace

// ---------------------------------------------------------------- rules

namespace Rules {

// A region without rows gives 0. Since callers compare the current level with this maximum, such a
// region at level 0 counts as fully developed.
std::int32_t MaxRegionLevel(const GD::IGameData& gd, const std::string& region) {
    std::int32_t max = 0;
    for (const GD::EmbassyRegionLevel* r : gd.GetList<GD::EmbassyRegionLevel>())
        if (r->region == region) max = std::max(max, r->level);
    return max;
}

// The first matching row wins, and a missing row costs 0. Asking for the level above the highest
// therefore returns 0, which any number of points satisfies, so callers must test for the maximum
// level separately.
std::int32_t RequirePoint(const GD::IGameData& gd, const std::string& region, std::int32_t level) {
    const GD::EmbassyRegionLevel* best = nullptr;
    for (const GD::EmbassyRegionLevel* r : gd.GetList<GD::EmbassyRegionLevel>())
        if (r->region == region && r->level == level && best == nullptr) best = r;
    return best != nullptr ? best->point : 0;
}

// The tier is the position, counted from 1, of the last minimum that lies strictly below the
// level, so the minimums must be in ascending order. With {0, 5, 10}, level 5 gives tier 1, level
// 6 gives tier 2 and level 11 gives tier 3. A level above none of them still gives 1, and an empty
// list gives whatever the caller chose.
std::int32_t MarketTier(const std::vector<std::int32_t>& minLevels, std::int32_t level, std::int32_t whenEmpty) {
    if (minLevels.empty()) return whenEmpty;
    std::int32_t tier = 1;
    for (std::size_t i = 0; i < minLevels.size(); ++i)
        if (minLevels[i] < level) tier = static_cast<std::int32_t>(i) + 1;
    return tier;
}

std::vector<std::int32_t> SpecialMarketMinLevels(const GD::IGameData& gd, const std::string& region) {
    std::vector<std::int32_t> levels;
    const std::string set = "SPE_" + region;
    for (const GD::MarketPrdList* r : gd.GetList<GD::MarketPrdList>())
        if (r->marketSetID == set) levels.push_back(r->minEmbassyLv);
    // MarketTier takes the last minimum that fits as the tier, so the table's own row order cannot
    // be relied on. Equal minimums stay as separate tiers.
    std::stable_sort(levels.begin(), levels.end());
    return levels;
}

std::int32_t MinSkillUnlockLevel(const GD::IGameData& gd) {
    const auto rows = gd.GetList<GD::EmbassyRegionSkillLevel>();
    // An empty table gives 0, and since no region level is below 0, the skill rows then do not
    // count as locked.
    if (rows.empty()) return 0;
    // The search starts from a real row. Starting from 0 would let 0 win over every positive
    // unlock level.
    std::int32_t min = rows.front()->unlockRegLv;
    for (const auto* r : rows) min = std::min(min, r->unlockRegLv);
    return min;
}

std::int32_t MaxSkillLevel(const GD::IGameData& gd) {
    std::int32_t max = 0;
    for (const auto* r : gd.GetList<GD::EmbassyRegionSkillLevel>()) max = std::max(max, r->level);
    return max;
}

// The region comes from the special market set that is open now and is not passed in, so the board
// shows the same percentage whichever region is selected. Any missing link in the chain, such as
// no open set, gives 0, which callers show as no discount.
std::int32_t SpecialMarketDiscountPercent(World::WorldFacade& world) {
    if (world.ContOpens() == nullptr || world.GameData() == nullptr) return 0;
    const auto special = World::GetSpecialMarketSetForNow(world, *world.ContOpens());
    if (!special || !special->oContOpen) return 0;
    const GD::MarketSet* set = world.GameData()->Get<GD::MarketSet>(special->oContOpen->cmTypeID);
    if (set == nullptr) return 0;
    // The rate is a fraction and the cut goes towards zero, so a part of a percent is dropped:
    // 0.125 becomes 12.5 and is shown as 12.
    return static_cast<std::int32_t>(std::trunc(World::GetEmbassyRegionMarketDiscountRate(world, set->Region) * 100.0));
}

// Counts the steps reached, and stops at the first one above the skill level, so the list must be
// ascending. With steps {5, 10, 15}, level 12 gives 2. The result also serves as the index of the
// next step, as long as it is smaller than the number of steps.
std::int32_t ReachedBonusLevel(const std::vector<std::int32_t>& stepLevels, std::int32_t skillLevel) {
    std::int32_t reached = 0;
    for (std::int32_t level : stepLevels) {
        if (level > skillLevel) break;
        ++reached;
    }
    return reached;
}

// The next bonus is announced just on the level before a multiple of the gap. With a gap of 5 that
// is level 4, 9, 14 and so on, provided one step is already reached and another remains. The first
// line also guards the caller's use of reached as an index, and the remainder by a gap of 0.
bool ShowsNextBonus(std::int32_t reached, std::size_t stepCount, std::int32_t skillLevel, std::int32_t gap) {
    if (reached < 1 || static_cast<std::size_t>(reached) >= stepCount || gap <= 0) return false;
    return skillLevel % gap == gap - 1;
}

// The sum of the region's skill levels may not exceed the region level, so one more skill level
// must still fit. At region level 10 a sum of 9 passes and a sum of 10 does not. The coins are
// judged by the caller.
bool IsSkillReady(std::int32_t regionLevel, std::int32_t minUnlockLevel, std::int32_t regionSkillTotal, std::int32_t level,
                  std::int32_t maxLevel, bool coinsEnough) {
    return regionLevel >= minUnlockLevel && regionLevel >= regionSkillTotal + 1 && level < maxLevel && coinsEnough;
}

const std::vector<GameEnums::EmbassySkill>& SkillRowOrder() {
    using S = GameEnums::EmbassySkill;
    // This is the order of the rows on screen, with ES6 ahead of ES5 and ES4. The same list is
    // used to sum a region's skill levels, so leaving a skill out would also loosen the limit on
    // the total.
    static const std::vector<S> order{S::ES1, S::ES2, S::ES3, S::ES6, S::ES5, S::ES4};
    return order;
}

// A slot cools down when it is empty and its time has not passed; the exact moment availTime still
// counts as cooling. A slot holding a unit does not cool, whatever its time says, and a slot the
// record has no entry for does not either.
bool IsOnCooldown(const std::optional<LvSync>& record, std::int32_t index, double now) {
    if (!record || index < 0 || static_cast<std::size_t>(index) >= record->follows.size()) return false;
    const auto& slot = record->follows[static_cast<std::size_t>(index)];
    return slot.guid.empty() && now <= slot.availTime;
}

// The order of the tests decides. A slot beyond the unlocked count is Locked even if the record
// holds a unit or a cooldown for it. An unlocked slot with no entry in the record ends as Free.
SlotState FollowSlotState(const std::optional<LvSync>& record, std::int32_t index, std::int32_t unlockedSlots, double now) {
    if (index >= unlockedSlots) return SlotState::Locked;
    if (IsOnCooldown(record, index, now)) return SlotState::Cooling;
    if (record && index >= 0 && static_cast<std::size_t>(index) < record->follows.size() &&
        !record->follows[static_cast<std::size_t>(index)].guid.empty())
        return SlotState::Occupied;
    return SlotState::Free;
}

namespace {

bool Follows(const LvSync& record, const std::string& guid) {
    // Empty entries stand for free slots and are passed over, so a unit whose own guid is empty is
    // not taken for a follower.
    return std::any_of(record.follows.begin(), record.follows.end(), [&](const auto& f) { return !f.guid.empty() && f.guid == guid; });
}

// The result points into the caller's list and holds just as long as that list is neither changed
// nor destroyed.
const SyncUnit* Find(const std::vector<SyncUnit>& units, const std::string& guid) {
    if (guid.empty()) return nullptr;
    for (const SyncUnit& u : units)
        if (u.guid == guid) return &u;
    return nullptr;
}

// Higher rarity comes first, then higher power, then higher follow level; family and skin names in
// ascending order settle what is left. Units equal in all five keep the order they came in. The
// popup shows its icons in the order of the ids returned here.
std::vector<std::int32_t> Sorted(std::vector<const SyncUnit*> kept) {
    std::stable_sort(kept.begin(), kept.end(), [](const SyncUnit* a, const SyncUnit* b) {
        if (a->rarity != b->rarity) return a->rarity > b->rarity;
        if (a->defaultPower != b->defaultPower) return a->defaultPower > b->defaultPower;
        if (a->followLevel != b->followLevel) return a->followLevel > b->followLevel;
        if (a->familyName != b->familyName) return a->familyName < b->familyName;
        return a->skinName < b->skinName;
    });
    std::vector<std::int32_t> eids;
    for (const SyncUnit* u : kept) eids.push_back(u->eid);
    return eids;
}

// NULL_VAL switches the region filter off, so units of every region pass.
bool RegionMatches(const SyncUnit& u, GameEnums::Region region) { return region == GameEnums::Region::NULL_VAL || u.region == region; }

}  // namespace

std::vector<std::int32_t> SelectableFollowers(const std::vector<SyncUnit>& units, const LvSync& record, GameEnums::Region region) {
    // When the record names no lead, or the lead is not among the units, this is null and the
    // level limit below does not apply.
    const SyncUnit* lead = Find(units, record.lead);
    std::vector<const SyncUnit*> kept;
    for (const SyncUnit& u : units) {
        if (!record.lead.empty() && u.guid == record.lead) continue;
        if (Follows(record, u.guid)) continue;
        // A follower may not have a higher body level than the lead. Under a lead at 30, a unit at
        // 30 can be chosen and one at 31 cannot. SelectableLeads applies the same rule from the
        // other side.
        if (lead != nullptr && u.bodyLevel > lead->bodyLevel) continue;
        if (!RegionMatches(u, region)) continue;
        kept.push_back(&u);
    }
    return Sorted(std::move(kept));
}

std::vector<std::int32_t> SelectableLeads(const std::vector<SyncUnit>& units, const LvSync& record, GameEnums::Region region) {
    // A new lead must be at least as high as the highest follower already placed. With followers
    // at 12 and 20 the floor is 20, so a unit at 20 is offered and one at 19 is not. Followers
    // whose unit is not in the list are ignored.
    std::int32_t floor = 0;
    bool any = false;
    for (const auto& f : record.follows)
        if (const SyncUnit* u = Find(units, f.guid)) {
            floor = any ? std::max(floor, u->bodyLevel) : u->bodyLevel;
            any = true;
        }
    // With no follower found the floor is 1, which leaves out units at body level 0. That is also
    // the value read for a unit that has no body level component.
    if (!any) floor = 1;
    std::vector<const SyncUnit*> kept;
    for (const SyncUnit& u : units) {
        if (!record.lead.empty() && u.guid == record.lead) continue;
        if (Follows(record, u.guid)) continue;
        if (u.bodyLevel < floor) continue;
        if (!RegionMatches(u, region)) continue;
        kept.push_back(&u);
    }
    return Sorted(std::move(kept));
}

}  // namespace Rules

// ---------------------------------------------------------------- widgets

void ProgressBar::Start() {
    // A value set before the start is merely stored, and this first draw brings it to the screen.
    // From here on Set draws at once.
    _isInitialized = true;
    Draw();
}
void ProgressBar::Set(float value) {
    Value = value;
    if (_isInitialized) Draw();
}
void ProgressBar::Draw() {
    if (auto* a = Animator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) a->SetFloat("Gauge", Value);
    // The image fill is limited to 0 to 1, while the animator above receives the raw value. Either
    // part may be missing, and the other still shows the progress.
    if (auto* img = FillImage.ResolveComponent<Engine::Image>(*gameObject())) img->fillAmount = std::clamp(Value, 0.0f, 1.0f);
}

void EffectRow::Show(const std::string& name, const std::string& value, const std::optional<std::string>& next) {
    const Engine::SceneObject& root = *gameObject();
    // The row may have been hidden by an earlier Hide, so it is switched on before it is filled.
    gameObject()->SetActive(true);
    SetPlainText(&root, NameText, name);
    SetPlainText(&root, ValueText, value);
    SetActive(PlusTextPanel, root, next.has_value());
    SetActive(NextValueText, root, next.has_value());
    // The text is emptied when there is no next value, so the one from an earlier skill or level
    // does not linger in the hidden label.
    SetPlainText(&root, NextValueText, next.value_or(""));
}
void EffectRow::Hide() { gameObject()->SetActive(false); }

void BonusEffectRow::Initialize(GameEnums::Region region, GameEnums::EmbassySkill skill, std::int32_t skillLevel, std::int32_t index) {
    _region = region;
    _skillType = skill;
    _skillLevel = skillLevel;
    _bonusEffectIndex = index;
    UpdateBonusEffectRow();
}

void BonusEffectRow::UpdateBonusEffectRow() {
    const GD::IGameData* gd = DataOf(*this);
    const Engine::SceneObject& root = *gameObject();
    std::vector<const GD::EmbassyRegionSkillBonusEffect*> steps;
    if (gd != nullptr) {
        const std::string region = RegionName(_region), skill = ZR::EnumToString(_skillType);
        for (const auto* r : gd->GetList<GD::EmbassyRegionSkillBonusEffect>())
            if (r->index == _bonusEffectIndex && r->region == region && r->skill == skill) steps.push_back(r);
        // ReachedBonusLevel stops at the first step above the skill level, so the steps must be
        // sorted whatever their order in the table.
        std::stable_sort(steps.begin(), steps.end(), [](const auto* a, const auto* b) { return a->level < b->level; });
    }
    std::vector<std::int32_t> levels;
    for (const auto* s : steps) levels.push_back(s->level);
    const std::int32_t reached = Rules::ReachedBonusLevel(levels, _skillLevel);
    const auto full = [&](std::size_t i) -> std::string {
        return i < steps.size() && steps[i]->Effect != nullptr ? steps[i]->Effect->GetEffectTextFull().value_or("") : std::string();
    };
    // The line shows the last step reached. Before the first one it shows the step still to come,
    // in the inactive colour: 0 reached gives index 0, as does 1, and 3 reached gives index 2.
    // With no steps at all the helper returns an empty text.
    SetPlainText(&root, BonusEffectText, full(static_cast<std::size_t>(std::max(reached, 1) - 1)));
    SetColor(TextOf(BonusEffectText, root), reached > 0 ? ActiveColor : InactiveColor);
    World::WorldFacade* w = WorldOf(*this);
    // Without a world the gap is 0, which ShowsNextBonus answers with false, so the panel stays
    // hidden.
    const std::int32_t gap = w != nullptr ? w->Constant<std::int32_t>("EMBASSY_TOTAL_DEVELOPMENT_LEVEL_GAP_FOR_EXTRA_UNIT_MAX_LEVEL_BONUS") : 0;
    const bool next = Rules::ShowsNextBonus(reached, steps.size(), _skillLevel, gap);
    SetActive(NextBonusEffectPanel, root, next);
    // The index is valid because ShowsNextBonus returned true only with reached below the number
    // of steps. The test of next must therefore stay first in this condition.
    SetPlainText(&root, NextBonusEffectText,
                 next && steps[static_cast<std::size_t>(reached)]->Effect != nullptr
                     ? steps[static_cast<std::size_t>(reached)]->Effect->GetEffectTextValue()
                     : std::string());
    // The unlock level belongs to the first step, and is shown just until that step is reached.
    SetPlainText(&root, NextBonusEffectRequireLevelText,
                 reached > 0 || steps.empty()
                     ? std::string()
                     : Text(*this, "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", {steps.front()->level}));
}

// ---------------------------------------------------------------- bonus effect tooltip

namespace {

// Eight upper-case hexadecimal digits: red, green, blue, alpha.
std::string Hex(const Engine::Color& c) {
    // Values outside 0 to 1 are limited first, so each colour part fits in two digits. The result
    // is rounded, not cut: 0.5 becomes 127.5, then 128, which prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Eight digits and the closing zero.
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

std::string Coloured(const Engine::Color& c, const std::string& text) { return "<color=#" + Hex(c) + ">" + text + "</color>"; }

}  // namespace

void EmbassyBonusEffectTooltip::ShowTooltip(Engine::Vector2 vecInputPosition, Engine::Vector2 screenSize, GameEnums::Region region,
                                            GameEnums::EmbassySkill embassySkill, std::int32_t worldEmbassySkillLevel, std::int32_t index) {
    // The tooltip is placed and filled while it may still be hidden, and switched on last, so it
    // does not appear with the previous skill's texts or at the old position.
    PlaceAt(vecInputPosition, GetTooltipPivot(GetTooltipPivotByScreenQuadrant(vecInputPosition, screenSize)), screenSize);
    Init(region, embassySkill, worldEmbassySkillLevel, index);
    if (gameObject() != nullptr) gameObject()->SetActive(true);
}

void EmbassyBonusEffectTooltip::Init(GameEnums::Region region, GameEnums::EmbassySkill embassySkill, std::int32_t worldEmbassySkillLevel,
                                     std::int32_t index) {
    // The values are stored before the test for an object, so they are up to date even if nothing
    // can be drawn.
    _region = region;
    _embassySkill = embassySkill;
    _worldEmbassySkillLevel = worldEmbassySkillLevel;
    _index = index;
    if (gameObject() == nullptr) return;
    const Engine::SceneObject& root = *gameObject();
    std::vector<const GD::EmbassyRegionSkillBonusEffect*> steps;
    if (const GD::IGameData* gd = DataOf(*this)) {
        const std::string regionName = RegionName(region), skill = ZR::EnumToString(embassySkill);
        for (const auto* r : gd->GetList<GD::EmbassyRegionSkillBonusEffect>())
            if (r->index == index && r->region == regionName && r->skill == skill) steps.push_back(r);
        std::stable_sort(steps.begin(), steps.end(), [](const auto* a, const auto* b) { return a->level < b->level; });
    }
    std::vector<std::int32_t> levels;
    for (const auto* s : steps) levels.push_back(s->level);
    const std::int32_t reached = Rules::ReachedBonusLevel(levels, worldEmbassySkillLevel);
    const auto full = [&](std::size_t i) -> std::string {
        return i < steps.size() && steps[i]->Effect != nullptr ? steps[i]->Effect->GetEffectTextFull().value_or("") : std::string();
    };

    // The icon and name of the line's first step.
    if (auto old = _icon.lock())
        if (Engine::SceneObject* parent = old->parent()) parent->DestroyChild(*old);
    // The panel owns the icon and this member only watches it. It is cleared after the old icon is
    // destroyed, so a line without an icon, or one that fails to load, leaves neither a picture
    // nor a stale reference.
    _icon.reset();
    Engine::SceneObject* iconPanel = IconPanel.Resolve(root);
    Meta::IEngineAssetService* assets = UI::Tooltip::UnitTooltipEnv::Of(root).assets;
    if (!steps.empty() && iconPanel != nullptr && assets != nullptr)
        if (auto prefab = assets->LoadAssetPrefab("ui", kIconFolder + steps.front()->IconID()); prefab && prefab->prefab()) {
            Engine::SceneObject& icon = prefab->CreateInst(*iconPanel, false);
            icon.SetAsFirstSibling();
            _icon = icon.Weak();
        }
    SetPlainText(&root, NameText, steps.empty() ? std::string() : Text(*this, steps.front()->NameTextID()));

    // The level reached, marked at the line's last step.
    std::string level;
    // Before the first step the tooltip shows level 1 in the inactive colour, as a preview of the
    // step its description talks about.
    if (reached < 1) {
        level = Coloured(InactiveColor, Text(*this, "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {1}));
    } else {
        level = Coloured(ActiveColor, Text(*this, "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {reached}));
        if (static_cast<std::size_t>(reached) == steps.size())
            level += "\n" + Text(*this, "PASSIVE_SKILL_MAX_LEVEL_FORMAT");
    }
    SetPlainText(&root, LevelText, level);

    // What the line does now; before its first step, what that step will do and, on a line of
    // its own, when.
    const std::size_t shown = static_cast<std::size_t>(std::max(reached, 1) - 1);
    std::string desc;
    if (reached > 0) {
        desc = Coloured(ActiveColor, full(shown));
    } else {
        desc = Coloured(InactiveColor, full(shown));
        if (!steps.empty())
            desc += "\n" + Coloured(InactiveColor,
                                    Text(*this, "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", {steps.front()->level}));
    }
    SetPlainText(&root, DescText, desc);

    // The next step.
    const bool next = static_cast<std::size_t>(reached) < steps.size();
    // The next step is shown as long as one is left, unlike BonusEffectRow, which shows it on
    // certain levels alone. Before the first step the next one is step 0, so its text appears both
    // in the description and here.
    SetActive(NextSkillLevelDescPanel, root, next);
    if (next) {
        const auto* step = steps[static_cast<std::size_t>(reached)];
        SetPlainText(&root, NextLevelText, Text(*this, "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {reached + 1}));
        SetPlainText(&root, NextLevelDescText,
                     full(static_cast<std::size_t>(reached)) + "\n" +
                         Text(*this, "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", {step->level}));
    }
    SetActive(LockedPanel, root, reached < 1);
}

// ---------------------------------------------------------------- hexagon gauge

HaxagonGauge::~HaxagonGauge() {
    // The markers can outlive the gauge, and their listeners capture it, so they are removed here
    // by the id kept at binding time. The markers are held weakly because they may equally be gone
    // first.
    for (const Listening& l : listening_)
        if (auto m = l.marker.lock())
            if (auto* t = m->GetComponent<TransformChangedEventTrigger>()) t->TransformChangedEvent.RemoveListener(l.id);
}

// A plain difference of positions: rotation or scale of the gauge is not taken out.
Engine::Vector3 HaxagonGauge::InGauge(const Engine::SceneObject& marker) const { return marker.position() - gameObject()->position(); }

void HaxagonGauge::Start() {
    // A second run would add another listener to each marker, so the method works once, and only
    // when there is an object to measure from.
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    const Engine::SceneObject& self = *gameObject();
    std::vector<Engine::Vector3> points;
    for (const Engine::ObjectRef& ref : Vertices) {
        const Engine::SceneObject* marker = ref.Resolve(self);
        // A marker that cannot be resolved still gets a point, at the gauge's centre. Skipping it
        // would shift the corners after it, and the indices used by the listeners below would no
        // longer match.
        points.push_back(marker != nullptr ? InGauge(*marker) : Engine::Vector3{});
    }
    if (auto* drawer = PolygonDrawer.ResolveComponent<UI::PolygonDrawer>(self)) drawer->SetVertices(points);
    const std::weak_ptr<int> alive = life_;
    for (std::size_t i = 0; i < Vertices.size(); ++i) {
        Engine::SceneObject* marker = Vertices[i].Resolve(self);
        auto* trigger = marker != nullptr ? marker->GetComponent<TransformChangedEventTrigger>() : nullptr;
        if (trigger == nullptr) continue;
        const auto index = static_cast<std::int32_t>(i);
        // Each listener keeps the index of its own corner, so a moving marker updates that one
        // vertex and the whole polygon is not set again. The full set given to the drawer above
        // has to come first, so that the vertex to change exists.
        const std::uint64_t id = trigger->TransformChangedEvent.AddListener([this, alive, index](Engine::SceneObject* moved) {
            if (alive.expired() || moved == nullptr || gameObject() == nullptr) return;
            // The drawer is looked up on each move instead of being kept as a pointer, so nothing
            // dangles if that component goes away.
            if (auto* drawer = PolygonDrawer.ResolveComponent<UI::PolygonDrawer>(*gameObject()))
                drawer->SetVertex(index, InGauge(*moved));
        });
        listening_.push_back({marker->Weak(), id});
    }
}

// ---------------------------------------------------------------- region level-up effect

void RegionLevelUpAnimationPanel::PlayEffect(const char* path) {
    if (gameObject() == nullptr) return;
    Asset::ObjectFromSPA* effect = nullptr;
    try {
        effect = Asset::SPAPool::GetUI(path, gameObject());
    } catch (const std::exception& e) {
        // A missing effect is logged and skipped. The level-up it belongs to has already happened,
        // so it must not fail because of a picture.
        ZR::Log::Warning(std::string("embassy: no effect ") + path + ": " + e.what());
        return;
    }
    if (effect == nullptr) return;
    Engine::SceneObject& object = *effect->gameObject();
    object.SetActive(true);
    // The object is watched weakly next to the raw effect pointer. Whoever wants to use the
    // pointer later must first see that the object still exists.
    Playing playing{effect, object.Weak(), 0};
    if (auto* listener = object.GetComponent<AnimationFinishedEventListener>()) {
        const std::weak_ptr<int> alive = life_;
        // The effect pointer serves as the key by which Finished finds its entry. The life token
        // guards the panel, since the pooled object can outlive it.
        playing.listener = listener->AnimationFinisehdEvent.AddListener([this, alive, effect] {
            if (!alive.expired()) Finished(effect);
        });
        // The effect's clip tells its end by its "OnFinish" event; a pooled effect plays again
        // from its first state.
        if (auto* animator = object.GetComponent<Engine::ControllerAnimator>()) {
            // Assigning the handler replaces the one from an earlier use of the same pooled
            // object, so they do not pile up. It holds the object weakly and passes OnFinish on to
            // the listener component, which then raises the event bound above.
            animator->onEvent = [relay = object.Weak()](const std::string&, const Engine::AnimationEvent& e) {
                if (e.function != "OnFinish") return;
                if (auto o = relay.lock())
                    if (auto* l = o->GetComponent<AnimationFinishedEventListener>()) l->OnFinish();
            };
            // A controller that names no default state starts from its first one; one without
            // states is left alone. Playing from time 0 makes a reused effect run from its
            // beginning.
            if (const auto& c = animator->controller(); c != nullptr && !c->states.empty())
                animator->Play(c->defaultState.empty() ? c->states.front().name : c->defaultState, 0.0f);
        }
    }
    // An effect without a finish listener is recorded too. Nothing reports its end, so it stays in
    // the list until CleanUp returns it.
    _animations.push_back(playing);
}

void RegionLevelUpAnimationPanel::Finished(Asset::ObjectFromSPA* effect) {
    const auto it = std::find_if(_animations.begin(), _animations.end(), [effect](const Playing& p) { return p.effect == effect; });
    if (it == _animations.end()) return;
    Playing playing = *it;
    // The entry is removed before the effect goes back. A second finish signal then finds nothing,
    // and the same effect cannot be returned to the pool twice.
    _animations.erase(it);
    if (auto o = playing.alive.lock()) {
        // The pool may hand this object to someone else, so the panel's listener has to come off
        // before the return.
        if (auto* l = o->GetComponent<AnimationFinishedEventListener>()) l->AnimationFinisehdEvent.RemoveListener(playing.listener);
        Asset::SPAPool::Return(playing.effect);
    }
}

void RegionLevelUpAnimationPanel::CleanUp() {
    // Each entry is taken off the list before its effect is touched, so the loop ends and no entry
    // is handled twice. Effects whose object is already gone are just forgotten.
    while (!_animations.empty()) {
        Playing playing = _animations.back();
        _animations.pop_back();
        if (auto o = playing.alive.lock()) {
            if (auto* l = o->GetComponent<AnimationFinishedEventListener>()) l->AnimationFinisehdEvent.RemoveAllListeners();
            Asset::SPAPool::Return(playing.effect);
        }
    }
}

void SkillLevelUpAnimationPanel::PlayAnimation() {
    PlayEffect(kEffect);
    // The sound source is optional; without one the effect plays silently.
    if (const auto& play = BuildingEnv::Of(*this).playSound) play(kSfx);
}

// ---------------------------------------------------------------- development board

DevelopmentBoard::DevelopmentBoard() { ResetEvent(); }

// Only the base and the references set up in the template are copied. Pooled pictures, the running
// tween and the pending mark belong to one board, and sharing the pictures would return them to
// the pool twice. The event list is built anew because its own handler captures this: a copied one
// would redraw the original board.
DevelopmentBoard::DevelopmentBoard(const DevelopmentBoard& o)
    : Engine::Behaviour(o),
      RegionNameText(o.RegionNameText),
      RegionLevelText(o.RegionLevelText),
      PointProgressRateText(o.PointProgressRateText),
      PointProgressBar(o.PointProgressBar),
      LevelUpButtonText(o.LevelUpButtonText),
      LevelUpButton(o.LevelUpButton),
      LevelUpBadge(o.LevelUpBadge),
      RegionIconPanel(o.RegionIconPanel),
      RegionBackgroundPanel(o.RegionBackgroundPanel),
      EffectRows(o.EffectRows) {
    ResetEvent();
}

DevelopmentBoard::~DevelopmentBoard() {
    // The pictures are borrowed from the pool, so they are given back and not destroyed with the
    // board.
    Asset::SPAPool::Return(_regionIcon);
    Asset::SPAPool::Return(_regionBackground);
}

void DevelopmentBoard::ResetEvent() {
    RegionLevelUpEvent.clear();
    RegionLevelUpEvent.push_back([](DevelopmentBoard&, std::int32_t) {});
    // The board's own handler is in the list from the start, so it runs before any handler added
    // later by others. It reads the new level and points from the world, which the reply has
    // updated by then.
    RegionLevelUpEvent.push_back([this](DevelopmentBoard&, std::int32_t) { OnRegionLevelUp(); });
}

void DevelopmentBoard::Awake() {
    if (bound_) return;
    bound_ = true;
    OnClick(LevelUpButton, *gameObject(), [this] { OnClickLevelUpButton(); });
}

void DevelopmentBoard::Update() {
    if (_pointTweenerSequence == nullptr) return;
    const auto& dt = BuildingEnv::Of(*this).unscaledDeltaTime;
    // The tween moves only through this call. Without a clock the step is 0 and the bar stands
    // still.
    _pointTweenerSequence->Step(dt ? dt() : 0.0f);
    // The sequence is tested again because its callbacks ran inside Step. Once finished it is
    // dropped, and the next Update returns at its first line.
    if (_pointTweenerSequence != nullptr && !_pointTweenerSequence->IsActive()) _pointTweenerSequence.reset();
}

std::int32_t DevelopmentBoard::GetMaxLevel() const {
    const GD::IGameData* gd = DataOf(*this);
    return gd != nullptr ? Rules::MaxRegionLevel(*gd, RegionName(_region)) : 0;
}

std::int32_t DevelopmentBoard::GetRequirePoint(std::int32_t level) const {
    const GD::IGameData* gd = DataOf(*this);
    return gd != nullptr ? Rules::RequirePoint(*gd, RegionName(_region), level) : 0;
}

void DevelopmentBoard::ReplacePooled(Asset::ObjectFromSPA*& slot, const std::string& subPath, const Engine::ObjectRef& panel) {
    // The old picture goes back before a new one is taken, so the panel does not hold two at once.
    Asset::SPAPool::Return(slot);
    Engine::SceneObject* parent = panel.Resolve(*gameObject());
    if (parent == nullptr) return;
    try {
        slot = Asset::SPAPool::GetUI(subPath, parent);
        if (slot != nullptr) slot->gameObject()->SetActive(true);
    } catch (const std::exception&) {
        // A region without its picture shows the panel's own.
        slot = nullptr;
    }
}

void DevelopmentBoard::SetRegion(GameEnums::Region region) {
    _region = region;
    // A tween still running belongs to the region shown before. Left alive, it would go on writing
    // that region's points, and its last callback would set that region's level on the new one.
    if (_pointTweenerSequence != nullptr) {
        _pointTweenerSequence->Kill(false);
        _pointTweenerSequence.reset();
    }
    const auto [level, point] = Growth(*this, region);
    // SetLevel already redraws the bar, still with the points of the previous region. The SetPoint
    // that follows puts this right, so the two calls belong together.
    SetLevel(level);
    SetPoint(static_cast<float>(point));
    const std::string name = RegionName(region);
    SetPlainText(gameObject(), RegionNameText, Text(*this, "UNIT_REGION_" + name));
    ReplacePooled(_regionBackground, "Embassy/RegionBg/RegionBg_" + name, RegionBackgroundPanel);
    ReplacePooled(_regionIcon, "IconComponent/UnitIconComponent/RegionIcons/" + name, RegionIconPanel);
}

void DevelopmentBoard::SetPoint(float point) {
    // The points are a float because the level-up tween passes values between whole points.
    _point = point;
    RefreshButtonAndBar();
}

void DevelopmentBoard::SetLevel(std::int32_t level) {
    _level = level;
    RefreshButtonAndBar();
    RefreshEffectRows();
    SetPlainText(gameObject(), RegionLevelText, Text(*this, "EMBASSY_REGION_POINT_LEVEL", {_level}));
}

void DevelopmentBoard::RefreshButtonAndBar() {
    const Engine::SceneObject& root = *gameObject();
    const std::int32_t max = GetMaxLevel();
    // Two sources meet here. The button's darkness and the badge follow the world's level and
    // points, while the labels and the bar follow _level and _point, which lag behind during the
    // level-up tween. So the button is already right while the bar is still moving.
    const auto [level, point] = Growth(*this, _region);
    SetPlainText(&root, LevelUpButtonText,
                 Text(*this, _level == max ? "EMBASSY_REGION_POINT_LEVELMAX" : "EMBASSY_REGION_POINT_LEVELUP"));
    SetDark(LevelUpButton, root, point < GetRequirePoint(level + 1) || _level == max);
    World::WorldFacade* w = WorldOf(*this);
    WorldEntity* e = RegionEntity(*this, _region);
    SetBadge(LevelUpBadge, root, w != nullptr && e != nullptr && e->hasWorldEmbassyRegionGrowth() && World::IsEmbassyRegionLvUpAvail(*w, *e));
    auto* bar = PointProgressBar.ResolveComponent<ProgressBar>(root);
    // At the highest level there is no next requirement, so the bar is full and the text says so.
    // Going on would ask for a level without a row.
    if (_level + 1 > max) {
        SetPlainText(&root, PointProgressRateText, Text(*this, "EMBASSY_REGION_POINT_MAX"));
        if (bar != nullptr) bar->Set(1.0f);
        return;
    }
    const std::int32_t need = GetRequirePoint(_level + 1);
    SetPlainText(&root, PointProgressRateText, fmt::format("{}/{}", static_cast<std::int64_t>(_point), need));
    // The share is limited to a full bar: 30 of 120 points give 0.25, and 150 of 120 give 1. With
    // a need of 0 the comparison is false, so the division is not reached.
    if (bar != nullptr) bar->Set(_point < static_cast<float>(need) ? _point / static_cast<float>(need) : 1.0f);
}

void DevelopmentBoard::RefreshEffectRows() {
    const GD::IGameData* gd = DataOf(*this);
    World::WorldFacade* w = WorldOf(*this);
    if (gd == nullptr || w == nullptr) return;
    const Engine::SceneObject& root = *gameObject();
    std::vector<EffectRow*> rows;
    for (const auto& ref : EffectRows) rows.push_back(ref.ResolveComponent<EffectRow>(root));
    const std::string region = RegionName(_region);
    const std::int32_t max = GetMaxLevel();
    const bool atMax = _level == max;
    // A level without a row counts as 0 slots.
    const auto slotAt = [&](std::int32_t level) {
        const GD::EmbassyRegionLevel* r = LevelRow(*gd, region, level);
        return r != nullptr ? r->marketSlot : 0;
    };
    const auto plain = [](std::int32_t v) { return fmt::format("{}", v); };
    if (rows.size() > 0 && rows[0] != nullptr) {
        // The next value is asked for only below the maximum, and shown just when it differs. With
        // 3 slots now and 3 at the next level the row shows 3 alone; with 4 it shows both.
        const std::int32_t now = slotAt(_level), next = atMax ? now : slotAt(_level + 1);
        rows[0]->Show(Text(*this, "EMBASSY_REGION_MARKET_GOODS"), plain(now),
                      next != now ? std::optional(plain(next)) : std::nullopt);
    }
    if (rows.size() > 1 && rows[1] != nullptr) {
        const auto mins = Rules::SpecialMarketMinLevels(*gd, region);
        // For a region without special market rows this board shows tier 0, whereas the level-up
        // popup passes 1 for the same case.
        const std::int32_t now = Rules::MarketTier(mins, _level, 0), next = atMax ? now : Rules::MarketTier(mins, _level + 1, 0);
        rows[1]->Show(Text(*this, "EMBASSY_REGION_MARKET_TIER"), plain(now),
                      next != now ? std::optional(plain(next)) : std::nullopt);
    }
    if (rows.size() > 2 && rows[2] != nullptr) {
        const std::int32_t percent = Rules::SpecialMarketDiscountPercent(*w);
        rows[2]->Show(Text(*this, "EMBASSY_REGION_MARKET_DISCOUNT"),
                      percent < 1 ? Text(*this, "MARKET_EMBASSY_REGION_NODISCOUNT")
                                  : Text(*this, "MARKET_EMBASSY_REGION_DISCOUNT", {percent}),
                      std::nullopt);
    }
    if (rows.size() > 3 && rows[3] != nullptr) {
        const std::int32_t unlock = Rules::MinSkillUnlockLevel(*gd);
        // With an unlock level of 5, region level 3 shows 0, and level 4 shows 4 with 5 as the
        // next value. Past the unlock the number is simply the region level, as that is the limit
        // for skill levels.
        if (_level < unlock - 1) rows[3]->Show(Text(*this, "EMBASSY_REGION_SKILL_LEVEL_MAXUP"), "0", std::nullopt);
        else
            rows[3]->Show(Text(*this, "EMBASSY_REGION_SKILL_LEVEL_MAXUP"), plain(_level),
                          atMax ? std::nullopt : std::optional(plain(_level + 1)));
    }
}

void DevelopmentBoard::OnClickLevelUpButton() {
    // One request at a time: a second click before the reply would send the same next level again.
    if (_isPendingResponse) return;
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return;
    // The decision uses the world's values and not the shown ones, which may still be moving in
    // the tween after the last level-up.
    const auto [level, point] = Growth(*this, _region);
    // The maximum must be tested before the points. Above the last level the requirement reads as
    // 0, so the test below would let the request through.
    if (level == GetMaxLevel()) {
        Toast(*this, "POPUP_EMBASSY_REGION_POINT_MAXLEVEL");
        return;
    }
    const std::int32_t need = GetRequirePoint(level + 1);
    if (point < need) {
        Toast(*this, "POPUP_EMBASSY_REGION_POINT_NOPOINT");
        return;
    }
    _isPendingResponse = true;
    ZR::Param::EmbassyRegionLevelUp prm;
    prm.regionID = RegionName(_region);
    prm.nextLevel = level + 1;
    std::weak_ptr<int> alive = life_;
    const std::int32_t oldLevel = level;
    World::ReplySteps<ZR::Endpoint::EmbassyRegionLevelUp> steps;
    // This step captures the world and plain values, not the board, so the growth is stored and
    // the log written even when the board has been closed. The world itself has to outlive the
    // reply.
    steps.afterApply = [world, oldLevel, need](const ZR::Res::EmbassyRegionLevelUp& reply) {
        const auto& g = reply.regionUpdated;
        // The growth is replaced before the log is written, because the log's total development
        // level is summed from the entities and has to include the level just gained.
        if (WorldEntity* e = World::GetEmbassyRegionEntity(*world, g.regionID)) e->ReplaceWorldEmbassyRegionGrowth(g.point, g.level);
        world->WriteLog(World::GameLogRecord::FromCatalogue(
            ZR::GameLog::LogData::embassy::embassy(oldLevel, g.regionID, g.level, need,
                                                   Rules::TotalDevelopmentLevel(*world)),
            world->LogAccountValues()));
    };
    steps.onNotOK = [this, alive](const ZR::Res::EmbassyRegionLevelUp&) {
        if (!alive.expired()) _isPendingResponse = false;
    };
    steps.onSuccess = [this, alive](const ZR::Res::EmbassyRegionLevelUp& reply) {
        if (alive.expired()) return;
        _isPendingResponse = false;
        // A copy, because a handler may change the list or destroy the board while the loop runs.
        const auto handlers = RegionLevelUpEvent;
        for (const auto& h : handlers) {
            if (alive.expired()) return;
            if (h) h(*this, reply.regionUpdated.level);
        }
    };
    world->SendSeq<ZR::Endpoint::EmbassyRegionLevelUp>(prm, std::move(steps), [this, alive] {
        if (!alive.expired()) _isPendingResponse = false;
    });
}

void DevelopmentBoard::OnRegionLevelUp() {
    const auto [newLevel, newPoint] = Growth(*this, _region);
    // The bar runs from the points shown now to those left after the payment, for example from 120
    // down to 20 in 0.35 seconds. The level label waits until the end.
    const float from = _point, to = static_cast<float>(newPoint);
    const std::int32_t level = newLevel;
    const auto tween = [this, from, to](Engine::TweenSequence& seq) {
        seq.Append(
            0.35f,
            [this, from, to]() -> Engine::TweenSequence::Apply {
                return [this, from, to](float t) { SetPoint(from + (to - from) * t); };
            },
            Engine::Ease::Linear);
    };
    // The level goes first because the bar's requirement depends on it, and the points after it
    // settle the bar at the exact final value.
    const auto complete = [this, level, to] {
        SetLevel(level);
        SetPoint(to);
    };
    // A sequence still running gets the new movement added at its end. A second sequence beside it
    // would write the same points at the same time.
    if (_pointTweenerSequence == nullptr || !_pointTweenerSequence->IsActive()) {
        _pointTweenerSequence = std::make_unique<Engine::TweenSequence>();
        tween(*_pointTweenerSequence);
        _pointTweenerSequence->AppendCallback(complete);
    } else {
        tween(*_pointTweenerSequence);
        _pointTweenerSequence->AppendCallback(complete);
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(EmbassyDevelopedPopup::kTemplate) : nullptr;
    auto* popup = o != nullptr ? o->GetComponent<EmbassyDevelopedPopup>() : nullptr;
    if (popup == nullptr) return;
    // _level is still the old level here, because SetLevel waits for the end of the tween. The
    // popup relies on this to compare old with new, so setting the level earlier would make every
    // row look unchanged.
    popup->Init(_region, _level, newLevel);
    std::weak_ptr<int> alive = life_;
    // The host continues when the popup closes, not when the reply arrives. By then the board or
    // its host may be gone, so both are tested.
    popup->OnClose.AddListener([this, alive] {
        if (!alive.expired() && Host != nullptr) Host->LevelUpAfterEvent();
    });
}

// ---------------------------------------------------------------- development popup

void EmbassyDevelopedPopup::Init(GameEnums::Region region, std::int32_t oldLevel, std::int32_t newLevel) {
    const Engine::SceneObject& root = *gameObject();
    // Init may run again on the same popup, and the button must not be bound a second time.
    if (!bound_) {
        bound_ = true;
        OnClick(CloseButton, root, [this] { CloseModal(); });
    }
    const GD::IGameData* gd = DataOf(*this);
    World::WorldFacade* w = WorldOf(*this);
    if (gd == nullptr || w == nullptr) return;
    const std::string name = RegionName(region);
    SetPlainText(&root, TitleText,
                 Text(*this, "UNIT_REGION_" + name) + " " + Text(*this, "EMBASSY_REGION_POINT_LEVEL", {newLevel}));
    // Names and values come from two separate lists, each tested on its own, so a template with
    // fewer texts simply shows fewer rows. The last argument picks the colour of the value.
    const auto row = [&](std::size_t i, const std::string& label, const std::string& value, bool better) {
        if (i < EffectNameTexts.size()) {
            SetActive(EffectNameTexts[i], root, true);
            SetPlainText(&root, EffectNameTexts[i], Text(*this, label));
        }
        if (i < EffectValueTexts.size()) {
            SetActive(EffectValueTexts[i], root, true);
            SetPlainText(&root, EffectValueTexts[i], value);
            SetColor(TextOf(EffectValueTexts[i], root), better ? BetterValueTextColor : ValueTextColor);
        }
    };
    const GD::EmbassyRegionLevel* oldRow = LevelRow(*gd, name, oldLevel);
    const GD::EmbassyRegionLevel* newRow = LevelRow(*gd, name, newLevel);
    // A level without a row counts as 0 slots, so going from a missing row to one with slots is
    // marked as better.
    const std::int32_t oldSlot = oldRow != nullptr ? oldRow->marketSlot : 0, newSlot = newRow != nullptr ? newRow->marketSlot : 0;
    row(0, "EMBASSY_REGION_MARKET_GOODS", Text(*this, "MARKET_EMBASSY_REGION_COUNT", {newSlot}), oldSlot < newSlot);
    const auto mins = Rules::SpecialMarketMinLevels(*gd, name);
    const std::int32_t oldStep = Rules::MarketTier(mins, oldLevel, 1), newStep = Rules::MarketTier(mins, newLevel, 1);
    row(1, "EMBASSY_REGION_MARKET_TIER", Text(*this, "MARKET_EMBASSY_REGION_COUNT_STEP", {newStep}), oldStep < newStep);
    // The discount row is not marked as better: the percentage is the current one, and there is no
    // earlier value here to compare it with.
    const std::int32_t percent = Rules::SpecialMarketDiscountPercent(*w);
    row(2, "EMBASSY_REGION_MARKET_DISCOUNT",
        percent != 0 ? Text(*this, "MARKET_EMBASSY_REGION_DISCOUNT", {percent})
                     : Text(*this, "MARKET_EMBASSY_REGION_NODISCOUNT"),
        false);
    const std::int32_t unlock = Rules::MinSkillUnlockLevel(*gd);
    // The skill limit equals the region level, so once skills are unlocked every level-up raises
    // it and the row is marked as better without a comparison.
    if (newLevel >= unlock) row(3, "EMBASSY_REGION_SKILL_LEVEL_MAXUP", fmt::format("{}", newLevel), true);
    else row(3, "EMBASSY_REGION_SKILL_LEVEL_MAXUP", "0", false);
}

// ---------------------------------------------------------------- skill rows

SkillRow::SkillRow(const SkillRow& o)
    : Engine::Behaviour(o),
      IWorldInvenAnyItemCountListener(),
      SkillNameText(o.SkillNameText),
      LevelText(o.LevelText),
      SkillIconSlot(o.SkillIconSlot),
      CostBoard(o.CostBoard),
      CostText(o.CostText),
      LevelUpButton(o.LevelUpButton),
      LevelUpBadge(o.LevelUpBadge),
      MaxLevelAlarmPanel(o.MaxLevelAlarmPanel),
      BonusEffectRow(o.BonusEffectRow),
      Animator(o.Animator),
      LockerButton(o.LockerButton),
      MaxLevelButton(o.MaxLevelButton),
      EffectRows(o.EffectRows),
      NormalCostTextColor(o.NormalCostTextColor),
      NotEnoughCostTextColor(o.NotEnoughCostTextColor) {}

SkillRow::~SkillRow() {
    // The world's listener entity keeps a raw pointer to this row, so the row must be taken off it
    // before it goes away.
    Listen(false);
    Asset::SPAPool::Return(_skillIcon);
    LevelUpEvent.clear();
}

void SkillRow::CleanUp() {
    // Called before the row goes back to the pool. The handlers must go because one of them
    // captures the list that owned the row, and clearing _isInitialized makes enabling and item
    // count messages do nothing until the row is set up again.
    Listen(false);
    Asset::SPAPool::Return(_skillIcon);
    LevelUpEvent.clear();
    _isInitialized = false;
}

void SkillRow::Bind() {
    // The flag survives CleanUp on purpose of use: the buttons stay with the pooled object, and a
    // row set up for another skill must not bind them twice. The handlers read Region and Skill at
    // click time, so they fit the new skill.
    if (bound_) return;
    bound_ = true;
    const Engine::SceneObject& root = *gameObject();
    OnClick(LevelUpButton, root, [this] { OnClickLevelUpButton(); });
    OnClick(LockerButton, root, [this] { OnClickLocker(); });
    OnClick(MaxLevelButton, root, [this] { OnClickMaxLevelButton(); });
}

void SkillRow::Listen(bool on) {
    World::WorldFacade* w = WorldOf(*this);
    WorldEntity* l = w != nullptr && w->Context().isWorldListenerUI() ? w->Context().worldListenerUIEntity() : nullptr;
    // The entity joined is remembered, so a second call with true changes nothing and the row is
    // not entered twice. Without a listener entity the row stays unjoined, and a later call can
    // try again.
    if (on && listener_ == nullptr && l != nullptr) {
        l->AddWorldInvenAnyItemCountListener(this);
        listener_ = l;
    } else if (!on && listener_ != nullptr) {
        // The remembered pointer is compared, not followed. If the world has a different listener
        // entity by now, the old one may be gone, so the row merely forgets it.
        if (l == listener_ && l->hasWorldInvenAnyItemCountListener()) l->RemoveWorldInvenAnyItemCountListener(this);
        listener_ = nullptr;
    }
}

// Enabled again once initialised: it follows the item counts and its own level-ups again, and a
// level-up animation the hiding cut short ends in Idle; any other state is forced again from the
// stored region level. Hidden, it follows nothing.
void SkillRow::OnEnable() {
    if (!_isInitialized) return;
    Listen(true);
    ownLevelUpJoined_ = true;
    if (_state == SkillRowState::PlayingLevelUpAnimation) SetState(SkillRowState::Idle, false);
    else SetRegionLevel(_regionLevel);
}

void SkillRow::OnDisable() {
    Listen(false);
    ownLevelUpJoined_ = false;
}

void SkillRow::OnOwnLevelUp() {
    // The new level is read from the world, where the reply's afterApply step has already stored
    // it. SetLevel leaves the state alone, so the animation started here keeps running.
    SetState(SkillRowState::PlayingLevelUpAnimation, false);
    SetLevel(SkillLevelOf(*this, Region, Skill));
}

void SkillRow::Initiailize(GameEnums::Region region, GameEnums::EmbassySkill skill) {
    Bind();
    // A shown row hears every change of an inventory count (its coins).
    const bool shown = gameObject() != nullptr && gameObject()->activeInHierarchy() && enabled;
    if (shown) Listen(true);
    _isInitialized = true;
    _isPendingResponse = false;
    const GD::IGameData* gd = DataOf(*this);
    // Read before SetRegionLevel below, which compares the region level with it to decide whether
    // the row is locked.
    _minRegionSkillUnlockLevel = gd != nullptr ? Rules::MinSkillUnlockLevel(*gd) : 0;
    Region = region;
    Skill = skill;
    // Its own handler stands first in the list and acts only while the row is shown (joined on
    // each enabling, left on each disabling).
    ownLevelUpJoined_ = shown;
    // A pooled row may carry handlers from its last use, so the list starts empty. Anything the
    // owner wants to add has to be added after this method returns.
    LevelUpEvent.clear();
    LevelUpEvent.push_back([this](SkillRow&) {
        if (ownLevelUpJoined_) OnOwnLevelUp();
    });
    const std::string skillName = ZR::EnumToString(skill);
    SetPlainText(gameObject(), SkillNameText, Text(*this, "ERS_" + skillName + "_NAME"));
    Asset::SPAPool::Return(_skillIcon);
    if (Engine::SceneObject* slot = SkillIconSlot.Resolve(*gameObject())) {
        try {
            _skillIcon = Asset::SPAPool::GetUI("Embassy/SkillIcons/" + skillName, slot);
            if (_skillIcon != nullptr) _skillIcon->gameObject()->SetActive(true);
        } catch (const std::exception&) {
            _skillIcon = nullptr;
        }
    }
    // The region level comes first because readiness depends on it. The button refresh inside
    // still uses the previous skill level, and SetLevel right after refreshes it with the right
    // one.
    SetRegionLevel(Growth(*this, region).first);
    SetLevel(SkillLevelOf(*this, region, skill));
}

void SkillRow::SetState(SkillRowState state, bool force) {
    // Force sets the trigger again even when the state is the same. It is needed after the object
    // was hidden, when the stored state may no longer match what the animator shows.
    if (_state == state && !force) return;
    _state = state;
    auto* a = Animator.ResolveComponent<Engine::ParamAnimator>(*gameObject());
    if (a == nullptr) return;
    // A trigger stays set until a transition uses it, so leftovers are cleared first. Otherwise an
    // older request could still fire after the new one.
    for (const char* t : {"Idle", "PlayLevelUpAnimation", "Lock"}) a->ResetTrigger(t);
    a->SetTrigger(state == SkillRowState::Idle ? "Idle" : state == SkillRowState::PlayingLevelUpAnimation ? "PlayLevelUpAnimation" : "Lock");
}

void SkillRow::SetRegionLevel(std::int32_t level) {
    _regionLevel = level;
    SetState(level < _minRegionSkillUnlockLevel ? SkillRowState::Locked : SkillRowState::Idle, true);
    // The lock cover stands in for the locked animation state.
    SetActive(LockerButton, *gameObject(), _state == SkillRowState::Locked);
    RefreshLevelUpButton();
}

std::int32_t SkillRow::GetMaxLevel() const {
    const GD::IGameData* gd = DataOf(*this);
    return gd != nullptr ? Rules::MaxSkillLevel(*gd) : 0;
}

std::int32_t SkillRow::GetTotalSkillLevel(GameEnums::Region region) const {
    std::int32_t total = 0;
    // The levels are read from the world, so the sum includes a level-up of another row as soon as
    // its reply is applied.
    for (GameEnums::EmbassySkill s : Rules::SkillRowOrder()) total += SkillLevelOf(*this, region, s);
    return total;
}

bool SkillRow::IsReadyToLevelUp() const {
    const GD::IGameData* gd = DataOf(*this);
    const GD::EmbassyRegionSkillLevel* next = gd != nullptr ? SkillLevelRow(*gd, _level + 1) : nullptr;
    // A missing next row means there is no price to pay and counts as not ready, so the top level
    // does not light the badge.
    const bool coins = next != nullptr && RegionCoins(*this) >= next->coin;
    return Rules::IsSkillReady(_regionLevel, _minRegionSkillUnlockLevel, GetTotalSkillLevel(Region), _level, GetMaxLevel(), coins);
}

void SkillRow::SetLevel(std::int32_t level) {
    _level = level;
    const Engine::SceneObject& root = *gameObject();
    const std::int32_t max = GetMaxLevel();
    RefreshEffectRows();
    SetPlainText(&root, LevelText, Text(*this, "LEVEL", {_level}));
    // The price and the alarm for the maximum level exclude each other: exactly one of the two is
    // switched on for any level.
    SetActive(CostBoard, root, _level < max);
    RefreshLevelUpButton();
    RefreshCost();
    SetActive(MaxLevelAlarmPanel, root, _level >= max);
    // The row shows the skill's bonus line with index 0. Its level is read from the world and not
    // taken from the argument.
    if (auto* bonus = BonusEffectRow.ResolveComponent<::UI::Village::Embassy::BonusEffectRow>(root))
        bonus->Initialize(Region, Skill, SkillLevelOf(*this, Region, Skill), 0);
}

void SkillRow::RefreshLevelUpButton() {
    const Engine::SceneObject& root = *gameObject();
    const bool ready = IsReadyToLevelUp();
    SetActive(LevelUpButton, root, _level < GetMaxLevel());
    SetDark(LevelUpButton, root, !ready);
    SetBadge(LevelUpBadge, root, ready);
}

void SkillRow::RefreshCost() {
    const Engine::SceneObject& root = *gameObject();
    const GD::IGameData* gd = DataOf(*this);
    if (_level >= GetMaxLevel() || gd == nullptr) {
        SetPlainText(&root, CostText, "");
        return;
    }
    const GD::EmbassyRegionSkillLevel* next = SkillLevelRow(*gd, _level + 1);
    // If the next level has no row the price is shown as 0, in the normal colour.
    const std::int32_t coin = next != nullptr ? next->coin : 0;
    SetPlainText(&root, CostText, fmt::format("{}", coin));
    SetColor(TextOf(CostText, root), RegionCoins(*this) < coin ? NotEnoughCostTextColor : NormalCostTextColor);
}

namespace {

// Fills a skill's effect rows: each row's value at the level and, where the next level raises it,
// what the next level shows (its value, or with `showGain` only what it adds).
void RefreshSkillEffectRows(const Engine::Component& at, const std::vector<Engine::ObjectRef>& effectRows,
                            GameEnums::Region skillRegion, GameEnums::EmbassySkill skillKind, std::int32_t level,
                            bool showGain) {
    const GD::IGameData* gd = DataOf(at);
    const Engine::SceneObject& root = *at.gameObject();
    const std::string region = RegionName(skillRegion), skill = ZR::EnumToString(skillKind);
    // The position in the list is the effect's index in the table, so the order of the rows in the
    // template decides which effect each one shows.
    for (std::size_t i = 0; i < effectRows.size(); ++i) {
        auto* row = effectRows[i].ResolveComponent<EffectRow>(root);
        if (row == nullptr) continue;
        std::vector<const GD::EmbassyRegionSkillEffect*> lines;
        if (gd != nullptr)
            for (const auto* r : gd->GetList<GD::EmbassyRegionSkillEffect>())
                if (r->region == region && r->skill == skill && r->index == static_cast<std::int32_t>(i)) lines.push_back(r);
        // A skill with fewer effects than the template has rows hides the rest, and the check also
        // secures the reading of the first line's effect below.
        if (lines.empty() || lines.front()->Effect == nullptr) {
            row->Hide();
            continue;
        }
        const GD::PassiveEffect& head = *lines.front()->Effect;
        const std::string format = head.GetFormatTextForMajorKey();
        // The last line at or below the level wins, so the lines must stand in ascending level
        // order in the table. With 2 at level 1 and 3 at level 2, level 1 gives 2 now and 3 next;
        // showGain then displays 1. Below the first line the value is 0.
        const auto valueAt = [&](std::int32_t lv) {
            double v = 0;
            for (const auto* r : lines)
                if (r->level <= lv && r->Effect != nullptr) v = r->Effect->GetEffectMajorValue();
            return v;
        };
        const double now = valueAt(level), next = valueAt(level + 1);
        row->Show(head.GetEffectTextHead(), GD::PassiveEffect::GetValueSignFormatted(format, now),
                  next - now > 0
                      ? std::optional(GD::PassiveEffect::GetValueSignFormatted(format, showGain ? next - now : next))
                      : std::nullopt);
    }
}

}  // namespace

void SkillRow::RefreshEffectRows() { RefreshSkillEffectRows(*this, EffectRows, Region, Skill, _level, false); }

void SkillRow::OnWorldInvenAnyItemCount(WorldEntity*, int32_t) {
    // The listener hears changes of any item, but a pooled row that has been cleaned up has no
    // skill to show. Of what the row displays, the price colour and the readiness depend on the
    // coins.
    if (!_isInitialized) return;
    RefreshCost();
    RefreshLevelUpButton();
}

void SkillRow::OnClickLocker() { Toast(*this, "TOASTMSG_NOT_ENOUGH_REGION_LEVEL"); }
void SkillRow::OnClickMaxLevelButton() { Toast(*this, "EMBASSY_REGION_SKILL_LEVELMAX"); }

void SkillRow::OnClickLevelUpButton() {
    if (_isPendingResponse) return;
    World::WorldFacade* world = WorldOf(*this);
    const GD::IGameData* gd = DataOf(*this);
    if (world == nullptr || gd == nullptr) return;
    // The level comes from the world, so the request asks for the level after the stored one even
    // if the row's display is behind.
    const std::int32_t v = SkillLevelOf(*this, Region, Skill);
    if (v == GetMaxLevel()) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_MAXLEVEL");
        return;
    }
    const GD::EmbassyRegionSkillLevel* next = SkillLevelRow(*gd, v + 1);
    // A level without a row above it is treated like the maximum, which also secures the reads of
    // next below.
    if (next == nullptr) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_MAXLEVEL");
        return;
    }
    if (RegionCoins(*this) < next->coin) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_NOPOINT");
        return;
    }
    // Two separate limits share one message: the region level this skill level asks for, and the
    // sum of all skill levels, which may not pass the region level. At region level 10 with a sum
    // of 10 the test reads 10 < 11 and refuses.
    if (Growth(*this, Region).first < next->unlockRegLv || _regionLevel < GetTotalSkillLevel(Region) + 1) {
        Toast(*this, "TOASTMSG_INVEST_RESTRICT");
        return;
    }
    _isPendingResponse = true;
    ZR::Param::EmbassySkillLevelUp prm;
    prm.regionID = RegionName(Region);
    prm.skillID = ZR::EnumToString(Skill);
    prm.nextLevel = v + 1;
    const std::int32_t coin = next->coin;
    std::weak_ptr<int> alive = life_;
    World::ReplySteps<ZR::Endpoint::EmbassySkillLevelUp> steps;
    // Captures values and the world but not the row, so it runs even if the row is gone. The old
    // level v is kept from before the request, since the log records both the old and the new
    // level.
    steps.afterApply = [world, v, coin](const ZR::Res::EmbassySkillLevelUp& reply) {
        const auto& s = reply.skillUpdated;
        ZR::GameLog::LogData::embassy::embassy_skill record;
        record.AddPrData({"regioncoin", coin});
        record.SetDataSkillLevelup(s.regionID, v, s.level, s.skillID);
        world->WriteLog(World::GameLogRecord::FromCatalogue(record, world->LogAccountValues()));
        // The level has to be stored in this step, because the handlers raised on success read it
        // back from the world.
        if (WorldEntity* e = World::GetEmbassySkillEntity(*world, s.regionID, s.skillID)) e->ReplaceWorldEmbassySkillLevel(s.level);
    };
    SendSkillLevelUp(*world, prm, std::move(steps), *this, _isPendingResponse, LevelUpEvent, alive);
}

SkillList::~SkillList() { Clear(); }

void SkillList::Clear() {
    // The rows are cleaned while their objects are still borrowed. Returning the objects first
    // would leave rows in the pool that still listen to the inventory and hold handlers into this
    // list.
    for (SkillRow* r : _skillRows)
        if (r != nullptr) r->CleanUp();
    _skillRows.clear();
    for (Asset::ObjectFromSPA*& o : _spaObjects) Asset::SPAPool::Return(o);
    _spaObjects.clear();
}

void SkillList::SetRegion(GameEnums::Region region) {
    Clear();
    for (GameEnums::EmbassySkill skill : Rules::SkillRowOrder()) {
        Asset::ObjectFromSPA* o = nullptr;
        try {
            o = Asset::SPAPool::GetUI(SkillRow::kTemplate, gameObject());
        } catch (const std::exception&) {
            return;
        }
        if (o == nullptr) return;
        o->gameObject()->SetActive(true);
        // A pooled object can come back at any place among its siblings. Moving each new one to
        // the end makes the screen follow SkillRowOrder.
        o->gameObject()->SetAsLastSibling();
        auto* row = o->gameObject()->GetComponent<SkillRow>();
        // Recorded before the component test, so an object without a SkillRow is still returned to
        // the pool by Clear.
        _spaObjects.push_back(o);
        if (row == nullptr) continue;
        row->Initiailize(region, skill);
        // Added after Initiailize, which empties the event list. It therefore runs after the row's
        // own handler, so the row shows its new level before the list refreshes the buttons.
        row->LevelUpEvent.push_back([this](SkillRow&) { OnSkillLevelUpEvent(); });
        _skillRows.push_back(row);
    }
    // Rebuilt once after all rows are in place.
    Engine::RebuildLayout(*gameObject());
}

void SkillList::OnRegionLevelUpEvent(std::int32_t level) {
    for (SkillRow* r : _skillRows) r->SetRegionLevel(level);
}
void SkillList::OnSkillLevelUpEvent() {
    // One skill's level-up raises the region's total and spends coins, so any other row may have
    // stopped being ready. Their levels did not change, which is why refreshing the buttons is
    // enough.
    for (SkillRow* r : _skillRows) r->RefreshLevelUpButton();
}
void SkillList::OnSkillLevelResetedEvent() {
    // A reset changes the level of every skill, so each row takes its level from the world again.
    for (SkillRow* r : _skillRows) r->SetLevel(SkillLevelOf(*this, r->Region, r->Skill));
}

void SkillBoard::Awake() {
    if (bound_) return;
    bound_ = true;
    OnClick(InfoButton, *gameObject(), [this] { OnClickShowEmbassyInfoButton(); });
    OnClick(ResetButton, *gameObject(), [this] { OnClickResetEmbassySkillButton(); });
}

::UI::Village::Embassy::SkillList* SkillBoard::List() const { return SkillList.ResolveComponent<::UI::Village::Embassy::SkillList>(*gameObject()); }

void SkillBoard::SetRegion(GameEnums::Region region) {
    _region = region;
    if (::UI::Village::Embassy::SkillList* list = List()) {
        // Moves the list back to its starting position, so a new region does not open at the place
        // the last one was scrolled to.
        if (auto* rt = list->gameObject()->GetComponent<Engine::RectTransform>()) rt->anchoredPosition = {0, 0};
        list->SetRegion(region);
    }
}

void SkillBoard::OnClickShowEmbassyInfoButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(EmbassyInfoPopup::kTemplate) : nullptr;
    if (auto* popup = o != nullptr ? o->GetComponent<EmbassyInfoPopup>() : nullptr) popup->Init(_region);
}

void SkillBoard::OnClickResetEmbassySkillButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(ResetEmbassySkillPopup::kTemplate) : nullptr;
    auto* popup = o != nullptr ? o->GetComponent<ResetEmbassySkillPopup>() : nullptr;
    if (popup == nullptr) return;
    popup->Init(_region);
    std::weak_ptr<int> alive = life_;
    // The popup can outlast the board, hence the token. The rows are brought up to date before the
    // board's own event is passed on, so its handler finds them refreshed.
    popup->SkillLevelResetedEvent = [this, alive] {
        if (alive.expired()) return;
        if (::UI::Village::Embassy::SkillList* list = List()) list->OnSkillLevelResetedEvent();
        if (SkillLevelResetedEvent) SkillLevelResetedEvent();
    };
}

void SkillBoard::OnRegionLevelUpEvent(std::int32_t level) {
    if (::UI::Village::Embassy::SkillList* list = List()) list->OnRegionLevelUpEvent(level);
}

std::map<GameEnums::EmbassySkill, float> SkillBoard::GetRegionSkillLevels(GameEnums::Region region) const {
    std::map<GameEnums::EmbassySkill, float> levels;
    for (GameEnums::EmbassySkill s : Rules::SkillRowOrder())
        levels[s] = static_cast<float>(SkillLevelOf(*this, region, s));
    return levels;
}

// ---------------------------------------------------------------- the single-skill board

void BonusEffectIconSlot::SetIcon(const std::string& iconID) {
    // The same icon is kept as it is, since this runs on each redraw of the board and would
    // otherwise destroy and build the same object again.
    if (iconID == _iconID) return;
    _iconID = iconID;
    if (auto old = _icon.lock(); old != nullptr && old->parent() != nullptr) old->parent()->DestroyChild(*old);
    _icon.reset();
    Engine::SceneObject* panel = gameObject() != nullptr ? ButtonPanel.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets =
        gameObject() != nullptr ? UI::Tooltip::UnitTooltipEnv::Of(*gameObject()).assets : nullptr;
    if (panel == nullptr || assets == nullptr) return;
    if (auto prefab = assets->LoadAssetPrefab("ui", kIconFolder + iconID); prefab && prefab->prefab()) {
        Engine::SceneObject& icon = prefab->CreateInst(*panel, false);
        icon.SetAsFirstSibling();
        _icon = icon.Weak();
    }
}

void SkillBoardOld::Awake() {
    if (bound_) return;
    bound_ = true;
    const Engine::SceneObject& root = *gameObject();
    OnClick(LevelUpButton, root, [this] { OnClickLevelUpButton(); });
    // The slot's position is captured by value and doubles as the bonus line's index, matching how
    // RefreshIconSlots assigns the lines.
    for (std::size_t i = 0; i < BonusEffectIconSlots.size(); ++i)
        OnClick(BonusEffectIconSlots[i], root, [this, i] { OnClickBonusEffectIconSlot(static_cast<std::int32_t>(i)); });
    // Bound once here, in contrast to SkillRow, which rebuilds its list for each skill. It reads
    // Region and Skill when called, so it stays right after SetSkill.
    LevelUpEvent.push_back([this](SkillBoardOld&) { SetLevel(SkillLevelOf(*this, Region, Skill)); });
}

void SkillBoardOld::SetSkill(GameEnums::Region region, GameEnums::EmbassySkill skill) {
    // Both are set before SetLevel, whose effect rows, icon slots and region check read them.
    Region = region;
    Skill = skill;
    SetPlainText(gameObject(), SkillNameText, Text(*this, "ERS_" + ZR::EnumToString(skill) + "_NAME"));
    SetLevel(SkillLevelOf(*this, region, skill));
}

void SkillBoardOld::SetLevel(std::int32_t level) {
    _level = level;
    const Engine::SceneObject& root = *gameObject();
    const GD::IGameData* gd = DataOf(*this);
    const std::int32_t max = gd != nullptr ? Rules::MaxSkillLevel(*gd) : 0;
    SetActive(LevelUpButton, root, _level < max);
    // The button is dark when the region level is below the next skill level. This board compares
    // the single skill, not the sum of all skills as SkillRow does, and a lack of coins does not
    // darken it.
    SetDark(LevelUpButton, root, Growth(*this, Region).first < _level + 1);
    SetActive(CostBoard, root, _level < max);
    if (auto* cost = CostBoard.ResolveComponent<UI::CostBoard>(root);
        cost != nullptr && _level < max && gd != nullptr) {
        const GD::EmbassyRegionSkillLevel* next = SkillLevelRow(*gd, _level + 1);
        cost->SetCostValu(*ZR::Types::Valu::ValuObj::CreateValuITM("regioncoin", next != nullptr ? next->coin : 0),
                          true);
    }
    SetActive(MaxLevelAlarmPanel, root, _level >= max);
    RefreshEffectRows();
    RefreshIconSlots();
}

// This board shows what the next level adds, not the value it reaches.
void SkillBoardOld::RefreshEffectRows() { RefreshSkillEffectRows(*this, EffectRows, Region, Skill, _level, true); }

void SkillBoardOld::RefreshIconSlots() {
    const GD::IGameData* gd = DataOf(*this);
    const Engine::SceneObject& root = *gameObject();
    // All slots are hidden first, and those with a bonus line are shown again below. A skill with
    // fewer lines would otherwise keep the slots of the skill before it.
    for (const auto& ref : BonusEffectIconSlots) SetActive(ref, root, false);
    if (gd == nullptr) return;
    const std::string region = RegionName(Region), skill = ZR::EnumToString(Skill);
    std::map<std::int32_t, std::vector<const GD::EmbassyRegionSkillBonusEffect*>> lines;
    for (const auto* r : gd->GetList<GD::EmbassyRegionSkillBonusEffect>())
        if (r->region == region && r->skill == skill) lines[r->index].push_back(r);
    for (const auto& [index, rows] : lines) {
        // Lines whose index has no slot in the template are skipped.
        if (index < 0 || static_cast<std::size_t>(index) >= BonusEffectIconSlots.size()) continue;
        const Engine::ObjectRef& ref = BonusEffectIconSlots[static_cast<std::size_t>(index)];
        auto* slot = ref.ResolveComponent<BonusEffectIconSlot>(root);
        if (slot == nullptr) continue;
        slot->gameObject()->SetActive(true);
        // The icon comes from the first row of the line in table order; a line is in the map only
        // if it has a row, so front is valid.
        slot->SetIcon(rows.front()->IconID());
        // One step at or below the skill level is enough to light the slot, whatever the order of
        // the steps.
        const bool reached =
            std::any_of(rows.begin(), rows.end(), [this](const auto* r) { return r->level <= _level; });
        slot->SetButtonState(reached ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark, true);
    }
}

void SkillBoardOld::OnClickLevelUpButton() {
    if (_isPendingResponse) return;
    World::WorldFacade* world = WorldOf(*this);
    const GD::IGameData* gd = DataOf(*this);
    if (world == nullptr || gd == nullptr) return;
    const std::int32_t v = SkillLevelOf(*this, Region, Skill);
    const GD::EmbassyRegionSkillLevel* next = SkillLevelRow(*gd, v + 1);
    // Either the top level or a missing next row ends here, so the checks below can read next.
    if (v == Rules::MaxSkillLevel(*gd) || next == nullptr) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_MAXLEVEL");
        return;
    }
    if (RegionCoins(*this) < next->coin) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_NOPOINT");
        return;
    }
    const std::int32_t regionLevel = Growth(*this, Region).first;
    // The region level is tested twice with different messages: first against what this skill
    // level asks for, then against the skill level itself, which may not exceed the region level.
    if (regionLevel < next->unlockRegLv) {
        Toast(*this, "POPUP_EMBASSY_REGION_SKILL_NOT_ENOUGH_REGION_LEVEL");
        return;
    }
    if (regionLevel < v + 1) {
        Toast(*this, "TOASTMSG_INVEST_RESTRICT");
        return;
    }
    _isPendingResponse = true;
    ZR::Param::EmbassySkillLevelUp prm;
    prm.regionID = RegionName(Region);
    prm.skillID = ZR::EnumToString(Skill);
    prm.nextLevel = v + 1;
    std::weak_ptr<int> alive = life_;
    World::ReplySteps<ZR::Endpoint::EmbassySkillLevelUp> steps;
    // The level is written to the world without needing the board, and before the success handlers
    // run, as the board's own handler reads it from there.
    steps.afterApply = [world](const ZR::Res::EmbassySkillLevelUp& reply) {
        const auto& s = reply.skillUpdated;
        if (WorldEntity* e = World::GetEmbassySkillEntity(*world, s.regionID, s.skillID))
            e->ReplaceWorldEmbassySkillLevel(s.level);
    };
    SendSkillLevelUp(*world, prm, std::move(steps), *this, _isPendingResponse, LevelUpEvent, alive);
}

// ---------------------------------------------------------------- level sync

void AvailTimePanel::Update() {
    World::WorldFacade* w = WorldOf(*this);
    const double now = w != nullptr ? w->GameTime() : 0;
    // The comparison includes the exact moment, like Rules::IsOnCooldown, so the countdown and the
    // slot's state end together. Afterwards the panel switches itself off, and
    // FollowUnitIconPanel::RefreshPanel turns it on for a new cooldown.
    if (_availTime >= now) {
        SetPlainText(gameObject(), Text,
                     LocalText(*this, "EMBASSY_REGION_LEVELSLOT_RELEASE_COOLTIME",
                               {Utilities::TextFormatter::FormatTimeString(
                                   _availTime - now, Utilities::TextFormatter::TimeFormat::DHM_Without_S)}));
    } else {
        gameObject()->SetActive(false);
    }
}

void FollowUnitIconPanel::Awake() {
    if (bound_) return;
    bound_ = true;
    // The class has a member named OnClick that hides the helper used elsewhere, so the listener
    // is added directly.
    if (auto* b = Button.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClick(); });
}

void FollowUnitIconPanel::SetIndex(std::int32_t index) {
    _index = index;
    RefreshPanel();
}
void FollowUnitIconPanel::SetRegion(GameEnums::Region region) {
    _region = region;
    RefreshPanel();
}

bool FollowUnitIconPanel::IsOnCooldown(std::int32_t index) const {
    World::WorldFacade* w = WorldOf(*this);
    return Rules::IsOnCooldown(SyncRecord(*this, _region), index, w != nullptr ? w->GameTime() : 0);
}

void FollowUnitIconPanel::CleanUp() {
    if (auto* icon = UnitIcon.ResolveComponent<Icons::UnitIcon>(*gameObject())) icon->CleanUp();
}

void FollowUnitIconPanel::RefreshPanel() {
    // Index and region are set by separate calls in either order, and each one asks for a refresh.
    // Nothing is drawn until both are known.
    if (_region == GameEnums::Region::NULL_VAL || _index < 0) return;
    World::WorldFacade* w = WorldOf(*this);
    WorldEntity* regionE = RegionEntity(*this, _region);
    if (w == nullptr || regionE == nullptr) return;
    const Engine::SceneObject& root = *gameObject();
    std::int32_t slots = 0;
    try {
        slots = World::GetEmbassyRegionLvSyncMaxSlot(*w, *regionE);
    } catch (const std::exception&) {
        // If the number of slots cannot be worked out, none count as unlocked, and the panel shows
        // its lock.
        slots = 0;
    }
    const auto record = SyncRecord(*this, _region);
    const bool unlocked = _index < slots;
    const bool cooling = IsOnCooldown(_index);
    // The plus sign is also on for a slot that holds a unit, where the unit's icon is shown as
    // well. A cooling slot shows its time instead.
    SetActive(PlusIconPanel, root, unlocked && !cooling);
    SetActive(LockPanel, root, !unlocked);
    SetActive(AvailTimePanel, root, cooling);
    // Cooling is true only if the record exists and has an entry at this index, so both are read
    // here without another test.
    if (cooling)
        if (auto* p = AvailTimePanel.ResolveComponent<::UI::Village::Embassy::AvailTimePanel>(root))
            p->_availTime = record->follows[static_cast<std::size_t>(_index)].availTime;
    auto* icon = UnitIcon.ResolveComponent<Icons::UnitIcon>(root);
    WorldEntity* follower = record && static_cast<std::size_t>(_index) < record->follows.size()
                                ? UnitOfGuid(*this, record->follows[static_cast<std::size_t>(_index)].guid)
                                : nullptr;
    if (icon == nullptr) return;
    // The icon is emptied before either outcome, so a slot that lost its follower keeps nothing of
    // the old unit and a new one starts from a clean icon.
    icon->CleanUp();
    if (follower == nullptr) {
        icon->gameObject()->SetActive(false);
        return;
    }
    WorldEntity* lead = record ? UnitOfGuid(*this, record->lead) : nullptr;
    icon->gameObject()->SetActive(true);
    // A follower is shown with the lead's follow level, since the sync gives it that level.
    // Without a lead its own is used.
    icon->Init(follower->worldGDUnit().GDUnit->id, FollowLevel(lead != nullptr ? *lead : *follower), w->IsUnitLevelSynced(*follower), std::nullopt);
}

// The flag is set to false before the grid is cleaned up, so a click reported during the cleanup
// is ignored even though the token itself still exists.
SelectUnitPopup::~SelectUnitPopup() {
    *alive_ = false;
    if (gameObject() != nullptr)
        if (auto* grid = UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject())) grid->CleanUp();
}

void SelectUnitPopup::Init(const std::vector<std::int32_t>& unitEids) {
    const Engine::SceneObject& root = *gameObject();
    if (!bound_) {
        bound_ = true;
        OnClick(OKButton, root, [this] { OnClickOKButton(); });
        OnClick(CloseButton, root, [this] { CloseModal(); });
    }
    *eids_ = unitEids;
    // -1 means nothing is chosen yet; OnClickOKButton treats any negative value that way. The OK
    // button starts dark to match.
    SelectedUnitEid = -1;
    if (auto* grid = UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(root)) {
        // The grid receives the shared list itself, so the ids must be written into it before this
        // call. The index a click reports later refers to the same list.
        grid->Init(eids_);
        std::weak_ptr<bool> alive = alive_;
        grid->IconClickEvent.AddListener([this, alive](std::int32_t index) {
            if (!alive.expired() && *alive.lock()) OnClickIcon(index);
        });
    }
    SetDark(OKButton, root, true);
    SetActive(EmptyAlarmPanel, root, unitEids.empty());
}

void SelectUnitPopup::OnClickIcon(std::int32_t index) {
    // The click reports a position in the list and not a unit id, so it is checked against the
    // current list before use.
    if (index < 0 || static_cast<std::size_t>(index) >= eids_->size()) return;
    SelectedUnitEid = (*eids_)[static_cast<std::size_t>(index)];
    if (auto* grid = UnitIconGrid.ResolveComponent<IconGrids::UnitIconGrid>(*gameObject())) grid->SetSelectedUnitEids({SelectedUnitEid});
    SetDark(OKButton, *gameObject(), false);
}

void SelectUnitPopup::OnClickOKButton() {
    if (SelectedUnitEid < 0) {
        Toast(*this, "POPUP_EMBASSY_REGION_LEVELSLOT_NOTSELECT");
        return;
    }
    if (UnitSelectedEvent) {
        // The handler closes the popup that owns this function, so a copy is called. Running the
        // member itself could destroy the function in the middle of its own call.
        const auto event = UnitSelectedEvent;
        event();
    }
}

LevelSyncBoard::~LevelSyncBoard() {
    if (gameObject() == nullptr) return;
    if (auto* icon = LeadUnitIcon.ResolveComponent<Icons::UnitIcon>(*gameObject())) icon->CleanUp();
    for (FollowUnitIconPanel* p : Panels()) p->CleanUp();
}

std::vector<FollowUnitIconPanel*> LevelSyncBoard::Panels() const {
    std::vector<FollowUnitIconPanel*> panels;
    for (const auto& ref : FollowUnitIconPanels)
        if (auto* p = ref.ResolveComponent<FollowUnitIconPanel>(*gameObject())) panels.push_back(p);
    return panels;
}

void LevelSyncBoard::Start() {
    if (started_) return;
    started_ = true;
    OnClick(LeadButton, *gameObject(), [this] { OnClickLeadUnitIconPanel(); });
    std::int32_t i = 0;
    for (FollowUnitIconPanel* p : Panels()) {
        // The index counted here is the slot number used everywhere after: in the record's
        // follows, for the unlocked count and as followIdx in the requests. The panels must
        // therefore be listed in slot order.
        const std::int32_t index = i++;
        p->SetIndex(index);
        std::weak_ptr<int> alive = life_;
        p->ClickEvent = [this, alive, index] {
            if (!alive.expired()) OnClickFollowUnitIconPanelEvent(index);
        };
    }
}

void LevelSyncBoard::SetRegion(GameEnums::Region region) {
    // The region is stored first because UpdateLeadUnitIcon reads the record through it.
    _region = region;
    UpdateLeadUnitIcon();
    for (FollowUnitIconPanel* p : Panels()) p->SetRegion(region);
}

void LevelSyncBoard::RefreshFollowers() {
    for (FollowUnitIconPanel* p : Panels()) p->RefreshPanel();
}

void LevelSyncBoard::UpdateLeadUnitIcon() {
    auto* icon = LeadUnitIcon.ResolveComponent<Icons::UnitIcon>(*gameObject());
    if (icon == nullptr) return;
    const auto record = SyncRecord(*this, _region);
    WorldEntity* lead = record ? UnitOfGuid(*this, record->lead) : nullptr;
    World::WorldFacade* w = WorldOf(*this);
    if (lead == nullptr || w == nullptr) {
        // No record, no lead or a lead whose unit is unknown all end in an empty, hidden icon, so
        // the previous region's lead does not stay.
        icon->gameObject()->SetActive(false);
        icon->CleanUp();
        return;
    }
    icon->gameObject()->SetActive(true);
    icon->CleanUp();
    icon->Init(lead->worldGDUnit().GDUnit->id, FollowLevel(*lead), w->IsUnitLevelSynced(*lead), std::nullopt);
}

bool LevelSyncBoard::IsOnCooldown(std::int32_t index) const {
    World::WorldFacade* w = WorldOf(*this);
    return Rules::IsOnCooldown(SyncRecord(*this, _region), index, w != nullptr ? w->GameTime() : 0);
}

std::vector<std::int32_t> LevelSyncBoard::GetSelectableFollowUnitEids() const {
    // Without a record an empty one is used: no lead and no followers, so no level limit applies
    // and just the region filter remains.
    return Rules::SelectableFollowers(SyncUnits(*this), SyncRecord(*this, _region).value_or(LvSync{}), _region);
}
std::vector<std::int32_t> LevelSyncBoard::GetSelectableLeadUnitEids() const {
    return Rules::SelectableLeads(SyncUnits(*this), SyncRecord(*this, _region).value_or(LvSync{}), _region);
}

namespace {
template <class At>
SelectUnitPopup* OpenSelection(const At& at, const std::vector<std::int32_t>& eids) {
    UIBattle* hub = UIBattle::Of(at);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(SelectUnitPopup::kTemplate) : nullptr;
    auto* popup = o != nullptr ? o->GetComponent<SelectUnitPopup>() : nullptr;
    if (popup != nullptr) popup->Init(eids);
    return popup;
}
template <class At>
std::string GuidOfEid(const At& at, std::int32_t eid) {
    World::WorldFacade* w = WorldOf(at);
    WorldEntity* e = w != nullptr ? ContextsExtensions::GetEntityWithId(w->Context(), eid) : nullptr;
    // An unknown id gives an empty string, not an error.
    return e != nullptr && e->hasWorldUnitGuid() ? e->worldUnitGuid().Value : std::string();
}
}  // namespace

void LevelSyncBoard::OnClickLeadUnitIconPanel() {
    const auto eids = GetSelectableLeadUnitEids();
    // Tested before the popup opens, so the player gets a message instead of an empty list.
    if (eids.empty()) {
        Toast(*this, "POPUP_EMBASSY_REGION_LEVELSLOT_NOCARD");
        return;
    }
    SelectUnitPopup* popup = OpenSelection(*this, eids);
    if (popup == nullptr) return;
    std::weak_ptr<int> alive = life_;
    // The popup is captured as a plain pointer, which holds because the popup itself calls this
    // event. The chosen unit is read at that moment, so changing the selection before OK has its
    // effect.
    popup->UnitSelectedEvent = [this, alive, popup] {
        if (alive.expired()) return;
        ZR::Param::EmbassySetLvSyncLead prm;
        prm.regionID = RegionName(_region);
        prm.unitGuid = GuidOfEid(*this, popup->SelectedUnitEid);
        // The popup closes right after sending and does not wait for the reply. The true marks a
        // change of lead, so the lead's icon is redrawn on success.
        Send<ZR::Endpoint::EmbassySetLvSyncLead>(prm, true);
        popup->CloseModal();
    };
}

// The cases are tried in a fixed order: a locked slot, a missing lead, a cooling slot, an occupied
// slot, and last a free one, for which a unit is chosen. Each case returns, so later ones can rely
// on the earlier ones being ruled out.
void LevelSyncBoard::OnClickFollowUnitIconPanelEvent(std::int32_t index) {
    World::WorldFacade* w = WorldOf(*this);
    WorldEntity* regionE = RegionEntity(*this, _region);
    UIBattle* hub = UIBattle::Of(*this);
    if (w == nullptr || regionE == nullptr || hub == nullptr) return;
    std::int32_t slots = 0;
    try {
        slots = World::GetEmbassyRegionLvSyncMaxSlot(*w, *regionE);
    } catch (const std::exception&) {
        slots = 0;
    }
    const auto record = SyncRecord(*this, _region);
    if (index >= slots) {
        Toast(*this, "POPUP_EMBASSY_REGION_LEVELSLOT_SET_NEEDLV");
        return;
    }
    // The test also catches a lead whose guid no longer belongs to a unit. From here on the record
    // exists and is read without a test.
    if (!record || UnitOfGuid(*this, record->lead) == nullptr) {
        Toast(*this, "TOASTMSG_NOT_SET_BASE_UNIT");
        return;
    }
    // The record may have fewer entries than there are unlocked slots. Such a slot has no cooldown
    // or unit and goes straight to the selection.
    const bool within = static_cast<std::size_t>(index) < record->follows.size();
    // The region's name is kept now, so confirming the message later acts on the region it was
    // opened for.
    const std::string regionID = RegionName(_region);
    std::weak_ptr<int> alive = life_;
    if (within && IsOnCooldown(index)) {
        Engine::SceneObject* o =
            hub->OpenMsgPopup("POPUP_EMBASSY_REGION_LEVELSLOT_RELEASE_COOLTIME_TITLE", "POPUP_EMBASSY_REGION_LEVELSLOT_RELEASE_COOLTIME_DESC01",
                              MsgPopup::ButtonFlag::Purchase, [this, alive, regionID, index] {
                                  if (!alive.expired()) ResetFollowCool(regionID, index);
                              },
                              "UI_MESSAGE_POPUP");
        // Read here for the price on the button alone; ResetFollowCool reads it again and checks
        // it against what the player has before sending.
        const auto cost = w->GameData() != nullptr ? GD::GetConstValu(*w->GameData(), "EMBASSY_LVSYNC_FOLLOW_RESET_COST") : nullptr;
        // The popup's own purchase panel, wherever its template puts it among the buttons.
        auto* popup = o != nullptr ? o->GetComponent<MsgPopup>() : nullptr;
        if (Engine::SceneObject* panel = popup != nullptr ? popup->_purchaseButtonPanel : nullptr)
            if (auto* buy = panel->GetComponentInChildren<UI::PurchaseButton>(true); buy != nullptr && cost)
                buy->SetPrice(cost->GetCount());
        return;
    }
    if (within && UnitOfGuid(*this, record->follows[static_cast<std::size_t>(index)].guid) != nullptr) {
        // The player is told before releasing a unit how long the slot will stay closed
        // afterwards.
        const double cool = w->Constant<float>("EMBASSY_LVSYNC_FOLLOW_SLOT_COOL");
        const std::string coolText = Utilities::TextFormatter::FormatTimeString(cool, Utilities::TextFormatter::TimeFormat::DHM_Without_S);
        const ZR::Text::FormatArg values[] = {coolText};
        Engine::SceneObject* o = hub->OpenMsgPopup("POPUP_EMBASSY_REGION_LEVELSLOT_RELEASE_TITLE", "POPUP_EMBASSY_REGION_LEVELSLOT_RELEASE_DESC01",
                                                   MsgPopup::ButtonFlag::OK,
                                                   [this, alive, regionID, index] {
                                                       if (alive.expired()) return;
                                                       ZR::Param::EmbassyRemoveLvSyncFollow prm;
                                                       prm.regionID = regionID;
                                                       prm.followIdx = index;
                                                       Send<ZR::Endpoint::EmbassyRemoveLvSyncFollow>(prm, false);
                                                   },
                                                   "UI_MESSAGE_POPUP", values);
        if (auto* popup = o != nullptr ? o->GetComponent<MsgPopup>() : nullptr) popup->SetButtonText(MsgPopup::ButtonFlag::OK, "BTN_RELEASE");
        return;
    }
    const auto eids = GetSelectableFollowUnitEids();
    if (eids.empty()) {
        Toast(*this, "POPUP_EMBASSY_REGION_LEVELSLOT_NOCARD");
        return;
    }
    SelectUnitPopup* popup = OpenSelection(*this, eids);
    if (popup == nullptr) return;
    popup->UnitSelectedEvent = [this, alive, popup, index] {
        if (alive.expired()) return;
        World::WorldFacade* world = WorldOf(*this);
        WorldEntity* chosen = world != nullptr ? ContextsExtensions::GetEntityWithId(world->Context(), popup->SelectedUnitEid) : nullptr;
        // The unit is looked up again because the world may have changed while the popup was open.
        // If it is gone nothing is sent and the popup stays open for another choice.
        if (chosen == nullptr || !chosen->hasWorldGDUnit() || chosen->worldGDUnit().GDUnit == nullptr) return;
        const std::string guid = chosen->worldUnitGuid().Value;
        const std::string unitID = chosen->worldGDUnit().GDUnit->id;
        const auto current = SyncRecord(*this, _region);
        // Compares the kind of unit, not the single copy: another copy of a unit already following
        // has a different guid but the same unit id, and then the player is asked first.
        bool same = false;
        if (current)
            for (const auto& f : current->follows)
                if (WorldEntity* u = UnitOfGuid(*this, f.guid); u != nullptr && u->worldGDUnit().GDUnit->id == unitID)
                    same = true;
        if (!same) {
            SendAddFollow(index, guid);
            popup->CloseModal();
            return;
        }
        // The question is a separate popup, and the selection may be closed before it is answered.
        // The selection is therefore watched weakly, while the request is sent in either case as
        // long as the board lives.
        std::weak_ptr<Engine::SceneObject> popupAlive = popup->gameObject()->Weak();
        if (UIBattle* h = UIBattle::Of(*this))
            h->OpenMsgPopup("POPUP_EMBASSY_REGION_LEVELSLOT_RELEASE_TITLE", "POPUP_EMBASSY_REGION_LEVELSLOT_OVERLAP_DESC01", MsgPopup::ButtonFlag::OK,
                            [this, alive, popup, popupAlive, index, guid] {
                                if (alive.expired()) return;
                                SendAddFollow(index, guid);
                                if (!popupAlive.expired()) popup->CloseModal();
                            },
                            "UI_MESSAGE_POPUP");
    };
}

void LevelSyncBoard::SendAddFollow(std::int32_t index, const std::string& guid) {
    ZR::Param::EmbassyAddLvSyncFollow prm;
    prm.regionID = RegionName(_region);
    prm.followIdx = index;
    prm.unitGuid = guid;
    Send<ZR::Endpoint::EmbassyAddLvSyncFollow>(prm, false);
}

void LevelSyncBoard::ResetFollowCool(const std::string& regionID, std::int32_t index) {
    World::WorldFacade* w = WorldOf(*this);
    if (w == nullptr || w->GameData() == nullptr) return;
    const auto cost = GD::GetConstValu(*w->GameData(), "EMBASSY_LVSYNC_FOLLOW_RESET_COST");
    if (!cost) return;
    // Checked locally first, so a player who cannot pay sees what is missing and no request is
    // sent.
    if (!World::HasConsumable(*w, *cost)) {
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenValuNotEnoughToastMessage({*cost});
        return;
    }
    ZR::Param::EmbassyResetLvSyncFollowCool prm;
    prm.regionID = regionID;
    prm.followIdx = index;
    Send<ZR::Endpoint::EmbassyResetLvSyncFollowCool>(prm, false);
}

// The shared path of all level-sync requests. It needs a reply type with regionUpdated, stores the
// record from it in the world and then redraws from there, so the board keeps no copy of its own
// to update.
template <class Endpoint, class Param>
void LevelSyncBoard::Send(const Param& prm, bool newLead) {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return;
    // The command's name marks the loading window. Each ending of the call must close it with the
    // same name it was opened with.
    const std::string opener(Endpoint::Command);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(opener, false);
    std::weak_ptr<int> alive = life_;
    using Reply = typename Endpoint::Reply;
    World::ReplySteps<Endpoint> steps;
    // Stored through the world alone, so the new record is kept even if the board is gone when the
    // reply comes.
    steps.afterApply = [world](const Reply& reply) {
        const auto& g = reply.regionUpdated;
        if (WorldEntity* e = World::GetEmbassyRegionEntity(*world, g.regionID))
            World::ReplaceEmbassyRegionLvSync(*e, g.lvSync);
    };
    // The reply steps find the hub through this pointer and not through the board, because the
    // loading window must also be closed after the board is gone. The service set has to outlive
    // the request for this.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [opener, services](const Reply&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(opener);
    };
    steps.onSuccess = [this, alive, opener, newLead, services](const Reply&) {
        // The window is closed before the life test. In the other order a board destroyed while
        // waiting would leave the loading window on the screen.
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(opener);
        if (alive.expired()) return;
        // The followers are redrawn after every request, since their icons show the lead's level;
        // the lead's own icon changes only with a new lead.
        if (newLead) UpdateLeadUnitIcon();
        RefreshFollowers();
    };
    // Closes the window for a call that ends through neither of the reply steps.
    world->SendSeq<Endpoint>(prm, std::move(steps), [opener, services] {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(opener);
    });
}

}  // namespace UI::Village::Embassy
