/*
 * Fills the unit base info panel from a unit record and runs the grade popup with its button to
 * the village's hall. SetUnitEid finds the record through the World entity and SetUnitByData takes
 * it directly; both end in Fill, which writes skill, specialty and synergy. Both components wire
 * their buttons in Awake, which the filling methods call themselves, so neither depends on having
 * been awakened first. The popup tests the hall when it is initialised and again on the click,
 * then closes the open screens before it raises the menu event.
 */
#include "game/ui/unit/UnitBaseInfo.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/menu/BottomMenus.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {

// A LocalizedText looks the id up; a plain text shows the id itself, as no lookup is made here.
void BaseSetText(Engine::SceneObject* o, const std::string& textID) {
    if (o == nullptr) return;
    if (auto* l = o->GetComponent<UI::LocalizedText>()) {
        l->SetText(textID);
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

void BaseSetPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// The previous icon goes; the new one comes from a bundle's template, none when it is missing.
void BaseIcon(std::weak_ptr<Engine::SceneObject>& held, Engine::SceneObject* parent, const std::string& bundle, const std::string& path) {
    // The icon is removed through its current parent, and the handle is cleared ahead of the
    // checks, so a missing path or factory leaves no icon behind. Only a weak handle to the new
    // icon is kept.
    if (auto icon = held.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    held.reset();
    const UnitEnv& env = UnitEnv::Of(parent);
    if (parent == nullptr || path.empty() || !env.makeIcon) return;
    if (Engine::SceneObject* icon = env.makeIcon(bundle, path, *parent)) held = icon->Weak();
}

// The enum's name is the key for the building. Button state and click both use it, so they ask
// about the same one.
std::string HallName() { return std::string(ZR::EnumToString(GameEnums::VillageBuildings::hall)); }

}  // namespace

// ---- base info ----

std::unique_ptr<Engine::Component> UnitBaseInfo::Clone() const {
    // The copy starts with the original's icon handles and wired flag. Kept handles would let the
    // copy's first Fill destroy the original's icons, and a kept flag would leave its close button
    // without a listener.
    auto c = std::make_unique<UnitBaseInfo>(*this);
    c->_specialtyIcon.reset();
    c->_synergyIcon.reset();
    c->_skillIcon.reset();
    c->wired_ = false;
    return c;
}

void UnitBaseInfo::Awake() {
    // The flag makes repeated calls harmless, which Fill relies on; a second listener would run
    // the close handler twice per click. Without an object the flag stays unset, so a later call
    // can still wire the button.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The listener captures a raw this, so it also holds a weak handle to the object and does
    // nothing once that has gone.
    auto alive = gameObject()->Weak();
    if (auto* close = CloseButton.ResolveComponent<Engine::Button>(*gameObject()))
        close->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickCloseButton();
        });
}

void UnitBaseInfo::SetUnitByData(const GameData::JsonObject::Unit& record) { Fill(record); }

void UnitBaseInfo::SetUnitEid(std::int32_t unitEid) {
    _unitEid = unitEid;
    const UnitEnv& env = UnitEnv::Of(*this);
    WorldEntity* e = env.contexts != nullptr ? ContextsExtensions::GetEntityWithId(env.contexts->world(), unitEid) : nullptr;
    // The id is stored even when no entity or record is found; the panel then keeps its contents.
    if (e != nullptr && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr) Fill(*e->worldGDUnit().GDUnit);
}

