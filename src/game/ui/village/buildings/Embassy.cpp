// The embassy screen and its popups: the region board, the total development level and its
// milestones, the vault's units turned into region points, the region's skill effects and the
// reset of its skill levels.
#include "game/ui/village/buildings/Embassy.h"

#include <algorithm>
#include <map>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::Embassy {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;
using ZR::Types::Valu::ValuObj;

namespace {

template <class At>
World::WorldFacade* WorldOf(const At& at) {
    // Outside a hub the environment is empty, so this returns null. Callers test the result before
    // they use it.
    return BuildingEnv::Of(at).world;
}

// The order matters: Embassy::Bind ties the button at index i to the region at index i, so moving
// an entry rewires the region buttons. TotalDevelopmentLevel also walks this list, where the order
// has no effect on the sum.
constexpr GameEnums::Region kRegions[] = {GameEnums::Region::ROYAL, GameEnums::Region::UNDERDOG, GameEnums::Region::BAZ,
                                          GameEnums::Region::PORT,  GameEnums::Region::GOLDENDRAGON, GameEnums::Region::DEL,
                                          GameEnums::Region::OUTLAW, GameEnums::Region::NONE,  GameEnums::Region::NULL_VAL};

template <class At>
std::string Text(const At& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    const Meta::TextService* t = BuildingEnv::Of(at).text;
    // Without a text service the id itself is shown, and the format values are dropped.
    return t != nullptr ? t->Get(id, values) : id;
}

using ScreenSteps::SetPlainText;

void OnClick(const Engine::ObjectRef& ref, const Engine::SceneObject& root, std::function<void()> fn) {
    // Adds a listener beside those already on the button, so binding the same handler twice makes
    // it run twice per click. A reference that doesn't resolve to a button is skipped.
    if (auto* b = ref.ResolveComponent<BaseButton>(root)) b->onClick.AddListener(std::move(fn));
}

std::int32_t SkillLevel(World::WorldFacade& world, GameEnums::Region region, GameEnums::EmbassySkill skill) {
    // A skill with no entity, or with an entity that has no level component yet, counts as level
    // 0.
    WorldEntity* e = World::GetEmbassySkillEntity(world, region, skill);
    return e != nullptr && e->hasWorldEmbassySkillLevel() ? e->worldEmbassySkillLevel().Value : 0;
}

// SkillEffects appends its results in this order, which is therefore the order handed on to the
// merge in the info popup.
constexpr GameEnums::EmbassySkill kSkills[] = {GameEnums::EmbassySkill::ES1, GameEnums::EmbassySkill::ES2, GameEnums::EmbassySkill::ES3,
                                               GameEnums::EmbassySkill::ES4, GameEnums::EmbassySkill::ES5, GameEnums::EmbassySkill::ES6};

// Of the rows at or below a level, the last of each index, groups in order of first appearance.
template <class Row>
void LastOfEachIndex(const std::vector<const Row*>& rows, std::int32_t level, std::vector<const GD::PassiveEffect*>& out) {
    // `order` remembers when each index was first met, because the map alone would sort the groups
    // by index number.
    std::vector<std::int32_t> order;
    std::map<std::int32_t, const GD::PassiveEffect*> last;
    for (const Row* r : rows) {
        if (r->level > level) continue;
        if (!last.contains(r->index)) order.push_back(r->index);
        // A later row overwrites an earlier one, so the position in the table decides and not the
        // higher level. With rows (level 1, index 7), (level 1, index 2), (level 3, index 7),
        // level 2 gives the first and second rows; level 3 gives the third and then the second, as
        // index 7 keeps its first place.
        last[r->index] = r->Effect;
    }
    // An index whose last row has no effect is left out altogether; it doesn't fall back to an
    // earlier row of the same index.
    for (std::int32_t i : order)
        if (last[i] != nullptr) out.push_back(last[i]);
}

}  // namespace

// ---------------------------------------------------------------- rules

