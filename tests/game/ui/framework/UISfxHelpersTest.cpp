// The interface sound helpers: the row rules over controls clicked by hand, the template
// components over real buttons and toggles (bound when they start, let go of when destroyed),
// and the gacha sequence's tracking of the sounds it started.
#include "game/ui/framework/UISfxHelpers.h"

#include <gtest/gtest.h>

#include "game/services/sound/AudioController.h"
#include "game/ui/controls/SoundHelpers.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/party/ManageParty.h"
#include "platform/engine/Controls.h"

namespace {

// Controls whose clicks the test fires by hand; a removed binding no longer fires.
struct Clicks {
    // Keyed by the control's address, so each control holds one handler: binding it again replaces
    // the earlier handler instead of adding a second.
    std::map<Engine::SceneObject*, std::function<void()>> handlers;
    UI::ClickBinding Binding() {
        // The binding captures this object and returns the function that undoes it. A helper built
        // on it must therefore go before the Clicks does, which holds in the tests, where helpers
        // are locals and `clicks` is a fixture member.
        return {[this](Engine::SceneObject& c, std::function<void()> f) {
            handlers[&c] = std::move(f);
            // Erasing by key does nothing when the entry is already gone, so two helpers that
            // bound the same control can both unbind it.
            return std::function<void()>([this, p = &c] { handlers.erase(p); });
        }};
    }
    void Click(Engine::SceneObject& c) {
        if (auto it = handlers.find(&c); it != handlers.end()) it->second();
    }
};

struct Sfx : ::testing::Test {
    // The manager and the assets are declared before `audio`, so the controller built over them is
    // destroyed first; `root` comes after it, so components on the row are destroyed while the
    // controller still exists.
    Sound::RecordingSoundManager manager;
    Sound::MemorySoundAssets assets;
    std::unique_ptr<Controllers::AudioController> audio;
    Engine::SceneObject root{"row"};
    // The row owns its tabs; these references hold as long as `root` keeps the children, and need
    // `root` declared above them.
    Engine::SceneObject& tab1 = root.AddChild(std::make_unique<Engine::SceneObject>("t1"));
    Engine::SceneObject& tab2 = root.AddChild(std::make_unique<Engine::SceneObject>("t2"));
    Engine::SceneObject& tab3 = root.AddChild(std::make_unique<Engine::SceneObject>("t3"));
    Clicks clicks;
    void SetUp() override {
        // Each id gets two entries: the sound object found by id, and the clip its data points to.
        // The log therefore shows "Clips/UI/UI_TOUCH" for the id "UI_TOUCH".
        for (const char* id : {"UI_TOUCH", "UI_TAB2", "UI_GOTCHA_1", "UI_GOTCHA_2", "UI_GOTCHA_3", "UI_GOTCHA_4", "UI_GOTCHA_RESULT",
                               "UI_CLOSE", "UI_SHOP_BOX_OPEN", "UI_SHOP_CUPANMAN"}) {
            assets.AddSO("Sound", std::string("/Clips/DEFAULT/") + id, {Sound::SOUNDDATA_GROUPID::UI, std::string("Clips/UI/") + id, 1, 1});
            assets.AddClip("Sound", std::string("Clips/UI/") + id, 3);
        }
        // The helpers are never handed this controller, yet their sounds reach the manager through
        // it, so it has to exist before a test plays anything.
        audio = std::make_unique<Controllers::AudioController>(manager, assets);
    }
    // Clip paths in the order they were started; a later stop does not take a sound out of this
    // list.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& l : manager.log)
            if (l.rfind("play ", 0) == 0) out.push_back(l.substr(5, l.find(' ', 5) - 5));
        // An entry "play Clips/UI/UI_TOUCH ..." has its next space at 22, so 17 characters are
        // taken from position 5. With no further space the count is huge and substr stops at the
        // end of the entry.
        return out;
    }
};

