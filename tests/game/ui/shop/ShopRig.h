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
#include "game/ui/UITestSupport.h"
#include "game/ui/assembly/ShopBindings.h"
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
inline ZR::GameOpera::ContOpenRows ShopPageRefreshRows() {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/contopen/ShopPageRefresh.json");
    const auto doc = nlohmann::json::parse(in);
    ZR::GameOpera::ContOpenRows rows;
    for (const auto& r : doc.at("rows")) {
        auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
        row->feature = r.value("feature", std::string());
        row->instID = r.value("instID", std::string());
        row->cmTypeID = r.value("cmTypeID", std::string());
        row->schFixStT = r.value("schFixStT", 0.0);
        row->schFixEdT = r.value("schFixEdT", 0.0);
        row->schLoopStT = r.value("schLoopStT", 0.0);
        row->schLoopPeriodSec = r.value("schLoopPeriodSec", 0);
        row->schLoopDurSec = r.value("schLoopDurSec", 0);
        row->schLoopCnt = r.value("schLoopCnt", 0);
        rows.push_back(row);
    }
    return rows;
}

class ShopScreen : public UITest::HubFixture {
protected:
    WorldTreeTest::TreeRig rig;
    ZR::GameOpera::ContOpenRows contOpenRows = ShopPageRefreshRows();
    ZR::GameOpera::ContOpenQueries contOpens{{[this] { return &contOpenRows; }, {}, {}}};
    UI::Assembly::InterfaceAssembly::Env shopParts;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    void ConfigureHub(UIBattle::Env& env) override {
        env.contexts = &rig.contexts;
        env.world = rig.facade.get();
    }

    void SetUp() override {
        // The rig's facade again, now with the shop's content openings.
        rig.services = World::Services(nullptr, nullptr, nullptr);
        rig.relicHelper.reset();
        rig.worldInst.reset();
        rig.helper.reset();
        World::WorldPorts ports;
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(rig.holder.get()); };
        ports.gameTime = [this] { return rig.gameTime; };
        ports.server = [this] { return static_cast<World::IWorldServer*>(&rig.server); };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { rig.logs.push_back(r); };
        ports.queries = &rig.gameDataQueries;
        ports.contOpens = &contOpens;
        rig.facade = std::make_unique<World::WorldFacade>(rig.contexts.world(), std::move(ports));
        World::UnitHelperPorts helperPorts;
        helperPorts.queries = &rig.gameDataQueries;
        rig.helper = std::make_unique<World::UnitHelperService>(*rig.facade, std::move(helperPorts));
        rig.worldInst = std::make_unique<World::WorldInstService>(*rig.facade, World::WorldInstPortsFor(*rig.helper));
        rig.relicHelper = std::make_unique<World::RelicHelperService>(*rig.facade);
        rig.services = World::Services(rig.worldInst.get(), rig.helper.get(), rig.relicHelper.get());

        ContextsIdExtensions::SubscribeId(rig.contexts);
        rig.Login(WorldTreeTest::FixtureLogin());
        rig.Build();
        rig.w().ReplaceWorldMainDungeonZone(3);
        UI::RegisterTemplateTypes();
        UI::ButtonComponents::BaseButton::ResetBlock();
        HubFixture::SetUp();
    }

    // The shop's and the icons' environments over the rig's World, bound by the assembly's code.
    void BindPorts() override {
        shopParts.world = rig.facade.get();
        shopParts.gameData = [this] { return rig.f().GameData(); };
        shopParts.assets = assets.get();
        UI::Assembly::BindShopScreens({&shopParts, &events, &eventSystem, &input});
        UI::Icons::IconEnv icons = UI::Icons::IconEnv::Current();
        icons.world = rig.facade.get();
        icons.gameData = [this] { return rig.f().GameData(); };
        UI::Icons::IconEnv::Bind(icons);
    }

    // One frame of the interface and of the World tree.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            rig.Frame();
        }
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Step();
    }

    UI::Shop::Market* OpenShop(MainTabType main, SubTabType sub) {
        UI::Shop::Market* shop = UI::Shop::Market::Open(main, sub);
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
