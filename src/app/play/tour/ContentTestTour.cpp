// The tour's stops of the content-test console: its main menu, opened as a tester opens it by
// selecting the main tab three times in a row, and the windows it opens.
#include "TourKit.h"

#if ZR_TEST_TOOLS
#include <memory>
#include <type_traits>

#include "game/debug/contenttest/ContTestAccount.h"
#include "game/debug/contenttest/ContTestConnect.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestFriend.h"
#include "game/debug/contenttest/ContTestMisc.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestSystem.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SystemPopup.h"
#include "platform/engine/Controls.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

namespace {

using Debug::ContTest::ContTestCommonInventory;
using Debug::ContTest::ContTestCommonSinglePicker;
using Debug::ContTest::ContTestMain;
using Debug::ContTest::ContTestSystemTimeSlip;

// True a second of the interface's clock after it is first asked: past the tab toggle's block,
// so that the next tap counts.
std::function<bool()> AfterASecond(const TourHost& h) {
    auto since = std::make_shared<double>(-1);
    return [h, since] {
        const double now = h.realSeconds ? h.realSeconds() : 0;
        if (*since < 0) *since = now;
        return now - *since >= 1.0;
    };
}

Engine::SceneObject* MenuButton(const TourHost& h, const char* name) {
    auto* menu = TopModalOf<ContTestMain>(h);
    return menu != nullptr ? UI::FindDeep(*menu->gameObject(), name) : nullptr;
}

template <class T>
Engine::SceneObject* CloseOf(const TourHost& h) {
    auto* window = TopModalOf<T>(h);
    return window != nullptr ? UI::FindDeep(*window->gameObject(), "CloseButton") : nullptr;
}

}  // namespace

