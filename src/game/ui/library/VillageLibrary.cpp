/*
 * Switches one screen between a story-book tab filtered by category, a single opened book, and the
 * collection book run by manager_. Start wires the buttons and the tab's open event once, while
 * Show puts the screen back on the general category at every opening. The two story-book tabs go
 * through SelectCategory, which clears the collection view stack and hides the open book before it
 * shows the tab. The collection button does the reverse and hides the tab object. Child objects
 * are resolved at each use, so a template that lacks one loses only that part.
 */
#include "game/ui/library/VillageLibrary.h"

#include "game/ui/controls/HouseMaster.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/library/StoryBooks.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::VillageLibrary {

namespace {

// A missing object or one without a Button is skipped, so Start can pass the result of Resolve
// unchecked.
void OnClick(Engine::SceneObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.AddListener(std::move(action));
}

// An unset isPublishEdition counts as false, which leaves the legendary and collection buttons
// visible.
bool PublishEdition(const Engine::SceneObject* at) {
    const auto& publish = LibraryEnv::Of(at).isPublishEdition;
    return publish && publish();
}

}  // namespace

// Copies the authored references only. The flags, the back handler and BackEvent start fresh, so a
// clone runs its own Start, and manager_ gets a new object where a default copy would share the
// pointer with the source.
VillageLibrary::VillageLibrary(const VillageLibrary& o)
    : UI::MenuUI(o), TabAnimator(o.TabAnimator), StoryBookTab(o.StoryBookTab), OpenedStoryBook(o.OpenedStoryBook),
      CollectBookRoot(o.CollectBookRoot), LegendaryTabButton(o.LegendaryTabButton), CollectBookTabButton(o.CollectBookTabButton),
      TabBButton(o.TabBButton), TabDButton(o.TabDButton), BackButton(o.BackButton) {}

::UI::VillageLibrary::StoryBookTab* VillageLibrary::Tab() const {
    return gameObject() != nullptr ? StoryBookTab.ResolveComponent<::UI::VillageLibrary::StoryBookTab>(*gameObject()) : nullptr;
}

::UI::VillageLibrary::OpenedStoryBook* VillageLibrary::Book() const {
    return gameObject() != nullptr ? OpenedStoryBook.ResolveComponent<::UI::VillageLibrary::OpenedStoryBook>(*gameObject()) : nullptr;
}

// Start, Show and the collection button all call this, so the manager is ready whichever runs
// first. The flag is set before the root is resolved, so a root that is missing then is not tried
// again.
void VillageLibrary::EnsureInit() {
    if (initialised_ || gameObject() == nullptr) return;
    initialised_ = true;
    if (Engine::SceneObject* root = CollectBookRoot.Resolve(*gameObject())) manager_->Initialize(*root);
}

void VillageLibrary::Start() {
    // A second run would add every listener again, and one click would then act twice.
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    EnsureInit();
    Engine::SceneObject& self = *gameObject();
    if (::UI::VillageLibrary::StoryBookTab* tab = Tab()) {
        tab->OpenStoryBookEvent.AddListener([this](const std::string& id) { OnOpenStoryBookEvent(id); });
        // The tab keeps this one subscriber: SetCategory drops only the grid's.
        tab->SetCategory(kGeneral);
    }
    // The edition is read here once; Show does not evaluate it again.
    if (Engine::SceneObject* legendary = LegendaryTabButton.Resolve(self)) legendary->SetActive(IsLegendaryTabButtonActive());
    if (Engine::SceneObject* collect = CollectBookTabButton.Resolve(self)) collect->SetActive(IsCollectBookTabButtonActive());
    OnClick(TabBButton.Resolve(self), [this] { OnClickTabBButton(); });
    OnClick(TabDButton.Resolve(self), [this] { OnClickTabDButton(); });
    OnClick(LegendaryTabButton.Resolve(self), [this] { OnClickTabCButton(); });
    OnClick(CollectBookTabButton.Resolve(self), [this] { OnClickCollectBookButton(); });
    OnClick(BackButton.Resolve(self), [this] { OnClickBackButton(); });
    Trigger("SelectTabD");
    if (::UI::VillageLibrary::OpenedStoryBook* book = Book()) book->gameObject()->SetActive(false);
}

bool VillageLibrary::IsLegendaryTabButtonActive() const { return !PublishEdition(gameObject()); }
bool VillageLibrary::IsCollectBookTabButtonActive() const { return !PublishEdition(gameObject()); }

