// The arena's opponent board and ranking board, with their rows and the party-info popup.
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/arena/ArenaRules.h"
#include "game/ui/arena/ArenaSupport.h"
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/viewdata/BattleEnums.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldServices.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Arena {

using BattleScreens::ScreenEnv;
using ButtonComponents::BaseButton;

using Support::Broadcast;
using Support::Destroy;
using Support::Instantiate;
using Support::kArenaParty;
using Support::OnClick;
using Support::SetActive;
using Support::SetText;
using Support::TextOf;

namespace {


// An unset reference stands for the object itself, so a board whose Animator field is empty
// animates its own object. A reference that is set but resolves to nothing fires no trigger.
void Trigger(const Engine::ObjectRef& ref, Engine::SceneObject& self, const char* trigger) {
    if (Engine::SceneObject* a = ref.set ? ref.Resolve(self) : &self) AnimatorOn(*a).SetTrigger(trigger);
}

WorldEntity* SocialOf(Engine::ServiceSet* at, const std::string& plGaUID) {
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    return world != nullptr ? ContextsExtensions::GetEntityWithWorldSocialPlGaUID(world->Context(), plGaUID) : nullptr;
}

// A missing helper or party counts as power 0 and still goes through the formatter, so callers get
// a text to show in every case.
std::string PowerText(Engine::ServiceSet* at, WorldEntity* party) {
    World::UnitHelperService* helper = ScreenEnv::Of(at).unitHelper;
    const std::int64_t power = helper != nullptr && party != nullptr ? helper->GetPartyPower(*party) : 0;
    return Utilities::ZRInteger::FormattedStr(power, Utilities::ZRInteger::FormatType::PartyPower);
}

// `at`: an object of a hub, or the service set a reply kept.
template <class Where>
WorldEntity* ArenaEntity(const Where& at) {
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    if (world == nullptr) return nullptr;
    // The arena's state is the first entity that carries a last match time. Until such an entity
    // exists the group is empty and the result is null, which callers have to test before reading
    // the time.
    const auto& group = world->Context().GetGroup(WorldMatcher::WorldArenaLastMatchTime()).GetEntities();
    return group.empty() ? nullptr : group.front();
}

double GameTime(Engine::ServiceSet* at) {
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    return world != nullptr ? world->GameTime() : 0;
}

std::int32_t CoolSecs(Engine::ServiceSet* at) {
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    return world != nullptr ? world->Constant<std::int32_t>("ARENA_REFRESH_COOL_SECS") : 0;
}

}  // namespace

// ---- opponent rows and list ----

void ArenaOpponentRow::Bind() {
    // Both Start and SetPlGaUID come through here, and a pooled row is given a new player many
    // times; the flag keeps the click handler from being registered more than once.
    if (bound_) return;
    bound_ = true;
    OnClick(gameObject()->Find("ButtonChallenge"), [this] { OnChallenge(); });
}

void ArenaOpponentRow::Start() { Bind(); }

void ArenaOpponentRow::SetPlGaUID(const std::string& id) {
    // A row may be given its player before the engine has started it, so the button is bound here
    // as well.
    Bind();
    _plGaUID = id;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    WorldEntity* social = SocialOf(Engine::ServicesOf(*this), id);
    if (world == nullptr || social == nullptr) return;
    if (World::WorldFacade::IsSocialPlInfoReady(*social)) {
        SetText(gameObject()->Find("NickNameText"), world->SocialNickname(*social));
        SetText(Level.Resolve(*gameObject()), ZR::Text::Format("LV.{0}", {World::WorldFacade::SocialHeroLevel(*social)}));
    }
    // No count of effects can be -1, so ShowPower cannot return early for the new player. Without
    // this, a pooled row that last showed a party with 12 effects would keep the old power when
    // the next party also has 12.
    passiveCount_ = -1;
    ShowPower();
}

// Runs each frame from Update, because the passive effects arrive after the row is first shown.
// Counting them is the test for whether the dearer work of making the stats and the text again is
// due.
void ArenaOpponentRow::ShowPower() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    Engine::SceneObject* text = PartyPower.Resolve(*gameObject());
    WorldEntity* party = world != nullptr && !_plGaUID.empty() ? OpponentParty(*world, _plGaUID) : nullptr;
    if (text == nullptr || party == nullptr || !party->hasWorldPartyUnitEids()) return;
    // The enemy party's listener of this layout: its power. The World makes an imported unit's
    // passive effects after the import that showed the row, and keeps the interface stats of its
    // own parties only: once the units' passive effects change, their stats are made again.
    std::int32_t passives = 0;
    // A negative id is an empty place and is skipped. Places {41, -1, 57} whose units own 3 and 2
    // effects give a count of 5.
    for (const std::int32_t eid : party->worldPartyUnitEids().Value)
        if (eid >= 0)
            passives += static_cast<std::int32_t>(
                ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world->Context(), eid).size());
    // An unchanged count ends the frame's work here. A party with no effects at all still gets its
    // power shown once, since 0 differs from the starting -1.
    if (passives == passiveCount_) return;
    passiveCount_ = passives;
    // The stats are made before the text below, so the power is asked for only once the new stats
    // are in place.
    if (World::UnitHelperService* helper = ScreenEnv::Of(*this).unitHelper;
        helper != nullptr && party->hasWorldPartyID())
        helper->CalcAndReplaceAllUIStatsInParty(party->worldPartyID().Value, GameEnums::TeamType::Enemy);
    SetText(text, PowerText(Engine::ServicesOf(*this), party));
}

