/*
 * Shows the account's party of one type as a row of unit icons, with its region effects and party
 * power. Init finds the party entity, registers the board on it and on each member, and draws
 * everything; later changes to the member list or to a follow level come back through the listener
 * callbacks and redraw what depends on them. The board stores entity ids rather than pointers and
 * looks entities up again each time, so a vanished entity reads as none. The plain icon used in
 * the row and two party buttons are implemented here too.
 */
#include "game/ui/party/boards/PartyMemberBoard.h"

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace UI {

using Party::BoardsEnv;

namespace {

void SetTextOf(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

WorldEntity* EntityWithId(const Engine::SceneObject* at, std::int32_t eid) {
    const BoardsEnv& env = BoardsEnv::Of(at);
    // Negative ids mean no entity, while 0 is a real id and has to pass.
    if (!env.world || eid < 0) return nullptr;
    return ContextsExtensions::GetEntityWithId(env.world->Context(), eid);
}

// Passes a click on the touch panel, with the pointer's position, to its icon.
class MemberIconTouch final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    MemberIconTouch() = default;
    MemberIconTouch(const MemberIconTouch& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MemberIconTouch>(*this); }
    std::function<void(Engine::Vector2)> onClick;
    void OnPointerClick(Engine::PointerEventData& e) override {
        // Calls a copy, so the handler stays alive even if onClick is replaced while it runs.
        if (auto cb = onClick) cb(e.position);
    }
};

}  // namespace

// ----- the plain unit icon -----

MemberUnitIcon::~MemberUnitIcon() = default;

// Hooks the icon up to clicks once, however often Init and AddClickListener ask for it. The relay
// sits on "TouchPanel", or on the icon's own object when there is no such child.
void MemberUnitIcon::BindButton() {
    if (buttonBound_) return;
    buttonBound_ = true;
    Engine::SceneObject* touch = gameObject()->Find("TouchPanel");
    if (!touch) touch = gameObject();
    auto* relay = touch->GetComponent<MemberIconTouch>();
    if (!relay) relay = &touch->AddComponent<MemberIconTouch>();
    // The relay could outlive this icon, so the weak pointer is checked before the captured this
    // is used.
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    relay->onClick = [this, alive](Engine::Vector2 position) {
        if (alive.expired()) return;
        // Iterates over a copy because a listener may lead to CleanUp or AddClickListener, which
        // change the list in mid-loop.
        const auto listeners = listeners_;
        for (const auto& l : listeners)
            if (l) l(position);
    };
}

void MemberUnitIcon::CleanUp() {
    // Listeners go, but the relay stays bound, so a reused icon only needs its listeners added
    // again. The emptied unit ID makes the board's UpdateIcon skip the icon until the next Init.
    listeners_.clear();
    initialized_ = false;
    unitID_.clear();
    level_ = 0;
}

void MemberUnitIcon::Init(const std::string& unitID, std::int32_t level, bool levelSynced) {
    BindButton();
    initialized_ = true;
    unitID_ = unitID;
    level_ = level;
    SetTextOf(gameObject()->Find("Level"), std::to_string(level));
    if (Engine::SceneObject* synced = gameObject()->Find("LevelSynced")) synced->SetActive(levelSynced);
}

void MemberUnitIcon::AddClickListener(std::function<void(Engine::Vector2)> listener) {
    // Binds here as well, so a listener may be added before Init.
    BindButton();
    listeners_.push_back(std::move(listener));
}

void MemberUnitIcon::SetActiveTouchPanel(bool active) {
    if (Engine::SceneObject* touch = gameObject()->Find("TouchPanel")) touch->SetActive(active);
}

void MemberUnitIcon::SetActiveBannedMark(bool active) {
    if (Engine::SceneObject* mark = gameObject()->Find("BannedMark")) mark->SetActive(active);
}

// ----- the board -----

namespace {

// The board's icons are its own, laid out by its template: an icon's clean-up puts it back at
// its parent's centre at full size, as a pooled icon is handed out, so a refresh keeps where
// the template placed it.
void CleanUpInPlace(IMemberUnitIcon& icon) {
    Engine::SceneObject& o = icon.IconObject();
    auto* rt = o.GetComponent<Engine::RectTransform>();
    // Without a RectTransform there is no layout to keep, so a plain clean-up is enough.
    if (rt == nullptr) {
        icon.CleanUp();
        return;
    }
    // Copied by value before CleanUp, which may overwrite these same fields.
    const Engine::Vector2 anchorMin = rt->anchorMin, anchorMax = rt->anchorMax, at = rt->anchoredPosition,
                          scale = rt->localScale;
    const Engine::Vector3 local = o.localPosition();
    icon.CleanUp();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = at;
    rt->localScale = scale;
    o.SetLocalPosition(local);
}

}  // namespace

PartyMemberBoard::~PartyMemberBoard() {
    // The id is only set once Init has found a party, so a board that never got one has no
    // listeners to take back.
    if (_partyEid >= 0) {
        UnsetMemberEids();
        if (WorldEntity* party = EntityWithId(gameObject(), _partyEid); party && party->hasWorldPartyUnitEidsListener())
            party->RemoveWorldPartyUnitEidsListener(this);
        _partyEid = -1;
    }
    if (!gameObject()) return;
    // Icon resolves against the game object, hence the check above; icons never initialized have
    // nothing to release.
    for (std::size_t i = 0; i < MemberIcons.size(); ++i)
        if (IMemberUnitIcon* icon = Icon(i); icon && icon->IsInitialized()) icon->CleanUp();
}

// Returns the first component on the referenced object that implements the icon interface, or null
// for an index out of range, an unresolved reference or an object without one.
IMemberUnitIcon* PartyMemberBoard::Icon(std::size_t index) const {
    if (index >= MemberIcons.size()) return nullptr;
    Engine::SceneObject* object = MemberIcons[index].Resolve(*gameObject());
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* icon = dynamic_cast<IMemberUnitIcon*>(c.get())) return icon;
    return nullptr;
}

