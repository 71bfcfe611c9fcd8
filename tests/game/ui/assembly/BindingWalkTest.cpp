// The walk over what the interface assembly binds, through the assembly the client builds: a
// member of a screen environment that is emptied after the assembly bound it is reported by
// its environment's and its own name, whatever its kind (a function or a pointer), including
// members no list names by hand.
#include "game/ui/UITestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/assembly/BindingWalk.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/sidemenu/SideMenuEnv.h"

namespace {

class BindingWalk : public UITest::HubFixture {
protected:
    std::vector<std::string> Unbound() const { return UI::Assembly::UnboundScreenPorts(ui->Services()); }
};

TEST_F(BindingWalk, AnEmptiedEnvironmentMemberIsReportedByName) {
    struct Case {
        const char* name;
        std::function<void()> empty;
    };
    const Case cases[] = {
        {"GearEnv.offerDiamondShop",
         [this] { Override<UI::Gear::GearEnv>([](UI::Gear::GearEnv& e) { e.offerDiamondShop = nullptr; }); }},
        {"CardEnv.pushMenu", [this] { Override<UI::CardEnv>([](UI::CardEnv& e) { e.pushMenu = nullptr; }); }},
        {"SideMenuEnv.clock",
         [this] { Override<UI::SideMenu::SideMenuEnv>([](UI::SideMenu::SideMenuEnv& e) { e.clock = nullptr; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = Unbound();
        ASSERT_EQ(std::count(before.begin(), before.end(), c.name), 0) << "the assembly binds it";
        c.empty();
        std::vector<std::string> added;
        for (const std::string& name : Unbound())
            if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
        EXPECT_EQ(added, std::vector<std::string>{c.name});
    }
}

}  // namespace
