/*
 * Runs the screen on which a gear is raised step by step by feeding it materials. Initialize loads
 * the step costs of the gear's grade into preview_, builds materials_ and draws the screen. The
 * grid reads and writes the picks through MaterialList, then reports each change, which moves
 * preview_ and ends in Refresh. Grid indexes are positions in materials_, so the grid has to be
 * emptied before that list is rebuilt. The reinforce press runs its checks, may ask for a confirm,
 * and sends the request; an OK reply runs Initialize again and plays the animation. Callbacks that
 * can outlive the menu hold alive_ weakly and test it before they touch a member.
 */
#include "game/ui/gear/GearUpgradeMenu.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/boards/CostBoard.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/gear/GearUpgradeGaugeBar.h"
#include "game/ui/gear/GearUpgradeStatBoard.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using ZR::Types::Valu::ValuObj;

namespace {

// Takes the pointer by reference and nulls it, so a second call does nothing. When the pool is
// already gone, the pointer is only dropped.
void Return(Icons::Icon*& icon) {
    if (icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(icon);
    icon = nullptr;
}

}  // namespace

// A call without a game object returns before wired_ is set, so a later call can still wire the
// buttons. Once wired, repeated calls add no second listener, which would run each press twice.
void UIGearUpgradeAlertPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = ConfirmButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickConfirmButton(); });
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

void UIGearUpgradeAlertPopup::OnClickConfirmButton() {
    // The action may close screens below; it is taken out first so that it runs once.
    std::function<void()> confirm = std::move(m_funcOnClickConfirm);
    // A moved-from std::function is in an unspecified state, so it is the explicit null that makes
    // a second press find nothing to run.
    m_funcOnClickConfirm = nullptr;
    if (confirm) confirm();
    CloseModal();
}

// Copies the scene references and leaves the rest at its defaults. The copy needs its own list_,
// which points at the menu that owns it, and its own alive_, since a shared one would silence the
// copy's callbacks when the source is destroyed. Listener registration and button wiring are
// likewise done anew by the copy's Awake.
GearUpgradeMenu::GearUpgradeMenu(const GearUpgradeMenu& o)
    : UI::MenuUI(o),
      IWorldArmoryAnyColdGearIDListener(),
      GearIconBase(o.GearIconBase),
      GearNameText(o.GearNameText),
      AutoSelectButton(o.AutoSelectButton),
      ReinforceButton(o.ReinforceButton),
      CloseButton(o.CloseButton),
      CostBoard(o.CostBoard),
      m_kIconGrid(o.m_kIconGrid),
      MainIconAnimator(o.MainIconAnimator) {}

// alive_ turns false before anything is torn down, so a callback arriving from the grid, the
// animator or the alert popup during or after this does nothing.
GearUpgradeMenu::~GearUpgradeMenu() {
    *alive_ = false;
    // The listener entity belongs to the World and may have been disabled or have lost its
    // listener component by now, so both are tested before the removal.
    if (listened_ != nullptr && listened_->isEnabled() && listened_->hasWorldArmoryAnyColdGearIDListener())
        listened_->RemoveWorldArmoryAnyColdGearIDListener(this, true);
    // The grid may outlive the menu by a moment while the screen goes: it forgets the list.
    if (IconGrids::ColdGearIconGrid* grid = Grid()) {
        grid->CleanUp();
        // The grid was given the address of list_, a member of this menu, and that address would
        // dangle once the destructor ends.
        grid->Init(nullptr, nullptr, nullptr);
    }
    Return(gearIcon_);
    // A request still waiting for its reply has the loading screen open; it is closed here under
    // the key RequestGearUpgrade opened it with.
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading("gear/upgradeGearV2");
    }
}

