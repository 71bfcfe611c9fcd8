/*
 * Drives the detail screen of one unit: it fills labels, icons, stat rows and buttons from the
 * unit's World entity and handles taps for levelling, navigation, locking, tabs and tooltips. Init
 * and ReplaceUnitEid choose the unit through UnsetUnitEid and SetUnitEid, which move the entity
 * listeners from the old entity to the new one before RefreshAll redraws. LevelUp pays, raises the
 * body level and keeps a marker entity, while the follow-level listener later redraws the
 * level-bound parts and queues the skill banners that Update plays. The entity is looked up by
 * _unitEid at each use, and listenedOn_ records which entity holds the listeners.
 */
#include "game/ui/unit/UnitDetailInfo.h"

#include "contexts/WorldListeners.h"

#include "game/ui/framework/UnitGearPorts.h"

#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitGrowthBanners.h"
#include "game/ui/unit/UnitHashtags.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/unit/UnitStats.h"
#include "game/ui/unit/UnitViewWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/menu/BadgeDots.h"
#include "platform/engine/ParamAnimator.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEvents.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/TextService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {

using ZR::Types::Valu::ValuObj;
using ButtonState = UI::ButtonComponents::DarkableButton::ButtonState;

// The transcend star slots each transcend grade lights.
std::vector<std::int32_t> LitStarSlots(GameEnums::GradeName grade) {
    // The values are indices into TranscendStars, not a star count: Transcend2 lights slots 1 and
    // 2 and leaves slot 0 dark, while Transcend1 lights slot 0 alone. Grades outside these five
    // give an empty list, which makes UpdateGrade switch the stars off.
    switch (grade) {
        case GameEnums::GradeName::Transcend1: return {0};
        case GameEnums::GradeName::Transcend2: return {1, 2};
        case GameEnums::GradeName::Transcend3: return {0, 1, 2};
        case GameEnums::GradeName::Transcend4: return {1, 2, 3, 4};
        case GameEnums::GradeName::Transcend5: return {0, 1, 2, 3, 4};
        default: return {};
    }
}

// The follow level is the one that prices, maximum checks and skill lookups read. LevelUp doesn't
// write it; the screen learns of a change through OnWorldUnitFollowLevel. A unit without the
// component counts as level 0.
std::int32_t FollowLevel(WorldEntity& e) { return e.hasWorldUnitFollowLevel() ? e.worldUnitFollowLevel().Value : 0; }
// The body level is what LevelUp writes at once, so during a burst of taps it can be ahead of the
// follow level.
std::int32_t BodyLevel(WorldEntity& e) { return e.hasWorldUnitBodyLevel() ? e.worldUnitBodyLevel().Value : 0; }
// Null when the entity carries no record component, so callers test the result before reading it.
const GameData::JsonObject::Unit* Record(WorldEntity& e) { return e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr; }

}  // namespace

// The scene references and settings are copied one by one, so a new field of that kind must be
// added to this list or a copied screen loses it. Run-time state such as wired_, listenedOn_,
// gearListenedOn_ and the icon handles is left out on purpose of its use: a copy has to wire its
// own controls and register its own listeners.
UnitDetailInfo::UnitDetailInfo(const UnitDetailInfo& o)
    : UI::MenuUI(o),
      IWorldUnitFollowLevelListener(),
      IWorldConfLockedListener(),
      IWorldGDUnitListener(),
      IWorldUnitUpperPassiveSkillLevelUpAvailListener(),
      IWorldUnitGearPartGAListener(),
      IWorldUnitGearPartGBListener(),
      IWorldUnitGearPartGCListener(),
      IWorldGearAnyUpgradeListener(),
      IWorldGearAnyMCItemIDListener(),
      UI::IUnitGearChangeEventHandler(),
      NameText(o.NameText),
      SkinNameText(o.SkinNameText),
      LevelText(o.LevelText),
      MaxLevelText(o.MaxLevelText),
      MaxLevelPanel(o.MaxLevelPanel),
      PowerText(o.PowerText),
      gradeText(o.gradeText),
      SkillNameText(o.SkillNameText),
      SkillLevelText(o.SkillLevelText),
      BackgroundImage(o.BackgroundImage),
      DefaultPartyMemberTag(o.DefaultPartyMemberTag),
      LevelUpSyncButton(o.LevelUpSyncButton),
      EmptyAdditionalAbilityTextPanel(o.EmptyAdditionalAbilityTextPanel),
      AscendButtonPanel(o.AscendButtonPanel),
      AscendAlarmTextPanel(o.AscendAlarmTextPanel),
      LevelUpAvailableMark(o.LevelUpAvailableMark),
      CostBoard(o.CostBoard),
      LevelUpButton(o.LevelUpButton),
      LockingDevice(o.LockingDevice),
      ADRateIcon(o.ADRateIcon),
      APRateIcon(o.APRateIcon),
      PrevButton(o.PrevButton),
      NextButton(o.NextButton),
      CloseButton(o.CloseButton),
      OpenUnitDetailStatInfoButton(o.OpenUnitDetailStatInfoButton),
      SpecialtyIconPanel(o.SpecialtyIconPanel),
      SpecialtyText(o.SpecialtyText),
      SynergyIconPanel(o.SynergyIconPanel),
      SynergyText(o.SynergyText),
      SkillIconPanel(o.SkillIconPanel),
      LookUnitRTRawImage(o.LookUnitRTRawImage),
      ActiveSkillLevelUpAnimation(o.ActiveSkillLevelUpAnimation),
      PassiveSkillGainAnimation(o.PassiveSkillGainAnimation),
      StatRows(o.StatRows),
      TranscendStars(o.TranscendStars),
      PassiveSkillRows(o.PassiveSkillRows),
      UpperPassiveSkillIconBoard(o.UpperPassiveSkillIconBoard),
      UpperPassiveSkillIconPanel(o.UpperPassiveSkillIconPanel),
      HashTag(o.HashTag),
      HashTagButton(o.HashTagButton),
      HashTagContentLock(o.HashTagContentLock),
      EmptyHashTagAlarmPanel(o.EmptyHashTagAlarmPanel),
      BaseInfoButton(o.BaseInfoButton),
      GradeInfoButton(o.GradeInfoButton),
      LevelUpEffects(o.LevelUpEffects),
      PowerAnimator(o.PowerAnimator),
      PowerUpText(o.PowerUpText),
      PowerDownText(o.PowerDownText),
      StatChangedEffectLayerStack(o.StatChangedEffectLayerStack),
      LevelUpEffectSeconds(o.LevelUpEffectSeconds),
      SkillLevelUpEffectSeconds(o.SkillLevelUpEffectSeconds),
      GradePanel(o.GradePanel),
      RarityStarPanel(o.RarityStarPanel),
      CrystalPick(o.CrystalPick),
      Tab(o.Tab),
      CombinationSynergyRows(o.CombinationSynergyRows),
      UnitHolders(o.UnitHolders),
      PrevUnitHolders(o.PrevUnitHolders),
      NextUnitHolders(o.NextUnitHolders),
      BGUnitRarityColors(o.BGUnitRarityColors),
      LevelTextColor(o.LevelTextColor),
      LevelSyncTextColor(o.LevelSyncTextColor),
      HeroTabButton(o.HeroTabButton),
      GearTabButton(o.GearTabButton),
      TabAnimator(o.TabAnimator),
      UnitViewPanel(o.UnitViewPanel),
      EquipableBadge(o.EquipableBadge),
      EquipableBadgeOnAuto(o.EquipableBadgeOnAuto),
      SpecialGearSlot(o.SpecialGearSlot),
      DebugButton(o.DebugButton),
      GradeIconPanel(o.GradeIconPanel),
      SubspecialtyIconPanel(o.SubspecialtyIconPanel),
      SubspecialtyIconSlot(o.SubspecialtyIconSlot),
      FactionIconSlot(o.FactionIconSlot),
      FactionIconTouchPanel(o.FactionIconTouchPanel),
      ActiveTabType(o.ActiveTabType) {}

UnitDetailInfo::~UnitDetailInfo() {
    // The stored pointer is followed only when the lookup by _unitEid still returns the same
    // address. An entity that has left the World is therefore not reached through the old pointer.
    if (listenedOn_ != nullptr && UnitEntity() == listenedOn_) {
        // Each cast selects the base that was registered in SetUnitEid. With several listener
        // bases their addresses can differ, so removal has to use the same base as the adding did.
        listenedOn_->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
        listenedOn_->RemoveWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
        listenedOn_->RemoveWorldGDUnitListener(static_cast<IWorldGDUnitListener*>(this));
        listenedOn_->RemoveWorldUnitUpperPassiveSkillLevelUpAvailListener(static_cast<IWorldUnitUpperPassiveSkillLevelUpAvailListener*>(this));
        listenedOn_->RemoveWorldUnitGearPartGAListener(static_cast<IWorldUnitGearPartGAListener*>(this));
        listenedOn_->RemoveWorldUnitGearPartGBListener(static_cast<IWorldUnitGearPartGBListener*>(this));
        listenedOn_->RemoveWorldUnitGearPartGCListener(static_cast<IWorldUnitGearPartGCListener*>(this));
    }
    // The two gear listeners sit on the World's interface listener entity, not on the unit, so
    // they are removed apart from the others and under the same address check.
    if (World::WorldFacade* world = UnitEnv::Of(*this).world; world != nullptr && gearListenedOn_ != nullptr)
        if (WorldEntity* ui = world->Context().worldListenerUIEntity(); ui == gearListenedOn_) {
            if (ui->hasWorldGearAnyUpgradeListener()) ui->RemoveWorldGearAnyUpgradeListener(static_cast<IWorldGearAnyUpgradeListener*>(this));
            if (ui->hasWorldGearAnyMCItemIDListener()) ui->RemoveWorldGearAnyMCItemIDListener(static_cast<IWorldGearAnyMCItemIDListener*>(this));
        }
    ClearLevelUpEffects();
}

void UnitDetailInfo::Awake() {
    _dontDestroyGameObject = true;
    Wire();
    ListenToGearChanges();
    // listeningBus_ keeps a repeated Awake from registering this object on the bus a second time.
    if (UI::EventManager* bus = UnitEnv::Of(*this).bus; bus != nullptr && gameObject() != nullptr && !listeningBus_) {
        bus->StartListening<UI::IUnitGearChangeEventHandler>(*gameObject());
        listeningBus_ = true;
    }
}

// Does nothing when Awake has already wired the controls; it gives the wiring another chance when
// there was no game object at that time.
void UnitDetailInfo::Start() { Wire(); }

// The gear listeners on the World's interface listener entity, once a World is bound (and again
// on the entity of a World made anew).
void UnitDetailInfo::ListenToGearChanges() {
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    WorldEntity* ui = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
    // Without a World nothing is registered yet. RefreshAll calls this method again, so the
    // listeners are added at a later refresh.
    if (ui == nullptr) return;
    auto* self = static_cast<IWorldGearAnyUpgradeListener*>(this);
    // Being the remembered entity isn't enough: the listener must also still be in its list. The
    // upgrade listener stands for both, as the two are added together below.
    if (ui == gearListenedOn_ && ui->hasWorldGearAnyUpgradeListener()) {
        const auto& listeners = ui->worldGearAnyUpgradeListener().value;
        if (std::find(listeners.begin(), listeners.end(), self) != listeners.end()) return;
    }
    ui->AddWorldGearAnyUpgradeListener(self);
    ui->AddWorldGearAnyMCItemIDListener(static_cast<IWorldGearAnyMCItemIDListener*>(this));
    // Remembered for the check above and for the destructor, which removes the listeners only from
    // this entity.
    gearListenedOn_ = ui;
}

