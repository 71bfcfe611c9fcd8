/*
 * Connects the hall's controls to their actions and keeps one of the four tab panels on. Start()
 * subscribes the tab toggles to ShowTab() and then selects the ascension toggle, or calls
 * ShowTab() itself when that toggle cannot be resolved. ShowTab() finds its panel and title by
 * position in kTabs, and OpenTemple() stacks the temple screen through the UIBattle hub.
 */
#include "game/ui/hall/Hall.h"

#include <array>
#include <memory>

#include "game/base/Log.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/TempleBoards.h"

namespace UI::Hall {

namespace {

using UI::ButtonComponents::BaseToggle;

struct TabRow {
    Hall::Tab tab;
    const char* titleID;
};

// Rows pair by index with the toggles array in Start() and the panels array in ShowTab(). Index 2
// is the decomposition tab in all three, so reordering one alone would open the wrong panel.
constexpr std::array<TabRow, 4> kTabs{{{Hall::Tab::Ascension, "Ascension_Name_Combination"},
                                       {Hall::Tab::Reset, "Ascension_Name_Reset"},
                                       {Hall::Tab::Decomposition, "ASCENSION_DISASSEMBLE_TITLE"},
                                       {Hall::Tab::SoulExtraction, "ASCENSION_LEGEND_DISASSEMBLE_TITLE"}}};

}  // namespace

void Hall::Start() {
    // Without a scene object the flag stays false, so a later call can still do the wiring; after
    // that, repeat calls add no second set of listeners.
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    Engine::SceneObject& self = *gameObject();
    const std::array<Engine::ObjectRef*, 4> toggles{&AscensionTabToggle, &ResetTabToggle, &DecompositionTabToggle,
                                                    &SoulExtractionTabToggle};
    // The callbacks hold a raw this, so each tests this weak handle before touching the hall.
    auto alive = self.Weak();
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        auto* toggle = toggles[i]->ResolveComponent<BaseToggle>(self);
        if (toggle == nullptr) continue;
        toggle->ToggleStateChangedEvent.AddListener([this, alive, tab = kTabs[i].tab](BaseToggle::ToggleState state) {
            if (!alive.expired() && state == BaseToggle::ToggleState::Selected) ShowTab(tab);
        });
    }
    ScreenSteps::OnClick(TempleButton.Resolve(self), [this, alive] {
        if (!alive.expired()) OpenTemple();
    });
    ScreenSteps::OnClick(CloseButton.Resolve(self), [this, alive] {
        if (!alive.expired()) CloseMenu();
    });
    // Selection comes after the subscriptions, so the listener is already in place when the state
    // changes.
    if (auto* first = AscensionTabToggle.ResolveComponent<BaseToggle>(self))
        first->SetToggleState(BaseToggle::ToggleState::Selected, true);
    else
        ShowTab(Tab::Ascension);
}

void Hall::ShowTab(Tab tab) {
    if (gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    const std::array<Engine::ObjectRef*, 4> panels{&AscensionTabPanel, &ResetTabPanel, &DecompositionTabPanel,
                                                   &SoulExtractionTabPanel};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        if (kTabs[i].tab != tab) continue;
        if (auto* title = SubTitleText.ResolveComponent<LocalizedText>(self)) title->SetText(kTabs[i].titleID);
    }
    // The shown panel is switched on after the others are off, so no two are on at once. A
    // panel that is hidden drops its choice; one that is shown builds its list again.
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        if (kTabs[i].tab != tab)
            if (auto* p = panels[i]->Resolve(self)) p->SetActive(false);
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        if (kTabs[i].tab == tab)
            if (auto* p = panels[i]->Resolve(self)) p->SetActive(true);
}

void Hall::OnAndroidBackButton() { CloseMenu(); }

void Hall::OpenTemple() {
    UIBattle* hub = UIBattle::Of(*this);
    // A missing hub, a failed push and a root without the component all end as a null temple and
    // share one warning.
    Engine::SceneObject* root = hub != nullptr ? hub->PushMenu(std::string(Temple::Temple::kTemplate)) : nullptr;
    auto* temple = root != nullptr ? root->GetComponent<Temple::Temple>() : nullptr;
    if (temple == nullptr) {
        ZR::Log::Warning("the temple screen did not open");
        return;
    }
    temple->Show(true);
}

}  // namespace UI::Hall