// Runs from Initialize as well, so the work must happen once: wired_ keeps the buttons, the grid
// and the animator from being hooked twice.
void GearUpgradeMenu::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    Listen();
    auto bind = [this](const Engine::ObjectRef& ref, std::function<void()> f) {
        if (auto* b = ref.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener(std::move(f));
    };
    bind(AutoSelectButton, [this] { OnClickAutoSelect(); });
    bind(ReinforceButton, [this] { OnClickReinforce(); });
    bind(CloseButton, [this] { OnAndroidBackButton(); });
    if (IconGrids::ColdGearIconGrid* grid = Grid()) {
        std::weak_ptr<bool> alive = alive_;
        // The grid keeps a pointer to list_, not a copy, so it sees each change of materials_
        // directly. The two callbacks come after the grid has already changed the pick count.
        grid->Init(
            &list_,
            [this, alive](WorldEntity* m) {
                if (auto a = alive.lock(); a && *a) OnUpdateSelectMaterial(m);
            },
            [this, alive](WorldEntity* m) {
                if (auto a = alive.lock(); a && *a) OnUpdateUnselectMaterial(m);
            });
    }
    if (auto* animator = MainIconAnimator.ResolveComponent<Engine::ControllerAnimator>(*gameObject())) {
        std::weak_ptr<bool> alive = alive_;
        // Other events of the same animation are ignored; only the named one switches the icon to
        // the stored step.
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (auto a = alive.lock(); a && *a && e.function == "UpdateMainIconForAnimation")
                UpdateMainIconForAnimation();
        };
    }
}

void GearUpgradeMenu::PlayUpgradeAnimation(std::int32_t upgrade) {
    // Stored before the trigger is set, because UpdateMainIconForAnimation reads it when the
    // animation's event arrives.
    _nUpgrade = upgrade;
    auto* animator = gameObject() != nullptr
                         ? MainIconAnimator.ResolveComponent<Engine::ControllerAnimator>(*gameObject())
                         : nullptr;
    if (animator == nullptr) {
        UpdateMainIconForAnimation();
        return;
    }
    animator->SetTrigger("ReinforcePlay");
}

// The cast gives null both for a missing icon and for an icon of another kind, and then nothing is
// drawn.
void GearUpgradeMenu::UpdateMainIconForAnimation() {
    if (auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_)) icon->SetUpgrade(_nUpgrade);
}

// Gives -1 when no gear icon stands, which keeps that case apart from a gear at step 0.
std::int32_t GearUpgradeMenu::MainIconUpgrade() const {
    auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_);
    return icon != nullptr ? icon->Upgrade : -1;
}

IconGrids::ColdGearIconGrid* GearUpgradeMenu::Grid() const {
    return gameObject() != nullptr ? m_kIconGrid.ResolveComponent<IconGrids::ColdGearIconGrid>(*gameObject()) : nullptr;
}

// The returned type is the grid's Material, not the menu's struct of the same name. An index
// outside the list throws from at(); a negative one does too, since the cast turns it into a huge
// value. The entity is looked up by id at each call, so no entity pointer is kept between calls.
IconGrids::IGearUpgradeMaterials::Material GearUpgradeMenu::MaterialList::MaterialAt(std::int32_t index) const {
    const GearUpgradeMenu::Material& m = menu_->materials_.at(static_cast<std::size_t>(index));
    return {m.isColdGear, m.id, m.owned, Entity(Engine::ServicesOf(*menu_), m.eid)};
}

std::int32_t GearUpgradeMenu::MaterialList::SelectedCount(std::int32_t index) const {
    return menu_->materials_.at(static_cast<std::size_t>(index)).picked;
}

void GearUpgradeMenu::MaterialList::SetSelectedCount(std::int32_t index, std::int32_t count) {
    GearUpgradeMenu::Material& m = menu_->materials_.at(static_cast<std::size_t>(index));
    // Keeps picked within 0 and owned: with 3 owned, a count of 5 becomes 3 and a count of -1
    // becomes 0.
    m.picked = std::clamp(count, 0, m.owned);
}

