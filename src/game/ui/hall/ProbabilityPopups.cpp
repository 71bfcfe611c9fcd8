/*
 * Fills the popups that list draw chances, one prefab row at a time. A GuideButton click pushes a
 * popup through the hub and calls its Initialize, which reads chances from the game data, adds
 * rows with AddRow and ends in Finish. Each row places icons in its own slots and prints a rate,
 * if it has one, through ProbabilityPercentText. Unit and item icons are borrowed from a shared
 * pool and must go back to it, while the role, region, grade and type icons are instances created
 * for the row.
 */
#include "game/ui/hall/ProbabilityPopups.h"

#include <algorithm>
#include <cmath>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/icons/Icon.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

namespace GD = GameData::JsonObject;
using GameEnums::GradeName;
using ZR::Types::Valu::ValuObj;


const GD::IGameData* Data(Engine::ServiceSet* at) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    return world != nullptr ? world->GameData() : nullptr;
}

Meta::IEngineAssetService* Assets(Engine::ServiceSet* at) {
    UIBattle* hub = UIBattle::Of(at);
    return hub != nullptr ? hub->env().assets : nullptr;
}

const GD::Unit* UnitRow(Engine::ServiceSet* at, const std::string& id) {
    const GD::IGameData* gd = Data(at);
    return gd != nullptr ? gd->Get<GD::Unit>(id) : nullptr;
}

// The grade of a group: that of the unit (or item) of its first value; none without values.
GradeName UnitGroupGrade(Engine::ServiceSet* at, const GD::GCLChanceInfoGroup& group) {
    // The first value speaks for the whole group, so a group of mixed grades would be sorted and
    // titled by its first hero.
    const GD::Unit* unit = group.values.empty() ? nullptr : UnitRow(at, group.values.front().id);
    return unit != nullptr ? unit->GradeName() : GradeName::NULL_VAL;
}
GradeName ItemGroupGrade(Engine::ServiceSet* at, const GD::GCLChanceInfoGroup& group) {
    const GD::IGameData* gd = Data(at);
    const GD::Item* item = gd != nullptr && !group.values.empty() ? gd->Get<GD::Item>(group.values.front().id) : nullptr;
    return item != nullptr ? item->GetGradeName() : GradeName::NULL_VAL;
}

// Highest grade first, equal grades in table order; a group without a grade goes last.
std::vector<const GD::GCLChanceInfoGroup*> ByGrade(Engine::ServiceSet* at,
                                                   const std::vector<GD::GCLChanceInfoGroup>& groups,
                                                   GradeName (*gradeOf)(Engine::ServiceSet* at,
                                                                        const GD::GCLChanceInfoGroup&)) {
    // These point into the caller's vector, which must outlive the result and keep its elements in
    // place meanwhile.
    std::vector<const GD::GCLChanceInfoGroup*> sorted;
    for (const auto& g : groups) sorted.push_back(&g);
    // A missing grade ranks -1 whatever number NULL_VAL has, so groups graded 3, none and 5 come
    // out as 5, 3, none.
    auto rank = [at, gradeOf](const GD::GCLChanceInfoGroup* g) {
        const GradeName grade = gradeOf(at, *g);
        return grade == GradeName::NULL_VAL ? -1 : static_cast<std::int32_t>(grade);
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&rank](const auto* a, const auto* b) { return rank(a) > rank(b); });
    return sorted;
}

// Gives the spelling that GachaProbabilityPopup compares with a menu's trainType, so a new train
// kind needs a case here; a kind not listed becomes NONE and finds no menu of its own.
const char* TrainName(GameEnums::ETrainType train) {
    switch (train) {
        case GameEnums::ETrainType::FREE_TRAIN: return "FREE_TRAIN";
        case GameEnums::ETrainType::NORMAL_TRAIN: return "NORMAL_TRAIN";
        case GameEnums::ETrainType::REGION_TRAIN: return "REGION_TRAIN";
        case GameEnums::ETrainType::PICKUP_TRAIN: return "PICKUP_TRAIN";
        default: return "NONE";
    }
}

