#pragma once
// The village library: the inner screen of the library building. Two story-book tabs (general
// and character books), the legendary bookstand (not ready: a toast) and the collection book.
// The village hub makes it once, shows and hides it and routes the back key to it; the back key
// closes an open book first, then steps back through the collection book, then raises
// `BackEvent` (the hub hides the library).
#include <cstdint>
#include <functional>
#include <memory>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/ui/library/CollectBook.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace UI::VillageLibrary {

class StoryBookTab;
class OpenedStoryBook;

class VillageLibrary final : public UI::MenuUI, public UI::IVillageInPlaceBuilding {
public:
    static constexpr const char* kTemplate = "VillageLibrary/VillageLibrary";
    static constexpr const char* kGeneral = "general";
    static constexpr const char* kCharacter = "character";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VillageLibrary>(*this); }
    VillageLibrary() = default;
    VillageLibrary(const VillageLibrary& o);

    // Authored.
    Engine::ObjectRef TabAnimator, StoryBookTab, OpenedStoryBook, CollectBookRoot, LegendaryTabButton, CollectBookTabButton,
        TabBButton, TabDButton, BackButton;

    Engine::UIEvent<> BackEvent;

    void Start() override;
    void Show(bool value) override;
    // The village hub's handler of BackEvent (it hides the library); a later one replaces it.
    void SetBackHandler(std::function<void()> onBack) override;
    void OnClickTabBButton();
    void OnClickTabDButton();
    void OnClickTabCButton();
    void OnClickCollectBookButton();
    void OnClickBackButton();
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void OnOpenStoryBookEvent(const std::string& storyBookID);

    bool IsLegendaryTabButtonActive() const;
    bool IsCollectBookTabButtonActive() const;
    CollectBook::UICollectBookManager& CollectBookManager() { return *manager_; }
    ::UI::VillageLibrary::StoryBookTab* Tab() const;
    ::UI::VillageLibrary::OpenedStoryBook* Book() const;

private:
    void EnsureInit();
    void SelectCategory(const char* trigger, const char* category);
    void Trigger(const char* trigger);
    std::shared_ptr<CollectBook::UICollectBookManager> manager_ = std::make_shared<CollectBook::UICollectBookManager>();
    std::uint64_t backHandler_ = 0;
    bool hasBackHandler_ = false;
    bool initialised_ = false;
    bool started_ = false;
};

}  // namespace UI::VillageLibrary
