/*
 * Fills gear and relic icons from game-data rows and from stacked entries of the world, using
 * pooled parts for frame, background and region. The Init methods run Icon::Init and start a fresh
 * use, while the Set methods change an icon already in use; both go through SetGearID or
 * SetTypeID, which look up the row, swap the thumbnail and rebuild the parts. The cold icons add
 * counts, a decrease button and a "new" badge read from the world's entities. CleanUp gives the
 * parts back and clears the id, so the next use of a pooled icon rebuilds its look.
 */
#include "game/ui/icons/GearIcons.h"

#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconInfos.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"

namespace UI::Icons {

namespace {
using GameData::JsonObject::Gear;
using GameData::JsonObject::Relic;

template <class Row>
const Row* RowOf(const Engine::Component& at, const std::string& id) {
    const auto* gd = IconEnv::GD(at);
    return gd && !id.empty() ? gd->Get<Row>(id) : nullptr;
}

std::int32_t StackLimit(const Engine::Component& at, std::string_view key) {
    World::WorldFacade* world = IconEnv::World(at);
    return world ? world->Constant<std::int32_t>(key) : 0;
}

// A null entity counts as not new, so the result of an entity lookup can be passed in directly.
bool IsNewAdded(WorldEntity* e) { return e && World::WorldFacade::IsWorldConfNewAdded(*e); }

// The cold kinds' count text: "selected / count" while some are selected, nothing for a single
// piece, else the count's big-number text.
std::string ColdCountText(std::int32_t count, std::int32_t selectedCount) {
    // The selection is tested first, so a single piece that is selected still gets a text: count 1
    // with 1 selected gives "1 / 1", count 1 with none selected gives an empty text, and count 5
    // with 2 selected gives "2 / 5". Only an unselected count goes through the big-number format.
    if (selectedCount >= 1) return std::to_string(selectedCount) + " / " + std::to_string(count);
    if (count == 1) return std::string();
    return Utilities::ZRInteger::FormattedStr(count, Utilities::ZRInteger::FormatType::Default);
}

// Binds a decrease button's click to the icon's handler, guarded by the icon's life.
template <class IconT>
void BindDecrease(IconT* icon, Engine::SceneObject* buttonObject) {
    auto* button = buttonObject ? buttonObject->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    // The listener holds a bare icon pointer, so it first checks that the icon's scene object
    // still lives; without the check a click after the icon's end would use a dead pointer. The
    // weak reference also keeps the button from prolonging the icon's life.
    std::weak_ptr<Engine::SceneObject> alive = icon->gameObject()->Weak();
    button->onClick.AddListener([alive, icon] {
        if (alive.expired()) return;
        Engine::PointerEventData e;
        icon->OnClickDecreaseButton(e);
    });
}
}  // namespace

// ---------------------------------------------------------------- GearIconBase

GearIconBase::GearIconBase(const GearIconBase& o)
    : Icon(o),
      RegionBase(o.RegionBase),
      RegionIconPanel(o.RegionIconPanel),
      FramePanel(o.FramePanel),
      BackgroundPanel(o.BackgroundPanel),
      EnchantedTag(o.EnchantedTag),
      UpgradeParent(o.UpgradeParent),
      IconAnimator(o.IconAnimator) {}

// The upgrade and the enchantment are reset here because CleanUp does not touch them and an
// earlier use may have left some.
void GearIconBase::Init(const std::string& gearID) {
    Icon::Init();
    SetGearID(gearID);
    SetUpgrade(0);
    SetMCItemID(std::nullopt);
}

void GearIconBase::SetGearID(const std::string& gearID) {
    // The same gear is not rebuilt. An empty id passes on even when nothing is shown, and since
    // CleanUp empties GearID, a reused icon given its former gear again still gets new parts.
    if (gearID == GearID && !GearID.empty()) return;
    GearID = gearID;
    const Gear* row = RowOf<Gear>(*this, gearID);
    SetThumbnail(row ? row->IconImagePath() : std::string());
    // The old parts go back first, because PooledPart::Show overwrites its reference without
    // returning the former object.
    ReturnGearParts();
    if (!row) {
        SetObjectActive(RegionBase, false);
        return;
    }
    // Gear without a region leaves the slot empty. The region base below follows the part that
    // really came up, so it is hidden too when the region icon could not be loaded.
    if (row->Region() != GameEnums::Region::NULL_VAL)
        _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + row->region, Resolve(RegionIconPanel));
    SetObjectActive(RegionBase, _regionIcon.shown());
    const std::string grade = ZR::EnumToString(row->GradeName());
    _frame.Show("IconComponent/GearIconComponent/Frames/" + grade, Resolve(FramePanel));
    _background.Show("IconComponent/GearIconComponent/Backgrounds/" + grade, Resolve(BackgroundPanel));
}