void ArenaOpponentRow::Update() { ShowPower(); }

void ArenaOpponentRow::OnChallenge() {
    // The handlers get a copy of the id, which stays valid even if one of them clears or refills
    // this row while the broadcast is running.
    const std::string id = _plGaUID;
    Broadcast<IArenaOpenArenaLobbyButton>([&](IArenaOpenArenaLobbyButton& h) { h.OnPressed(id); });
}

// Reply handlers hold this flag weakly and test it before they touch the list, so a reply that
// comes after the list is gone leaves it alone.
ArenaOpponentList::~ArenaOpponentList() { *alive_ = false; }

// The refresh event goes out first, so the board can start its waiting animation before the old
// rows disappear. Showing the board asks for a plain search, not for a refresh.
void ArenaOpponentList::OnShown() {
    ArenaOpponentListRefreshEvent.Invoke();
    ClearOpponentRows();
    Request(false);
}

void ArenaOpponentList::Refresh() {
    ArenaOpponentListRefreshEvent.Invoke();
    ClearOpponentRows();
    Request(true);
}

// Sends one of two requests, the plain search or the refresh, and gives both the same reply
// handler. Nothing is sent without a World or a current arena loop, as both requests need the
// loop's hash and openID.
void ArenaOpponentList::Request(bool refresh) {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const ArenaLoopNow now = ArenaLoopNow::Get(Engine::ServicesOf(*this));
    if (world == nullptr || !now.loop) return;
    WorldEntity* arena = ArenaEntity(gameObject());
    std::weak_ptr<bool> alive = alive_;
    // The service set is captured beside the list because the handler may outlive the list; the
    // match time is then stored through the services alone, without using this.
    auto done = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::ArenaFindMatch& reply) {
        // The match time is stored before the check that the list is alive, so it is kept even
        // when the player has already left. Replacing the value also notifies the refresh button
        // and the cool time text, which listen for it.
        if (WorldEntity* e = ArenaEntity(services))
            e->ReplaceWorldArenaLastMatchTime(reply.arenaState.matchState.lastMatchTime);

        auto a = alive.lock();
        // The lock fails when the flag is gone, and the value is false once the destructor has
        // run; rows are built only when both tests pass.
        if (a && *a) UpdateOpponentRows(reply);
    };
    if (!refresh) {
        using E = ZR::Endpoint::ArenaFindMatch;
        ZR::Param::ArenaFindMatch request;
        request.goHash = now.goHash;
        request.openID = now.loop->openID;
        World::ReplySteps<E> steps;
        steps.onSuccess = done;
        world->SendSeq<E>(request, std::move(steps));
        return;
    }
    using E = ZR::Endpoint::ArenaRefreshMatch;
    ZR::Param::ArenaRefreshMatch request;
    request.goHash = now.goHash;
    request.openID = now.loop->openID;
    // Without an arena entity or a stored time, the last match time counts as 0.
    const double last = arena != nullptr && arena->hasWorldArenaLastMatchTime() ? arena->worldArenaLastMatchTime().Value : 0;
    // Free or paid is decided again at the moment of sending, by the same rule the refresh button
    // uses for its look.
    request.isFree = IsFreeRefresh(now.gameTime, last, CoolSecs(Engine::ServicesOf(*this)));
    World::ReplySteps<E> steps;
    steps.onSuccess = done;
    world->SendSeq<E>(request, std::move(steps));
}

