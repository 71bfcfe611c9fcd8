/*
 * Runs the world map: area flags with friends on them, the gates of the assault and clash
 * dungeons, arrows to dungeons out of view, and the zoom and scrolling beneath them. NewWorldMap
 * holds the view. It takes the zoom from the slider, measures the scroll range, turns an object's
 * canvas place into content units and these into a normalised scroll position, then tweens or
 * jumps there. Gates, arrows and popups reach it by pointer, click listener or the event bus. Some
 * listeners are attached once, others just while the tab is shown.
 */
#include "game/ui/worldmap/WorldMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/Log.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/ui/worldmap/ZoneInfoPopup.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::WorldMap {

namespace {

const WorldMapEnv& Env(Engine::ServiceSet* at) { return WorldMapEnv::Of(at); }

void PlayMapSound(Engine::ServiceSet* at, const std::string& id) {
    if (Env(at).playSound) Env(at).playSound(id);
}

// Answers locked while no world is bound, which also keeps the finder arrows hidden until then.
bool MapUnlocked(Engine::ServiceSet* at, const char* unlockID) {
    World::WorldFacade* world = Env(at).world;
    return world != nullptr && World::IsUnlocked(*world, unlockID);
}

const GameData::JsonObject::IGameData* MapGameData(Engine::ServiceSet* at) {
    World::WorldFacade* world = Env(at).world;
    return world != nullptr ? world->GameData() : nullptr;
}

// Without a text service the id itself comes back, so a label shows its key and does not go blank.
std::string MapText(Engine::ServiceSet* at, const std::string& id,
                    std::initializer_list<ZR::Text::FormatArg> values = {}) {
    if (Meta::TextService* text = UI::TextEnv::Of(at).text) return text->Get(id, values);
    return id;
}

void SetMapText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// The player's current zone and its area (0 when unknown).
std::int32_t CurrentZone(Engine::ServiceSet* at) {
    World::WorldFacade* world = Env(at).world;
    return world != nullptr && world->Context().hasWorldMainDungeonZone() ? world->Context().worldMainDungeonZone().Zone : 0;
}

// 0 means the game data has no row for the zone; CurrentArea takes that as the sign to fall back
// on an earlier zone's area.
std::int32_t AreaOfZone(Engine::ServiceSet* at, std::int32_t zone) {
    const auto* gameData = MapGameData(at);
    const auto* row = gameData != nullptr ? gameData->Get<GameData::JsonObject::FieldZoneV2>(zone) : nullptr;
    return row != nullptr ? row->area : 0;
}

std::int32_t CurrentArea(Engine::ServiceSet* at) {
    const std::int32_t zone = CurrentZone(at);
    if (zone <= 0) return 0;
    if (const std::int32_t area = AreaOfZone(at, zone); area > 0) return area;
    // A zone beyond the game data's last one: the last area there is.
    const auto* gameData = MapGameData(at);
    // The highest area among the rows below the player's zone: if the rows end with zone 40 in
    // area 8, zone 41 gives 8. Without game data, or with no lower zone, it stays 0.
    std::int32_t last = 0;
    if (gameData != nullptr)
        for (const auto* row : gameData->GetList<GameData::JsonObject::FieldZoneV2>())
            if (row->zone < zone) last = std::max(last, row->area);
    return last;
}

// The canvas corners already include the zoom of the content above the object, which is why
// ContentPositionOf divides by the zoom afterwards.
Engine::Vector2 CanvasCentre(const Engine::SceneObject& o) {
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return {};
    Engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void ListenBus(Engine::SceneObject& o, bool on, auto tag) {
    using T = typename decltype(tag)::type;
    if (UI::EventManager* bus = Env(Engine::ServicesOf(&o)).bus) {
        if (on) bus->StartListening<T>(o);
        else bus->StopListening<T>(o);
    }
}

template <class T>
struct Tag {
    using type = T;
};

// The assault-and-clash openings of the game data and the live operations now.
std::vector<ZR::GameOpera::ContOpenInst> AssaultClashOpenings(Engine::ServiceSet* at) {
    World::WorldFacade* world = Env(at).world;
    const ZR::GameOpera::ContOpenQueries* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (contOpens == nullptr) return {};
    std::vector<ZR::GameOpera::ContOpenInst> out;
    // Keeps the assault-and-clash openings among the timed dungeons. Entries without a content
    // record are dropped here, so the callers can read oContOpen without testing it.
    for (auto& inst : contOpens->GetOpenInsts({}, ZR::GameOpera::ContOpenFeat::GDTimedDgn, world->GameTime()))
        if (inst.oContOpen != nullptr && inst.oContOpen->tdType == "ASSAULTCLASH") out.push_back(std::move(inst));
    return out;
}

// Queries the openings afresh at each call and returns a copy, so the answer follows the current
// game time; an instance no longer listed gives nothing.
std::optional<ZR::GameOpera::ContOpenInst> AssaultClashOpening(Engine::ServiceSet* at, const std::string& instID) {
    for (auto& inst : AssaultClashOpenings(at))
        if (inst.oContOpen->instID == instID) return inst;
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- friend slot

FieldAreaFriend::~FieldAreaFriend() { CleanUpAccountIcon(); }

void FieldAreaFriend::Awake() {
    if (auto* b = InfoButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickFreindInfoButton(); });
}

// An empty id is ignored and leaves the slot as it was; Clear is the way to empty it. The id is
// stored before the two calls because both of them read it.
void FieldAreaFriend::Initialize(const std::string& id, bool zoom) {
    if (id.empty()) return;
    _plGaUID = id;
    ShowSelf(zoom);
    UpdateAccountIcon();
}

// The flag passes true for a map zoomed out, where friends are hidden. A slot without a friend
// stays hidden at either zoom.
void FieldAreaFriend::ShowSelf(bool zoom) { gameObject()->SetActive(!_plGaUID.empty() && !zoom); }

void FieldAreaFriend::Clear() {
    _plGaUID.clear();
    CleanUpAccountIcon();
    gameObject()->SetActive(false);
}

// The icon is held weakly because its object can be destroyed without this slot taking part; the
// answer is then null.
Engine::SceneObject* FieldAreaFriend::AccountIcon() const { return _accountIcon.expired() ? nullptr : _accountIcon.lock().get(); }

void FieldAreaFriend::UpdateAccountIcon() {
    // Done before the early returns below, so that a friend without a portrait shows an empty slot
    // and not the former friend's icon.
    CleanUpAccountIcon();
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    if (world == nullptr || _plGaUID.empty()) return;
    WorldEntity* social = World::GetSocialUserEntity(*world, _plGaUID);
    const std::string portrait = social != nullptr ? World::WorldFacade::SocialPortrait(*social) : std::string();
    if (portrait.empty()) return;
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    Engine::SceneObject* slot = IconSlot.Resolve(*gameObject());
    if (pool == nullptr || slot == nullptr) return;
    if (auto* icon = dynamic_cast<Icons::AccountIcon*>(pool->Create("AccountIcon", slot, false))) {
        icon->Init(portrait);
        _accountIcon = icon->gameObject()->Weak();
    }
}

void FieldAreaFriend::CleanUpAccountIcon() {
    Engine::SceneObject* icon = AccountIcon();
    // Forgotten before the icon is handed back, so a second clean-up, such as the destructor's
    // after Clear, finds nothing to return twice.
    _accountIcon.reset();
    if (icon == nullptr) return;
    auto* i = icon->GetComponent<Icons::Icon>();
    // While a pool is bound the icon goes back to it for reuse; otherwise its object is destroyed
    // through its parent.
    if (Icons::IconPool::Of(*this) != nullptr && i != nullptr) {
        Icons::IconPool::Return(i);
    } else if (icon->parent() != nullptr) {
        icon->parent()->DestroyChild(*icon);
    }
}

void FieldAreaFriend::OnClickFreindInfoButton() {
    if (_plGaUID.empty() || !Env(Engine::ServicesOf(*this)).pushModal) return;
    if (Engine::SceneObject* popup = Env(Engine::ServicesOf(*this)).pushModal("Friend/FriendUserInfoPopup")) {
        if (auto* info = popup->GetComponent<IFriendUserInfoPopup>()) info->UserInfoPopupAllButtonDeactive(_plGaUID);
    }
}

// ---------------------------------------------------------------- area flag

FieldAreaFlag::FieldAreaFlag(const FieldAreaFlag& o)
    : Engine::Behaviour(o), NormalText(o.NormalText), ZoomText(o.ZoomText), ProceedingIconPanel(o.ProceedingIconPanel),
      FieldZoneNumber(o.FieldZoneNumber), FieldZoneName(o.FieldZoneName), FieldZoneSubTitle(o.FieldZoneSubTitle),
      ZoomFieldZoneNumber(o.ZoomFieldZoneNumber), Animator(o.Animator), FlagSlot(o.FlagSlot), Button(o.Button),
      AreaIndex(o.AreaIndex), FriendList(o.FriendList) {}

// Sets the flag up once: click, texts, state, then the flag object for the area's region. An
// AreaIndex without a row in the game data hides the whole flag and leaves the rest undone.
void FieldAreaFlag::Start() {
    if (_created) return;
    _created = true;
    if (auto* b = Button.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClick(); });
    const auto* gameData = MapGameData(Engine::ServicesOf(*this));
    const auto* area = gameData != nullptr ? gameData->Get<GameData::JsonObject::FieldArea>(AreaIndex) : nullptr;
    if (area == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    Engine::SceneObject& self = *gameObject();
    // The area's own texts, through the game data's text chain; what that chain ends on is looked
    // up in the interface's texts (a finished text comes back unchanged).
    SetMapText(FieldZoneName.Resolve(self), MapText(Engine::ServicesOf(*this), area->NameText()));
    SetMapText(FieldZoneSubTitle.Resolve(self), MapText(Engine::ServicesOf(*this), area->SubNameText()));
    const std::string number = MapText(Engine::ServicesOf(*this), "FIELD_ZONE_NO", {AreaIndex});
    SetMapText(FieldZoneNumber.Resolve(self), number);
    SetMapText(ZoomFieldZoneNumber.Resolve(self), number);
    Resetting();
    const std::string flagID = "PMF_" + area->region;
    // The id doubles as the name of the object to load, so an equal id means the right flag
    // already stands in the slot.
    if (flagID == _flagID) return;
    _flagID = flagID;
    if (!_flag.expired()) {
        Engine::SceneObject* old = _flag.lock().get();
        if (old->parent() != nullptr) old->parent()->DestroyChild(*old);
    }
    Engine::SceneObject* slot = FlagSlot.Resolve(self);
    if (slot != nullptr && Env(Engine::ServicesOf(*this)).instantiate)
        if (Engine::SceneObject* made =
                Env(Engine::ServicesOf(*this)).instantiate("ui", "MainLobby/ProgressMapFlags/" + flagID, *slot))
            _flag = made->Weak();
}

// Both parts read the player's current area afresh, so this can be called again whenever the
// player's zone has changed.
void FieldAreaFlag::Resetting() {
    UpdateState();
    UpdateProceedingPanel(CurrentArea(Engine::ServicesOf(*this)));
}

// stateKnown_ lets the first call through even if the computed state equals the value _state
// starts with; otherwise the animator would not hear of it. Later calls with an unchanged state
// return early and do not replay the animation.
void FieldAreaFlag::UpdateState() {
    const FlagState state = FlagStateOf(AreaIndex, CurrentArea(Engine::ServicesOf(*this)));
    if (stateKnown_ && state == _state) return;
    _state = state;
    stateKnown_ = true;
    UpdateAnimator();
}

void FieldAreaFlag::UpdateAnimator() {
    Engine::SceneObject* o = Animator.Resolve(*gameObject());
    auto* animator = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr;
    if (animator == nullptr) return;
    // Clears the triggers of the three states before setting the new one, so that one left over
    // from an earlier state cannot compete with it.
    for (FlagState s : {FlagState::Peaceful, FlagState::Cleared, FlagState::Attacking}) animator->ResetTrigger(FlagTrigger(s));
    animator->SetTrigger(FlagTrigger(_state));
}

void FieldAreaFlag::UpdateProceedingPanel(std::int32_t currentArea) {
    if (Engine::SceneObject* mark = ProceedingIconPanel.Resolve(*gameObject())) mark->SetActive(AreaIndex == currentArea);
}

// Runs at each slider step, so an unchanged zoom returns at once. zoomApplied_ forces the first
// call through whatever _textZoomed starts as, because the scene may have both text objects in
// another state.
void FieldAreaFlag::ZoomTexts(bool zoom) {
    if (zoom == _textZoomed && zoomApplied_) return;
    zoomApplied_ = true;
    _textZoomed = zoom;
    if (Engine::SceneObject* normal = NormalText.Resolve(*gameObject())) normal->SetActive(!zoom);
    if (Engine::SceneObject* zoomed = ZoomText.Resolve(*gameObject())) zoomed->SetActive(zoom);
    for (FieldAreaFriend* f : Friends()) f->ShowSelf(zoom);
}

// References that lead to no friend slot are left out, so an index in the result can differ from
// the one in FriendList.
std::vector<FieldAreaFriend*> FieldAreaFlag::Friends() const {
    std::vector<FieldAreaFriend*> out;
    for (const auto& ref : FriendList)
        if (auto* f = ref.ResolveComponent<FieldAreaFriend>(*gameObject())) out.push_back(f);
    return out;
}

void FieldAreaFlag::HideFriends() {
    for (FieldAreaFriend* f : Friends()) f->Clear();
}

// Empties the slots, then fills them in the order FriendOrder gives. Friends beyond the number of
// slots are not shown: with 3 slots and 5 ids, the first 3 of that order appear. An empty list
// therefore just clears the flag.
void FieldAreaFlag::InitializeFriend(const std::vector<std::string>& plGaUIDs, bool zoom) {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    HideFriends();
    if (plGaUIDs.empty() || world == nullptr) return;
    std::vector<FriendKey> keys;
    // One key is added for each id, even when the friend has no social data. This keeps keys and
    // ids in step, so an index from FriendOrder can be used on plGaUIDs directly.
    for (const std::string& id : plGaUIDs) {
        WorldEntity* social = World::GetSocialUserEntity(*world, id);
        FriendKey key;
        if (social != nullptr) {
            key.nickname = world->SocialNickname(*social);
            key.heroLevel = World::WorldFacade::SocialHeroLevel(*social);
            const auto* zone = world->SocialFieldZone(*social);
            key.wave = zone != nullptr ? zone->Wave() : 0;
        }
        keys.push_back(std::move(key));
    }
    const std::vector<FieldAreaFriend*> slots = Friends();
    const std::vector<std::size_t> order = FriendOrder(keys);
    for (std::size_t i = 0; i < slots.size() && i < order.size(); ++i) slots[i]->Initialize(plGaUIDs[order[i]], zoom);
}

// Prefers the player's own zone if it lies in this area, else takes the area's zone of lowest
// order. With the player in zone 12 of area 3, the flag of area 3 gives 12 and the flag of area 2
// its own first zone. 0 means there is nothing to show, and OnClick then opens no popup.
std::int32_t FieldAreaFlag::ZoneToShow() const {
    const std::int32_t zone = CurrentZone(Engine::ServicesOf(*this));
    if (zone > 0 && AreaOfZone(Engine::ServicesOf(*this), zone) == AreaIndex) return zone;
    const auto* gameData = MapGameData(Engine::ServicesOf(*this));
    if (gameData == nullptr) return 0;
    const GameData::JsonObject::FieldZoneV2* first = nullptr;
    for (const auto* row : gameData->GetList<GameData::JsonObject::FieldZoneV2>())
        if (row->area == AreaIndex && (first == nullptr || row->order < first->order)) first = row;
    return first != nullptr ? first->zone : 0;
}

void FieldAreaFlag::OnClick() {
    const std::int32_t zone = ZoneToShow();
    if (zone <= 0 || !Env(Engine::ServicesOf(*this)).pushModal) return;
    Engine::SceneObject* popupObject = Env(Engine::ServicesOf(*this)).pushModal("WorldMap/ZoneInfoPopup");
    auto* popup = popupObject != nullptr ? popupObject->GetComponent<ZoneInfoPopup>() : nullptr;
    if (popup == nullptr) return;
    popup->Init(zone);
    // The popup's enter button switches the main battle to the zone, through the map.
    popup->EnterZoneEvent.AddListener([services = Engine::ServicesOf(*this)](std::int32_t zoneIndex) {
        // The map is looked up when the button is pressed and not captured, so a map that is gone
        // by then is simply not found and nothing happens.
        if (NewWorldMap* map = NewWorldMap::Of(services)) map->EnterZone(zoneIndex);
    });
}

// ---------------------------------------------------------------- finder arrow

void FieldZoneFinder::Awake() {
    if (auto* b = Button.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] {
        // An index below 0 marks a finder without a field area. It then raises just ClickEvent,
        // which the map's dungeon finders are wired to, and sends nothing over the bus.
        if (AreaIndex >= 0) Touched();
        ClickEvent.Invoke();
    });
}

// atan2 gives an angle between -180 and 180 degrees: (0, 1) becomes 90 and (1, -1) becomes -45.
// The length of the vector plays no part, and a zero vector, which has no direction, is given 0.
void FieldZoneFinder::SetDirection(Engine::Vector2 right) {
    // The angle of the arrow's right axis in degrees (0: pointing right). Interface objects
    // carry no rotation here, so the icon and the badge stay upright by themselves.
    arrowAngle_ = (right.x == 0 && right.y == 0) ? 0.0f : std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
}

void FieldZoneFinder::Touched() {
    PlayMapSound(Engine::ServicesOf(*this), "UI_CHARACTER_MOVE");
    // Copied so that the callback carries the number itself and does not reach back into the
    // finder. A shown map receives it in FinderTouched and jumps to that area's flag.
    const std::int32_t area = AreaIndex;
    if (UI::EventManager* bus = Env(Engine::ServicesOf(*this)).bus)
        bus->TriggerEvent<IWorldMapPopupEventHandler>([area](IWorldMapPopupEventHandler& h) { h.FinderTouched(area); });
}

// ---------------------------------------------------------------- around-area bar

void AroundAreaSlot::SetArea(std::int32_t area) {
    area_ = area;
    // Areas outside 1 to CUR_MAX_AREA hide the slot. The bar relies on this at its ends: with area
    // 1 in the middle it asks the left slot for area 0.
    const bool shown = area >= 1 && area <= AroundAreaBar::CUR_MAX_AREA;
    gameObject()->SetActive(shown);
    if (!shown) return;
    Engine::SceneObject& self = *gameObject();
    SetMapText(areaText.Resolve(self), std::to_string(area));
    // The old icons are destroyed before the new one is made; without this they would pile up with
    // each step along the bar.
    if (Engine::SceneObject* icons = areaIconTransform.Resolve(self)) {
        while (icons->childCount() > 0) icons->DestroyChild(*icons->child(0));
        if (Env(Engine::ServicesOf(*this)).instantiate)
            Env(Engine::ServicesOf(*this))
                .instantiate("worldmap", "AreaSlot/AreaSlotIcon_" + std::to_string(area), *icons);
    }
    for (const auto* ref : {&unlockedPanel, &unlockablePanel, &lockedPanel})
        if (Engine::SceneObject* p = ref->Resolve(self)) p->SetActive(false);
}

AroundAreaSlot* AroundAreaBar::Slot(const Engine::ObjectRef& ref) const { return ref.ResolveComponent<AroundAreaSlot>(*gameObject()); }

// Gives three neighbouring areas to the slots, so area 5 shows 4, 5 and 6. The shadows follow the
// same limits as the side slots: the left one goes at area 1, the right one at CUR_MAX_AREA.
void AroundAreaBar::SetCurArea(std::int32_t area) {
    if (AroundAreaSlot* s = Slot(prevSlot)) s->SetArea(area - 1);
    if (AroundAreaSlot* s = Slot(curSlot)) s->SetArea(area);
    if (AroundAreaSlot* s = Slot(nextSlot)) s->SetArea(area + 1);
    if (Engine::SceneObject* p = prevShadow.Resolve(*gameObject())) p->SetActive(area > 1);
    if (Engine::SceneObject* n = nextShadow.Resolve(*gameObject())) n->SetActive(area < CUR_MAX_AREA);
}

// ---------------------------------------------------------------- highlight

void DungeonBtnHighlight::SetHighlight(bool on) {
    if (Engine::SceneObject* mark = DungeonSelected.Resolve(*gameObject())) mark->SetActive(on);
}

// ---------------------------------------------------------------- gates

void DungeonGate::Awake() {
    if (auto* b = Button.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClick(); });
}