void GearIconBase::SetUpgrade(std::int32_t upgrade) {
    Engine::SceneObject* parent = Resolve(UpgradeParent);
    if (!parent) return;
    Upgrade = upgrade;
    SetChildrenActiveBelow(parent, upgrade);
}

void GearIconBase::SetMCItemID(const std::optional<std::string>& mcItemID) {
    Engine::SceneObject* tag = Resolve(EnchantedTag);
    if (!tag) return;
    // No id and an empty id mean the same: not enchanted, tag hidden.
    MCItemID = mcItemID.value_or(std::string());
    tag->SetActive(!MCItemID.empty());
}

bool GearIconBase::IsShowingGear(const std::string& gearID, std::int32_t upgrade, const std::string& mcItemID) const {
    return gearID == GearID && upgrade == Upgrade && mcItemID == MCItemID;
}

void GearIconBase::ReturnGearParts() {
    _regionIcon.Return();
    _frame.Return();
    _background.Return();
}

void GearIconBase::CleanUp() {
    Icon::CleanUp();
    ReturnGearParts();
    GearID.clear();
}

// ---------------------------------------------------------------- GearIcon

GearIcon::~GearIcon() = default;

void GearIcon::Init(const std::string& gearID, std::int32_t count, bool regionEffectOn, const std::optional<std::string>& buffSrc) {
    GearIconBase::Init(gearID);
    SetCount(count);
    SetRegionEffect(regionEffectOn);
    SetBuffSrc(buffSrc);
}

void GearIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("GearIcon", valu, "GER");
    const auto ger = valu.GER.value_or(ZR::Types::Valu::ValuGER{});
    Init(ger.gearID, ger.count, false, valu.GetPropBuffSrc());
}

// Updates an icon in use: unlike InitWithValu it runs no Icon::Init and leaves the upgrade and the
// enchantment tag as they are.
void GearIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("GearIcon", valu, "GER");
    const auto ger = valu.GER.value_or(ZR::Types::Valu::ValuGER{});
    SetGearID(ger.gearID);
    SetCount(ger.count);
    SetRegionEffect(false);
    SetBuffSrc(valu.GetPropBuffSrc());
}

void GearIcon::SetCount(std::int32_t count) {
    Count = count;
    // A single piece shows no number; other counts are written in full, so 0 gives "0" and 12000
    // gives "12000", without the big-number form of the cold icons.
    SetTextOf(Resolve(CountText), count == 1 ? std::string() : std::to_string(count));
}

void GearIcon::SetRegionEffect(bool on) {
    RegionEffectOn = on;
    SetObjectActive(RegionEffect, on);
}

// ---------------------------------------------------------------- ColdGearIcon

ColdGearIcon::ColdGearIcon(const ColdGearIcon& o)
    : GearIconBase(o), ColdGearCount(o.ColdGearCount), ColdGearCountDecrease(o.ColdGearCountDecrease), FullStackMark(o.FullStackMark) {}

ColdGearIcon::~ColdGearIcon() = default;