void ArenaOpponentList::UpdateOpponentRows(const ZR::Res::ArenaFindMatch& res) {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    Engine::SceneObject* content = gameObject()->Find("Content");
    if (world == nullptr || content == nullptr) return;
    for (std::size_t i = 0; i < res.plInfoWithAlrs.size(); ++i) {
        const auto& p = res.plInfoWithAlrs[i];
        // The import has to come before the row gets its id, since SetPlGaUID looks up the
        // player's social entity and party by that id and shows nothing when it finds none.
        ImportArenaPlayer(*world, p, NewSubID());
        Engine::SceneObject* row = GetOpponentRow();
        if (row == nullptr) continue;
        row->SetActive(true);
        row->SetParent(*content, true);
        // The pool hands rows out last in, first out: rows returned as A, B, C come back as C, B,
        // A. Setting the index puts each row at its player's place in the reply.
        row->SetSiblingIndex(i);
        if (auto* r = row->GetComponent<ArenaOpponentRow>()) r->SetPlGaUID(p.plGaUID);
        _opponentRows.push_back(row);
    }
    // One rebuild after the loop covers all the new rows, and the event follows it, so the board's
    // receive animation starts with the rows already laid out.
    Engine::RebuildLayout(*content);
    ArenaOpponentListRefreshedEvent.Invoke();
}

// The arena's enemy parties and the other users go together with the rows, so players of earlier
// searches do not pile up in the World. The next reply imports its own players again.
void ArenaOpponentList::ClearOpponentRows() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world != nullptr) world->WI().ImmediateDestroyAllEnemyPartyWithType(kArenaParty);
    for (Engine::SceneObject* row : _opponentRows) ReturnOpponentRow(row);
    _opponentRows.clear();
    if (world != nullptr) DestroyOtherUsers(*world);
}

// A row comes back inactive whether it is pooled or newly made, and the caller switches it on. The
// result is null when the template cannot be made.
Engine::SceneObject* ArenaOpponentList::GetOpponentRow() {
    if (!_arenaOpponentRowPool.empty()) {
        Engine::SceneObject* row = _arenaOpponentRowPool.back();
        _arenaOpponentRowPool.pop_back();
        return row;
    }
    Engine::SceneObject* row = Instantiate(ArenaOpponentRow::kTemplate, *gameObject());
    if (row != nullptr) row->SetActive(false);
    return row;
}

void ArenaOpponentList::ReturnOpponentRow(Engine::SceneObject* row) {
    if (row == nullptr) return;
    row->SetActive(false);
    _arenaOpponentRowPool.push_back(row);
}

// ---- the refresh button and its cool time ----

RefreshArenaOpponentsButton::~RefreshArenaOpponentsButton() {
    // The entity kept since Start may have been replaced or destroyed in the World. It is first
    // compared with the current arena entity, and only a match is dereferenced, so the order of
    // these tests matters.
    if (_arenaEntity != nullptr && _arenaEntity == ArenaEntity(gameObject()) &&
        _arenaEntity->hasWorldArenaLastMatchTimeListener())
        _arenaEntity->RemoveWorldArenaLastMatchTimeListener(this);
}

