/*
 * Fills the data parts of a hero card from a world entity or a unit record. The entity handlers
 * reduce the entity to its unit record and then take the same path as the record handlers, down to
 * one setter per part that loads a prefab, creates it under the part's own object and keeps a
 * handle to it. Services come from CardEnv, and most setters quietly do nothing when a service or
 * scene object is absent. ValuUnitCard drives several of these parts from one record, and records
 * what it creates so that Clear can take it down again.
 */
#include "game/ui/cards/UnitCardParts.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/world/WorldFacade.h"

namespace UI::UnitCard {

namespace {

// Gives null both for a null entity and for one without unit data, so the entity handlers need
// only one check.
const GameData::JsonObject::Unit* UnitOf(WorldEntity* entity) {
    return entity && entity->hasWorldGDUnit() ? entity->worldGDUnit().GDUnit : nullptr;
}

// A prefab that failed to load arrives as an empty optional and becomes a null object, which lets
// callers pass a load result straight in.
Engine::SceneObject* CreateUnder(Engine::SceneObject& parent, const std::optional<Meta::PrefabAsset>& prefab) {
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

}  // namespace

// ---- thumbnail ----

void UnitThumbnail::OnSetUnitEntityEvent(WorldEntity* entity) {
    // An entity without a unit record leaves the current thumbnail in place; it is not cleared.
    if (const auto* unit = UnitOf(entity)) SetThumbnail(unit->thumbnailPrefabPath);
}
void UnitThumbnail::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    if (unit) SetThumbnail(unit->thumbnailPrefabPath);
}

// The old thumbnail goes before any check, so a null result also means that nothing is shown any
// more.
Engine::SceneObject* UnitThumbnail::SetThumbnail(const std::string& path) {
    ClearThumbnail();
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!assets || !gameObject()) return nullptr;
    // An empty path skips the first load and goes straight to the fallback. A path that yields no
    // prefab ends up there too, and if the fallback does not load either, the part stays empty.
    auto prefab = path.empty() ? std::nullopt : assets->LoadAssetPrefab(path);
    if (!prefab) prefab = assets->LoadAssetPrefab(std::string(kFallback));
    _thumbnail.Set(CreateUnder(*gameObject(), prefab));
    return _thumbnail.get();
}

void UnitThumbnail::ClearThumbnail() { ValuCard::DestroyGameObject(_thumbnail); }

// ---- frame colour ----

void UnitCardFrameColorSetter::OnSetUnitEntityEvent(WorldEntity* entity) {
    if (const auto* unit = UnitOf(entity)) SetByRarity(unit->rarity);
}
void UnitCardFrameColorSetter::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    if (unit) SetByRarity(unit->rarity);
}

// Turns the rarity into a grade name first and throws ZRException when there is none, before any
// frame is touched. A missing scene object or colour component is not an error and returns null.
Engine::SceneObject* UnitCardFrameColorSetter::SetByRarity(std::int32_t rarity) {
    const GameEnums::GradeName grade = GameEnums::GradeConvert::UnitRarityToName(rarity);
    if (grade == GameEnums::GradeName::NULL_VAL)
        throw ZRException("rarity: The unit rarity given is invalid - " + std::to_string(rarity));
    auto* setter = gameObject() ? valuCardFrameColorGrade.ResolveComponent<UI::ValuCardFrameColorGrade>(*gameObject()) : nullptr;
    // The flag is the difference from the relic setter: true asks for the unit-card frame, false
    // for the value-card frame.
    return setter ? setter->Setup(grade, true) : nullptr;
}

// Every relic card takes the frame of relic grade 0 (Common), whatever the relic's own grade.
void RelicCardFrameColorSetter::OnSetRelicDataEvent(const GameData::JsonObject::Relic*) { SetByRelicGrade(0); }
void RelicCardFrameColorSetter::OnSetRelicEntityEvent(WorldEntity*) { SetByRelicGrade(0); }