// The hero's info over the earlier modals, for a hero the player may not own.
void OpenUnitInfo(Engine::ServiceSet* at, const GD::Unit* unit) {
    UIBattle* hub = UIBattle::Of(at);
    if (unit == nullptr || hub == nullptr) return;
    Engine::SceneObject* o = hub->PushModal(std::string(IUnitRecordInfoPopup::kTemplate), false);
    if (auto* info = o != nullptr ? o->GetComponent<Temple::UpgradeCompleted>() : nullptr) info->ShowUnitRecord(*unit);
}

}  // namespace

// Works in whole hundredths of a percent and drops trailing zeros: 0.0125 becomes 125 hundredths
// and prints 1.25%, 0.015 becomes 150 and prints 1.5%, 0.03 becomes 300 and prints 3%.
std::string ProbabilityPercentText(double fraction) {
    const double value = fraction * 100.0;
    // NaN and infinity are caught here because llround has no usable result for them.
    if (!std::isfinite(value)) return "0%";
    const long long hundredths = std::llround(value * 100.0);
    // The sign is read after rounding, so -0.00001 becomes 0 hundredths and prints 0% rather than
    // -0%.
    const bool negative = hundredths < 0;
    const long long magnitude = negative ? -hundredths : hundredths;
    std::string out = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const long long decimals = magnitude % 100;
    if (decimals != 0) {
        out += '.';
        // The first decimal is written even when it is zero, so 5 hundredths print 0.05%; a zero
        // in the second place is left out.
        out += static_cast<char>('0' + decimals / 10);
        if (decimals % 10 != 0) out += static_cast<char>('0' + decimals % 10);
    }
    return out + "%";
}

// ---- rows ----

ProbabilityRowBase::~ProbabilityRowBase() {
    *alive_ = false;
    ReturnIcon();
}

// Destroys an instance through its parent. If it already went with its slot, the handle has
// expired and clearing it is all that remains to do.
void ProbabilityRowBase::Drop(std::weak_ptr<Engine::SceneObject>& held) {
    if (auto o = held.lock())
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
    held.reset();
}

// Replaces the held instance with a new one from a prefab. The old one goes first, so a false
// return (no hub, unresolved slot, empty path or failed load) does not leave a stale icon behind.
// An empty package selects the UI prefab loader, and the path is then looked up there.
bool ProbabilityRowBase::MakeUnder(std::weak_ptr<Engine::SceneObject>& held, const Engine::ObjectRef& slotRef, const std::string& package,
                                   const std::string& path, float scale) {
    Drop(held);
    Meta::IEngineAssetService* assets = Assets(Engine::ServicesOf(*this));
    Engine::SceneObject* slot = gameObject() != nullptr ? slotRef.Resolve(*gameObject()) : nullptr;
    if (assets == nullptr || slot == nullptr || path.empty()) return false;
    auto prefab = package.empty() ? assets->LoadAssetPrefabUI(path) : assets->LoadAssetPrefab(package, path);
    if (!prefab || prefab->prefab() == nullptr) return false;
    Engine::SceneObject& made = prefab->CreateInst(*slot, false);
    if (auto* rect = made.GetComponent<Engine::RectTransform>()) rect->localScale = {scale, scale};
    held = made.Weak();
    return true;
}

// Borrows a pooled icon for a value and puts it in the slot. The earlier icon is returned first,
// so a row holds one at most. Callers must expect null: without a pool, a slot or an icon there is
// nothing to attach a click to.
Icons::Icon* ProbabilityRowBase::TakeIcon(const ValuObj& valu, const Engine::ObjectRef& slotRef) {
    ReturnIcon();
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* slot = gameObject() != nullptr ? slotRef.Resolve(*gameObject()) : nullptr;
    if (pool == nullptr || slot == nullptr) return nullptr;
    // An exception from the pool is logged and the row goes on with its texts, so one bad entry
    // does not end the whole list.
    try {
        icon_ = pool->Get(valu, slot, false);
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("a probability row's icon did not show: ") + e.what());
        icon_ = nullptr;
    }
    if (icon_ == nullptr) return nullptr;
    if (auto* rect = icon_->gameObject()->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    icon_->gameObject()->SetActive(true);
    // The weak handle tells ReturnIcon whether the icon's object was destroyed along with the
    // row's children, in which case icon_ dangles.
    iconAlive_ = icon_->gameObject()->Weak();
    return icon_;
}