// The button is bound here and not per use: CleanUp empties the icon's own click event but leaves
// this binding, so a pooled icon keeps a working button.
void ColdGearIcon::Awake() { BindDecrease(this, Resolve(ColdGearCountDecrease)); }

void ColdGearIcon::InitWithColdGear(const ZR::Types::ColdGearID& cgID, std::int32_t count, std::int32_t selectedCount) {
    // The base Init resets upgrade and enchantment, so the entry's own values must be set after
    // it. An entry whose item part is not valid shows no tag.
    GearIconBase::Init(cgID.gearID);
    ColdGearID = cgID;
    SetUpgrade(cgID.upgrade);
    SetMCItemID(cgID.IsMCItemValid() ? std::optional<std::string>(cgID.mcItemID) : std::nullopt);
    SetColdGearCountText(count, selectedCount);
}

// Takes the steps of InitWithColdGear without the base Init. With an unchanged gear id SetGearID
// skips its work, so a new upgrade or count does not rebuild the parts.
void ColdGearIcon::SetColdGear(const ZR::Types::ColdGearID& cgID, std::int32_t count, std::int32_t selectedCount) {
    SetGearID(cgID.gearID);
    ColdGearID = cgID;
    SetUpgrade(cgID.upgrade);
    SetMCItemID(cgID.IsMCItemValid() ? std::optional<std::string>(cgID.mcItemID) : std::nullopt);
    SetColdGearCountText(count, selectedCount);
}

void ColdGearIcon::SetColdGearCountText(std::int32_t count, std::int32_t selectedCount) {
    Count = count;
    SelectedCount = selectedCount;
    SetTextOf(Resolve(ColdGearCount), ColdCountText(count, selectedCount));
    // The mark appears at the limit and above: with a limit of 50, a count of 49 hides it and 50
    // shows it.
    SetObjectActive(FullStackMark, count >= StackLimit(*this, "GEAR_MAX_STACK_COUNT"));
    SetObjectActive(ColdGearCountDecrease, selectedCount > 0);
}

void ColdGearIcon::InitWithIconInfo(const IconInfos::IconInfo& info) {
    const auto* armory = dynamic_cast<const IconInfos::ArmoryIconInfo*>(&info);
    if (!armory) ThrowWrongInfo(info.ClassName(), "ArmoryIconInfo");
    // A new use starts with nothing selected; the info's own selected count is not read here.
    InitWithColdGear(armory->_coldGearID, armory->_count, 0);
}

// True only if the entry, the displayed gear with its upgrade and enchantment, and both counts
// agree, so a change from 4 to 5 pieces is enough to make it false. An info of another type gives
// false here instead of going to ThrowWrongInfo.
bool ColdGearIcon::IsIconFor(const IconInfos::IconInfo& info) const {
    const auto* armory = dynamic_cast<const IconInfos::ArmoryIconInfo*>(&info);
    if (!armory) return false;
    const auto& cg = armory->_coldGearID;
    return cg == ColdGearID && ColdGearID == cg && IsShowingGear(cg.gearID, cg.upgrade, cg.mcItemID) &&
           armory->_selectedCount == SelectedCount && armory->_count == Count;
}

void ColdGearIcon::UpdateBadgeForHaving(const IconInfos::IconInfo& info) {
    const auto* armory = dynamic_cast<const IconInfos::ArmoryIconInfo*>(&info);
    if (!armory) ThrowWrongInfo(info.ClassName(), "ArmoryIconInfo");
    World::WorldFacade* world = IconEnv::World(*this);
    const bool isNew = world && IsNewAdded(world->GetColdGearEntity(armory->_coldGearID.ToString()));
    // A number of 0 hides the dot but keeps it attached, so a later call can show it again without
    // going to the pool.
    SetBadge(Badge::ViewType::New, isNew ? 1 : 0);
}