// The controls' handlers, once.
void UnitDetailInfo::Wire() {
    // Awake, Start, Init and OnEnable all come through here. AddListener adds to what is there, so
    // a second pass would make one tap run its handler twice. The flag is set only once a game
    // object exists, which leaves an early call free to be repeated.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The handlers capture a bare this. The weak handle tells them whether the game object still
    // exists, and they do nothing once it has expired.
    auto alive = gameObject()->Weak();
    auto onClick = [this, alive](const Engine::ObjectRef& ref, void (UnitDetailInfo::*handler)()) {
        Engine::SceneObject* o = Obj(ref);
        auto* button = o != nullptr ? o->GetComponent<Engine::Button>() : nullptr;
        // A reference that doesn't resolve, or an object without a Button, is skipped, so a layout
        // may leave out single controls.
        if (button == nullptr) return;
        button->onClick.AddListener([this, alive, handler] {
            if (!alive.expired()) (this->*handler)();
        });
    };
    onClick(NextButton, &UnitDetailInfo::OnClickNextButton);
    onClick(PrevButton, &UnitDetailInfo::OnClickPrevButton);
    onClick(CloseButton, &UnitDetailInfo::OnClickCloseButton);
    onClick(LockingDevice, &UnitDetailInfo::OnClickLockDevice);
    onClick(LevelUpSyncButton, &UnitDetailInfo::OnClickLevelUpSyncButton);
    onClick(AscendButtonPanel, &UnitDetailInfo::OnClickAscendButton);
    onClick(OpenUnitDetailStatInfoButton, &UnitDetailInfo::OnClickOpenUnitDetailStatInfoButton);
    onClick(SpecialtyIconPanel, &UnitDetailInfo::OnClickSpecialtyIcon);
    onClick(SynergyIconPanel, &UnitDetailInfo::OnClickRegionIcon);
    onClick(SkillIconPanel, &UnitDetailInfo::OnClickSkillIcon);
    onClick(UpperPassiveSkillIconPanel, &UnitDetailInfo::OnClickUpperPassiveSkillIconPanel);
    onClick(HashTagButton, &UnitDetailInfo::OnClickHashTag);
    onClick(BaseInfoButton, &UnitDetailInfo::OnClickBaseInfoButton);
    onClick(GradeInfoButton, &UnitDetailInfo::OnClickGradeInfoButton);
    onClick(SpecialGearSlot, &UnitDetailInfo::OnClickSpecialGearSlot);
    onClick(DebugButton, &UnitDetailInfo::OnClickDebugButton);
    // The faction icon and the grade panel use touch panels rather than buttons because their
    // handlers need the pointer position.
    if (auto* faction = FactionIconTouchPanel.ResolveComponent<UI::TouchPanel>(*gameObject()))
        faction->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData& data) {
            if (!alive.expired()) OnClickFactionIcon(data.position);
        });
    using Toggle = UI::ButtonComponents::BaseToggle;
    // The toggles report each change of state, including deselection; the tab handlers sort out
    // the states that don't call for a switch.
    if (auto* hero = HeroTabButton.ResolveComponent<Toggle>(*gameObject()))
        hero->ToggleStateChangedEvent.AddListener([this, alive](Toggle::ToggleState state) {
            if (!alive.expired()) OnClickHeroTabToggle(state);
        });
    if (auto* gear = GearTabButton.ResolveComponent<Toggle>(*gameObject()))
        gear->ToggleStateChangedEvent.AddListener([this, alive](Toggle::ToggleState state) {
            if (!alive.expired()) OnClickEquipmentTabToggle(state);
        });
    if (auto* grade = GradePanel.ResolveComponent<UI::TouchPanel>(*gameObject()))
        grade->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData& data) {
            if (!alive.expired()) OnClickGradePanel(data.position);
        });
    // The level-up button's touch panel relays the press, the release and the click.
    auto* button = LevelUpButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*gameObject());
    // The touch panel reference belongs to the button, so it is resolved against the button's own
    // object and not against the screen's. Press and release are both needed, since Update repeats
    // the level-up between them.
    Engine::SceneObject* touchAt = button != nullptr ? button->TouchPanel.Resolve(*button->gameObject()) : nullptr;
    if (auto* touch = touchAt != nullptr ? touchAt->GetComponent<UI::TouchPanel>() : nullptr) {
        touch->PointerDownEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnPointerDownLevelUpButton();
        });
        touch->PointerUpEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnPointerUpLevelUpButton();
        });
        touch->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
            if (!alive.expired()) OnClickLevelUpButton();
        });
    }
}

// Takes the same path as the close button, so the clean-up and the close handlers run for the back
// key too.
void UnitDetailInfo::OnAndroidBackButton() { OnClickCloseButton(); }

void UnitDetailInfo::Show(const Engine::ObjectRef& r, bool on) const {
    // A reference that doesn't resolve is passed over, which lets callers show or hide optional
    // parts without testing them first.
    if (Engine::SceneObject* o = Obj(r)) o->SetActive(on);
}

