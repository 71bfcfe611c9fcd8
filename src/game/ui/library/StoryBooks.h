#pragma once
// The library's story books: the tab with its grid of book covers (only the covers of visible
// rows are built, pooled cells are reused), a cover with its state, progress and dots and its
// unlock, the opened book as a virtualised list of chapter rows, and a chapter row with its
// mission, reward card, claim and story replay inside the main battle.
//
// Covers and rows read the World (the book's story-book entity and the achievement group of the
// same id) once per frame and redraw when what they show changed; their looks are the triggers
// of their animator, and the child of "Looks" named after the trigger is the one shown.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/ui/library/LibraryRules.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace UI::VillageLibrary {

using OpenBookEvent = Engine::UIEvent<const std::string&>;

// Shows the look named by the trigger and fires it on the object's animator (every other look
// hidden, every other trigger reset first). The looks are the children of "Looks" under
// `looksParent`, or under the object itself when none is given (a cover's looks sit in the cover).
void SetLook(Engine::SceneObject* object, const char* trigger, Engine::SceneObject* looksParent = nullptr);

// The World's view of one book: state, claimed chapters and the current chapter's mission.
struct BookView {
    GameEnums::StoryBookState state = GameEnums::StoryBookState::LOCKED;
    std::int32_t lastRewardNo = 0;
    GameEnums::AsmtState mission = GameEnums::AsmtState::none;
    std::int64_t currCnt = 0, maxCnt = 0;
    std::int32_t chapters = 0;
    bool operator==(const BookView&) const = default;
};
BookView ReadBook(const Engine::SceneObject* at, const std::string& storyBookID);
// Whether the chapter (0-based) has stories to replay ("StoryInfo/<book>_<chapter + 1>").
bool HasPlayableStory(const Engine::SceneObject* at, const std::string& storyBookID, std::int32_t chapterIndex);

class StoryBookCell final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/StoryBookCell";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBookCell>(*this); }
    StoryBookCell() = default;
    StoryBookCell(const StoryBookCell& o);
    ~StoryBookCell() override;

    // Authored.
    Engine::ObjectRef CoverPanel, ProgressText, UnlockableCover, Button, BadgeDot, BadgeDotUnlockable;
    // The length of the unlock animation, whose end writes the pending start (real time).
    float UnlockAnimationSeconds = 0.6f;

    OpenBookEvent OpenStoryBookEvent;
    const std::string& StoryBookID() const { return id_; }
    bool IsUnlockPending() const { return pending_; }

    // Fills the cell with a book; Init() resets it for the pool (writing a pending unlock).
    void Init(const std::string& id);
    void Init();
    void OnClickEvent();
    // The end of the unlock animation: the book becomes PLAYING with the reply's start value.
    void OnAnimationFinished();
    // Shown again while an unlock is pending (the library hidden during its animation): the
    // unlock ends now.
    void OnEnable() override {
        if (pending_) OnAnimationFinished();
    }
    void Update() override;

private:
    void Refresh(bool stateChanged);
    void UnlockBook();
    void RequestUnlockBook();
    void Bind();

    std::string id_;
    Engine::SceneObject* cover_ = nullptr;
    BookView shown_;
    bool filled_ = false;
    bool pending_ = false;
    std::int32_t nextStartVal_ = 0;
    Engine::TweenHandle unlockTimer_;
    bool bound_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class StoryBookCellGrid final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBookCellGrid>(*this); }
    StoryBookCellGrid() = default;
    StoryBookCellGrid(const StoryBookCellGrid& o);

    // Authored: the grid's own object is the scrolled content.
    Engine::ObjectRef Viewport, CellGrid;
    Rules::CellLayout Layout;

    OpenBookEvent OpenStoryBookEvent;

    void SetAllStoryBookID(std::vector<std::string> ids);
    void OnSetAllStoryBookID();
    const std::map<std::int32_t, StoryBookCell*>& GetAllStoryBookCell() const { return shown_; }
    std::int32_t Columns() const;
    void UpdateContentSize();
    void UpdateContent();
    // Each time the grid is shown its content is back at the top.
    void OnEnable() override;
    void LateUpdate() override;
    std::size_t PooledCount() const { return pool_.size(); }

