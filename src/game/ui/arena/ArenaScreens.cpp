/*
 * Drives the arena from its panel in the hub to the battle and its result. Clicks are broadcast as
 * interface events, a router object beside the hub's menus listens for them, and the ArenaRouter
 * functions push or close menus while an arena panel is open. Starting a fight goes through one
 * pending ArenaBattleStarter: it sends the start input, waits for the server's reply, imports the
 * opponent into the World, has the idle battle torn down and then swaps the menus for the battle's
 * own. The battle menu waits for the finish reply, goes back to the idle battle and shows the
 * result. The screens look up the world, the game data and the hub through shared services at each
 * use and stop early when one is absent.
 */
#include "game/ui/arena/ArenaScreens.h"

#include <algorithm>
#include <iomanip>
#include <random>
#include <sstream>
#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/meta/TimeService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/arena/ArenaRules.h"
#include "game/viewdata/BattleEnums.h"
#include "game/base/BattleStateEnums.h"
#include "game/ui/arena/ArenaSupport.h"
#include "game/ui/battle/BattleEntry.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldServices.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Arena {

namespace GD = GameData::JsonObject;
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

// One name for the random stream, the battle status event, the battle view and the menu's battle
// name. They meet only through this string, so a change has to reach all of them together.
constexpr const char* kArenaBattle = "ArenaBattle";
constexpr const char* kIdle = "IdleBattle";

const GD::ArenaTier* TierRow(Engine::ServiceSet* at, const std::string& id) {
    const GD::IGameData* gd = ScreenEnv::Of(at).GameData();
    return gd != nullptr ? gd->Get<GD::ArenaTier>(id) : nullptr;
}

// An unknown tier shows its raw id, so the popup's sentence still has something to fill in.
std::string TierName(Engine::ServiceSet* at, const std::string& id) {
    const GD::ArenaTier* row = TierRow(at, id);
    return row != nullptr ? TextOf(at, row->nameTextKey) : id;
}

// Returns a copy, so a caller can walk the places while the party's own list is replaced. No party
// and a party without the component both read as no places at all.
std::vector<std::int32_t> Places(const WorldEntity* party) {
    return party != nullptr && party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<std::int32_t>{};
}

// Party places hold entity ids, and a negative one marks an empty place; it gives null without a
// lookup.
WorldEntity* EntityOf(Engine::ServiceSet* at, std::int32_t eid) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr && eid >= 0 ? ContextsExtensions::GetEntityWithId(env.contexts->world(), eid) : nullptr;
}

// The unit card of a unit entity under a parent, its power panel off.
Engine::SceneObject* NewUnitCard(WorldEntity& unit, Engine::SceneObject& parent) {
    // A card whose template lacks the UnitCard component is still returned, only without a unit
    // bound to it, so callers need to test for null alone.
    Engine::SceneObject* card = Instantiate("UnitCard/UnitCard", parent);
    if (auto* c = card != nullptr ? card->GetComponent<UnitCard::UnitCard>() : nullptr) {
        c->SetUnitEntity(&unit);
        c->SetIsActivePowerPanel(false);
    }
    return card;
}

}  // namespace

// ---- the loop and the World import ----

ArenaLoopNow ArenaLoopNow::Get(Engine::ServiceSet* at) {
    // Time, opening hash and loop are taken together, and the loop is looked up with that same
    // time and hash. A request built from the result therefore names a matching pair. Without a
    // world or its openings, the loop stays empty, and that is what callers test.
    ArenaLoopNow now;
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    const ZR::GameOpera::ContOpenQueries* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (contOpens == nullptr) return now;
    now.gameTime = world->GameTime();
    now.goHash = contOpens->CurrentHash().value_or(std::string());
    now.loop = contOpens->GetCOArenaLoopInst(now.goHash, now.gameTime);
    return now;
}

// Judges the moment Get was called, not the present. With a start at 1000 and 600 seconds of
// fighting, a snapshot taken at 1599 is in the fight and one taken at 1600 is in the season break.
bool ArenaLoopNow::InFight() const {
    if (!loop || loop->oContOpen == nullptr) return false;
    return InFightPart(gameTime, loop->stT, loop->oContOpen->alFightTimeSec);
}

std::int32_t ArenaBattleSeed(const std::string& battleID) {
    // 32-bit FNV-1a of the id's bytes, kept non-negative.
    std::uint32_t h = 2166136261u;
    // The exclusive-or has to come before the multiplication; swapping the two gives a different
    // hash and with it other rolls for the same battle id.
    for (unsigned char c : battleID) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the cast non-negative: a hash of 0x80000005 becomes 5. Two hashes
    // that differ only in that bit share a seed.
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}

// Builds a random id in the version 4 UUID layout of 8-4-4-4-12 hex digits from two 64-bit draws.
// The generator is static, so it is seeded from the random device once and later calls continue
// the same sequence.
std::string NewSubID() {
    static std::mt19937_64 gen{std::random_device{}()};
    const std::uint64_t a = gen(), b = gen();
    std::ostringstream out;
    // The width applies to the next output only and is set again for each group, while the fill
    // and the hex mode stay. The third group is forced to start with 4: low bits 0x0abc print as
    // 4abc. The fourth is forced into 8000 to bfff: 0x1234 becomes 9234.
    out << std::hex << std::setfill('0') << std::setw(8) << (a >> 32) << '-' << std::setw(4) << ((a >> 16) & 0xffff) << '-' << std::setw(4)
        << (((a & 0x0fff) | 0x4000)) << '-' << std::setw(4) << (((b >> 48) & 0x3fff) | 0x8000) << '-' << std::setw(12)
        << (b & 0xffffffffffffULL);
    return out.str();
}

// Turns a player record from the server into World entities: social info, an enemy party with its
// units, the gears and the displayed relics. Returns the party's id. The sub id tells apart
// parties of the same arena type, so several opponents can be held at once when each has its own.
std::string ImportArenaPlayer(World::WorldFacade& world, const ZR::Res::PlayerInfoWithAlr& p, const std::string& subID) {
    World::IWorldInstService& wi = world.WI();
    WorldEntity* social = World::GetSocialUserEntity(world, p.plGaUID);
    // The sub id is stored on the social entity beside the record, and OpponentParty later finds
    // the party through it. Without a social entity the party is still built and returned by id.
    if (social != nullptr) {
        World::WorldFacade::SetSocialPlayerInfo(*social, std::make_shared<ZR::Res::PlayerInfo>(static_cast<const ZR::Res::PlayerInfo&>(p)));
        World::WorldFacade::SetSocialArenaInfo(*social, std::make_shared<ZR::Res::ArenaLoopRecord>(p.alr), subID);
    }
    wi.CreateWorldInstEnemyParty(kArenaParty, subID);
    const std::string partyID = wi.GetEnemyPartyID(kArenaParty, subID);
    // The party has to exist before this loop, since both the creation and the join need its id.
    // Joining goes in list order, with null for a gap: units A, invalid, B join as A, null, B, so
    // B stays at place 2 and field and bench do not shift.
    for (const ZR::Res::Unit& u : p.alr.dfPartyInfo.units) {
        WorldEntity* unit = nullptr;
        if (!u.meta.typeID.empty()) unit = wi.CreateWorldInstEnemyUnit(u.meta.typeID, u.growth.level, partyID, &u.gears, &u.hashtag.activeIDs);
        // An invalid unit, or one the game data does not know, keeps its place empty.
        wi.JoinEnemyParty(unit, partyID);
    }
    for (const ZR::Res::Gear& g : p.alr.dfPartyInfo.gears) wi.CreateWorldInstGear(g, false);
    // The relics shown for the previous opponent are marked destroyed before the new ones are
    // made. They are looked up again by guid, so one that has already gone is simply skipped.
    WorldContext& ctx = world.Context();
    if (ctx.hasWorldRelicEnemyDisplayedGuids())
        for (const std::string& guid : ctx.worldRelicEnemyDisplayedGuids().List)
            if (WorldEntity* relic = ContextsExtensions::GetEntityWithWorldRelicGuid(ctx, guid)) relic->isWorldDestroyed(true);
    // Only relics that were really created and have a guid enter the list. It is written even when
    // it stays empty, so an opponent without relics also replaces the list of the one before.
    std::vector<std::string> relics;
    for (const auto& buff : p.globalBuffs)
        if (buff.category == "relic")
            if (WorldEntity* relic = wi.CreateWorldInstRelic(buff.relic, false); relic != nullptr && relic->hasWorldRelicGuid())
                relics.push_back(relic->worldRelicGuid().Value);
    ctx.ReplaceWorldRelicEnemyDisplayedGuids(relics, partyID);
    return partyID;
}