// A localised text gets the text id; a plain text the words themselves.
void UnitDetailInfo::SetLabel(const Engine::ObjectRef& r, const std::string& text) const {
    Engine::SceneObject* o = Obj(r);
    if (o == nullptr) return;
    // Writes the finished string straight into the Text component without a lookup. Callers pass
    // words that are ready to show, such as the formatted power or the composed skill level.
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

std::string UnitDetailInfo::Text(const std::string& textID) const {
    Meta::TextService* texts = UI::TextEnv::Of(*this).text;
    // Without a text service the id itself is returned, so the caller still has something to show.
    return texts != nullptr ? texts->Get(textID) : textID;
}

namespace {
void SetLocalized(Engine::SceneObject* o, const std::string& textID, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    // A LocalizedText takes precedence and receives the id with its values. Where there is only a
    // plain Text, the id is written as it stands and the values aren't used: "LEVEL" with the
    // value 12 then reads "LEVEL".
    if (auto* l = o->GetComponent<UI::LocalizedText>()) {
        l->SetText(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}
}  // namespace

WorldEntity* UnitDetailInfo::UnitEntity() const {
    const UnitEnv& env = UnitEnv::Of(*this);
    // A negative id means that no unit is shown.
    if (_unitEid < 0 || env.contexts == nullptr) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(env.contexts->world(), _unitEid);
    // An entity without a unit guid isn't accepted as a unit. Callers that got a non-null result
    // may therefore read worldUnitGuid() without testing for it, as OnClickLockDevice and
    // RefreshMarker do.
    return e != nullptr && e->hasWorldUnitGuid() ? e : nullptr;
}

void UnitDetailInfo::PlaySound(const std::string& id) const {
    if (UnitEnv::Of(*this).playSound) UnitEnv::Of(*this).playSound(id);
}

LevelCost UnitDetailInfo::CostAt(const UnitEnv& env, std::int32_t level) {
    // The environment's own cost function replaces the helper entirely; the two are never mixed.
    // With neither of them a default LevelCost is returned.
    if (env.levelCost) return env.levelCost(level);
    LevelCost c;
    if (env.unitHelper != nullptr) {
        c.crystal = env.unitHelper->GetUnitLevelUpCostCrystal(level);
        c.essence = env.unitHelper->GetUnitLevelUpCostEssence(level);
        c.gold = env.unitHelper->GetUnitLevelUpCostGold(level);
        c.holyBranch = env.unitHelper->GetUnitLevelUpCostHolyBranch(level);
    }
    return c;
}

// ---- showing a unit ----

void UnitDetailInfo::Init(const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>* unitEids) {
    // The order below matters. The party id is stored before SetUnitEid because the stat and power
    // lookups there use it, and UnsetUnitEid runs before the id changes because it finds the old
    // entity through _unitEid.
    Wire();
    const UnitEnv& env = UnitEnv::Of(*this);
    // This component stays on the World context while the screen is in use; OnClickCloseButton
    // removes it again.
    if (env.contexts != nullptr) env.contexts->world().ReplaceWorldUIStatUpdatePartyInfo(partyID, false);
    _partyID = partyID;
    if (env.contexts != nullptr && env.world != nullptr) {
        // Looked up by the argument, as _unitEid still names the unit shown before.
        if (WorldEntity* e = ContextsExtensions::GetEntityWithId(env.contexts->world(), unitEid); e && e->hasWorldUnitGuid())
            env.world->UnsetNewAddedForUnitGuid(e->worldUnitGuid().Value);
    }
    // Init doesn't reset ActiveTabType, so the screen comes back with the tab that was last
    // chosen.
    SetSelectedTabButton(ActiveTabType);
    UnsetUnitEid();
    SetUnitEid(unitEid);
    // The list comes last because the navigation buttons depend on where the new _unitEid stands
    // in it.
    SetUnitEids(unitEids);
}

void UnitDetailInfo::SetUnitEids(const std::vector<std::int32_t>* unitEids) {
    // A null list and an empty one are kept apart: null means there is no navigation at all, while
    // an empty list goes through the normal search. Both end with the two buttons hidden.
    hasList_ = unitEids != nullptr;
    // The ids are copied, so Step can erase entries without changing the caller's vector.
    _unitEids = unitEids != nullptr ? *unitEids : std::vector<std::int32_t>{};
    UpdateNavigationButtons();
}

void UnitDetailInfo::SetActiveNavigationButtons(bool value) {
    Show(NextButton, value);
    Show(PrevButton, value);
}

void UnitDetailInfo::SetUnitEid(std::int32_t unitEid) {
    // The caller must have released the previous unit with UnsetUnitEid. Otherwise its listeners
    // would stay on the old entity once listenedOn_ is overwritten.
    ClearLevelUpEffects();
    _unitEid = unitEid;
    WorldEntity* e = UnitEntity();
    // An id without a unit stays in _unitEid, but nothing is listened to or drawn here.
    if (e == nullptr) return;
    // Both counters start from the follow level. _oldLevel is the last level the listener has
    // dealt with, and _newLevel is the count on the screen, which runs ahead while the player
    // taps.
    _oldLevel = _newLevel = FollowLevel(*e);
    const UnitEnv& env = UnitEnv::Of(*this);
    if (env.unitHelper != nullptr) {
        // The full stat calculation runs only when the stat entity exists and has no stat info
        // yet; otherwise the values already there are used.
        if (WorldEntity* stat = env.unitHelper->GetUnitStatEntity(unitEid, _partyID); stat && !stat->hasWorldUIStatInfo())
            env.unitHelper->CalcAndReplaceAllUIStats(*e, _partyID);
    }
    // Follows the calculation above, so that it doesn't run before the stats have been worked out.
    TakeStatBaseline();
    statCheckFrames_ = 0;
    e->AddWorldUnitGearPartGAListener(static_cast<IWorldUnitGearPartGAListener*>(this));
    e->AddWorldUnitGearPartGBListener(static_cast<IWorldUnitGearPartGBListener*>(this));
    e->AddWorldUnitGearPartGCListener(static_cast<IWorldUnitGearPartGCListener*>(this));
    e->AddWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
    e->AddWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
    e->AddWorldGDUnitListener(static_cast<IWorldGDUnitListener*>(this));
    e->AddWorldUnitUpperPassiveSkillLevelUpAvailListener(static_cast<IWorldUnitUpperPassiveSkillLevelUpAvailListener*>(this));
    // Set together with the listeners; UnsetUnitEid and the destructor compare against it before
    // they remove anything.
    listenedOn_ = e;
    RefreshAll();
    // The ban from levelling the previous unit doesn't hold up navigation away from this one.
    _levelupThroughMovingBan = 0;
    // The equipment panel shows the same unit; a change of its gear changes the stats shown.
    if (auto* gear = gameObject() ? gameObject()->GetComponentInChildren<UI::IUnitDetailGearPanel>(true) : nullptr) {
        gear->InitGearPanel(_partyID, unitEid);
        gear->SetStatsChangedHandler([this] {
            // The power label is left alone while _animationPreventOverlap is set. The stat rows
            // are redrawn either way.
            if (!_animationPreventOverlap) UpdatePowerText();
            UpdateStatPanel();
        });
        gear->SetWornGearUpdatedHandler([this] { UpdatePowerText(); });
    }
}

void UnitDetailInfo::UnsetUnitEid() {
    // Makes a second call harmless, as when CleanUp has already released the unit and Init runs
    // later.
    if (_unitEid < 0) return;
    if (auto* gear = gameObject() ? gameObject()->GetComponentInChildren<UI::IUnitDetailGearPanel>(true) : nullptr) gear->CleanUpGearPanel();
    // The listeners are removed only from the entity that got them, and only while the lookup
    // still finds it.
    if (WorldEntity* e = UnitEntity(); e != nullptr && e == listenedOn_) {
        e->RemoveWorldUnitFollowLevelListener(static_cast<IWorldUnitFollowLevelListener*>(this));
        e->RemoveWorldConfLockedListener(static_cast<IWorldConfLockedListener*>(this));
        e->RemoveWorldGDUnitListener(static_cast<IWorldGDUnitListener*>(this));
        e->RemoveWorldUnitUpperPassiveSkillLevelUpAvailListener(static_cast<IWorldUnitUpperPassiveSkillLevelUpAvailListener*>(this));
        e->RemoveWorldUnitGearPartGAListener(static_cast<IWorldUnitGearPartGAListener*>(this));
        e->RemoveWorldUnitGearPartGBListener(static_cast<IWorldUnitGearPartGBListener*>(this));
        e->RemoveWorldUnitGearPartGCListener(static_cast<IWorldUnitGearPartGCListener*>(this));
    }
    listenedOn_ = nullptr;
    // Must come after the removal above: once the id is -1, UnitEntity returns null and the
    // listeners could no longer be found.
    _unitEid = -1;
}

void UnitDetailInfo::ReplaceUnitEid(std::int32_t unitEid) {
    // Swaps the unit while the screen stays up, leaving the party, the list and the tab as they
    // are. Banners and effects are stopped first, since their queued actions would otherwise run
    // for the next hero. OnWorldGDUnit also calls this with the id already shown.
    StopSkillBanners();
    StopStatChangedEffect();
    StopLevelUpEffect();
    // The power animation of the hero left is not shown over the next one.
    powerEndNextFrame_ = false;
    if (Engine::SceneObject* o = Obj(PowerAnimator))
        if (auto* animator = o->GetComponent<Engine::ParamAnimator>()) {
            // Pending triggers are cleared before "Idle" is set, so that an earlier one can't take
            // the animator out of idle again.
            animator->ResetTriggers();
            animator->SetTrigger("Idle");
        }
    // Cleared so that the gear panel's callback may write the power label of the new unit.
    _animationPreventOverlap = false;
    Show(PowerUpText, false);
    Show(PowerDownText, false);
    UnsetUnitEid();
    SetUnitEid(unitEid);
}

void UnitDetailInfo::RefreshAll() {
    // Repeated at each refresh because the World may not have been bound when Awake ran, or may
    // have been replaced since.
    ListenToGearChanges();
    WorldEntity* e = UnitEntity();
    if (e == nullptr) return;
    const GameData::JsonObject::Unit* record = Record(*e);
    UpdateEquipableBadges();
    // The names need the record. Without one the labels keep their text, while the updates that
    // follow do their own checks.
    if (record != nullptr) {
        SetLocalized(Obj(NameText), record->FamilyNameTextID());
        SetLocalized(Obj(SkinNameText), record->SkinNameTextID);
        // The unit stat is tested before the active skill is asked for, and the name is set only
        // when the skill has a concept.
        const auto* active = record->GetUnitStat() != nullptr ? record->GetDefaultActiveSkill() : nullptr;
        if (const auto* skillConcept = active != nullptr ? active->GetConcept() : nullptr)
            SetLocalized(Obj(SkillNameText), skillConcept->NameTextID());
    }
    UpdateLevelText();
    UpdateMaxLevelText();
    UpdateHashTags();
    UpdatePowerText();
    UpdateGrade();
    UpdateSkillLevelText();
    UpdateUnitView();
    UpdateSpecialtyAndSynergy();
    UpdateIcons();
    UpdateStatPanel();
    UpdatePassiveSkillRows();
    UpdateUpperPassiveSkillIconBoard();
    // The note of no additional ability: a unit without V3 passive skills and with one synergy.
    if (record != nullptr) {
        const Meta::GameDataQueries* q =
            UnitEnv::Of(*this).world != nullptr ? UnitEnv::Of(*this).world->Queries() : nullptr;
        Show(EmptyAdditionalAbilityTextPanel,
             q != nullptr && q->GetV3PassiveSkillsByUnit(record->id).empty() && record->GetUnitStat() != nullptr &&
                 record->GetUnitStat()->synergyIDs.size() == 1);
    }
    UpdateLockDevice();
    UpdateBaseWidgets();
    // The rarity serves as an index, so a rarity of 5 needs at least six colours in the list. With
    // a negative rarity or a list that is too short, the image keeps the colour it has.
    if (record != nullptr && Obj(BackgroundImage) != nullptr && record->rarity >= 0 &&
        BGUnitRarityColors.size() > static_cast<std::size_t>(record->rarity)) {
        if (auto* image = Obj(BackgroundImage)->GetComponent<Engine::Image>())
            image->color = BGUnitRarityColors[static_cast<std::size_t>(record->rarity)];
    }
    const UnitEnv& env = UnitEnv::Of(*this);
    // The tag asks about the party named "Default", whichever party the screen was opened with.
    bool inDefault = false;
    if (env.world != nullptr) {
        if (WorldEntity* party = env.world->GetUserParty("Default"); party && party->hasWorldPartyUnitEids())
            for (std::int32_t id : party->worldPartyUnitEids().Value) inDefault = inDefault || id == _unitEid;
    }
    Show(DefaultPartyMemberTag, inDefault);
    RefreshLevelElements();
    if (record != nullptr && record->GetUnitStat() != nullptr) {
        // The two icons are judged apart, so a unit with both rates above zero shows both.
        Show(ADRateIcon, record->GetUnitStat()->ad_rate > 0);
        Show(APRateIcon, record->GetUnitStat()->ap_rate > 0);
    }
    Show(LevelUpSyncButton, env.world != nullptr && env.world->IsUnitLevelSynced(*e));
}

// The elements that follow the level and the held valuables.
void UnitDetailInfo::RefreshLevelElements() {
    // Runs in the full refresh and again after each reported change of the follow level, so it
    // must not rely on anything that only RefreshAll sets up.
    UpdateLevelText();
    UpdateMaxLevelText();
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    if (e != nullptr && env.world != nullptr) {
        // At the maximum either the maximum panel or the ascend parts show, not both. A unit at
        // its maximum that has an ascend recipe and isn't level-synced gets the ascend button;
        // others at the maximum get the panel.
        const bool atMax = FollowLevel(*e) == env.world->GetUnitMaxLevel(*e);
        const bool ascendable = IsAscendable();
        Show(MaxLevelPanel, atMax && !ascendable);
        Show(AscendButtonPanel, ascendable);
        Show(AscendAlarmTextPanel, ascendable);
    }
    UpdateCostBoard();
    UpdateLevelUpButton();
    // Hidden first and shown again only when each condition below holds, so leaving early at one
    // of them can't keep an old mark on the screen.
    Show(LevelUpAvailableMark, false);
    if (e != nullptr && env.world != nullptr && env.unitHelper != nullptr) {
        // Both limits are exclusive. If the area constant were 10, a player in area 9 could still
        // see the mark and one in area 10 could not; the body level is compared with its limit in
        // the same way.
        const auto maxArea = env.world->Constant<std::int32_t>("MAX_AREA_UNLOCKED_FOR_UNIT_LEVEL_UP_AVAILABLE_MARK");
        const auto maxLevel = env.world->Constant<std::int32_t>("MAX_UNIT_LEVEL_FOR_UNIT_LEVEL_UP_AVAILABLE_MARK");
        if (World::IsOneTimeRewardTaken(*env.world, "TUTO_ABOUT_UNIT_LEVEL_UP") && env.world->GetArea() < maxArea && BodyLevel(*e) < maxLevel)
            Show(LevelUpAvailableMark, env.unitHelper->IsUnitReadyToLevelUp(*e));
    }
}

void UnitDetailInfo::UpdateLevelText() {
    Engine::SceneObject* o = Obj(LevelText);
    if (o == nullptr) return;
    // Shows _newLevel rather than the follow level, so the number rises at the tap and doesn't
    // wait for the listener.
    SetLocalized(o, "LEVEL", {ZR::Text::FormatArg(_newLevel)});
    WorldEntity* e = UnitEntity();
    const bool synced =
        e != nullptr && UnitEnv::Of(*this).world != nullptr && UnitEnv::Of(*this).world->IsUnitLevelSynced(*e);
    if (auto* t = o->GetComponent<Engine::Text>()) t->color = synced ? LevelSyncTextColor : LevelTextColor;
}

void UnitDetailInfo::UpdateMaxLevelText() {
    WorldEntity* e = UnitEntity();
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || world == nullptr) return;
    // This is the maximum for the rarity alone; the overload used elsewhere takes the entity.
    const std::int32_t base = world->GetUnitMaxLevel(record->rarity);
    // The comparison relies on the order of the grade enumerators. Below Transcend0 the text takes
    // one number; from there on it takes a second one, the embassy bonus.
    if (GameEnums::GradeConvert::UnitRarityToName(record->rarity) < GameEnums::GradeName::Transcend0)
        SetLocalized(Obj(MaxLevelText), "UNIT_MAX_LEVEL_DESC1", {ZR::Text::FormatArg(base)});
    else
        SetLocalized(Obj(MaxLevelText), "UNIT_MAX_LEVEL_DESC2",
                     {ZR::Text::FormatArg(base), ZR::Text::FormatArg(world->GetUnitMaxLevelBonusByEmbassy(record->rarity))});
}

void UnitDetailInfo::UpdatePowerText() {
    World::UnitHelperService* helper = UnitEnv::Of(*this).unitHelper;
    if (helper == nullptr || UnitEntity() == nullptr) return;
    // Calculated for this unit within _partyID, and kept in _power as well as shown.
    _power = helper->CalcAndGetUnitPowerV3(_unitEid, _partyID);
    SetLabel(PowerText, Utilities::ZRInteger::FormattedStr(_power));
}

// The five stat rows, each value cut toward zero.
void UnitDetailInfo::UpdateStatPanel() {
    World::UnitHelperService* helper = UnitEnv::Of(*this).unitHelper;
    WorldEntity* stat = helper != nullptr && UnitEntity() != nullptr ? helper->GetUnitStatEntity(_unitEid, _partyID) : nullptr;
    if (stat == nullptr) return;
    struct RowValue {
        const char* textID;
        double value;
    };
    // The order of this table decides which StatRows entry shows which stat, so the rows in the
    // layout have to follow it. A stat without a component shows as 0.
    const RowValue rows[] = {
        {"STAT_TYPE_AD", stat->hasWorldUIStatAD() ? stat->worldUIStatAD().Value : 0.0},
        {"STAT_TYPE_AD_DOD", stat->hasWorldUIStatADDod() ? stat->worldUIStatADDod().Value : 0.0},
        {"STAT_TYPE_HP", stat->hasWorldUIStatHP() ? stat->worldUIStatHP().Value : 0.0},
        {"STAT_TYPE_AP", stat->hasWorldUIStatAP() ? stat->worldUIStatAP().Value : 0.0},
        {"STAT_TYPE_AP_DOD", stat->hasWorldUIStatAPDod() ? stat->worldUIStatAPDod().Value : 0.0},
    };
    // Stops at the shorter of the two lists, so a layout with fewer than five rows is filled as
    // far as it goes.
    for (std::size_t i = 0; i < StatRows.size() && i < std::size(rows); ++i) {
        // The row's own parts are resolved against the row's object, while the row itself is
        // resolved against the screen's.
        auto* row = StatRows[i].ResolveComponent<UnitDetailInfoStatRow>(*gameObject());
        if (row == nullptr) continue;
        SetLocalized(row->StatTypeText.Resolve(*row->gameObject()), rows[i].textID);
        if (Engine::SceneObject* v = row->StatValueText.Resolve(*row->gameObject()))
            if (auto* t = v->GetComponent<Engine::Text>())
                t->text = Utilities::ZRInteger::FormattedStr(static_cast<std::int64_t>(std::trunc(rows[i].value)));
    }
}

void UnitDetailInfo::UpdateGrade() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr) return;
    const GameEnums::GradeName grade = record->GradeName();
    const std::vector<std::int32_t> lit = LitStarSlots(grade);
    // Each star is set either on or off, so stars lit for the previous unit don't remain. For
    // Transcend4 slot 0 goes dark and slots 1 to 4 light up.
    for (std::size_t i = 0; i < TranscendStars.size(); ++i)
        Show(TranscendStars[i], std::find(lit.begin(), lit.end(), static_cast<std::int32_t>(i)) != lit.end());
    SetLocalized(Obj(gradeText), GameEnums::GradeConvert::ToTextID(grade));
}