// Gives the icon back once, clearing icon_ before anything else. An icon whose object is gone is
// not touched, and if the pool itself has gone first the icon cleans up after itself.
void ProbabilityRowBase::ReturnIcon() {
    Icons::Icon* held = icon_;
    icon_ = nullptr;
    if (held == nullptr || iconAlive_.expired()) return;
    iconAlive_.reset();
    if (Icons::IconPool::IsAlive()) Icons::IconPool::Return(held);
    else held->CleanUp();
}

void ProbabilityRowBase::SetLocalized(const Engine::ObjectRef& ref, const std::string& textID) {
    Engine::SceneObject* o = gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
    if (o == nullptr) return;
    // A LocalizedText is handed the id; a bare Text gets the resolved string, or the id when there
    // is no World.
    if (auto* localized = o->GetComponent<LocalizedText>()) localized->SetText(textID);
    else if (auto* text = o->GetComponent<Engine::Text>()) {
        World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
        text->text = world != nullptr ? world->Text(textID) : textID;
    }
}

void ProbabilityRowBase::SetPlain(const Engine::ObjectRef& ref, const std::string& value) {
    Engine::SceneObject* o = gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
    if (auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) text->text = value;
}

// The specialty drives both icon and text: a specialty X loads Specialties/X and shows
// UNIT_SPECIALTY_X. The region is taken from the first synergy of the unit's stat row, and further
// synergies are not shown.
void ProbabilityRowBase::ShowRoleAndRegion(const GD::Unit& unit, const Engine::ObjectRef& roleSlot, const Engine::ObjectRef& roleText,
                                           const Engine::ObjectRef& regionSlot, const Engine::ObjectRef& regionText) {
    const GD::UnitStat* stat = unit.GetUnitStat();
    const std::string specialty = stat != nullptr ? stat->specialty : std::string();
    MakeUnder(roleIcon_, roleSlot, "images", specialty.empty() ? "" : "Specialties/" + specialty);
    SetLocalized(roleText, "UNIT_SPECIALTY_" + specialty);
    const GD::IGameData* gd = Data(Engine::ServicesOf(*this));
    const GD::Synergy* synergy =
        gd != nullptr && stat != nullptr && !stat->synergyIDs.empty() ? gd->Get<GD::Synergy>(stat->synergyIDs.front()) : nullptr;
    // Dropped before the early return, so a row filled again with a unit without a synergy does
    // not keep the previous region icon.
    Drop(regionIcon_);
    if (synergy == nullptr) return;
    MakeUnder(regionIcon_, regionSlot, "", synergy->iconPrefabPath);
    SetLocalized(regionText, synergy->NameTextID());
}

void ProbabilityGradeRow::Initialize(GradeName grade, double rate) {
    MakeUnder(gradeIcon_, GradeIconSlot, "", "Common/GradeIcon/" + ZR::EnumToString(grade), 0.5f);
    SetLocalized(GradeText, GameEnums::GradeConvert::ToTextID(grade));
    SetPlain(ProbText, ProbabilityPercentText(rate));
}

void GachaProbabilityPopupRow::Initialize(const GD::Unit& dUnit, double rate) {
    // Kept by pointer for later clicks, so the game-data row must outlive this row.
    _dUnit = &dUnit;
    if (Icons::Icon* icon = TakeIcon(*ValuObj::CreateValuUNT(dUnit.id), UnitIconSlot)) {
        // The icon belongs to the pool and may outlive the row, so its listener holds a weak
        // handle that expires with the row and checks it before using this.
        std::weak_ptr<bool> alive = alive_;
        icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickUnitCard();
        });
    }
    ShowRoleAndRegion(dUnit, RoleIconSlot, RoleText, RegionIconSlot, RegionText);
    if (Engine::SceneObject* badge = gameObject() != nullptr ? Discount.Resolve(*gameObject()) : nullptr) badge->SetActive(false);
    SetLocalized(UnitNameText, dUnit.FamilyNameTextID());
    SetLocalized(TypeText, dUnit.SkinNameTextID);
    SetPlain(ProbText, ProbabilityPercentText(rate));
}

