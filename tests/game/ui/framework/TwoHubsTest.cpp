// Two interface hubs in one process, each built by its own interface assembly over a scene of
// its own: a screen made under a hub reads that hub's services (the hub itself, its screens'
// environments), whatever the other hub holds; a change to one hub's set leaves the other's as
// it was, and a hub that closes is gone from its set while the other stays.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/UITestSupport.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/library/VillageLibrary.h"
#include "platform/engine/Services.h"

namespace {

using UI::VillageLibrary::LibraryEnv;
using UI::VillageLibrary::VillageLibrary;

class TwoHubs : public UITest::HubFixture {
protected:
    // The second hub: its own scene, bus and event system over the fixture's packages.
    Engine::Scene otherScene;
    UI::EventManager otherBus;
    Engine::EventSystem otherEvents;
    std::unique_ptr<UI::Assembly::InterfaceAssembly> other;

    void SetUp() override {
        HubFixture::SetUp();
        UI::Assembly::InterfaceAssembly::Env a;
        a.contexts = contexts.get();
        a.assets = assets.get();
        a.loop = &loop;
        a.texts = &texts;
        a.isTestBuild = true;
        a.bus = &otherBus;
        a.scene = &otherScene;
        a.events = &otherEvents;
        a.soundAssets = &soundAssets;
        a.storyPlayer = false;
        other = std::make_unique<UI::Assembly::InterfaceAssembly>(std::move(a));
        other->OpenHub(nullptr);
        ASSERT_NE(other->Hub(), nullptr);
    }
    void TearDown() override {
        other.reset();
        HubFixture::TearDown();
    }

    static void SetPublishEdition(Engine::ServiceSet& services, bool on) {
        LibraryEnv env = UI::Assembly::Provided<LibraryEnv>(services);
        env.isPublishEdition = [on] { return on; };
        services.Set(std::move(env));
    }
    static VillageLibrary* OpenLibrary(UI::UIBattle& on) {
        Engine::SceneObject* root = on.PushMenu(std::string(VillageLibrary::kTemplate));
        return root != nullptr ? root->GetComponent<VillageLibrary>() : nullptr;
    }
};

TEST_F(TwoHubs, AScreenReadsTheServicesOfTheHubItWasMadeUnder) {
    ASSERT_NE(hub, other->Hub());
    SetPublishEdition(ui->Services(), true);
    SetPublishEdition(other->Services(), false);

    VillageLibrary* mine = OpenLibrary(*hub);
    VillageLibrary* theirs = OpenLibrary(*other->Hub());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(UI::UIBattle::Of(*mine), hub);
    EXPECT_EQ(UI::UIBattle::Of(*theirs), other->Hub());
    // The publisher edition hides the legendary tab: only on the hub whose set says so.
    EXPECT_FALSE(mine->IsLegendaryTabButtonActive());
    EXPECT_TRUE(theirs->IsLegendaryTabButtonActive());

    // A change to one set reaches that hub's screens alone.
    SetPublishEdition(other->Services(), true);
    EXPECT_FALSE(theirs->IsLegendaryTabButtonActive());
    SetPublishEdition(ui->Services(), false);
    EXPECT_TRUE(mine->IsLegendaryTabButtonActive());
}

TEST_F(TwoHubs, AClosedHubIsGoneFromItsOwnSetAlone) {
    Engine::SceneObject& loose = otherScene.Add(std::make_unique<Engine::SceneObject>("Loose"));
    EXPECT_EQ(UI::UIBattle::Of(loose), other->Hub()) << "a root of the hub's scene is made under its set";
    other->CloseHub();
    EXPECT_EQ(UI::UIBattle::Of(loose), nullptr);
    EXPECT_EQ(other->Hub(), nullptr);
    EXPECT_EQ(ui->Hub(), hub);
    // An object under no set reads the empty environment.
    Engine::SceneObject outside("Outside");
    EXPECT_EQ(UI::UIBattle::Of(outside), nullptr);
    EXPECT_FALSE(static_cast<bool>(LibraryEnv::Of(outside).isPublishEdition));
}

}  // namespace
