/*
 * Runs a hero's ascension through three popups: UpgradeInfo previews the hero before and after,
 * UpgradeHost sends the request and plays the show, and UpgradeCompleted presents the resulting
 * stats. The preview either sends the request itself or closes and raises DoAscendEvent for its
 * listeners. Both sending paths hand over to OpenUpgradeCompletedUI, after a popup of returned
 * items when there are some. Heroes travel between the popups as entity ids and are looked up
 * again at each use, because an ascension changes the base's type and removes the materials.
 * Replies may arrive after a popup has gone, so callbacks test a weak pointer before touching it.
 */
#include "game/ui/hall/TempleUpgrade.h"

#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/UnitReplies.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/HallText.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "game/world/ascension/AscensionService.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Temple {

namespace {

namespace GD = GameData::JsonObject;
// The before, after and result stats are all taken for this one party, so the figures of the two
// panels can be compared.
constexpr const char* kDefaultParty = "Default";

// Gives null for a negative id, an id with no entity and an entity without a game-data record.
// Callers rely on this: a non-null result lets them read worldGDUnit().GDUnit without a further
// check.
WorldEntity* UnitOf(Engine::ServiceSet* at, std::int32_t eid) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    if (world == nullptr || eid < 0) return nullptr;
    WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
    return e != nullptr && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr ? e : nullptr;
}

// A unit without the follow-level component counts as level 0.
std::int32_t Level(WorldEntity& unit) { return unit.hasWorldUnitFollowLevel() ? unit.worldUnitFollowLevel().Value : 0; }

using ScreenSteps::SetPlainText;

void SetShown(Engine::Component& self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = ref.Resolve(*self.gameObject())) o->SetActive(on);
}

UnitCard::UnitCard* CardAt(Engine::Component& self, const Engine::ObjectRef& ref) {
    return ref.ResolveComponent<UnitCard::UnitCard>(*self.gameObject());
}

// A card of a game-data unit showing a level of the caller's.
void ShowUnit(UnitCard::UnitCard* card, const GD::Unit* row, std::int32_t level) {
    // A record carries no level of its own, so the level is written separately once the record is
    // on the card. This serves units known only by their record, such as the one an ascension
    // would give.
    if (card == nullptr || row == nullptr) return;
    card->SetUnitData(row);
    if (auto* l = card->UnitLevelRef.ResolveComponent<UnitCard::UnitLevel>(*card->gameObject())) l->SetLevelText(level);
}

std::string LevelText(Engine::ServiceSet* at, std::int32_t level) { return Hall::FormatText(at, "LEVEL", {level}); }

// The cast drops the fraction instead of rounding: 1234.9 is formatted as 1234.
std::string Stat(float value) { return Utilities::ZRInteger::FormattedStr(static_cast<std::int64_t>(value)); }

// The five stats of a unit's interface-stat entity for the default party.
void WriteStats(Engine::Component& self, const StatPanelRefs& panel, WorldEntity* s) {
    // The text fields take HP, AD, AP, AD defence and AP defence in that order, whatever their
    // names suggest. UpgradeInfo::Init fills the after panel by hand with the same mapping, so a
    // change here must be made there too. A missing entity or stat component prints "0".
    SetPlainText(self.gameObject(), panel.StrText,
                 s != nullptr && s->hasWorldUIStatHP() ? Stat(s->worldUIStatHP().Value) : "0");
    SetPlainText(self.gameObject(), panel.AgiText,
                 s != nullptr && s->hasWorldUIStatAD() ? Stat(s->worldUIStatAD().Value) : "0");
    SetPlainText(self.gameObject(), panel.StaText,
                 s != nullptr && s->hasWorldUIStatAP() ? Stat(s->worldUIStatAP().Value) : "0");
    SetPlainText(self.gameObject(), panel.IntText,
                 s != nullptr && s->hasWorldUIStatADDef() ? Stat(s->worldUIStatADDef().Value) : "0");
    SetPlainText(self.gameObject(), panel.WisText,
                 s != nullptr && s->hasWorldUIStatAPDef() ? Stat(s->worldUIStatAPDef().Value) : "0");
}

// Can be null, when there is no helper service for instance; WriteStats accepts that and prints
// zeros.
WorldEntity* DefaultStatEntity(Engine::ServiceSet* at, std::int32_t eid) {
    World::UnitHelperService* helper = Hall::HallEnv::Of(at).unitHelper;
    return helper != nullptr ? helper->GetUnitStatEntity(eid, kDefaultParty) : nullptr;
}