// Follows the sub id that ImportArenaPlayer left on the player's social entity. Null means the
// player is unknown or no party has been linked yet, and the lobby then draws an empty board.
WorldEntity* OpponentParty(World::WorldFacade& world, const std::string& plGaUID) {
    WorldEntity* social = ContextsExtensions::GetEntityWithWorldSocialPlGaUID(world.Context(), plGaUID);
    if (social == nullptr || !social->hasWorldSocialPartySubID()) return nullptr;
    return world.WI().GetEnemyParty(world.WI().GetEnemyPartyID(kArenaParty, social->worldSocialPartySubID().Value));
}

void DestroyOtherUsers(World::WorldFacade& world) {
    WorldContext& ctx = world.Context();
    // The loop runs over a copy of the group, because destroying an entity takes it out of the
    // group and would disturb a walk over the live one.
    for (WorldEntity* e : std::vector<WorldEntity*>(ctx.GetGroup(WorldMatcher::WorldUserNickName()).GetEntities()))
        if (!e->isWorldUserSelf()) e->Destroy();
}

// ---- the tier icon and the countdown ----

TierIcon::~TierIcon() = default;

// The icon is held weakly, so one already destroyed along with its parent is not destroyed again.
// The old icon goes before the row is looked up: an unknown tier therefore ends with no icon
// rather than the previous tier's, while the id is remembered either way.
void TierIcon::SetTier(const std::string& tierID) {
    if (auto icon = _icon.lock()) Destroy(icon.get());
    _icon.reset();
    tier_ = tierID;
    const GD::ArenaTier* row = TierRow(Engine::ServicesOf(*this), tierID);
    if (row == nullptr || gameObject() == nullptr) return;
    if (Engine::SceneObject* made = Instantiate(row->iconPrefabPath, *gameObject())) _icon = made->Weak();
}

// The end time is read once here, and Update only subtracts from it. Without a loop it is 0, so
// the remaining time is 0 from the first frame, equals the stored 0, and Update never writes the
// text.
void ArenaWeeklyEndTimeText::Start() {
    const ArenaLoopNow now = ArenaLoopNow::Get(Engine::ServicesOf(*this));
    _endTime = now.loop ? now.loop->edT : 0;
    _remainTime = 0;
    started_ = true;
}

void ArenaWeeklyEndTimeText::Update() {
    if (!started_) return;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const double now = world != nullptr ? world->GameTime() : 0;
    // Clamped at 0, so after the end the value stops changing. The step down to 0 writes the empty
    // text once, and the comparison below then ends each further frame early.
    const float remain = static_cast<float>(std::max(_endTime - now, 0.0));
    if (remain == _remainTime) return;
    _remainTime = remain;
    ++writes_;
    if (remain > 0) {
        // Maps a colour channel from 0..1 to 0..255 with rounding: 0.5 becomes 127.5 + 0.5 = 128,
        // printed as 80. The clamp keeps an out-of-range colour within two hex digits, which the
        // eight-digit colour tag relies on.
        const auto channel = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        std::ostringstream hex;
        hex << std::hex << std::uppercase << std::setfill('0') << std::setw(2) << channel(TimeTextColor.r) << std::setw(2) << channel(TimeTextColor.g)
            << std::setw(2) << channel(TimeTextColor.b) << std::setw(2) << channel(TimeTextColor.a);
        const std::string time = Utilities::TextFormatter::FormatTimeString(remain, Utilities::TextFormatter::TimeFormat::DHMS);
        SetText(gameObject(),
                TextOf(gameObject(), "ARENA_TIME_LEFT", {"<color=#" + hex.str() + ">" + time + "</color>"}));
    } else {
        SetText(gameObject(), "");
    }
}

// ---- the tier popup ----

void ArenaTierUpdatedAlarmPopup::ShowTitle(std::int32_t which) {
    // The array order has to match the TierTitle values, since callers cast the enum to this
    // index: TierUp 0, TierDown 1, RankFirst 2, NewSeason 3. All four are set on each call, so the
    // title shown before is switched off.
    const Engine::ObjectRef* titles[] = {&TierUpTitle, &TierDownTitle, &RankFirstTitle, &NewSeasonTitle};
    for (std::int32_t i = 0; i < 4; ++i) SetActive(titles[i]->Resolve(*gameObject()), i == which);
}

void ArenaTierUpdatedAlarmPopup::SetBody(const std::string& textID, const std::string& tier) {
    SetText(Body.Resolve(*gameObject()), TextOf(gameObject(), textID, {TierName(Engine::ServicesOf(*this), tier)}));
}

// Fills the popup for a tier change; TierChangeFace decides and this only applies the result. A
// tier without a row counts as index 0, so an unknown old tier and a new one at index 4 read as a
// promotion. The rank is written for the legend tier only, the points for the other tiers only.
void ArenaTierUpdatedAlarmPopup::Init(const std::string& oldTier, const std::string& newTier, std::int32_t newRank, std::int32_t lastPoint) {
    const GD::ArenaTier* oldRow = TierRow(Engine::ServicesOf(*this), oldTier);
    const GD::ArenaTier* newRow = TierRow(Engine::ServicesOf(*this), newTier);
    const TierPopupFace face =
        TierChangeFace(oldRow != nullptr ? oldRow->index : 0, newRow != nullptr ? newRow->index : 0, newTier, newRank);
    ShowTitle(static_cast<std::int32_t>(face.title));
    SetBody(face.bodyTextID, newTier);
    SetTier(newTier);
    SetActiveTierUpEffects(face.tierUpEffects);
    SetActiveTierDownEffects(face.tierDownEffects);
    SetActive(RankPanel.Resolve(*gameObject()), face.rankPanel);
    SetActive(PointPanel.Resolve(*gameObject()), face.pointPanel);
    if (face.rankPanel) SetRank(newRank);
    if (face.pointPanel) SetPoint(lastPoint);
}