// Works like SetByRarity, but reads the number on the relic grade scale. The same number must not
// be passed between the two setters, because each has its own conversion.
Engine::SceneObject* RelicCardFrameColorSetter::SetByRelicGrade(std::int32_t grade) {
    const GameEnums::GradeName name = GameEnums::GradeConvert::RelicGradeToName(grade);
    if (name == GameEnums::GradeName::NULL_VAL) throw ZRException("grade: Invalid relic grade given - " + std::to_string(grade) + " ");
    auto* setter = gameObject() ? valuCardFrameColorGrade.ResolveComponent<UI::ValuCardFrameColorGrade>(*gameObject()) : nullptr;
    return setter ? setter->Setup(name, false) : nullptr;
}

// ---- level ----

UnitLevel::~UnitLevel() { RemoveListener(); }

// The part stores the entity's id, not a pointer, and looks the entity up again here. One that is
// gone or disabled is skipped, so this can run from the destructor after the entity has ended. An
// id below 0 means the part was never bound.
void UnitLevel::RemoveListener() {
    if (_worldUnitEid < 0) return;
    if (WorldEntity* e = CardEnv::Of(*this).Entity(_worldUnitEid); e && e->isEnabled())
        e->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
}

// Unregisters from the previous entity before the id is overwritten, since RemoveListener finds
// that entity through the id. The level is then shown at once, without waiting for the first
// change event; an entity with no level component counts as level 0 and shows a dash.
void UnitLevel::SetEntity(WorldEntity* entity) {
    RemoveListener();
    if (!entity) return;
    _worldUnitEid = entity->id().Value;
    entity->AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    SetLevelText(entity->hasWorldUnitFollowLevel() ? entity->worldUnitFollowLevel().Value : 0);
}

void UnitLevel::SetLevelText(std::int32_t level) {
    Engine::Text* text = gameObject() ? Text.ResolveComponent<Engine::Text>(*gameObject()) : nullptr;
    if (!text) return;
    // Levels start at 1, so 0 or less means no level: the LEVEL text is formatted with "-" and the
    // colour is left as it was. Level 12 would be formatted with "12" and go on to the colour
    // choice below.
    if (level < 1) {
        text->text = CardEnv::Of(*this).TextFormat("LEVEL", "-");
        return;
    }
    text->text = CardEnv::Of(*this).TextFormat("LEVEL", std::to_string(level));
    // Without a bound entity, as when ValuUnitCard sets the level directly, there is no sync state
    // to ask for and the text keeps its colour.
    if (_worldUnitEid < 0) return;
    WorldEntity* e = CardEnv::Of(*this).Entity(_worldUnitEid);
    World::WorldFacade* facade = CardEnv::Of(*this).facade;
    // The sync colour needs the entity, the facade and a positive answer; if one of them is
    // lacking, the normal colour is used.
    const bool synced = e && facade && facade->IsUnitLevelSynced(*e);
    text->color = synced ? LevelSyncTextColor : LevelTextColor;
}

// Both arguments are ignored. The level is read again from the bound entity, so the text follows
// that entity's present value.
void UnitLevel::OnWorldUnitFollowLevel(WorldEntity*, int32_t) {
    WorldEntity* e = CardEnv::Of(*this).Entity(_worldUnitEid);
    if (e && e->hasWorldUnitFollowLevel()) SetLevelText(e->worldUnitFollowLevel().Value);
}

// ---- names ----

void UnitNameTextBase::SetNameText(const std::string& textID) {
    // Stored before the object check, so GetNameText returns the id even when no text could be
    // shown.
    textID_ = textID;
    if (!gameObject()) return;
    // LocalizedText wins when the object has it and receives the id itself. A plain Text cannot
    // resolve ids, so it gets the string already looked up.
    if (auto* lt = gameObject()->GetComponent<LocalizedText>())
        lt->SetText(textID);
    else if (auto* t = gameObject()->GetComponent<Engine::Text>()) t->text = CardEnv::Of(*this).Text(textID);
}

