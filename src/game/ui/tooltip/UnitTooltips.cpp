// The unit detail boxes: passive skill, role, region and active skill of a World unit, filled
// anew from the game data on every Init.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/world/WorldFacade.h"

namespace UI::Tooltip {
namespace unit_tooltips {

using GameData::JsonObject::PassiveSkill_V3;
using GameData::JsonObject::UnitActiveSkill;
using ZR::Text::FormatArg;

// The environment holds a function, not the queries themselves, so it is called on every use. The
// function may be unset or return null, and callers have to test the result.
template <class At>
const Meta::GameDataQueries* Queries(const At& at) {
    const auto& q = UnitTooltipEnv::Of(at).queries;
    return q ? q() : nullptr;
}

// A text id through the text service, formatted with the values; the id itself without one.
std::string TextOf(const Engine::SceneObject* at, std::string_view id, std::initializer_list<FormatArg> values = {}) {
    const Meta::TextService* text = TextEnv::Of(at).text;
    if (!text) return std::string(id);
    // An empty value list goes to the lookup without values, so texts that take none skip the
    // formatting overload.
    return values.size() == 0 ? text->Get(id) : text->Get(id, std::span<const FormatArg>(values.begin(), values.size()));
}

// Resolves a reference relative to the box's own object. A box without an object, or a reference
// that leads nowhere, gives null, and the setters below then do nothing.
Engine::SceneObject* At(const Engine::Component& box, const Engine::ObjectRef& ref) {
    return box.gameObject() ? ref.Resolve(*box.gameObject()) : nullptr;
}

// Writes a finished text.
void SetPlain(const Engine::Component& box, const Engine::ObjectRef& ref, const std::string& shown) {
    if (Engine::SceneObject* o = At(box, ref))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = shown;
}

// A localised text: the part's own LocalizedText looks the id up; a part with a plain text
// gets the looked-up text.
void SetLocalized(const Engine::Component& box, const Engine::ObjectRef& ref, std::string_view id,
                  std::initializer_list<FormatArg> values = {}) {
    Engine::SceneObject* o = At(box, ref);
    if (!o) return;
    // The localised component takes precedence and ends the call. It receives the id and the
    // values, not a looked-up text, and a plain text on the same object is left alone.
    if (auto* localized = o->GetComponent<LocalizedText>()) {
        localized->SetText(id, std::span<const FormatArg>(values.begin(), values.size()));
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = TextOf(o, id, values);
}

void Show(const Engine::Component& box, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = At(box, ref)) o->SetActive(on);
}

// The box holds its icon weakly, so an icon that has already gone is simply forgotten. The locked
// pointer keeps the object alive while its parent destroys it; an icon without a parent is only
// released from the box.
void DestroyShown(std::weak_ptr<Engine::SceneObject>& icon) {
    if (auto shown = icon.lock())
        if (Engine::SceneObject* parent = shown->parent()) parent->DestroyChild(*shown);
    icon.reset();
}

// Destroys the shown icon, then shows the template under the panel when it exists.
void ShowIcon(const Engine::Component& box, const Engine::ObjectRef& panelRef, std::weak_ptr<Engine::SceneObject>& icon,
              const std::optional<Meta::PrefabAsset>& prefab) {
    // The old icon goes before the checks, so a missing panel or template leaves the panel without
    // an icon instead of with the icon of the previous unit or skill.
    DestroyShown(icon);
    Engine::SceneObject* panel = At(box, panelRef);
    if (!panel || !prefab || !prefab->prefab()) return;
    icon = prefab->CreateInst(*panel, false).Weak();
}

template <class At>
std::optional<Meta::PrefabAsset> Prefab(const At& at, const std::string& bundle, const std::string& subPath) {
    Meta::IEngineAssetService* assets = UnitTooltipEnv::Of(at).assets;
    return assets ? assets->LoadAssetPrefab(bundle, subPath) : std::nullopt;
}

// Eight upper-case hexadecimal digits: red, green, blue, alpha.
std::string Hex(const Engine::Color& c) {
    // Clamping keeps each channel within two digits: 1.5 becomes 1.0 and gives FF, where an
    // unclamped 383 would need three digits. Rounding is to the nearest step, so 0.5 gives 127.5,
    // then 128, written as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Eight digits and the terminating null character.
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

// The full texts of the effects, each followed by a line break.
std::string EffectLines(const PassiveSkill_V3* skill) {
    // Null effects and effects without a full text add nothing, not even a break. The break after
    // the last line lets callers append the unlock line directly.
    std::string body;
    if (!skill) return body;
    for (const auto* effect : skill->Effects)
        if (effect)
            if (auto line = effect->GetEffectTextFull()) body += *line + "\n";
    return body;
}

template <class At>
WorldEntity* UnitEntity(const At& at, std::int32_t eid) {
    World::WorldFacade* world = UnitTooltipEnv::Of(at).world;
    // A negative id stands for no World unit; InitByData relies on this when it sets -1.
    return world && eid >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr;
}

template <class At>
const GameData::JsonObject::Unit* GDUnitOf(const At& at, std::int32_t eid) {
    WorldEntity* e = UnitEntity(at, eid);
    return e && e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
}

template <class At>
std::int32_t HeroLevelOf(const At& at, std::int32_t eid) {
    WorldEntity* e = UnitEntity(at, eid);
    // A unit that is missing or has no follow level counts as level 0.
    return e && e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0;
}

// The sub-specialty; NONE when the record names none or an unknown one.
GameEnums::Specialty SubspecialtyOf(const GameData::JsonObject::Unit& unit) {
    // The stat block and the name are tested before the conversion, which throws for a name it
    // does not know; the catch turns that into NONE, so callers have one case to handle.
    if (!unit.GetUnitStat() || unit.subspecialty_s().empty()) return GameEnums::Specialty::NONE;
    try {
        return unit.Subspecialty();
    } catch (const std::exception&) {
        return GameEnums::Specialty::NONE;
    }
}

}  // namespace unit_tooltips

using namespace unit_tooltips;


// ----- passive skill -----

void UnitDetailInfoPassiveSkillTooltip::Init(std::int32_t unitEid, const std::string& passiveSkillID) {
    _unitEid = unitEid;
    // ShownUnit prefers a record over the World unit, so a record left from InitByData has to be
    // cleared or it would hide the unit given here.
    recordUnit_ = nullptr;
    _passiveSkillID = passiveSkillID;
    Refresh();
}

// Each step works out unit, record and level again for itself and none hands a result to the next.
// The unit and the skill id must therefore be set before this runs.
void UnitDetailInfoPassiveSkillTooltip::Refresh() {
    UpdateSkillIconPanel();
    UpdateSkillNameText();
    UpdateSkillLevelText();
    UpdateSkillLevelDescText();
    UpdateNextSkillLevelDescPanel();
    UpdateNextSkillLevelText();
    UpdateNextSkillLevelDescText();
    UpdateLockedPanel();
}

namespace unit_tooltips {
// Reads the record from the game data the unit itself belongs to; no unit or no game data gives
// null, which callers treat as no skill.
const PassiveSkill_V3* Record(const GameData::JsonObject::Unit* unit, const std::string& id) {
    return unit && unit->GameData() ? unit->GameData()->Get<PassiveSkill_V3>(std::string_view(id)) : nullptr;
}
}  // namespace unit_tooltips

std::int32_t UnitDetailInfoPassiveSkillTooltip::GetSkillLevel() const {
    const auto* unit = ShownUnit();
    const PassiveSkill_V3* r = Record(unit, _passiveSkillID);
    const Meta::GameDataQueries* q = Queries(*this);
    if (!r || !q) return 0;
    const std::int32_t heroLevel = HeroLevelOf(*this, _unitEid);
    for (const PassiveSkill_V3* s : q->GetV3PassiveSkillsByUnit(unit->id))
        if (s && s->skillNo == r->skillNo && heroLevel >= q->GetPassiveSkillV3OpenLv(s->skillNo, s->skillLv)) return r->skillLv;
    // Level 0 means locked: the text steps then show level 1 in the inactive colour and the locked
    // panel appears.
    return 0;
}

// The stored id serves only to find the skill number; the row returned is the one of that number
// at the asked level. A level without a row gives null, which is how HasNextLevel notices the end.
const PassiveSkill_V3* UnitDetailInfoPassiveSkillTooltip::GetSkill(std::int32_t level) const {
    const auto* unit = ShownUnit();
    const PassiveSkill_V3* r = Record(unit, _passiveSkillID);
    const Meta::GameDataQueries* q = Queries(*this);
    if (!r || !q) return nullptr;
    for (const PassiveSkill_V3* s : q->GetV3PassiveSkillsByUnit(unit->id))
        if (s && s->skillNo == r->skillNo && s->skillLv == level) return s;
    return nullptr;
}

// A locked skill is already shown as level 1, so its next level is 2 and not 1. Level 0 gives 2,
// level 1 gives 2 and level 3 gives 4.
std::int32_t UnitDetailInfoPassiveSkillTooltip::GetNextSkillLevel() const {
    const std::int32_t level = GetSkillLevel();
    return level < 1 ? 2 : level + 1;
}

// Without a record or queries the answer is false, so callers must not read false as proof that a
// further level exists; HasNextLevel also looks for the row.
bool UnitDetailInfoPassiveSkillTooltip::IsSkillLevelMax(std::int32_t level) const {
    const PassiveSkill_V3* r = Record(ShownUnit(), _passiveSkillID);
    const Meta::GameDataQueries* q = Queries(*this);
    return r && q && level >= q->GetPassiveSkillMaxLv(r->skillNo);
}

// Both tests are needed. A locked skill with a single level is at 0, below its maximum of 1, yet
// its next level 2 has no row, so the answer is false.
bool UnitDetailInfoPassiveSkillTooltip::HasNextLevel() const {
    return !IsSkillLevelMax(GetSkillLevel()) && GetSkill(GetNextSkillLevel()) != nullptr;
}

// A missing record or concept still goes through ShowIcon without a template, which removes the
// icon shown before.
void UnitDetailInfoPassiveSkillTooltip::UpdateSkillIconPanel() {
    const PassiveSkill_V3* r = Record(ShownUnit(), _passiveSkillID);
    const auto* skillConcept = r && r->GameData() ? r->GameData()->Get<GameData::JsonObject::UnitPassiveSkillConcept>(std::string_view(r->conceptID)) : nullptr;
    ShowIcon(*this, IconPanel, _icon,
             skillConcept ? Prefab(*this, "ui_image", "UnitPsvSkillIcon/" + skillConcept->iconPath) : std::nullopt);
}

void UnitDetailInfoPassiveSkillTooltip::UpdateSkillNameText() {
    const PassiveSkill_V3* r = Record(ShownUnit(), _passiveSkillID);
    if (r) SetPlain(*this, NameText, TextOf(gameObject(), "UPN_" + r->conceptID));
}

void UnitDetailInfoPassiveSkillTooltip::UpdateSkillLevelText() {
    const std::int32_t level = GetSkillLevel();
    std::string shown;
    if (level < 1) {
        shown = "<color=#" + Hex(InactiveColor) + ">" +
                TextOf(gameObject(), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {1}) + "</color>";
    } else {
        shown = "<color=#" + Hex(ActiveColor) + ">" +
                TextOf(gameObject(), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {level}) + "</color>";
        // The maximum line is added after the closing colour tag and so keeps the text's own
        // colour.
        if (IsSkillLevelMax(level)) shown += "\n" + TextOf(gameObject(), "PASSIVE_SKILL_MAX_LEVEL_FORMAT");
    }
    SetPlain(*this, LevelText, shown);
}

void UnitDetailInfoPassiveSkillTooltip::UpdateSkillLevelDescText() {
    const std::int32_t level = GetSkillLevel();
    // A locked skill is described by its level 1 row, in step with the level text.
    const PassiveSkill_V3* skill = GetSkill(level < 1 ? 1 : level);
    std::string body = EffectLines(skill);
    const Meta::GameDataQueries* q = Queries(*this);
    // The unlock line belongs to a locked skill only, and it goes into the body before the colour
    // tag is wrapped around the whole.
    if (level < 1 && skill && q)
        body += TextOf(gameObject(), "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT",
                       {q->GetPassiveSkillV3OpenLv(skill->skillNo, skill->skillLv)});
    SetPlain(*this, DescText, "<color=#" + Hex(level < 1 ? InactiveColor : ActiveColor) + ">" + body + "</color>");
}

void UnitDetailInfoPassiveSkillTooltip::UpdateNextSkillLevelDescPanel() { Show(*this, NextSkillLevelDescPanel, HasNextLevel()); }

void UnitDetailInfoPassiveSkillTooltip::UpdateNextSkillLevelText() {
    // Without a next level the old text stays in place, as the panel step hides
    // NextSkillLevelDescPanel by the same test.
    if (HasNextLevel())
        SetPlain(*this, NextLevelText,
                 TextOf(gameObject(), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {GetNextSkillLevel()}));
}

void UnitDetailInfoPassiveSkillTooltip::UpdateNextSkillLevelDescText() {
    if (!HasNextLevel()) return;
    // HasNextLevel has just found this very row, so the pointer is used without a test. Loosening
    // that check would make the lines below dereference null.
    const PassiveSkill_V3* next = GetSkill(GetNextSkillLevel());
    const Meta::GameDataQueries* q = Queries(*this);
    const std::int32_t openLevel = q ? q->GetPassiveSkillV3OpenLv(next->skillNo, next->skillLv) : 0;
    SetPlain(*this, NextLevelDescText,
             EffectLines(next) + TextOf(gameObject(), "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", {openLevel}));
}

void UnitDetailInfoPassiveSkillTooltip::UpdateLockedPanel() { Show(*this, LockedPanel, GetSkillLevel() < 1); }

const GameData::JsonObject::Unit* UnitDetailInfoPassiveSkillTooltip::ShownUnit() const {
    return recordUnit_ != nullptr ? recordUnit_ : GDUnitOf(*this, _unitEid);
}

// No World unit: the hero level is 0, so the skill shows its first level still to open.
void UICollectBookPassiveSkillTooltip::InitByData(const GameData::JsonObject::Unit& record, const std::string& passiveSkillID) {
    _unitEid = -1;
    _passiveSkillID = passiveSkillID;
    // Only the address is kept, and later refreshes read through it, so the record has to outlive
    // its use by this box or be replaced by another Init or InitByData.
    recordUnit_ = &record;
    Refresh();
}

// ----- the unit boxes -----

void UnitTooltipBase::Init(std::int32_t unitEid) { _unitEid = unitEid; }
// The record is looked up on each call and not held, so the unit boxes must run the base Init
// first; a unit that has left the World gives null.
const GameData::JsonObject::Unit* UnitTooltipBase::GDUnit() const { return GDUnitOf(*this, _unitEid); }
std::int32_t UnitTooltipBase::HeroLevel() const { return HeroLevelOf(*this, _unitEid); }

void RoleTooltip::Init(std::int32_t unitEid) {
    UnitTooltipBase::Init(unitEid);
    const auto* unit = GDUnit();
    // The stat block is needed to the end of the method, where the attack delay is read from it
    // without another test.
    if (!unit || !unit->GetUnitStat()) return;
    const std::string& specialty = unit->specialty_s();
    // Specialty: its icon, its name inside the name frame text, the family's description.
    ShowIcon(*this, SpecialtyIconPanel, _specialtyIcon, Prefab(*this, "images", "Specialties/" + specialty));
    // Two lookups are nested: the specialty's own name is fetched first and then passed as the
    // value of the surrounding text.
    SetLocalized(*this, SpecialtyNameText, "UNIT_SPECIALTY_NAME",
                 {TextOf(gameObject(), "UNIT_SPECIALTY_NAME_" + specialty)});
    SetLocalized(*this, SpecialtyDescText, "BAD_" + unit->family);
    // Sub-specialty: filled, though its block stays hidden.
    const GameEnums::Specialty sub = SubspecialtyOf(*unit);
    // The name is taken only when the conversion succeeded, so an unknown sub-specialty is treated
    // like none and never becomes part of an asset path or text id.
    const bool hasSub = sub != GameEnums::Specialty::NONE;
    const std::string subName = hasSub ? unit->subspecialty_s() : std::string();
    Show(*this, SubspecialtyPanel, false);
    Show(*this, SubspecialtyIconPanel, hasSub);
    // ShowIcon runs only for a unit that has a sub-specialty, so the icon of the previous unit
    // must be removed here for the other case.
    DestroyShown(_subSpecialtyIcon);
    if (hasSub)
        ShowIcon(*this, SubspecialtyIconSlot, _subSpecialtyIcon, Prefab(*this, "images", "Specialties/" + subName));
    if (hasSub) {
        SetLocalized(*this, SubspecialtyNameText, "UNIT_SPECIALTY_SUB_NAME",
                     {TextOf(gameObject(), "UNIT_SPECIALTY_SUB_" + subName)});
        SetLocalized(*this, SubspecialtyDescText, "UNIT_SPECIALTY_SUB_DESC_" + subName);
    } else {
        SetPlain(*this, SubspecialtyNameText, "");
        SetPlain(*this, SubspecialtyDescText, "");
    }
    SetPlain(*this, AttackSpeedText, TextOf(gameObject(), "UNIT_BASIC_ATTACK_DELAY", {unit->GetUnitStat()->atkDelay}));
}

void RegionTooltip::Init(std::int32_t unitEid) {
    UnitTooltipBase::Init(unitEid);
    const auto* unit = GDUnit();
    // Removed ahead of the checks, so a unit without a region synergy does not keep the icon of
    // the one shown before.
    DestroyShown(_synergyIcon);
    if (!unit || !unit->GetUnitStat() || unit->synergyIDs_s().empty() || !unit->GameData()) return;
    // Only the first synergy id is shown; the list was checked for entries above, which makes
    // front() valid. A unit with two ids shows the first.
    const auto* synergy = unit->GameData()->Get<GameData::JsonObject::Synergy>(std::string_view(unit->synergyIDs_s().front()));
    if (!synergy) return;
    Meta::IEngineAssetService* assets = UnitTooltipEnv::Of(*this).assets;
    ShowIcon(*this, SynergyIconPanel, _synergyIcon, assets ? assets->LoadAssetPrefabUI(synergy->iconPrefabPath) : std::nullopt);
    SetLocalized(*this, SynergyNameText, synergy->NameTextID());
    SetLocalized(*this, SynergyDescText, synergy->DescTextID());
    // Every tier's passive effects, one line each, written by the detail's localised text.
    std::vector<std::string> tiers;
    for (const auto* tier : synergy->SynergyEffects)
        if (tier) tiers.push_back(tier->id);
    // This part needs a LocalizedText, which receives the tier ids and the game data to build the
    // lines from; unlike the name and description, a plain text here gets nothing.
    if (Engine::SceneObject* o = At(*this, SynergyDetailDescText))
        if (auto* localized = o->GetComponent<LocalizedText>()) localized->SetSynergyDescText(*unit->GameData(), tiers);
}

// Picks the row by the hero's level, while GetSkillBySkillLevel picks it by the skill's own level.
// Init uses the first for what the unit has now and the second to describe a given level.
const UnitActiveSkill* SkillTooltip::GetSkillByUnitLevel(std::int32_t unitLv) const {
    const auto* unit = GDUnit();
    const Meta::GameDataQueries* q = Queries(*this);
    return unit && q ? q->GetActiveSkillForUnit(unit->id, unitLv) : nullptr;
}

const UnitActiveSkill* SkillTooltip::GetSkillBySkillLevel(std::int32_t skillLv) const {
    const auto* unit = GDUnit();
    const Meta::GameDataQueries* q = Queries(*this);
    return unit && q ? q->GetActiveSkillBySkillLevel(unit->id, skillLv) : nullptr;
}

// No row for the hero's level gives 0, which Init shows as level 1.
std::int32_t SkillTooltip::GetSkillLevel() const {
    const UnitActiveSkill* skill = GetSkillByUnitLevel(HeroLevel());
    return skill ? skill->skillLv : 0;
}

std::int32_t SkillTooltip::GetNextSkillLevel() const {
    const std::int32_t level = GetSkillLevel();
    return level < 1 ? 2 : level + 1;
}

// Works out the highest level by scanning the rows of the unit's skill group. The flag lets the
// first match set the start value, whatever it is, and makes a group without rows answer false.
// With rows 1, 2 and 3, level 3 is the maximum and level 0 is not.
bool SkillTooltip::IsSkillLevelMax(std::int32_t level) const {
    const auto* unit = GDUnit();
    if (!unit || !unit->GetUnitStat() || !unit->GameData()) return false;
    std::int32_t highest = 0;
    bool any = false;
    for (const auto* row : unit->GameData()->GetList<UnitActiveSkill>())
        if (row && row->groupID == unit->activeSkillID_s()) {
            highest = any ? std::max(highest, row->skillLv) : row->skillLv;
            any = true;
        }
    return any && level == highest;
}

void SkillTooltip::Init(std::int32_t unitEid) {
    UnitTooltipBase::Init(unitEid);
    const auto* unit = GDUnit();
    if (!unit || !unit->GetUnitStat()) return;
    const UnitActiveSkill* current = GetSkillByUnitLevel(HeroLevel());
    const auto* skillConcept = current ? current->GetConcept() : nullptr;
    ShowIcon(*this, IconPanel, _icon,
             skillConcept ? Prefab(*this, "ui_image", "UnitSkillIcons/" + skillConcept->iconPath) : std::nullopt);
    if (current) SetPlain(*this, NameText, TextOf(gameObject(), "UAN_" + current->conceptID));
    SetPlain(*this, SkillCooltimeText,
             TextOf(gameObject(), "UNIT_SKILL_COOL_TIME", {unit->GetUnitStat()->skillCooltime}));
    const std::int32_t level = GetSkillLevel();
    std::string levelText =
        TextOf(gameObject(), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {level < 1 ? 1 : level});
    // The level test keeps a skill shown as level 1 only for want of an open one from being marked
    // as complete.
    if (level >= 1 && IsSkillLevelMax(level)) levelText += "\n" + TextOf(gameObject(), "ACTIVE_SKILL_MAX_LEVEL_FORMAT");
    SetPlain(*this, LevelText, levelText);
    // A skill row without its skillConcept has no description.
    auto describe = [](const UnitActiveSkill* skill) -> std::string {
        if (!skill || !skill->GetConcept()) return {};
        return skill->GetDescText();
    };
    SetLocalized(*this, DescText, describe(GetSkillBySkillLevel(level < 2 ? 1 : level)));
    // The level 1 row serves as the sign that the unit has skill rows at all. The panel is
    // switched before the return below, so a unit without rows gets it hidden.
    const bool hasRecords = GetSkillBySkillLevel(1) != nullptr;
    Show(*this, NextSkillLevelDescPanel, hasRecords && !IsSkillLevelMax(level));
    if (!hasRecords) return;
    // This also runs at the highest level, where the panel is already hidden. A next level without
    // a row gives an empty description, since describe accepts null.
    const std::int32_t next = GetNextSkillLevel();
    SetPlain(*this, NextLevelText, TextOf(gameObject(), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {next}));
    // The unlock level is asked for by skill level alone, where the passive box also passes the
    // skill number.
    const Meta::GameDataQueries* q = Queries(*this);
    SetLocalized(*this, NextLevelDescText,
                 describe(GetSkillBySkillLevel(next)) + "\n" +
                     TextOf(gameObject(), "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT",
                            {q ? q->GetActiveSkillOpenLevelBySkillLevel(next) : 0}));
}

}  // namespace UI::Tooltip
