#pragma once
// The console's friend lists, opened from the friend hub: every friend relation of the account
// with its seven friend actions, each also played by the other player towards the tester
// ("ContTest/Account/FriendList"), the recommended players ("ContTest/Account/FriendRecoList")
// and a player search ("ContTest/Account/FriendSearchList"), whose rows can send a request
// either way. A row shows the player's id, nickname, hero level, portrait and the state of the
// relation, and follows the player's information and the relation as they change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/protocol/BaseTypes.h"

class WorldContext;
class WorldEntity;
namespace UI::Icons {
class AccountIcon;
}

namespace Debug::ContTest {

// The name of a relation state ("ReqBy1", "Connected" ...); a value outside the list by its number.
std::string FriendConnStateName(ZR::Proto::FriendConnState state);

// The actions of a friend row's buttons, by the names the template gives the buttons.
inline constexpr const char* kFriendActions[] = {"sendFrReq", "acceptFrReq", "rejectFrReq",   "cancelFrReq",
                                                 "unfriend",  "sendFrPoint", "receiveFrPoint"};

// What the rows of the friend lists share: the player they show (his social-user entity) and,
// for the friend and recommendation rows, his relation with the tester; both are listened to
// while the row lives.
class ContTestAccountFriendRowBase : public Engine::Behaviour,
                                     public IWorldSocialPlayerInfoListener,
                                     public IWorldFriendFriendListener {
public:
    ContTestAccountFriendRowBase() = default;
    ContTestAccountFriendRowBase(const ContTestAccountFriendRowBase& o)
        : Behaviour(o),
          AccountIconBase(o.AccountIconBase),
          UserID(o.UserID),
          Nickname(o.Nickname),
          HeroLevel(o.HeroLevel),
          ConnState(o.ConnState) {}
    ~ContTestAccountFriendRowBase() override;

    Engine::ObjectRef AccountIconBase, UserID, Nickname, HeroLevel, ConnState;

    const std::string& PlGaUID() const { return plGaUID_; }
    WorldEntity* SU() const { return _socialUserE; }
    WorldEntity* FriendE() const { return _friendE; }
    void UpdateInfo();

    void OnWorldSocialPlayerInfo(WorldEntity*, const std::shared_ptr<ZR::Res::PlayerInfo>&) override { UpdateInfo(); }
    void OnWorldFriendFriend(WorldEntity*, const std::shared_ptr<ZR::Res::Friend>&) override { UpdateInfo(); }

protected:
    // Takes the player of that id: his social-user entity and his relation, listened to.
    void SetUpFor(const std::string& plGaUID);
    // What a kind of row shows beyond the common texts.
    virtual void UpdateMore() {}
    // Wires a click of the descendant of that name to `handler` while the row lives.
    void Wire(Engine::SceneObject& button, std::function<void()> handler);

    std::string plGaUID_, friendKey_;

private:
    void SetAccountIcon(const std::string& portrait);
    WorldContext* context_ = nullptr;
    WorldEntity* _socialUserE = nullptr;
    WorldEntity* _friendE = nullptr;
    UI::Icons::AccountIcon* _accountIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

// A row of the friend list ("ContTest/Account/FriendListRow"): the relation's state and the
// tester's side in it, and the seven friend actions under "Actions" and, played by the other
// player, under "CheatActions" (each button named by its action).
class ContTestAccountFriendListRow final : public ContTestAccountFriendRowBase {
public:
    static constexpr const char* kTemplate = "ContTest/Account/FriendListRow";
    ContTestAccountFriendListRow() = default;
    ContTestAccountFriendListRow(const ContTestAccountFriendListRow& o)
        : ContTestAccountFriendRowBase(o), OneTwoText(o.OneTwoText) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountFriendListRow>(*this);
    }

    Engine::ObjectRef OneTwoText;

    void Start() override;
    void SetFriendEntity(WorldEntity* friendE);
    void OnFriendActionButtonPressed(const std::string& action) { RunAction(action, false); }
    void OnFriendActionCheatReverseButtonPressed(const std::string& action) { RunAction(action, true); }

protected:
    void UpdateMore() override;

private:
    void RunAction(const std::string& action, bool reversed);
    bool wired_ = false;
};

// A row of the recommendations and of the search results ("ContTest/Account/FriendRecoListRow").
class ContTestAccountFriendRecoListRow final : public ContTestAccountFriendRowBase {
public:
    static constexpr const char* kTemplate = "ContTest/Account/FriendRecoListRow";
    ContTestAccountFriendRecoListRow() = default;
    ContTestAccountFriendRecoListRow(const ContTestAccountFriendRecoListRow& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountFriendRecoListRow>(*this);
    }

    void Start() override;
    void SetPlGaUID(const std::string& plGaUID) { SetUpFor(plGaUID); }
    void OnSendReqButtonPressed() { SendReq(false); }
    void OnSendReqByOtherButtonPressed() { SendReq(true); }

protected:
    void UpdateMore() override;

private:
    void SendReq(bool byOther);
    bool wired_ = false;
};

// The friend list: a row per friend relation that holds its record, in the group's order, made
// once when the window starts.
class ContTestAccountFriendList final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/FriendList";
    ContTestAccountFriendList() = default;
    ContTestAccountFriendList(const ContTestAccountFriendList& o) : ContTestWindowBase(o), FriendRows(o.FriendRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountFriendList>(*this);
    }

    Engine::ObjectRef FriendRows;
    void Start() override;

private:
    bool built_ = false;
};

// The recommended players: a row per id of the account's stored recommendations, in order.
class ContTestAccountFriendRecoList final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/FriendRecoList";
    ContTestAccountFriendRecoList() = default;
    ContTestAccountFriendRecoList(const ContTestAccountFriendRecoList& o)
        : ContTestWindowBase(o), RecoFriendRows(o.RecoFriendRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountFriendRecoList>(*this);
    }

    Engine::ObjectRef RecoFriendRows;
    void Start() override;

private:
    bool built_ = false;
};

inline constexpr const char* kSearchNoKeywordText = "[ContTest] 검색할 키워드를 입력하세요.";

// The player search: the keyword field and a recommendation row per player found.
class ContTestAccountFriendSearchList final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/FriendSearchList";
    ContTestAccountFriendSearchList() = default;
    ContTestAccountFriendSearchList(const ContTestAccountFriendSearchList& o)
        : ContTestWindowBase(o), KeywordInputField(o.KeywordInputField), SearchResultRows(o.SearchResultRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountFriendSearchList>(*this);
    }

    Engine::ObjectRef KeywordInputField, SearchResultRows;
    void Start() override;
    void OnSearchButtonPressed();
};

}  // namespace Debug::ContTest