// Fills the popup for a new season. Each switch is written, also the ones that end up off, so the
// outcome does not depend on how the template was left.
void ArenaTierUpdatedAlarmPopup::Init(const std::string& tier) {
    const TierPopupFace face = NewSeasonFace();
    SetActiveTierUpEffects(true);
    SetActiveTierDownEffects(false);
    ShowTitle(static_cast<std::int32_t>(face.title));
    SetBody(face.bodyTextID, tier);
    SetTier(tier);
    SetActive(PointPanel.Resolve(*gameObject()), false);
    SetActive(RankPanel.Resolve(*gameObject()), false);
}

void ArenaTierUpdatedAlarmPopup::SetTier(const std::string& tier) {
    if (auto* icon = TierIconRef.ResolveComponent<TierIcon>(*gameObject())) icon->OnSetTierEvent(tier);
}

void ArenaTierUpdatedAlarmPopup::SetRank(std::int32_t rank) {
    SetText(RankText.Resolve(*gameObject()), TextOf(gameObject(), "RANK_TEXT", {rank}));
}

void ArenaTierUpdatedAlarmPopup::SetPoint(std::int32_t point) { SetText(PointText.Resolve(*gameObject()), std::to_string(point)); }

void ArenaTierUpdatedAlarmPopup::SetActiveTierUpEffects(bool on) {
    for (const auto& r : TierUpEffects) SetActive(r.Resolve(*gameObject()), on);
}

void ArenaTierUpdatedAlarmPopup::SetActiveTierDownEffects(bool on) {
    for (const auto& r : TierDownEffects) SetActive(r.Resolve(*gameObject()), on);
}

// A click does not close the popup directly: it broadcasts the same event as the back button, and
// the closing is left to whoever handles that event.
void ArenaTierUpdatedAlarmPopup::OnPointerClick(Engine::PointerEventData&) {
    Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.ModalUIClosed(); });
}

void ArenaTierUpdatedAlarmPopup::OnAndroidBackButton() {
    Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.ModalUIClosed(); });
}

// ---- the arena panel ----

Arena::Arena(const Arena& o)
    : MenuUI(o), FinalRankPointText(o.FinalRankPointText), ArenaWeeklyEndTimeTextRef(o.ArenaWeeklyEndTimeTextRef),
      SeasonEndBreakText(o.SeasonEndBreakText), NextRankPoint(o.NextRankPoint), Animator(o.Animator) {}

// Replies to the arena query can arrive after the panel is gone. Their callbacks hold this flag
// weakly and test it before touching the panel. The copy constructor does not carry the flag over,
// so the end of one panel does not silence a copy of it.
Arena::~Arena() { *alive_ = false; }

// Connects the buttons and makes sure the router exists and listens. OnShown calls it each time
// the panel appears, and the flag keeps the handlers from being attached again.
void Arena::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(self->Find("btn_back"), [] { Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); }); });
    OnClick(self->Find("OpenOpponentBoardButton"), [this] { OnClickOpenOpponentBoardButton(); });
    OnClick(self->Find("OpenRankingBoardButton"),
            [] { Broadcast<IArenaOpenRankingBoardButton>([](IArenaOpenRankingBoardButton& h) { h.OnPressed(); }); });
    // The handler captures the panel and not the tier, so the event carries the tier known at the
    // click, after any server reply that changed it.
    OnClick(self->Find("OpenRewardBoardButton"), [this] { OpenArenaRewardBoardEvent.Invoke(_tierId); });
    OnClick(self->Find("OpenManagePartyButton"), [this] { OnClickOpenManagePartyButton(); });
    // The router lives beside the hub's menus, made by the first arena the hub opens and kept
    // with the hub; it acts only while an arena is in the menu stack.
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr || UI::GameInst::EventManager == nullptr) return;
    // The router is found by name, so a later arena panel in the same hub reuses it together with
    // its receivers.
    Engine::SceneObject* router = hub->gameObject()->Find("ArenaRouter");
    if (router == nullptr) {
        router = &hub->gameObject()->AddChild(std::make_unique<Engine::SceneObject>("ArenaRouter"));
        router->AddComponent<ArenaBackReceiver>();
        router->AddComponent<ArenaOpponentBoardReceiver>();
        router->AddComponent<ArenaRankingBoardReceiver>();
        router->AddComponent<ArenaLobbyReceiver>();
        router->AddComponent<ArenaPartyInfoReceiver>();
        router->AddComponent<ArenaStartReceiver>();
    }
    EventManager& bus = *UI::GameInst::EventManager;
    // Registers the router for one interface unless it is registered already, which is the case
    // when another arena panel has bound before. The null pointers passed below only carry the
    // type to the template and are not dereferenced.
    auto listen = [&bus, router]<class T>(T*) {
        if (!bus.IsListening<T>(*router)) bus.StartListening<T>(*router);
    };
    listen(static_cast<IEntryBattleBackButton*>(nullptr));
    listen(static_cast<IArenaOpenOpponentBoardButton*>(nullptr));
    listen(static_cast<IArenaOpenRankingBoardButton*>(nullptr));
    listen(static_cast<IArenaOpenArenaLobbyButton*>(nullptr));
    listen(static_cast<IArenaOpenPartyInfoPopupButton*>(nullptr));
    listen(static_cast<IArenaLobbyButton*>(nullptr));
}

// Runs each time the panel comes into view and asks the server anew, so points and tier are
// refreshed after a fight or a visit to another menu. The reply is applied in HandleArenaInfo.
void Arena::OnShown() {
    Bind();
    Broadcast<IValuBoardEventHandler>([](IValuBoardEventHandler& h) { h.ShowValu({EValuBoardCurrencyType::DIAMOND}); });
    const ArenaLoopNow now = ArenaLoopNow::Get(Engine::ServicesOf(*this));
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    if (!now.loop) {
        // Outside every arena loop the panel shows the empty season and asks nothing.
        ZR::Log::Warning("Arena: no arena loop is open");
        // The tier is set before the icon and the next-tier text are refreshed, as both read it.
        // HandleArenaInfo builds the same empty season when the server has no record, so a change
        // to one belongs in the other too.
        _tierId = kNoRecordTier;
        UpdateTierIcon();
        SetRankPointText(0);
        UpdateNextRankPointText(0);
        _isSeasonBreak = true;
        if (Engine::SceneObject* a = Animator.Resolve(*gameObject())) AnimatorOn(*a).SetTrigger("EmptySeason");
        return;
    }
    ZR::Param::ArenaQueryArenaInfo request;
    request.goHash = now.goHash;
    request.openID = now.loop->openID;
    // Taken before the request is sent and captured with it, so the reply is shown in the phase
    // that held at the time of asking.
    const bool fighting = now.InFight();
    std::weak_ptr<bool> alive = alive_;
    using E = ZR::Endpoint::ArenaQueryArenaInfo;
    World::ReplySteps<E> steps;
    steps.onSuccess = [this, alive, fighting](const E::Reply& reply) {
        // Both tests are needed: the flag may be gone altogether, or still be held elsewhere but
        // already set to false by the destructor.
        auto a = alive.lock();
        if (!a || !*a) return;
        HandleArenaInfo(reply);
        // Only a found record chooses between fight and break here. Without one HandleArenaInfo
        // has already set the break and fired EmptySeason, and a second trigger would compete with
        // it.
        if (reply.found) {
            _isSeasonBreak = !fighting;
            if (Engine::SceneObject* anim = Animator.Resolve(*gameObject()))
                AnimatorOn(*anim).SetTrigger(_isSeasonBreak ? "WaitSeasonBreak" : "ProgressSeason");
        }
    };
    world->SendSeq<E>(request, std::move(steps));
}

