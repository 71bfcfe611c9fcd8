#include "game/ui/gear/GearUpgradeMenu.h"

#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/types/Valu.h"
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
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using ZR::Types::Valu::ValuObj;

namespace {

void Return(Icons::Icon*& icon) {
    if (icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(icon);
    icon = nullptr;
}

}  // namespace

void UIGearUpgradeAlertPopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = ConfirmButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickConfirmButton(); });
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

void UIGearUpgradeAlertPopup::OnClickConfirmButton() {
    // The action may close screens below; it is taken out first so that it runs once.
    std::function<void()> confirm = std::move(m_funcOnClickConfirm);
    m_funcOnClickConfirm = nullptr;
    if (confirm) confirm();
    CloseModal();
}

GearUpgradeMenu::GearUpgradeMenu(const GearUpgradeMenu& o)
    : UI::MenuUI(o),
      GearIconBase(o.GearIconBase),
      StepText(o.StepText),
      PointText(o.PointText),
      MaterialContent(o.MaterialContent),
      AutoSelectButton(o.AutoSelectButton),
      CostText(o.CostText),
      ReinforceButton(o.ReinforceButton),
      CloseButton(o.CloseButton),
      MainIconAnimator(o.MainIconAnimator) {}

GearUpgradeMenu::~GearUpgradeMenu() {
    *alive_ = false;
    ClearRows(false);
    Return(gearIcon_);
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading("gear/upgradeGearV2");
    }
}

void GearUpgradeMenu::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    auto bind = [this](const Engine::ObjectRef& ref, std::function<void()> f) {
        if (auto* b = ref.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener(std::move(f));
    };
    bind(AutoSelectButton, [this] { OnClickAutoSelect(); });
    bind(ReinforceButton, [this] { OnClickReinforce(); });
    bind(CloseButton, [this] { OnAndroidBackButton(); });
    if (auto* animator = MainIconAnimator.ResolveComponent<Engine::ControllerAnimator>(*gameObject())) {
        std::weak_ptr<bool> alive = alive_;
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (auto a = alive.lock(); a && *a && e.function == "UpdateMainIconForAnimation")
                UpdateMainIconForAnimation();
        };
    }
}

void GearUpgradeMenu::PlayUpgradeAnimation(std::int32_t upgrade) {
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

void GearUpgradeMenu::UpdateMainIconForAnimation() {
    if (auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_)) icon->SetUpgrade(_nUpgrade);
}

std::int32_t GearUpgradeMenu::MainIconUpgrade() const {
    auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_);
    return icon != nullptr ? icon->Upgrade : -1;
}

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

bool GearUpgradeMenu::HasMaterials() const {
    return std::any_of(materials_.begin(), materials_.end(), [](const Material& m) { return m.owned > 0; });
}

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

bool GearUpgradeMenu::HoldsGold() const {
    const GearEnv& env = GearEnv::Of(*this);
    return env.world != nullptr && env.world->GetVaultCrnValue(CrnType::gold).now >= Cost();
}

std::int64_t GearUpgradeMenu::Cost() const {
    const GearEnv& env = GearEnv::Of(*this);
    const std::int64_t perPoint = env.world != nullptr ? env.world->Constant<std::int32_t>("GEAR_UPGRADE_GOLD_PER_POINT") : 0;
    return std::int64_t{preview_.PointsToPay(AnyPicked(), Step(), Point())} * perPoint;
}

void GearUpgradeMenu::Initialize(std::int32_t gearEid) {
    Awake();
    m_nGearEntityID = gearEid;
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gear = GearOf(Entity(Engine::ServicesOf(*this), gearEid));
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    if (gear == nullptr || gameData == nullptr) return;
    std::vector<std::int32_t> steps;
    const std::int32_t limit = env.world->Constant<std::int32_t>("GEAR_MAX_UPGRADE");
    for (std::int32_t k = 1; k <= limit; ++k) {
        const auto* row = gameData->Get<GameData::JsonObject::GearUpgradePointReq>(GameData::JsonObject::GearUpgradePointReq::RowID(gear->grade, k));
        steps.push_back(row != nullptr ? row->point : 0);
    }
    preview_ = {};
    preview_.Initialize(steps);
    Return(gearIcon_);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = GearIconBase.Resolve(*gameObject()); base != nullptr && pool != nullptr) {
        if (auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ValuObj::CreateValuGER(gear->id, 1), base))) {
            icon->gameObject()->SetActive(true);
            if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) touch->SetActive(false);
            icon->SetUpgrade(Step());
            gearIcon_ = icon;
        }
    }
    BuildMaterials();
    Refresh();
}