// At the last step with no point left over; a gear there with points is refused by the preview.
bool GearUpgradeMenu::MaterialList::IsGearMaxUpgrade() const {
    return menu_->Step() >= menu_->preview_.LimitUpgradeStep() && menu_->Point() == 0;
}

// Once the picks fill the last step no further unit is taken. The bare comparison of the
// preview's in-step points with the last step's requirement is narrowed on two sides: with no
// pick the preview's points are those of an earlier selection (clearing the picks leaves them),
// which would refuse the first pick; and below the last step the points count towards another
// step, so a grade whose last step costs less than an earlier one would refuse the picks that
// are still needed to reach it.
bool GearUpgradeMenu::PicksFillLastStep() const {
    return AnyPicked() && preview_.CheckIsFulledStackedPoint(Step(), preview_.PreviewNextUpgradeStep) ==
                              ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP;
}

// Finds the row by entity id. The pointer leads into materials_ and holds only until
// BuildMaterials next clears that list.
const GearUpgradeMenu::Material* GearUpgradeMenu::MaterialOf(const WorldEntity* material) const {
    if (material == nullptr) return nullptr;
    for (const Material& m : materials_)
        if (m.eid == material->id().Value) return &m;
    return nullptr;
}

// Read from the entity at each call rather than stored, so after an OK reply the same call gives
// the new step. A missing gear or component counts as step 0; Point follows the same rule.
std::int32_t GearUpgradeMenu::Step() const {
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    return gear != nullptr && gear->hasWorldGearUpgrade() ? gear->worldGearUpgrade().Value : 0;
}

std::int32_t GearUpgradeMenu::Point() const {
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    return gear != nullptr && gear->hasWorldGearPoint() ? gear->worldGearPoint().Value : 0;
}

bool GearUpgradeMenu::AnyPicked() const {
    return std::any_of(materials_.begin(), materials_.end(), [](const Material& m) { return m.picked > 0; });
}

// Looks at what is owned, not at what is left to pick: it stays true when each unit is already
// picked, a case OnClickAutoSelect tests separately.
bool GearUpgradeMenu::HasMaterials() const {
    return std::any_of(materials_.begin(), materials_.end(), [](const Material& m) { return m.owned > 0; });
}

// One matching pick is enough. A pick whose entity is gone or carries no stored-gear component is
// passed over. The grade test compares numbers, so it relies on higher grades having higher
// values.
bool GearUpgradeMenu::IsInEnchantOrTopTierGradeGear() const {
    const std::int32_t epic = GameEnums::GradeConvert::NameToGearGrade(GameEnums::GradeName::Epic);
    for (const Material& m : materials_) {
        if (m.picked <= 0) continue;
        WorldEntity* e = Entity(Engine::ServicesOf(*this), m.eid);
        if (e == nullptr || !e->hasWorldArmoryColdGearIDObj()) continue;
        const auto& obj = e->worldArmoryColdGearIDObj();
        if ((obj.GDGear != nullptr && obj.GDGear->grade >= epic) || (obj.CGIDObj != nullptr && obj.CGIDObj->IsMCItemValid())) return true;
    }
    return false;
}

// Without a World the answer is false. A cost of 0 is met even by an empty vault, so callers also
// test AnyPicked.
bool GearUpgradeMenu::HoldsGold() const {
    const GearEnv& env = GearEnv::Of(*this);
    return env.world != nullptr && env.world->GetVaultCrnValue(CrnType::gold).now >= Cost();
}

std::int64_t GearUpgradeMenu::Cost() const {
    const GearEnv& env = GearEnv::Of(*this);
    const std::int64_t perPoint = env.world != nullptr ? env.world->Constant<std::int32_t>("GEAR_UPGRADE_GOLD_PER_POINT") : 0;
    // The points are widened to 64 bits before the multiplication. At 50,000 points and 50,000
    // gold each the result is 2,500,000,000, which would overflow a 32-bit integer.
    return std::int64_t{preview_.PointsToPay(AnyPicked(), Step(), Point())} * perPoint;
}

