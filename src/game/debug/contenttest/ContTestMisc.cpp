/*
 * Fills four console windows with buttons built from game data and carries out what a press asks
 * for. The fills go through ButtonMaker; the record's key is put into the button's Params after
 * creation, and the press handler reads it back. Exchange and reward presses send a server call
 * behind a loading window that the reply closes, while a story press plays the story between a
 * hide and a show broadcast. Reply callbacks hold the service set rather than the window and look
 * the hub up from it again, so they can finish after the window has closed.
 */
#include "game/debug/contenttest/ContTestMisc.h"

#include <optional>
#include <vector>

#include "contexts/MetaContext.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/UIBattle.h"
#include "game/views/field/ViewEvents.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldMail.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

// Depth-first search: the object's own Text wins, then the first one found below its children in
// order. Null when the whole subtree has none.
Engine::Text* LabelOf(Engine::SceneObject& o) {
    if (auto* t = o.GetComponent<Engine::Text>()) return t;
    for (const auto& c : o.children())
        if (Engine::Text* t = LabelOf(*c)) return t;
    return nullptr;
}

// One button of the template per entry under the window's container: its parameters, its label
// and its handler (guarded by the window's life).
class ButtonMaker {
public:
    // An early return or a failed lookup leaves rows_ null or prefab_ empty. Make then returns
    // null, which is why callers test the button before filling its Params. The template is loaded
    // once here and reused for every button.
    ButtonMaker(ContTestWindowBase& window, const Engine::ObjectRef& rows, const char* templatePath) {
        if (window.gameObject() == nullptr) return;
        rows_ = rows.Resolve(*window.gameObject());
        alive_ = window.gameObject()->Weak();
        Meta::IEngineAssetService* assets = UI::FrameEnv::Of(window).assets;
        if (assets != nullptr) prefab_ = assets->LoadAssetPrefabUI(templatePath);
    }
    // The layout is rebuilt once, when the maker leaves scope, instead of after each button. Keep
    // the maker local to the fill so that this happens after the last button was added.
    ~ButtonMaker() {
        if (rows_ != nullptr) Engine::RebuildLayout(*rows_);
    }
    // Returns the new button so that the caller can attach the record's key to it, or null when
    // nothing could be made.
    ContTestButton* Make(const std::string& label, std::function<void(const ContTestButtonParams&)> handler) {
        if (rows_ == nullptr || !prefab_) return nullptr;
        Engine::SceneObject& made = prefab_->CreateInst(*rows_, false);
        ContTestButton& button = ContTestButton::AddTo(made);
        // The handlers passed in capture the window's raw pointer, so the weak reference is tested
        // first: a press arriving after the window's object is gone does nothing.
        button.OnClick.AddListener([alive = alive_, handler = std::move(handler)](const ContTestButtonParams& p) {
            if (!alive.expired()) handler(p);
        });
        if (Engine::Text* text = LabelOf(made)) text->text = label;
        return &button;
    }

private:
    Engine::SceneObject* rows_ = nullptr;
    std::weak_ptr<Engine::SceneObject> alive_;
    std::optional<Meta::PrefabAsset> prefab_;
};

// The story ids of a chapter of a story book (none without its story information).
std::vector<std::string> ChapterStories(const std::string& storyBookID, std::int32_t chapter) {
    // Without contexts or an asset service the result is empty, the same as for a chapter without
    // stories, so callers need only one test.
    Contexts* contexts = Tools().contexts;
    if (contexts == nullptr || !contexts->meta().hasMetaAssetService()) return {};
    const auto info = Meta::GetStoryInfo(contexts->meta(), storyBookID, chapter);
    return info != nullptr ? info->value.StoryIDs : std::vector<std::string>{};
}

// The member pointer selects the event, letting one helper send both the hide and the show.
// Without an event manager nothing is sent.
void Broadcast(const Engine::ServiceSet* at, void (Views::Field::IViewEventHandler::*call)()) {
    if (UI::EventManager* events = UI::FrameEnv::Of(at).events)
        events->TriggerEvent<Views::Field::IViewEventHandler>(
            [call](Views::Field::IViewEventHandler& h) { (h.*call)(); });
}

}  // namespace