void RefreshArenaOpponentsButton::Start() {
    if (started_) return;
    started_ = true;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world != nullptr) SetText(Cost.Resolve(*gameObject()), std::to_string(world->Constant<std::int32_t>("ARENA_REFRESH_COST_DIAMOND")));
    _arenaEntity = ArenaEntity(gameObject());
    if (_arenaEntity != nullptr) {
        // The listener reports later changes of the match time; the time already stored is read by
        // hand in the next step.
        _arenaEntity->AddWorldArenaLastMatchTimeListener(this);
        _lastMatchTime = _arenaEntity->worldArenaLastMatchTime().Value;
    }
    _refreshCoolTime = CoolSecs(Engine::ServicesOf(*this));
    // The state has to be set before UpdateButtonState, which reads it to pick the trigger, and
    // Update later compares against it.
    _isFree = IsFree();
    UpdateButtonState();
}

// Worked out from the current game time on each call rather than taken from _isFree, so the board
// gets an up-to-date answer when the button is pressed.
bool RefreshArenaOpponentsButton::IsFree() const {
    return IsFreeRefresh(GameTime(Engine::ServicesOf(*this)), _lastMatchTime, _refreshCoolTime);
}

void RefreshArenaOpponentsButton::UpdateButtonState() { AnimatorOn(*gameObject()).SetTrigger(_isFree ? "Free" : "Pay"); }

void RefreshArenaOpponentsButton::Update() {
    if (!started_) return;
    // The cool time runs out without any event, so it is polled. The trigger is set only when the
    // answer changes, which keeps the animation from being started again every frame.
    const bool free = IsFree();
    if (free == _isFree) return;
    _isFree = free;
    UpdateButtonState();
}

// A new match time sets the trigger even when the free state stays the same, unlike the polling in
// Update.
void RefreshArenaOpponentsButton::OnWorldArenaLastMatchTime(WorldEntity*, double value) {
    _lastMatchTime = value;
    _isFree = IsFree();
    UpdateButtonState();
}

RefreshArenaCoolTimeText::~RefreshArenaCoolTimeText() {
    // As with the refresh button, the kept entity is used only if it is still the World's current
    // arena entity.
    if (_arenaEntity != nullptr && _arenaEntity == ArenaEntity(gameObject()) &&
        _arenaEntity->hasWorldArenaLastMatchTimeListener())
        _arenaEntity->RemoveWorldArenaLastMatchTimeListener(this);
}

void RefreshArenaCoolTimeText::Start() {
    if (started_) return;
    started_ = true;
    _arenaEntity = ArenaEntity(gameObject());
    if (_arenaEntity != nullptr) {
        _arenaEntity->AddWorldArenaLastMatchTimeListener(this);
        _lastMatchTime = _arenaEntity->worldArenaLastMatchTime().Value;
    }
    _refreshCoolTime = CoolSecs(Engine::ServicesOf(*this));
    UpdateText();
}

void RefreshArenaCoolTimeText::Update() {
    if (started_) UpdateText();
}

void RefreshArenaCoolTimeText::OnWorldArenaLastMatchTime(WorldEntity*, double value) {
    _lastMatchTime = value;
    // A new match time shows a hidden text again.
    if (gameObject() != nullptr) gameObject()->SetActive(true);
    // The text was switched on just above, but this call hides it again at once if the new match
    // time leaves no cool time to show.
    UpdateText();
}

void RefreshArenaCoolTimeText::UpdateText() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    // A value means cool time is still left and is shown as a time string; no value means it is
    // over, and the whole object is switched off instead of showing a zero.
    if (const auto left = RefreshCoolLeft(GameTime(Engine::ServicesOf(*this)), _lastMatchTime, _refreshCoolTime)) {
        if (!self->activeSelf()) self->SetActive(true);
        SetText(self,
                TextOf(gameObject(), "ARENA_REMAIN_TIME_TO_REFRESH",
                       {Utilities::TextFormatter::FormatTimeString(*left, Utilities::TextFormatter::TimeFormat::MS)}));
    } else if (self->activeSelf()) {
        self->SetActive(false);
    }
}

// ---- the opponent board ----

void ArenaOpponentBoard::Awake() {
    Engine::SceneObject* self = gameObject();
    OnClick(BackButton.Resolve(*self), [] { Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); }); });
    OnClick(RefreshButton.Resolve(*self), [this] { OnClickRefresh(); });
    // The list announces its steps and the board turns them into animation: Request when a search
    // begins and the rows are about to be cleared, Receive once the new rows are in place.
    if (ArenaOpponentList* list = OpponentList()) {
        list->ArenaOpponentListRefreshEvent.AddListener([this] { Trigger(Animator, *gameObject(), "Request"); });
        list->ArenaOpponentListRefreshedEvent.AddListener([this] { Trigger(Animator, *gameObject(), "Receive"); });
    }
}