namespace Rules {

std::int32_t TotalDevelopmentLevel(World::WorldFacade& world) {
    std::int32_t total = 0;
    for (GameEnums::Region r : kRegions) {
        WorldEntity* e = World::GetEmbassyRegionEntity(world, r);
        // Only regions with a growth component add to the sum: growth levels 3 and 5, with the
        // other regions absent, give 8.
        if (e != nullptr && e->hasWorldEmbassyRegionGrowth()) total += e->worldEmbassyRegionGrowth().Level;
    }
    return total;
}

std::int64_t TotalUsedRegionCoin(World::WorldFacade& world, GameEnums::Region region) {
    const auto* gd = world.GameData();
    if (gd == nullptr) return 0;
    std::int64_t total = 0;
    for (GameEnums::EmbassySkill skill : kSkills) {
        const std::int32_t level = SkillLevel(world, region, skill);
        // The level table has one set of costs for all skills, so each skill adds the cost of
        // every level up to its own. With costs of 10, 20 and 30 for levels 1 to 3, one skill at
        // level 2 and another at level 1 give (10 + 20) + 10 = 40.
        for (const GD::EmbassyRegionSkillLevel* row : gd->GetList<GD::EmbassyRegionSkillLevel>())
            if (row->level <= level) total += row->coin;
    }
    return total;
}

// Collects, skill by skill, the plain effects and then the bonus effects reached at the skill's
// level. Indexes are grouped within one skill and one table, so the same index under two skills
// yields two entries. Nothing is summed here; EmbassyInfoPopup::Init merges the list.
std::vector<const GD::PassiveEffect*> SkillEffects(World::WorldFacade& world, GameEnums::Region region) {
    std::vector<const GD::PassiveEffect*> effects;
    const auto* gd = world.GameData();
    if (gd == nullptr) return effects;
    for (GameEnums::EmbassySkill skill : kSkills) {
        const std::int32_t level = SkillLevel(world, region, skill);
        const std::string skillName = ZR::EnumToString(skill);
        const std::string regionName = ZR::EnumToString(region);
        std::vector<const GD::EmbassyRegionSkillEffect*> rows;
        for (const auto* r : gd->GetList<GD::EmbassyRegionSkillEffect>())
            if (r->Region == region && r->Skill == skill) rows.push_back(r);
        LastOfEachIndex(rows, level, effects);
        std::vector<const GD::EmbassyRegionSkillBonusEffect*> bonus;
        // The bonus table stores its region and skill as text, so it is matched by the enum names,
        // while the effect table above is compared by enum value.
        for (const auto* r : gd->GetList<GD::EmbassyRegionSkillBonusEffect>())
            if (r->region == regionName && r->skill == skillName) bonus.push_back(r);
        LastOfEachIndex(bonus, level, effects);
    }
    return effects;
}

bool OpensRegionPointPopup(bool tutorialIgnored, bool tutorialDone, std::size_t unitsInVault) {
    // Either tutorial flag is enough, but an empty vault always says no: (true, false, 0) is false
    // and (false, true, 2) is true.
    return (tutorialIgnored || tutorialDone) && unitsInVault > 0;
}

}  // namespace Rules

// ---------------------------------------------------------------- milestones

void EmbassyLevelEffect::Initialize(std::int32_t level) {
    const Engine::SceneObject& root = *gameObject();
    // A LocalizedText component is given the text id and its arguments and does its own
    // formatting. A plain label gets the finished string instead. The effect line below follows
    // the same rule.
    if (auto* lt = LvText.ResolveComponent<LocalizedText>(root)) {
        const ZR::Text::FormatArg args[] = {Lv};
        lt->SetText(LvFormat, args);
    } else {
        SetPlainText(&root, LvText, Text(*this, LvFormat, {Lv}));
    }
    if (auto* lt = EffectText.ResolveComponent<LocalizedText>(root)) {
        const ZR::Text::FormatArg args[] = {Effect};
        lt->SetText(EffectFormat, args);
    } else {
        SetPlainText(&root, EffectText, Text(*this, EffectFormat, {Effect}));
    }
    // The threshold is inclusive: with Lv 10, a total level of 10 activates the row and 9 doesn't.
    active_ = level >= Lv;
    if (auto* animator = Animator.ResolveComponent<Engine::ParamAnimator>(root)) {
        // Both triggers are cleared first, so one left pending by an earlier call can't compete
        // with the one set next.
        for (const char* t : {"Active", "Inactive"}) animator->ResetTrigger(t);
        animator->SetTrigger(active_ ? "Active" : "Inactive");
    }
}

std::vector<EmbassyLevelEffect*> EmbassyLevelEffectPopup::Rows() const {
    std::vector<EmbassyLevelEffect*> rows;
    // References that don't resolve to a row are skipped, so the result can be shorter than the
    // list and its positions needn't match it.
    for (const auto& ref : EmbassyLevelEffectList)
        if (auto* r = ref.ResolveComponent<EmbassyLevelEffect>(*gameObject())) rows.push_back(r);
    return rows;
}