void GachaProbabilityPopupRow::OnClickUnitCard() { OpenUnitInfo(Engine::ServicesOf(*this), _dUnit); }

// Heads the results of one ascension with the base hero's icon and family name; it has no rate and
// no click.
void CombinationProbabilityPopupFamilyRow::Initialize(const GD::Unit& dUnit) {
    TakeIcon(*ValuObj::CreateValuUNT(dUnit.id), UnitIconSlot);
    SetLocalized(UnitNameText, dUnit.FamilyNameTextID());
}

void CombinationProbabilityPopupTypeRow::Initialize(const GD::Unit& dUnit, double rate) {
    // Without a stat row the faction counts as CLASSIC, so the icon path and the text id still
    // name something.
    const GameEnums::Faction faction = dUnit.GetUnitStat() != nullptr ? dUnit.Faction() : GameEnums::Faction::CLASSIC;
    MakeUnder(typeIcon_, TypeIconSlot, "images", "FactionIcons/" + ZR::EnumToString(faction));
    SetLocalized(TypeText, GameEnums::FactionText::ToNameTextID(faction));
    SetPlain(ProbText, ProbabilityPercentText(rate));
}

void CombinationProbabilityPopupRow::Initialize(const GD::Unit& dUnit) {
    _dUnit = &dUnit;
    if (Icons::Icon* icon = TakeIcon(*ValuObj::CreateValuUNT(dUnit.id), UnitIconSlot)) {
        std::weak_ptr<bool> alive = alive_;
        icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickUnitCard();
        });
    }
    ShowRoleAndRegion(dUnit, RoleIconSlot, RoleText, RegionIconSlot, RegionText);
    SetLocalized(UnitFamilyText, dUnit.FamilyNameTextID());
    SetLocalized(UnitNameText, dUnit.SkinNameTextID);
}

void CombinationProbabilityPopupRow::OnClickUnitCard() { OpenUnitInfo(Engine::ServicesOf(*this), _dUnit); }

// The id is kept beside the item because a click builds a new value from it. An id without a
// game-data row still gets a line, with the id as its name, but clicking it opens nothing.
void AscensionProbabilityPopupWillRow::Initialize(const std::string& dItemID, double rate) {
    itemID_ = dItemID;
    const GD::IGameData* gd = Data(Engine::ServicesOf(*this));
    _dItem = gd != nullptr ? gd->Get<GD::Item>(dItemID) : nullptr;
    if (Icons::Icon* icon = TakeIcon(*ValuObj::CreateValuITM(dItemID, 1, false), ItemIconSlot)) {
        std::weak_ptr<bool> alive = alive_;
        icon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickItemEnchant();
        });
    }
    SetPlain(ItemNameText, _dItem != nullptr ? _dItem->NameText() : dItemID);
    SetPlain(ProbText, ProbabilityPercentText(rate));
}

void AscensionProbabilityPopupWillRow::OnClickItemEnchant() {
    if (const auto& open = Hall::HallEnv::Of(*this).openItemDetail; open && _dItem != nullptr)
        open(*ValuObj::CreateValuITM(itemID_, 1));
}

// ---- popups ----

void ProbabilityPopupBase::Start() {
    // Start can run more than once, since Finish calls it too, and a second listener would ask to
    // close the modal twice for one click.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    auto alive = gameObject()->Weak();
    ScreenSteps::OnClick(CloseButton.Resolve(*gameObject()), [this, alive] {
        if (!alive.expired()) CloseModal();
    });
}

std::vector<Engine::SceneObject*> ProbabilityPopupBase::Rows() const {
    std::vector<Engine::SceneObject*> rows;
    Engine::SceneObject* contents = gameObject() != nullptr ? Contents.Resolve(*gameObject()) : nullptr;
    if (contents == nullptr) return rows;
    for (const auto& child : contents->children()) rows.push_back(child.get());
    return rows;
}