std::int32_t TotalMaxLevel(Engine::ServiceSet* at, std::int32_t rarity) {
    World::WorldFacade* world = Hall::HallEnv::Of(at).world;
    return world != nullptr ? world->GetTotalUnitMaxLevel(rarity) : 0;
}

// Adds a listener and removes none, so a second call on the same button would make one press act
// twice; the Start methods guard against that with bound_.
void BindClick(Engine::Component& self, const Engine::ObjectRef& ref, std::function<void()> f) {
    Engine::SceneObject* o = ref.Resolve(*self.gameObject());
    if (o == nullptr) return;
    // The button kinds are tried in turn and the first one found takes the handler. The early
    // returns matter because the handler has been moved from by then, and because an object with
    // two button components would otherwise run it twice.
    if (auto* b = o->GetComponent<UI::ButtonComponents::BaseButton>()) {
        b->onClick.AddListener(std::move(f));
        return;
    }
    if (auto* b = o->GetComponent<UI::ButtonComponents::DarkableButton>()) {
        b->onClick.AddListener(std::move(f));
        return;
    }
    if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.AddListener(std::move(f));
}

}  // namespace

// ---- the preview ----

void UpgradeInfo::Start() {
    // Init calls this as well as the engine, and whichever comes first does the binding. Without a
    // game object bound_ stays false, so a later call can still bind.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    BindClick(*this, AscendButton, [this, alive] {
        if (alive.expired()) return;
        // AscendDirectly is read at the press, not at binding, so it may be set after Start or
        // Init has run.
        if (AscendDirectly) Ascend();
        else OnClickAscendButton();
    });
    BindClick(*this, CloseButton, [this, alive] {
        if (!alive.expired()) CloseModal();
    });
}

// An EpicPlus base is the case with a random outcome: Init then shows the random card and board in
// place of a definite unit. An unknown hero answers false.
bool UpgradeInfo::IsEpicPlusUnit(std::int32_t unitEid) const {
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), unitEid);
    return unit != nullptr && unit->worldGDUnit().GDUnit->GradeName() == GameEnums::GradeName::EpicPlus;
}