void GearUpgradeMenu::ReloadMaterials() {
    if (gameObject() == nullptr || GearEnv::Of(*this).world == nullptr || m_nGearEntityID < 0) return;
    BuildMaterials();
    Refresh();
}

// Gear-point items by grade, highest first; then the stored stacks, cheapest and least worked
// first (grade, upgrade, point, plain before enchanted, region, specialty, part).
void GearUpgradeMenu::BuildMaterials() {
    ClearRows(true);
    materials_.clear();
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gameData = env.world->GameData();
    auto& ctx = env.world->Context();
    std::vector<std::pair<std::int32_t, Material>> items;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const std::string& id = e->worldInvenItemID().Value;
        const auto* row = gameData->Get<GameData::JsonObject::Item>(id);
        const std::int32_t owned = env.world->GetInvenItemCount(id);
        if (row == nullptr || row->category != "gearpoint" || owned == 0) continue;
        const auto grade = GameEnums::GradeConvert::NameToGearPointGrade(ZR::TryParseEnum<GameEnums::GradeName>(row->gradeName).value_or(GameEnums::GradeName::NULL_VAL));
        items.push_back({grade, {e->id().Value, id, owned, 0, row->gepPoint}});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [grade, m] : items) materials_.push_back(m);
    struct Stack {
        std::vector<std::int32_t> keys;
        Material m;
    };
    std::vector<Stack> stacks;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities()) {
        if (e->isWorldDestroyed() || !e->hasWorldArmoryColdGearCount() || e->worldArmoryColdGearCount().Value <= 0) continue;
        const auto& obj = e->worldArmoryColdGearIDObj();
        if (obj.GDGear == nullptr || obj.CGIDObj == nullptr) continue;
        const auto* mat = gameData->Get<GameData::JsonObject::GearUpgradePointMat>(
            GameData::JsonObject::GearUpgradePointMat::RowID(obj.GDGear->grade, obj.CGIDObj->upgrade));
        stacks.push_back({{obj.GDGear->grade, obj.CGIDObj->upgrade, obj.CGIDObj->point, obj.CGIDObj->IsMCItemValid() ? 1 : 0,
                           static_cast<std::int32_t>(obj.GDGear->Region()), static_cast<std::int32_t>(obj.GDGear->Specialty()),
                           static_cast<std::int32_t>(obj.GDGear->Part())},
                          {e->id().Value, e->worldArmoryColdGearID().Value, e->worldArmoryColdGearCount().Value, 0, mat != nullptr ? mat->point : 0}});
    }
    std::stable_sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) { return a.keys < b.keys; });
    for (auto& s : stacks) materials_.push_back(s.m);

    Engine::SceneObject* content = MaterialContent.Resolve(*gameObject());
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    for (std::size_t i = 0; i < materials_.size() && content != nullptr && env.makeUI; ++i) {
        Engine::SceneObject* o = env.makeUI("Reinforce/ReinforceMaterialRow", *content);
        auto* row = o != nullptr ? o->GetComponent<GearUpgradeMaterialRow>() : nullptr;
        if (row == nullptr) break;
        o->SetActive(true);
        const Material& m = materials_[i];
        WorldEntity* e = Entity(Engine::ServicesOf(*this), m.eid);
        if (Engine::SceneObject* base = row->IconBase.Resolve(*o); base != nullptr && pool != nullptr && e != nullptr) {
            if (e->hasWorldArmoryColdGearIDObj()) {
                if (auto* icon = dynamic_cast<Icons::GearIcon*>(pool->Get(*ValuObj::CreateValuGER(e->worldArmoryColdGearIDObj().GDGear->id, 1), base))) {
                    icon->SetUpgrade(e->worldArmoryColdGearIDObj().CGIDObj->upgrade);
                    row->icon = icon;
                }
            } else {
                row->icon = pool->Get(*ValuObj::CreateValuITM(m.id, 1), base);
            }
            if (row->icon != nullptr) {
                row->icon->gameObject()->SetActive(true);
                if (Engine::SceneObject* touch = row->icon->TouchPanel.Resolve(*row->icon->gameObject())) touch->SetActive(false);
            }
        }
        SetPlainText(row->PointText.Resolve(*o), "+" + std::to_string(m.point));
        std::weak_ptr<bool> alive = alive_;
        if (auto* b = row->PlusButton.ResolveComponent<Engine::Button>(*o))
            b->onClick.AddListener([this, alive, i] {
                if (auto a = alive.lock(); a && *a) OnClickPlus(i);
            });
        if (auto* b = row->MinusButton.ResolveComponent<Engine::Button>(*o))
            b->onClick.AddListener([this, alive, i] {
                if (auto a = alive.lock(); a && *a) OnClickMinus(i);
            });
        rows_.push_back(row);
    }
    if (content != nullptr) Engine::RebuildLayout(*content);
}