// Used on opening and again after each successful upgrade, so it replaces whatever an earlier run
// left. The entity id is stored first because Step, Point and Refresh look the gear up through it.
void GearUpgradeMenu::Initialize(std::int32_t gearEid) {
    Awake();
    Listen();
    m_nGearEntityID = gearEid;
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gear = GearOf(Entity(Engine::ServicesOf(*this), gearEid));
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    if (gear == nullptr || gameData == nullptr) return;
    std::vector<std::int32_t> steps;
    const std::int32_t limit = env.world->Constant<std::int32_t>("GEAR_MAX_UPGRADE");
    // Entry k - 1 holds the points from step k - 1 to k: with a limit of 5 there are five entries,
    // the first for step 0 to 1. A missing row is entered as 0 instead of being skipped, which
    // would shift the later steps.
    for (std::int32_t k = 1; k <= limit; ++k) {
        const auto* row = gameData->Get<GameData::JsonObject::GearUpgradePointReq>(GameData::JsonObject::GearUpgradePointReq::RowID(gear->grade, k));
        steps.push_back(row != nullptr ? row->point : 0);
    }
    // A fresh value drops the in-step points and target of the picks just spent when this runs
    // again after an upgrade.
    preview_ = {};
    preview_.Initialize(steps);
    // The earlier icon goes back to the pool before a new one is taken, otherwise gearIcon_ would
    // be overwritten and that icon could not be returned.
    Return(gearIcon_);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = GearIconBase.Resolve(*gameObject()); base != nullptr && pool != nullptr) {
        if (auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ValuObj::CreateValuGER(gear->id, 1), base))) {
            icon->gameObject()->SetActive(true);
            if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(false);
            icon->SetUpgrade(Step());
            // The icon shows the gear's enchant item, as the gear's other screens do.
            WorldEntity* entity = Entity(Engine::ServicesOf(*this), gearEid);
            const bool enchanted =
                entity != nullptr && entity->hasWorldGearMCItemID() && !entity->worldGearMCItemID().Value.empty();
            // Set even when the gear has no enchant, because a pooled icon may still show the one
            // of the gear it last served. An empty id counts as no enchant.
            icon->SetMCItemID(enchanted ? std::optional<std::string>(entity->worldGearMCItemID().Value) : std::nullopt);
            gearIcon_ = icon;
        }
    }
    const Meta::GameDataQueries* queries = env.world->Queries();
    const std::string name = queries != nullptr ? queries->GetGearName(*gear) : std::string();
    // The name from the queries comes first; the text under the record's name id stands in when
    // there are no queries or they give an empty name.
    SetPlainText(GearNameText.Resolve(*gameObject()), name.empty() ? env.Text(gear->nameID) : name);
    // The list must be built before Refresh, which takes the cost, the unit count and the button
    // state from materials_.
    UpdateGrid();
    Refresh();
}

// Called from both Awake and Initialize, since the World or its listener entity may not exist at
// the first call. Once listened_ is set, further calls return, so the menu registers once.
void GearUpgradeMenu::Listen() {
    if (listened_ != nullptr) return;
    if (World::WorldFacade* w = GearEnv::Of(*this).world; w != nullptr && w->Context().isWorldListenerUI()) {
        listened_ = w->Context().worldListenerUIEntity();
        listened_->AddWorldArmoryAnyColdGearIDListener(this);
    }
}

void GearUpgradeMenu::OnWorldArmoryAnyColdGearID(WorldEntity*, const std::string&) { ReloadMaterials(); }

void GearUpgradeMenu::ReloadMaterials() {
    // The entity id is -1 until Initialize, so a stack change reported between Awake and
    // Initialize is ignored.
    if (gameObject() == nullptr || GearEnv::Of(*this).world == nullptr || m_nGearEntityID < 0) return;
    // The rebuild sets each pick back to 0, so the points those picks added to the preview have to
    // go with them.
    preview_.CleanUp();
    UpdateGrid();
    Refresh();
}

