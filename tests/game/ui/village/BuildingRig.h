#pragma once
// The village's building screens on the interface hub, over a World built from the fixture login
// whose server is a recording one (the test answers each call) and whose content openings are
// the fixture's (contopen/): the screens' environment is bound by the interface assembly's own
// building binding over that World, with the sounds recorded.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/WorldHubRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/world/support/WorldTreeRig.h"

namespace BuildingTest {

using json = nlohmann::json;
using CallLogCall = WorldAreaTest::CallLog::Call;

inline ZR::GameOpera::ContOpenRows FixtureOpenings() {
    return UITest::ContOpenRowsOf({"/contopen/ContOpen.json", "/contopen/ShopPageRefresh.json"});
}

class BuildingScreen : public UITest::WorldHubScreen {
protected:
    std::vector<std::string> sounds;
    std::vector<bool> closed;

    BuildingScreen() { contOpenRows = FixtureOpenings(); }

    // The buildings and the shop are bound by the assembly over the rig's World; only the sounds
    // are recorded.
    void BindPorts() override {
        EXPECT_EQ(UI::Village::BuildingEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the buildings are not bound over the rig's World";
        EXPECT_EQ(UI::Shop::ShopEnv::Of(&ui->Services()).world, rig.facade.get())
            << "the shop is not bound over the rig's World";
        Override<UI::Village::BuildingEnv>([this](UI::Village::BuildingEnv& e) { e.playSound = [this](const std::string& id) { sounds.push_back(id); }; });
        BindIcons();
    }

    std::vector<CallLogCall*> OpenCalls(const std::string& cmd) {
        std::vector<CallLogCall*> open;
        for (auto& c : rig.server.calls)
            if (c.cmd == cmd && c.good) open.push_back(&c);
        return open;
    }
    // Answers the oldest open call of a command.
    void Answer(const std::string& cmd, const json& funcRes) {
        for (auto& call : rig.server.calls) {
            if (call.cmd != cmd || !call.good) continue;
            auto good = std::move(call.good);
            call.good = nullptr;
            json r = funcRes;
            if (!r.contains("fec")) r["fec"] = "OK";
            good(Q407::Backend::L3FuncRes(r["fec"].get<std::string>(), json{{"funcRes", r}}.dump()));
            Step();
            return;
        }
        ADD_FAILURE() << "no open call of " << cmd;
    }
    // A click, then the buttons' shared block and a popup's opening animation run out.
    bool Tap(const Engine::SceneObject& target) {
        const bool reached = Click(target);
        Step(24);
        return reached;
    }
    template <class T>
    T* TopModalOf() {
        UI::ModalUI* top = hub->TopModal();
        return top != nullptr ? dynamic_cast<T*>(top) : nullptr;
    }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
};

}  // namespace BuildingTest