// Gives the party's list as stored, with the negative ids of empty places still in it, since
// UpdateMemberIcons matches places by index.
std::vector<std::int32_t> PartyMemberBoard::PartyUnitEids() const {
    WorldEntity* party = EntityWithId(gameObject(), _partyEid);
    if (!party || !party->hasWorldPartyUnitEids()) return {};
    return party->worldPartyUnitEids().Value;
}

void PartyMemberBoard::Init(GameEnums::PartyType partyType) {
    _partyType = partyType;
    const BoardsEnv& env = BoardsEnv::Of(*this);
    WorldEntity* party = env.world ? env.world->GetUserParty(partyType) : nullptr;
    if (!party) {
        // A party type the account does not hold leaves the board empty rather than failing.
        ZR::Log::Warning("PartyMemberBoard: the account holds no party " + ZR::EnumToString(partyType));
        return;
    }
    party->AddWorldPartyUnitEidsListener(this);
    // Has to be set before the calls below: PartyUnitEids and UpdatePartyPowerText find the party
    // through this id and would see none without it.
    _partyEid = party->id().Value;
    UnsetMemberEids();
    SetMemberEids(PartyUnitEids());
    UpdateMemberIcons();
    UpdateRegionEffectBoard();
    UpdatePartyPowerText();
}

void PartyMemberBoard::SetBannedFamily(const std::string& family) {
    // Only the banned marks depend on the family, so the icons are not rebuilt.
    _bannedFamily = family;
    UpdateIcons();
}

// Call UnsetMemberEids first: clearing the list here takes no listeners back, and without the old
// ids the board could no longer find the units it registered on.
void PartyMemberBoard::SetMemberEids(const std::vector<std::int32_t>& eids) {
    _memberEids.clear();
    for (std::int32_t eid : eids) {
        // Empty places are dropped, so {5, -1, 0} is kept as {5, 0}. The kept list therefore
        // serves listener bookkeeping and does not tell a member's place.
        if (eid < 0) continue;
        _memberEids.push_back(eid);
        if (WorldEntity* unitE = EntityWithId(gameObject(), eid)) unitE->AddWorldUnitFollowLevelListener(this);
    }
}

void PartyMemberBoard::UnsetMemberEids() {
    // A unit that no longer exists or has no such listeners left is passed over.
    for (std::int32_t eid : _memberEids)
        if (WorldEntity* unitE = EntityWithId(gameObject(), eid); unitE && unitE->hasWorldUnitFollowLevelListener())
            unitE->RemoveWorldUnitFollowLevelListener(this);
    _memberEids.clear();
}

// Redraws all places from the party's current list. With ids {5, -1, 0} and four icons, places 0
// and 2 show their units, place 1 is hidden as empty and place 3 because the list is shorter.
void PartyMemberBoard::UpdateMemberIcons() {
    const BoardsEnv& env = BoardsEnv::Of(*this);
    const std::vector<std::int32_t> ids = PartyUnitEids();
    for (std::size_t i = 0; i < MemberIcons.size(); ++i) {
        IMemberUnitIcon* icon = Icon(i);
        if (!icon) continue;
        // World ids start at 0: only -1 (and other negative ids) mark an empty place.
        WorldEntity* unitE = i < ids.size() ? EntityWithId(gameObject(), ids[i]) : nullptr;
        const auto* gdUnit = unitE && unitE->hasWorldGDUnit() ? unitE->worldGDUnit().GDUnit : nullptr;
        // Covers an empty place, a missing entity and a unit without game data alike: the icon is
        // hidden and not initialized.
        if (!gdUnit) {
            icon->IconObject().SetActive(false);
            continue;
        }
        icon->IconObject().SetActive(true);
        // Cleaning up first also empties the listeners of a MemberUnitIcon; otherwise each refresh
        // would add one more, and a single click would open the tooltip several times.
        if (icon->IsInitialized()) CleanUpInPlace(*icon);
        const std::int32_t level = unitE->hasWorldUnitFollowLevel() ? unitE->worldUnitFollowLevel().Value : 0;
        // Using env.world unchecked relies on EntityWithId, which finds no unit when there is no
        // world.
        icon->Init(gdUnit->id, level, env.world->IsUnitLevelSynced(*unitE));
        const std::string unitID = gdUnit->id;
        Engine::ServiceSet* services = Engine::ServicesOf(*this);
        // Captures the unit ID by value and the services instead of the board or icon, and looks
        // the hub up at click time, so the hub in place at that moment is used.
        icon->AddClickListener([unitID, services](Engine::Vector2 position) {
            const BoardsEnv& current = BoardsEnv::Of(services);
            if (current.hub) current.hub->OpenTextTooltipByUnit(unitID, position);
        });
        icon->SetActiveTouchPanel(true);
        // Comes after Init because it reads the unit ID that Init has just stored.
        UpdateIcon(i);
    }
}