// The Android back key sends the same broadcast as the back button, so both leave the board by one
// path.
void ArenaOpponentBoard::OnAndroidBackButton() {
    Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); });
}

ArenaOpponentList* ArenaOpponentBoard::OpponentList() const {
    return gameObject() != nullptr ? List.ResolveComponent<ArenaOpponentList>(*gameObject()) : nullptr;
}

void ArenaOpponentBoard::OnClickRefresh() {
    auto* button = RefreshButton.ResolveComponent<RefreshArenaOpponentsButton>(*gameObject());
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    const std::int64_t price = world->Constant<std::int32_t>("ARENA_REFRESH_COST_DIAMOND");
    // A missing button component counts as not free, so the diamond check below then decides.
    const bool free = button != nullptr && button->IsFree();
    // A free refresh ignores the vault; a paid one needs at least the price. Were the price 20, a
    // vault of exactly 20 would refresh and 19 would open the popup. Diamonds are only compared
    // here, not taken.
    if (free || world->GetVaultCurrency(CrnType::diamond) >= price) {
        if (ArenaOpponentList* list = OpponentList()) list->Refresh();
        return;
    }
    if (UIBattle* hub = UIBattle::Of(*this)) {
        // The message takes the localized name of the currency as its one value.
        const std::vector<ZR::Text::FormatArg> values{
            TextOf(gameObject(), GameData::JsonObject::Currency::GetNameTextID(CrnType::diamond))};
        hub->OpenMsgPopup("", "VALU_NOT_ENOUGH_POPUP", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP", values);
    }
}

// ---- the ranking board ----

RankIcon::~RankIcon() = default;

void RankIcon::SetRank(std::int32_t rank) {
    // The former icon goes first, so a row used again for another rank does not stack two icons.
    // It is held weakly, so one that has already been destroyed is simply skipped.
    if (auto icon = _icon.lock()) Destroy(icon.get());
    _icon.reset();
    shown_ = RankIconTemplate(rank);
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* made = Instantiate(shown_, *gameObject())) _icon = made->Weak();
}

// FormatTextID is read from the template, so the wording around the number can differ from one
// template to another.
void RankText::SetRank(std::int32_t rank) { SetText(gameObject(), TextOf(gameObject(), FormatTextID, {rank})); }

void ArenaRankRow::Start() {
    if (bound_) return;
    bound_ = true;
    // The handler reads the id and rank when pressed, not when bound, so a pooled row opens the
    // popup for the player it shows now.
    OnClick(PartyButton.Resolve(*gameObject()), [this] { OnPartyInfoButtonPressed(); });
}

void ArenaRankRow::SetRank(std::int32_t rank) {
    _rank = rank;
    if (auto* icon = RankIconRef.ResolveComponent<RankIcon>(*gameObject())) icon->SetRank(rank);
    if (auto* text = RankTextRef.ResolveComponent<RankText>(*gameObject())) text->SetRank(rank);
}

void ArenaRankRow::SetNickname(const std::string& nickname) {
    if (Engine::SceneObject* t = NicknameText.Resolve(*gameObject()))
        if (auto* text = t->GetComponent<Engine::Text>()) text->text = nickname;
}

// The id is kept in any case for the party popup. The points are written only once the player's
// arena data is ready, which is why the board imports the players before it fills the rows.
void ArenaRankRow::SetPlGaUID(const std::string& id) {
    _plGaUID = id;
    WorldEntity* social = SocialOf(Engine::ServicesOf(*this), id);
    if (social != nullptr && World::WorldFacade::IsSocialAlrReady(*social))
        SetText(RankPointText.Resolve(*gameObject()), std::to_string(World::WorldFacade::SocialAlr(*social).point));
}

void ArenaRankRow::OnPartyInfoButtonPressed() {
    UIBattle* hub = UIBattle::Of(*this);
    // Without a hub, or when the modal cannot be opened, the press does nothing.
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(PartyInfoPopup::kTemplate, false, "") : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<PartyInfoPopup>() : nullptr) {
        popup->SetPlGaUID(_plGaUID);
        popup->SetRank(_rank);
    }
}