// Stores the ids first, so they are kept even when the base can't be shown and the method returns
// early. The order matters to callers too: earlier listeners of DoAscendEvent are dropped here, so
// a listener must be added after Init, not before.
void UpgradeInfo::Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids) {
    _baseUnitEid = baseUnitEid;
    _materialUnitEids = std::move(materialUnitEids);
    DoAscendEvent->RemoveAllListeners();
    DoAscendEvent->AddListener([] {});
    Start();
    WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid);
    if (base == nullptr || gameObject() == nullptr) return;
    const GD::Unit& row = *base->worldGDUnit().GDUnit;
    const GD::UnitAscend* recipe = row.AscendRecipe();
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    // Stays null when the base has no recipe, when there is no game data or when the recipe's unit
    // id isn't found; the lines below treat these cases alike.
    const GD::Unit* after = recipe != nullptr && world != nullptr && world->GameData() != nullptr
                                ? world->GameData()->Get<GD::Unit>(recipe->fixUnitID)
                                : nullptr;
    const bool random = IsEpicPlusUnit(_baseUnitEid);
    const std::int32_t level = Level(*base);
    // The grade and the maximum level promised are those of the unit the recipe gives, as the
    // ascension's result shows them; a recipe of no known unit (or a random one) promises the
    // grade above the base's.
    const bool known = !random && after != nullptr;
    // With a base of rarity 3 and a recipe unit of rarity 5, the preview promises the maximum
    // level of rarity 5. If that unit is unknown or the result is random, it promises that of
    // rarity 4.
    const std::int32_t afterRarity = known ? after->rarity : row.rarity + 1;
    const GameEnums::GradeName afterGrade = known ? after->GradeName() : row.NextGradeName();

    if (auto* card = CardAt(*this, BeforeUnitCard)) card->SetUnitEntity(base);
    // The two after cards exclude each other, so both are set on each call; a popup that is
    // initialised again for another kind of base then shows no leftover card.
    SetShown(*this, AfterUnitCard, !random);
    SetShown(*this, RandomAfterUnitCard, random);
    if (!random) ShowUnit(CardAt(*this, AfterUnitCard), after, level);
    else if (auto* card = CardAt(*this, RandomAfterUnitCard))
        if (auto* l = card->UnitLevelRef.ResolveComponent<UnitCard::UnitLevel>(*card->gameObject())) l->SetLevelText(level);

    SetShown(*this, StatBoard, !random);
    if (!random) {
        // Both sides show the same level on purpose: the preview presents the ascension as keeping
        // the level, while the maximum level and the stats change.
        SetPlainText(gameObject(), BeforeLevelText, LevelText(Engine::ServicesOf(*this), level));
        SetPlainText(gameObject(), AfterLevelText, LevelText(Engine::ServicesOf(*this), level));
        SetPlainText(gameObject(), BeforeStatPanel.MaxLevelText,
                     std::to_string(TotalMaxLevel(Engine::ServicesOf(*this), row.rarity)));
        WriteStats(*this, BeforeStatPanel, DefaultStatEntity(Engine::ServicesOf(*this), _baseUnitEid));
        SetPlainText(gameObject(), AfterStatPanel.MaxLevelText,
                     std::to_string(TotalMaxLevel(Engine::ServicesOf(*this), afterRarity)));
        World::UnitHelperService* helper = Hall::HallEnv::Of(*this).unitHelper;
        if (helper != nullptr && after != nullptr) {
            // The base still has its old type at this point, so its future stats are worked out
            // from its own id with the recipe's unit passed as an override.
            const World::CalcStatOverrides o{0, after};
            SetPlainText(gameObject(), AfterStatPanel.StrText,
                         Stat(helper->CalcUnitUIHP(_baseUnitEid, kDefaultParty, o)));
            SetPlainText(gameObject(), AfterStatPanel.AgiText,
                         Stat(helper->CalcUnitUIAD(_baseUnitEid, kDefaultParty, o)));
            SetPlainText(gameObject(), AfterStatPanel.StaText,
                         Stat(helper->CalcUnitUIAP(_baseUnitEid, kDefaultParty, o)));
            SetPlainText(gameObject(), AfterStatPanel.IntText,
                         Stat(helper->CalcUnitUIADDef(_baseUnitEid, kDefaultParty, o)));
            SetPlainText(gameObject(), AfterStatPanel.WisText,
                         Stat(helper->CalcUnitUIAPDef(_baseUnitEid, kDefaultParty, o)));
        }
    }
    SetShown(*this, RandomResultBoard, random);
    // No stats are shown here because the resulting unit isn't known yet. A base of rarity 4 shows
    // the maximum levels of rarity 4 and rarity 5.
    if (random) {
        SetPlainText(gameObject(), RandomBeforeLevelText, LevelText(Engine::ServicesOf(*this), level));
        SetPlainText(gameObject(), RandomAfterLevelText, LevelText(Engine::ServicesOf(*this), level));
        SetPlainText(gameObject(), BeforeMaxLevelText,
                     std::to_string(TotalMaxLevel(Engine::ServicesOf(*this), row.rarity)));
        SetPlainText(gameObject(), AfterMaxLevelText,
                     std::to_string(TotalMaxLevel(Engine::ServicesOf(*this), row.rarity + 1)));
    }
    SetPlainText(gameObject(), BeforeGradeText, Hall::ColouredGradeText(Engine::ServicesOf(*this), row.GradeName()));
    SetPlainText(gameObject(), AfterGradeText, Hall::ColouredGradeText(Engine::ServicesOf(*this), afterGrade));
}