void ContentTestStops(TourTable& stops, const TourHost& h) {
    auto menuShown = [h] { return TopModalOf<ContTestMain>(h) != nullptr; };
    auto mainTab = [h] { return TabToggle(h, "Main"); };
    // The third selection of the main tab in a row opens the console's main menu.
    stops.push_back({.opener = mainTab, .shown = AfterASecond(h), .label = "tour: the main tab, once"});
    stops.push_back({.opener = mainTab, .shown = AfterASecond(h), .label = "tour: the main tab, twice"});
    stops.push_back({.templatePath = "ContTest/ContTestMain", .opener = mainTab, .shown = menuShown});
    // The selectables' button opens the common inventory on that category.
    stops.push_back({.templatePath = "ContTest/Common/Inventory",
                     .opener = [h] { return MenuButton(h, "InvenItemSelectableButton"); },
                     .shown = [h] { return TopModalOf<ContTestCommonInventory>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestCommonInventory>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/TimeSlip",
                     .opener = [h] { return MenuButton(h, "SystemTimeSlipButton"); },
                     .shown = [h] { return TopModalOf<ContTestSystemTimeSlip>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestSystemTimeSlip>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Language",
                     .opener = [h] { return MenuButton(h, "SystemLanguageButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemLanguage>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemLanguage>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Server",
                     .opener = [h] { return MenuButton(h, "SystemServerButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemServer>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemServer>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Speed",
                     .opener = [h] { return MenuButton(h, "SystemSpeedButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemSpeed>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemSpeed>(h); },
                     .left = menuShown});
    // The account windows and the resource control.
    auto windowStop = [&stops, h, menuShown](const char* templatePath, const char* button, auto* typed) {
        using W = std::remove_pointer_t<decltype(typed)>;
        stops.push_back({.templatePath = templatePath,
                         .opener = [h, button] { return MenuButton(h, button); },
                         .shown = [h] { return TopModalOf<W>(h) != nullptr; },
                         .closer = [h] { return CloseOf<W>(h); },
                         .left = menuShown});
    };
    windowStop("ContTest/Account/Connect", "AccountConnectButton",
               static_cast<Debug::ContTest::ContTestSystemConnect*>(nullptr));
    windowStop("ContTest/Account/Cheat", "AccountCheatButton",
               static_cast<Debug::ContTest::ContTestAccountCheat*>(nullptr));
    windowStop("ContTest/Account/AccInfo", "AccountInfoButton",
               static_cast<Debug::ContTest::ContTestAccountInfo*>(nullptr));
    windowStop("ContTest/Account/Friend", "AccountFriendButton",
               static_cast<Debug::ContTest::ContTestAccountFriend*>(nullptr));
    windowStop("ContTest/Account/SocialUser", "AccountSocialUsersButton",
               static_cast<Debug::ContTest::ContTestAccountSocial*>(nullptr));
    windowStop("ContTest/System/ResCtrl", "SystemResCtrlButton",
               static_cast<Debug::ContTest::ContTestSystemResCtrl*>(nullptr));
    windowStop("ContTest/Misc/Exchange", "MiscExchangeButton",
               static_cast<Debug::ContTest::ContTestMiscExchange*>(nullptr));
    windowStop("ContTest/Misc/OTReward", "MiscOneTimeRewardButton",
               static_cast<Debug::ContTest::ContTestMiscOTReward*>(nullptr));
    // The main story's chapters, and the first chapter's stories from its button.
    using Debug::ContTest::ContTestMiscStoryChapter;
    using Debug::ContTest::ContTestMiscStoryMain;
    stops.push_back({.templatePath = "ContTest/Misc/StoryMain",
                     .opener = [h] { return MenuButton(h, "MiscStoryButton"); },
                     .shown = [h] { return TopModalOf<ContTestMiscStoryMain>(h) != nullptr; }});
    stops.push_back({.templatePath = "ContTest/Misc/StoryChapter",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* w = TopModalOf<ContTestMiscStoryMain>(h);
                         Engine::SceneObject* rows =
                             w != nullptr ? UI::FindDeep(*w->gameObject(), "StoryMainRows") : nullptr;
                         return rows != nullptr && rows->childCount() > 0 ? rows->child(0) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<ContTestMiscStoryChapter>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestMiscStoryChapter>(h); },
                     .left = [h] { return TopModalOf<ContTestMiscStoryMain>(h) != nullptr; }});
    stops.push_back({.opener = [h] { return CloseOf<ContTestMiscStoryMain>(h); },
                     .shown = menuShown,
                     .label = "tour: back to the console's menu"});
    // The snapshot window lists the account's snapshots at the server: the tour saves one first
    // (typed into the name field, saved by the button, the message closed by its OK).
    using Debug::ContTest::ContTestSnapshot;
    auto snapshotListed = [h] {
        auto* w = TopModalOf<ContTestSnapshot>(h);
        return w != nullptr && !w->refreshing();
    };
    auto systemPopup = []() -> UI::MsgPopup* {
        UI::SystemPopup* layer = UI::SystemPopup::Instance();
        if (layer == nullptr || layer->PopupBase == nullptr || layer->PopupBase->childCount() == 0) return nullptr;
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1)->GetComponent<UI::MsgPopup>();
    };
    stops.push_back({.opener = [h] { return MenuButton(h, "AccountSnapshotButton"); },
                     .shown =
                         [h, snapshotListed] {
                             if (!snapshotListed()) return false;
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             Engine::SceneObject* field = UI::FindDeep(*w->gameObject(), "SnapshotNameInputField");
                             if (auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr)
                                 input->SetText("tour");
                             return true;
                         },
                     .label = "tour: the snapshot window"});
    stops.push_back({.opener =
                         [h] {
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             return w != nullptr ? UI::FindDeep(*w->gameObject(), "SaveButton") : nullptr;
                         },
                     .shown = [systemPopup] { return systemPopup() != nullptr; },
                     .label = "tour: a snapshot saved"});
    stops.push_back({.opener = [systemPopup]() -> Engine::SceneObject* {
                         UI::MsgPopup* p = systemPopup();
                         return p != nullptr && p->_okButton != nullptr ? p->_okButton->gameObject() : nullptr;
                     },
                     .shown =
                         [h, snapshotListed, systemPopup] {
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             return systemPopup() == nullptr && snapshotListed() && !w->snapshots().empty();
                         },
                     .label = "tour: the saved message closed"});
    stops.push_back({.templatePath = "ContTest/Account/Snapshot",
                     .shown = snapshotListed,
                     .closer = [h] { return CloseOf<ContTestSnapshot>(h); },
                     .left = menuShown});
    // The single picker is opened by windows not built yet (the worn gear's monster card), so
    // the tour opens it over the menu with the account's monster cards as that window would.
    stops.push_back({.templatePath = "ContTest/Common/SinglePicker",
                     .shown =
                         [h] {
                             if (TopModalOf<ContTestCommonSinglePicker>(h) != nullptr) return true;
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             if (hub == nullptr || TopModalOf<ContTestMain>(h) == nullptr) return false;
                             Engine::SceneObject* made = hub->OpenContTestUI(ContTestCommonSinglePicker::kPath);
                             auto* picker =
                                 made != nullptr ? made->GetComponent<ContTestCommonSinglePicker>() : nullptr;
                             if (picker == nullptr) return false;
                             World::WorldFacade* world = UI::FrameEnv::Current().world;
                             const auto* data = world != nullptr ? world->GameData() : nullptr;
                             for (const char* card : {"MC_GOBLIN", "MC_ORC"}) {
                                 const auto* item =
                                     data != nullptr ? data->Get<GameData::JsonObject::Item>(card) : nullptr;
                                 auto prms = std::make_shared<Debug::ContTest::ContTestButtonParams>();
                                 prms->Strs["itemID"] = card;
                                 picker->AddItem(item != nullptr ? item->NameText() : card, prms);
                             }
                             return false;
                         },
                     .closer = [h] { return CloseOf<ContTestCommonSinglePicker>(h); },
                     .left = menuShown});
    // The menu's close button goes back to the lobby.
    stops.push_back({.opener = [h] { return CloseOf<ContTestMain>(h); }, .shown = LobbyShownOf(h)});
}

}  // namespace App::Tour
#else
namespace App::Tour {
void ContentTestStops(TourTable&, const TourHost&) {}
}  // namespace App::Tour
#endif