// Applies the server's answer in two parts: first what the panel shows, then the party changes the
// server made on its side, which are repeated in the World so that both agree without a new login.
void Arena::HandleArenaInfo(const ZR::Res::ArenaQueryArenaInfo& reply) {
    answered_ = true;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    UIBattle* hub = UIBattle::Of(*this);
    if (reply.found) {
        // The icon is rebuilt only when the tier differs, since SetTier destroys and instantiates
        // it each time. The tier must be stored before the next-tier text below, which looks its
        // row up by that id.
        if (reply.alr.tier != _tierId) {
            _tierId = reply.alr.tier;
            UpdateTierIcon();
        }
        SetRankPointText(reply.alr.point);
        UpdateNextRankPointText(reply.alr.point);
        // The new season's popup is pushed last, so it is seen first.
        if (reply.tierUpdated && hub != nullptr)
            if (Engine::SceneObject* m = hub->PushModal(ArenaTierUpdatedAlarmPopup::kTemplate, false, ""))
                if (auto* p = m->GetComponent<ArenaTierUpdatedAlarmPopup>())
                    p->Init(reply.tierUpdateInfo.oldTier, reply.alr.tier, reply.tierUpdateInfo.newRank, reply.alr.point);
        // Checked apart from the tier change, as one reply can carry both flags; the popup then
        // takes the single-argument Init, which needs only the tier.
        if (reply.newNextLoop && hub != nullptr)
            if (Engine::SceneObject* m = hub->PushModal(ArenaTierUpdatedAlarmPopup::kTemplate, false, ""))
                if (auto* p = m->GetComponent<ArenaTierUpdatedAlarmPopup>()) p->Init(reply.alr.tier);
    } else {
        _tierId = kNoRecordTier;
        UpdateTierIcon();
        SetRankPointText(0);
        UpdateNextRankPointText(0);
        _isSeasonBreak = true;
        if (Engine::SceneObject* a = Animator.Resolve(*gameObject())) AnimatorOn(*a).SetTrigger("EmptySeason");
    }
    if (world == nullptr) return;
    // An account that had no such party gets it now (the next login lists it).
    if (reply.arenaPartyUpdated) {
        // An existing party is reused and a missing one created. The initial-state component is
        // replaced only if it is absent or differs, which spares a needless change on the entity.
        WorldEntity* party = world->GetUserParty(std::string(kArenaParty));
        if (party == nullptr) party = world->WI().CreateWorldInstUserParty(kArenaParty, {}, reply.arenaParty.initState);
        if (party != nullptr) {
            if (!party->hasWorldPartyInitState() || party->worldPartyInitState().Value != reply.arenaParty.initState)
                party->ReplaceWorldPartyInitState(reply.arenaParty.initState);
            // The reply names units by guid while a party stores entity ids, so the list is
            // translated before it becomes the party's places.
            world->WI().UpdatePartyUnitEids(*party, world->GetUnitEidsOfUnitGuid(reply.arenaParty.unitGuids));
        }
    }
    // The server filled the defence party from the default one, so the same copy is made locally.
    // The places are taken over as they are, gaps included, and each unit keeps its field or bench
    // position.
    if (reply.defensePartyCopiedFromDefault) {
        WorldEntity* def = world->GetUserParty(std::string("Default"));
        WorldEntity* defense = world->GetUserParty(std::string("Defense"));
        if (defense == nullptr) defense = world->WI().CreateWorldInstUserParty("Defense", {}, false);
        if (def != nullptr && defense != nullptr) world->WI().UpdatePartyUnitEids(*defense, Places(def));
    }
}

void Arena::UpdateTierIcon() {
    if (auto* icon = gameObject()->Find("TierIconPanel") != nullptr ? gameObject()->Find("TierIconPanel")->GetComponent<TierIcon>() : nullptr)
        icon->SetTier(_tierId);
}

void Arena::SetRankPointText(std::int32_t point) {
    shownPoint_ = point;
    SetText(gameObject()->Find("RankPoint"), std::to_string(point));
    SetText(FinalRankPointText.Resolve(*gameObject()), std::to_string(point));
}

// Gathers the tier rows in table order and lets PointsToNextTier decide. At the top tier or with
// an unknown one there is no number, and the text is not touched.
void Arena::UpdateNextRankPointText(std::int32_t point) {
    const GD::IGameData* gd = ScreenEnv::Of(*this).GameData();
    if (gd == nullptr) return;
    std::vector<const GD::ArenaTier*> tiers;
    for (const GD::ArenaTier* t : gd->GetList<GD::ArenaTier>()) tiers.push_back(t);
    if (const auto left = PointsToNextTier(tiers, _tierId, point))
        SetText(NextRankPoint.Resolve(*gameObject()), std::to_string(*left));
}

// Opens the general party screen on the Defense party. The lineup used for attacking is a
// different one, the Arena party, which the lobby shows and StartBattle checks.
void Arena::OnClickOpenManagePartyButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("Party/ManageParty") : nullptr;
    if (auto* manage = menu != nullptr ? menu->GetComponent<BattleScreens::IManagePartyScreen>() : nullptr) manage->Open("Defense");
}