void ColdGearIcon::AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) {
    // Asks the world again rather than the badge, so a new entry is listed even when its dot could
    // not be created.
    World::WorldFacade* world = IconEnv::World(*this);
    const std::string id = ColdGearID.ToString();
    if (world && IsNewAdded(world->GetColdGearEntity(id))) list.coldGearIDs.insert(id);
}

void ColdGearIcon::SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease) {
    SetupSelectionListeners(*this, std::move(funcOnClickIncrease), std::move(funcOnClickDecrease));
}

void ColdGearIcon::OnClickDecreaseButton(Engine::PointerEventData& e) { ClickDecrease(*this, PointerClickDecColdGearCountEvent, e); }

void ColdGearIcon::CleanUp() {
    GearIconBase::CleanUp();
    // Without this the next user of the pooled icon would also call the former user's listeners.
    PointerClickDecColdGearCountEvent.RemoveAllListeners();
}

// ---------------------------------------------------------------- RelicIconBase

RelicIconBase::RelicIconBase(const RelicIconBase& o)
    : Icon(o),
      RegionIconPanel(o.RegionIconPanel),
      FramePanel(o.FramePanel),
      BackgroundPanel(o.BackgroundPanel),
      RelicSetIconPanel(o.RelicSetIconPanel),
      WisemanPanel(o.WisemanPanel),
      IconAnimator(o.IconAnimator) {}

void RelicIconBase::Init(const std::string& typeID, const std::optional<std::string>& buffSrc) {
    Icon::Init();
    SetTypeID(typeID);
    SetBuffSrc(buffSrc);
}

// Unlike SetGearID there is no shortcut for an unchanged id, so each call returns the parts and
// fetches them again.
void RelicIconBase::SetTypeID(const std::string& typeID) {
    TypeID = typeID;
    const Relic* row = RowOf<Relic>(*this, typeID);
    SetThumbnail(row ? row->RelicIconImagePath() : std::string());
    // Must come before the Show calls, as for gear, and before the exit for a missing row, so an
    // unknown relic does not keep the former one's parts.
    ReturnRelicParts();
    if (!row) return;
    const std::string grade = ZR::EnumToString(row->GradeName());
    _background.Show("IconComponent/ScoreIconComponent/Backgrounds/" + grade, Resolve(BackgroundPanel));
    _frame.Show("IconComponent/ScoreIconComponent/Frames/" + grade, Resolve(FramePanel));
    // A relic without a region gets neither the region icon nor the wiseman icon; both panels stay
    // empty.
    if (row->Region() != GameEnums::Region::NULL_VAL) {
        _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + row->region, Resolve(RegionIconPanel));
        _wisemanIcon.Show("IconComponent/ScoreIconComponent/WisemanIcons/" + row->WisemanIconID(), Resolve(WisemanPanel));
    }
}

void RelicIconBase::ReturnRelicParts() {
    _relicSetIcon.Return();
    _regionIcon.Return();
    _frame.Return();
    _background.Return();
    _wisemanIcon.Return();
}

void RelicIconBase::CleanUp() {
    Icon::CleanUp();
    ReturnRelicParts();
    TypeID.clear();
}

// ---------------------------------------------------------------- RelicIcon

RelicIcon::~RelicIcon() = default;

void RelicIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("RelicIcon", valu, "RLC");
    Init(valu.RLC ? valu.RLC->typeID : std::string(), valu.GetPropBuffSrc());
}

void RelicIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) {
    CheckValuCategory("RelicIcon", valu, "RLC");
    SetTypeID(valu.RLC ? valu.RLC->typeID : std::string());
    SetBuffSrc(valu.GetPropBuffSrc());
}

// ---------------------------------------------------------------- ColdRelicIcon

ColdRelicIcon::ColdRelicIcon(const ColdRelicIcon& o)
    : RelicIconBase(o), ColdRelicCount(o.ColdRelicCount), ColdRelicCountDecrease(o.ColdRelicCountDecrease), FullStackMark(o.FullStackMark) {}