// The two ids are cleared before the lookup, so an unknown instance leaves them empty and the gate
// does not go on with the ids of its former opening.
void DungeonGate::Init(const std::string& instID) {
    _instID = instID;
    _openID.clear();
    racID_.clear();
    if (auto inst = AssaultClashOpening(Engine::ServicesOf(*this), instID)) {
        _openID = inst->openID;
        racID_ = inst->oContOpen->cmTypeID;
    }
}

// Looks the opening up again and compares it with the game time now, since a gate drawn earlier
// can still be on screen after its opening has ended.
bool DungeonGate::IsActiveNow() const {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    const auto inst = AssaultClashOpening(Engine::ServicesOf(*this), _instID);
    return world != nullptr && inst && inst->InBetweenStartEnd(world->GameTime());
}

// Tests in turn that the dungeon is unlocked, that the opening still runs and that the assault is
// not yet cleared. The first test that fails gives its own answer and ends the click, so the view
// moves and the popup opens just for an assault that can be played.
void AssaultDungeonGate::OnClick() {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    if (world == nullptr) return;
    if (!MapUnlocked(Engine::ServicesOf(*this), "dungeon_assault")) {
        if (Env(Engine::ServicesOf(*this)).unlockToast) Env(Engine::ServicesOf(*this)).unlockToast("dungeon_assault");
        return;
    }
    if (!IsActiveNow()) {
        ExpiredGateClicked.Invoke();
        return;
    }
    WorldEntity* rac = World::GetRoomAssaultClashEntity(*world, racID_);
    // No entity yet means no assault has been cleared, so the click goes on to the popup.
    if (rac != nullptr && World::IsRacAssaultCleared(*rac, _openID)) {
        if (Env(Engine::ServicesOf(*this)).toast) Env(Engine::ServicesOf(*this)).toast("POPUP_DUNGEON_ASSAULT_CLEAR");
        return;
    }
    // The expectation map's manager comes first if it has adopted this gate; otherwise the world
    // map moves, reached through the gate manager's Map pointer.
    if (MapManager != nullptr) MapManager->MoveToLandMark(EExpectaionType::ASSAULT);
    else if (Manager != nullptr && Manager->Map != nullptr) Manager->Map->GetMoveToLandMarkObject(EExpectaionType::ASSAULT);
    if (Env(Engine::ServicesOf(*this)).pushMenu)
        if (Engine::SceneObject* popup = Env(Engine::ServicesOf(*this)).pushMenu("Dungeon/AssaultDungeonPopup"))
            if (auto* init = popup->GetComponent<IDungeonGatePopup>()) init->Init(_instID);
    PlayMapSound(Engine::ServicesOf(*this), "UI/UI_AMBUSH_POPUP");
}

