#pragma once
// The shop on the interface hub, over a World built from the fixture login whose server is a
// recording one (the test answers each call) and whose content openings are the fixture's shop
// page refresh periods (contopen/ShopPageRefresh.json). The shop's environment and the icons'
// are bound by the interface assembly's own shop binding over that World.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/world/WorldShop.h"
#include "game/world/support/WorldTreeRig.h"

namespace ShopTest {

using UI::Shop::MainTabType;
using UI::Shop::SubTabType;

// The fixture's shop page refresh periods as content-opening rows.
inline ZR::GameOpera::ContOpenRows ShopPageRefreshRows() { return UITest::ContOpenRowsOf({"/contopen/ShopPageRefresh.json"}); }

class ShopScreen : public UITest::WorldHubScreen {
protected:
    ShopScreen() { contOpenRows = ShopPageRefreshRows(); }
    // Over other game data than the fixture's.
    explicit ShopScreen(std::unique_ptr<GameData::JsonObject::GameDataSO> data) : WorldHubScreen(std::move(data)) {
        contOpenRows = ShopPageRefreshRows();
    }

    // The shop's and the icons' environments, bound by the assembly over the rig's World.
    void BindPorts() override {
        EXPECT_EQ(UI::Shop::ShopEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the shop is not bound over the rig's World";
        BindIcons();
    }

    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Step();
    }

    UI::Shop::Market* OpenShop(MainTabType main, SubTabType sub) {
        UI::Shop::Market* shop = UI::Shop::Market::Open(&ui->Services(), main, sub);
        Step(2);
        return shop;
    }
    Engine::SceneObject& At(UI::Shop::Market& shop, const std::string& path) {
        Engine::SceneObject* o = shop.gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    static Engine::SceneObject* FindNamed(Engine::SceneObject& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (const auto& c : root.children())
            if (Engine::SceneObject* f = FindNamed(*c, name)) return f;
        return nullptr;
    }
    bool Selected(UI::Shop::Market& shop, const std::string& path) {
        auto* t = At(shop, path).GetComponent<UI::ButtonComponents::BaseToggle>();
        return t != nullptr && t->State() == UI::ButtonComponents::BaseToggle::ToggleState::Selected;
    }
    // The product names shown by the cards under an object, in hierarchy order.
    static std::vector<std::string> CardNames(Engine::SceneObject& under) {
        std::vector<std::string> names;
        for (auto* card : under.GetComponentsInChildren<UI::Shop::ProductData>(false))
            if (card->_gdShopPrd) names.push_back(card->_gdShopPrd->id);
        return names;
    }
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* o = root.Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string("<none>");
    }
    std::string OpenIDOf(const std::string& page) {
        const auto inst = World::GetShopPageRefreshInstForNow(rig.f(), contOpens, page);
        return inst ? inst->openID : std::string();
    }
    // Answers the open call of a command with the reply record's fields (fec "OK" unless given).
    void Answer(const std::string& cmd, const std::string& funcResFields = "{}", const std::string& fec = "OK") {
        for (auto& call : rig.server.calls) {
            if (call.cmd != cmd || !call.good) continue;
            auto good = std::move(call.good);
            call.good = nullptr;
            nlohmann::json funcRes = nlohmann::json::parse(funcResFields);
            if (!funcRes.contains("fec")) funcRes["fec"] = fec;
            const nlohmann::json whole{{"funcRes", funcRes}};
            good(Q407::Backend::L3FuncRes(funcRes["fec"].get<std::string>(), whole.dump()));
            return;
        }
        ADD_FAILURE() << "no open call of " << cmd;
    }
    // Waits out the buttons' block after a click, as a player's next tap would.
    void Settle() { Wait(0.3f); }
    std::vector<std::string> Calls(const std::string& cmd) const {
        std::vector<std::string> out;
        for (const auto& c : rig.server.calls)
            if (c.cmd == cmd) out.push_back(c.request.dump());
        return out;
    }
};

}  // namespace ShopTest