// The skill, the specialty and the region synergy of the record; a record without synergy
// shows none rather than reading past its list.
void UnitBaseInfo::Fill(const GameData::JsonObject::Unit& record) {
    Awake();
    Engine::SceneObject* self = gameObject();
    const auto* stat = record.GetUnitStat();
    if (self == nullptr || stat == nullptr) return;
    const UnitEnv& env = UnitEnv::Of(*this);
    // Game data is optional: without it the skill name falls back to its text id and the synergy
    // counts as absent.
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    // The record's default skill is used, so the hero's level plays no part and both entry points
    // show the same.
    const auto* skill = record.GetDefaultActiveSkill();
    const auto* skillConcept = skill != nullptr ? skill->GetConcept() : nullptr;
    BaseIcon(_skillIcon, SkillIconPanel.Resolve(*self), "ui_image", skillConcept != nullptr ? "UnitSkillIcons/" + skillConcept->iconPath : "");
    Engine::SceneObject* skillName = SkillNameText.Resolve(*self);
    auto* skillNameText = skillName != nullptr ? skillName->GetComponent<UI::LocalizedText>() : nullptr;
    // A concept is reached only through a skill, so testing the concept also covers the use of
    // skill->id.
    if (skillNameText != nullptr && gameData != nullptr && skillConcept != nullptr) {
        skillNameText->SetActiveSkillNameText(*gameData, skill->id);
    } else {
        BaseSetText(skillName, skillConcept != nullptr ? skillConcept->NameTextID() : std::string());
    }
    BaseSetPlain(SkillDescText.Resolve(*self), skill != nullptr ? skill->GetDescText() : std::string());
    BaseIcon(_specialtyIcon, SpecialtyIconPanel.Resolve(*self), "images", "Specialties/" + stat->specialty);
    BaseSetText(SpecialtyNameText.Resolve(*self), "UNIT_SPECIALTY_NAME_" + stat->specialty);
    BaseSetText(SpecialtyDescText.Resolve(*self), "UNIT_SPECIALTY_DESC_" + stat->specialty);
    // The emptiness test has to come before front(). Of several synergies only the first is shown.
    const auto* synergy = gameData != nullptr && !stat->synergyIDs.empty()
                              ? gameData->Get<GameData::JsonObject::Synergy>(stat->synergyIDs.front())
                              : nullptr;
    BaseIcon(_synergyIcon, SynergyIconPanel.Resolve(*self), "ui", synergy != nullptr ? synergy->iconPrefabPath : "");
    BaseSetText(SynergyNameText.Resolve(*self), synergy != nullptr ? synergy->NameTextID() : std::string());
    BaseSetText(SynergyDescText.Resolve(*self), synergy != nullptr ? synergy->DescTextID() : std::string());
    // Collects the effects of every tier; a null tier counts as an empty list.
    std::string lines;
    if (synergy != nullptr)
        for (const auto* tier : synergy->SynergyEffects)
            for (const auto* effect : tier != nullptr ? tier->Effects : std::vector<const GameData::JsonObject::PassiveEffect*>{}) {
                if (effect == nullptr) continue;
                // The break goes before a line and only once there is text, so three effects with
                // texts are joined by two breaks and none trails.
                if (!lines.empty()) lines += "\n";
                lines += effect->GetEffectTextFull().value_or(std::string());
            }
    BaseSetPlain(SynergyDetailDescText.Resolve(*self), lines);
}

// ---- the grade popup ----

std::unique_ptr<Engine::Component> UnitBaseInfoGradePopup::Clone() const {
    // The copy has to add its own listeners, because those of the original call the original.
    auto c = std::make_unique<UnitBaseInfoGradePopup>(*this);
    c->wired_ = false;
    return c;
}

void UnitBaseInfoGradePopup::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    auto alive = gameObject()->Weak();
    if (auto* close = CloseButton.ResolveComponent<Engine::Button>(*gameObject()))
        close->onClick.AddListener([this, alive] {
            if (!alive.expired()) CloseModal();
        });
    if (auto* go = m_kGoToTempleButton.ResolveComponent<Engine::Button>(*gameObject()))
        go->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickGoToTempleButton();
        });
}

// The content unlock and the state of the building are separate conditions, and both must hold.
// Without a World the hall counts as out of reach.
bool UnitBaseInfoGradePopup::IsHallReachable() const {
    World::WorldFacade* w = UnitEnv::Of(*this).world;
    return w != nullptr &&
           UIContentsUnlockHelper::Of(*this).IsUnlockedContent(UnlockContentsType::VILLAGE_UI_TEMPLE_OPEN) &&
           World::IsVillageBuildingOpen(*w, HallName());
}

void UnitBaseInfoGradePopup::Initialize() {
    Awake();
    // The state is set once here and does not follow later changes, which is why the click tests
    // the conditions again.
    if (auto* go = m_kGoToTempleButton.ResolveComponent<Engine::Button>(*gameObject())) go->interactable = IsHallReachable();
}

void UnitBaseInfoGradePopup::OnClickGoToTempleButton() {
    // Goes on only when the helper returns true.
    if (!UIContentsUnlockHelper::Of(*this).TryShowToastMessageByLockContent(UnlockContentsType::VILLAGE_UI_TEMPLE_OPEN))
        return;
    const UnitEnv& env = UnitEnv::Of(*this);
    UIBattle* hub = UIBattle::Of(*this);
    if (env.world == nullptr || hub == nullptr) return;
    if (!World::IsVillageBuildingOpen(*env.world, HallName())) {
        if (env.toast) env.toast("LOCKED_TOUCH_UNLOCK_TEMPLE");
        return;
    }
    // Every screen over the tabs goes (this popup and the unit detail under it among them); the
    // bottom menu then takes the player to the village's hall.
    UI::EventManager* bus = env.bus;
    // Closing may destroy this popup, so the bus was fetched beforehand and nothing after this
    // call uses a member. The event comes last, and its handler captures nothing from the popup.
    hub->ForceCloseAllMenusAndModals();
    if (bus != nullptr)
        bus->TriggerEvent<UI::IBottomMenuEventHandler>(
            [](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuVillageForceGoToTemple(); });
}

}  // namespace UI::Unit