ClashDungeonGate::~ClashDungeonGate() {
    // A gate may be torn down after its object or the bus has gone, so both are tested before it
    // stops listening.
    if (gameObject() != nullptr && Env(Engine::ServicesOf(*this)).bus != nullptr)
        Env(Engine::ServicesOf(*this)).bus->StopListening<IAssaultClearedEventHandler>(*gameObject());
}

void ClashDungeonGate::Start() {
    if (Env(Engine::ServicesOf(*this)).bus != nullptr)
        Env(Engine::ServicesOf(*this)).bus->StartListening<IAssaultClearedEventHandler>(*gameObject());
}

// The base call goes first because UpdateState reads the ids it stores. Setting _isInitialized
// allows Reshow to play a state from here on.
void ClashDungeonGate::Init(const std::string& instID) {
    DungeonGate::Init(instID);
    _isInitialized = true;
    UpdateState();
}

// Sends the last known state to the animator again without asking the world. Before Init there is
// no such state, so nothing is sent.
void ClashDungeonGate::Reshow() {
    if (!_isInitialized) return;
    Engine::SceneObject* o = Animator.Resolve(*gameObject());
    if (auto* animator = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr) animator->SetTrigger(_isOpen ? "Open" : "Close");
}

void ClashDungeonGate::UpdateState() {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    // The clash counts as open once the assault of the same opening is cleared. An empty racID_,
    // left by an instance that was not found, means closed.
    _isOpen = world != nullptr && !racID_.empty() && World::IsRacAssaultCleared(*world, racID_, _openID);
    Engine::SceneObject* o = Animator.Resolve(*gameObject());
    if (auto* animator = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr) animator->SetTrigger(_isOpen ? "Open" : "Close");
}

// Makes the same first tests as the assault gate, then needs the assault of this opening cleared
// and the clash itself not yet cleared.
void ClashDungeonGate::OnClick() {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    if (world == nullptr) return;
    if (!MapUnlocked(Engine::ServicesOf(*this), "dungeon_clash")) {
        if (Env(Engine::ServicesOf(*this)).unlockToast) Env(Engine::ServicesOf(*this)).unlockToast("dungeon_clash");
        return;
    }
    if (!IsActiveNow()) {
        ExpiredGateClicked.Invoke();
        return;
    }
    WorldEntity* rac = World::GetRoomAssaultClashEntity(*world, racID_);
    // A missing entity is treated the other way round from the assault gate: it means the assault
    // has not been cleared, so the clash is still shut.
    if (rac == nullptr || !World::IsRacAssaultCleared(*rac, _openID)) {
        if (Env(Engine::ServicesOf(*this)).toast) Env(Engine::ServicesOf(*this)).toast("POPUP_CLASH_DUNGEON_NotOpen");
        return;
    }
    if (World::IsRacClashCleared(*rac, _openID)) {
        if (Env(Engine::ServicesOf(*this)).toast) Env(Engine::ServicesOf(*this)).toast("POPUP_DUNGEON_CLASH_CLEAR");
        return;
    }
    if (MapManager != nullptr) MapManager->MoveToLandMark(EExpectaionType::CLASH);
    else if (Manager != nullptr && Manager->Map != nullptr) Manager->Map->GetMoveToLandMarkObject(EExpectaionType::CLASH);
    if (Env(Engine::ServicesOf(*this)).pushMenu)
        if (Engine::SceneObject* popup = Env(Engine::ServicesOf(*this)).pushMenu("Dungeon/ClashDungeonPopup"))
            if (auto* init = popup->GetComponent<IDungeonGatePopup>()) init->Init(_instID);
    PlayMapSound(Engine::ServicesOf(*this), "UI/UI_CLASH_POPUP");
}

// The back pointer is how a clicked gate finds the world map, through Manager and then Map;
// NewWorldMap fills in Map when it is created.
void DungeonGateManager::Awake() {
    for (DungeonGate* g : GateList()) g->Manager = this;
}

// Keeps the order of the Gates list and leaves out references that lead to no gate. That order
// decides which gate counts as the active one when several are shown.
std::vector<DungeonGate*> DungeonGateManager::GateList() const {
    std::vector<DungeonGate*> out;
    for (const auto& ref : Gates)
        if (auto* g = ref.ResolveComponent<DungeonGate>(*gameObject())) out.push_back(g);
    return out;
}

// ---------------------------------------------------------------- gate refresher

OnStartGateManager::~OnStartGateManager() {
    // listening_ is true just when Start has registered with a bus, so a manager that did not get
    // that far removes nothing.
    if (listening_ && gameObject() != nullptr && Env(Engine::ServicesOf(*this)).bus != nullptr)
        Env(Engine::ServicesOf(*this)).bus->StopListening<IAssaultClashRefreshEventHandler>(*gameObject());
}

