/*
 * Shows a hero's upper passive skill on an icon board and in a popup, and sends the popup's unlock
 * and level-up requests. The unit's stat names a skill group, and group plus level picks the skill
 * record; costs and rarity needs come from a separate level table. The popup stores the unit's
 * entity id and reads level and record from the world at each call, so a plain refresh shows any
 * new state. Its Init must run first, as the id starts at -1. A click checks its conditions and
 * sends the shared request; on success an event plays the effect and refreshes.
 */
#include "game/ui/unit/UnitUpperPassive.h"

#include "platform/engine/ParamAnimator.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {

using GameData::JsonObject::UnitUpperPassiveSkillLevel;
using GameData::JsonObject::UpperPassiveSkill_V3;
using ButtonState = UI::ButtonComponents::DarkableButton::ButtonState;

// Keys of world constants: this one is read as a 32-bit integer, the item key below as a string.
constexpr const char* kUpUnlockLevel = "UNIT_UPPER_PSV_SK_UNLOCK_LV";
constexpr const char* kUpItem = "UNIT_UPPER_PSV_SK_ITEM_ID";
// Names the loading window's opener. RequestLevelUp opens and closes the window with this same
// key, so the two uses must stay equal.
constexpr const char* kUpOpener = "unit/upperPassiveSkillLevelUp";

// Null when no world is bound; the helpers below pass that on as "no row" or "no record" instead
// of failing.
const GameData::JsonObject::IGameData* UpData(const Engine::SceneObject* at) {
    World::WorldFacade* w = UnitEnv::Of(at).world;
    return w != nullptr ? w->GameData() : nullptr;
}

// Without a text service the id itself comes back, so the label shows the key.
std::string UpText(const Engine::SceneObject* at, const std::string& id) {
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(id) : id;
}