ArenaRankingBoard::~ArenaRankingBoard() { *alive_ = false; }

void ArenaRankingBoard::Awake() {
    OnClick(BackButton.Resolve(*gameObject()),
            [] { Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); }); });
}

void ArenaRankingBoard::OnAndroidBackButton() {
    Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); });
}

void ArenaRankingBoard::OnShown() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const ArenaLoopNow now = ArenaLoopNow::Get(Engine::ServicesOf(*this));
    if (world == nullptr || !now.loop) {
        // With nothing to ask for, the board still counts as answered and plays the receive
        // animation, so it does not stay in its waiting state.
        received_ = true;
        Trigger(Animator, *gameObject(), "Receive");
        return;
    }
    using E = ZR::Endpoint::ArenaQueryRank;
    ZR::Param::ArenaQueryRank request;
    request.openID = now.loop->openID;
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<E> steps;
    // Shared by the refused and the successful reply, so the wait ends either way. It tests the
    // alive flag itself because the refusal path reaches it with no check before.
    auto received = [this, alive] {
        auto a = alive.lock();
        if (!a || !*a) return;
        received_ = true;
        Trigger(Animator, *gameObject(), "Receive");
    };
    steps.onNotOK = [received](const E::Reply&) { received(); };
    steps.onSuccess = [this, alive, world, received](const E::Reply& reply) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // All players are imported before the first row is made, since each row looks its player
        // up by id.
        for (const auto& p : reply.plInfoWithAlrs) ImportArenaPlayer(*world, p, NewSubID());
        WorldEntity* self = World::GetUserSelf(*world);
        const std::string own = self != nullptr && self->hasWorldUserGameUserID() ? self->worldUserGameUserID().Value : std::string();
        for (std::size_t i = 0; i < reply.plInfoWithAlrs.size(); ++i) {
            const auto& p = reply.plInfoWithAlrs[i];
            // An unknown own id is an empty string, and the first test keeps it from matching a
            // player whose id is empty too.
            const bool mine = !own.empty() && own == p.plGaUID;
            Engine::SceneObject* row = GetArenaRankRow(mine);
            if (row == nullptr) continue;
            (mine ? _myArenaRankRows : _arenaRankRows).push_back(row);
            row->SetSiblingIndex(i);
            if (auto* r = row->GetComponent<ArenaRankRow>()) {
                r->SetNickname(p.nickname);
                // Ranks run parallel to the players; a player beyond the end of a shorter rank
                // list gets rank 0. With 5 players and 4 ranks, the fifth shows 0.
                r->SetRank(i < reply.ranks.size() ? reply.ranks[i] : 0);
                r->SetPlGaUID(p.plGaUID);
            }
        }
        if (Engine::SceneObject* content = Content.Resolve(*gameObject())) Engine::RebuildLayout(*content);
        received();
    };
    world->SendSeq<E>(request, std::move(steps));
}

void ArenaRankingBoard::OnHidden() {
    // Each row returns to the pool of its own kind, so the flag has to match the list it was kept
    // in. After that, the imported parties and users are dropped, as the opponent list does with
    // its own.
    for (Engine::SceneObject* row : _arenaRankRows) ReturnArenaRankRow(row, false);
    for (Engine::SceneObject* row : _myArenaRankRows) ReturnArenaRankRow(row, true);
    _arenaRankRows.clear();
    _myArenaRankRows.clear();
    if (World::WorldFacade* world = ScreenEnv::Of(*this).world) {
        world->WI().ImmediateDestroyAllEnemyPartyWithType(kArenaParty);
        DestroyOtherUsers(*world);
    }
}

// A pooled row is switched on here, while a new one is made straight under the content object. The
// player's own row has another template, hence the two pools.
Engine::SceneObject* ArenaRankingBoard::GetArenaRankRow(bool mine) {
    auto& pool = mine ? _myArenaRankRowPool : _arenaRankRowPool;
    if (!pool.empty()) {
        Engine::SceneObject* row = pool.back();
        pool.pop_back();
        row->SetActive(true);
        return row;
    }
    Engine::SceneObject* content = Content.Resolve(*gameObject());
    return content != nullptr ? Instantiate(mine ? kMyRow : kRow, *content) : nullptr;
}