void EmbassyLevelEffectPopup::SetAnimationtate(EmbassyLevelEffectState state, bool bForce) {
    // Asking for the current state does nothing unless bForce is set, so a running animation isn't
    // started again. State is stored before the animator is looked up and so changes even when
    // there is none.
    if (State == state && !bForce) return;
    State = state;
    auto* animator = Animator.ResolveComponent<Engine::ParamAnimator>(*gameObject());
    if (animator == nullptr) return;
    for (const char* t : {"Play", "Idle"}) animator->ResetTrigger(t);
    if (state == EmbassyLevelEffectState::Play) animator->SetTrigger("Play");
    else if (state == EmbassyLevelEffectState::Idle) animator->SetTrigger("Idle");
}

std::int32_t EmbassyLevelEffectPopup::UpdateTotalDevelopmentLevelText() {
    World::WorldFacade* world = WorldOf(*this);
    const std::int32_t total = world != nullptr ? Rules::TotalDevelopmentLevel(*world) : 0;
    SetPlainText(gameObject(), TotalDevelopmentLevelText, std::to_string(total));
    return total;
}

void EmbassyLevelEffectPopup::Initialize() {
    // The click and the animation hook are added once per popup. Without this flag a repeated
    // Initialize would stack them, and the event handler would wrap itself again each time.
    if (!bound_) {
        bound_ = true;
        OnClick(CloseButton, *gameObject(), [this] { CloseModal(); });
        // The play animation's end event settles the popup in Idle.
        if (Engine::SceneObject* animated = Animator.Resolve(*gameObject()))
            if (auto* animator = animated->GetComponent<Engine::ControllerAnimator>()) {
                // The handler already on the animator is kept and called first, so hooking in here
                // doesn't silence whoever was listening before.
                auto previous = animator->onEvent;
                std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
                animator->onEvent = [this, previous, alive](const std::string& state, const Engine::AnimationEvent& e) {
                    if (previous) previous(state, e);
                    // The popup is checked only after the earlier handler has run, so if that
                    // handler destroyed it, OnFinish isn't called on a dead object.
                    if (e.function == "OnFinish" && !alive.expired()) OnFinish();
                };
            }
    }
    SetAnimationtate(EmbassyLevelEffectState::Play, false);
    // The total is computed once and given to every row, so the number in the header and the rows'
    // active states agree.
    const std::int32_t total = UpdateTotalDevelopmentLevelText();
    for (EmbassyLevelEffect* row : Rows()) row->Initialize(total);
    _initialized = true;
}

// ---------------------------------------------------------------- region points

ReceiveRegionPointPopup::ReceiveRegionPointPopup(const ReceiveRegionPointPopup& o)
    : ModalUI(o), ValuIconGrid(o.ValuIconGrid), ReceiveButton(o.ReceiveButton) {}

ReceiveRegionPointPopup::~ReceiveRegionPointPopup() {
    // The grid reference is resolved from the popup's own object, so without an object there is
    // nothing to look up or clean.
    if (gameObject() == nullptr) return;
    if (auto* grid = ValuIconGrid.ResolveComponent<IconGrids::ValuIconGridWithRegionPoint>(*gameObject()))
        grid->CleanUp();
}

