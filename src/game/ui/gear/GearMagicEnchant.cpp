/*
 * Puts a monster card on one gear. Initialize stores the gear's entity id, lists the owned cards
 * and draws the panels; a click on a card changes the pick, and Refresh redraws everything that
 * depends on it. The enchant button checks pick and gold, asks first when a card would be
 * replaced, and ends in RequestEnchant. An accepted reply starts the animation, whose end runs
 * OnFinishEnchant: list anew, redraw, lower the touch blocker, tell the subscribers. Callbacks
 * that can outlive the menu test alive_ before they touch a member.
 */
#include "game/ui/gear/GearMagicEnchant.h"

#include <algorithm>
#include <utility>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/types/Valu.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

using ZR::Types::Valu::ValuObj;

namespace {

// Gives null for an empty id as well as for an unknown one or without a World, so callers can pass
// "no card" straight in and test only the result.
const GameData::JsonObject::Item* ItemRow(Engine::ServiceSet* at, const std::string& id) {
    const GearEnv& env = GearEnv::Of(at);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    return gameData != nullptr && !id.empty() ? gameData->Get<GameData::JsonObject::Item>(id) : nullptr;
}

// The gold an enchant with a monster card costs, as the unit helper prices it; 0 when no card is
// picked. Without the helper (a screen made outside the hub) the item row's own price stands.
std::int32_t EnchantCostGold(Engine::ServiceSet* at, const std::string& id) {
    if (id.empty()) return 0;
    const GearEnv& env = GearEnv::Of(at);
    if (env.unitHelper != nullptr) return env.unitHelper->GetGearMagicEnchantCostGold(id);
    const auto* row = ItemRow(at, id);
    return row != nullptr ? row->ecCostGold : 0;
}

}  // namespace

// ---- the animation's end ----

void GearMagicEnchantAnimationFinish::Awake() {
    if (gameObject() == nullptr) return;
    if (auto* animator = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        auto alive = gameObject()->Weak();
        // The handler keeps a bare this, so the weak handle is tested first: an event that arrives
        // after the object is gone is dropped.
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (!alive.expired() && e.function == "OnFinish") OnFinish();
        };
    }
}

void GearMagicEnchantAnimationFinish::Play() {
    // Set before the trigger, because OnFinish ignores an end that comes while nothing is playing.
    playing_ = true;
    auto* animator = gameObject() != nullptr ? gameObject()->GetComponent<Engine::ControllerAnimator>() : nullptr;
    if (animator != nullptr) {
        animator->SetTrigger("EnchantPlay");
        return;
    }
    // Reached only without an animator. The floor matters for a ClipLength of 0 or less: Update
    // takes left_ <= 0 as "no countdown", so the end would never be raised and whoever waits for
    // it would wait forever.
    left_ = std::max(ClipLength, 1e-3f);
}

void GearMagicEnchantAnimationFinish::OnFinish() {
    // One end for each Play: a second "OnFinish" event, or one without a Play before it, does
    // nothing. The state is cleared before the event is raised, so a handler may call Play again
    // and start a fresh run.
    if (!playing_) return;
    playing_ = false;
    left_ = 0;
    if (AnimationFinisehdEvent) AnimationFinisehdEvent();
}

void GearMagicEnchantAnimationFinish::Update() {
    if (left_ <= 0) return;
    const GearEnv& env = GearEnv::Of(*this);
    // Without a clock from the environment a frame counts as 1/60 second, so a ClipLength of 1.0
    // ends after about 60 updates.
    left_ -= env.unscaledDeltaTime ? env.unscaledDeltaTime() : 1.0f / 60.0f;
    if (left_ <= 0) OnFinish();
}

// ---- the alert ----