private:
    StoryBookCell* TakeCell();
    void ReturnCell(StoryBookCell& cell);
    std::vector<std::string> ids_;
    std::map<std::int32_t, StoryBookCell*> shown_;
    std::vector<StoryBookCell*> pool_;
    Engine::Vector3 lastPos_;
    Engine::Vector2 lastAnchored_, lastViewport_;
};

class StoryBookTab final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBookTab>(*this); }
    StoryBookTab() = default;
    StoryBookTab(const StoryBookTab& o) : Engine::Behaviour(o), StoryBookCellGrid(o.StoryBookCellGrid) {}

    Engine::ObjectRef StoryBookCellGrid;
    OpenBookEvent OpenStoryBookEvent;

    // Every book of the category, in game-data order, from the top of the grid.
    void SetCategory(const std::string& category);
    const std::string& Category() const { return category_; }
    ::UI::VillageLibrary::StoryBookCellGrid* Grid() const;

private:
    std::string category_;
};

class StoryBookChapterRow final : public Engine::Behaviour, public IBtlMgrEventAnyMainBattleRestartedListener {
public:
    static constexpr const char* kTemplate = "VillageLibrary/LibrarySubChapter";
    static constexpr const char* kMainStreamBook = "SB_MAINSTREAM";
    static constexpr const char* kPlayStoryOpener = "storyBookChapterRow/playStory";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoryBookChapterRow>(*this); }
    StoryBookChapterRow() = default;
    StoryBookChapterRow(const StoryBookChapterRow& o);
    ~StoryBookChapterRow() override;

    Engine::ObjectRef MissionText, Slot, ReceiveRewardButton, ReplayButton;

    std::int32_t ChapterIndex() const { return index_; }
    const std::string& StoryBookID() const { return id_; }
    const char* Look() const { return look_; }

    void Init(const std::string& storyBookID, std::int32_t chapterIndex);
    void Init();
    void OnClickReceiveRewardButton();
    void OnClickReplayButton();
    // Asks before the chapter's stories play inside the main battle; `cbFinished` runs after.
    void PlayStory(std::function<void()> cbFinished);
    void OnBtlMgrEventAnyMainBattleRestarted(BattleManagerEntity* entity) override;
    // Shown again with a book: its look again (the animator lost it while hidden).
    void OnEnable() override {
        if (filled_) Refresh();
    }
    void Update() override;

private:
    void Bind();
    void Refresh();
    void UpdateMissionText(const BookView& v);
    void ReceiveReward();
    void ListenRestart(bool on);
    void OnStoriesEnded();

    std::string id_;
    std::int32_t index_ = 0;
    Engine::SceneObject* card_ = nullptr;
    BookView shown_;
    bool filled_ = false;
    const char* look_ = nullptr;
    std::function<void()> afterStory_;
    bool listening_ = false;
    bool bound_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class OpenedStoryBook final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpenedStoryBook>(*this); }
    OpenedStoryBook() = default;
    OpenedStoryBook(const OpenedStoryBook& o);

    Engine::ObjectRef ContentViewport, ContentRectTransform, TitleText;
    Rules::Padding Padding;
    Engine::Vector2 RowSize{800, 120};
    float Gap = 8;

    const std::string& StoryBookID() const { return id_; }
    void Init();
    void Init(const std::string& storyBookID);
    void UpdateContentSize();
    void UpdateContent();
    void LateUpdate() override;
    const std::vector<StoryBookChapterRow*>& Rows() const { return rows_; }

private:
    std::int32_t ChapterCount() const;
    std::string id_;
    std::vector<StoryBookChapterRow*> rows_;
    std::vector<StoryBookChapterRow*> pool_;
    Engine::Vector3 lastPos_;
    Engine::Vector2 lastAnchored_;
};

}  // namespace UI::VillageLibrary