// The active skill's level: at least 1, with the maximum mark right after it at the maximum.
void UnitDetailInfo::UpdateSkillLevelText() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return;
    const Meta::GameDataQueries& q = *env.world->Queries();
    const auto* skill = q.GetActiveSkillForUnit(record->id, FollowLevel(*e));
    // 0 stands for no active skill. It is shown as 1 further down but can't earn the maximum mark.
    const std::int32_t level = skill != nullptr ? skill->skillLv : 0;
    const std::int32_t maxLevel = env.world->GetUnitMaxLevel(*e);
    // The mark appears at the unit's maximum level, or earlier once the skill has reached the
    // level it will have there. If the maximum unit level gives skill level 4, a unit whose skill
    // is already at 4 is marked before its own level is full. The test for at least 1 keeps 0
    // against 0 from counting as the maximum.
    const bool atMax = level >= 1 && (FollowLevel(*e) >= maxLevel || level >= q.GetActiveSkillLevelByUnitLevel(maxLevel));
    std::string text = ZR::Text::Format(Text("UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT"), {ZR::Text::FormatArg(level < 1 ? 1 : level)});
    // The maximum's label follows the level on the same line, apart from it.
    if (atMax) text += " " + Text("ACTIVE_SKILL_MAX_LEVEL_FORMAT");
    // Written as finished words, since the string is already joined from two localised pieces.
    SetLabel(SkillLevelText, text);
}

void UnitDetailInfo::UpdateLockDevice() {
    WorldEntity* e = UnitEntity();
    auto* device = LockingDevice.ResolveComponent<UI::LockingDevice>(*gameObject());
    if (e == nullptr || device == nullptr) return;
    // A unit without the lock component counts as unlocked, which is also how OnClickLockDevice
    // reads it.
    if (e->hasWorldConfLocked() && e->worldConfLocked().Value)
        device->Lock();
    else
        device->Unlock();
}

bool UnitDetailInfo::IsLevelUpAvailable() const {
    WorldEntity* e = UnitEntity();
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    // A level-synced unit can't be levelled here whatever its level is, so the cost board and the
    // level-up button are hidden for it.
    if (e == nullptr || world == nullptr || world->IsUnitLevelSynced(*e)) return false;
    return FollowLevel(*e) < world->GetUnitMaxLevel(*e);
}

bool UnitDetailInfo::IsAscendable() const {
    WorldEntity* e = UnitEntity();
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || world == nullptr || record->AscendRecipe() == nullptr || world->IsUnitLevelSynced(*e)) return false;
    // Equality here and "less than" in IsLevelUpAvailable keep the two answers from both being
    // true. A unit standing at 101 with a maximum of 100 would get neither.
    return FollowLevel(*e) == world->GetUnitMaxLevel(*e);
}

void UnitDetailInfo::UpdateCostBoard() {
    const bool available = IsLevelUpAvailable();
    Show(CostBoard, available);
    WorldEntity* e = UnitEntity();
    auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*gameObject());
    if (e == nullptr || board == nullptr || !available) return;
    // Priced from the follow level. LevelUp doesn't redraw the board itself; the follow-level
    // listener does so through RefreshLevelElements.
    const LevelCost c = CostOf(FollowLevel(*e));
    try {
        // The board is reused, so a gold, essence or branch cost below 1 has to be removed from it
        // and not just left unset. Crystal is set in every case, even at zero.
        if (c.gold < 1) board->UnsetCost(CrnType::gold);
        else board->SetCost(CrnType::gold, c.gold, true);
        board->SetCost(CrnType::crystal, c.crystal, true);
        if (c.essence < 1) board->UnsetCost(CrnType::essence);
        else board->SetCost(CrnType::essence, c.essence, true);
        // Created even for a count of 0, because removing the entry also needs an item to name it.
        auto item = ValuObj::CreateValuITM(HolyBranchItemID, c.holyBranch, false);
        if (c.holyBranch < 1) board->UnsetCostValu(*item);
        else board->SetCostValu(*item, false);
        // The number of cost entries may have changed, so the layout is rebuilt after the last one
        // is set.
        Engine::RebuildLayout(*board->gameObject());
    } catch (const std::exception& ex) {
        // An exception leaves the board as far as it got. It is logged and not passed on, so the
        // rest of the refresh still runs.
        ZR::Log::Warning(std::string("unit detail: the cost board is not shown: ") + ex.what());
    }
}

void UnitDetailInfo::UpdateLevelUpButton() {
    const bool available = IsLevelUpAvailable();
    Show(LevelUpButton, available);
    WorldEntity* e = UnitEntity();
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    auto* button = LevelUpButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*gameObject());
    if (!available || e == nullptr || world == nullptr || button == nullptr) return;
    const LevelCost c = CostOf(FollowLevel(*e));
    // One shortage is enough to darken the button. The comparisons are strict: with a cost of 100
    // crystal, holding 100 leaves it normal and holding 99 turns it dark.
    const bool dark = world->GetVaultCurrency(CrnType::crystal) < c.crystal || world->GetVaultCurrency(CrnType::essence) < c.essence ||
                      world->GetVaultCurrency(CrnType::gold) < c.gold || world->GetInvenItemCount(HolyBranchItemID) < c.holyBranch;
    button->SetButtonState(dark ? ButtonState::Dark : ButtonState::Normal, false);
}

// ---- navigation ----

std::int32_t UnitDetailInfo::GetNextIndex() const {
    const auto at = std::find(_unitEids.begin(), _unitEids.end(), _unitEid);
    if (at == _unitEids.end()) return -1;
    // Negative entries are stepped over. With the list 7, -1, 9 and unit 7 on show the result is
    // index 2. The search doesn't wrap round, so the last unit gives -1.
    for (auto i = static_cast<std::size_t>(at - _unitEids.begin()) + 1; i < _unitEids.size(); ++i)
        if (_unitEids[i] >= 0) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t UnitDetailInfo::GetPrevIndex() const {
    const auto at = std::find(_unitEids.begin(), _unitEids.end(), _unitEid);
    if (at == _unitEids.end() || at == _unitEids.begin()) return -1;
    // The index is signed because the loop ends by going below zero. With the list 7, -1, 9 and
    // unit 9 on show it passes the -1 and returns index 0.
    for (auto i = static_cast<std::int32_t>(at - _unitEids.begin()) - 1; i >= 0; --i)
        if (_unitEids[static_cast<std::size_t>(i)] >= 0) return i;
    return -1;
}

void UnitDetailInfo::UpdateNavigationButtons() {
    if (!hasList_) {
        SetActiveNavigationButtons(false);
        // The neighbour holders are updated even without a list, so both branches leave them in
        // step with the unit shown.
        UpdateNeighbourHolders();
        return;
    }
    Show(NextButton, GetNextIndex() >= 0);
    Show(PrevButton, GetPrevIndex() >= 0);
    UpdateNeighbourHolders();
}

// A step over the list: entries whose unit is gone are removed as the step meets them.
void UnitDetailInfo::Step(bool next) {
    // LevelUp starts this ban and Update counts it down, so the unit can't be changed for
    // LEVEL_UP_MOVING_BAN seconds after a level-up.
    if (_levelupThroughMovingBan > 0) return;
    const UnitEnv& env = UnitEnv::Of(*this);
    std::int32_t entry = -1;
    // Each pass finds a living unit, runs out of entries or removes one entry, so the loop must
    // end. With the list 5, 6, 7, unit 5 on show and unit 6 gone, the first pass erases 6 and the
    // second finds 7 at index 1.
    for (;;) {
        const std::int32_t index = next ? GetNextIndex() : GetPrevIndex();
        if (index < 0) {
            UpdateNavigationButtons();
            return;
        }
        entry = _unitEids[static_cast<std::size_t>(index)];
        WorldEntity* e = env.contexts != nullptr ? ContextsExtensions::GetEntityWithId(env.contexts->world(), entry) : nullptr;
        if (e != nullptr && e->hasWorldUnitGuid()) break;
        _unitEids.erase(_unitEids.begin() + index);
    }
    PlaySound("UI_CHARACTER_MOVE");
    ReplaceUnitEid(entry);
    UpdateNavigationButtons();
    // Ends a press that is still held, so the automatic level-up doesn't go on to spend on the
    // unit just brought up.
    _isLevelUpButtonPressed = false;
}

void UnitDetailInfo::OnClickNextButton() { Step(true); }
void UnitDetailInfo::OnClickPrevButton() { Step(false); }

// ---- closing ----

namespace {
// Declared ahead because CleanUp calls it before its definition further down. The unnamed
// namespace blocks of one translation unit are a single namespace, so both name the same function.
void ShowGoldAndDiamond(const UnitEnv& env);
}

void UnitDetailInfo::CleanUp() {
    // Queued banners and running effects end before the unit is let go, so none of them plays on a
    // screen without a unit.
    StopSkillBanners();
    StopStatChangedEffect();
    StopLevelUpEffect();
    ClearLevelUpEffects();
    // The widgets following the hero and its neighbours let them go.
    if (gameObject() != nullptr)
        for (const auto* list : {&UnitHolders, &PrevUnitHolders, &NextUnitHolders})
            for (const auto& ref : *list)
                if (auto* holder = ref.ResolveComponent<UI::WorldEntityHolder>(*gameObject())) holder->ReplaceEntity(nullptr);
    UnsetUnitEid();
    // An empty list of units takes the hero out of the view.
    if (UnitViewWorld* view = UnitViewWorld::Of(*this)) view->SetUnitView({}, 1, false, false);
    ShowGoldAndDiamond(UnitEnv::Of(*this));
}

// The hero's body in the view, with a DOVI hero's sub-unit beside it; the view's texture on the
// panel's raw image.
void UnitDetailInfo::UpdateUnitView() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    UnitViewWorld* view = UnitViewWorld::Of(*this);
    if (record == nullptr || view == nullptr) return;
    std::vector<const GameData::JsonObject::Unit*> units{record};
    // The second body is looked up under the hero's own record id with "_SUBUNIT" added. When
    // there is no such record the hero is shown alone.
    if (record->family == "DOVI") {
        const UnitEnv& env = UnitEnv::Of(*this);
        const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
        if (const auto* sub = gameData != nullptr ? gameData->Get<GameData::JsonObject::Unit>(record->id + "_SUBUNIT") : nullptr)
            units.push_back(sub);
    }
    // Units marked as big are drawn at three quarters of the scale so that they fit the same view.
    view->SetUnitView(units, record->IsBigForWorldView() ? 0.75f : 1.0f, false, false);
    // The texture is assigned at each update, so the image follows the one the view currently
    // renders to.
    if (Engine::SceneObject* o = Obj(LookUnitRTRawImage))
        if (auto* raw = o->GetComponent<Engine::RawImage>()) raw->renderTexture = view->RenderTexture();
}