void GearUpgradeMenu::ClearRows(bool destroy) {
    for (GearUpgradeMaterialRow* row : rows_) {
        Return(row->icon);
        Engine::SceneObject* o = row->gameObject();
        if (destroy && o != nullptr && o->parent() != nullptr) o->parent()->DestroyChild(*o);
    }
    rows_.clear();
}

void GearUpgradeMenu::Refresh() {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    const std::int32_t s = Step(), limit = preview_.LimitUpgradeStep();
    const bool any = AnyPicked();
    if (s >= limit) {
        SetPlainText(StepText.Resolve(root), "+" + std::to_string(s));
        SetPlainText(PointText.Resolve(root), env.Text("GEAR_INFO_UPGRADE_STEP_MAX"));
    } else {
        const std::int32_t target = any ? preview_.PreviewNextUpgradeStep : s + 1;
        const std::int32_t inStep = any ? preview_.PreviewCalculateStackedPoint : Point();
        SetPlainText(StepText.Resolve(root),
                     "+" + std::to_string(s) + " > +" + std::to_string(any ? std::max(target - 1, s) : s));
        const bool full = any && preview_.CheckIsFulledStackedPoint(s, target) == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP;
        SetPlainText(PointText.Resolve(root),
                     full ? env.Text("GEAR_INFO_UPGRADE_STEP_MAX")
                          : std::to_string(inStep) + "/" + std::to_string(preview_.StepPoint(target)));
    }
    // The gauge: the gear itself, or the preview of the picks.
    if (auto* gauge = root.GetComponentInChildren<GearUpgradeGaugeBar>(true)) {
        const auto* row = GearOf(Entity(Engine::ServicesOf(*this), m_nGearEntityID));
        const std::int32_t g = row != nullptr ? row->grade : 0;
        gauge->Initialize(limit, [this](std::int32_t k) { return preview_.StepPoint(k); });
        if (!any) {
            gauge->UpdateGagueBar(g, s, Point(), s + 1);
        } else {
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
        for (const Material& m : materials_) count += m.picked;
        if (any && s < limit) {
            const std::int32_t t = preview_.PreviewNextUpgradeStep;
            board->UpdatePreviewGearStat(s, t, count, preview_.CheckIsFulledStackedPoint(s, t));
        }
    }
    for (std::size_t i = 0; i < rows_.size() && i < materials_.size(); ++i)
        SetPlainText(rows_[i]->CountText.Resolve(*rows_[i]->gameObject()),
                     std::to_string(materials_[i].picked) + "/" + std::to_string(materials_[i].owned));
    const std::int64_t cost = Cost();
    SetPlainText(CostText.Resolve(root), cost > 0 ? std::to_string(cost) : "-");
    // The cost board shows while a step is left to reach; the reinforce button is dark unless
    // the picks can be paid for (it stays pressable: its checks run on the press).
    if (Engine::SceneObject* costText = CostText.Resolve(root); costText != nullptr && costText->parent() != nullptr)
        costText->parent()->SetActive(s < limit);
    if (auto* button = ReinforceButton.ResolveComponent<ButtonComponents::DarkableButton>(root)) {
        const bool ready = s < limit && any && HoldsGold() && HasMaterials();
        button->SetButtonState(ready ? ButtonComponents::DarkableButton::ButtonState::Normal : ButtonComponents::DarkableButton::ButtonState::Dark,
                               false);
    }
}

void GearUpgradeMenu::OnClickPlus(std::size_t index) {
    if (index >= materials_.size()) return;
    const GearEnv& env = GearEnv::Of(*this);
    Material& m = materials_[index];
    const std::int32_t s = Step();
    if (m.picked >= m.owned) {
        if (env.toast) env.toast("ITEM_SELECT_MAX");
        return;
    }
    if (s >= preview_.LimitUpgradeStep()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MAX");
        return;
    }
    // Once the picks fill the last step no further unit is taken.
    if (AnyPicked() && preview_.CheckIsFulledStackedPoint(s, preview_.PreviewNextUpgradeStep) == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_FULL");
        return;
    }
    preview_.CheckPossibleSelectMaterial(m.point, s, Point());
    ++m.picked;
    Refresh();
}

void GearUpgradeMenu::OnClickMinus(std::size_t index) {
    if (index >= materials_.size() || materials_[index].picked <= 0) return;
    Material& m = materials_[index];
    preview_.CheckPossibleUnselectMaterial(m.point, Step(), Point());
    --m.picked;
    if (!AnyPicked()) preview_.CleanUp();
    Refresh();
}

void GearUpgradeMenu::OnClickAutoSelect() {
    const GearEnv& env = GearEnv::Of(*this);
    const std::int32_t s = Step();
    if (s >= preview_.LimitUpgradeStep() ||
        (AnyPicked() && preview_.CheckIsFulledStackedPoint(s, preview_.PreviewNextUpgradeStep) == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP)) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_FULL");
        return;
    }
    const bool allPicked = std::all_of(materials_.begin(), materials_.end(), [](const Material& m) { return m.picked >= m.owned; });
    if (allPicked || !HasMaterials()) {
        if (env.toast) env.toast("GEAR_INFO_UPGRADE_MATERIAL_NONE");
        return;
    }
    std::vector<UpgradeMaterial> left;
    for (const Material& m : materials_) left.push_back({m.eid, m.owned - m.picked, m.point});
    for (const auto& [eid, n] : AutoSelectMaterials(preview_, s, Point(), left))
        for (Material& m : materials_)
            if (m.eid == eid) m.picked += n;
    Refresh();
}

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
            alert->Initialize([this, alive] {
                if (auto a = alive.lock(); a && *a) RequestGearUpgrade();
            });
        }
        return;
    }
    RequestGearUpgrade();
}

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
    if (gear == nullptr || env.world == nullptr || sending_) return;
    std::vector<std::pair<std::string, std::int32_t>> picks;
    std::vector<std::pair<WorldEntity*, std::int32_t>> logged;
    for (const Material& m : materials_)
        if (m.picked > 0) {
            picks.emplace_back(m.id, m.picked);
            logged.emplace_back(Entity(Engine::ServicesOf(*this), m.eid), m.picked);
        }
    if (picks.empty()) return;
    const World::GameLogRecord::GearLogSources sources{env.world->GameData(), env.world->Queries()};
    auto record = std::make_shared<World::GameLogRecord::Record>(World::GameLogRecord::equip_enhance(sources, *gear, logged));
    if (env.openLoading) env.openLoading("gear/upgradeGearV2");
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    const std::int32_t oldStep = Step();
    env.world->CallUpgradeGear(
        gear->worldGearGuid().Value, picks,
        [this, alive, record, oldStep, services = Engine::ServicesOf(*this)](bool ok) {
            const GearEnv& e = GearEnv::Of(services);
            if (e.closeLoading) e.closeLoading("gear/upgradeGearV2");
            if (auto a = alive.lock(); !a || !*a) return;
            sending_ = false;
            if (!ok) return;
            if (WorldEntity* upgraded = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
                upgraded != nullptr && e.world != nullptr) {
                World::GameLogRecord::SetCurEquipData(*record, {e.world->GameData(), e.world->Queries()}, *upgraded);
                e.world->WriteLog(*record);
            }
            if (e.playSound) e.playSound("UI_BLACKSMITH_RESULT");
            // The menu shows the gear anew; its icon keeps the old marks until the animation
            // reaches the new step.
            const std::int32_t newStep = Step();
            Initialize(m_nGearEntityID);
            if (auto* icon = dynamic_cast<Icons::GearIcon*>(gearIcon_)) icon->SetUpgrade(oldStep);
            PlayUpgradeAnimation(newStep);
            const auto handlers = UpgradeFinishedEvent;
            for (const auto& h : handlers)
                if (h) h();
        });
}

}  // namespace UI::Gear