void OnStartGateManager::Start() {
    // Without a bus listening_ stays false, so a later call can still register; once registered, a
    // further call adds nothing.
    if (listening_ || Env(Engine::ServicesOf(*this)).bus == nullptr) return;
    Env(Engine::ServicesOf(*this)).bus->StartListening<IAssaultClashRefreshEventHandler>(*gameObject());
    listening_ = true;
}

void OnStartGateManager::ResettingGate() {
    if (gameObject() == nullptr) return;
    // Either reference may be left unassigned in the scene, and an unset one is skipped without
    // being resolved.
    for (const Engine::ObjectRef* ref : {&AssaultDungeonGateManager, &ClashDungeonGateManager})
        if (auto* m = ref->set ? ref->ResolveComponent<DungeonGateManager>(*gameObject()) : nullptr) m->UpdateGates();
}

// Pairs openings with gates by region through AssignGates, which returns an instance id for each
// gate, or an empty one for a gate with no opening. The regions are listed in gate order, so entry
// i of the result belongs to gate i. Gates with an id are shown and initialised, the others
// hidden.
void DungeonGateManager::UpdateGates() {
    const std::vector<DungeonGate*> gates = GateList();
    std::vector<std::string> regions;
    for (DungeonGate* g : gates) regions.push_back(g->Region);
    std::vector<GateOpening> openings;
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    const auto* gameData = MapGameData(Engine::ServicesOf(*this));
    for (const auto& inst : AssaultClashOpenings(Engine::ServicesOf(*this))) {
        GateOpening o;
        o.instID = inst.oContOpen->instID;
        const auto* rac = gameData != nullptr ? gameData->Get<GameData::JsonObject::RoomAssaultClash>(inst.oContOpen->cmTypeID) : nullptr;
        // An opening without a row in the game data keeps an empty region and is still passed on
        // to the assignment.
        if (rac != nullptr) o.region = rac->region;
        o.active = world != nullptr && inst.InBetweenStartEnd(world->GameTime());
        openings.push_back(std::move(o));
    }
    const std::vector<std::string> shown = AssignGates(regions, std::move(openings));
    for (std::size_t i = 0; i < gates.size(); ++i) {
        // Activation comes before Init, so the state Init works out from the new opening is the
        // last one the animator receives.
        gates[i]->gameObject()->SetActive(!shown[i].empty());  // a clash gate shown again replays its state
        if (!shown[i].empty()) gates[i]->Init(shown[i]);
    }
}

// The first gate in list order that UpdateGates has switched on, or null. activeSelf looks at the
// gate's own switch and not at its parents, so the answer is the same while the tab is hidden.
DungeonGate* DungeonGateManager::GetActiveDungeonGate() const {
    for (DungeonGate* g : GateList())
        if (g->gameObject()->activeSelf()) return g;
    return nullptr;
}

// ---------------------------------------------------------------- the map

NewWorldMap::NewWorldMap(const NewWorldMap& o)
    : UI::MainTab(o), UI::IWorldMapTab(), UI::IWorldMapEventHandler(), UI::IDungeonFinishedEventHandler(), IAssaultClearedEventHandler(),
      IAssaultUpdatedEventHandler(), IClashUpdatedEventHandler(), IWorldMapPopupEventHandler(), IExpeditionMapView(),
      IWorldMainDungeonAnyZoneListener(),
      PathFinderCanvas(o.PathFinderCanvas), IncedentDungeonPathFinder(o.IncedentDungeonPathFinder), IncedentDungeon(o.IncedentDungeon),
      AssaultDungeonPathFinder(o.AssaultDungeonPathFinder), AssaultDungeons(o.AssaultDungeons), ClashDungeonPathFinder(o.ClashDungeonPathFinder),
      ClashDungeons(o.ClashDungeons), NightmareDungeonPathFinder(o.NightmareDungeonPathFinder), NightmareDungeon(o.NightmareDungeon),
      EclipseDungeonPathFinder(o.EclipseDungeonPathFinder), EclipseDungeon(o.EclipseDungeon), AbyssDungeonPathFinder(o.AbyssDungeonPathFinder),
      AbyssDungeon(o.AbyssDungeon), scrollRect(o.scrollRect), contentTransform(o.contentTransform), PointingPanel(o.PointingPanel),
      fieldZoneFinder(o.fieldZoneFinder), unlockableZoneFinder(o.unlockableZoneFinder), Slider(o.Slider), Title(o.Title), Top(o.Top),
      MenuBar(o.MenuBar), DungeonTooltip(o.DungeonTooltip), AroundAreaBarRef(o.AroundAreaBarRef), PrevAreaButton(o.PrevAreaButton),
      CurAreaButton(o.CurAreaButton), NextAreaButton(o.NextAreaButton), CloseButton(o.CloseButton), AssaultGateManager(o.AssaultGateManager),
      ClashGateManager(o.ClashGateManager), ClashShortcutRow(o.ClashShortcutRow), EclipseShortcutRow(o.EclipseShortcutRow),
      LandsMarks(o.LandsMarks), pinchZoomRate(o.pinchZoomRate) {}

// Clears the alive flag first, so that callbacks still under way return before they touch a
// member. The shown name and the pinch handler are given up just if this map is the registered
// one; another map that has taken over keeps its own.
NewWorldMap::~NewWorldMap() {
    *alive_ = false;
    if (NewWorldMap::Of(*this) == this) {
        shownName_.Withdraw();
        if (Env(Engine::ServicesOf(*this)).setPinchHandler) Env(Engine::ServicesOf(*this)).setPinchHandler({});
    }
    // The tween reads and writes through a bare pointer to the scroll view, so it must not run on
    // after the map is gone.
    if (moveTween_) moveTween_->Kill();
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    if (world != nullptr)
        if (WorldEntity* ui = world->Context().worldListenerUIEntity(); ui != nullptr && ui->hasWorldMainDungeonAnyZoneListener())
            ui->RemoveWorldMainDungeonAnyZoneListener(this, true);
    ListenToOpenings(false);
}

// Called with true at creation, at Start and at each showing of the tab. An entity that already
// exists is kept, so repeated calls add no second set of listeners, while a context bound later
// still gets its entity.
void NewWorldMap::ListenToOpenings(bool on) {
    if (on) {
        // The openings of the timed dungeons and the play counts refresh the shortcut rows; the
        // players' social information the friends on the map. The openings are heard through
        // the any-listeners of an entity of the map's own, not through the self listeners of each
        // dungeon's opening entity: openings created after the map (a new week's) are heard too.
        // Services bound anew since (another World): the entities of the old ones are forgotten.
        if (Env(Engine::ServicesOf(*this)).start != listenStart_) _instListenerS = nullptr;
        if (Env(Engine::ServicesOf(*this)).world != listenWorld_) _instListenerE = nullptr;
        if (StartContext* start = Env(Engine::ServicesOf(*this)).start; start != nullptr && _instListenerS == nullptr) {
            listenStart_ = start;
            _instListenerS = start->CreateEntity();
            // Holds the entity for the map, so it can still be asked whether it is enabled after
            // its context has destroyed it. The Release further down gives this hold back.
            _instListenerS->Retain(this);
            _instListenerS->AddStartContOpenAnyHashObjListener(this);
            _instListenerS->AddStartContOpenAnyTimeStateListener(this);
        }
        if (World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
            world != nullptr && _instListenerE == nullptr) {
            listenWorld_ = world;
            _instListenerE = world->Context().CreateEntity();
            _instListenerE->Retain(this);
            _instListenerE->AddWorldContOpenAnyPlayCountListener(this);
            _instListenerE->AddWorldSocialAnyPlayerInfoListener(this);
        }
        return;
    }
    // The entities are touched only while their contexts are still the bound ones (the
    // assembly unbinds the services before the contexts go); an entity its context has
    // destroyed meanwhile (a reset) is only let go.
    if (StartEntity* s = std::exchange(_instListenerS, nullptr);
        s != nullptr && Env(Engine::ServicesOf(*this)).start == listenStart_) {
        // The member has already been emptied by the exchange, so a second call does nothing here.
        // Release runs whether or not the entity was still enabled, because the Retain was made in
        // either case.
        if (s->isEnabled()) s->Destroy();
        s->Release(this);
    }
    if (WorldEntity* e = std::exchange(_instListenerE, nullptr);
        e != nullptr && Env(Engine::ServicesOf(*this)).world == listenWorld_) {
        if (e->isEnabled()) e->Destroy();
        e->Release(this);
    }
    listenStart_ = nullptr;
    listenWorld_ = nullptr;
}

namespace {
// A content opening of a timed dungeon (the incident, assault-and-clash, abyss, nightmare and
// eclipse openings).
bool IsTimedDungeonOpening(const StartEntity& e) {
    if (!e.hasStartContOpenHashObj() || e.startContOpenHashObj().Obj == nullptr) return false;
    constexpr std::int32_t kNoTimedDungeon = 5;  // the timed dungeon type of an unknown name
    const auto& record = *e.startContOpenHashObj().Obj;
    return record.Feature() == ZR::GameOpera::ContOpenFeat::GDTimedDgn && static_cast<std::int32_t>(record.TDType) != kNoTimedDungeon;
}
}  // namespace