void UnitDetailInfo::OnClickCloseButton() {
    const UnitEnv& env = UnitEnv::Of(*this);
    // Undoes what Init put on the World context. The test is needed because the component may be
    // gone already.
    if (env.contexts != nullptr && env.contexts->world().hasWorldUIStatUpdatePartyInfo())
        env.contexts->world().RemoveWorldUIStatUpdatePartyInfo();
    PlayClickCloseButtonSfx();
    // Stops a held level-up press, which Update would otherwise go on acting upon.
    _isLevelUpButtonPressed = false;
    CleanUp();
    // The handlers are moved out before they run. One that adds to closeHandlers while the loop is
    // running changes the emptied member, not the list being walked, and each handler is called
    // for one closing only. They run after CleanUp, so the unit is already released by then.
    auto handlers = std::move(closeHandlers);
    closeHandlers.clear();
    for (auto& h : handlers)
        if (h) h();
    CloseMenu();
}

// ---- lock and notices ----

void UnitDetailInfo::OnClickLockDevice() {
    WorldEntity* e = UnitEntity();
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    if (e == nullptr || world == nullptr) return;
    // The new state is the opposite of the current one, and a unit without the component counts as
    // unlocked, so the first tap locks it.
    const bool locked = !(e->hasWorldConfLocked() && e->worldConfLocked().Value);
    world->SetUnitLocked(e->worldUnitGuid().Value, locked);
    // Redraws at once; OnWorldConfLocked covers changes that come from elsewhere.
    UpdateLockDevice();
    PlaySound("UI_SELECT");
    if (locked && UnitEnv::Of(*this).toast) UnitEnv::Of(*this).toast("UNIT_LOCKED_MESSAGE");
}

// The ascend shortcut opens the hall once the village is open.
void UnitDetailInfo::OnClickAscendButton() {
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // Without a World the village counts as locked, so the player gets the unlock message instead
    // of the hall.
    if (world != nullptr && World::IsUnlocked(*world, "bottom_village"))
        hub->PushMenu(std::string("Hall/Hall"));
    else
        hub->OpenRequireUnlockToastMessage("bottom_village", 0);
}

void UnitDetailInfo::OnClickLevelUpSyncButton() {
    // RefreshAll shows this button only for level-synced units, so the tap opens a message and
    // doesn't try to level.
    if (UnitEnv::Of(*this).toast) UnitEnv::Of(*this).toast("POPUP_LEVELSLOT_NOLEVELUP");
}

void UnitDetailInfo::OnClickOpenUnitDetailStatInfoButton() {
    Engine::SceneObject* modal =
        UnitEnv::Of(*this).pushModal ? UnitEnv::Of(*this).pushModal("Common/Unit/UnitDetailStatInfo") : nullptr;
    // The popup gets the same party and unit, so its figures belong to the context shown on this
    // screen. Without a modal, or without this component on it, nothing follows.
    if (auto* info = modal != nullptr ? modal->GetComponent<UnitDetailStatInfo>() : nullptr) info->Init(_partyID, _unitEid);
}

// ---- level-up ----

void UnitDetailInfo::OnPointerDownLevelUpButton() {
    // Nothing is levelled at the press. It records the crystal held and restarts both timers, so
    // that an earlier hold can't shorten the wait of this one.
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    _oldCrystal = world != nullptr ? world->GetVaultCurrency(CrnType::crystal) : 0;
    _isLevelUpButtonPressed = true;
    _autoLevelUpGap = AUTO_LEVEL_UP_GAP;
    _autoLevelUpDelay = 0;
}

void UnitDetailInfo::OnPointerUpLevelUpButton() { _isLevelUpButtonPressed = false; }

// The release comes before the click: a click steps once exactly when the press was a tap.
void UnitDetailInfo::OnClickLevelUpButton() {
    // _autoLevelUpDelay tells a tap from a hold. If AUTO_LEVEL_UP_DELAY were 0.5, a press released
    // after 0.2 seconds would level once here, while one held for 0.8 seconds has passed to the
    // repeating steps in Update and its closing click adds nothing.
    if (_isLevelUpButtonPressed || _autoLevelUpDelay <= AUTO_LEVEL_UP_DELAY) LevelUp();
}

void UnitDetailInfo::Update() {
    const UnitEnv& env = UnitEnv::Of(*this);
    // Unscaled time keeps holds and bans independent of the game's speed. Without a clock, a frame
    // is taken as a sixtieth of a second.
    const float dt = env.unscaledDeltaTime ? env.unscaledDeltaTime() : 1.0f / 60.0f;
    _levelupThroughMovingBan = std::max(0.0f, _levelupThroughMovingBan - dt);
    UpdateGrowthFeedback(dt);
    // One queued action runs for each time _event is raised. The banner it starts raises the flag
    // again when its after-effect begins, and that is how the next action gets its turn.
    if (_event) {
        _event = false;
        if (!EventStack.empty()) {
            // Taken from the back, so the last one queued plays first: when a level brings both
            // banners, the passive one precedes the active one. It is removed before it runs,
            // which leaves the queue free for changes made by the action.
            auto action = std::move(EventStack.back());
            EventStack.pop_back();
            if (action) action();
        }
    }
    if (!_isLevelUpButtonPressed) return;
    // The first stretch of a hold only counts time, so a short tap never reaches the repeating
    // part below.
    if (_autoLevelUpDelay <= AUTO_LEVEL_UP_DELAY) {
        _autoLevelUpDelay += dt;
        return;
    }
    // After the delay a full gap passes before each step. With a gap of 0.1 and frames of 0.05
    // seconds, every second frame takes a step. The gap restarts in full, so a slow frame yields
    // one step at most.
    _autoLevelUpGap -= dt;
    if (_autoLevelUpGap > 0) return;
    _autoLevelUpGap = AUTO_LEVEL_UP_GAP;
    // Levels that cost essence or the branch item are only taken one tap at a time.
    const LevelCost c = CostOf(_newLevel);
    if (c.essence > 0 || c.holyBranch >= 1) {
        _isLevelUpButtonPressed = false;
        return;
    }
    LevelUp();
    WorldEntity* e = UnitEntity();
    // The hold ends when the unit is gone or has reached its maximum. As the follow level may
    // arrive late, LevelUp makes its own check against _newLevel too.
    if (e == nullptr || env.world == nullptr || FollowLevel(*e) == env.world->GetUnitMaxLevel(*e)) _isLevelUpButtonPressed = false;
}

void UnitDetailInfo::LevelUp() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    if (e == nullptr || env.world == nullptr) return;
    World::WorldFacade& world = *env.world;
    // Checked against _newLevel, because during a burst the follow level may still lag behind the
    // steps already paid for.
    if (_newLevel >= world.GetUnitMaxLevel(*e)) {
        ZR::Log::Debug("LevelUp failed. 1st phase.");
        return;
    }
    // The price is that of the step from _newLevel to the level above, so it has to be read before
    // the count goes up.
    const LevelCost c = CostOf(_newLevel);
    const ZR::Types::Valu::ValuList costs{ValuObj::CreateValuCRN(CrnType::crystal, c.crystal, false),
                                          ValuObj::CreateValuCRN(CrnType::essence, c.essence, false),
                                          ValuObj::CreateValuCRN(CrnType::gold, c.gold, false),
                                          ValuObj::CreateValuITM(HolyBranchItemID, c.holyBranch, false)};
    // All four costs are checked before anything is spent, so a shortage can't leave a step partly
    // paid. The order of the list decides which shortage the player is told about: crystal,
    // essence, gold, then the branch item.
    for (const auto& valu : costs) {
        if (!World::HasConsumable(world, *valu)) {
            if (env.toastNotEnough) env.toastNotEnough(*valu);
            return;
        }
    }
    ++_newLevel;
    // Crystal is passed on even at a cost of 0, while the other three are spent only when their
    // cost is above zero.
    world.PreSpendCurrency(CrnType::crystal, c.crystal);
    if (c.essence > 0) world.PreSpendCurrency(CrnType::essence, c.essence);
    if (c.gold > 0) world.PreSpendCurrency(CrnType::gold, c.gold);
    if (c.holyBranch > 0) world.PreSpendItem(HolyBranchItemID, c.holyBranch);
    // Must be read before the replacement below, since a new marker has to hold the level from
    // before this step.
    const std::int32_t before = BodyLevel(*e);
    e->ReplaceWorldUnitBodyLevel(_newLevel);
    // The first-level-up event goes out only while this counter is still below 1.
    if (World::GetWSInt(world, "play#unit#levelup") < 1 && env.bus != nullptr)
        env.bus->TriggerEvent<UI::ILevelUpButtonEvent>([](UI::ILevelUpButtonEvent& h) { h.OnUnitFirstLevelUp(); });
    // Holds back Step for a moment, so a tap on the arrows right after a level-up doesn't leave
    // the unit.
    _levelupThroughMovingBan = LEVEL_UP_MOVING_BAN;
    RefreshMarker(*e, before);
    UpdateLevelText();
}

// The burst's commit marker: the first one of the unit keeps its old level; a sent (flagged)
// one or none starts a new marker from the level before this step.
void UnitDetailInfo::RefreshMarker(WorldEntity& unit, std::int32_t oldBodyLevel) {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (env.contexts == nullptr) return;
    WorldContext& w = env.contexts->world();
    const std::string& guid = unit.worldUnitGuid().Value;
    // The environment's clock comes first, then the World's; without either the time is 0.
    const double now = env.gameTime ? env.gameTime() : (env.world != nullptr ? env.world->GameTime() : 0.0);
    WorldEntity* marker = nullptr;
    // The markers are separate entities that carry the unit's guid, so they are found by a search
    // through the context. Those flagged as destroyed are passed over.
    for (WorldEntity* m : w.GetEntities()) {
        if (m->hasWorldUnitOldLevel() && !m->isWorldDestroyed() && m->worldUnitOldLevel().UnitGuid == guid) {
            marker = m;
            break;
        }
    }
    if (marker == nullptr) {
        w.CreateEntity()->AddWorldUnitOldLevel(guid, oldBodyLevel, now);
        return;
    }
    // Only the time is renewed. In a burst from level 10 to 13 the first step creates the marker
    // with 10, and the next two, called with 11 and 12, leave that 10 in place.
    marker->ReplaceWorldUnitOldLevel(guid, marker->worldUnitOldLevel().OldLevel, now);
}