// ---- exchanges ----

void ContTestMiscExchange::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    const auto* data = world != nullptr ? world->GameData() : nullptr;
    if (data == nullptr) return;
    ButtonMaker maker(*this, ExchangeRows, kButtonTemplate);
    for (const auto* exchange : data->GetList<GameData::JsonObject::Exchange>()) {
        // A record may have no cost; its label then ends in empty brackets, so an id EX_A reads
        // "EX_A - ()".
        const std::string cost = exchange->costValu != nullptr ? exchange->costValu->ToString() : std::string();
        ContTestButton* button = maker.Make(ZR::Text::Format("{0} - ({1})", {exchange->id, cost}),
                                            [this](const ContTestButtonParams& p) { OnExchangeButtonPressed(p); });
        // The id is stored rather than the record pointer; the press looks the record up again
        // under this same key.
        if (button != nullptr) button->Params->Strs["exID"] = exchange->id;
    }
}

void ContTestMiscExchange::OnExchangeButtonPressed(const ContTestButtonParams& prms) {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    const auto id = prms.Strs.find("exID");
    const auto* data = world != nullptr ? world->GameData() : nullptr;
    // Stays null unless the world, its data and the stored id are all there. The single test below
    // therefore also covers the later uses of *world.
    const auto* exchange =
        data != nullptr && id != prms.Strs.end() ? data->Get<GameData::JsonObject::Exchange>(id->second) : nullptr;
    if (exchange == nullptr || hub == nullptr) return;
    // Affordability is checked locally before anything is sent, and a shortage ends in a toast
    // naming the cost. An exchange without a cost skips the check.
    if (exchange->costValu != nullptr && !World::HasConsumable(*world, *exchange->costValu)) {
        hub->OpenValuNotEnoughToastMessage({*exchange->costValu});
        return;
    }
    // Opened under a name that both reply callbacks use to close it again; a new way out of the
    // request must close it too.
    hub->OpenLoadingWindow(kExchangeLoading, false);
    ZR::Param::ExchangeExchange prm;
    prm.exchangeID = exchange->id;
    World::ReplySteps<ZR::Endpoint::ExchangeExchange> steps;
    // On a refused reply only the loading window is closed; this callback shows no message.
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes&) {
        if (UI::UIBattle* h = UI::UIBattle::Of(services)) h->CloseLoadingWindow(kExchangeLoading);
    };
    // The loading window is closed before the popup with the received valuables opens.
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes& reply) {
        UI::UIBattle* h = UI::UIBattle::Of(services);
        if (h == nullptr) return;
        h->CloseLoadingWindow(kExchangeLoading);
        h->OpenCommonValuPopupUI(reply.addValuResults, std::string(), std::string());
    };
    world->SendSeq<ZR::Endpoint::ExchangeExchange>(prm, std::move(steps));
}

// ---- one-time rewards ----

void ContTestMiscOTReward::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    const auto* data = world != nullptr ? world->GameData() : nullptr;
    if (data == nullptr) return;
    ButtonMaker maker(*this, OTRewardButtons, kButtonTemplate);
    for (const auto* reward : data->GetList<GameData::JsonObject::OneTimeReward>()) {
        ContTestButton* button =
            maker.Make(reward->id, [this](const ContTestButtonParams& p) { OnTakeRewardButtonPressed(p); });
        if (button != nullptr) button->Params->Strs["otrID"] = reward->id;
    }
}