void GearUpgradeMenu::UpdateGrid() {
    IconGrids::ColdGearIconGrid* grid = Grid();
    if (grid == nullptr) {
        // Without a grid the list is still built, so the cost, the reinforce button and
        // auto-select keep working.
        BuildMaterials();
        return;
    }
    // Icons of another kind may stand at an index now: the grid is emptied first. The grid asks
    // whether the account holds any material before it has the list rebuilt.
    grid->CleanUp();
    BuildMaterials();
    grid->UpdateGrid();
}

// Gear-point items by grade, highest first; then the stored stacks, cheapest and least worked
// first (grade, upgrade, point, plain before enchanted, region, specialty, part).
void GearUpgradeMenu::BuildMaterials() {
    // Each row is added again with 0 picked, so this also clears the selection and ends the use of
    // pointers and indexes into the old list. The World and its game data must be present.
    materials_.clear();
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gameData = env.world->GameData();
    auto& ctx = env.world->Context();
    std::vector<std::pair<std::int32_t, Material>> items;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const std::string& id = e->worldInvenItemID().Value;
        const auto* row = gameData->Get<GameData::JsonObject::Item>(id);
        const std::int32_t owned = env.world->GetInvenItemCount(id);
        // Inventory entries of other categories are not materials, and neither is an item with
        // none owned.
        if (row == nullptr || row->category != "gearpoint" || owned == 0) continue;
        const auto grade = GameEnums::GradeConvert::NameToGearPointGrade(ZR::TryParseEnum<GameEnums::GradeName>(row->gradeName).value_or(GameEnums::GradeName::NULL_VAL));
        items.push_back({grade, {e->id().Value, false, id, owned, 0, row->gepPoint}});
    }
    // The stable sort leaves items of equal grade in the order the group gave them.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [grade, m] : items) materials_.push_back(m);
    struct Stack {
        // Vectors compare element by element from the front, so an earlier key outweighs all later
        // ones: grade 1 at upgrade 3 sorts before grade 2 at upgrade 0. The order in which the
        // keys are filled below is therefore the sort order.
        std::vector<std::int32_t> keys;
        Material m;
    };
    std::vector<Stack> stacks;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        // Stacks marked destroyed, without a count or with none left are skipped, so no row with 0
        // units comes from here.
        if (e->isWorldDestroyed() || !e->hasWorldArmoryColdGearCount() || e->worldArmoryColdGearCount().Value <= 0) continue;
        const auto& obj = e->worldArmoryColdGearIDObj();
        if (obj.GDGear == nullptr || obj.CGIDObj == nullptr) continue;
        // The worth of one unit depends on the stack's grade and upgrade. The stack's own points
        // serve only as a sort key and add nothing to it. Without a table row a unit is worth 0.
        const auto* mat = gameData->Get<GameData::JsonObject::GearUpgradePointMat>(
            GameData::JsonObject::GearUpgradePointMat::RowID(obj.GDGear->grade, obj.CGIDObj->upgrade));
        stacks.push_back(
            {{obj.GDGear->grade, obj.CGIDObj->upgrade, obj.CGIDObj->point, obj.CGIDObj->IsMCItemValid() ? 1 : 0,
              static_cast<std::int32_t>(obj.GDGear->Region()), static_cast<std::int32_t>(obj.GDGear->Specialty()),
              static_cast<std::int32_t>(obj.GDGear->Part())},
             {e->id().Value, true, e->worldArmoryColdGearID().Value, e->worldArmoryColdGearCount().Value, 0,
              mat != nullptr ? mat->point : 0}});
    }
    std::stable_sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) { return a.keys < b.keys; });
    for (auto& s : stacks) materials_.push_back(s.m);
}