// Appends one row to Contents, so the order of calls is the order on screen. RowType names its
// prefab through kTemplate and must sit on the prefab's root object; otherwise the result is null,
// and callers skip that row and go on.
template <class RowType>
RowType* ProbabilityPopupBase::AddRow() {
    Meta::IEngineAssetService* assets = Assets(Engine::ServicesOf(*this));
    Engine::SceneObject* contents = gameObject() != nullptr ? Contents.Resolve(*gameObject()) : nullptr;
    auto prefab =
        assets != nullptr && contents != nullptr ? assets->LoadAssetPrefabUI(RowType::kTemplate) : std::nullopt;
    if (!prefab || prefab->prefab() == nullptr) {
        ZR::Log::Warning(std::string("the probability row ") + RowType::kTemplate + " did not load");
        return nullptr;
    }
    Engine::SceneObject& made = prefab->CreateInst(*contents, false);
    made.SetActive(true);
    return made.GetComponent<RowType>();
}

// Ends each Initialize, even one that added nothing. Start binds the close button if that has not
// happened yet, the layout is rebuilt after the last row so that it measures them all, and the
// empty notice shows when Contents has no children.
void ProbabilityPopupBase::Finish() {
    Start();
    Engine::SceneObject* contents = gameObject() != nullptr ? Contents.Resolve(*gameObject()) : nullptr;
    if (contents != nullptr) Engine::RebuildLayout(*contents);
    if (Engine::SceneObject* empty = gameObject() != nullptr ? EmptyText.Resolve(*gameObject()) : nullptr)
        empty->SetActive(Rows().empty());
}

// Takes the first menu that fits the train and the first run of that menu, then lists the run's
// groups, each as a grade row followed by its heroes. Without a menu or a run no row is added and
// the empty notice shows.
void GachaProbabilityPopup::Initialize(GameEnums::ETrainType train) {
    const GD::IGameData* gd = Data(Engine::ServicesOf(*this));
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    const std::string trainName = TrainName(train);
    const GD::GachaMenu* menu = nullptr;
    const GD::GachaRun* run = nullptr;
    if (gd != nullptr) {
        // The region train's menu is the one of the region the station shows.
        const std::string region = world != nullptr ? world->RegionTrainGachaSelectedRegion : std::string();
        for (const GD::GachaMenu* m : gd->GetList<GD::GachaMenu>())
            if (m->trainType == trainName && (train != GameEnums::ETrainType::REGION_TRAIN || m->region == region)) {
                menu = m;
                break;
            }
        if (menu != nullptr)
            for (const GD::GachaRun* r : gd->GetList<GD::GachaRun>())
                if (r->menuID == menu->id) {
                    run = r;
                    break;
                }
    }
    if (run != nullptr)
        for (const GD::GCLChanceInfoGroup* group :
             ByGrade(Engine::ServicesOf(*this), run->gcObj_chanceGroups, &UnitGroupGrade)) {
            if (auto* row = AddRow<GachaProbabilityPopupGradeRow>())
                row->Initialize(UnitGroupGrade(Engine::ServicesOf(*this), *group), group->rate);
            // The group's chance is shared evenly among its heroes.
            const double each = group->values.empty() ? 0.0 : group->rate / static_cast<double>(group->values.size());
            // The share counts the group's ids, found or not: a rate of 0.03 over four ids gives
            // 0.0075 each, printed as 0.75%, and an id without a unit row is skipped without
            // raising the others' share.
            for (const GD::GCLChanceInfoValue& value : group->values)
                if (const GD::Unit* unit = UnitRow(Engine::ServicesOf(*this), value.id))
                    if (auto* row = AddRow<GachaProbabilityPopupRow>()) row->Initialize(*unit, each);
        }
    Finish();
}