TEST_F(Sfx, TabRowSoundsOnlyWhenTheSelectionMovesAndNotWhileLocked) {
    // Captured by reference, so flipping it later changes the answer at the next click; it is
    // declared outside the block to outlive the row.
    bool unlocked = false;
    {
        // The number is the content a tab depends on. Tabs 1 and 2 carry 0 and sound even while
        // the predicate answers false; only tab 3, with 5, is held back by it.
        UI::SelectableSfxRow row({{&tab1, 0, ""}, {&tab2, 0, "UI_TAB2"}, {&tab3, 5, ""}}, false, clicks.Binding(),
                                 [&](std::int32_t) { return unlocked; });
        clicks.Click(tab1);  // the row starts on its first tab
        clicks.Click(tab2);
        clicks.Click(tab2);
        clicks.Click(tab1);
        clicks.Click(tab3);  // locked: silent, and tab1 stays the last one
        clicks.Click(tab1);
        unlocked = true;
        clicks.Click(tab3);
        EXPECT_EQ(Played(), (std::vector<std::string>{"Clips/UI/UI_TAB2", "Clips/UI/UI_TOUCH", "Clips/UI/UI_TOUCH"}));
    }
    EXPECT_TRUE(clicks.handlers.empty());  // the listeners go with the helper

    manager.log.clear();
    // With the flag set, every click sounds, even on the tab the row starts on, hence two sounds
    // from two clicks.
    UI::SelectableSfxRow always({{&tab1, 0, ""}}, true, clicks.Binding(), nullptr);
    clicks.Click(tab1);
    clicks.Click(tab1);
    EXPECT_EQ(Played().size(), 2u);

    manager.log.clear();
    // This takes over tab1's handler from the row above, which is still alive; otherwise tab1's
    // click would add a sound. Tab1 is the starting selection, so only the first click on tab2
    // counts.
    UI::SubTabSfxRow sub({&tab1, &tab2}, "UI_TOUCH", clicks.Binding());
    clicks.Click(tab1);
    clicks.Click(tab2);
    clicks.Click(tab2);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(Sfx, GachaSequenceCutsItsTrackedSounds) {
    UI::UIGachaBoxOpenSfxHelper gacha;
    gacha.PlayCloseUpSfx();
    gacha.PlayRaiseUpSfx();
    // The test advances no time, so the drop from two playing sounds to one below comes from the
    // cut, not from sounds running out.
    ASSERT_EQ(manager.playing().size(), 2u);
    gacha.PlayGachaBoxOpenSfx();  // cuts both before "UI_GOTCHA_2"
    ASSERT_EQ(manager.playing().size(), 1u);
    EXPECT_EQ(manager.playing()[0].clip, "Clips/UI/UI_GOTCHA_2");
    gacha.PlayCardMoveRightToCenterSfx();
    gacha.PlayResultSfx();  // cuts the card move, starts the looping result
    ASSERT_EQ(manager.playing().size(), 2u);
    EXPECT_TRUE(manager.playing()[1].loop);
    // The count stays at two because the looping result is stopped as the close sound starts.
    gacha.PlayCloseGachaResultMenuSfx();
    ASSERT_EQ(manager.playing().size(), 2u);
    EXPECT_EQ(manager.playing()[0].clip, "Clips/UI/UI_GOTCHA_2");  // untracked: never stopped
    EXPECT_EQ(manager.playing()[1].clip, "Clips/UI/UI_CLOSE");
}

TEST_F(Sfx, TheTabAndToggleComponentsBindTheirControlsWhenTheyStartAndLetGoWhenDestroyed) {
    auto& b1 = tab1.AddComponent<Engine::Button>();
    auto& b2 = tab2.AddComponent<Engine::Button>();
    auto& b3 = tab3.AddComponent<Engine::Button>();
    const std::uint64_t own = b2.onClick.AddListener([] {});  // the screen's own listener stays
    {
        // The component sits on a child of its own, so it can be destroyed while the buttons it
        // listens to live on. Its paths start from that child: "../t1" climbs to the row, then
        // down to the tab.
        Engine::SceneObject& holder = root.AddChild(std::make_unique<Engine::SceneObject>("tabs"));
        auto& tabs = holder.AddComponent<UI::UITabSfxPlayHelper>();
        tabs.UIComponents = {{{"../t1", true}, 0, ""}, {{"../t2", true}, 0, "UI_TAB2"}, {{"../t3", true}, 5, ""}};
        tabs.Start();
        b1.onClick.Invoke();  // the row starts on its first tab
        b2.onClick.Invoke();
        b2.onClick.Invoke();
        b3.onClick.Invoke();  // its content is locked (no World opens it): silent
        b1.onClick.Invoke();
        EXPECT_EQ(Played(), (std::vector<std::string>{"Clips/UI/UI_TAB2", "Clips/UI/UI_TOUCH"}));
        root.DestroyChild(holder);
    }
    // Nothing is left on the first button, and just the listener added by the test on the second.
    EXPECT_EQ(b1.onClick.ListenerCount(), 0u);
    EXPECT_EQ(b2.onClick.ListenerCount(), 1u);
    b2.onClick.RemoveListener(own);

    manager.log.clear();
    auto& t1 = tab1.AddComponent<Engine::Toggle>();
    auto& t2 = tab2.AddComponent<Engine::Toggle>();
    auto& toggles = root.AddComponent<UI::UIToggleSfxPlayHelper>();
    // This component is on the row itself, so its paths name the tabs directly, without "..".
    toggles.UIComponents = {{{"t1", true}, 0, ""}, {{"t2", true}, 0, ""}};
    toggles.Start();
    t2.SetIsOn(true);
    t2.SetIsOn(false);  // off is a click too, on the same toggle: silent
    t1.SetIsOn(true);
    // The selection moves to the second toggle and back to the first: two sounds from three
    // changes.
    EXPECT_EQ(Played().size(), 2u);

    manager.log.clear();
    auto& sub = root.AddComponent<UI::UISubTabSfxPlayHelper>();
    sub.Buttons = {{"t1", true}, {"t2", true}};
    sub.Start();
    // The toggle component is still alive but listens to the toggles, so these button clicks reach
    // the sub-tab helper alone. The second click finds the tab already selected.
    b2.onClick.Invoke();
    b2.onClick.Invoke();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Clips/UI/UI_TOUCH"}));
}

TEST_F(Sfx, AResultCardsMoveSoundsGoToTheSequencesHelperWhichCutsThemAtTheResult) {
    auto& gacha = root.AddComponent<UI::UIGachaBoxOpenSfxHelper>();
    auto& card = tab1.AddComponent<UI::UIGachaResultCardSfxPlayHelper>();
    card.GachaBoxOpenSfxHelper = {"..", true};
    // ".." leads from the card to the row that carries the sequence's helper; the forwarding
    // checked below depends on this link.
    ASSERT_EQ(card.Helper(), &gacha);
    // The return value tells whether the event name is one the helper handles; an unknown name is
    // refused and starts nothing.
    for (const char* event : {"PlayCloseUpSfx", "PlayLaughSfx", "PlayRaiseUpSfx"}) EXPECT_TRUE(gacha.OnAnimationEvent(event));
    EXPECT_FALSE(gacha.OnAnimationEvent("BoxOpened"));
    EXPECT_EQ(gacha.PlayingClips().size(), 3u);
    EXPECT_TRUE(gacha.OnAnimationEvent("PlayGachaBoxOpenSfx"));
    // Opening the box cuts the three tracked sounds and leaves its own untracked, so the list is
    // empty although that sound was started.
    EXPECT_TRUE(gacha.PlayingClips().empty());
    EXPECT_TRUE(card.OnAnimationEvent("PlayCardMoveRightToCenterSfx"));
    EXPECT_TRUE(card.OnAnimationEvent("PlayCardMoveRightFromCenterSfx"));
    EXPECT_FALSE(card.OnAnimationEvent("CardOpenFinished"));
    // The tracked list holds sound ids, not clip paths, in the order they began, and the card's
    // sounds land in the sequence's list.
    EXPECT_EQ(gacha.PlayingClips(), (std::vector<std::string>{"UI_GOTCHA_3", "UI_GOTCHA_4"}));
    gacha.PlayResultSfx();
    EXPECT_EQ(gacha.PlayingClips(), (std::vector<std::string>{"UI_GOTCHA_RESULT"}));
    // Cut sounds still count here, so all seven starts appear in order.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Clips/UI/UI_SHOP_BOX_OPEN", "Clips/UI/UI_SHOP_CUPANMAN", "Clips/UI/UI_GOTCHA_1",
                                                  "Clips/UI/UI_GOTCHA_2", "Clips/UI/UI_GOTCHA_3", "Clips/UI/UI_GOTCHA_4",
                                                  "Clips/UI/UI_GOTCHA_RESULT"}));
}