// Redraws everything from Step, Point, preview_ and the picks, so those have to be up to date
// before the call. It changes none of them and can be run repeatedly.
void GearUpgradeMenu::Refresh() {
    Engine::SceneObject& root = *gameObject();
    const std::int32_t s = Step(), limit = preview_.LimitUpgradeStep();
    const bool any = AnyPicked();
    // The gauge: the gear itself, or the preview of the picks.
    if (auto* gauge = root.GetComponentInChildren<GearUpgradeGaugeBar>(true)) {
        const auto* row = GearOf(Entity(Engine::ServicesOf(*this), m_nGearEntityID));
        const std::int32_t g = row != nullptr ? row->grade : 0;
        gauge->Initialize(limit, [this](std::int32_t k) { return preview_.StepPoint(k); });
        if (!any) {
            // With no pick the gear's own points count towards the step after its own: a gear at
            // step 2 is shown on its way to 3.
            gauge->UpdateGagueBar(g, s, Point(), s + 1);
        } else {
            // With picks, q counts only the points inside step t, not the total gained, so the two
            // have to be passed on together.
            const std::int32_t q = preview_.PreviewCalculateStackedPoint, t = preview_.PreviewNextUpgradeStep;
            gauge->SetPreviewGaugeBar(g, s, q, t);
            gauge->UpdateGagueBar(g, s, q, t);
        }
    }
    // The stat board: the gear's stats and steps, and what the picks reach.
    if (auto* board = root.GetComponentInChildren<GearUpgradeStatBoard>(true)) {
        board->Initialize(m_nGearEntityID, limit);
        board->UpdateGearOriginStat();
        std::int32_t count = 0;
        // Adds units, not rows: 2 of one material and 3 of another give 5.
        for (const Material& m : materials_) count += m.picked;
        if (any && s < limit) {
            const std::int32_t t = preview_.PreviewNextUpgradeStep;
            board->UpdatePreviewGearStat(s, t, count, preview_.CheckIsFulledStackedPoint(s, t));
        }
    }
    // The cost board shows while a step is left to reach, the gold of the picks against the gold
    // held ("-" while nothing is picked); the reinforce button is dark unless the picks can be
    // paid for (it stays pressable: its checks run on the press).
    if (Engine::SceneObject* boardObject = CostBoard.Resolve(root)) {
        boardObject->SetActive(s < limit);
        if (auto* board = boardObject->GetComponent<UI::CostBoard>()) board->SetCost(CrnType::gold, Cost(), true);
    }
    if (auto* button = ReinforceButton.ResolveComponent<ButtonComponents::DarkableButton>(root)) {
        // HoldsGold can pass at a cost of 0, so the test for a pick is what keeps the button dark
        // on an empty selection.
        const bool ready = s < limit && any && HoldsGold() && HasMaterials();
        button->SetButtonState(ready ? ButtonComponents::DarkableButton::ButtonState::Normal : ButtonComponents::DarkableButton::ButtonState::Dark,
                               false);
    }
}

// Goes through the grid instead of raising picked here, so the grid's own refusals apply and the
// pick comes back through OnUpdateSelectMaterial. An index past the list is ignored.
void GearUpgradeMenu::OnClickPlus(std::size_t index) {
    if (IconGrids::ColdGearIconGrid* grid = Grid(); grid != nullptr && index < materials_.size())
        grid->OnClickIconIncreaseButton(static_cast<std::int32_t>(index));
}