void UIEnchantAlertPopup::Awake() {
    // Initialize calls Awake too, so it can run twice on one popup. Without the flag the buttons
    // would get their listeners twice, and one click would run them twice.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = ConfirmButton.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([this] {
            // Copied to a local first: closing may tear the popup down, and the action must still
            // be callable after that.
            auto confirm = m_funcOnClickConfirm;
            CloseModal();
            if (confirm) confirm();
        });
    if (auto* b = CancelButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// ---- the menu ----

GearMagicEnchant::GearMagicEnchant(const GearMagicEnchant& o)
    : UI::MenuUI(o),
      IWorldInvenAnyItemCountListener(),
      m_kIconGrid(o.m_kIconGrid),
      m_kGearIconBase(o.m_kGearIconBase),
      m_kGearNameText(o.m_kGearNameText),
      m_kBeforeNameText(o.m_kBeforeNameText),
      m_kAfterNameText(o.m_kAfterNameText),
      m_kEmptyMonsterItemTextObject(o.m_kEmptyMonsterItemTextObject),
      m_kTouchBlocker(o.m_kTouchBlocker),
      m_kEnchantButton(o.m_kEnchantButton),
      m_kEnchantAnimator(o.m_kEnchantAnimator),
      CloseButton(o.CloseButton),
      CostBoard(o.CostBoard),
      m_kBeforeObject(o.m_kBeforeObject),
      m_kArrowObject(o.m_kArrowObject),
      m_kAfterObject(o.m_kAfterObject),
      m_kBeforeEquipMCItemIconBase(o.m_kBeforeEquipMCItemIconBase),
      m_kAfterEquipMCItemIconBase(o.m_kAfterEquipMCItemIconBase),
      m_kBeforeStatValuText(o.m_kBeforeStatValuText),
      m_kAfterStatValuText(o.m_kAfterStatValuText),
      m_kBeforeNoneStatTextObject(o.m_kBeforeNoneStatTextObject),
      m_kAfterNoneStatTextObject(o.m_kAfterNoneStatTextObject) {}

// The flag goes false before anything else, so a reply, popup or animation callback that still
// holds it leaves the menu alone. The grid's click handler is then removed and the panel icons go
// back to their pool.
GearMagicEnchant::~GearMagicEnchant() {
    *alive_ = false;
    if (IconGrids::GearEnchantIconGrid* grid = GetIconGrid()) {
        grid->FuncOnClickIcon = nullptr;
        grid->CleanUp();
    }
    ReturnItemIcons();
    // The reply has not come yet, so the loading display this menu opened is closed here.
    if (sending_) {
        const GearEnv& env = GearEnv::Of(*this);
        if (env.closeLoading) env.closeLoading("gear/enchantGear");
    }
}

// Runs once even though Initialize calls it as well; a second pass would add the button listeners
// again.
void GearMagicEnchant::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = m_kEnchantButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickEnchantButton(); });
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnAndroidBackButton(); });
    // The handlers below are stored in other components. They hold the flag weakly and test both
    // that it exists and that it is true, since during destruction it still exists but is already
    // false.
    std::weak_ptr<bool> alive = alive_;
    if (IconGrids::GearEnchantIconGrid* grid = GetIconGrid())
        grid->FuncOnClickIcon = [this, alive](const std::string& itemID, std::int32_t index) {
            if (auto a = alive.lock(); a && *a) OnClickMonsterIcon(itemID, index);
        };
    if (auto* anim = m_kEnchantAnimator.ResolveComponent<GearMagicEnchantAnimationFinish>(*gameObject()))
        anim->AnimationFinisehdEvent = [this, alive] {
            if (auto a = alive.lock(); a && *a) OnFinishEnchant();
        };
}

void GearMagicEnchant::OnAndroidBackButton() {
    // The close button comes through here too, so neither way out works while an enchant is under
    // way.
    if (Blocked()) return;
    CloseMenu();
}

IconGrids::GearEnchantIconGrid* GearMagicEnchant::GetIconGrid() const {
    return gameObject() != nullptr ? m_kIconGrid.ResolveComponent<IconGrids::GearEnchantIconGrid>(*gameObject())
                                   : nullptr;
}

bool GearMagicEnchant::Blocked() const {
    Engine::SceneObject* blocker = gameObject() != nullptr ? m_kTouchBlocker.Resolve(*gameObject()) : nullptr;
    // A menu without a blocker object counts as not blocked.
    return blocker != nullptr && blocker->activeSelf();
}