// An any-listener hears the openings of other features too, so these are filtered out before the
// rows are refreshed.
void NewWorldMap::OnStartContOpenAnyHashObj(StartEntity* entity, const std::string&, const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>&) {
    if (entity != nullptr && IsTimedDungeonOpening(*entity)) RefreshShortcutRows();
}

void NewWorldMap::OnStartContOpenAnyTimeState(StartEntity* entity, const Start::ContOpen::TimeState&, std::int32_t, double, double, double, double) {
    if (entity != nullptr && IsTimedDungeonOpening(*entity)) RefreshShortcutRows();
}

// Unlike the two opening listeners, this one refreshes on each change without asking which content
// it belongs to.
void NewWorldMap::OnWorldContOpenAnyPlayCount(WorldEntity*, std::int32_t) { RefreshShortcutRows(); }

// A friend-list reply brings one player-information change per friend: the friends on the map
// are laid out again once, in the next frame the map is shown, not once per friend.
void NewWorldMap::OnWorldSocialAnyPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) { friendsDue_ = true; }

void NewWorldMap::Awake() {
    MainTab::Awake();
    Create();
}

// Does the wiring that must exist before Start, once. The tooltip is switched off first, whatever
// state the scene left it in, and the gate managers get the pointer through which a clicked gate
// moves this map.
void NewWorldMap::Create() {
    if (_created) return;
    _created = true;
    ShowTooltip(false, EExpectaionType::NONE, nullptr);
    BindClicks();
    for (bool clash : {false, true})
        if (DungeonGateManager* m = GateManager(clash)) m->Map = this;
    ListenToOpenings(true);
}

void NewWorldMap::BindClicks() {
    Engine::SceneObject& self = *gameObject();
    // A reference that leads to no button is skipped, so a scene may leave out some of these
    // controls.
    auto bind = [&self](const Engine::ObjectRef& ref, std::function<void()> fn) {
        if (auto* b = ref.ResolveComponent<ButtonComponents::BaseButton>(self)) b->onClick.AddListener(std::move(fn));
    };
    bind(PrevAreaButton, [this] { OnPrevAreaSlotClicked(); });
    bind(CurAreaButton, [this] { OnCurrentAreaSlotClicked(); });
    bind(NextAreaButton, [this] { OnNextAreaSlotClicked(); });
    bind(CloseButton, [this] { PlayMapSound(Engine::ServicesOf(*this), "UI_CLOSE"); });

    bind(ClashShortcutRow.Button, [this] { OnClickClashShortcutButton(); });
    bind(EclipseShortcutRow.Button, [this] { OnClickEclipseShortcutButton(); });
    const std::pair<const Engine::ObjectRef*, EExpectaionType> finders[] = {
        {&IncedentDungeonPathFinder, EExpectaionType::DUNGEON}, {&AbyssDungeonPathFinder, EExpectaionType::ABYSS},
        {&AssaultDungeonPathFinder, EExpectaionType::ASSAULT},  {&ClashDungeonPathFinder, EExpectaionType::CLASH},
        {&NightmareDungeonPathFinder, EExpectaionType::NIGHTMARE}, {&EclipseDungeonPathFinder, EExpectaionType::ECLIPSE}};
    for (const auto& [ref, kind] : finders)
        if (auto* f = ref->ResolveComponent<FieldZoneFinder>(self)) {
            // Copied out of the structured binding, which a lambda cannot capture before C++20.
            const EExpectaionType k = kind;
            f->ClickEvent.AddListener([this, k] { OnClickPathFinder(k); });
        }
    if (Engine::Slider* slider = ZoomSlider()) slider->onValueChanged.AddListener([this](float) { OnSliderValueChanged(); });
}

Engine::ScrollRect* NewWorldMap::Scroll() const { return scrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject()); }
Engine::RectTransform* NewWorldMap::Content() const { return contentTransform.ResolveComponent<Engine::RectTransform>(*gameObject()); }
Engine::Slider* NewWorldMap::ZoomSlider() const { return Slider.ResolveComponent<Engine::Slider>(*gameObject()); }
DungeonGateManager* NewWorldMap::GateManager(bool clash) const {
    return (clash ? ClashGateManager : AssaultGateManager).ResolveComponent<DungeonGateManager>(*gameObject());
}

FieldZoneFinder* NewWorldMap::FinderOf(EExpectaionType type) const {
    const Engine::ObjectRef* ref = nullptr;
    switch (type) {
        case EExpectaionType::DUNGEON: ref = &IncedentDungeonPathFinder; break;
        case EExpectaionType::ABYSS: ref = &AbyssDungeonPathFinder; break;
        case EExpectaionType::ASSAULT: ref = &AssaultDungeonPathFinder; break;
        case EExpectaionType::CLASH: ref = &ClashDungeonPathFinder; break;
        case EExpectaionType::NIGHTMARE: ref = &NightmareDungeonPathFinder; break;
        case EExpectaionType::ECLIPSE: ref = &EclipseDungeonPathFinder; break;
        case EExpectaionType::NONE: break;
    }
    return ref != nullptr ? ref->ResolveComponent<FieldZoneFinder>(*gameObject()) : nullptr;
}

Engine::SceneObject* NewWorldMap::LandMark(EExpectaionType type) const {
    const auto found = m_dicLandsMarks.find(type);
    return found != m_dicLandsMarks.end() ? found->second : nullptr;
}

// Reads the children at each call because UpdateGates can switch a different gate on at any
// refresh. For the assault and clash containers the result is the gate now shown.
Engine::SceneObject* NewWorldMap::FirstActiveChild(const Engine::ObjectRef& container) const {
    Engine::SceneObject* c = Obj(container);
    if (c == nullptr) return nullptr;
    for (const auto& child : c->children())
        if (child->activeSelf()) return child.get();
    return nullptr;
}

// Zero when the scroll view or its rectangle is missing; the scroll range then comes out as half
// the scaled content.
Engine::Vector2 NewWorldMap::ViewSize() const {
    Engine::ScrollRect* scroll = Scroll();
    const auto* rect = scroll != nullptr ? scroll->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->size() : Engine::Vector2{};
}

// Divides the canvas distance between the two centres by the zoom, so the result does not change
// with it: an object 240 canvas units left of the centre at zoom 0.8 lies at x = -300. This needs
// _mapScale to equal the content's real scale, which is why OnSliderValueChanged sets the two
// together.
Engine::Vector2 NewWorldMap::ContentPositionOf(const Engine::SceneObject& object) const {
    Engine::RectTransform* content = Content();
    if (content == nullptr || _mapScale <= 0) return {};
    const Engine::Vector2 at = CanvasCentre(object), centre = CanvasCentre(*content->gameObject());
    return {(at.x - centre.x) / _mapScale, (at.y - centre.y) / _mapScale};
}

// Goes from the scroll position back to the content point in the middle of the view. It depends on
// the scroll range UpdateRect stored last, so that has to match the present view and zoom.
Engine::Vector2 NewWorldMap::ViewCentreNow() const {
    Engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return {};
    return ViewCentre(scroll->normalizedPosition(), {_scrollMaxH, _scrollMaxV}, _mapScale);
}

// Walks the content's tree with a stack until it meets an object named Zones, then gathers the
// flags below it, inactive ones included. Positions are stored in content units and so stay valid
// at other zooms. If two flags share an AreaIndex, the later one's position is kept.
void NewWorldMap::CollectFlags() {
    fieldAreaFlags_.clear();
    _flagPositions.clear();
    Engine::SceneObject* zones = nullptr;
    if (Engine::RectTransform* content = Content()) {
        std::vector<Engine::SceneObject*> stack{content->gameObject()};
        while (!stack.empty() && zones == nullptr) {
            Engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (o->name() == "Zones") zones = o;
            for (const auto& c : o->children()) stack.push_back(c.get());
        }
    }
    // Both collections stay empty then; FocusFieldArea falls back to the middle of the map and
    // MoveToFlag does nothing.
    if (zones == nullptr) return;
    for (FieldAreaFlag* flag : zones->GetComponentsInChildren<FieldAreaFlag>(true)) {
        fieldAreaFlags_.push_back(flag);
        _flagPositions[flag->AreaIndex] = ContentPositionOf(*flag->gameObject());
    }
}