// Covers the ascensions that have a random-unit filter: a family row for the base hero, then for
// each possible result a type row with the rate and a hero row. Rates are read per value, not
// shared out of a group.
void CombinationProbabilityPopup::Initialize() {
    if (const GD::IGameData* gd = Data(Engine::ServicesOf(*this)))
        for (const GD::UnitAscend* ascend : gd->GetList<GD::UnitAscend>()) {
            if (ascend->randUnitFilter.empty()) continue;
            if (const GD::Unit* base = UnitRow(Engine::ServicesOf(*this), ascend->baseUnitID))
                if (auto* row = AddRow<CombinationProbabilityPopupFamilyRow>()) row->Initialize(*base);
            for (const GD::GCLChanceInfoValue& value : ascend->randUnitGCObj_chanceValues) {
                const GD::Unit* unit = UnitRow(Engine::ServicesOf(*this), value.id);
                if (unit == nullptr) continue;
                if (auto* row = AddRow<CombinationProbabilityPopupTypeRow>()) row->Initialize(*unit, value.rate);
                if (auto* row = AddRow<CombinationProbabilityPopupRow>()) row->Initialize(*unit);
            }
        }
    Finish();
}

// Reads the single row with the id Legendary and splits each group's rate evenly, so 0.1 over five
// items shows 2% on each.
void AscensionProbabilityPopup::Initialize() {
    const GD::IGameData* gd = Data(Engine::ServicesOf(*this));
    const GD::UnitToEnchantItem* legendary = gd != nullptr ? gd->Get<GD::UnitToEnchantItem>(std::string("Legendary")) : nullptr;
    if (legendary != nullptr)
        for (const GD::GCLChanceInfoGroup* group :
             ByGrade(Engine::ServicesOf(*this), legendary->gcObj_chanceGroups, &ItemGroupGrade)) {
            if (auto* row = AddRow<AscensionProbabilityPopupGradeRow>())
                row->Initialize(ItemGroupGrade(Engine::ServicesOf(*this), *group), group->rate);
            const double each = group->values.empty() ? 0.0 : group->rate / static_cast<double>(group->values.size());
            // Ids are passed on without a lookup, unlike the heroes of a train, because the row
            // itself copes with an unknown item.
            for (const GD::GCLChanceInfoValue& value : group->values)
                if (auto* row = AddRow<AscensionProbabilityPopupWillRow>()) row->Initialize(value.id, each);
        }
    Finish();
}

namespace {
// Opens the popup's template and returns its component. Null means no hub, no modal or no such
// component, and callers then skip Initialize and pass the null on.
template <class PopupType>
PopupType* Push(Engine::ServiceSet* at) {
    UIBattle* hub = UIBattle::Of(at);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(std::string(PopupType::kTemplate), false) : nullptr;
    return o != nullptr ? o->GetComponent<PopupType>() : nullptr;
}
}  // namespace

// Listens on the button's own object; the flag stops a repeated Start from making one click push
// two popups.
void GuideButton::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    auto alive = gameObject()->Weak();
    ScreenSteps::OnClick(gameObject(), [this, alive] {
        if (!alive.expired()) OnClick();
    });
}

// Operation is compared by exact, case-sensitive text, and an unmatched one is logged and opens
// nothing.
void GuideButton::OnClick() {
    if (Operation == "OpenNecromantic") OpenNecromantic();
    else if (Operation == "OpenCombination") OpenCombination();
    else if (Operation == "OpenNormalTrain") OpenNormalTrain();
    else if (Operation == "OpenExpressTrain") OpenExpressTrain();
    else if (Operation == "OpenHonorTrain") OpenHonorTrain();
    else if (Operation == "OpenSupportTrain") OpenSupportTrain();
    else ZR::Log::Warning("a guide button names no operation: " + Operation);
}

// This operation leads to the ascension popup. The push comes before Initialize because rows are
// created under the popup's own Contents.
AscensionProbabilityPopup* GuideButton::OpenNecromantic() {
    AscensionProbabilityPopup* popup = Push<AscensionProbabilityPopup>(Engine::ServicesOf(*this));
    if (popup != nullptr) popup->Initialize();
    return popup;
}

CombinationProbabilityPopup* GuideButton::OpenCombination() {
    CombinationProbabilityPopup* popup = Push<CombinationProbabilityPopup>(Engine::ServicesOf(*this));
    if (popup != nullptr) popup->Initialize();
    return popup;
}

GachaProbabilityPopup* GuideButton::OpenTrain(GameEnums::ETrainType train) {
    GachaProbabilityPopup* popup = Push<GachaProbabilityPopup>(Engine::ServicesOf(*this));
    if (popup != nullptr) popup->Initialize(train);
    return popup;
}

}  // namespace UI