// ---- specialty, synergy and the unit tooltips ----

void UnitDetailInfo::UpdateSpecialtyAndSynergy() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    const GameData::JsonObject::UnitStat* stat = record != nullptr ? record->GetUnitStat() : nullptr;
    if (stat == nullptr) return;
    SetLocalized(Obj(SpecialtyText), "UNIT_SPECIALTY_" + stat->specialty);
    // A record without synergy shows no synergy name rather than reading past the list.
    SetLocalized(Obj(SynergyText), stat->synergyIDs.empty() ? std::string() : "SYN_" + stat->synergyIDs.front());
    // The synergy's icon template under its panel, in place of the one made before.
    if (auto icon = synergyIcon_.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    // The old icon goes even when no new one can be made, so the synergy of the previous unit
    // doesn't stay on view.
    synergyIcon_.reset();
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* synergy = gameData != nullptr && !stat->synergyIDs.empty() ? gameData->Get<GameData::JsonObject::Synergy>(stat->synergyIDs.front()) : nullptr;
    // Only a weak handle is kept, because the icon hangs under the panel and is removed through
    // its parent.
    if (Engine::SceneObject* panel = Obj(SynergyIconPanel); panel != nullptr && synergy != nullptr && env.makeIcon)
        if (Engine::SceneObject* icon = env.makeIcon("ui", synergy->iconPrefabPath, *panel)) synergyIcon_ = icon->Weak();
}

// The pivot point of a part on the screen, in pixels.
Engine::Vector3 UnitDetailInfo::ScreenPointOf(const Engine::ObjectRef& ref) const {
    Engine::SceneObject* o = Obj(ref);
    // A part that doesn't resolve gives the origin.
    if (o == nullptr) return {};
    const Engine::Vector2 p = UI::Place::PivotPoint(*o, UnitEnv::Of(*this).screenSize);
    return {p.x, p.y, 0};
}

void UnitDetailInfo::OnClickSpecialtyIcon() {
    if (UnitEnv::Of(*this).openRoleTooltip)
        UnitEnv::Of(*this).openRoleTooltip(_unitEid, {0, 0}, ScreenPointOf(SpecialtyIconPanel));
}
void UnitDetailInfo::OnClickRegionIcon() {
    if (UnitEnv::Of(*this).openRegionTooltip)
        UnitEnv::Of(*this).openRegionTooltip(_unitEid, {0.5f, 0}, ScreenPointOf(SynergyIconPanel));
}
void UnitDetailInfo::OnClickSkillIcon() {
    if (UnitEnv::Of(*this).openSkillTooltip)
        UnitEnv::Of(*this).openSkillTooltip(_unitEid, {1, 0}, ScreenPointOf(SkillIconPanel));
}

// The tooltip of a row at the row's centre, opening toward the screen's middle.
void UnitDetailInfo::OnClickPassiveSkillRow(UnitDetailInfoPassiveSkillRow& row) {
    const Engine::Vector2 screen = UnitEnv::Of(*this).screenSize;
    auto* rowRect = row.gameObject()->GetComponent<Engine::RectTransform>();
    auto* ownRect = gameObject()->GetComponent<Engine::RectTransform>();
    if (rowRect == nullptr || ownRect == nullptr) return;
    Engine::Vector2 r[4], own[4];
    rowRect->GetWorldCorners(r, screen);
    ownRect->GetWorldCorners(own, screen);
    // Corner 0 supplies the left and bottom edges, corner 1 the top and corner 2 the right one.
    const float left = r[0].x, right = r[2].x, top = r[1].y, bottom = r[0].y;
    // The centre of the row: with left at 100 and right at 500, x becomes 100 + 400 / 2 = 300.
    const Engine::Vector3 position{left + std::abs(right - left) / 2, top - std::abs(top - bottom) / 2, 0};
    // The middle is taken from this screen's own rectangle, so it stays right when the screen
    // doesn't begin at x = 0.
    const float screenCentre = own[0].x + std::abs(own[2].x - own[0].x) / 2;
    // On a screen from 0 to 1080 the middle is 540. A row centred at 300 gets the pivot 0, 1 and
    // one at 800 gets 1, 1; a row exactly in the middle is treated as lying on the right.
    const Engine::Vector2 pivot = position.x < screenCentre ? Engine::Vector2{0, 1} : Engine::Vector2{1, 1};
    if (UnitEnv::Of(*this).openPassiveTooltip)
        UnitEnv::Of(*this).openPassiveTooltip(_unitEid, row.PassiveSkillID, pivot, position);
    PlaySound("UI_SELECT");
}

// ---- passive skill rows ----

std::vector<std::string> UnitDetailInfo::GetPassiveSkillIDs() const {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return {};
    const Meta::GameDataQueries& q = *env.world->Queries();
    auto skills = q.GetV3PassiveSkillsByUnit(record->id);
    // The selection below depends on ascending levels: the first record met for a skill number is
    // its lowest level, and later ones may only replace it with a higher level.
    std::stable_sort(skills.begin(), skills.end(), [](const auto* a, const auto* b) { return a->skillLv < b->skillLv; });
    // The map sorts by skill number, so the order in which the numbers first appeared is kept in a
    // list of its own.
    std::vector<std::int32_t> order;
    std::map<std::int32_t, const GameData::JsonObject::PassiveSkill_V3*> taken;
    const std::int32_t level = FollowLevel(*e);
    for (const auto* s : skills) {
        if (s == nullptr) continue;
        auto it = taken.find(s->skillNo);
        // The lowest level is taken even when it isn't open yet, so that the row can show it as
        // locked. If levels 1, 2 and 3 of a skill opened at 20, 80 and 160, a unit at level 100
        // would get level 2 and a unit at level 5 would get level 1.
        if (it == taken.end()) {
            taken[s->skillNo] = s;
            order.push_back(s->skillNo);
        } else if (level >= q.GetPassiveSkillV3OpenLv(s->skillNo, s->skillLv)) {
            it->second = s;
        }
    }
    std::vector<std::string> ids;
    for (std::int32_t no : order) ids.push_back(taken[no]->id);
    return ids;
}

void UnitDetailInfo::UpdatePassiveSkillRows() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return;
    const Meta::GameDataQueries& q = *env.world->Queries();
    const std::vector<std::string> ids = GetPassiveSkillIDs();
    // The ids alone don't tell the skill level, so the records are kept at hand to find each one
    // again below.
    const auto all = q.GetV3PassiveSkillsByUnit(record->id);
    for (std::size_t i = 0; i < PassiveSkillRows.size(); ++i) {
        auto* row = PassiveSkillRows[i].ResolveComponent<UnitDetailInfoPassiveSkillRow>(*gameObject());
        if (row == nullptr) continue;
        // The rows are reused, so the old icon and click listeners go first. Without this each
        // refresh would add another listener, and one tap would open the tooltip several times.
        row->CleanUp();
        // Rows beyond the number of skills are switched off after their old content has been
        // removed.
        if (i >= ids.size()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        row->Init(ids[i]);
        auto alive = gameObject()->Weak();
        row->ClickEvent.AddListener([this, alive](UnitDetailInfoPassiveSkillRow& r) {
            if (!alive.expired()) OnClickPassiveSkillRow(r);
        });
        const GameData::JsonObject::PassiveSkill_V3* s = nullptr;
        for (const auto* c : all)
            if (c != nullptr && c->id == ids[i]) s = c;
        // Only level 1 can be locked, since GetPassiveSkillIDs offers a higher level only once it
        // is open.
        if (s != nullptr && s->skillLv == 1 && FollowLevel(*e) < q.GetPassiveSkillV3OpenLv(s->skillNo, s->skillLv))
            row->SetLocked();
        else
            row->SetUnlocked();
    }
    // The grade decides whether the first two slots show at all.
    auto show = [this](std::size_t i, bool on) {
        if (i < PassiveSkillRows.size())
            if (Engine::SceneObject* o = Obj(PassiveSkillRows[i])) o->SetActive(on);
    };
    // Runs after the loop and has the last word on the first two rows: common grades lose both,
    // rare ones lose the second, and for other grades both are switched on. Later rows keep what
    // the loop gave them.
    switch (record->GradeName()) {
        case GameEnums::GradeName::Common:
        case GameEnums::GradeName::Uncommon:
            show(0, false);
            show(1, false);
            break;
        case GameEnums::GradeName::Rare:
        case GameEnums::GradeName::RarePlus: show(1, false); break;
        default:
            show(0, true);
            show(1, true);
            break;
    }
}

// ---- the passive row ----

UnitDetailInfoPassiveSkillRow::UnitDetailInfoPassiveSkillRow(const UnitDetailInfoPassiveSkillRow& o)
    : Engine::Behaviour(o),
      SkillIconPanel(o.SkillIconPanel),
      SkillLevelPanel(o.SkillLevelPanel),
      SkillLevelText(o.SkillLevelText),
      LockPanel(o.LockPanel),
      PassiveSkillID(o.PassiveSkillID) {}

void UnitDetailInfoPassiveSkillRow::Awake() {
    // The button is wired once for the life of the row, while the ClickEvent listeners are renewed
    // at each refresh.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* button = gameObject()->GetComponent<Engine::Button>()) {
        auto alive = gameObject()->Weak();
        button->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickEvent();
        });
    }
}

const GameData::JsonObject::PassiveSkill_V3* UnitDetailInfoPassiveSkillRow::SetSkill(
    const std::string& passiveSkillID) {
    // The id is stored before the lookup, as UpdateSkillLevelText reads it back. The old icon is
    // removed first too, so an unknown id leaves the row without an icon rather than with the
    // wrong one.
    PassiveSkillID = passiveSkillID;
    UnsetSkillIcon();
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* skill = gameData != nullptr ? gameData->Get<GameData::JsonObject::PassiveSkill_V3>(passiveSkillID) : nullptr;
    if (skill == nullptr) return nullptr;
    // The icon belongs to the skill's concept. Without a concept the record is still returned and
    // the level text can be set.
    const auto* concept_ = gameData->Get<GameData::JsonObject::UnitPassiveSkillConcept>(skill->conceptID);
    Engine::SceneObject* parent = SkillIconPanel.Resolve(*gameObject());
    if (concept_ != nullptr && parent != nullptr && env.makeIcon)
        if (Engine::SceneObject* icon = env.makeIcon("ui_image", "UnitPsvSkillIcon/" + concept_->iconPath, *parent)) skillIcon_ = icon->Weak();
    return skill;
}

void UnitDetailInfoPassiveSkillRow::Init(const std::string& passiveSkillID) {
    // Shows the level stored in the skill's record.
    if (SetSkill(passiveSkillID) != nullptr) UpdateSkillLevelText();
}