// Sends the ascension straight from the preview, without the show. sending_ makes further presses
// do nothing while a request is under way.
void UpgradeInfo::Ascend() {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (sending_ || !env.makeAscensionService || gameObject() == nullptr) return;
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // The service sends "unit/ascendV2", applies the reply (the new type, the materials gone)
    // and restarts the idle battle; it lives until its reply.
    std::shared_ptr<World::Ascension::IAscensionService> service = env.makeAscensionService([this, alive] {
        // Clearing the flag lets the player press the button again.
        if (!alive.expired()) sending_ = false;
    });
    if (service == nullptr) return;
    World::Ascension::AscendableUnitSet set;
    set.BaseUnitEid = _baseUnitEid;
    set.MaterialUnitEids = _materialUnitEids;
    const std::int32_t eid = _baseUnitEid;
    // Set before the service is called, so that a callback that clears it from inside that call
    // isn't overwritten afterwards.
    sending_ = true;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Captures the service to keep it alive for the reply, and the service set and id instead of
    // the popup, which may be closed by then. The steps below must therefore not use members of
    // UpgradeInfo.
    service->Ascend(set, [service, services, eid](const ZR::Res::UnitAscendV2& res) {
        World::WorldFacade* world = Hall::HallEnv::Of(services).world;
        const auto* data = world != nullptr ? world->GameData() : nullptr;
        // An empty result list or an unknown type leaves this null; the toast is then skipped, but
        // the result popup still opens.
        const auto* row = data != nullptr && !res.results.empty() ? data->Get<GameData::JsonObject::Unit>(res.results.front().newTypeID) : nullptr;
        if (row != nullptr)
            if (const auto& toast = Hall::HallEnv::Of(services).toast)
                toast(ZR::Text::Format("{0}({1} - {2})로 승급되었습니다.", {row->id, row->FamilyNameTextID(), row->SkinNameTextID}));
        UIBattle* hub = UIBattle::Of(services);
        if (hub == nullptr) return;
        auto openResult = [services, eid] { UpgradeHost::OpenUpgradeCompletedUI(services, eid); };
        // With nothing returned, or if the popup can't be opened, the result opens at once.
        // Otherwise it waits until the player closes the list, so the two don't overlap.
        UI::ModalUI* valu = res.addValuResults.empty() ? nullptr : hub->OpenCommonValuPopupUI(res.addValuResults, "", "");
        if (valu == nullptr) openResult();
        else valu->OnClose.AddListener(openResult);
    });
}

// The path for a preview opened with AscendDirectly off: no request is sent here, and what follows
// is up to the listeners of DoAscendEvent.
void UpgradeInfo::OnClickAscendButton() {
    // The event's listeners outlive the popup's close: they are taken first.
    std::shared_ptr<Engine::UIEvent<>> event = DoAscendEvent;
    CloseModal();
    event->Invoke();
}

// ---- the show ----

UpgradeHost::UpgradeHost(const UpgradeHost& o)
    : ModalUI(o), BaseUnitCard(o.BaseUnitCard), Animator(o.Animator), MaterialUnitCards(o.MaterialUnitCards) {}

// Must come before Run: it creates the service that Run needs, and it fills the cards while the
// material heroes still exist.
void UpgradeHost::Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids) {
    _baseUnitEid = baseUnitEid;
    _materialUnitEids = std::move(materialUnitEids);
    if (gameObject() == nullptr) return;
    // Expires together with the show, as long as nothing else holds alive_ for long; the callbacks
    // below test it before they use this.
    std::weak_ptr<bool> alive = alive_;
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    // A refused ascension ends the show: nothing was taken from the account.
    if (env.makeAscensionService)
        _ascensionService = env.makeAscensionService([this, alive] {
            // finished_ is shared with OnAnimationFinishedEvent, so of a refusal and the end of
            // the animation, the first to come closes the show and the other does nothing.
            if (!alive.expired() && !finished_) {
                finished_ = true;
                CloseModal();
            }
        });
    if (WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid))
        if (auto* card = CardAt(*this, BaseUnitCard)) card->SetUnitEntity(base);
    // Walks the card places, not the materials, so places left over are hidden. With two places
    // and one material, the first shows the hero and the second is switched off; materials beyond
    // the places are still sent but have no card.
    for (std::size_t i = 0; i < MaterialUnitCards.size(); ++i) {
        WorldEntity* unit =
            i < _materialUnitEids.size() ? UnitOf(Engine::ServicesOf(*this), _materialUnitEids[i]) : nullptr;
        auto* card = CardAt(*this, MaterialUnitCards[i]);
        if (card == nullptr) continue;
        card->gameObject()->SetActive(unit != nullptr);
        if (unit != nullptr) ShowUnit(card, unit->worldGDUnit().GDUnit, Level(*unit));
    }
    // The animation clip drives the rest of the show: its events call these methods by name, so
    // the strings must match the function names authored in the clip. Other names are ignored.
    if (Engine::SceneObject* a = Animator.Resolve(*gameObject()))
        if (auto* animator = a->GetComponent<Engine::ControllerAnimator>())
            animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
                if (alive.expired()) return;
                if (e.function == "PlayAscendShowingSfx") PlayAscendShowingSfx();
                else if (e.function == "OnUpgradeCompleteEvent") OnUpgradeCompleteEvent();
                else if (e.function == "OnAnimationFinishedEvent") OnAnimationFinishedEvent();
            };
}