void ArenaRankingBoard::ReturnArenaRankRow(Engine::SceneObject* row, bool mine) {
    if (row == nullptr) return;
    row->SetActive(false);
    (mine ? _myArenaRankRowPool : _arenaRankRowPool).push_back(row);
}

// ---- the party-info popup ----

void PartyInfoPopup::Start() {
    if (bound_) return;
    bound_ = true;
    OnClick(OKButton.Resolve(*gameObject()), [] { Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.ModalUIClosed(); }); });
}

void PartyInfoPopup::SetPlGaUID(const std::string& id) {
    // The ranking row fills the popup right after pushing it, possibly before the engine has
    // started it, so the OK button is bound here; the flag in Start makes a second call harmless.
    Start();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    WorldEntity* social = SocialOf(Engine::ServicesOf(*this), id);
    if (world == nullptr || social == nullptr) return;
    // The nickname as stored: no replacement for an unset one.
    if (World::WorldFacade::IsSocialPlInfoReady(*social))
        if (Engine::SceneObject* t = NicknameText.Resolve(*gameObject()))
            if (auto* text = t->GetComponent<Engine::Text>()) text->text = World::WorldFacade::SocialPlInfo(*social).nickname;
    WorldEntity* party = OpponentParty(*world, id);
    Engine::SceneObject* panel = UnitCardPanel.Resolve(*gameObject());
    if (party == nullptr || panel == nullptr || !party->hasWorldPartyUnitEids()) return;
    const std::vector<std::int32_t> places = party->worldPartyUnitEids().Value;
    // The index counts places, not cards shown. In {10, -1, 12} the unit 12 is still place 2, and
    // the empty place gets no slot.
    for (std::size_t i = 0; i < places.size(); ++i) {
        WorldEntity* unit = places[i] >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), places[i]) : nullptr;
        if (unit == nullptr) continue;
        Engine::SceneObject* slot = Instantiate("Arena/UnitCardSlot", *gameObject());
        if (slot == nullptr) continue;
        slot->SetParent(*panel, false);
        ++slots_;
        auto* anchor = slot->GetComponent<UnitCardSlot>();
        // The card goes on the slot's anchor object, or on the slot itself when the template has
        // no anchor.
        Engine::SceneObject* at = anchor != nullptr && anchor->SlotObject() != nullptr ? anchor->SlotObject() : slot;
        // Places 0 to 5 show the real unit and later ones only an unknown card. Eight filled
        // places give 6 unit cards and 2 unknown ones; with place 1 empty it is 5 and 2.
        if (i < 6) {
            if (Engine::SceneObject* card = Instantiate("UnitCard/UnitCard", *at)) {
                if (auto* c = card->GetComponent<UnitCard::UnitCard>()) {
                    c->SetUnitEntity(unit);
                    c->SetIsActivePowerPanel(false);
                }
                ++unitCards_;
            }
        } else if (Instantiate("Arena/UnknownUnitCard", *at) != nullptr) {
            ++unknownCards_;
        }
    }
    Engine::RebuildLayout(*panel);
    // The World keeps the interface stats of its own parties only: an enemy party's are made here.
    if (World::UnitHelperService* helper = ScreenEnv::Of(*this).unitHelper;
        helper != nullptr && party->hasWorldPartyID())
        helper->CalcAndReplaceAllUIStatsInParty(party->worldPartyID().Value, GameEnums::TeamType::Enemy);
    // Written last, because the power is asked for after the party's stats have been made above.
    SetText(PartyPower.Resolve(*gameObject()), PowerText(Engine::ServicesOf(*this), party));
}

void PartyInfoPopup::SetRank(std::int32_t rank) {
    if (auto* icon = RankIconRef.ResolveComponent<RankIcon>(*gameObject())) icon->SetRank(rank);
    if (auto* text = RankTextRef.ResolveComponent<RankText>(*gameObject())) text->SetRank(rank);
}

}  // namespace UI::Arena
