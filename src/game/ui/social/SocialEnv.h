#pragma once
// What the mail and friend screens reach outside themselves: the contexts, the World facade and
// its unit helper, and the hub's parts they open (menus, modals, toasts, the light loading
// window, message popups, the common reward popup). The interface assembly provides it to the
// hub when the hub opens (SocialBindings); a component reads it from the hub it was made under
// (`SocialEnv::Of(*this)`), and a reply that runs later from the service set it kept
// (`SocialEnv::Of(services)`). A missing service is "not there" and the step that needs it is
// skipped.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/engine/Services.h"

class Contexts;
namespace Engine {
class SceneObject;
}
namespace ZR::Res {
struct AddValuResult;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace World {
class UnitHelperService;
class WorldFacade;
}  // namespace World
namespace Meta {
class IEngineAssetService;
}

namespace UI::Social {

// A language chat server of the live-operations document, as the chat-channel choice lists it.
struct ChatChannelEntry {
    std::string type;  // the language code
    int channelNo = 0;
    bool enabled = false;
};

// A play server of the live-operations document, as the game-server choice lists it.
struct PlayServerEntry {
    int serverNo = 0;
    std::string serverID;
};

struct SocialEnv {
    Contexts* contexts = nullptr;
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    // The live-operations hash of now; none without a document.
    std::function<std::optional<std::string>()> goHashForNow;
    // The local configuration's language code ("en" without one).
    std::function<std::string()> language;
    std::function<Engine::SceneObject*(const std::string& subPath)> pushMenu;
    std::function<Engine::SceneObject*(const std::string& subPath)> pushModal;
    std::function<void(const std::string& textID)> toast;
    std::function<void(const std::string& openerID)> openLoading;
    std::function<void(const std::string& openerID)> closeLoading;
    // A message popup with the OK button only and its opening sound.
    std::function<void(const std::string& titleID, const std::string& messageID, const std::string& sfxID)> messagePopup;
    // The same with an action when its OK button closes it.
    std::function<void(const std::string& titleID, const std::string& messageID, const std::string& sfxID, std::function<void()> onOK)>
        messagePopupThen;
    // A confirmation: the message popup with its Yes button only, relabelled, and the action of
    // that button (leaving the popup any other way does nothing).
    std::function<void(const std::string& titleID, const std::string& messageID, const std::string& sfxID, const std::string& yesLabelID,
                       std::function<void()> onYes)>
        confirmPopup;
    // The hub's toast for a valuable the player does not hold enough of.
    std::function<void(const ZR::Types::Valu::ValuObj& missing)> toastNotEnough;
    std::function<void(const std::vector<ZR::Res::AddValuResult>& rewards)> openRewards;
    // Opens an http or https address in the browser (nothing for any other scheme).
    std::function<void(const std::string& url)> openURL;
    // The unscaled time of the last frame, in seconds (the friend sub-tabs' cool-downs).
    std::function<float()> unscaledDeltaTime;

    // The chat service: the open channel of a category ("lang", "server"), a send on a channel
    // (false when it is not open), the channel number of the chat server of a channel. None: no
    // chat (no channel is ever open).
    std::function<std::optional<std::string>(const std::string& category)> openChatChannel;
    std::function<bool(const std::string& channel, const std::string& text)> sendChat;
    std::function<std::optional<int>(const std::string& channel)> chatChannelNo;
    // Gives the event system's selection to an object (the chat's input field, for typing).
    std::function<void(Engine::SceneObject* object)> selectObject;
    // Fills a profile popup that was pushed with the game-user id it shows.
    std::function<void(Engine::SceneObject& popup, const std::string& plGaUID)> initProfilePopup;

    // The options' account parts: the display language as the engine numbers it (English when
    // none is configured), a new one stored at once, the game restarted, and a text copied to the
    // system clipboard.
    std::function<int()> languageNumber;
    std::function<void(int language)> storeLanguage;
    std::function<void()> rebootGame;
    std::function<void(const std::string& text)> copyToClipboard;
    // Opens the account's stop (deletion) request popup.
    std::function<void()> openAccountStop;
    // The chat-channel choice: the "lang" chat servers of the live-operations document now, in
    // document order; the chat manager's current "lang" channel (none while it has no such
    // channel); and the reconnection to the own play server's chat and the language channel of
    // that number (a random enabled one of the language when none has it): false, and nothing
    // done, when the own server is not in the document.
    std::function<std::vector<ChatChannelEntry>()> langChatServers;
    std::function<std::optional<ChatChannelEntry>()> currentLangChannel;
    std::function<bool(int channelNo)> switchLangChannel;
    // The game-server choice: the play servers of the live-operations document now, in document
    // order; the account's characters as (server id, game-user id) pairs, in the account's order;
    // and the move to a server: stored as the device account's last server, then the game logs
    // out to the title, whose next login enters it.
    std::function<std::vector<PlayServerEntry>()> playServers;
    std::function<std::vector<std::pair<std::string, std::string>>()> accountCharacters;
    std::function<void(const std::string& serverID)> gotoServer;

    // Account links. The sign-in glue's sign-in of a provider ("GG", "FB", "AP"): Google answers
    // onToken or onFailed (its error text, "Canceled" when the player cancelled); Facebook and
    // Apple answer onToken only (the glue shows their failures itself). Whether a provider is
    // linked (a link id in the Start context and the glue signed in).
    std::function<void(const std::string& connType, std::function<void(const std::string& token)> onToken,
                       std::function<void(const std::string& error)> onFailed)>
        signIn;
    std::function<bool(const std::string& connType)> isLinked;
    // "account/connect": the reply's fec, its one-time reward id and its rewards; an OK reply has
    // set the Start context's link and the World's taken reward first.
    std::function<void(const std::string& connType, const std::string& token,
                       std::function<void(const std::string& fec, const std::string& otrTaken,
                                          const std::vector<ZR::Res::AddValuResult>& rewards)>
                           done)>
        connectAccount;
    // "account/connAccess": the reply's fec, the linked account's id, and (OK only) the action
    // that stores that account as the device's account (in the protected store).
    std::function<void(const std::string& connType, const std::string& token,
                       std::function<void(const std::string& fec, const std::string& accountID, std::function<void()> store)> done)>
        loadAccount;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const SocialEnv& Of(const Where& where) {
        return Engine::ServiceOf<SocialEnv>(where);
    }
};

}  // namespace UI::Social