// Read from the gear entity on each call and not cached, so it gives the new card as soon as the
// entity has it. An empty string means the gear carries none, or the entity is not there.
std::string GearMagicEnchant::CurrentItem() const {
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    return gear != nullptr && gear->hasWorldGearMCItemID() ? gear->worldGearMCItemID().Value : std::string();
}

// While enabled it follows the item counts. Shown again after it was hidden with its cards
// listed, it lists them anew: a count that changed while it was hidden reached no listener. (Its
// first enabling, after the set-up listed them, keeps the icons a guide may be pointing at.)
void GearMagicEnchant::OnEnable() {
    // A listened_ that is already set means the menu is registered, so a repeated enabling does
    // not add it twice. The entity is remembered so that OnDisable takes the menu off the same
    // one.
    if (World::WorldFacade* w = GearEnv::Of(*this).world;
        listened_ == nullptr && w != nullptr && w->Context().isWorldListenerUI()) {
        listened_ = w->Context().worldListenerUIEntity();
        listened_->AddWorldInvenAnyItemCountListener(this);
    }
    if (std::exchange(hiddenSinceListed_, false)) UpdateIconGrid();
}

void GearMagicEnchant::OnDisable() {
    if (initialized_) hiddenSinceListed_ = true;
    WorldEntity* listened = std::exchange(listened_, nullptr);
    // The remembered entity may have lost its listeners or been disabled since, so both are tested
    // before the removal.
    if (listened != nullptr && listened->isEnabled() && listened->hasWorldInvenAnyItemCountListener())
        listened->RemoveWorldInvenAnyItemCountListener(this);
}

// Can be called again for another gear: the pick is dropped and the blocker lowered. The menu must
// already sit on an object. UpdateIconGrid comes before Refresh because Refresh reads itemIDs_ to
// choose the state of the enchant button.
void GearMagicEnchant::Initialize(std::int32_t gearEid) {
    Awake();
    initialized_ = true;
    m_nGearEntityID = gearEid;
    m_strSelectedMonsterItemID.clear();
    m_nSelectedIconIndex = -1;
    if (Engine::SceneObject* blocker = m_kTouchBlocker.Resolve(*gameObject())) blocker->SetActive(false);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), gearEid);
    const GearEnv& env = GearEnv::Of(*this);
    if (GearOf(gear) != nullptr)
        SetPlainText(m_kGearNameText.Resolve(*gameObject()), env.Text(gear->worldGDGear().GDGear->nameID));
    UpdateIconGrid();
    Refresh();
}

// The owned monster cards by id, descending; the card the gear carries goes last, inactive.
void GearMagicEnchant::OnWorldInvenAnyItemCount(WorldEntity*, std::int32_t) {
    // Both arguments are ignored: a change of whichever item lists the cards anew. The panels and
    // the cost are not redrawn here.
    if (gameObject() != nullptr) UpdateIconGrid();
}

void GearMagicEnchant::UpdateIconGrid() {
    const GearEnv& env = GearEnv::Of(*this);
    if (env.world == nullptr) return;
    std::vector<std::string> ids;
    for (WorldEntity* e : env.world->Context().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const std::string& id = e->worldInvenItemID().Value;
        const auto* row = ItemRow(Engine::ServicesOf(*this), id);
        // A card is listed only while its count is above 0, so a carried card of which no copy is
        // left in the inventory does not appear.
        if (row != nullptr && row->category == "enchant" && env.world->GetInvenItemCount(id) > 0) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(), std::greater<>());
    const std::string current = CurrentItem();
    // Moves the carried card to the end and keeps the order of the rest: with c, b, a and b
    // carried, the list becomes c, a, b. With no card carried the search finds nothing, since an
    // empty id never gets into the list.
    if (auto it = std::find(ids.begin(), ids.end(), current); it != ids.end()) std::rotate(it, it + 1, ids.end());
    if (Engine::SceneObject* empty = m_kEmptyMonsterItemTextObject.Resolve(*gameObject())) empty->SetActive(ids.empty());
    // Copied before the list is moved into the grid below, and also kept when there is no grid,
    // since Refresh depends on it.
    itemIDs_ = ids;
    IconGrids::GearEnchantIconGrid* grid = GetIconGrid();
    if (grid == nullptr) return;
    // Built anew: the check mark of a pick does not survive a rebuild.
    grid->CleanUp();
    grid->SetIconCheckMark(-1, false);
    grid->SetInactiveMCItemID(current);
    grid->Init(std::move(ids));
    if (!current.empty()) grid->SetIconInactiveMark(current, true);
}