void NewWorldMap::Start() {
    if (_started) return;
    _started = true;
    // Applies the slider's zoom before anything is measured, since CollectFlags and the first move
    // both divide by _mapScale. Centring follows it, because the zoom handler writes the scroll
    // position itself.
    OnSliderValueChanged();
    if (Engine::ScrollRect* scroll = Scroll()) scroll->SetNormalizedPosition({0.5f, 0.5f});
    CollectFlags();
    _unlockableAreaIndex = -1;
    for (int k = 1; k <= 6; ++k) {
        const auto kind = static_cast<EExpectaionType>(k);
        m_dicLandsMarks[kind] = static_cast<std::size_t>(k - 1) < LandsMarks.size() ? Obj(LandsMarks[static_cast<std::size_t>(k - 1)]) : nullptr;
    }
    // Must follow the filling of the table, because it replaces the assault and clash entries with
    // the gates now shown.
    ResettingLandMark();
    ExecuteMoveToLandMark(EExpectaionType::DUNGEON);
    // These listeners stay on while the tab is hidden, unlike the popup listener in EnableTab, so
    // a dungeon finished on another screen still reaches the map.
    if (Env(Engine::ServicesOf(*this)).bus != nullptr) {
        Engine::SceneObject& self = *gameObject();
        Env(Engine::ServicesOf(*this)).bus->StartListening<IAssaultClearedEventHandler>(self);
        Env(Engine::ServicesOf(*this)).bus->StartListening<IAssaultUpdatedEventHandler>(self);
        Env(Engine::ServicesOf(*this)).bus->StartListening<IClashUpdatedEventHandler>(self);
        Env(Engine::ServicesOf(*this)).bus->StartListening<UI::IDungeonFinishedEventHandler>(self);
        Env(Engine::ServicesOf(*this)).bus->StartListening<UI::IWorldMapEventHandler>(self);
    }
    moveTargets_[EExpectaionType::DUNGEON] = Obj(IncedentDungeon);
    moveTargets_[EExpectaionType::ABYSS] = Obj(AbyssDungeon);
    // The gates active now are a first value; GetMoveToLandMarkObject looks them up again before
    // each move.
    moveTargets_[EExpectaionType::ASSAULT] = FirstActiveChild(AssaultDungeons);
    moveTargets_[EExpectaionType::CLASH] = FirstActiveChild(ClashDungeons);
    moveTargets_[EExpectaionType::NIGHTMARE] = Obj(NightmareDungeon);
    moveTargets_[EExpectaionType::ECLIPSE] = Obj(EclipseDungeon);
    // An unknown area is 0, which the bar would show as an empty middle slot, so the selection
    // starts at 1 at the least.
    selectedArea_ = std::max(1, CurrentArea(Engine::ServicesOf(*this)));
    if (auto* bar = AroundAreaBarRef.ResolveComponent<AroundAreaBar>(*gameObject())) bar->SetCurArea(selectedArea_);
    // Made at creation unless the services were bound later.
    ListenToOpenings(true);
    RefreshShortcutRows();
}

void NewWorldMap::EnableTab(bool enabled) {
    MainTab::EnableTab(enabled);
    Engine::AppSettings::SetMultiTouchEnabled(enabled);
    // Multi-touch is set at each call, but the rest runs on a real change alone; otherwise showing
    // a shown tab would add its listeners twice.
    if (enabled == shown_) return;
    shown_ = enabled;
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    WorldEntity* ui = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
    Engine::SceneObject& self = *gameObject();
    if (enabled) {
        // From here until the tab is hidden, NewWorldMap::Of leads to this map, as the zone
        // popup's enter button needs.
        shownName_.Register(*this);
        ListenToOpenings(true);
        if (ui != nullptr) ui->AddWorldMainDungeonAnyZoneListener(this);
        if (Env(Engine::ServicesOf(*this)).bus != nullptr)
            Env(Engine::ServicesOf(*this)).bus->StartListening<IWorldMapPopupEventHandler>(self);
        if (Env(Engine::ServicesOf(*this)).setPinchHandler) {
            // The handler is stored in the services and may be called after the map is gone, so it
            // tests the token before using this.
            std::weak_ptr<bool> alive = alive_;
            Env(Engine::ServicesOf(*this)).setPinchHandler([this, alive](float delta) {
                if (!alive.expired() && *alive.lock()) OnPinch(delta);
            });
        }
        OnEnableCanvasEvent();
    } else {
        shownName_.Withdraw();
        if (ui != nullptr && ui->hasWorldMainDungeonAnyZoneListener()) ui->RemoveWorldMainDungeonAnyZoneListener(this, true);
        if (Env(Engine::ServicesOf(*this)).bus != nullptr)
            Env(Engine::ServicesOf(*this)).bus->StopListening<IWorldMapPopupEventHandler>(self);
        // An empty handler replaces the map's own, so pinches no longer zoom a hidden map.
        if (Env(Engine::ServicesOf(*this)).setPinchHandler) Env(Engine::ServicesOf(*this)).setPinchHandler({});
        ShowTooltip(false, EExpectaionType::NONE, nullptr);
    }
}

// The map's two gate managers are updated directly. The event then reaches gate managers elsewhere
// through their own listeners, so both maps show the same openings.
void NewWorldMap::OnEnableCanvasEvent() {
    for (bool clash : {false, true})
        if (DungeonGateManager* m = GateManager(clash)) m->UpdateGates();
    if (Env(Engine::ServicesOf(*this)).bus != nullptr)
        Env(Engine::ServicesOf(*this))
            .bus->TriggerEvent<IAssaultClashRefreshEventHandler>(
                [](IAssaultClashRefreshEventHandler& h) { h.AssaultClashRefresh(); });
}

void NewWorldMap::ZoneResetting() {
    // An empty list means no flags have been found so far, so the search is made once more before
    // the reset.
    if (fieldAreaFlags_.empty()) CollectFlags();
    for (FieldAreaFlag* f : fieldAreaFlags_) f->Resetting();
}

void NewWorldMap::HideDungeonTooltip() { ShowTooltip(false, EExpectaionType::NONE, nullptr); }

// The gates are updated before they are read, so the table gets the gate that belongs to the
// present opening. A kind with no active gate keeps its former entry.
void NewWorldMap::ResettingLandMark() {
    OnEnableCanvasEvent();
    for (bool clash : {false, true}) {
        DungeonGateManager* m = GateManager(clash);
        DungeonGate* gate = m != nullptr ? m->GetActiveDungeonGate() : nullptr;
        if (gate != nullptr) m_dicLandsMarks[clash ? EExpectaionType::CLASH : EExpectaionType::ASSAULT] = gate->gameObject();
    }
}

// Sends the friend query and lays the friends out when the reply comes: connected friends are
// grouped by area, and each flag receives the group of its AreaIndex. The reply can arrive after
// the map is destroyed, so the token is tested before a member is used.
void NewWorldMap::ResettingFieldAreaFriend() {
    World::WorldFacade* world = Env(Engine::ServicesOf(*this)).world;
    if (world == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    World::SendFriendQueryFriends(*world, [this, alive, world](const ZR::Res::FriendQueryFriends&) {
        if (alive.expired() || !*alive.lock()) return;
        std::map<std::int32_t, std::vector<std::string>> byArea;
        for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::WorldFriendUIDKey())) {
            if (!World::HasFriendInfo(*e) || World::GetFriendConnState(*e) != ZR::Proto::FriendConnState::Connected) continue;
            const std::string id = World::GetFriendOtherPlGaUID(*world, *e);
            WorldEntity* social = World::GetSocialUserEntity(*world, id);
            const auto* zone = social != nullptr ? world->SocialFieldZone(*social) : nullptr;
            // A friend whose zone is not known is counted in area 1.
            byArea[zone != nullptr ? zone->area : 1].push_back(id);
        }
        const bool zoomed = SettingZoom();
        for (FieldAreaFlag* flag : fieldAreaFlags_) {
            // Flags without a group in this reply are emptied too; otherwise a friend who has
            // moved on would also stay at the old flag.
            flag->HideFriends();
            const auto found = byArea.find(flag->AreaIndex);
            if (found != byArea.end()) flag->InitializeFriend(found->second, zoomed);
        }
    });
}

void NewWorldMap::ShowTitle(bool show) {
    if (Engine::SceneObject* t = Obj(Title)) t->SetActive(show);
}

// Passes no anchor to the tooltip, whereas the end of a move passes the landmark it arrived at.
void NewWorldMap::OnDungeonFinishedEvent(const std::string& battleName) {
    ShowTooltip(true, ExpectationTypeOfBattle(battleName), nullptr);
}

// Clearing an assault is what opens its clash. A player who has not unlocked the clash dungeon yet
// gets neither the toast nor the change of menu entry.
void NewWorldMap::OnAssaultClearedEvent() {
    if (!MapUnlocked(Engine::ServicesOf(*this), "dungeon_clash")) return;
    if (Env(Engine::ServicesOf(*this)).toast) Env(Engine::ServicesOf(*this)).toast("POPUP_CLASH_DUNGEON_Open");
    if (auto* bar = MenuBar.ResolveComponent<IExpectationMenuBar>(*gameObject())) bar->ClickDungeonButton(EExpectaionType::CLASH, false);
}

void NewWorldMap::OnAssaultUpdatedEvent() {
    if (DungeonGateManager* m = GateManager(false)) m->UpdateGates();
}

void NewWorldMap::OnClashUpdatedEvent() {
    if (DungeonGateManager* m = GateManager(true)) m->UpdateGates();
}

void NewWorldMap::FinderTouched(std::int32_t areaIndex) { FocusFieldArea(areaIndex); }

// After a change of zone the unlockable area is no longer known. The finder is hidden and its
// index set to -1, so a click on it could not send an old area over the bus.
void NewWorldMap::OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t) {
    _unlockableAreaIndex = -1;
    if (auto* f = unlockableZoneFinder.ResolveComponent<FieldZoneFinder>(*gameObject())) {
        f->SetAreaIndex(-1);
        f->gameObject()->SetActive(false);
    }
}