// Sends the request; the animation starts only once the reply is in. Without a service, for
// instance because Init found no game object, the show closes and the callback isn't called.
void UpgradeHost::Run(std::function<void()> callback) {
    if (_ascensionService == nullptr) {
        ZR::Log::Warning("the upgrade show has no ascension service");
        finished_ = true;
        CloseModal();
        return;
    }
    World::Ascension::AscendableUnitSet set;
    set.BaseUnitEid = _baseUnitEid;
    set.MaterialUnitEids = _materialUnitEids;
    std::weak_ptr<bool> alive = alive_;
    // The service lives with the show; a reply after the show has gone reaches no one.
    std::shared_ptr<World::Ascension::IAscensionService> service = _ascensionService;
    service->Ascend(set, [this, alive, callback = std::move(callback), service](const ZR::Res::UnitAscendV2& res) {
        // The callback runs even if the show has gone, as the ascension has taken place
        // regardless. It comes before the check of alive because it might itself close the show.
        if (callback) callback();
        if (!alive.expired()) OnAscended(res);
    });
}

// Merges the returned values and the gear the materials wore into one list, which is shown when
// the animation ends.
void UpgradeHost::OnAscended(const ZR::Res::UnitAscendV2& res) {
    _addValuResults = res.addValuResults;
    _addValuResults.insert(_addValuResults.end(), res.matUnitEquipGears.begin(), res.matUnitEquipGears.end());
    gradeCode_ = 0;
    World::WorldFacade* world = Hall::HallEnv::Of(*this).world;
    const GD::Unit* row = !res.results.empty() && world != nullptr && world->GameData() != nullptr
                              ? world->GameData()->Get<GD::Unit>(res.results.front().newTypeID)
                              : nullptr;
    // Only a Legendary result gets a code other than 0, picked by faction: a Legendary of TYPE_B
    // gives 2, while an Epic of TYPE_B gives 0.
    if (row != nullptr && row->GradeName() == GameEnums::GradeName::Legendary) {
        switch (row->Faction()) {
        case GameEnums::Faction::TYPE_A: gradeCode_ = 1; break;
        case GameEnums::Faction::TYPE_B: gradeCode_ = 2; break;
        case GameEnums::Faction::TYPE_C: gradeCode_ = 3; break;
        default: gradeCode_ = 0; break;
        }
    }
    // Any count other than one uses the two-card animation.
    trigger_ = _materialUnitEids.size() == 1 ? "1card" : "2card";
    Engine::SceneObject* a = gameObject() != nullptr ? Animator.Resolve(*gameObject()) : nullptr;
    Engine::ParamAnimator* animator = UI::AnimatorOn(a);
    // Both steps are called by hand in the order the clip would need, refresh first and then
    // close, so the player still reaches the result without an animator.
    if (animator == nullptr) {
        // No show to play: straight to its end.
        OnUpgradeCompleteEvent();
        OnAnimationFinishedEvent();
        return;
    }
    // The trigger starts the variant for the number of cards, and the Grade parameter tells the
    // controller which faction's Legendary came out, or 0 for the rest.
    animator->SetTrigger(trigger_);
    animator->SetInteger("Grade", gradeCode_);
}

void UpgradeHost::PlayAscendShowingSfx() {
    if (Hall::HallEnv::Of(*this).playSound) Hall::HallEnv::Of(*this).playSound("UI_ASCEND_UNITCARD_ANIM");
}

// The base keeps its entity id but has its new type by now. Detaching the card and attaching it
// again makes it take up the entity afresh, instead of relying on what it does when given the one
// it already holds.
void UpgradeHost::OnUpgradeCompleteEvent() {
    if (WorldEntity* base = UnitOf(Engine::ServicesOf(*this), _baseUnitEid))
        if (auto* card = CardAt(*this, BaseUnitCard)) {
            card->SetUnitEntity(nullptr);
            card->SetUnitEntity(base);
        }
}