// Builds three lists in step, one entry per unit id: the icons to show, their region and points
// for the grid, and the same pair with the region as text in points_. Duplicate ids keep separate
// entries.
void ReceiveRegionPointPopup::Init(const std::vector<std::string>& unitIDs) {
    World::WorldFacade* world = WorldOf(*this);
    std::vector<ValuObj> valus;
    std::vector<std::pair<GameEnums::Region, std::int32_t>> regionPoints;
    points_.clear();
    for (const std::string& id : unitIDs) {
        valus.push_back(*ValuObj::CreateValuUNT(id));
        const auto* unit = world != nullptr ? World::AreaData::Row<GD::Unit>(*world, id) : nullptr;
        // A unit with no data row still gets an entry, with NULL_VAL and 0 points. Skipping it
        // would shift the later points onto the wrong icons, since the grid receives icons and
        // points as two separate lists.
        GameEnums::Region region = GameEnums::Region::NULL_VAL;
        std::int32_t point = 0;
        if (unit != nullptr) {
            region = unit->Region();
            // The points depend on rarity alone. The loop doesn't stop at a match, so the last row
            // for that rarity counts, and a rarity without a row leaves 0.
            for (const GD::EmbassyUnitRegionPoint* r : world->GameData()->GetList<GD::EmbassyUnitRegionPoint>())
                if (r->rarity == unit->Rarity()) point = r->point;
        }
        regionPoints.emplace_back(region, point);
        points_.emplace_back(ZR::EnumToString(region), point);
    }
    if (auto* grid = ValuIconGrid.ResolveComponent<IconGrids::ValuIconGridWithRegionPoint>(*gameObject())) {
        // The grid is emptied before it is filled, so a repeated Init doesn't start from the
        // previous icons. The points follow once the icons are set up.
        grid->CleanUp();
        grid->Init(valus);
        grid->SetRegionPoints(std::move(regionPoints));
    }
    // Init resets the event to one that does nothing, so a caller must assign its own handler
    // after Init, as OpenReceiveRegionPointPopup does.
    RegionPointReceivedEvent = [] {};
    // Binding once also keeps the request single: a second OnClose listener would ask for the
    // points twice on one close.
    if (!bound_) {
        bound_ = true;
        OnClick(ReceiveButton, *gameObject(), [this] { OnClickReceiveButton(); });
        // However the popup closes, the points are asked for.
        OnClose.AddListener([this] { ReceiveRegionPoint(); });
    }
}

void ReceiveRegionPointPopup::ReceiveRegionPoint() {
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return;
    // The waiting units are cleared before the request is sent, so IsReadyToOpenReceiveRegionPoint
    // turns false at once and a newly opened embassy doesn't offer the same units while the reply
    // is pending.
    world->Context().ReplaceWorldVaultUnitForERPs({});
    constexpr const char* kLoading = "embassy/updateRegionPoints";
    // The loading window opened here is closed under the same key on each of the three ways out: a
    // reply that isn't OK, a success, and the last callback given to SendSeq.
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kLoading, false);
    // The event outlives the popup: the embassy hears it after the popup has gone.
    auto received = RegionPointReceivedEvent;
    World::ReplySteps<ZR::Endpoint::EmbassyUpdateRegionPoints> steps;
    // The region entities take the point and level from the reply. The embassy's received handler
    // reads its points from these entities and not from the reply, so they have to be stored
    // before it runs.
    steps.afterApply = [world](const ZR::Res::EmbassyUpdateRegionPoints& reply) {
        for (const auto& g : reply.regionsUpdated)
            if (WorldEntity* e = World::GetEmbassyRegionEntity(*world, g.regionID)) e->ReplaceWorldEmbassyRegionGrowth(g.point, g.level);
    };
    // The callbacks hold the service set and not the popup, because the request starts as the
    // popup closes and the reply can come after it is gone.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const ZR::Res::EmbassyUpdateRegionPoints&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
    };
    steps.onSuccess = [received, services](const ZR::Res::EmbassyUpdateRegionPoints&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        if (received) received();
    };
    world->SendSeq<ZR::Endpoint::EmbassyUpdateRegionPoints>(ZR::Param::EmbassyUpdateRegionPoints{}, std::move(steps),
                                                            [services] {
                                                                if (UIBattle* h = UIBattle::Of(services))
                                                                    h->CloseLoadingWindow(kLoading);
                                                            });
}

// ---------------------------------------------------------------- skill effects