void PartyMemberBoard::UpdateIcon(std::size_t index) {
    IMemberUnitIcon* icon = Icon(index);
    // An icon without a unit ID has been cleaned up or never initialized, so there is no unit to
    // judge.
    if (!icon || icon->UnitID().empty()) return;
    const BoardsEnv& env = BoardsEnv::Of(*this);
    const auto* gameData = env.world ? env.world->GameData() : nullptr;
    const auto* gdUnit = gameData ? gameData->Get<GameData::JsonObject::Unit>(icon->UnitID()) : nullptr;
    // A unit missing from the game data gets no mark; the call also switches off a mark left from
    // an earlier family.
    icon->SetActiveBannedMark(gdUnit && gdUnit->family == _bannedFamily);
}

void PartyMemberBoard::UpdateIcons() {
    for (std::size_t i = 0; i < MemberIcons.size(); ++i) UpdateIcon(i);
}

void PartyMemberBoard::UpdateRegionEffectBoard() {
    Engine::SceneObject* object = RegionEffectBoard.Resolve(*gameObject());
    // The region board receives the unfiltered list, negative ids included.
    if (auto* board = object ? object->GetComponent<Party::RegionEffectBoard>() : nullptr) board->Init(PartyUnitEids());
}

void PartyMemberBoard::UpdatePartyPowerText() {
    const BoardsEnv& env = BoardsEnv::Of(*this);
    WorldEntity* party = EntityWithId(gameObject(), _partyEid);
    // With no party or unit helper the text stays as it was.
    if (!party || !env.unitHelper) return;
    SetTextOf(PartyPowerText.Resolve(*gameObject()),
              Utilities::ZRInteger::FormattedStr(env.unitHelper->GetPartyPower(*party), Utilities::ZRInteger::FormatType::PartyPower));
}

// Reads the list back from the party entity instead of using the arguments. Listeners are taken
// off the old members before the new ones are registered, so a unit that left the party no longer
// triggers redraws.
void PartyMemberBoard::OnWorldPartyUnitEids(WorldEntity*, const std::vector<int32_t>&) {
    UnsetMemberEids();
    SetMemberEids(PartyUnitEids());
    UpdateMemberIcons();
    UpdateRegionEffectBoard();
    UpdatePartyPowerText();
}

// Membership is unchanged here, so listeners and region effects stay as they are; levels and the
// power derived from the party are redrawn. All icons are rebuilt, not just the one whose level
// changed.
void PartyMemberBoard::OnWorldUnitFollowLevel(WorldEntity*, int32_t) {
    UpdateMemberIcons();
    UpdatePartyPowerText();
}

// ----- buttons -----

namespace PartyTab {

void OpenManagePartyButton::Start() {
    // Keeps a repeated Start from adding a second click listener, which would push the menu twice
    // per click.
    if (bound_) return;
    bound_ = true;
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    OnClick.AddListener([this, alive] {
        // The click event may still hold this listener once the object is gone, so the weak
        // pointer is tested before this is touched.
        if (!alive.expired()) OnPressed();
    });
}

void OpenManagePartyButton::OnPressed() {
    const BoardsEnv& env = BoardsEnv::Of(*this);
    if (!env.hub) return;
    Engine::SceneObject* screen = env.hub->PushMenu(ManagePartyPath);
    // PushMenu may give no screen, or one without a ManageParty component; Open is then skipped,
    // though a pushed screen stays up.
    if (auto* manage = screen != nullptr ? screen->GetComponent<Party::ManageParty>() : nullptr)
        manage->Open("Default");
}

}  // namespace PartyTab

void EditPartyFinishedButton::PlayClickSFX() {
    const BoardsEnv& env = BoardsEnv::Of(*this);
    // Silent when the environment has no sound function.
    if (env.playSfx) env.playSfx(ClickSfx);
}

}  // namespace UI
