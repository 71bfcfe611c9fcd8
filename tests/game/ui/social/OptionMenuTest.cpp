// The options menu over the hub: a fresh store shows both volumes full and the never-sleep switch
// on; a slider drag sets the volume and reaches the file only when the menu closes; the switch
// pressed twice comes back to on; the stop-account button opens the phrase popup over the menu.
#include "game/ui/UITestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/services/sound/AudioController.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/scene/SceneBinding.h"
#include "game/ui/social/OptionMenu.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class OptionMenuTest : public UITest::HubFixture {
protected:
    fs::path folder;
    std::unique_ptr<Engine::SettingsStore> store;
    std::vector<bool> neverSleep;  // what the screen's sleep was set to, in order

    void SetUp() override {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        folder = fs::path(testing::TempDir()) / ("zr_options_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        store = std::make_unique<Engine::SettingsStore>(File());
        Override<UI::SceneEnv>([this](UI::SceneEnv& env) {
            env.settings = store.get();
            env.setNeverSleep = [this](bool on) { neverSleep.push_back(on); };
        });
    }
    void TearDown() override {
        // The screens go (with the scenes' environment that points at the store) before the store.
        HubFixture::TearDown();
        store.reset();
        fs::remove_all(folder);
    }
    fs::path File() const { return folder / "settings.db"; }

    UI::OptionMenu* Open() {
        Engine::SceneObject* menu = hub->PushModal(UI::OptionMenu::kTemplatePath);
        EXPECT_NE(menu, nullptr);
        AdvanceUnscaled(0.5f);
        return menu ? menu->GetComponent<UI::OptionMenu>() : nullptr;
    }
    Engine::Slider* SliderOf(UI::OptionMenu& m, const Engine::ObjectRef& ref) {
        return ref.ResolveComponent<Engine::Slider>(*m.gameObject());
    }
    bool KnobOn(UI::OptionMenu& m) {
        Engine::SceneObject* knob = m.gameObject()->Find(std::string(UI::OptionMenu::kNeverSleepTogglePath) + "/On");
        return knob != nullptr && knob->activeSelf();
    }
};

TEST_F(OptionMenuTest, FreshStoreShowsDefaultsAndTheVolumeReachesTheFileWhenTheMenuCloses) {
    UI::OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    Engine::Slider* bgm = SliderOf(*menu, menu->BGMVolumeSlider);
    Engine::Slider* sfx = SliderOf(*menu, menu->SFXVolumeSlider);
    ASSERT_TRUE(bgm && sfx);
    EXPECT_FLOAT_EQ(bgm->value(), 1.0f);
    EXPECT_FLOAT_EQ(sfx->value(), 1.0f);
    EXPECT_TRUE(KnobOn(*menu));

    // A drag to a quarter of the track from its left end.
    const Engine::Vector2 centre = CentreOf(*sfx->gameObject());
    Drag(*sfx->gameObject(), Engine::Vector2{centre.x - 90.0f, centre.y});
    const float set = store->GetFloat(UI::OptionMenu::kSfxVolumeKey, -1.0f);
    EXPECT_NEAR(set, 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(Controllers::AudioController::GetSFXVolume(), set) << "the sound effects follow the slider at once";
    EXPECT_FALSE(Engine::SettingsStore(File()).HasKey(UI::OptionMenu::kSfxVolumeKey)) << "not written before the menu closes";

    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    Engine::SettingsStore reread(File());
    EXPECT_FLOAT_EQ(reread.GetFloat(UI::OptionMenu::kSfxVolumeKey, -1.0f), set);
    EXPECT_FALSE(reread.HasKey(UI::OptionMenu::kBgmVolumeKey)) << "an untouched slider writes nothing";
    Controllers::AudioController::SetSFXVolume(1.0f);

    // Opened again, the menu shows the stored volume.
    menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(SliderOf(*menu, menu->SFXVolumeSlider)->value(), set);
}

TEST_F(OptionMenuTest, NeverSleepPressedTwiceComesBackOn) {
    UI::OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject* toggle = menu->gameObject()->Find(UI::OptionMenu::kNeverSleepTogglePath);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(Click(*toggle));
    EXPECT_EQ(store->GetInt(UI::OptionMenu::kNeverSleepKey, -1), 0);
    EXPECT_FALSE(KnobOn(*menu));
    ASSERT_TRUE(Click(*toggle));
    EXPECT_EQ(store->GetInt(UI::OptionMenu::kNeverSleepKey, -1), 1);
    EXPECT_TRUE(KnobOn(*menu));
    EXPECT_EQ(neverSleep, (std::vector<bool>{false, true}));

    // A stored value other than 0 or 1 counts as off, and a press turns it on.
    store->SetInt(UI::OptionMenu::kNeverSleepKey, 7);
    ASSERT_TRUE(Click(*toggle));
    EXPECT_EQ(store->GetInt(UI::OptionMenu::kNeverSleepKey, -1), 1);
}

TEST(SceneBindingSleep, TheSwitchReachesTheEnginesScreenSleepSetting) {
    const UI::SceneEnv env = UI::MakeSceneEnv({});
    ASSERT_TRUE(env.setNeverSleep);
    env.setNeverSleep(false);
    EXPECT_FALSE(Engine::AppSettings::NeverSleep()) << "the system's own sleep";
    env.setNeverSleep(true);
    EXPECT_TRUE(Engine::AppSettings::NeverSleep());
    Engine::AppSettings::Reset();
}

TEST_F(OptionMenuTest, StopAccountOpensThePhrasePopupOverTheMenu) {
    UI::OptionMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Click(*menu->gameObject()->Find(UI::OptionMenu::kStopAccountPath)));
    AdvanceUnscaled(0.5f);
    EXPECT_NE(dynamic_cast<UI::AccountStopPopup*>(hub->TopModal()), nullptr);
    EXPECT_EQ(hub->ModalStack().size(), 2u);
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), menu);
}

}  // namespace