void UnitDetailInfoPassiveSkillRow::Init(const std::string& passiveSkillID, std::int32_t nMaxLevel) {
    // Shows the number the caller passes instead of the record's own level.
    if (SetSkill(passiveSkillID) != nullptr) UpdateSkillLevelText(nMaxLevel);
}

void UnitDetailInfoPassiveSkillRow::UpdateSkillLevelText() {
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* skill =
        gameData != nullptr ? gameData->Get<GameData::JsonObject::PassiveSkill_V3>(PassiveSkillID) : nullptr;
    if (skill != nullptr) UpdateSkillLevelText(skill->skillLv);
}

void UnitDetailInfoPassiveSkillRow::UpdateSkillLevelText(std::int32_t nMaxLevel) {
    SetLocalized(SkillLevelText.Resolve(*gameObject()), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT",
                 {ZR::Text::FormatArg(nMaxLevel)});
}

void UnitDetailInfoPassiveSkillRow::SetLocked() {
    // The lock and the level panel take each other's place; SetUnlocked sets the opposite pair.
    if (Engine::SceneObject* o = LockPanel.Resolve(*gameObject())) o->SetActive(true);
    if (Engine::SceneObject* o = SkillLevelPanel.Resolve(*gameObject())) o->SetActive(false);
}
void UnitDetailInfoPassiveSkillRow::SetUnlocked() {
    if (Engine::SceneObject* o = LockPanel.Resolve(*gameObject())) o->SetActive(false);
    if (Engine::SceneObject* o = SkillLevelPanel.Resolve(*gameObject())) o->SetActive(true);
}

void UnitDetailInfoPassiveSkillRow::UnsetSkillIcon() {
    // The icon may already have gone together with its parent, so both the handle and the parent
    // are tested before it is removed.
    if (auto icon = skillIcon_.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    skillIcon_.reset();
}

void UnitDetailInfoPassiveSkillRow::CleanUp() {
    UnsetSkillIcon();
    SetLocalized(SkillLevelText.Resolve(*gameObject()), "");
    // Callers have to add their listener again after this, as UpdatePassiveSkillRows does
    // following Init.
    ClickEvent.RemoveAllListeners();
}

// ---- World listeners ----

void UnitDetailInfo::OnWorldUnitFollowLevel(WorldEntity* entity, int32_t) {
    if (entity == nullptr || entity != UnitEntity()) return;
    // A refused commit puts the body level back below the screen's count: count on from there,
    // so the next step pays and sends the level the account holds.
    if (BodyLevel(*entity) < _newLevel) _newLevel = BodyLevel(*entity);
    // The listener may report a level that has already been dealt with; effects and banners then
    // stay out, while the redraws further down still run.
    if (_oldLevel != FollowLevel(*entity)) {
        PlayLevelUpEffect();
        UpdatePassiveSkillRows();
        // Asked while _oldLevel still holds the level before the change, because the active skill
        // check compares the two.
        const bool active = IsActiveSkillLevelUp(), passive = IsPassiveSkillLevelUp();
        auto alive = gameObject() ? gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
        // The banners are queued and not played here, so that they come one after the other. The
        // active one goes in first and, as Update takes from the back, is played last.
        if (active) EventStack.push_back([this, alive] {
                if (!alive.expired()) PlayActiveSkillLevelUpAnimation();
            });
        if (passive) EventStack.push_back([this, alive] {
                if (!alive.expired()) PlayPassiveSkillGainAnimation();
            });
        if (active || passive) _event = true;
    }
    // Must follow the checks above; set any earlier, no change of level would be seen.
    _oldLevel = FollowLevel(*entity);
    PlayPowerChangedAnimation();
    _replace = false;
    PlayStatChangedEffect("");
    statCheckFrames_ = kStatCheckFrames;
    statCheckGuid_.clear();
    UpdateStatPanel();
    UpdateCrystalPick();
    UpdateSkillLevelText();
    UpdateUpperPassiveSkillIconBoard();
    RefreshLevelElements();
}

void UnitDetailInfo::OnWorldConfLocked(WorldEntity* entity, bool) {
    if (entity != nullptr && entity == UnitEntity()) UpdateLockDevice();
}

void UnitDetailInfo::OnWorldGDUnit(WorldEntity* entity, const GameData::JsonObject::Unit*) {
    if (entity == nullptr || entity != UnitEntity()) return;
    // A changed record affects nearly everything on the screen, so the same unit is released and
    // set up again, which also restarts the level counters.
    ReplaceUnitEid(_unitEid);
}

// ---- growth banners ----

bool UnitDetailInfo::IsActiveSkillLevelUp() const {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return false;
    const Meta::GameDataQueries& q = *env.world->Queries();
    const auto* before = q.GetActiveSkillForUnit(record->id, _oldLevel);
    const auto* now = q.GetActiveSkillForUnit(record->id, FollowLevel(*e));
    // Both levels must have a skill record. Getting a first skill where there was none before
    // isn't counted as a level-up.
    if (before == nullptr || now == nullptr) return false;
    return before->skillLv != now->skillLv;
}

bool UnitDetailInfo::IsPassiveSkillLevelUp() const {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return false;
    // Unlike the active check, this one asks with the present level alone and doesn't look at
    // _oldLevel. The grade and the skill number then decide whether the banner is shown.
    const auto* r = env.world->Queries()->GetPassiveSkillV3WithOpenLv(record->id, FollowLevel(*e));
    return r != nullptr && ShowsPassiveBanner(static_cast<std::int32_t>(record->GradeName()), r->skillNo);
}

void UnitDetailInfo::PlayActiveSkillLevelUpAnimation() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    auto* banner = gameObject() ? ActiveSkillLevelUpAnimation.ResolveComponent<UI::Unit::ActiveSkillLevelUpAnimation>(*gameObject()) : nullptr;
    if (record == nullptr || banner == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return;
    const auto* skill = env.world->Queries()->GetActiveSkillForUnit(record->id, FollowLevel(*e));
    if (skill == nullptr) return;
    banner->Init(skill->id);
    banner->Play();
    // The banner object is reused, so the listener from its last showing is removed; otherwise the
    // effect would run once for each earlier showing.
    banner->PlayAfterEffectEvent.RemoveAllListeners();
    auto alive = gameObject()->Weak();
    banner->PlayAfterEffectEvent.AddListener([this, alive] {
        if (alive.expired()) return;
        PlayActiveSkillLevelUpEffect();
        // Lets Update take the next queued action, which is how a second banner follows this one.
        _event = true;
    });
    PlaySound("UI_POSITIVE_POPUP");
    // The two banners aren't shown together, so starting one stops the other.
    if (auto* other = PassiveSkillGainAnimation.ResolveComponent<UI::Unit::PassiveSkillGainAnimation>(*gameObject())) other->Stop();
}

void UnitDetailInfo::PlayPassiveSkillGainAnimation() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    auto* banner = gameObject() ? PassiveSkillGainAnimation.ResolveComponent<UI::Unit::PassiveSkillGainAnimation>(*gameObject()) : nullptr;
    if (record == nullptr || banner == nullptr || env.world == nullptr || env.world->Queries() == nullptr) return;
    const auto* r = env.world->Queries()->GetPassiveSkillV3WithOpenLv(record->id, FollowLevel(*e));
    if (r == nullptr) return;
    banner->Init(r->conceptID, r->skillLv);
    banner->Play();
    banner->PlayAfterEffectEvent.RemoveAllListeners();
    auto alive = gameObject()->Weak();
    // Copied out so that the listener keeps the number alone and no pointer to the record.
    const std::int32_t skillNo = r->skillNo;
    banner->PlayAfterEffectEvent.AddListener([this, alive, skillNo] {
        if (alive.expired()) return;
        PlayPassiveSkillLevelUpEffect(skillNo);
        _event = true;
    });
    PlaySound("UI_POSITIVE_POPUP");
    if (auto* other = ActiveSkillLevelUpAnimation.ResolveComponent<UI::Unit::ActiveSkillLevelUpAnimation>(*gameObject())) other->Stop();
}

void UnitDetailInfo::StopSkillBanners() {
    // With the queue empty and the flag down, Update has no banner left to start after the two
    // below are stopped.
    EventStack.clear();
    _event = false;
    if (gameObject() == nullptr) return;
    if (auto* b = ActiveSkillLevelUpAnimation.ResolveComponent<UI::Unit::ActiveSkillLevelUpAnimation>(*gameObject())) b->Stop();
    if (auto* b = PassiveSkillGainAnimation.ResolveComponent<UI::Unit::PassiveSkillGainAnimation>(*gameObject())) b->Stop();
}

}  // namespace UI::Unit

namespace UI::Unit {

// ---- the upper passive skill board ----

bool UnitDetailInfo::IsUpperPassiveSkillExist() const {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    const std::int32_t lowest = UpperPassiveLowestRarity(gameObject());
    // A negative lowest rarity means that no rarity has an upper passive skill, so the board stays
    // hidden.
    return record != nullptr && lowest >= 0 && record->rarity >= lowest;
}

void UnitDetailInfo::UpdateUpperPassiveSkillIconBoard() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    const bool exists = IsUpperPassiveSkillExist();
    Show(UpperPassiveSkillIconBoard, exists);
    auto* panel = gameObject() ? UpperPassiveSkillIconPanel.ResolveComponent<UnitDetailInfoUpperPassiveSkillIconPanel>(*gameObject()) : nullptr;
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    if (!exists || panel == nullptr || record == nullptr || world == nullptr) return;
    const std::int32_t level = e->hasWorldUnitUpperPassiveSkillLevel() ? e->worldUnitUpperPassiveSkillLevel().Value : 0;
    panel->Init(record->id, level);
    if (Engine::SceneObject* badge = panel->BadgeDot.Resolve(*panel->gameObject()))
        badge->SetActive(e->hasWorldUnitUpperPassiveSkillLevelUpAvail() && e->worldUnitUpperPassiveSkillLevelUpAvail().Value);
    // A level of 1 or more is unlocked whatever the unit's level is. Below that the follow level
    // decides: if the constant were 200, a unit at 199 would be locked and one at 200 could be
    // unlocked.
    if (level >= 1)
        panel->SetUnlocked();
    else if (FollowLevel(*e) < world->Constant<std::int32_t>("UNIT_UPPER_PSV_SK_UNLOCK_LV"))
        panel->SetLocked();
    else
        panel->SetUnlockable();
}

void UnitDetailInfo::OnClickUpperPassiveSkillIconPanel() {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (UnitEntity() == nullptr || !env.pushModal) return;
    Engine::SceneObject* modal = env.pushModal("Common/Unit/UnitDetailinfoHighSkillPopup");
    auto* info = modal != nullptr ? modal->GetComponent<UnitUpperPassiveSkillInfo>() : nullptr;
    if (info == nullptr) return;
    info->Init(_unitEid);
    auto alive = gameObject()->Weak();
    // One callback serves both unlocking and levelling. The power is worked out again along with
    // the icon, and the weak handle covers the case that the popup raises an event after this
    // screen has gone.
    auto refresh = [this, alive](const GameData::JsonObject::UpperPassiveSkill_V3*) {
        if (alive.expired()) return;
        UpdateUpperPassiveSkillIconBoard();
        UpdatePowerText();
    };
    info->UpperPassiveSkillUnlockedEvent.AddListener(refresh);
    info->UpperPassiveSkillLevelUpEvent.AddListener(refresh);
}

void UnitDetailInfo::OnWorldUnitUpperPassiveSkillLevelUpAvail(WorldEntity* entity, bool) {
    if (entity != nullptr && entity == UnitEntity()) UpdateUpperPassiveSkillIconBoard();
}