void Arena::OnClickOpenOpponentBoardButton() {
    // During a season break the press ends in a message and no event is sent, so the router never
    // gets to open the opponent board.
    if (_isSeasonBreak) {
        if (UIBattle* hub = UIBattle::Of(*this))
            hub->OpenMsgPopup("PVP_BREAK_TITLE", "PVP_BREAK_BODY", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    Broadcast<IArenaOpenOpponentBoardButton>([](IArenaOpenOpponentBoardButton& h) { h.OnPressed(); });
}

// ---- the router ----

namespace ArenaRouter {

namespace {
// Whether an arena panel is in the hub's menu stack (shown or below another menu).
bool ArenaOpen(Engine::ServiceSet* at) {
    UIBattle* hub = UIBattle::Of(at);
    if (hub == nullptr) return false;
    // The whole stack is searched and not just its top, because the lobby and the boards lie above
    // the arena panel while they are in use.
    for (Engine::SceneObject* e : hub->MenuStack())
        if (e != nullptr && e->GetComponent<Arena>() != nullptr) return true;
    return false;
}

// Gives null both for an empty stack and for a top menu of another type, so one test covers the
// two.
template <class T>
T* TopMenuAs(Engine::ServiceSet* at) {
    UIBattle* hub = UIBattle::Of(at);
    MenuUI* top = hub != nullptr ? hub->TopMenu() : nullptr;
    return dynamic_cast<T*>(top);
}
}  // namespace

// Closes whichever menu is on top. Leaving the lobby also drops a start that is still waiting;
// without that, a start that was never answered would stay pending and StartBattle would ignore
// later presses. The local pointer keeps the starter alive while Cancel lets go of it.
void Back(Engine::ServiceSet* at) {
    if (!ArenaOpen(at)) return;
    MenuUI* top = TopMenuAs<MenuUI>(at);
    if (top == nullptr) return;
    if (dynamic_cast<ArenaLobby*>(top) != nullptr)
        if (auto pending = ArenaBattleStarter::Pending()) pending->Cancel();
    top->CloseMenu();  // the screen shown again asks the server again
}

void OpenOpponentBoard(Engine::ServiceSet* at) {
    if (!ArenaOpen(at)) return;
    if (UIBattle* hub = UIBattle::Of(at)) hub->PushMenu(Arena::kOpponentBoard);
}

void OpenRankingBoard(Engine::ServiceSet* at) {
    if (!ArenaOpen(at)) return;
    if (UIBattle* hub = UIBattle::Of(at)) hub->PushMenu(Arena::kRankingBoard);
}

// The opponent's id has to be in place before the boards are filled, since the opponent's board
// looks up the player and the party by it. Both updates run Setup themselves, so this does not
// depend on the lobby's Start having happened.
void OpenLobby(Engine::ServiceSet* at, const std::string& plGaUID) {
    if (!ArenaOpen(at)) return;
    UIBattle* hub = UIBattle::Of(at);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu(Arena::kLobby) : nullptr;
    auto* lobby = menu != nullptr ? menu->GetComponent<ArenaLobby>() : nullptr;
    if (lobby == nullptr) return;
    lobby->OpponentPlGaUID = plGaUID;
    lobby->UpdateUserBoard();
    lobby->UpdateOpponentUserBoard();
}

void OpenPartyInfo(Engine::ServiceSet* at, const std::string& plGaUID) {
    if (!ArenaOpen(at)) return;
    UIBattle* hub = UIBattle::Of(at);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(Arena::kPartyInfoPopup, false, "") : nullptr;
    // The popup gets only the player's id; a missing hub or a template without the component ends
    // the call quietly.
    if (auto* popup = modal != nullptr ? modal->GetComponent<PartyInfoPopup>() : nullptr) {
        popup->SetPlGaUID(plGaUID);
    }
}

void StartBattle(Engine::ServiceSet* at, const std::string& goHash, const std::string& openID,
                 const std::string& othPlGaUID) {
    if (!ArenaOpen(at)) return;
    // One start at a time: the start command's refusals (but a closed opening) post no reply, so
    // a refused start waits until the lobby is left.
    if (ArenaBattleStarter::Pending() != nullptr) return;
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    // Checked here, before anything is sent, so an empty field costs a toast and leaves no pending
    // starter behind. Without a world this test is skipped, and Start then declines on its own.
    if (world != nullptr && BattleEntry::FieldPlacesEmpty(world->GetUserParty(std::string(kArenaParty)))) {
        if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage("BATTLE_LOBBY_EMPTY_PARTY");
        return;
    }
    ArenaBattleStarter::Start(Engine::ServicesOf(at), goHash, openID, othPlGaUID);
}

}  // namespace ArenaRouter

// ---- the lobby ----

ArenaLobby::ArenaLobby(const ArenaLobby& o)
    : MenuUI(o), OpponentPlGaUID(o.OpponentPlGaUID), UserSeparationLine(o.UserSeparationLine), OpponentSeparationLine(o.OpponentSeparationLine),
      NicknameText(o.NicknameText), LevelText(o.LevelText), UnitCardPanel(o.UnitCardPanel), OpponentNicknameText(o.OpponentNicknameText),
      OpponentLevelText(o.OpponentLevelText), OpponentUnitCardPanel(o.OpponentUnitCardPanel), PowerText(o.PowerText),
      OpponentPowerText(o.OpponentPowerText), StartButton(o.StartButton), BackButton(o.BackButton), PartyInfoButton(o.PartyInfoButton) {}

// The party entity holds a plain pointer to the lobby as its listener, so it has to be removed
// before the lobby is gone.
ArenaLobby::~ArenaLobby() { StopListening(); }

void ArenaLobby::StopListening() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    // The party may have been destroyed or replaced since Setup. The stored pointer is therefore
    // compared with the current party first and followed only if they are the same; otherwise it
    // is just forgotten.
    if (_partyE != nullptr && world != nullptr && world->GetUserParty(std::string(kArenaParty)) == _partyE &&
        _partyE->hasWorldPartyUnitEidsListener())
        _partyE->RemoveWorldPartyUnitEidsListener(this);
    _partyE = nullptr;
}

// Reached from Start and from both board updates, whichever comes first. The flag makes it run
// once, so the party listener and the click handlers are added a single time.
void ArenaLobby::Setup() {
    if (setUp_) return;
    setUp_ = true;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    _partyE = world != nullptr ? world->GetUserParty(std::string(kArenaParty)) : nullptr;
    if (_partyE != nullptr) _partyE->AddWorldPartyUnitEidsListener(this);
    Engine::SceneObject* self = gameObject();
    OnClick(StartButton.Resolve(*self), [this] { OnClickStart(); });
    OnClick(BackButton.Resolve(*self), [this] { OnClickBackButton(); });
    OnClick(PartyInfoButton.Resolve(*self), [this] { OnClickOpenPartyInfoButton(); });
}

void ArenaLobby::Start() { Setup(); }

void ArenaLobby::OnClickStart() {
    const ArenaLoopNow now = ArenaLoopNow::Get(Engine::ServicesOf(*this));
    // Other players' entities are cleared before the fight is requested. The opponent is imported
    // afresh from the start reply, so the battle does not rely on what the opponent list had
    // loaded.
    if (World::WorldFacade* world = ScreenEnv::Of(*this).world) DestroyOtherUsers(*world);
    if (!now.loop) return;
    // Copies, so the values passed to the handlers stay valid even if handling the event changes
    // or closes the lobby.
    const std::string goHash = now.goHash, openID = now.loop->openID, opponent = OpponentPlGaUID;
    Broadcast<IArenaLobbyButton>([&](IArenaLobbyButton& h) { h.OnBattleStartPressed(goHash, openID, opponent); });
}

void ArenaLobby::OnClickBackButton() {
    Broadcast<IEntryBattleBackButton>([](IEntryBattleBackButton& h) { h.OnPressed(); });
}

void ArenaLobby::OnClickOpenPartyInfoButton() {
    const std::string id = OpponentPlGaUID;
    Broadcast<IArenaOpenPartyInfoPopupButton>([&](IArenaOpenPartyInfoPopupButton& h) { h.OnPressed(id); });
}

// The new places are not read from the arguments: the board is rebuilt as a whole from the party
// entity, which keeps one path for the first display and for changes.
void ArenaLobby::OnWorldPartyUnitEids(WorldEntity*, const std::vector<std::int32_t>&) { UpdateUserBoard(); }

// Rebuilds the player's side from nothing: hide the line, hand slots and cards back, then walk the
// places in order. Empty places produce no slot, so the cards close up.
void ArenaLobby::UpdateUserBoard() {
    Setup();
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    Engine::SceneObject* line = UserSeparationLine.Resolve(*self);
    SetActive(line, false);
    SetText(NicknameText.Resolve(*self), world->GetUserSelfNickname());
    WorldContext& ctx = world->Context();
    SetText(LevelText.Resolve(*self), ZR::Text::Format("LV.{0}", {ctx.hasWorldHeroGrowthLevel() ? ctx.worldHeroGrowthLevel().Value : 0}));
    for (Engine::SceneObject* slot : _unitCardSlots) ReturnUnitCardSlot(slot);
    for (Engine::SceneObject* card : _unitCards) ReturnUnitCard(card);
    // The lists are emptied right after their objects are handed back. An entry left here would be
    // returned a second time on the next rebuild while already in use again.
    _unitCardSlots.clear();
    _unitCards.clear();
    Engine::SceneObject* panel = UnitCardPanel.Resolve(*self);
    if (panel == nullptr) return;
    const std::vector<std::int32_t> places = Places(_partyE);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Tested before the unit at place 6 is looked at, because any bench unit brings the line
        // up. With place 6 empty and place 7 filled, the line is added at i = 6 and the card
        // follows at i = 7. Line and slots are each appended as the last child, so the line lands
        // between field and bench.
        if (i == 6 && UserSeparationLineShown(places) && line != nullptr) {
            line->SetActive(true);
            line->SetAsLastSibling();
        }
        WorldEntity* unit = places[i] >= 0 ? EntityOf(Engine::ServicesOf(*this), places[i]) : nullptr;
        if (unit == nullptr) continue;
        Engine::SceneObject* slot = GetUnitCardSlot(*panel);
        if (slot == nullptr) continue;
        _unitCardSlots.push_back(slot);
        auto* anchor = slot->GetComponent<UnitCardSlot>();
        // A slot can name an inner object for the card; without one the card hangs on the slot
        // itself.
        Engine::SceneObject* at = anchor != nullptr && anchor->SlotObject() != nullptr ? anchor->SlotObject() : slot;
        if (Engine::SceneObject* card = GetUnitCard(*unit)) {
            card->SetParent(*at, false);
            _unitCards.push_back(card);
        }
    }
    // Done once after the loop, when slots and line are all in their final order.
    Engine::RebuildLayout(*panel);
}

