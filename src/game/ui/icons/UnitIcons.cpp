/*
 * Fills hero, account and monster icons from game data records. Each icon's Init runs Icon::Init
 * first and then the setters; the id setters look up the record and derive the picture from it, so
 * an id without a record gives a blank icon, not an error. Frames, region icons and marks are
 * pooled parts, which have to be returned when the icon changes or is cleaned up.
 * MemberUnitIconLink forwards a party board's calls to the UnitIcon on its own object and does
 * nothing where there is none.
 */
#include "game/ui/icons/UnitIcons.h"

#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconSupport.h"

namespace UI::Icons {

namespace {
// Gives null for an empty id or when the component has no game data at hand, so callers need a
// single null test for all these cases.
const GameData::JsonObject::Unit* UnitRow(const Engine::Component& at, const std::string& unitID) {
    const auto* gd = IconEnv::GD(at);
    return gd && !unitID.empty() ? gd->Get<GameData::JsonObject::Unit>(unitID) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- UnitIcon

UnitIcon::UnitIcon(const UnitIcon& o)
    : Icon(o),
      LevelTextColorNormal(o.LevelTextColorNormal),
      LevelTextColorSync(o.LevelTextColorSync),
      FramePanel(o.FramePanel),
      StarParent(o.StarParent),
      RegionIconPanel(o.RegionIconPanel),
      LevelText(o.LevelText) {}

UnitIcon::~UnitIcon() = default;

void UnitIcon::Init(const std::string& unitID, std::int32_t level, bool levelSynced, const std::optional<std::string>& buffSrc) {
    Icon::Init();
    SetUnitID(unitID);
    SetLevel(level);
    SetLevelSynced(levelSynced);
    SetBuffSrc(buffSrc);
}

// Both entry points share this so that they cannot drift: the init path differs only in going
// through Init, which runs Icon::Init before the same four setters. The category check comes
// first, before the UNT data is used.
void UnitIcon::SetValuParts(const ZR::Types::Valu::ValuObj& valu, bool init) {
    CheckValuCategory("UnitIcon", valu, "UNT");
    const std::int32_t propLevel = valu.GetUNTPropLevel();
    // Levels below 2 become 0, which SetLevel hides: a value with level 1 shows no level text, one
    // with level 2 shows it.
    const std::int32_t level = propLevel >= 2 ? propLevel : 0;
    const std::string unitID = valu.UNT ? valu.UNT->unitID : std::string();
    if (init) {
        Init(unitID, level, false, valu.GetPropBuffSrc());
        return;
    }
    SetUnitID(unitID);
    SetLevel(level);
    SetLevelSynced(false);
    SetBuffSrc(valu.GetPropBuffSrc());
}

// Looked up afresh on each call and null without an object or a UnitIcon on it, which is why every
// caller tests the result.
UnitIcon* MemberUnitIconLink::Icon() const { return gameObject() ? gameObject()->GetComponent<UnitIcon>() : nullptr; }

bool MemberUnitIconLink::IsInitialized() const {
    const UnitIcon* icon = Icon();
    return icon && icon->IsInitialized();
}

void MemberUnitIconLink::CleanUp() {
    if (UnitIcon* icon = Icon()) icon->CleanUp();
}

void MemberUnitIconLink::Init(const std::string& unitID, std::int32_t level, bool levelSynced) {
    if (UnitIcon* icon = Icon()) icon->Init(unitID, level, levelSynced, std::nullopt);
}

// Returns a reference, so the case without an icon needs a string that lives as long as the link;
// a local empty string would dangle.
const std::string& MemberUnitIconLink::UnitID() const {
    const UnitIcon* icon = Icon();
    return icon ? icon->UnitID : none_;
}

void MemberUnitIconLink::AddClickListener(std::function<void(Engine::Vector2)> listener) {
    // The board receives only the pointer position, not the event. An empty listener is accepted
    // here and skipped at click time; without an icon the listener is dropped.
    if (UnitIcon* icon = Icon())
        icon->PointerClickEvent.AddListener([listener = std::move(listener)](Engine::PointerEventData& e) {
            if (listener) listener(e.position);
        });
}

void MemberUnitIconLink::SetActiveTouchPanel(bool active) {
    if (UnitIcon* icon = Icon()) icon->SetTouchPanelActive(active);
}

void MemberUnitIconLink::SetActiveBannedMark(bool active) {
    if (UnitIcon* icon = Icon()) icon->SetActiveBannedMark(active);
}

void UnitIcon::InitWithValu(const ZR::Types::Valu::ValuObj& valu) { SetValuParts(valu, true); }
void UnitIcon::SetValuObj(const ZR::Types::Valu::ValuObj& valu) { SetValuParts(valu, false); }

void UnitIcon::SetUnitID(const std::string& unitID) {
    UnitID = unitID;
    const auto* unit = UnitRow(*this, unitID);
    if (!unit) {
        // An empty id, or one without a unit record: no portrait, no frame, no region.
        SetThumbnail("");
        SetRarity(-1);
        SetRegion("");
        return;
    }
    SetThumbnail(unit->GetIconThumbnailImagePath());
    SetRarity(unit->Rarity());
    // The region is read only when the unit has a stat record; otherwise the empty string makes
    // SetRegion take the region icon away.
    SetRegion(unit->GetUnitStat() ? ZR::EnumToString(unit->Region()) : std::string());
}

// Level is stored even when the template has no level text, so the field stays right for readers.
void UnitIcon::SetLevel(std::int32_t level) {
    Level = level;
    Engine::SceneObject* text = Resolve(LevelText);
    if (!text) return;
    // Zero and below hide the text object, and the old string is left in it; a later positive
    // level turns it on again and rewrites it.
    text->SetActive(level > 0);
    if (level > 0) SetTextOf(text, FormatText(gameObject(), "LEVEL", {level}));
}

void UnitIcon::SetLevelSynced(bool synced) {
    _levelSynced = synced;
    if (auto* text = TextAt(LevelText)) text->color = synced ? LevelTextColorSync : LevelTextColorNormal;
}

// A negative rarity means no unit: the frame is returned and no new one is shown. The star row is
// set either way, from the NULL_VAL grade in that case, so it follows the current unit on a reused
// icon.
void UnitIcon::SetRarity(std::int32_t rarity) {
    Rarity = rarity;
    // Returned before Show, so a change of rarity never leaves the former frame behind, even when
    // no new one follows.
    _frame.Return();
    const GameEnums::GradeName grade = rarity < 0 ? GameEnums::GradeName::NULL_VAL : GameData::JsonObject::UnitRarityToGradeName(rarity);
    if (rarity >= 0) _frame.Show("IconComponent/UnitIconComponent/Frames/" + ZR::EnumToString(grade), Resolve(FramePanel));
    SetChildrenActiveBelow(Resolve(StarParent), GameEnums::GradeConvert::NameToUnitTranscendStarCount(grade));
}

// The region name is the last piece of the icon's path, so it has to match a name in the
// RegionIcons folder; an empty one only removes the old icon.
void UnitIcon::SetRegion(const std::string& region) {
    Region = region;
    _regionIcon.Return();
    if (!region.empty()) _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + region, Resolve(RegionIconPanel));
}

// Switching on an already shown mark does nothing, so repeated calls do not take a second object.
// The banned mark and the selectable glow work the same way.
void UnitIcon::SetActiveMemberMark(bool on) {
    if (!on) {
        _memberMark.Return();
    } else if (!_memberMark.shown()) {
        _memberMark.Show("IconComponent/UnitIconComponent/MemberMark", Resolve(FrontLayer));
    }
}

void UnitIcon::SetActiveBannedMark(bool on) {
    if (!on) {
        _bannedMark.Return();
    } else if (!_bannedMark.shown()) {
        _bannedMark.Show("IconComponent/UnitIconComponent/BannedMark", Resolve(FrontLayer));
    }
}

void UnitIcon::SetActiveSelectableAnimation(bool on) {
    if (!on) {
        _selectableAnimation.Return();
    } else if (!_selectableAnimation.shown()) {
        _selectableAnimation.Show("Icons/FX_Hikari", Resolve(FrontLayer));
    }
}

void UnitIcon::SetBadgeAlert(bool badgeOn) {
    // The badge takes a count, so the flag becomes 1 or 0; the flag itself is kept for BadgeOn.
    SetBadge(Badge::ViewType::Alert, badgeOn ? 1 : 0);
    _badgeOn = badgeOn;
}

void UnitIcon::CleanUp() {
    Icon::CleanUp();
    _frame.Return();
    _regionIcon.Return();
    _memberMark.Return();
    _bannedMark.Return();
    _selectableAnimation.Return();
    // A board may have switched the touch panel off through SetActiveTouchPanel, so it is turned
    // on again for the icon's next use.
    SetTouchPanelActive(true);
}

// ---------------------------------------------------------------- AccountIcon

AccountIcon::~AccountIcon() = default;

void AccountIcon::Init(const std::string& portraitID) {
    Icon::Init();
    SetPortrait(portraitID);
}

// Goes from portrait id to portrait row, from the row's unitID to the unit, and from there to the
// thumbnail. A gap at any step gives an empty path and so no picture.
void AccountIcon::SetPortrait(const std::string& portraitID) {
    PortraitID = portraitID;
    const auto* gd = IconEnv::GD(*this);
    const auto* row = gd && !portraitID.empty() ? gd->Get<GameData::JsonObject::UserPortrait>(portraitID) : nullptr;
    const auto* unit = row ? UnitRow(*this, row->unitID) : nullptr;
    SetThumbnail(unit ? unit->GetIconThumbnailImagePath() : std::string());
}

void AccountIcon::CleanUp() {
    Icon::CleanUp();
    SetTouchPanelActive(true);
}

// ---------------------------------------------------------------- MonsterIcon

MonsterIcon::MonsterIcon(const MonsterIcon& o)
    : Icon(o), LevelText(o.LevelText), RegionIconPanel(o.RegionIconPanel), FramePanel(o.FramePanel) {}

MonsterIcon::~MonsterIcon() = default;

void MonsterIcon::Init(const std::string& unitID, std::int32_t level) {
    Icon::Init();
    SetUnitID(unitID);
    SetLevel(level);
}

void MonsterIcon::SetUnitID(const std::string& unitID) {
    UnitID = unitID;
    const auto* unit = UnitRow(*this, unitID);
    SetThumbnail(unit ? unit->GetIconThumbnailImagePath() : std::string());
    // Both parts go back before the early return below, or a unit without stats would keep the
    // former monster's frame and region.
    _frame.Return();
    _regionIcon.Return();
    if (!unit || !unit->GetUnitStat()) return;
    GameEnums::MonType type = unit->MonType();
    // A unit without a usable monster type still gets a frame, the M_NORMAL one.
    if (type == GameEnums::MonType::NONE || type == GameEnums::MonType::NULL_VAL) type = GameEnums::MonType::M_NORMAL;
    _frame.Show("IconComponent/MonsterIconComponent/Frames/" + ZR::EnumToString(type), Resolve(FramePanel));
    // Unlike the type, a missing region has no substitute and shows no icon. The pictures come
    // from the same folder as the hero icons' regions.
    const GameEnums::Region region = unit->Region();
    if (region != GameEnums::Region::NONE && region != GameEnums::Region::NULL_VAL)
        _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + ZR::EnumToString(region), Resolve(RegionIconPanel));
}

// Has no hidden state as UnitIcon's level has: level 0 is formatted and written like any other.
void MonsterIcon::SetLevel(std::int32_t level) {
    Level = level;
    SetTextOf(Resolve(LevelText), FormatText(gameObject(), "LEVEL", {level}));
}

void MonsterIcon::CleanUp() {
    Icon::CleanUp();
    _frame.Return();
    _regionIcon.Return();
}

}  // namespace UI::Icons