// ---- hashtags ----

void UnitDetailInfo::UpdateHashTags() {
    if (gameObject() == nullptr) return;
    if (auto* strip = HashTag.ResolveComponent<UnitDetailInfoTag>(*gameObject())) strip->SetUnitEid(_unitEid);
    Show(EmptyHashTagAlarmPanel, HashtagsOf(Engine::ServicesOf(*this), _unitEid).empty());
    Show(HashTagContentLock,
         !UIContentsUnlockHelper::Of(*this).IsUnlockedContent(UnlockContentsType::UNIT_DEATIL_INFO_UI_BUTTON_HASHTAG));
}

void UnitDetailInfo::OnClickHashTag() {
    WorldEntity* e = UnitEntity();
    const UnitEnv& env = UnitEnv::Of(*this);
    if (e == nullptr || !env.pushModal) return;
    // A false result ends the tap here, before the popup is opened.
    if (!UIContentsUnlockHelper::Of(*this).TryShowToastMessageByLockContent(
            UnlockContentsType::UNIT_DEATIL_INFO_UI_BUTTON_HASHTAG))
        return;
    Engine::SceneObject* modal = env.pushModal("Boutique/Hashtag");
    if (auto* popup = modal != nullptr ? modal->GetComponent<HashtagInfoPopup>() : nullptr) popup->Init(*e);
}

// ---- base info and grade ----

void UnitDetailInfo::OnClickBaseInfoButton() {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (UnitEntity() == nullptr || !env.pushModal) return;
    Engine::SceneObject* modal = env.pushModal("Common/Unit/UnitBaseInfo");
    if (auto* info = modal != nullptr ? modal->GetComponent<UnitBaseInfo>() : nullptr) info->SetUnitEid(_unitEid);
}

void UnitDetailInfo::OnClickGradeInfoButton() {
    const UnitEnv& env = UnitEnv::Of(*this);
    // No unit is required, as the grade popup is given none.
    if (!env.pushModal) return;
    Engine::SceneObject* modal = env.pushModal("Common/Unit/UnitBaseInfoGradePopup");
    if (auto* popup = modal != nullptr ? modal->GetComponent<UnitBaseInfoGradePopup>() : nullptr) popup->Initialize();
}

// ---- the icons ----

namespace {

// The value board shows gold and diamond while the screen is up and after it.
void ShowGoldAndDiamond(const UnitEnv& env) {
    UI::EventManager* bus = env.bus;
    if (bus == nullptr) return;
    const std::vector<UI::EValuBoardCurrencyType> shown{UI::EValuBoardCurrencyType::GOLD, UI::EValuBoardCurrencyType::DIAMOND};
    bus->TriggerEvent<UI::IValuBoardEventHandler>([&shown](UI::IValuBoardEventHandler& board) { board.ShowValu(shown); });
}

// Destroys the icon made before and makes the new one (none when the template is missing).
void ReplaceIcon(std::weak_ptr<Engine::SceneObject>& held, Engine::SceneObject* parent, const std::string& bundle,
                 const std::string& subPath) {
    if (auto icon = held.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    held.reset();
    const UnitEnv& env = UnitEnv::Of(parent);
    // An empty path means that the old icon is only removed. UpdateIcons uses this for a unit
    // without a subspecialty or without a skill concept.
    if (parent == nullptr || subPath.empty() || !env.makeIcon) return;
    if (Engine::SceneObject* icon = env.makeIcon(bundle, subPath, *parent)) held = icon->Weak();
}

}  // namespace

// The specialty, subspecialty, faction, active skill and grade icons of the shown unit.
void UnitDetailInfo::UpdateIcons() {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    const GameData::JsonObject::UnitStat* stat = record != nullptr ? record->GetUnitStat() : nullptr;
    if (stat == nullptr) return;
    ReplaceIcon(_specialtyIcon, Obj(SpecialtyIconPanel), "images", "Specialties/" + stat->specialty);
    // Besides hiding the panel, this turns the path below into an empty one, so the icon of the
    // previous unit is taken away too.
    const bool hasSub = record->Subspecialty() != GameEnums::Specialty::NONE;
    Show(SubspecialtyIconPanel, hasSub);
    ReplaceIcon(_subspecialtyIcon, Obj(SubspecialtyIconSlot), "images", hasSub ? "Specialties/" + stat->subspecialty : std::string());
    // The faction's touch panel shows only with its icon, so no tooltip opens without one.
    Show(FactionIconTouchPanel, false);
    ReplaceIcon(_factionIcon, Obj(FactionIconSlot), "images", "FactionIcons/" + ZR::EnumToString(record->Faction()));
    // The handle is still empty when no icon was made, and the touch panel then stays hidden.
    if (!_factionIcon.expired()) Show(FactionIconTouchPanel, true);
    const auto* active = record->GetDefaultActiveSkill();
    const auto* skillConcept = active != nullptr ? active->GetConcept() : nullptr;
    ReplaceIcon(_skillIcon, Obj(SkillIconPanel), "ui_image", skillConcept != nullptr ? "UnitSkillIcons/" + skillConcept->iconPath : std::string());
    ReplaceIcon(_gradeIcon, Obj(GradeIconPanel), "ui", "Common/GradeIcon/" + ZR::EnumToString(record->GradeName()));
}

void UnitDetailInfo::OnClickFactionIcon(Engine::Vector2 position) {
    WorldEntity* e = UnitEntity();
    const GameData::JsonObject::Unit* record = e != nullptr ? Record(*e) : nullptr;
    if (record == nullptr || record->GetUnitStat() == nullptr) return;
    // The tooltip opens at the point that was touched, not at the icon's own position.
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenTextTooltip(position, record->FactionName(), record->FactionDesc());
}

// ---- gear badges and slots ----

bool UnitDetailInfo::IsAnyGearBetterAvail() const {
    WorldEntity* e = UnitEntity();
    if (e == nullptr) return false;
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC})
        if (World::WorldFacade::IsUnitGearBetterAvail(*e, part)) return true;
    return false;
}

void UnitDetailInfo::UpdateEquipableBadges() {
    if (gameObject() == nullptr) return;
    // Both badges show the same answer, so it is worked out once.
    const bool better = IsAnyGearBetterAvail();
    if (auto* badge = EquipableBadge.ResolveComponent<UI::Badge::BadgeDot>(*gameObject())) badge->SetManualOn(better);
    if (auto* badge = EquipableBadgeOnAuto.ResolveComponent<UI::Badge::BadgeDot>(*gameObject())) badge->SetManualOn(better);
}

void UnitDetailInfo::OnClickSpecialGearSlot() {
    if (UnitEnv::Of(*this).toast) UnitEnv::Of(*this).toast("POPUP_GEAR_PRIVATE_LOCK");
}

void UnitDetailInfo::OnClickDebugButton() {
#if ZR_TEST_TOOLS
    const UnitEnv& env = UnitEnv::Of(*this);
    // The test tools decide at compile time whether this body exists, and the World decides at run
    // time whether it may act; OnEnable shows the button under the same two conditions.
    if (env.world == nullptr || !env.world->IsTestBuild() || !env.pushModal) return;
    Engine::SceneObject* popup = env.pushModal("ContTest/Unit/PassiveEffect");
    if (auto* inspector = popup != nullptr ? popup->GetComponent<IPassiveEffectInspector>() : nullptr)
        inspector->SetUnitData(_unitEid, _partyID);
#endif
}

// ---- tabs ----

void UnitDetailInfo::OnClickHeroTabToggle(UI::ButtonComponents::BaseToggle::ToggleState state) {
    // Choosing one tab can deselect the other, so deselection is ignored, and so is a tap on the
    // tab already open. Otherwise the switch animation would start again.
    if (state == UI::ButtonComponents::BaseToggle::ToggleState::Deselected || ActiveTabType == TabType::Hero) return;
    PlaySound("UI_TOUCH");
    // Stored before the buttons are set, so that a further event for this tab stops at the test
    // above.
    ActiveTabType = TabType::Hero;
    FireTabTrigger("TransformToHero");
    SetSelectedTabButton(TabType::Hero);
}

void UnitDetailInfo::OnClickEquipmentTabToggle(UI::ButtonComponents::BaseToggle::ToggleState state) {
    if (state == UI::ButtonComponents::BaseToggle::ToggleState::Deselected || ActiveTabType == TabType::Equipment) return;
    PlaySound("UI_TOUCH");
    ActiveTabType = TabType::Equipment;
    FireTabTrigger("TransformToEquipment");
    SetSelectedTabButton(TabType::Equipment);
}

void UnitDetailInfo::SetSelectedTabButton(TabType tabType) {
    if (gameObject() == nullptr) return;
    using Toggle = UI::ButtonComponents::BaseToggle;
    auto* gear = GearTabButton.ResolveComponent<Toggle>(*gameObject());
    auto* hero = HeroTabButton.ResolveComponent<Toggle>(*gameObject());
    // Both toggles are set as a pair from the same value, so one is selected and the other is not.
    if (gear != nullptr) gear->SetToggleState(tabType == TabType::Equipment ? Toggle::ToggleState::Selected : Toggle::ToggleState::Deselected, false);
    if (hero != nullptr) hero->SetToggleState(tabType == TabType::Hero ? Toggle::ToggleState::Selected : Toggle::ToggleState::Deselected, false);
}

// One tab trigger at a time: a trigger fired while its state already plays would otherwise stay
// set and pull the layout back at the next switch.
void UnitDetailInfo::FireTabTrigger(const char* trigger) {
    auto* animator = gameObject() ? TabAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject()) : nullptr;
    if (animator == nullptr) return;
    for (const char* t : {"Hero", "Equipment", "TransformToHero", "TransformToEquipment"}) animator->ResetTrigger(t);
    animator->SetTrigger(trigger);
}

void UnitDetailInfo::SetActiveTab(TabType tabType) {
    // Used when the screen is enabled; the tab taps fire the "TransformTo" triggers instead.
    if (tabType == TabType::Hero) FireTabTrigger("Hero");
    else if (tabType == TabType::Equipment) FireTabTrigger("Equipment");
}

void UnitDetailInfo::OnEnable() {
    // OnEnable may run more than once in the screen's life; wired_ turns the later calls into
    // no-ops.
    Wire();
    // The view panel may have been switched off while the screen was away, so it is turned on
    // again before the texture is assigned.
    if (Engine::SceneObject* panel = Obj(UnitViewPanel); panel != nullptr && !panel->activeSelf()) panel->SetActive(true);
    if (UnitViewWorld* view = UnitViewWorld::Of(*this))
        if (Engine::SceneObject* o = Obj(LookUnitRTRawImage))
            if (auto* raw = o->GetComponent<Engine::RawImage>()) raw->renderTexture = view->RenderTexture();
    ShowGoldAndDiamond(UnitEnv::Of(*this));
    // The tab survives disabling in ActiveTabType, and both the layout and the toggles are brought
    // back to it.
    SetActiveTab(ActiveTabType);
    SetSelectedTabButton(ActiveTabType);
    // Lifts a hold on the power label that may remain from before the screen was disabled.
    _animationPreventOverlap = false;
    // The debug button is for test builds with the test tools alone.
    World::WorldFacade* world = UnitEnv::Of(*this).world;
    Show(DebugButton, ZR_TEST_TOOLS && world != nullptr && world->IsTestBuild());
}

}  // namespace UI::Unit