// The grid has already counted the unit when this runs. The check on the preview does more than
// answer: it is the step that gives preview_ the new unit, so it must run once per pick and before
// Refresh.
void GearUpgradeMenu::OnUpdateSelectMaterial(WorldEntity* material) {
    const Material* m = MaterialOf(material);
    if (m != nullptr && preview_.CheckPossibleSelectMaterial(m->point, Step(), Point()) ==
                            ESelectedColdGearState::ALREADY_MAX_UPGRADE_STEP) {
        // The unit the grid counted is taken back, so its icon never shows a pick that is not sent.
        const auto index = static_cast<std::size_t>(m - materials_.data());
        // MaterialOf gives a const row, so the write goes through its index, found as the distance
        // from the start of the list. The floor of 0 keeps the count from turning negative.
        materials_[index].picked = std::max(0, materials_[index].picked - 1);
        if (IconGrids::ColdGearIconGrid* grid = Grid();
            grid != nullptr && grid->GetIconSlot(static_cast<std::int32_t>(index)))
            grid->UpdateIcon(static_cast<std::int32_t>(index));
        if (const auto& toast = GearEnv::Of(*this).toast) toast("GEAR_INFO_UPGRADE_MATERIAL_FULL");
        return;
    }
    Refresh();
}

void GearUpgradeMenu::OnUpdateUnselectMaterial(WorldEntity* material) {
    // The result is not used; the call is made for its effect on preview_, which has to lose the
    // unit's points before Refresh reads it.
    if (const Material* m = MaterialOf(material)) preview_.CheckPossibleUnselectMaterial(m->point, Step(), Point());
    // With the last pick gone the preview is reset, so the next selection starts from the gear
    // itself.
    if (!AnyPicked()) preview_.CleanUp();
    Refresh();
}

void GearUpgradeMenu::OnClickAutoSelect() {
    const GearEnv& env = GearEnv::Of(*this);
    if (Entity(Engine::ServicesOf(*this), m_nGearEntityID) == nullptr) return;
    // Tested before the material checks, so a gear that can take no more gets the full message
    // even when nothing is left to pick.
    if (Step() >= preview_.LimitUpgradeStep() || PicksFillLastStep()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_FULL");
        return;
    }
    // On an empty list all_of is true, so having no rows at all ends in the same message as having
    // picked everything.
    const bool allPicked = std::all_of(materials_.begin(), materials_.end(), [](const Material& m) { return m.picked >= m.owned; });
    if (allPicked || !HasMaterials()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_NONE");
        return;
    }
    if (IconGrids::ColdGearIconGrid* grid = Grid()) grid->ManualUpdateGridByAutoSelect();
    else AutoSelect();
    Refresh();
}

// Offers only the units still free, so hand-made picks stay and count: with 5 owned and 2 picked,
// 3 are offered, and the chosen number is added to the 2. The picks are set without
// OnUpdateSelectMaterial, so OnClickAutoSelect runs Refresh once afterwards.
void GearUpgradeMenu::AutoSelect() {
    std::vector<UpgradeMaterial> left;
    for (const Material& m : materials_) left.push_back({m.eid, m.owned - m.picked, m.point});
    for (const auto& [eid, n] : AutoSelectMaterials(preview_, Step(), Point(), left))
        for (Material& m : materials_)
            if (m.eid == eid) m.picked += n;
}

// The checks run from the step limit over the picks to the gold, and the first that fails shows
// its message and ends the press. While a request is under way, sending_ makes a further press do
// nothing.
void GearUpgradeMenu::OnClickReinforce() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    if (gear == nullptr || env.world == nullptr || sending_) return;
    if (Step() >= preview_.LimitUpgradeStep()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MAX");
        return;
    }
    if (!AnyPicked()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_NONE_SELECT");
        return;
    }
    if (!HoldsGold()) {
        if (env.notEnoughToast) env.notEnoughToast(*ValuObj::CreateValuCRN(CrnType::gold, Cost(), false));
        return;
    }
    if (IsInEnchantOrTopTierGradeGear()) {
        Engine::SceneObject* popup = env.pushModal ? env.pushModal(UIGearUpgradeAlertPopup::kTemplate) : nullptr;
        if (auto* alert = popup != nullptr ? popup->GetComponent<UIGearUpgradeAlertPopup>() : nullptr) {
            std::weak_ptr<bool> alive = alive_;
            // The popup keeps this action and could run it after the menu is gone, hence the test
            // of alive_.
            alert->Initialize([this, alive] {
                if (auto a = alive.lock(); a && *a) RequestGearUpgrade();
            });
        }
        // Ends the press whether or not the popup could be opened, so these materials are not sent
        // without a confirm.
        return;
    }
    RequestGearUpgrade();
}