void NewWorldMap::OnSliderValueChanged() {
    Engine::ScrollRect* scroll = Scroll();
    Engine::RectTransform* content = Content();
    Engine::Slider* slider = ZoomSlider();
    if (scroll == nullptr || content == nullptr || slider == nullptr) return;
    // Kept from before the change of scale, because resizing the content can shift the normalised
    // position.
    const Engine::Vector2 kept = scroll->normalizedPosition();
    const float value = slider->value();
    content->localScale = {value, value};
    _mapScale = value;
    scroll->SetNormalizedPosition(kept);
    // The scroll view may not hold exactly what was written, so the position is read back and half
    // of the difference is added: 0.8 written and 0.6 read gives 0.7. If the value was taken
    // unchanged, the second write changes nothing.
    const Engine::Vector2 read = scroll->normalizedPosition();
    scroll->SetNormalizedPosition({read.x + (kept.x - read.x) * 0.5f, read.y + (kept.y - read.y) * 0.5f});
    // Needs the new _mapScale; the finders would otherwise work with the scroll range of the
    // former zoom.
    UpdateRect();
    SettingZoom();
    PlayMapSound(Engine::ServicesOf(*this), "UI_SELECT");
}

// Stores the scaled size of the content and how far the view's centre can move from its middle: a
// width of 3000 at zoom 0.5 is 1500, and with a view 1080 wide the range is (1500 - 1080) / 2 =
// 210. The view's size is kept as well, so that UpdateFinders can notice a resize.
void NewWorldMap::UpdateRect() {
    Engine::RectTransform* content = Content();
    if (content == nullptr) return;
    const Engine::Vector2 view = ViewSize();
    _contentWidth = content->width() * _mapScale;
    _contentHeight = content->height() * _mapScale;
    _scrollMaxH = (_contentWidth - view.x) * 0.5f;
    _scrollMaxV = (_contentHeight - view.y) * 0.5f;
    _measuredView = view;
}

// Below the middle of the slider's range counts as zoomed out: from 0.5 to 1.5 the middle is 1.0,
// so 0.9 is zoomed out and 1.0 is not. Besides answering, it passes the result to the flags.
// Without a slider the answer is false and the flags are left alone.
bool NewWorldMap::SettingZoom() {
    Engine::Slider* slider = ZoomSlider();
    if (slider == nullptr) return false;
    const bool zoomedOut = slider->value() < slider->minValue + (slider->maxValue - slider->minValue) * 0.5f;
    for (FieldAreaFlag* f : fieldAreaFlags_) f->ZoomTexts(zoomedOut);
    return zoomedOut;
}

void NewWorldMap::OnPinch(float delta) {
    Engine::RectTransform* content = Content();
    Engine::Slider* slider = ZoomSlider();
    if (content == nullptr || slider == nullptr) return;
    pinching_ = true;
    // The scroll view is switched off during a pinch, so the same fingers do not drag the map as
    // well; LateUpdate switches it on again.
    if (Engine::ScrollRect* scroll = Scroll()) scroll->enabled = false;
    if (Engine::SceneObject* s = slider->gameObject()) s->SetActive(true);
    // The zoom is changed through the slider and not on the content itself, which keeps the
    // slider, the scale and the measured scroll range in step.
    slider->SetValue(PinchZoom(content->localScale.x, delta, pinchZoomRate));
}

void NewWorldMap::Update() {
    // A hidden map does no work here, and friendsDue_ stays set until the tab is shown again.
    if (!shown_) return;
    UpdateFinders();
    if (friendsDue_) {
        friendsDue_ = false;
        ResettingFieldAreaFriend();
    }
}

void NewWorldMap::LateUpdate() {
    // A frame without a pinch (nor the window's wheel, which stands for one) gives the drag back
    // to the scroll view and hides the zoom slider, which only a pinch shows.
    if (!pinching_) {
        if (Engine::ScrollRect* scroll = Scroll()) scroll->enabled = true;
        Engine::Slider* slider = ZoomSlider();
        if (Engine::SceneObject* s = slider != nullptr ? slider->gameObject() : nullptr; s != nullptr && s->activeSelf()) s->SetActive(false);
    }
    // Lasts for one frame: OnPinch has to set it again before the next LateUpdate, or the branch
    // above ends the pinch.
    pinching_ = false;
}

void NewWorldMap::UpdateFinders() {
    // A resize of the view is noticed by comparing sizes each frame. It has to be handled before
    // the finders are placed, as ViewCentreNow uses the stored scroll range.
    if (const Engine::Vector2 view = ViewSize(); view.x != _measuredView.x || view.y != _measuredView.y) UpdateRect();
    UpdateFinder(Obj(IncedentDungeon), "dungeon_incident", IncedentDungeonPathFinder);
    if (Engine::SceneObject* gate = FirstActiveChild(AssaultDungeons)) UpdateFinder(gate, "dungeon_assault", AssaultDungeonPathFinder);
    if (Engine::SceneObject* gate = FirstActiveChild(ClashDungeons)) UpdateFinder(gate, "dungeon_clash", ClashDungeonPathFinder);
    UpdateFinder(Obj(NightmareDungeon), "dungeon_nightmare", NightmareDungeonPathFinder);
    UpdateFinder(Obj(EclipseDungeon), "dungeon_eclipse", EclipseDungeonPathFinder);
    UpdateFinder(Obj(AbyssDungeon), "dungeon_abyss", AbyssDungeonPathFinder);
}

// Hides the arrow while its landmark is in view or its dungeon is locked. Otherwise it turns the
// arrow towards the landmark and places it at the edge of the view, moved inwards where the bars
// or the layer's border require it.
void NewWorldMap::UpdateFinder(Engine::SceneObject* landmark, const char* unlockID, const Engine::ObjectRef& finderRef) {
    auto* finder = finderRef.ResolveComponent<FieldZoneFinder>(*gameObject());
    Engine::RectTransform* content = Content();
    if (landmark == nullptr || finder == nullptr || content == nullptr) return;
    // The landmark and the view's centre are in content units, while the view's size is not
    // scaled; the helpers therefore get the zoom along with them.
    const Engine::Vector2 point = ContentPositionOf(*landmark);
    const Engine::Vector2 view = ViewSize();
    const Engine::Vector2 centre = ViewCentreNow();
    if (IsInView(view, _mapScale, centre, point) || !MapUnlocked(Engine::ServicesOf(*this), unlockID)) {
        finder->gameObject()->SetActive(false);
        return;
    }
    finder->gameObject()->SetActive(true);
    // The direction is taken between two canvas positions, from the middle of the map's own object
    // to the landmark, so no zoom has to be worked in.
    const Engine::Vector2 from = CanvasCentre(*gameObject()), to = CanvasCentre(*landmark);
    finder->SetDirection({to.x - from.x, to.y - from.y});
    // The edge point, from content space into the finder layer's space.
    const Engine::Vector2 edge = EdgePoint(view, _mapScale, centre, point);
    const Engine::Vector2 contentCentre = CanvasCentre(*content->gameObject());
    // The reverse of ContentPositionOf: with the content's centre at x = -100 and a zoom of 0.5,
    // an edge point at x = 400 lands at -100 + 200 = 100 on the canvas.
    Engine::Vector2 canvas{contentCentre.x + edge.x * _mapScale, contentCentre.y + edge.y * _mapScale};
    // Into the finder's parent rect, whose local origin is at its centre.
    Engine::SceneObject* layer = finder->gameObject()->parent();
    auto* rect = finder->gameObject()->GetComponent<Engine::RectTransform>();
    if (layer == nullptr || rect == nullptr) return;
    // Held between the top bar's lower edge and the dungeon menu bar's upper edge, and inside the
    // finder layer's band: the finder is placed by its centre, so it keeps half its own size off
    // each edge and is never drawn under the bars.
    const Engine::Vector2 half{rect->size().x * 0.5f, rect->size().y * 0.5f};
    // A bar that is missing or hidden gives no corners and therefore sets no limit.
    auto corners = [](Engine::SceneObject* o) -> std::optional<std::array<Engine::Vector2, 4>> {
        const auto* r = o != nullptr ? o->GetComponent<Engine::RectTransform>() : nullptr;
        if (r == nullptr || !o->activeInHierarchy()) return std::nullopt;
        std::array<Engine::Vector2, 4> c{};
        r->GetCanvasCorners(c.data());
        return c;
    };
    // Corner 0 is the lower left and corner 1 the upper left, so this uses the bar's lower edge:
    // at 900, with a finder 80 high, the centre is held at 860 or below.
    if (auto top = corners(Obj(Top))) canvas.y = std::min(canvas.y, (*top)[0].y - half.y);
    if (auto bar = corners(Obj(MenuBar))) canvas.y = std::max(canvas.y, (*bar)[1].y + half.y);
    if (auto band = corners(layer)) {
        const float left = (*band)[0].x + half.x, right = (*band)[2].x - half.x;
        const float bottom = (*band)[0].y + half.y, topEdge = (*band)[1].y - half.y;
        // A band narrower than the finder would turn the limits round, and std::clamp is undefined
        // when the lower limit is above the upper one. That axis then keeps its value.
        if (left <= right) canvas.x = std::clamp(canvas.x, left, right);
        if (bottom <= topEdge) canvas.y = std::clamp(canvas.y, bottom, topEdge);
    }
    const Engine::Vector2 layerCentre = CanvasCentre(*layer);
    // With both anchors in the middle of the parent, anchoredPosition is an offset from the
    // layer's centre, which is what the next line works out.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {canvas.x - layerCentre.x, canvas.y - layerCentre.y};
}