void ContTestMiscOTReward::OnTakeRewardButtonPressed(const ContTestButtonParams& prms) {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    const auto id = prms.Strs.find("otrID");
    // A reward already taken ends the press silently, before a loading window or a request.
    if (world == nullptr || id == prms.Strs.end() || World::IsOneTimeRewardTaken(*world, id->second)) return;
    // The hub is optional here, unlike in the exchange: without one the reward is still requested,
    // only without any display.
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kTakeRewardLoading, false);
    World::CallTakeOneTimeReward(
        *world, id->second,
        [services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes& reply) {
            UI::UIBattle* hub = UI::UIBattle::Of(services);
            if (hub == nullptr) return;
            hub->CloseLoadingWindow(kTakeRewardLoading);
            hub->OpenCommonValuPopupUI(reply.addValuResults, std::string(), std::string());
        },
        [services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes&) {
            // The failure callback has to close the loading window as well, since only the success
            // callback above does so otherwise.
            if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kTakeRewardLoading);
        });
}

// ---- the main story ----

void ContTestMiscStoryMain::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    const auto* data = world != nullptr ? world->GameData() : nullptr;
    if (data == nullptr) return;
    ButtonMaker maker(*this, StoryMainRows, kButtonTemplate);
    for (const auto* area : data->GetList<GameData::JsonObject::FieldArea>()) {
        // The area number doubles as the chapter number, and areas without stories get no button.
        // If area 3 has stories, its button reads SB_MAINSTREAM_3 and carries area = 3.
        if (ChapterStories(kMainStoryBook, area->area).empty()) continue;
        ContTestButton* button = maker.Make(ZR::Text::Format("{0}_{1}", {std::string(kMainStoryBook), area->area}),
                                            [this](const ContTestButtonParams& p) { OnItemCategoryButtonPressed(p); });
        if (button != nullptr) button->Params->Ints["area"] = area->area;
    }
}

void ContTestMiscStoryMain::OnItemCategoryButtonPressed(const ContTestButtonParams& prms) {
    const auto area = prms.Ints.find("area");
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (area == prms.Ints.end() || hub == nullptr) return;
    Engine::SceneObject* opened = hub->OpenContTestUI(ContTestMiscStoryChapter::kPath);
    // The chapter window cannot fill itself on start because it does not know its chapter, so it
    // is told right after opening. If the opened object lacks the component, it stays unfilled.
    if (auto* chapter = opened != nullptr ? opened->GetComponent<ContTestMiscStoryChapter>() : nullptr)
        chapter->SetStoryInfo(kMainStoryBook, area->second);
}

// Call it once per opened window: the buttons are appended to whatever the container already
// holds. The title is optional, and a missing one does not stop the list.
void ContTestMiscStoryChapter::SetStoryInfo(const std::string& storyBookID, std::int32_t chapter) {
    if (gameObject() == nullptr) return;
    if (auto* title = TitleText.ResolveComponent<Engine::Text>(*gameObject()))
        title->text = ZR::Text::Format("{0}_{1}", {storyBookID, chapter});
    ButtonMaker maker(*this, StoryIDRows, kButtonTemplate);
    for (const std::string& id : ChapterStories(storyBookID, chapter)) {
        ContTestButton* button = maker.Make(id, [this](const ContTestButtonParams& p) { OnStoryIDButtonPressed(p); });
        if (button != nullptr) button->Params->Strs["storyID"] = id;
    }
}

void ContTestMiscStoryChapter::OnStoryIDButtonPressed(const ContTestButtonParams& prms) {
    const auto id = prms.Strs.find("storyID");
    UI::IStoryPlayer* player = UI::GameInst::StoryPlayer;
    // Both conditions are tested before the hide broadcast; returning after it would leave the
    // idle battle hidden with no story to bring it back.
    if (id == prms.Strs.end() || player == nullptr) return;
    Broadcast(Engine::ServicesOf(*this), &Views::Field::IViewEventHandler::HideIdleBattle);
    // The battle is shown again from the completion callback whatever its flag says, so an
    // unsuccessful playback restores it too. Holding the services lets this work even when the
    // window has been closed meanwhile.
    player->LoadAndPlayStories({id->second}, [services = Engine::ServicesOf(*this)](bool) {
        Broadcast(services, &Views::Field::IViewEventHandler::ShowIdleBattle);
    });
}

}  // namespace Debug::ContTest
