#pragma once
// The console's account-connection window ("ContTest/Account/Connect": Connect and Load for
// each sign-in type; Connect links the account to the type's sign-in, Load replaces the
// device's account with the one linked to it and restarts the game) and its resource-control
// window ("ContTest/System/ResCtrl": emptying the cache of downloaded asset packages).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/contenttest/ContTestFrame.h"

namespace Debug::ContTest {

// The sign-in types of an account connection, in their order.
inline constexpr std::array<const char*, 4> kConnTypes = {"FB", "GG", "GC", "AP"};
inline constexpr const char* kConnectLoading = "account/connect";
inline constexpr const char* kConnAccessLoading = "account/connAccess";

// The connection token of a type other than "GG" (which takes a sign-in's token).
std::string PlaceholderConnToken(const std::string& connType);

class ContTestSystemConnect final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/Connect";
    static constexpr const char* kButtonTemplate = "ContTest/Account/ConnectButton";
    ContTestSystemConnect() = default;
    ContTestSystemConnect(const ContTestSystemConnect& o) : ContTestWindowBase(o), ConnectButtons(o.ConnectButtons) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestSystemConnect>(*this); }

    Engine::ObjectRef ConnectButtons;

    void Start() override;
    void OnConnectButtonPressed(const ContTestButtonParams& prms);

private:
    void Send(const std::string& cmd, const std::string& connType, const std::string& connToken);
};

class ContTestSystemResCtrl final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "System/ResCtrl";
    static constexpr const char* kButtonTemplate = "ContTest/System/ResCtrlButton";
    enum class CtrlMenu : std::int32_t { ClearCache = 0 };

    ContTestSystemResCtrl();
    ContTestSystemResCtrl(const ContTestSystemResCtrl& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestSystemResCtrl>(*this); }

    Engine::ObjectRef CtrlButtons;

    void Start() override;
    void OnMenuButtonPressed(const ContTestButtonParams& prms);

private:
    std::map<CtrlMenu, std::string> _menuName;
    std::vector<CtrlMenu> _menusEnabled;
};

}  // namespace Debug::ContTest