void UpgradeHost::OnAnimationFinishedEvent() {
    // The end may be reported more than once, or after a refusal has closed the show; without this
    // check a second result popup would open.
    if (finished_) return;
    finished_ = true;
    // The result popup is opened after the show has gone: what it needs is taken first.
    const std::int32_t eid = _baseUnitEid;
    // A copy, not a reference, since the member may be gone after CloseModal.
    const std::vector<ZR::Res::AddValuResult> returned = _addValuResults;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    CloseModal();
    UIBattle* hub = UIBattle::Of(services);
    if (hub == nullptr) return;
    // Captures values only and calls a static method, so it can run long after the show, when the
    // player closes the list of returned items.
    auto openResult = [services, eid] { OpenUpgradeCompletedUI(services, eid); };
    if (returned.empty()) {
        openResult();
        return;
    }
    UI::ModalUI* valu = hub->OpenCommonValuPopupUI("POPUP_RETURN_RESOURCE_TITLE", returned, "", "");
    if (valu == nullptr) {
        openResult();
        return;
    }
    valu->OnClose.AddListener(openResult);
}

// Static so that both the preview's reply and the ended show can use it without a living popup. It
// does nothing if the hub, the popup or its component is missing.
void UpgradeHost::OpenUpgradeCompletedUI(Engine::ServiceSet* services, std::int32_t unitEid) {
    UIBattle* hub = UIBattle::Of(services);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(std::string(UpgradeCompleted::kTemplate), true, "") : nullptr;
    if (auto* done = popup != nullptr ? popup->GetComponent<UpgradeCompleted>() : nullptr) done->Init(unitEid);
}

// ---- the result ----

void UpgradeCompleted::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    BindClick(*this, CloseButton, [this, alive] {
        if (!alive.expired()) CloseModal();
    });
}

// Reads the hero's present state, so it must run after the reply has been applied to show the new
// grade and stats. An id without a unit leaves the texts as authored, but the close button is
// bound already.
void UpgradeCompleted::Init(std::int32_t eid) {
    _unitEid = eid;
    Start();
    WorldEntity* unit = UnitOf(Engine::ServicesOf(*this), eid);
    if (unit == nullptr || gameObject() == nullptr) return;
    if (auto* card = CardAt(*this, UnitCard)) card->SetUnitEntity(unit);
    const GD::Unit& row = *unit->worldGDUnit().GDUnit;
    SetPlainText(gameObject(), Stats.MaxLevelText,
                 std::to_string(TotalMaxLevel(Engine::ServicesOf(*this), row.rarity)));
    WriteStats(*this, Stats, DefaultStatEntity(Engine::ServicesOf(*this), eid));
    SetPlainText(gameObject(), GradeText, Hall::ColouredGradeText(Engine::ServicesOf(*this), row.GradeName()));
}

// Reuses the result popup to show a record the player needn't own. A temporary entity is made from
// the record so that Init can treat it like any hero, and it lives until the popup closes.
void UpgradeCompleted::ShowUnitRecord(const GD::Unit& record) {
    const Hall::HallEnv& env = Hall::HallEnv::Of(*this);
    if (env.worldInst == nullptr || gameObject() == nullptr) return;
    WorldEntity* temp = env.worldInst->CreateWorldInstEnemyUnit(record.id, 1, kDefaultParty);
    if (temp == nullptr) return;
    // Has to come before Init, which reads the stats from the unit's stat entity and prints "0"
    // for those it doesn't find.
    if (env.unitHelper != nullptr) env.unitHelper->CalcAndReplaceAllUIStats(*temp, kDefaultParty);
    Init(temp->id().Value);
    // The popup is authored for an ascension result, so its title is replaced. A localized title
    // is given the key itself; a plain text has to be given the translated string.
    if (Engine::SceneObject* title = TitleText.Resolve(*gameObject())) {
        if (auto* localized = title->GetComponent<LocalizedText>()) localized->SetText("POPUP_CHARACTER_INFO_TITLE");
        else if (auto* text = title->GetComponent<Engine::Text>(); text != nullptr && env.world != nullptr)
            text->text = env.world->Text("POPUP_CHARACTER_INFO_TITLE");
    }
    World::WorldFacade* world = env.world;
    const std::int32_t eid = temp->id().Value;
    // Keeps the id and not the pointer, because the entity may be gone before the popup closes.
    // Each call adds a listener for its own temporary entity, which is marked destroyed here;
    // without it the entity would stay in the world.
    OnClose.AddListener([world, eid] {
        if (world == nullptr) return;
        if (WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid)) e->isWorldDestroyed(true);
    });
}

}  // namespace UI::Temple