void UnitSkinNameText::OnSetUnitEntityEvent(WorldEntity* entity) {
    if (const auto* u = UnitOf(entity)) SetNameText(u->SkinNameTextID);
}
void UnitSkinNameText::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    if (unit) SetNameText(unit->SkinNameTextID);
}
void UnitShortNameText::OnSetUnitEntityEvent(WorldEntity* entity) {
    if (const auto* u = UnitOf(entity)) SetNameText(u->FamilyNameTextID());
}
void UnitShortNameText::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    if (unit) SetNameText(unit->FamilyNameTextID());
}
void UnitNameText::OnSetWorldEntityEvent(WorldEntity* entity) {
    if (const auto* u = UnitOf(entity)) SetNameText(u->FamilyNameTextID());
}

// ---- specialty and skill icons ----

void UnitSpecialtyIcon::OnSetUnitEntityEvent(WorldEntity* entity) { OnSetUnitDataEvent(UnitOf(entity)); }

void UnitSpecialtyIcon::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    // A unit without a stat record leaves the icon as it is.
    if (!unit || !unit->GetUnitStat()) return;
    // A specialty string that does not parse becomes NONE, which then goes through the same row
    // search as the others.
    SetSpecialty(ZR::ParseEnumOr(unit->specialty_s(), GameEnums::Specialty::NONE));
}

Engine::SceneObject* UnitSpecialtyIcon::SetSpecialty(GameEnums::Specialty specialty) {
    Clear();
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!assets || !gameObject()) return nullptr;
    // The first matching row decides, even if its prefab fails to load: the result is then null
    // and the placeholder is not tried.
    for (const PrefabPath& row : PrefabPaths)
        if (row.Specialty == specialty) {
            _icon.Set(CreateUnder(*gameObject(), assets->LoadAssetPrefab("images", row.Path)));
            return _icon.get();
        }
    // No row for the specialty: the placeholder, as for a hero without one.
    SetNone();
    return _icon.get();
}

void UnitSpecialtyIcon::Clear() { ValuCard::DestroyGameObject(_icon); }

void UnitSpecialtyIcon::SetNone() {
    Clear();
    if (Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets; assets && gameObject())
        _icon.Set(CreateUnder(*gameObject(), assets->LoadAssetPrefabUI("Common/RelicSetIcon/NONE")));
}

void UnitActiveSkillIcon::OnSetUnitEntityEvent(WorldEntity* entity) {
    const auto* unit = UnitOf(entity);
    // Unlike the specialty icon, an entity without a unit record removes the icon here, so a
    // reused card does not keep the previous hero's skill.
    if (!unit) {
        ValuCard::DestroyGameObject(_icon);
        return;
    }
    OnSetUnitDataEvent(unit);
}

void UnitActiveSkillIcon::OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit) {
    SetSkillData(unit && unit->GetUnitStat() ? unit->GetDefaultActiveSkill() : nullptr);
}

// Removes the old icon first, so passing null is the way to empty the part. The icon path comes
// from the skill's concept, and a skill without one shows nothing.
void UnitActiveSkillIcon::SetSkillData(const GameData::JsonObject::UnitActiveSkill* skill) {
    ValuCard::DestroyGameObject(_icon);
    const auto* skillConcept = skill ? skill->GetConcept() : nullptr;
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!skillConcept || !assets || !gameObject()) return;
    _icon.Set(CreateUnder(*gameObject(), assets->LoadAssetPrefab("ui_image", "UnitSkillIcons/" + skillConcept->iconPath)));
}

// ---- stars ----

void UnitRarity::SetAwkLv(std::int32_t count) {
    if (count < 0) count = 0;
    // Handles whose object no longer exists are dropped first; otherwise they would count as stars
    // and too few would be created.
    std::erase_if(_stars, [](const CreatedObject& s) { return !s; });
    Engine::SceneObject* star = gameObject() ? PrefabStar.Resolve(*gameObject()) : nullptr;
    // Without a star template nothing is added, but the loop below can still remove stars.
    while (static_cast<std::int32_t>(_stars.size()) < count && star && gameObject()) {
        Engine::SceneObject& copy = Engine::Instantiate(*star, *gameObject(), false);
        // Activated explicitly so that the copy shows even if the template itself is kept
        // inactive.
        copy.SetActive(true);
        CreatedObject c;
        c.Set(&copy);
        _stars.push_back(c);
    }
    while (static_cast<std::int32_t>(_stars.size()) > count) {
        ValuCard::DestroyGameObject(_stars.back());
        _stars.pop_back();
    }
}