void EmbassyInfoPopup::Init(GameEnums::Region region) {
    _region = region;
    OnClick(CloseButton, *gameObject(), [this] { CloseModal(); });
    // The region's name is translated first and then inserted into the title text, so both parts
    // follow the display language.
    const std::string title = Text(*this, "EMBASSY_EFFECT", {Text(*this, "UNIT_REGION_" + ZR::EnumToString(region))});
    SetPlainText(gameObject(), TitleText, title);
    World::WorldFacade* world = WorldOf(*this);
    Engine::SceneObject* panel = EffectListPanel.Resolve(*gameObject());
    Engine::SceneObject* rowTemplate = pfEffectRow.Resolve(*gameObject());
    // Rows from an earlier Init are destroyed through their parent, and the list is cleared
    // straight after so that no dangling pointers stay in it for RowsShown.
    for (Engine::SceneObject* r : rows_)
        if (Engine::SceneObject* parent = r->parent()) parent->DestroyChild(*r);
    rows_.clear();
    if (world != nullptr && panel != nullptr && rowTemplate != nullptr) {
        const auto effects = Rules::SkillEffects(*world, region);
        // Each merged effect becomes one row: the effect supplies the head text and the number
        // format, and the merged value is printed with its sign.
        for (const auto& [effect, value] : GD::PassiveEffect::MergeEffects(effects)) {
            Engine::SceneObject& row = Engine::Instantiate(*rowTemplate, *panel, false);
            // The template is switched off at the end of Init, so a copy made on a later call
            // would start hidden without this.
            row.SetActive(true);
            if (auto* t = row.Find("NameText") ? row.Find("NameText")->GetComponent<Engine::Text>() : nullptr) t->text = effect->GetEffectTextHead();
            if (auto* t = row.Find("ValueText") ? row.Find("ValueText")->GetComponent<Engine::Text>() : nullptr)
                t->text = GD::PassiveEffect::GetValueSignFormatted(effect->GetFormatTextForMajorKey(), value);
            rows_.push_back(&row);
        }
    }
    if (rowTemplate != nullptr) rowTemplate->SetActive(false);
    // The layout is rebuilt after the rows are added and the template is hidden, so the panel is
    // measured with its final contents.
    if (panel != nullptr) Engine::RebuildLayout(*panel);
    // The notice for no effects depends on the rows actually built, so it also shows when the
    // world, the panel or the template is missing.
    if (Engine::SceneObject* none = NoEffectTextPanel.Resolve(*gameObject())) none->SetActive(rows_.empty());
}

std::vector<std::pair<std::string, std::string>> EmbassyInfoPopup::RowsShown() const {
    std::vector<std::pair<std::string, std::string>> shown;
    for (Engine::SceneObject* r : rows_) {
        // Reads the texts back from the live labels, giving one pair per row in display order. A
        // missing label yields an empty string, so the pairs stay aligned with the rows.
        auto* name = r->Find("NameText") ? r->Find("NameText")->GetComponent<Engine::Text>() : nullptr;
        auto* value = r->Find("ValueText") ? r->Find("ValueText")->GetComponent<Engine::Text>() : nullptr;
        shown.emplace_back(name ? name->text : "", value ? value->text : "");
    }
    return shown;
}

// ---------------------------------------------------------------- skill reset

std::int64_t ResetEmbassySkillPopup::GetTotalUsedRegionCoin() const {
    World::WorldFacade* world = WorldOf(*this);
    return world != nullptr ? Rules::TotalUsedRegionCoin(*world, _region) : 0;
}

void ResetEmbassySkillPopup::Init(GameEnums::Region region) {
    // The region has to be stored before the total is computed, because GetTotalUsedRegionCoin
    // reads it from this field.
    _region = region;
    if (!bound_) {
        bound_ = true;
        OnClick(ResetButton, *gameObject(), [this] { OnClickResetButton(); });
        OnClick(CloseButton, *gameObject(), [this] { CloseModal(); });
    }
    const std::int64_t total = GetTotalUsedRegionCoin();
    SetPlainText(gameObject(), RegionCoinText,
                 Utilities::ZRInteger::FormattedStr(total, Utilities::ZRInteger::FormatType::Default));
    // The button is dark when no coin has been spent, so a total of 0 is dark and 1 is normal. The
    // click handler repeats the test and answers with a toast.
    if (auto* b = ResetButton.ResolveComponent<DarkableButton>(*gameObject()))
        b->SetButtonState(total < 1 ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, true);
    World::WorldFacade* world = WorldOf(*this);
    const auto cost = world != nullptr && world->GameData() != nullptr ? GD::GetConstValu(*world->GameData(), "EMBASSY_RESET_COST") : nullptr;
    // The cost is shown as a diamond amount. If the constant can't be read, the board is left as
    // it was.
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*gameObject()); board != nullptr && cost)
        board->SetCost(CrnType::diamond, cost->GetCount(), false);
}