// Tweens the scroll position over one second of unscaled time. A move under way is redirected, so
// two tweens do not write the position at once. The kind is stored before that choice, so the
// tooltip at the end belongs to the latest target; NONE stands for a move without one.
void NewWorldMap::PlayMoveToAreaAnimation(Engine::Vector2 pos, EExpectaionType dungeon) {
    Engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    _isPlayingMoveToAreaAnimation = true;
    moveKind_ = dungeon;
    const Engine::Vector3 end{pos.x, pos.y, 0};
    if (moveTween_ && moveTween_->IsActive()) {
        moveTween_->ChangeEndValue(end, true);
        moveTween_->Restart();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    moveTween_ = Engine::TweenerRunner::Unscaled().To<Engine::Vector3>(
        [scroll] {
            const Engine::Vector2 p = scroll->normalizedPosition();
            return Engine::Vector3{p.x, p.y, 0};
        },
        [scroll](const Engine::Vector3& v) { scroll->SetNormalizedPosition({v.x, v.y}); }, end, 1.0f);
    moveTween_->SetEase(Engine::Eases::OutQuad).SetTarget(this);
    moveTween_->OnComplete([this, alive] {
        // The flag turns false when the destructor starts and the weak pointer expires once the
        // members are gone, so both are tested.
        if (alive.expired() || !*alive.lock()) return;
        _isPlayingMoveToAreaAnimation = false;
        // Dropped before the tooltip is shown, so that a move started from there would build a new
        // tween and not redirect the finished one.
        moveTween_.reset();
        if (moveKind_ != EExpectaionType::NONE) ShowTooltip(true, moveKind_, LandMark(moveKind_));
    });
}

// Moves to a landmark without a tooltip at the end. The assault target is asked of its gate
// manager, while the other kinds, clash included, come from the table that ResettingLandMark keeps
// up to date.
void NewWorldMap::ExecuteMoveToLandMark(EExpectaionType type) {
    Engine::SceneObject* target = nullptr;
    if (type == EExpectaionType::ASSAULT) {
        DungeonGateManager* m = GateManager(false);
        DungeonGate* gate = m != nullptr ? m->GetActiveDungeonGate() : nullptr;
        target = gate != nullptr ? gate->gameObject() : nullptr;
    } else {
        target = LandMark(type);
    }
    if (target == nullptr || Content() == nullptr) return;
    PlayMoveToAreaAnimation(NormalizedPositionOf(ContentPositionOf(*target), Content()->sizeDelta, ViewSize(), _mapScale), EExpectaionType::NONE);
}

// Moves to a dungeon and shows its tooltip on arrival. For assault and clash the active gate is
// looked up first and stored in both tables, since a refresh may have switched gates; with no
// active gate the last known object is used.
void NewWorldMap::GetMoveToLandMarkObject(EExpectaionType type) {
    if (type == EExpectaionType::ASSAULT || type == EExpectaionType::CLASH) {
        DungeonGateManager* m = GateManager(type == EExpectaionType::CLASH);
        if (DungeonGate* gate = m != nullptr ? m->GetActiveDungeonGate() : nullptr) {
            moveTargets_[type] = gate->gameObject();
            m_dicLandsMarks[type] = gate->gameObject();
        }
    }
    const auto found = moveTargets_.find(type);
    Engine::SceneObject* target = found != moveTargets_.end() ? found->second : nullptr;
    if (target == nullptr || Content() == nullptr) return;
    PlayMoveToAreaAnimation(NormalizedPositionOf(ContentPositionOf(*target), Content()->sizeDelta, ViewSize(), _mapScale), type);
}

void NewWorldMap::SetHighlight(EExpectaionType type) { SetHighlight(LandMark(type)); }

// The former marks are taken off first, so at most one object is highlighted at a time. A null
// object just clears them, and one without a highlight component stays unmarked.
void NewWorldMap::SetHighlight(Engine::SceneObject* object) {
    while (!HighlightObjs.empty()) {
        HighlightObjs.back()->SetHighlight(false);
        HighlightObjs.pop_back();
    }
    if (object == nullptr) return;
    if (auto* h = object->GetComponent<DungeonBtnHighlight>()) {
        h->SetHighlight(true);
        HighlightObjs.push_back(h);
    }
}

void NewWorldMap::OnClickPathFinder(EExpectaionType type) {
    if (type == EExpectaionType::ASSAULT) AssaultDungeon = FirstActiveChild(AssaultDungeons);
    if (type == EExpectaionType::CLASH) ClashDungeon = FirstActiveChild(ClashDungeons);
    if (auto* bar = MenuBar.ResolveComponent<IExpectationMenuBar>(*gameObject())) bar->ClickDungeonButton(type, true);
    // Must come before SetHighlight, which reads the landmark table: for assault and clash this
    // call has just written the active gate into it.
    GetMoveToLandMarkObject(type);
    SetHighlight(type);
}

// Jumps to an area's flag without a tween, as a touched finder asks. The stored flag position is
// in content units and is turned into a scroll position with the present zoom and view.
void NewWorldMap::FocusFieldArea(std::int32_t areaIndex) {
    Engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    // The jump replaces a move still running.
    if (moveTween_) {
        moveTween_->Kill();
        moveTween_.reset();
        _isPlayingMoveToAreaAnimation = false;
    }
    const auto found = _flagPositions.find(areaIndex);
    if (found == _flagPositions.end() || Content() == nullptr) {
        // An area without a flag brings the view to the middle of the map, while MoveToFlag leaves
        // it where it is.
        scroll->SetNormalizedPosition({0.5f, 0.5f});
        return;
    }
    scroll->SetNormalizedPosition(NormalizedPositionOf(found->second, Content()->sizeDelta, ViewSize(), _mapScale));
}

// Tweens to an area's flag, with NONE as the kind because a field area has no dungeon tooltip to
// show on arrival.
void NewWorldMap::MoveToFlag(std::int32_t area) {
    const auto found = _flagPositions.find(area);
    if (found == _flagPositions.end() || Content() == nullptr) return;
    PlayMoveToAreaAnimation(NormalizedPositionOf(found->second, Content()->sizeDelta, ViewSize(), _mapScale), EExpectaionType::NONE);
}

// Steps the selection back, then lets the bar and the view follow it. At area 1 the click is
// dropped before the sound is played.
void NewWorldMap::OnPrevAreaSlotClicked() {
    if (selectedArea_ <= 1) return;
    PlayMapSound(Engine::ServicesOf(*this), "UI_CHARACTER_MOVE");
    --selectedArea_;
    if (auto* bar = AroundAreaBarRef.ResolveComponent<AroundAreaBar>(*gameObject())) bar->SetCurArea(selectedArea_);
    MoveToFlag(selectedArea_);
}

// The counterpart of the previous-area step, with CUR_MAX_AREA as its end.
void NewWorldMap::OnNextAreaSlotClicked() {
    if (selectedArea_ >= AroundAreaBar::CUR_MAX_AREA) return;
    PlayMapSound(Engine::ServicesOf(*this), "UI_CHARACTER_MOVE");
    ++selectedArea_;
    if (auto* bar = AroundAreaBarRef.ResolveComponent<AroundAreaBar>(*gameObject())) bar->SetCurArea(selectedArea_);
    MoveToFlag(selectedArea_);
}

// Leaves the selection as it is and brings the view back to its flag, for instance after the
// player has dragged the map away.
void NewWorldMap::OnCurrentAreaSlotClicked() {
    PlayMapSound(Engine::ServicesOf(*this), "UI_CHARACTER_MOVE");
    MoveToFlag(selectedArea_);
}

void NewWorldMap::RefreshShortcutRows() {
    ++shortcutRefreshes_;
    for (const ShortcutRow* row : {&ClashShortcutRow, &EclipseShortcutRow})
        if (Engine::SceneObject* o = Obj(row->Row)) o->SetActive(false);
}

// Walks round the row's areas, one for each click: with three areas the index runs 0, 1, 2 and
// then 0 again. A negative index, for a row not used yet, also starts at 0. An empty row returns
// at once, as even index 0 would be out of range there.
void NewWorldMap::StepShortcutRow(ShortcutRow& row) {
    if (row.AreaIndexes.empty()) return;
    const auto count = static_cast<std::int32_t>(row.AreaIndexes.size());
    row.LastFocusedIndex = row.LastFocusedIndex + 1 >= count || row.LastFocusedIndex < 0 ? 0 : row.LastFocusedIndex + 1;
    MoveToFlag(row.AreaIndexes[static_cast<std::size_t>(row.LastFocusedIndex)]);
    PlayMapSound(Engine::ServicesOf(*this), "UI_CHARACTER_MOVE");
}

// tooltipType_ is NONE whenever the tooltip is off, whatever kind the caller passes. If the object
// has no tooltip component, it is just switched on or off and the kind and anchor are not used.
void NewWorldMap::ShowTooltip(bool on, EExpectaionType type, Engine::SceneObject* anchor) {
    tooltipType_ = on ? type : EExpectaionType::NONE;
    if (auto* tooltip = DungeonTooltip.ResolveComponent<IDungeonEnterTooltip>(*gameObject())) {
        tooltip->SettungDungeonTooltip(on, type, anchor);
    } else if (Engine::SceneObject* o = Obj(DungeonTooltip)) {
        o->SetActive(on);
    }
}

// The change of zone is made by the callback bound in the services; with none bound the request
// has no effect.
void NewWorldMap::EnterZone(std::int32_t zoneIndex) {
    if (Env(Engine::ServicesOf(*this)).enterZone) Env(Engine::ServicesOf(*this)).enterZone(zoneIndex);
}

}  // namespace UI::WorldMap