// ---- value unit card ----

ValuUnitCard::~ValuUnitCard() {
    m_listGrayScaleTargets.clear();
    m_listClearObjects.clear();
}

// Records an object for Clear, and ignores null so that callers can pass a failed creation. With
// scaleOne the object's local scale is reset to 1, whatever the prefab had.
void ValuUnitCard::Keep(Engine::SceneObject* created, bool scaleOne) {
    if (!created) return;
    if (scaleOne)
        if (auto* rt = created->GetComponent<Engine::RectTransform>()) rt->localScale = {1, 1};
    CreatedObject c;
    c.Set(created);
    m_listClearObjects.push_back(c);
}

// Adds to the card without emptying it, so call Clear before filling the same card with another
// unit, or backgrounds and icons pile up. Region, specialty and skill need the stat record and are
// skipped without it. The level text starts at 1. Grey-scale is not applied here; set it
// afterwards, when the target images exist.
void ValuUnitCard::Initialize(const GameData::JsonObject::Unit& unit) {
    unitGradeName = unit.GradeName();
    SetRarityBackground(unitGradeName);
    SetCardFrame(unit.rarity);
    if (unit.GetUnitStat()) {
        SeteRegionIcon(unit.Region());
        SetSpecailityIcon(unit.Specialty());
        SetActiveSkillIcon(unit);
    }
    SetThumbnail(unit.thumbnailPrefabPath);
    SetUnitSkinName(unit.SkinNameTextID);
    SetUnitShortName(unit.FamilyNameTextID());
    UpdateLevelText(1);
}

void ValuUnitCard::SetRarityBackground(GameEnums::GradeName gradeName) {
    Engine::SceneObject* panel = gameObject() ? m_kRarityBackgroundPanel.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!panel || !assets) return;
    Keep(CreateUnder(*panel, assets->LoadAssetPrefabUI("UnitCard/GradeBackground/" + ZR::EnumToString(gradeName))), true);
}

// The frame's own image and that of its "GradeJewel" child, where present, become grey-scale
// targets. An invalid rarity throws from SetByRarity, which leaves the later steps of Initialize
// undone.
void ValuUnitCard::SetCardFrame(std::int32_t rarity) {
    auto* setter = Part<UnitCardFrameColorSetter>(m_kUnitCardFrameColorSetter);
    if (!setter) return;
    Engine::SceneObject* frame = setter->SetByRarity(rarity);
    if (!frame) return;
    Keep(frame, true);
    if (auto* img = frame->GetComponent<Engine::Image>()) m_listGrayScaleTargets.push_back(img);
    if (Engine::SceneObject* jewel = frame->Find("GradeJewel"))
        if (auto* img = jewel->GetComponent<Engine::Image>()) m_listGrayScaleTargets.push_back(img);
}

std::string ValuUnitCard::GetRegionIconPath(GameEnums::Region region) { return "Common/RegionIcon/" + ZR::EnumToString(region); }

// Without a stat record, skill or concept the result is just the folder prefix "UnitSkillIcons/",
// not an empty string.
std::string ValuUnitCard::GetActiveSkillIconPath(const GameData::JsonObject::Unit& unit) {
    const auto* skill = unit.GetUnitStat() ? unit.GetDefaultActiveSkill() : nullptr;
    const auto* skillConcept = skill ? skill->GetConcept() : nullptr;
    return "UnitSkillIcons/" + (skillConcept ? skillConcept->iconPath : std::string());
}