void ResetEmbassySkillPopup::OnClickResetButton() {
    UIBattle* hub = UIBattle::Of(*this);
    World::WorldFacade* world = WorldOf(*this);
    // `sending_` stays set from the send until an answer or a failure, so a second tap in between
    // can't send another reset.
    if (hub == nullptr || world == nullptr || sending_) return;
    if (GetTotalUsedRegionCoin() < 1) {
        hub->OpenToastMessage("POPUP_EMBASSY_RESET_NORESRT");
        return;
    }
    const auto cost = world->GameData() != nullptr ? GD::GetConstValu(*world->GameData(), "EMBASSY_RESET_COST") : nullptr;
    // A cost that can't be read is treated like one the player can't pay: no request goes out.
    // Only the toast needs the cost, so it alone is skipped, while the shop offer can still
    // appear.
    if (!cost || !World::HasConsumable(*world, *cost)) {
        if (cost) hub->OpenValuNotEnoughToastMessage({*cost});
        if (World::IsUnlocked(*world, "cashshop_open")) {
            // The message popup can outlive this one. Its handler opens the shop through the
            // captured services in either case and touches this popup only while the life token
            // still exists.
            std::weak_ptr<int> alive = life_.p;
            Engine::SceneObject* o = hub->OpenMsgPopup(
                "POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", UI::MsgPopup::ButtonFlag::OK,
                [this, alive, services = Engine::ServicesOf(*this)] {
                    const auto& shop = BuildingEnv::Of(services).openShop;
                    if (shop) shop(BuildingEnv::kShopOrdinary, BuildingEnv::kShopJewel);
                    if (!alive.expired()) CloseModal();
                },
                "UI_MESSAGE_POPUP");
            if (auto* popup = o != nullptr ? o->GetComponent<UI::MsgPopup>() : nullptr)
                popup->SetButtonText(UI::MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
        }
        return;
    }
    ZR::Param::EmbassySkillReset prm;
    prm.regionID = ZR::EnumToString(_region);
    sending_ = true;
    std::weak_ptr<int> alive = life_.p;
    World::ReplySteps<ZR::Endpoint::EmbassySkillReset> steps;
    const std::string regionID = prm.regionID;
    // This step captures the world and the region id but not the popup, so the log record is
    // written and the skill levels are updated even if the popup was closed while waiting.
    steps.afterApply = [world, regionID](const ZR::Res::EmbassySkillReset& reply) {
        // The reset's record: what came back as its payment data, levels 0 and the reset flag.
        ZR::GameLog::LogData::embassy::embassy_skill record;
        for (const auto& r : reply.addValuResults)
            if (ZR::Proto::IsValidValu(r.valuObj))
                record.AddPrData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetPrData(*r.valuObj));
        record.SetDataOnReset(regionID);
        world->WriteLog(World::GameLogRecord::FromCatalogue(record, world->LogAccountValues()));
        // The levels come from the reply and aren't simply set to 0 here, so the entities match
        // what the server reports for each skill.
        for (const auto& s : reply.skillsUpdated)
            if (WorldEntity* e = World::GetEmbassySkillEntity(*world, s.regionID, s.skillID)) e->ReplaceWorldEmbassySkillLevel(s.level);
    };
    steps.onNotOK = [this, alive](const ZR::Res::EmbassySkillReset&) {
        // Releasing the flag lets the player try again in the same popup; the failure callback at
        // the end does the same.
        if (!alive.expired()) sending_ = false;
    };
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onSuccess = [this, alive, services](const ZR::Res::EmbassySkillReset& reply) {
        if (alive.expired()) return;
        sending_ = false;
        // Listeners are told before the popup closes, while the object that holds the event still
        // exists.
        if (SkillLevelResetedEvent) SkillLevelResetedEvent();
        // The rewards are copied and the hub is found through the captured services, because
        // CloseModal may destroy this popup and the reward window opens after it.
        const auto rewards = reply.addValuResults;
        CloseModal();
        if (UIBattle* h = UIBattle::Of(services)) h->OpenCommonValuPopupUI(rewards, "", "");
    };
    world->SendSeq<ZR::Endpoint::EmbassySkillReset>(prm, std::move(steps), [this, alive] {
        if (!alive.expired()) sending_ = false;
    });
}

// ---------------------------------------------------------------- the screen

Embassy::Embassy(const Embassy& o)
    : MenuUI(o),
      DevelopmentBoard(o.DevelopmentBoard),
      SkillBoard(o.SkillBoard),
      LevelSyncBoard(o.LevelSyncBoard),
      RegionButtons(o.RegionButtons),
      RegionSwipe(o.RegionSwipe),
      TotalDevelopmentLevelText(o.TotalDevelopmentLevelText),
      LevelEffectButton(o.LevelEffectButton),
      CloseButton(o.CloseButton),
      FX_FlareStroke_Title(o.FX_FlareStroke_Title),
      FX_FlareStroke_Region(o.FX_FlareStroke_Region) {}