// Asks only for picks and gold and sends nothing; the step limit is left to OnClickReinforce.
bool GearUpgradeMenu::IsReadyToUpgrade() {
    if (!AnyPicked()) return false;
    if (HoldsGold()) return true;
    const GearEnv& env = GearEnv::Of(*this);
    if (env.notEnoughToast) env.notEnoughToast(*ValuObj::CreateValuCRN(CrnType::gold, Cost(), false));
    return false;
}

void GearUpgradeMenu::RequestGearUpgrade() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    // Tested again because the confirm may come well after the press, when the gear could be gone
    // or a request already under way.
    if (gear == nullptr || env.world == nullptr || sending_) return;
    std::vector<std::pair<std::string, std::int32_t>> picks;
    // The same picks in two forms: ids and counts for the request, entities and counts for the log
    // record.
    std::vector<std::pair<WorldEntity*, std::int32_t>> logged;
    for (const Material& m : materials_)
        if (m.picked > 0) {
            picks.emplace_back(m.id, m.picked);
            logged.emplace_back(Entity(Engine::ServicesOf(*this), m.eid), m.picked);
        }
    if (picks.empty()) {
        if (env.toast) env.toast("No Material found");
        return;
    }
    const World::GameLogRecord::GearLogSources sources{env.world->GameData(), env.world->Queries()};
    // Built before the call, while the gear still has its old step and the stacks their old
    // counts. It is shared so that the reply can add the gear's new state to the same record.
    auto record = std::make_shared<ZR::GameLog::LogData::equip::equip_enhance>(
        World::GameLogRecord::equip_enhance(sources, *gear, logged));
    if (env.openLoading) env.openLoading("gear/upgradeGearV2");
    // Set before the call: if the reply ran at once, setting it afterwards would leave it true and
    // block further upgrades.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    const std::int32_t oldStep = Step();
    env.world->CallUpgradeGear(
        gear->worldGearGuid().Value, picks,
        [this, alive, record, oldStep, services = Engine::ServicesOf(*this)](bool ok) {
            // Reached through the captured services and not through the menu, so the loading
            // screen closes even when the menu is gone. No member may be used before the alive_
            // test below.
            const GearEnv& e = GearEnv::Of(services);
            if (e.closeLoading) e.closeLoading("gear/upgradeGearV2");
            if (auto a = alive.lock(); !a || !*a) return;
            sending_ = false;
            // After a failed request the picks and the preview stay as they were, so the same
            // selection can be sent again.
            if (!ok) return;
            if (WorldEntity* upgraded = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
                upgraded != nullptr && e.world != nullptr) {
                World::GameLogRecord::SetCurEquipData(*record, {e.world->GameData(), e.world->Queries()}, *upgraded);
                e.world->WriteLog(World::GameLogRecord::FromCatalogue(*record, e.world->LogAccountValues()));
            }
            if (e.playSound) e.playSound("UI_BLACKSMITH_RESULT");
            // The menu shows the gear anew; its icon keeps the old marks until the animation
            // reaches the new step.
            const std::int32_t newStep = Step();
            Initialize(m_nGearEntityID);
            // From step 3 to 4, Initialize has just drawn 4; this puts 3 back until the
            // animation's event shows 4. Without an animator, PlayUpgradeAnimation sets 4 at once.
            if (auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_)) icon->SetUpgrade(oldStep);
            PlayUpgradeAnimation(newStep);
            // The loop runs over a copy, because a handler may add or remove handlers, which would
            // invalidate the iterators, or close the menu that owns the list.
            const auto handlers = UpgradeFinishedEvent;
            for (const auto& h : handlers)
                if (h) h();
        });
}

}  // namespace UI::Gear