void ArenaLobby::UpdateOpponentUserBoard() {
    Setup();
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    Engine::SceneObject* line = OpponentSeparationLine.Resolve(*self);
    SetActive(line, false);
    WorldEntity* social = World::GetSocialUserEntity(*world, OpponentPlGaUID);
    // Name and level wait until the player's social info has arrived, while the cards below depend
    // only on the imported party.
    if (social != nullptr && World::WorldFacade::IsSocialPlInfoReady(*social)) {
        SetText(OpponentNicknameText.Resolve(*self), world->SocialNickname(*social));
        SetText(OpponentLevelText.Resolve(*self), ZR::Text::Format("LV.{0}", {World::WorldFacade::SocialHeroLevel(*social)}));
    }
    WorldEntity* party = OpponentParty(*world, OpponentPlGaUID);
    // The hidden-unit cards move back to the lobby before their slots are pooled, so no pooled
    // slot still carries one of them.
    for (Engine::SceneObject* card : _unknownUnitCards) ReturnUnknownUnitCard(card);
    _unknownUnitCards.clear();
    for (Engine::SceneObject* slot : _opponentUnitCardSlots) ReturnUnitCardSlot(slot);
    _opponentUnitCardSlots.clear();
    // Revealed opponent cards are destroyed and not cached. At this point they still hang in the
    // pooled slots, so they have to go before GetUnitCardSlot hands those slots out again, or a
    // slot would show two cards.
    for (auto it = _opponentUnitCards.rbegin(); it != _opponentUnitCards.rend(); ++it) Destroy(*it);
    _opponentUnitCards.clear();
    Engine::SceneObject* panel = OpponentUnitCardPanel.Resolve(*self);
    if (panel == nullptr) return;
    const std::vector<std::int32_t> places = Places(party);
    for (std::size_t i = 0; i < places.size(); ++i) {
        WorldEntity* unit = places[i] >= 0 ? EntityOf(Engine::ServicesOf(*this), places[i]) : nullptr;
        // An empty place leaves the loop before the line is considered, the reverse of the
        // player's board. With place 6 empty and 7 filled, no line is drawn, but place 7 still
        // gets its hidden card.
        if (unit == nullptr) continue;
        // The opponent's line marks its bench only when place 6 itself holds a unit.
        if (i == 6 && OpponentSeparationLineShown(places) && line != nullptr) {
            line->SetActive(true);
            line->SetAsLastSibling();
        }
        Engine::SceneObject* slot = GetUnitCardSlot(*panel);
        if (slot == nullptr) continue;
        _opponentUnitCardSlots.push_back(slot);
        auto* anchor = slot->GetComponent<UnitCardSlot>();
        Engine::SceneObject* at = anchor != nullptr && anchor->SlotObject() != nullptr ? anchor->SlotObject() : slot;
        // Bench units of an opponent are never revealed.
        if (i < 6) {
            if (Engine::SceneObject* card = NewUnitCard(*unit, *at)) _opponentUnitCards.push_back(card);
        } else if (Engine::SceneObject* card = GetUnknownUnitCard()) {
            card->SetParent(*at, false);
            _unknownUnitCards.push_back(card);
        }
    }
    Engine::RebuildLayout(*panel);
}

// Both boards draw from this one pool. A slot is always appended as the panel's last child, so the
// order of calls is the order on screen, whatever order the pool gives slots back in.
Engine::SceneObject* ArenaLobby::GetUnitCardSlot(Engine::SceneObject& panel) {
    Engine::SceneObject* slot = nullptr;
    if (!_unitCardSlotPool.empty()) {
        slot = _unitCardSlotPool.back();
        _unitCardSlotPool.pop_back();
        slot->SetActive(true);
    } else {
        slot = Instantiate("Arena/UnitCardSlot", *gameObject());
    }
    if (slot != nullptr) {
        slot->SetParent(panel, false);
        slot->SetAsLastSibling();
    }
    return slot;
}

void ArenaLobby::ReturnUnitCardSlot(Engine::SceneObject* slot) {
    if (slot == nullptr) return;
    // Hidden and moved under the lobby, so a pooled slot no longer takes part in the panel's
    // layout. The caller has to drop its own pointer.
    slot->SetActive(false);
    slot->SetParent(*gameObject(), false);
    _unitCardSlotPool.push_back(slot);
}

// The card comes back under the lobby, whether pooled or new, and the caller moves it into a slot.
Engine::SceneObject* ArenaLobby::GetUnknownUnitCard() {
    if (!_unknownUnitCardPool.empty()) {
        Engine::SceneObject* card = _unknownUnitCardPool.back();
        _unknownUnitCardPool.pop_back();
        card->SetActive(true);
        return card;
    }
    return Instantiate("Arena/UnknownUnitCard", *gameObject());
}