void Embassy::Bind() {
    if (bound_) return;
    bound_ = true;
    const Engine::SceneObject& root = *gameObject();
    // Stops at the shorter of the two lists: with seven buttons they run from ROYAL to OUTLAW, and
    // NONE and NULL_VAL get no button.
    for (std::size_t i = 0; i < RegionButtons.size() && i < std::size(kRegions); ++i) {
        const GameEnums::Region region = kRegions[i];
        OnClick(RegionButtons[i], root, [this, region] { SetRegion(region); });
    }
    if (IRegionButtonBoard* board = RegionBoard()) {
        // The life token guards the callback, so a region change reported after the embassy has
        // gone is ignored.
        std::weak_ptr<int> alive = life_.p;
        board->AddRegionChangedListener([this, alive](GameEnums::Region region) {
            if (!alive.expired()) SetRegion(region);
        });
    }
    OnClick(LevelEffectButton, root, [this] { OnClickEmbassyLevelEffectPopupButton(); });
    OnClick(CloseButton, root, [this] { CloseMenu(); });
}

IRegionButtonBoard* Embassy::RegionBoard() const {
    Engine::SceneObject* o = gameObject() != nullptr ? RegionSwipe.Resolve(*gameObject()) : nullptr;
    if (o == nullptr) return nullptr;
    // The board is known only by its interface, so each component of the object is tested by cast
    // and the first that implements it is used.
    for (const auto& c : o->components())
        if (auto* board = dynamic_cast<IRegionButtonBoard*>(c.get())) return board;
    return nullptr;
}

void Embassy::Start() {
    // Binding has to come before the first SetRegion below, which may depend on the region board's
    // listener to finish its work.
    Bind();
    const BuildingEnv& env = BuildingEnv::Of(*this);
    // The currencies on show are remembered before the embassy puts up its own two, and the close
    // listener restores them from its own copy without touching the screen object.
    _oldValuTypes = env.showingValu ? env.showingValu() : std::vector<EValuBoardCurrencyType>{};
    if (env.showValu) env.showValu({EValuBoardCurrencyType::regioncoin, EValuBoardCurrencyType::DIAMOND});
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    OnClose.AddListener([types = _oldValuTypes, services] {
        if (const auto& show = BuildingEnv::Of(services).showValu) show(types);
    });
    // Everything above runs on each Start; the region choice, the point popup and the level-up
    // subscription below run only the first time, so a later Start keeps the region and doesn't
    // subscribe again.
    if (shownOnce_) return;
    shownOnce_ = true;
    // The board gets its host before SetRegion, so it is already set when the board is given its
    // first region.
    if (::UI::Village::Embassy::DevelopmentBoard* board = Development()) board->Host = this;
    SetRegion(GameEnums::Region::ROYAL);
    if (IsEmbassyTutorialFinished() && IsReadyToOpenReceiveRegionPoint()) OpenReceiveRegionPointPopup();
    UpdateTotalDevelopmentLevelText();
    if (::UI::Village::Embassy::DevelopmentBoard* board = Development())
        board->RegionLevelUpEvent.push_back([this](::UI::Village::Embassy::DevelopmentBoard&, std::int32_t level) { OnRegionLevelUpEvent(level); });
    // The level-up effects start hidden, and LevelUpAfterEvent switches them on.
    for (const auto* fx : {&FX_FlareStroke_Title, &FX_FlareStroke_Region})
        if (Engine::SceneObject* o = fx->Resolve(*gameObject())) o->SetActive(false);
}

::UI::Village::Embassy::DevelopmentBoard* Embassy::Development() const { return DevelopmentBoard.ResolveComponent<::UI::Village::Embassy::DevelopmentBoard>(*gameObject()); }
::UI::Village::Embassy::SkillBoard* Embassy::Skills() const { return SkillBoard.ResolveComponent<::UI::Village::Embassy::SkillBoard>(*gameObject()); }
::UI::Village::Embassy::LevelSyncBoard* Embassy::LevelSync() const { return LevelSyncBoard.ResolveComponent<::UI::Village::Embassy::LevelSyncBoard>(*gameObject()); }