// The party management screen's confirm sound, played at once and given to a message popup's OK
// button (its other buttons keep theirs); an object without a popup takes nothing.
TEST_F(Sfx, ThePartyManagementConfirmSoundPlaysAndGoesToAPopupsOKButton) {
    // These ids are added after the controller was built, and it still finds them when they are
    // played.
    for (const char* id : {"UI_DECK_COMPLETE", "UI_COMMON_BUTTON_CLICK"}) {
        assets.AddSO("Sound", std::string("/Clips/DEFAULT/") + id,
                     {Sound::SOUNDDATA_GROUPID::UI, std::string("Clips/UI/") + id, 1, 1});
        assets.AddClip("Sound", std::string("Clips/UI/") + id, 3);
    }
    UI::Party::ManageParty::PlayConfirmPartyManageButtonSfx();
    EXPECT_EQ(Played(), std::vector<std::string>{"Clips/UI/UI_DECK_COMPLETE"});

    Engine::SceneObject popupObject{"Popup"};
    Engine::Button* buttons[2] = {};
    int n = 0;
    // Index 0 is the OK button and index 1 the Cancel button; each sits under its panel as a child
    // named "Button".
    for (const char* panel : {"OKButtonPanel", "CancelButtonPanel"})
        buttons[n++] = &popupObject.AddChild(std::make_unique<Engine::SceneObject>(panel))
                            .AddChild(std::make_unique<Engine::SceneObject>("Button"))
                            .AddComponent<Engine::Button>();
    auto& popup = popupObject.AddComponent<UI::MsgPopup>();
    UI::Party::ManageParty::SetMessagePopupButtonSfx(popupObject);
    EXPECT_EQ(popup.ButtonSfx(UI::MsgPopup::ButtonFlag::OK), "UI_DECK_COMPLETE");
    EXPECT_EQ(popup.ButtonSfx(UI::MsgPopup::ButtonFlag::Cancel), "UI_COMMON_BUTTON_CLICK");
    // Clears the confirm sound played directly above, so that only the two button clicks are
    // compared.
    manager.log.clear();
    buttons[0]->onClick.Invoke();
    buttons[1]->onClick.Invoke();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Clips/UI/UI_DECK_COMPLETE", "Clips/UI/UI_COMMON_BUTTON_CLICK"}));

    Engine::SceneObject plain{"Plain"};
    UI::Party::ManageParty::SetMessagePopupButtonSfx(plain);
    // The call must not add a popup, or any other component, to an object that has none.
    EXPECT_TRUE(plain.components().empty());
}

}  // namespace