// A LocalizedText component takes precedence. An object with only a plain Text gets the raw id,
// and the format values are dropped.
void UpSetText(Engine::SceneObject* o, const std::string& textID, std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (o == nullptr) return;
    if (auto* l = o->GetComponent<UI::LocalizedText>()) {
        // The span only views the caller's braced list, which lives until the end of the calling
        // statement.
        l->SetText(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
        return;
    }
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

void UpSetPlain(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

void UpActivate(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

// The level row of the table, none past its last level.
const UnitUpperPassiveSkillLevel* UpLevelRow(const Engine::SceneObject* at, std::int32_t level) {
    const auto* d = UpData(at);
    return d != nullptr ? d->Get<UnitUpperPassiveSkillLevel>(level) : nullptr;
}

// An empty result stands for a missing record, a missing stat or a stat without a group; callers
// test just for empty.
std::string UpGroupOf(const GameData::JsonObject::Unit* record) {
    const auto* stat = record != nullptr ? record->GetUnitStat() : nullptr;
    return stat != nullptr ? stat->upperPassiveSkillID : std::string();
}

const GameData::JsonObject::Unit* UpUnitRecord(const Engine::SceneObject* at, const std::string& unitID) {
    const auto* d = UpData(at);
    return d != nullptr ? d->Get<GameData::JsonObject::Unit>(unitID) : nullptr;
}

// The icon of a record's concept under a parent: the previous one goes first.
void UpShowIcon(std::weak_ptr<Engine::SceneObject>& held, const UpperPassiveSkill_V3* record, Engine::SceneObject* parent) {
    // The icon is held weakly, so one that is already gone is skipped. Removal comes before the
    // null checks below, so a level without a record leaves the slot empty instead of keeping the
    // last icon.
    if (auto icon = held.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    held.reset();
    const auto* d = UpData(parent);
    const UnitEnv& env = UnitEnv::Of(parent);
    if (record == nullptr || d == nullptr || parent == nullptr || !env.makeIcon) return;
    const auto* concept_ = d->Get<GameData::JsonObject::UnitPassiveSkillConcept>(record->conceptID);
    if (concept_ == nullptr) return;
    if (Engine::SceneObject* icon = env.makeIcon("ui_image", "UnitPsvSkillIcon/" + concept_->iconPath, *parent)) held = icon->Weak();
}

}  // namespace

// Goes from unit id to unit record, to its group, to the group's record for the level. The level
// is passed on unchanged, so a caller that wants a preview for level 0 has to ask for level 1
// itself.
const UpperPassiveSkill_V3* UpperPassiveRecord(const Engine::SceneObject* at, const std::string& unitID,
                                               std::int32_t level) {
    const std::string group = UpGroupOf(UpUnitRecord(at, unitID));
    World::WorldFacade* w = UnitEnv::Of(at).world;
    if (group.empty() || w == nullptr || w->Queries() == nullptr) return nullptr;
    return w->Queries()->GetUpperPassiveSkillV3(group, level);
}

// Picks the row by lowest level, not by lowest rarity, and does not rely on table order: rows
// (level 2, rarity 4) and (level 1, rarity 3) give 3 either way round.
std::int32_t UpperPassiveLowestRarity(const Engine::SceneObject* at) {
    const auto* d = UpData(at);
    if (d == nullptr) return -1;
    const UnitUpperPassiveSkillLevel* lowest = nullptr;
    for (const auto* row : d->GetList<UnitUpperPassiveSkillLevel>())
        if (row != nullptr && (lowest == nullptr || row->level < lowest->level)) lowest = row;
    return lowest != nullptr ? lowest->unitRarity : -1;
}

// ---- the icon board ----

std::unique_ptr<Engine::Component> UnitDetailInfoUpperPassiveSkillIconPanel::Clone() const {
    auto c = std::make_unique<UnitDetailInfoUpperPassiveSkillIconPanel>(*this);
    // The copied weak reference still points at the original's icon. Kept, it would make the
    // clone's first Init destroy the icon on the original board.
    c->_skillIcon.reset();
    return c;
}

void UnitDetailInfoUpperPassiveSkillIconPanel::Init(const std::string& unitID, std::int32_t level) {
    _unitID = unitID;
    _level = level;
    UpShowIcon(_skillIcon, UpperPassiveRecord(gameObject(), unitID, level < 2 ? 1 : level),
               SkillIconPanel.Resolve(*gameObject()));
    if (level < 1)
        UpSetText(SkillLevelText.Resolve(*gameObject()), "");
    else
        UpSetText(SkillLevelText.Resolve(*gameObject()), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {ZR::Text::FormatArg(level)});
}

// The three setters below each turn on exactly one panel and turn off the other two, so the covers
// and the level never show together.
void UnitDetailInfoUpperPassiveSkillIconPanel::Panels(bool lock, bool unlockable, bool level) {
    UpActivate(LockPanel.Resolve(*gameObject()), lock);
    UpActivate(UnlockablePanel.Resolve(*gameObject()), unlockable);
    UpActivate(SkillLevelPanel.Resolve(*gameObject()), level);
}
void UnitDetailInfoUpperPassiveSkillIconPanel::SetLocked() { Panels(true, false, false); }
void UnitDetailInfoUpperPassiveSkillIconPanel::SetUnlockable() { Panels(false, true, false); }
void UnitDetailInfoUpperPassiveSkillIconPanel::SetUnlocked() { Panels(false, false, true); }

void UnitDetailInfoUpperPassiveSkillIconPanel::UnsetSkillIcon() {
    if (auto icon = _skillIcon.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    _skillIcon.reset();
}

// Clears the icon and the level text only; the stored unit id and level, and whichever cover is
// on, stay as they are.
void UnitDetailInfoUpperPassiveSkillIconPanel::CleanUp() {
    UnsetSkillIcon();
    UpSetText(SkillLevelText.Resolve(*gameObject()), "");
}

// ---- one level's description ----

std::unique_ptr<Engine::Component> UpperPassiveSkillDescPanel::Clone() const {
    auto c = std::make_unique<UpperPassiveSkillDescPanel>(*this);
    // Dropped for the same reason as on the icon board: the clone must not remove the original's
    // icon.
    c->_skillIcon.reset();
    return c;
}

// Unlike the icon board, this looks up the level exactly as given. The popup therefore turns level
// 0 into 1 before calling it.
void UpperPassiveSkillDescPanel::Init(const std::string& unitID, std::int32_t level) {
    _unitID = unitID;
    _level = level;
    const UpperPassiveSkill_V3* record = UpperPassiveRecord(gameObject(), unitID, level);
    UpShowIcon(_skillIcon, record, SkillIconSlot.Resolve(*gameObject()));
    if (level < 1)
        UpSetText(SkillLevelText.Resolve(*gameObject()), "");
    else
        UpSetText(SkillLevelText.Resolve(*gameObject()), "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", {ZR::Text::FormatArg(level)});
    std::string desc;
    if (record != nullptr) {
        // Null effects are skipped, but an effect without text still counts as a line once
        // something precedes it: "A", no text, "B" gives A, a blank line, then B. Textless effects
        // at the start add nothing.
        for (const auto* effect : record->Effects) {
            if (effect == nullptr) continue;
            if (!desc.empty()) desc += "\n";
            desc += effect->GetEffectTextFull().value_or(std::string());
        }
    }
    UpSetPlain(SkillDescText.Resolve(*gameObject()), desc);
}

void UpperPassiveSkillDescPanel::UnsetSkillIcon() {
    if (auto icon = _skillIcon.lock(); icon && icon->parent()) icon->parent()->DestroyChild(*icon);
    _skillIcon.reset();
}

// ---- the popup ----

std::unique_ptr<Engine::Component> UnitUpperPassiveSkillInfo::Clone() const {
    auto c = std::make_unique<UnitUpperPassiveSkillInfo>(*this);
    // The original's listeners capture the original's pointer, so the clone starts with none. With
    // wired_ cleared, its own Awake or Init connects its own buttons.
    c->UpperPassiveSkillUnlockedEvent.RemoveAllListeners();
    c->UpperPassiveSkillLevelUpEvent.RemoveAllListeners();
    c->wired_ = false;
    return c;
}

void UnitUpperPassiveSkillInfo::Awake() { Wire(); }

// Reached from both Awake and Init, whichever comes first. The flag keeps the listeners single;
// added twice, one click would send two requests. Without a scene object the flag stays unset, so
// a later call can still wire.
void UnitUpperPassiveSkillInfo::Wire() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The listeners hold a bare this pointer. The weak handle tells them whether the popup's
    // object still exists, and they do nothing once it is gone.
    auto alive = gameObject()->Weak();
    if (auto* close = CloseButton.ResolveComponent<Engine::Button>(*gameObject()))
        close->onClick.AddListener([this, alive] {
            if (!alive.expired()) CloseModal();
        });
    // Clicks come from the touch panel that the darkable button refers to, not from the button
    // itself. A missing button, panel or touch component just leaves that handler unconnected.
    auto onTouch = [this, alive](const Engine::ObjectRef& ref, void (UnitUpperPassiveSkillInfo::*handler)()) {
        auto* button = ref.ResolveComponent<UI::ButtonComponents::DarkableButton>(*gameObject());
        Engine::SceneObject* at = button != nullptr ? button->TouchPanel.Resolve(*button->gameObject()) : nullptr;
        if (auto* touch = at != nullptr ? at->GetComponent<UI::TouchPanel>() : nullptr)
            touch->PointerClickEvent.AddListener([this, alive, handler](Engine::PointerEventData&) {
                if (!alive.expired()) (this->*handler)();
            });
    };
    onTouch(UnlockButton, &UnitUpperPassiveSkillInfo::OnClickUnlockButton);
    onTouch(LevelUpButton, &UnitUpperPassiveSkillInfo::OnClickLevelUpButton);
}

// Looks the entity up on each call, so a unit that has left the world gives null. An entity
// without a guid is refused too, because RequestLevelUp reads the guid without testing for it.
WorldEntity* UnitUpperPassiveSkillInfo::Unit() const {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (_unitEid < 0 || env.contexts == nullptr) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(env.contexts->world(), _unitEid);
    return e != nullptr && e->hasWorldUnitGuid() ? e : nullptr;
}

const GameData::JsonObject::Unit* UnitUpperPassiveSkillInfo::Record() const {
    WorldEntity* e = Unit();
    return e != nullptr && e->hasWorldGDUnit() ? e->worldGDUnit().GDUnit : nullptr;
}

std::string UnitUpperPassiveSkillInfo::GroupID() const { return UpGroupOf(Record()); }

// A missing unit or follow level counts as level 0.
std::int32_t UnitUpperPassiveSkillInfo::HeroLevel() const {
    WorldEntity* e = Unit();
    return e != nullptr && e->hasWorldUnitFollowLevel() ? e->worldUnitFollowLevel().Value : 0;
}

// Calling this again switches the popup to another unit. It clears both events of all listeners,
// including those added from outside, so an outside listener has to be added after Init.
void UnitUpperPassiveSkillInfo::Init(std::int32_t unitEid) {
    Wire();
    _unitEid = unitEid;
    auto alive = gameObject()->Weak();
    UpperPassiveSkillUnlockedEvent.RemoveAllListeners();
    UpperPassiveSkillUnlockedEvent.AddListener([this, alive](const UpperPassiveSkill_V3*) {
        if (!alive.expired()) OnUpperPassiveSkillUnlockedEvent();
    });
    UpperPassiveSkillLevelUpEvent.RemoveAllListeners();
    UpperPassiveSkillLevelUpEvent.AddListener([this, alive](const UpperPassiveSkill_V3*) {
        if (!alive.expired()) OnUpperPassiveSkillLevelUpEvent();
    });
    UpdateAllComponent();
}

void UnitUpperPassiveSkillInfo::OnUpperPassiveSkillUnlockedEvent() {
    if (auto* animator = UpperPassiveSkillUnlockedEffectAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Play");
    UpdateAllComponent();
}

void UnitUpperPassiveSkillInfo::OnUpperPassiveSkillLevelUpEvent() {
    if (auto* animator = UpperPassiveSkillLevelUpEffectAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Play");
    UpdateAllComponent();
}

// 0 means not unlocked yet, and is also the answer when the unit or its level component is
// missing.
std::int32_t UnitUpperPassiveSkillInfo::GetSkillLevel() const {
    WorldEntity* e = Unit();
    return e != nullptr && e->hasWorldUnitUpperPassiveSkillLevel() ? e->worldUnitUpperPassiveSkillLevel().Value : 0;
}

// Compares the hero level alone; it does not look at whether the skill is already unlocked.
bool UnitUpperPassiveSkillInfo::IsUnlockable() const {
    World::WorldFacade* w = UnitEnv::Of(*this).world;
    return w != nullptr && HeroLevel() >= w->Constant<std::int32_t>(kUpUnlockLevel);
}

// The highest level the hero's rarity allows.
bool UnitUpperPassiveSkillInfo::IsMaxLevel() const {
    // The limit depends on the hero, not just on the table. With levels 1 to 5 asking rarity 3, 3,
    // 4, 4, 5, a rarity 4 hero is at the maximum on level 4, although a fifth row exists.
    const auto* record = Record();
    const auto* d = UpData(gameObject());
    if (GroupID().empty() || record == nullptr || d == nullptr) return false;
    std::int32_t highest = 0;
    bool any = false;
    for (const auto* row : d->GetList<UnitUpperPassiveSkillLevel>()) {
        if (row == nullptr || row->unitRarity > record->rarity) continue;
        // The first accepted row sets the value and later ones can only raise it, so row order
        // does not matter.
        highest = any ? std::max(highest, row->level) : row->level;
        any = true;
    }
    // If the hero's rarity is below that of every row, there is no highest level and the answer is
    // false.
    return any && GetSkillLevel() == highest;
}

// A negative cost in the table counts as none.
std::int64_t UnitUpperPassiveSkillInfo::GetReqLevelUpCostCount() const {
    // The price of a level sits on the row being reached: at level 2 it is row 3's. Past the last
    // row the cost is 0.
    const auto* row = UpLevelRow(gameObject(), GetSkillLevel() + 1);
    return std::max<std::int64_t>(0, row != nullptr ? row->costAmt : 0);
}

std::int32_t UnitUpperPassiveSkillInfo::GetReqUnitRarity() const {
    // Also reads the row being reached. 0 means there is no next row, and UpdateAllComponent hides
    // the grade text for it.
    const auto* row = UpLevelRow(gameObject(), GetSkillLevel() + 1);
    return row != nullptr ? row->unitRarity : 0;
}

// Redraws the popup from the current world state, which falls into three cases: level 0 shows the
// unlock button, a level from 1 up to below the maximum shows the next description, the cost and
// the level-up button, and the maximum shows its own text.
void UnitUpperPassiveSkillInfo::UpdateAllComponent() {
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* w = UnitEnv::Of(*this).world;
    const auto* record = Record();
    // Leaving here keeps whatever the popup showed before, so a unit that vanished does not blank
    // it.
    if (self == nullptr || w == nullptr || record == nullptr) return;
    const std::string unitID = record->id;
    const std::int32_t level = GetSkillLevel();
    const bool max = IsMaxLevel();
    const std::int32_t unlockLevel = w->Constant<std::int32_t>(kUpUnlockLevel);
    const std::string itemID = w->Constant<std::string>(kUpItem);

    // A skill not yet unlocked previews level 1, including that level's number.
    if (auto* current = SkillDescPanel.ResolveComponent<UpperPassiveSkillDescPanel>(*self)) current->Init(unitID, level < 2 ? 1 : level);
    UpActivate(NextSkillDescPointerPanel.Resolve(*self), level >= 1 && !max);
    if (auto* next = NextSkillDescPanel.ResolveComponent<UpperPassiveSkillDescPanel>(*self)) {
        const bool shown = level >= 1 && !max;
        next->gameObject()->SetActive(shown);
        // Filled only when shown; a hidden panel keeps its last content until the next level makes
        // it visible again.
        if (shown) next->Init(unitID, level + 1);
    }
    UpActivate(UnlockLevelTextPanel.Resolve(*self), level < 1);
    if (Engine::SceneObject* o = UnlockLevelText.Resolve(*self)) {
        UpSetText(o, "PASSIVE_SKILL_ROW_UNLOCK_LEVEL_FORMAT", {ZR::Text::FormatArg(unlockLevel)});
        if (auto* t = o->GetComponent<Engine::Text>()) t->color = HeroLevel() < unlockLevel ? NotEnoughUnlockLevelTextColor : UnlockLevelTextColor;
    }
    if (auto* unlock = UnlockButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*self)) {
        unlock->gameObject()->SetActive(level <= 0);
        if (level <= 0) unlock->SetButtonState(IsUnlockable() ? ButtonState::Normal : ButtonState::Dark, false);
    }
    const std::int64_t cost = GetReqLevelUpCostCount();
    auto costValu = ZR::Types::Valu::ValuObj::CreateValuITM(itemID, static_cast<std::int32_t>(cost), false);
    if (auto* up = LevelUpButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*self)) {
        const bool shown = !max && level >= 1;
        up->gameObject()->SetActive(shown);
        if (shown) {
            // The same two conditions OnClickLevelUpButton tests, here only to choose the button's
            // look. A change to one place needs the same change in the other.
            const bool can = World::HasConsumable(*w, *costValu) && record->rarity >= GetReqUnitRarity();
            up->SetButtonState(can ? ButtonState::Normal : ButtonState::Dark, false);
        }
    }
    UpActivate(MaxLevelTextPanel.Resolve(*self), max);
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*self)) {
        board->gameObject()->SetActive(!max && level > 0);
        if (!max) {
            try {
                board->SetCostValu(*costValu, false);
            } catch (const std::exception&) {
                // An item the game data lacks shows no cost rather than a wrong one.
            }
        }
    }
    // The title always comes from the level 1 record, so it stays the same as the skill rises.
    // Without that record the old title remains.
    if (const auto* first = UpperPassiveRecord(gameObject(), unitID, 1))
        UpSetPlain(TitleText.Resolve(*self), UpText(gameObject(), "UPN_" + first->conceptID));
    if (Engine::SceneObject* o = RequireGradeText.Resolve(*self)) {
        // This text does not depend on the maximum. The rarity 4 hero at level 4 from the
        // IsMaxLevel example still has a row 5 asking rarity 5, so the popup shows the maximum
        // text together with the needed grade in the warning colour.
        const std::int32_t need = GetReqUnitRarity();
        o->SetActive(need >= 1);
        if (need >= 1) {
            auto* t = o->GetComponent<Engine::Text>();
            if (record->rarity < need) {
                if (t != nullptr) t->color = NotEnoughUnlockLevelTextColor;
                // The grade's name is resolved to display text first, since it goes into the
                // sentence as a plain value.
                const std::string grade = UpText(
                    gameObject(), GameEnums::GradeConvert::ToTextID(GameEnums::GradeConvert::UnitRarityToName(need)));
                UpSetText(o, "POPUP_UPPERSKILL_LEVELUP_NEED_GRADE", {ZR::Text::FormatArg(grade)});
            } else {
                if (t != nullptr) t->color = UnlockLevelTextColor;
                UpSetText(o, "");
            }
        }
    }
}

// Tests the hero level itself rather than relying on the button's dark state, and answers a failed
// test with a toast. No item is checked here, unlike for a level-up.
void UnitUpperPassiveSkillInfo::OnClickUnlockButton() {
    const UnitEnv& env = UnitEnv::Of(*this);
    if (!IsUnlockable()) {
        if (env.toast) env.toast("TOASTMSG_SKILL_CAN_NOT_OPEN");
        return;
    }
    if (env.playSound) env.playSound("UI_UNIT_POTENTIAL_001");
    auto alive = gameObject()->Weak();
    // Record and level are read when the reply arrives, not at the click, so the event carries the
    // level reached: 1 after an unlock from 0.
    RequestLevelUp([this, alive] {
        if (!alive.expired())
            UpperPassiveSkillUnlockedEvent.Invoke(
                UpperPassiveRecord(gameObject(), Record() ? Record()->id : "", GetSkillLevel()));
    });
}

void UnitUpperPassiveSkillInfo::OnClickLevelUpButton() {
    const UnitEnv& env = UnitEnv::Of(*this);
    World::WorldFacade* w = env.world;
    const auto* record = Record();
    if (w == nullptr || record == nullptr) return;
    // Worked out afresh at the click, so it follows the current level and not the last redraw.
    auto cost = ZR::Types::Valu::ValuObj::CreateValuITM(w->Constant<std::string>(kUpItem), static_cast<std::int32_t>(GetReqLevelUpCostCount()), false);
    // The item is tested before the rarity, so a hero short of both gets the not-enough message.
    if (!World::HasConsumable(*w, *cost)) {
        if (env.toastNotEnough) env.toastNotEnough(*cost);
        return;
    }
    if (record->rarity < GetReqUnitRarity()) {
        if (env.toast) env.toast("TOASTMSG_UPPERSKILL_CAN_NOT_UPGRADE");
        return;
    }
    if (env.playSound) env.playSound("UI_UNIT_POTENTIAL_001");
    auto alive = gameObject()->Weak();
    // Differs from the unlock only in the event raised, and so in which effect plays.
    RequestLevelUp([this, alive] {
        if (!alive.expired())
            UpperPassiveSkillLevelUpEvent.Invoke(
                UpperPassiveRecord(gameObject(), Record() ? Record()->id : "", GetSkillLevel()));
    });
}

// The level moves with the reply only; a refusal closes the loading window and changes nothing.
void UnitUpperPassiveSkillInfo::RequestLevelUp(std::function<void()> callback) {
    // Both clicks end here, as the call names only the unit's guid and no target level. The early
    // return must stay ahead of opening the loading window, since only a reply closes it.
    WorldEntity* e = Unit();
    World::WorldFacade* w = UnitEnv::Of(*this).world;
    if (e == nullptr || w == nullptr) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kUpOpener, false);
    // The reply may come after the popup is gone, so it captures the services instead of this. The
    // loading window can then still be closed, while the callback checks for itself that the popup
    // is alive.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    w->CallUpperPassiveSkillLevelUp(e->worldUnitGuid().Value, [services, callback = std::move(callback)](bool ok) {
        // Closed before the callback runs and whatever the result, so the effect and the refresh
        // happen after the close call.
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kUpOpener);
        if (ok && callback) callback();
    });
}

}  // namespace UI::Unit