// The trigger text is also a child's name under "Looks": "SelectTabB" activates the child of that
// name and hides its siblings.
void VillageLibrary::Trigger(const char* trigger) {
    if (gameObject() == nullptr) return;
    Engine::SceneObject* animated = TabAnimator.Resolve(*gameObject());
    if (animated == nullptr) return;
    if (Engine::ParamAnimator* a = UI::AnimatorOn(animated)) {
        // The other tabs' triggers are cleared first, so that only the newest selection is
        // pending.
        for (const char* t : {"SelectTabA", "SelectTabB", "SelectTabC", "SelectTabD"}) a->ResetTrigger(t);
        a->SetTrigger(trigger);
    }
    // The selected tab's marker, for a template without an animator controller.
    if (Engine::SceneObject* marks = animated->Find("Looks"))
        for (const auto& child : marks->children()) child->SetActive(child->name() == trigger);
}

// Hiding disables the canvas and the tab object but leaves the library's own object active. The
// view stack and the opened book are reset in both directions.
void VillageLibrary::Show(bool value) {
    if (gameObject() == nullptr) return;
    if (value && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    EnsureInit();
    manager_->ViewStackClear();
    if (auto* canvas = gameObject()->GetComponent<Engine::Canvas>()) canvas->enabled = value;
    if (::UI::VillageLibrary::StoryBookTab* tab = Tab()) tab->gameObject()->SetActive(value);
    if (::UI::VillageLibrary::OpenedStoryBook* book = Book()) book->gameObject()->SetActive(false);
    if (!value) return;
    // The house keeper, where the screen has one, runs in.
    if (VillageMasterInHouse* master = FindHouseMaster(*gameObject())) master->StartRush();
    // A cover whose unlock was still playing shows its book as started now.
    if (::UI::VillageLibrary::StoryBookTab* tab = Tab())
        if (StoryBookCellGrid* grid = tab->Grid())
            for (const auto& [index, cell] : grid->GetAllStoryBookCell())
                if (cell->IsUnlockPending()) cell->OnAnimationFinished();
    SelectCategory("SelectTabD", kGeneral);
}

// The caller must pair the arguments: "SelectTabB" with kCharacter, "SelectTabD" with kGeneral.
void VillageLibrary::SelectCategory(const char* trigger, const char* category) {
    manager_->ViewStackClear();
    if (::UI::VillageLibrary::OpenedStoryBook* book = Book()) book->gameObject()->SetActive(false);
    if (::UI::VillageLibrary::StoryBookTab* tab = Tab()) {
        // The collection book hides this object, so without this line a return from it would show
        // no books.
        tab->gameObject()->SetActive(true);
        tab->SetCategory(category);
    }
    Trigger(trigger);
}

void VillageLibrary::SetBackHandler(std::function<void()> onBack) {
    if (hasBackHandler_) BackEvent.RemoveListener(backHandler_);
    // Tested before the move below, which leaves onBack unspecified. An empty function therefore
    // just removes the old handler, and the flag, not the id, tells whether one is registered.
    hasBackHandler_ = onBack != nullptr;
    if (hasBackHandler_) backHandler_ = BackEvent.AddListener(std::move(onBack));
}

void VillageLibrary::OnClickTabBButton() { SelectCategory("SelectTabB", kCharacter); }
void VillageLibrary::OnClickTabDButton() { SelectCategory("SelectTabD", kGeneral); }

// Leaves the current tab, its marker and the view stack as they are.
void VillageLibrary::OnClickTabCButton() {
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("VILLAGE_LIBRARY_LEGANDRY_BOOKSTAND_IS_NOT_READY");
}

void VillageLibrary::OnClickCollectBookButton() {
    EnsureInit();
    // The main entry opens on a cleared stack, even when the button is clicked from within the
    // collection book.
    manager_->ViewStackClear();
    if (::UI::VillageLibrary::OpenedStoryBook* book = Book()) book->gameObject()->SetActive(false);
    if (::UI::VillageLibrary::StoryBookTab* tab = Tab()) tab->gameObject()->SetActive(false);
    Trigger("SelectTabA");
    manager_->OpenCollectBookContent(CollectBook::ECollectBookType::COLLECT_BOOK_MAIN_ENTRY);
}

void VillageLibrary::OnOpenStoryBookEvent(const std::string& storyBookID) {
    ::UI::VillageLibrary::OpenedStoryBook* book = Book();
    if (book == nullptr) return;
    book->gameObject()->SetActive(true);
    book->Init();
    book->Init(storyBookID);
}

void VillageLibrary::OnClickBackButton() {
    if (::UI::VillageLibrary::OpenedStoryBook* book = Book(); book != nullptr && book->gameObject()->activeSelf()) {
        book->gameObject()->SetActive(false);
        return;
    }
    if (manager_->NowOpenedCollectBookType() != CollectBook::ECollectBookType::NONE) {
        // The manager receives the exit as a callback, so BackEvent is not raised directly on this
        // path.
        manager_->OnClickBackButton([this] { BackEvent.Invoke(); });
        return;
    }
    BackEvent.Invoke();
}

}  // namespace UI::VillageLibrary