ColdRelicIcon::~ColdRelicIcon() = default;

void ColdRelicIcon::Awake() { BindDecrease(this, Resolve(ColdRelicCountDecrease)); }

// A stacked entry has no buff source, so any former one is returned here; SetColdRelic does not
// touch it.
void ColdRelicIcon::InitWithColdRelic(const ZR::Types::ColdRelicID& crID, std::int32_t count, std::int32_t selectedCount) {
    Icon::Init();
    SetTypeID(crID.relicID);
    SetBuffSrc(std::nullopt);
    ColdRelicID = crID;
    SetColdRelicCountText(count, selectedCount);
}

void ColdRelicIcon::SetColdRelic(const ZR::Types::ColdRelicID& crID, std::int32_t count, std::int32_t selectedCount) {
    ColdRelicID = crID;
    SetTypeID(crID.relicID);
    SetColdRelicCountText(count, selectedCount);
}

void ColdRelicIcon::SetColdRelicCountText(std::int32_t count, std::int32_t selectedCount) {
    Count = count;
    SelectedCount = selectedCount;
    SetTextOf(Resolve(ColdRelicCount), ColdCountText(count, selectedCount));
    SetObjectActive(FullStackMark, count >= StackLimit(*this, "RELIC_MAX_STACK_COUNT"));
    SetObjectActive(ColdRelicCountDecrease, selectedCount > 0);
}

void ColdRelicIcon::InitWithIconInfo(const IconInfos::IconInfo& info) {
    const auto* depot = dynamic_cast<const IconInfos::DepotIconInfo*>(&info);
    if (!depot) ThrowWrongInfo(info.ClassName(), "DepotIconInfo");
    InitWithColdRelic(depot->_coldRelicID, depot->_count, 0);
}

// The check of the type id matters after CleanUp, which empties TypeID but leaves ColdRelicID: a
// cleaned icon does not match the entry it showed before.
bool ColdRelicIcon::IsIconFor(const IconInfos::IconInfo& info) const {
    const auto* depot = dynamic_cast<const IconInfos::DepotIconInfo*>(&info);
    if (!depot) return false;
    const auto& cr = depot->_coldRelicID;
    return cr == ColdRelicID && ColdRelicID == cr && IsShowingRelic(cr.relicID) && depot->_selectedCount == SelectedCount &&
           depot->_count == Count;
}

void ColdRelicIcon::UpdateBadgeForHaving(const IconInfos::IconInfo& info) {
    const auto* depot = dynamic_cast<const IconInfos::DepotIconInfo*>(&info);
    if (!depot) ThrowWrongInfo(info.ClassName(), "DepotIconInfo");
    World::WorldFacade* world = IconEnv::World(*this);
    const bool isNew = world && IsNewAdded(world->GetColdRelicEntity(depot->_coldRelicID.ToString()));
    SetBadge(Badge::ViewType::New, isNew ? 1 : 0);
}

void ColdRelicIcon::AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) {
    World::WorldFacade* world = IconEnv::World(*this);
    const std::string id = ColdRelicID.ToString();
    if (world && IsNewAdded(world->GetColdRelicEntity(id))) list.coldRelicIDs.insert(id);
}

void ColdRelicIcon::SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease) {
    SetupSelectionListeners(*this, std::move(funcOnClickIncrease), std::move(funcOnClickDecrease));
}

void ColdRelicIcon::OnClickDecreaseButton(Engine::PointerEventData& e) { ClickDecrease(*this, PointerClickDecColdRelicCountEvent, e); }

// The base goes first and returns the parts; ColdRelicID and the counts stay until
// InitWithColdRelic or SetColdRelic writes them again.
void ColdRelicIcon::CleanUp() {
    RelicIconBase::CleanUp();
    PointerClickDecColdRelicCountEvent.RemoveAllListeners();
}

}  // namespace UI::Icons