void ArenaLobby::ReturnUnknownUnitCard(Engine::SceneObject* card) {
    if (card == nullptr) return;
    // Kept in the lobby, hidden: its slot goes back to its pool with it otherwise, and a card
    // left shown there would stay in view when the next opponent has a smaller bench.
    card->SetActive(false);
    card->SetParent(*gameObject(), false);
    _unknownUnitCardPool.push_back(card);
}

// Reuses the card kept for the same unit, which saves building it again each time the party
// changes. Taking a card removes it from the cache, so it is either on the board or in the cache,
// not both. A unit without a guid gets a new card.
Engine::SceneObject* ArenaLobby::GetUnitCard(WorldEntity& unit) {
    if (unit.hasWorldUnitGuid()) {
        auto it = _unitCardCache.find(unit.worldUnitGuid().Value);
        if (it != _unitCardCache.end()) {
            Engine::SceneObject* card = it->second;
            _unitCardCache.erase(it);
            card->SetActive(true);
            return card;
        }
    }
    return NewUnitCard(unit, *gameObject());
}

void ArenaLobby::ReturnUnitCard(Engine::SceneObject* card) {
    if (card == nullptr) return;
    auto* c = card->GetComponent<UnitCard::UnitCard>();
    WorldEntity* unit = c != nullptr ? c->GetUnitEntity() : nullptr;
    const std::string guid = unit != nullptr && unit->hasWorldUnitGuid() ? unit->worldUnitGuid().Value : std::string();
    // If another card is already kept for this unit, it is destroyed, as nothing would refer to it
    // after the overwrite. The comparison spares a card that is returned twice. Units without a
    // guid share one key, so at most one such card is kept.
    if (auto it = _unitCardCache.find(guid); it != _unitCardCache.end() && it->second != card) Destroy(it->second);
    _unitCardCache[guid] = card;
    card->SetActive(false);
    card->SetParent(*gameObject(), false);
}

// ---- the start ----

namespace {
// Owns the one starter in progress. The entities it listens on hold plain pointers only, so this
// shared pointer is what keeps it alive between the request and the reply.
std::shared_ptr<ArenaBattleStarter>& PendingStarter() {
    static std::shared_ptr<ArenaBattleStarter> pending;
    return pending;
}
}  // namespace

std::shared_ptr<ArenaBattleStarter> ArenaBattleStarter::Pending() { return PendingStarter(); }

// Sends a start request and leaves a starter waiting for the answer. Returns null, with nothing
// sent and any earlier starter untouched, when the contexts, the world or the listener entity is
// absent.
std::shared_ptr<ArenaBattleStarter> ArenaBattleStarter::Start(Engine::ServiceSet* services, const std::string& goHash,
                                                              const std::string& openID,
                                                              const std::string& othPlGaUID) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    if (env.contexts == nullptr || env.world == nullptr) return nullptr;
    WorldEntity* listener = env.contexts->world().worldListenerUIEntity();
    if (listener == nullptr) return nullptr;
    // An earlier starter is cancelled first, which also removes its listener; otherwise the coming
    // reply would be handled by both.
    if (auto previous = PendingStarter()) previous->Cancel();
    std::shared_ptr<ArenaBattleStarter> starter(new ArenaBattleStarter());
    listener->AddWorldProxyAnyServerRespListener(starter.get());
    starter->worldListener_ = listener;
    starter->services_ = services;
    PendingStarter() = starter;
    // The arena manager's systems meet the start reply before the battle begins and may draw
    // from its stream already; the stream is seeded again from the battle id once it is known.
    if (env.random != nullptr) env.random->SetSeed(kArenaBattle, ArenaBattleSeed(openID + "/" + othPlGaUID));
    // The input comes last. Listener, pending pointer and seed are all in place by then, so a
    // reply cannot arrive before someone is waiting for it.
    env.contexts->input().CreateEntity()->AddZRInputArenaBattleStart(goHash, openID, othPlGaUID);
    return starter;
}

ArenaBattleStarter::~ArenaBattleStarter() { StopListening(); }

// Takes the starter off both entities, as far as it was added. The pointers are cleared, so the
// repeated calls from Cancel, the teardown event and the destructor do nothing further.
void ArenaBattleStarter::StopListening() {
    if (worldListener_ != nullptr && worldListener_->hasWorldProxyAnyServerRespListener())
        worldListener_->RemoveWorldProxyAnyServerRespListener(this);
    worldListener_ = nullptr;
    if (idleListener_ != nullptr && idleListener_->hasBtlMgrEventAnyIdleBattleTeardownedListener())
        idleListener_->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
    idleListener_ = nullptr;
}

void ArenaBattleStarter::Cancel() {
    StopListening();
    // Only the current starter clears the pending pointer; an older one leaves its successor
    // alone. The reset may drop the last owner and destroy this object, so callers hold a shared
    // pointer of their own across the call.
    if (PendingStarter().get() == this) PendingStarter().reset();
}

// Second stage of a start: takes the server's reply, builds the enemy side and asks the idle
// battle to give up the field. The last stage follows in OnBtlMgrEventAnyIdleBattleTeardowned.
void ArenaBattleStarter::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd != ZR::Endpoint::ArenaStartBattle::Command) return;
    // Cancel below can release the pending pointer; this copy keeps the object alive to the end of
    // the function.
    auto self = shared_from_this();
    // The listener goes at the first matching reply, so one starter handles one answer. Replies to
    // other commands have returned above and leave it waiting.
    if (worldListener_ != nullptr && worldListener_->hasWorldProxyAnyServerRespListener())
        worldListener_->RemoveWorldProxyAnyServerRespListener(this);
    worldListener_ = nullptr;
    UIBattle* hub = UIBattle::Of(services_);
    const ScreenEnv& env = ScreenEnv::Of(services_);
    // The cast relies on the command having been compared above and on the reply being a success;
    // for anything else the pointer stays null and the start is given up.
    const auto* start = resp != nullptr && resp->IsOK() ? static_cast<const ZR::Res::ArenaBattleStart*>(resp.get()) : nullptr;
    BattleManagerContext* idle = env.contexts != nullptr ? env.contexts->battleManager(kIdle) : nullptr;
    if (start == nullptr || idle == nullptr || env.world == nullptr) {
        // The opening closed: the arena's screens are stale.
        Cancel();
        if (hub != nullptr) {
            hub->OpenMsgPopup("POPUP_DUNGEON_INFO_UPDATE", MsgPopup::ButtonFlag::OK, [] { Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.CloseAllMenuUI(); }); }, "UI_MESSAGE_POPUP");
        }
        return;
    }
    // The arena's start reply carries no seed: the battle's stream is seeded from the battle id
    // the server gave, so the same battle draws the same rolls.
    if (env.random != nullptr) env.random->SetSeed(kArenaBattle, ArenaBattleSeed(start->startedBattleID));
    // The battle fights the enemy party "Arena": the opponent's defence as the start reply names it.
    World::WorldFacade& world = *env.world;
    // Enemy parties of the arena type left from earlier imports are cleared before the opponent is
    // imported, so the lookup by type below meets the party that was just built.
    world.WI().ImmediateDestroyAllEnemyPartyWithType(kArenaParty);
    ImportArenaPlayer(world, start->plInfoWithALR, "");
    // Passive effects are brought up to date on both sides first and the stats calculated
    // afterwards, so neither side's stats are taken while the other's effects are still pending.
    if (World::UnitHelperService* helper = env.unitHelper) {
        if (WorldEntity* user = world.GetUserParty(std::string(kArenaParty))) helper->UpdatePassiveEffectByUserPartyMemberChange(*user);
        if (WorldEntity* enemy = world.WI().GetEnemyParty(kArenaParty)) helper->UpdatePassiveEffectByEnemyPartyMemberChange(*enemy);
        helper->CalcAndReplaceAllUIStatsInParty(kArenaParty, GameEnums::TeamType::User);
        helper->CalcAndReplaceAllUIStatsInParty(kArenaParty, GameEnums::TeamType::Enemy);
    }
    // The idle battle hands the field over, as every entry battle's start does.
    if (!idle->isBtlMgrListenerUI()) {
        idle->isBtlMgrListenerUI(true);
        // Marked to outlive a reset of the idle battle, because the teardown listener added below
        // hangs on this entity.
        idle->btlMgrListenerUIEntity()->isDontDestroyOnReset(true);
    }
    idleListener_ = idle->btlMgrListenerUIEntity();
    // Added before the transition is requested further down, so the teardown cannot finish
    // unnoticed.
    idleListener_->AddBtlMgrEventAnyIdleBattleTeardownedListener(this);
    // Only a stopped clock is changed, so that the idle battle can proceed through its teardown; a
    // faster or slower rate is left as the player had it.
    if (env.time != nullptr && env.time->GetTimeRate() == 0.0f) env.time->SetTimeRate(1.0f);
    if (!idle->isBtlMgrState()) {
        idle->isBtlMgrState(true);
        idle->btlMgrStateEntity()->isDontDestroyOnReset(true);
    }
    // Asks the idle battle to go from Combat to Teardown. The work here ends with that request,
    // and the starter stays pending until the teardown event arrives.
    idle->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Teardown, 0.0f);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    // The hand-over follows within the step: the window covers it.
    if (hub != nullptr) hub->OpenLoadingWindow(kLoading, false);
}