void GearMagicEnchant::ReturnItemIcons() {
    for (Icons::Icon** icon : {&m_kBeforeEquipMCItemIcon, &m_kAfterEquipMCItemIcon}) {
        // The pool can be gone before the menu is, for instance when everything is torn down; then
        // the pointers are only cleared.
        if (*icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(*icon);
        *icon = nullptr;
    }
}

void GearMagicEnchant::UpdatePanel(const std::string& itemID, bool after) {
    const GearEnv& env = GearEnv::Of(*this);
    Engine::SceneObject& root = *gameObject();
    // A reference to the member itself, so the lines below serve both panels. The old icon goes
    // back to the pool before a new one is taken, so each panel holds one at most.
    Icons::Icon*& icon = after ? m_kAfterEquipMCItemIcon : m_kBeforeEquipMCItemIcon;
    if (icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(icon);
    icon = nullptr;
    const auto* item = ItemRow(Engine::ServicesOf(*this), itemID);
    Engine::SceneObject* none = (after ? m_kAfterNoneStatTextObject : m_kBeforeNoneStatTextObject).Resolve(root);
    Engine::SceneObject* stat = (after ? m_kAfterStatValuText : m_kBeforeStatValuText).Resolve(root);
    Engine::SceneObject* name = (after ? m_kAfterNameText : m_kBeforeNameText).Resolve(root);
    // A missing card shows the no-card text alone. This is also how an empty pick is drawn, as
    // ItemRow gives null for it.
    if (none != nullptr) none->SetActive(item == nullptr);
    if (stat != nullptr) stat->SetActive(item != nullptr);
    if (name != nullptr) name->SetActive(item != nullptr);
    if (item == nullptr) return;
    // The card's effects, one full text a line.
    std::string lines;
    for (const auto* effect : item->ECEffects()) {
        if (effect == nullptr) continue;
        // The break is added only once something has been written: effects A and B give A, break,
        // B, with none at the end.
        if (!lines.empty()) lines += "\n";
        lines += effect->GetEffectTextFull().value_or("");
    }
    SetPlainText(stat, lines);
    // The item's id serves as the key of its name text.
    SetPlainText(name, env.Text(item->id));
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* base = (after ? m_kAfterEquipMCItemIconBase : m_kBeforeEquipMCItemIconBase).Resolve(root);
    if (base == nullptr || pool == nullptr) return;
    icon = pool->Get(*ValuObj::CreateValuITM(item->id, 1), base);
    if (icon == nullptr) return;
    icon->gameObject()->SetActive(true);
    if (Engine::SceneObject* touch = icon->TouchPanel.Resolve(*icon->gameObject())) {
        touch->SetActive(true);
        if (auto* b = touch->GetComponent<Engine::Button>()) {
            // A pooled icon can still have the listener of its last use; left there, one tap would
            // also open the popup of another card.
            b->onClick.RemoveAllListeners();
            const std::string id = item->id;
            // Holds the id and the service set by value and neither the menu nor the row, so the
            // click does not depend on this panel still being there.
            b->onClick.AddListener([id, services = Engine::ServicesOf(*this)] {
                UI::UIIconInfoHelper::OpenMagicEnchantInfoPopup(services, *ValuObj::CreateValuITM(id, 1), false);
            });
        }
    }
}

void GearMagicEnchant::Refresh() {
    Engine::SceneObject& root = *gameObject();
    const std::string current = CurrentItem();
    const bool picked = !m_strSelectedMonsterItemID.empty();
    UpdatePanel(current, false);
    UpdatePanel(m_strSelectedMonsterItemID, true);
    // A first card shows the after panel alone; a card over a carried one shows both with the arrow.
    const bool before = !(picked && current.empty());
    // With nothing picked the before panel stands alone, whether the gear carries a card or not.
    if (Engine::SceneObject* o = m_kBeforeObject.Resolve(root)) o->SetActive(before);
    if (Engine::SceneObject* o = m_kArrowObject.Resolve(root)) o->SetActive(picked && before);
    if (Engine::SceneObject* o = m_kAfterObject.Resolve(root)) o->SetActive(picked);
    if (Engine::SceneObject* boardObject = CostBoard.Resolve(root)) {
        boardObject->SetActive(true);
        if (auto* board = boardObject->GetComponent<UI::CostBoard>())
            board->SetCost(CrnType::gold, EnchantCostGold(Engine::ServicesOf(*this), m_strSelectedMonsterItemID), true);
    }
    // Gold plays no part in this state: a pick the account cannot pay for leaves the button
    // Normal, and the click then answers with the shortage toast.
    if (auto* button = m_kEnchantButton.ResolveComponent<ButtonComponents::DarkableButton>(root))
        button->SetButtonState(itemIDs_.empty() || !picked ? ButtonComponents::DarkableButton::ButtonState::Dark
                                                           : ButtonComponents::DarkableButton::ButtonState::Normal,
                               false);
}

bool GearMagicEnchant::IsReadyToEnchant() const {
    const GearEnv& env = GearEnv::Of(*this);
    const auto* picked = ItemRow(Engine::ServicesOf(*this), m_strSelectedMonsterItemID);
    if (picked == nullptr || env.world == nullptr) return false;
    const std::int32_t cost = EnchantCostGold(Engine::ServicesOf(*this), m_strSelectedMonsterItemID);
    // The same test as the enchant button makes; holding exactly the cost is enough.
    return env.world->GetVaultCrnValue(CrnType::gold).now >= cost;
}

void GearMagicEnchant::OnClickMonsterIcon(const std::string& itemID, std::int32_t index) {
    const GearEnv& env = GearEnv::Of(*this);
    // Turned down before the grid or the pick is touched, so an earlier pick stays as it was.
    if (itemID == CurrentItem()) {
        if (env.toast) env.toast("TOASTMSG_CAN_NOT_ENCHANT_SAME_ITEM");
        return;
    }
    IconGrids::GearEnchantIconGrid* grid = GetIconGrid();
    if (grid != nullptr) grid->SetIconCheckMark(-1, false);
    // A second click on the picked card clears the pick, a click on another replaces it: A then A
    // leaves none, A then B leaves B.
    if (itemID == m_strSelectedMonsterItemID) {
        m_strSelectedMonsterItemID.clear();
        m_nSelectedIconIndex = -1;
    } else {
        m_strSelectedMonsterItemID = itemID;
        m_nSelectedIconIndex = index;
        if (grid != nullptr) grid->SetIconCheckMark(index, true);
    }
    Refresh();
}

void GearMagicEnchant::OnClickEnchantButton() {
    const GearEnv& env = GearEnv::Of(*this);
    // The pick is tested here as well and not left to the button's Dark state.
    if (m_strSelectedMonsterItemID.empty()) {
        if (env.toast) env.toast("GEAR_ENCHANT_SELECT_MONSTER_TO_USE");
        return;
    }
    const auto* picked = ItemRow(Engine::ServicesOf(*this), m_strSelectedMonsterItemID);
    if (env.world == nullptr || picked == nullptr) return;
    const std::int32_t cost = EnchantCostGold(Engine::ServicesOf(*this), m_strSelectedMonsterItemID);
    if (env.world->GetVaultCrnValue(CrnType::gold).now < cost) {
        // The toast gets the whole cost, not the missing part: with 300 held and a cost of 500 it
        // is given 500.
        if (env.notEnoughToast) env.notEnoughToast(*ValuObj::CreateValuCRN(CrnType::gold, cost, false));
        return;
    }
    if (!CurrentItem().empty()) {
        Engine::SceneObject* modal = env.pushModal ? env.pushModal("Enchant/EnchantPopup") : nullptr;
        auto* alert = modal != nullptr ? modal->GetComponent<UIEnchantAlertPopup>() : nullptr;
        // Without the popup nothing is sent, so a carried card is not replaced unasked.
        if (alert == nullptr) return;
        std::weak_ptr<bool> alive = alive_;
        // The popup can outlive the menu, hence the weak flag. RequestEnchant reads the pick when
        // the player confirms, not when the popup opens.
        alert->Initialize([this, alive] {
            if (auto a = alive.lock(); a && *a) RequestEnchant();
        });
        return;
    }
    RequestEnchant();
}

void GearMagicEnchant::RequestEnchant() {
    const GearEnv& env = GearEnv::Of(*this);
    WorldEntity* gear = Entity(Engine::ServicesOf(*this), m_nGearEntityID);
    // One request at a time: a second call before the reply does nothing and keeps its pick.
    if (gear == nullptr || env.world == nullptr || sending_) return;
    // Copied because the member is cleared on the next line, while the log record and the request
    // still need the id.
    const std::string itemID = m_strSelectedMonsterItemID;
    m_strSelectedMonsterItemID.clear();  // the check mark stays until the grid is built anew
    m_nSelectedIconIndex = -1;
    // Built before the request, while the gear is still in its old state; the reply adds the state
    // after the enchant. It is shared so that it lives until then.
    auto record = std::make_shared<ZR::GameLog::LogData::equip::equip_enchant>(
        World::GameLogRecord::equip_enchant(*gear, itemID));
    if (Engine::SceneObject* blocker = m_kTouchBlocker.Resolve(*gameObject())) blocker->SetActive(true);
    if (env.openLoading) env.openLoading("gear/enchantGear");
    // Blocker, loading display and flag are all set before the call. A reply that came within the
    // call itself would otherwise clear them first and leave them set for good.
    sending_ = true;
    std::weak_ptr<bool> alive = alive_;
    const std::int32_t gearEid = m_nGearEntityID;
    env.world->CallEnchantGear(
        gear->worldGearGuid().Value, itemID,
        [this, alive, record, gearEid, services = Engine::ServicesOf(*this)](bool ok) {
            // Down to the alive_ test only captured values are used, since the menu may be gone:
            // the loading display is closed and the log written even then. The gear is looked up
            // again by id because its entity may have gone in the meantime.
            const GearEnv& e = GearEnv::Of(services);
            if (e.closeLoading) e.closeLoading("gear/enchantGear");
            if (WorldEntity* enchanted = ok && e.world != nullptr ? Entity(services, gearEid) : nullptr) {
                World::GameLogRecord::SetCurEquip(*record, {e.world->GameData(), e.world->Queries()}, *enchanted);
                e.world->WriteLog(World::GameLogRecord::FromCatalogue(*record, e.world->LogAccountValues()));
            }
            if (ok && e.logEvent) e.logEvent("blacksmith", "blacksmith_buuf");
            if (auto a = alive.lock(); !a || !*a) return;
            sending_ = false;
            auto* anim = m_kEnchantAnimator.ResolveComponent<GearMagicEnchantAnimationFinish>(*gameObject());
            // A refusal starts no animation: the menu is given back at once.
            if (!ok || anim == nullptr) {
                // With no animation there will be no end event, so an accepted enchant is finished
                // here; otherwise the blocker would stay up.
                if (ok) OnFinishEnchant();
                else if (Engine::SceneObject* blocker = m_kTouchBlocker.Resolve(*gameObject()))
                    blocker->SetActive(false);
                Refresh();
                return;
            }
            // The blocker stays up from here until the animation's end calls OnFinishEnchant.
            anim->Play();
        });
}

void GearMagicEnchant::OnFinishEnchant() {
    // The list comes first, as Refresh reads it for the enchant button.
    UpdateIconGrid();
    Refresh();
    if (Engine::SceneObject* blocker = m_kTouchBlocker.Resolve(*gameObject())) blocker->SetActive(false);
    // The handlers run from a copy, after the blocker is lowered: one of them may change the list
    // or close the menu, and the loop touches no member any more.
    const auto handlers = EnchantFinishedEvent;
    for (const auto& h : handlers)
        if (h) h();
}

}  // namespace UI::Gear