void Embassy::SetRegion(GameEnums::Region region) {
    _region = region;
    // The region row shows it first; its change comes back here, with the row already on it.
    if (IRegionButtonBoard* board = RegionBoard(); board != nullptr && board->CurrentRegion() != region) {
        // Takes two passes when the row shows another region. If it is on UNDERDOG and ROYAL is
        // asked for, the row is told to select ROYAL and this call ends; the listener from Bind
        // then calls SetRegion(ROYAL) again, the regions match and the boards are updated once.
        board->SelectRegion(region);
        return;
    }
    if (::UI::Village::Embassy::DevelopmentBoard* board = Development()) board->SetRegion(region);
    if (::UI::Village::Embassy::SkillBoard* skills = Skills()) skills->SetRegion(region);
    // The level-sync board follows the region shown.
    if (::UI::Village::Embassy::LevelSyncBoard* sync = LevelSync()) sync->SetRegion(region);
}

bool Embassy::IsReadyToOpenReceiveRegionPoint() const {
    World::WorldFacade* world = WorldOf(*this);
    // The component may be absent or hold an empty list, and both mean that no units are waiting.
    return world != nullptr && world->Context().hasWorldVaultUnitForERPs() && !world->Context().worldVaultUnitForERPs().Value.empty();
}

bool Embassy::IsEmbassyTutorialFinished() const {
    World::WorldFacade* world = WorldOf(*this);
    return world != nullptr && world->IsTutoDone(kTutorial);
}

void Embassy::OpenReceiveRegionPointPopup() {
    World::WorldFacade* world = WorldOf(*this);
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || hub == nullptr) return;
    Engine::SceneObject* o = hub->PushModal(ReceiveRegionPointPopup::kTemplate);
    auto* popup = o != nullptr ? o->GetComponent<ReceiveRegionPointPopup>() : nullptr;
    if (popup == nullptr) return;
    // The list is copied out of the context, because closing the popup replaces that value with an
    // empty one.
    const std::vector<std::string> units =
        world->Context().hasWorldVaultUnitForERPs() ? world->Context().worldVaultUnitForERPs().Value : std::vector<std::string>{};
    popup->Init(units);
    std::weak_ptr<int> alive = life_.p;
    popup->RegionPointReceivedEvent = [this, alive] {
        if (alive.expired()) return;
        // The region is read when the reply arrives and not when the popup opened, so the board
        // gets the points of the region on show even if the player has switched since.
        WorldEntity* e = WorldOf(*this) != nullptr ? World::GetEmbassyRegionEntity(*WorldOf(*this), _region) : nullptr;
        if (::UI::Village::Embassy::DevelopmentBoard* board = Development(); board != nullptr && e != nullptr && e->hasWorldEmbassyRegionGrowth())
            board->SetPoint(static_cast<float>(e->worldEmbassyRegionGrowth().Point));
    };
}

void Embassy::UpdateTotalDevelopmentLevelText() {
    World::WorldFacade* world = WorldOf(*this);
    SetPlainText(gameObject(), TotalDevelopmentLevelText,
                 std::to_string(world != nullptr ? Rules::TotalDevelopmentLevel(*world) : 0));
}

void Embassy::OnRegionLevelUpEvent(std::int32_t level) {
    // The total is summed again from the region entities, so the new level has to be stored in
    // them before this event is raised. The skill and level-sync boards are told afterwards.
    UpdateTotalDevelopmentLevelText();
    if (::UI::Village::Embassy::SkillBoard* skills = Skills()) skills->OnRegionLevelUpEvent(level);
    if (::UI::Village::Embassy::LevelSyncBoard* sync = LevelSync()) sync->OnRegionLevelUpEvent();
}

void Embassy::OnClickEmbassyLevelEffectPopupButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(EmbassyLevelEffectPopup::kTemplate, true) : nullptr;
    // Initialize runs after each push, so the popup shows the total level at the moment it is
    // opened.
    if (auto* popup = o != nullptr ? o->GetComponent<EmbassyLevelEffectPopup>() : nullptr) popup->Initialize();
}

void Embassy::LevelUpAfterEvent() {
    for (const auto* fx : {&FX_FlareStroke_Title, &FX_FlareStroke_Region})
        if (Engine::SceneObject* o = fx->Resolve(*gameObject())) o->SetActive(true);
    if (const auto& play = BuildingEnv::Of(*this).playSound) play("UI_EMBASSY_LEVELUP");
}

}  // namespace UI::Village::Embassy