// Last stage of a start: the idle battle has left the field, so the arena battle is announced and
// the menus are exchanged.
void ArenaBattleStarter::OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) {
    auto self = shared_from_this();
    // The event flag is lowered once it has been received, so it does not remain set on the
    // entity.
    if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
    StopListening();
    // From here a new start is possible again. The local copy keeps this object alive for the rest
    // of the function, which still reads its services.
    if (PendingStarter() == self) PendingStarter().reset();
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kArenaBattle, true);
        world.ReplaceWorldUIStatUpdatePartyInfo(kArenaParty, true);
    }
    UIBattle* hub = UIBattle::Of(services_);
    if (hub != nullptr) {
        hub->CloseLoadingWindow(kLoading);
        // The arena's screens give the field to the battle's head-up menu. Closing the stack
        // from its top shows each screen below for a moment: the screens that ask the server
        // and clear the opponents' parties each time they are shown are switched off first,
        // or the opponent list would drop the party the battle is about to fight.
        for (Engine::SceneObject* menu : hub->MenuStack()) {
            if (auto* arena = menu->GetComponent<Arena>()) arena->enabled = false;
            if (auto* ranking = menu->GetComponent<ArenaRankingBoard>()) ranking->enabled = false;
            for (ArenaOpponentList* list : menu->GetComponentsInChildren<ArenaOpponentList>(true))
                list->enabled = false;
        }
        // The stack is emptied only after the loop above has switched those screens off, and the
        // battle menu is pushed afterwards, or it would be closed with the others.
        hub->ForceCloseAllMenu();
        hub->PushMenu(kBattleScreen);
    }
    // Outside the hub check, so the battle view is shown even where there is no hub to carry
    // menus.
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView(kArenaBattle, true); });
}

// ---- the battle's head-up menu ----

void ArenaBattleUI::SetUp() {
    // Name and party type are assigned before the base set-up runs, so they are already there for
    // it. The give-up button is hidden after it and appears with the combat state.
    _battleName = kArenaBattle;
    _partyType = GameEnums::PartyType::Arena;
    BattleUIBase::SetUp();
    SetActive(Resolve(GiveUpButton), false);
}

void ArenaBattleUI::OnEnable() {
    // Enabling can come before SetUp, when there is nothing to open yet. Later it restores the
    // party panel and hides the give-up button until combat is reported again.
    if (!IsSetUp()) return;
    OpenPartyPanel();
    SetActive(Resolve(GiveUpButton), false);
}

void ArenaBattleUI::OnBtlMgrAnyStateCombat(BattleManagerEntity*) { SetActive(Resolve(GiveUpButton), true); }

void ArenaBattleUI::OnClickGiveUpButton() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The confirmation can outlast this menu, for instance when the fight ends while it is open.
    // The weak handle is tested before the captured pointer is used.
    auto alive = gameObject()->Weak();
    hub->OpenMsgPopup("ARENA_BATTLE_GIVEUP_CONFIRM", MsgPopup::ButtonFlag::OK | MsgPopup::ButtonFlag::Cancel,
                      [this, alive] {
                          if (!alive.expired()) GiveUp();
                      },
                      "UI_MESSAGE_POPUP");
}

// Only files the request as an input entity; the menu leaves later, when the finish reply arrives.
// Hiding the button keeps a second request from being sent in between.
void ArenaBattleUI::GiveUp() {
    _defeatByGiveUp = true;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr) env.contexts->input().CreateEntity()->AddZRInputEntryBattleGiveUp(_battleName);
    SetActive(Resolve(GiveUpButton), false);
}

// Ends the battle on the server's finish reply. The first one counts, and the flag turns a
// repeated reply away before the screen is left or a result pushed twice.
void ArenaBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd != kFinishCmd || done_) return;
    done_ = true;
    // A failed reply gives null. The way back to the idle battle is taken all the same, so the
    // player is not left on a finished fight; only the result is replaced by a message.
    const auto finish = resp != nullptr && resp->IsOK() ? std::static_pointer_cast<ZR::Res::ArenaBattleFinish>(resp) : nullptr;
    // Copied, because the result popup needs the name after the battle has been left.
    const std::string battleName = _battleName;
    LeaveForIdleBattle(battleName);
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    if (finish == nullptr) {
        hub->OpenMsgPopup("POPUP_DUNGEON_INFO_UPDATE", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    // The result of the fight; a tier change reaches the player through the next arena query.
    Engine::SceneObject* modal = hub->PushModal(kResult, true, finish->victory ? "UI_STAGE_CLEAR" : "");
    auto* result = modal != nullptr ? modal->GetComponent<Room::EntryBattleResult>() : nullptr;
    if (result == nullptr) return;
    result->Init(battleName, finish->victory);
    std::vector<ZR::Res::AddValuResult> rewards;
    // The popup takes reward results while the reply lists bare values, so each is wrapped with
    // only its value set.
    for (const auto& v : finish->btlRewards) {
        ZR::Res::AddValuResult r;
        r.valuObj = v;
        rewards.push_back(std::move(r));
    }
    result->SetResult(rewards);
}

}  // namespace UI::Arena