void ValuUnitCard::SeteRegionIcon(GameEnums::Region region) {
    Engine::SceneObject* panel = gameObject() ? m_kRegionIconPanel.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!panel || !assets) return;
    Engine::SceneObject* icon = CreateUnder(*panel, assets->LoadAssetPrefabUI(GetRegionIconPath(region)));
    if (!icon) return;
    Keep(icon, true);
    // The image may sit on a child of the prefab, hence the search through children.
    if (auto* img = icon->GetComponentInChildren<Engine::Image>(true)) m_listGrayScaleTargets.push_back(img);
}

// The part creates the icon and keeps its own handle; the card records it as well, so Clear
// removes it together with the rest.
void ValuUnitCard::SetSpecailityIcon(GameEnums::Specialty specialty) {
    auto* part = Part<UnitSpecialtyIcon>(m_kUnitSpecialtyIcon);
    if (!part) return;
    Engine::SceneObject* icon = part->SetSpecialty(specialty);
    if (!icon) return;
    Keep(icon, true);
    if (auto* img = icon->GetComponentInChildren<Engine::Image>(true)) m_listGrayScaleTargets.push_back(img);
}

// The skill icon is recorded for Clear but is not a grey-scale target, so it keeps its colours on
// a greyed card.
void ValuUnitCard::SetActiveSkillIcon(const GameData::JsonObject::Unit& unit) {
    Engine::SceneObject* panel = gameObject() ? m_kActiveSkillIconPanel.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = CardEnv::Of(*this).assets;
    if (!panel || !assets) return;
    Keep(CreateUnder(*panel, assets->LoadAssetPrefab("ui_image", GetActiveSkillIconPath(unit))), true);
}

// The thumbnail is not recorded in the card's list: Clear leaves it standing, and the part
// replaces it on the next call.
void ValuUnitCard::SetThumbnail(const std::string& path) {
    if (auto* t = Part<UnitThumbnail>(m_kUnitThumbnail)) t->SetThumbnail(path);
}
void ValuUnitCard::SetUnitSkinName(const std::string& textID) {
    if (auto* t = Part<UnitSkinNameText>(m_kUnitSkinNameText)) t->SetNameText(textID);
}
void ValuUnitCard::SetUnitShortName(const std::string& textID) {
    if (auto* t = Part<UnitShortNameText>(m_kUnitShortNameText)) t->SetNameText(textID);
}
void ValuUnitCard::UpdateLevelText(std::int32_t level) {
    if (auto* l = Part<UnitLevel>(m_kUnitLevel)) l->SetLevelText(level);
}

// Reaches only the images collected so far, so call it after the frame and icons are created. All
// targets share one material object; false assigns a null material, which takes the grey one off.
void ValuUnitCard::SetCardColorScale(bool bIsGrayScale) {
    gray_ = bIsGrayScale;
    const auto material =
        bIsGrayScale ? std::make_shared<const Engine::Material>(Engine::Material{m_kGrayScaleMaterial, true}) : nullptr;
    for (Engine::Image* image : m_listGrayScaleTargets)
        if (image != nullptr) image->material = material;
}

// Greys the card unless the hero's stats show a get count of at least 1: a count of 0 is grey, 1
// is coloured. A missing facade, stats entity or value counts as 0 and so gives grey.
void ValuUnitCard::UpdateCardGrayScale(const std::string& unitID) {
    World::WorldFacade* facade = CardEnv::Of(*this).facade;
    WorldEntity* stats = facade ? facade->GetHeroStatsUnitEntity(unitID) : nullptr;
    std::int32_t got = 0;
    if (stats && stats->hasWorldHeroStatsUnitValues() && stats->worldHeroStatsUnitValues().Value)
        got = stats->worldHeroStatsUnitValues().Value->get;
    SetCardColorScale(got < 1);
}

void ValuUnitCard::Clear() {
    // The targets are raw pointers to images on the objects destroyed next, so they are dropped
    // first. The card can then be filled again with Initialize.
    m_listGrayScaleTargets.clear();
    for (CreatedObject& o : m_listClearObjects) ValuCard::DestroyGameObject(o);
    m_listClearObjects.clear();
}

}  // namespace UI::UnitCard
