#pragma once
// The area pass: two story books of chapters ("SB_AREA_PASS", "SB_AREA_PASS2"), each unlocked by
// owning its key item ("ITEM_AREA_PASS", "ITEM_AREA_PASS2"); every chapter is a mission whose
// required value is a field zone, claimed strictly in order with "storybook/finishStoryAsmt".
//
// - GrowUpPass: a windowed scroll list of one row (GrowUpPassRow) per chapter of both books, book
//   one first; rows outside the viewport go back to a pool and are reused as the list scrolls.
// - LocalClearPassList: a windowed list of book one's chapters only (LocalClearPassRow), the
//   current chapter first, then the later ones, then the claimed ones.
// - GrowUpPassItem and AreaPassItem: item cards of the shop that sell the key items and show
//   whether they are owned.
// - Pass: a small component that raises its started event once.
//
// The rows and cards follow the account as it changes: each frame they compare what they show
// (key item counts, the book's claimed count and mission state) with the account and update on a
// change, so a burst of changes in one frame refreshes them once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/shop/MarketItem.h"
#include "game/world/WorldEnums.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI::Shop {

// The key items and books of the area pass.
inline constexpr const char* kAreaPassItem = "ITEM_AREA_PASS";
inline constexpr const char* kAreaPassItem2 = "ITEM_AREA_PASS2";
inline constexpr const char* kAreaPassBook = "SB_AREA_PASS";
inline constexpr const char* kAreaPassBook2 = "SB_AREA_PASS2";
inline constexpr const char* kAreaPassBuyToast = "LOCAL_CLEAR_PASS_ROW_BUY_AREA_PASS";

struct PassPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// What a row shows of its book: the claimed count, the current chapter's mission and the key
// item's count.
struct AreaPassBookView {
    std::int32_t lastRewardNo = 0;
    GameEnums::AsmtState state = GameEnums::AsmtState::doing;
    std::int64_t currCnt = 0, maxCnt = 0;
    std::int32_t keyCount = 0;
    bool operator==(const AreaPassBookView&) const = default;
};
// Read from the World of the hub of `services`.
AreaPassBookView ReadAreaPassBook(Engine::ServiceSet* services, const std::string& storyBookID,
                                  const std::string& keyItemID);

// A shop page that holds the area pass's panels and cards; they hear their own showing.
class AreaPassSubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AreaPassSubTab>(*this); }
    void UpdateContent() override {}
    void OnClickDisplayRefresh() override {}
};

// ---- the grow-up pass ----

class GrowUpPassRow : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Market/GrowUpPassRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GrowUpPassRow>(*this); }
    GrowUpPassRow() = default;
    GrowUpPassRow(const GrowUpPassRow& o);

    // One reward: its panel, the slot the icon is made under and the count text.
    struct RewardIconPanel {
        Engine::ObjectRef Root, RewardIconSlot, RewardCountText;
        Engine::SceneObject* _rewardIcon = nullptr;
        std::shared_ptr<const ZR::Types::Valu::ValuObj> _valuObj;
    };

    std::vector<RewardIconPanel> RewardIconPanels;
    Engine::ObjectRef Animator, AreaNumberText, ProgressButton, ReceiveRewardButton;

    std::int32_t RowIndex = 0;
    std::int32_t ChapterIndex = 0;
    std::string StoryBookID;

    void Start() override;
    // Each showing (its page's included).
    void OnEnable() override { OnShown(); }
    void OnShown();
    void Update() override;

    void Init(std::int32_t rowIndex, const std::string& storyBookID, std::int32_t chapterIndex, const std::string& keyItemID);
    void CleanUp();
    void UpdateState();
    void OnClickProgressButton();
    void OnClickReceiveRewardButton();
    void ReceiveReward();
    void SetStatePending();

    bool IsInitialized() const { return _isInitialized; }
    const char* Shown() const { return shown_; }
    const std::string& KeyItemID() const { return _keyItemID; }

private:
    void Bind();
    void InitPanel(RewardIconPanel& panel, std::shared_ptr<const ZR::Types::Valu::ValuObj> valu);
    void ClearPanel(RewardIconPanel& panel);
    void Trigger(const char* trigger);
    std::string _keyItemID;
    bool _isInitialized = false;
    bool bound_ = false;
    const char* shown_ = nullptr;
    AreaPassBookView seen_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class GrowUpPass : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GrowUpPass>(*this); }
    GrowUpPass() = default;
    GrowUpPass(const GrowUpPass& o);

    Engine::ObjectRef ScrollRect, Viewport, Content;
    PassPadding Padding;
    Engine::Vector2 RowSize{600, 120};
    float Gap = 8;

    void Start() override;
    // Each showing (its page's included).
    void OnEnable() override { OnShown(); }
    void OnShown();
    void Update() override;
    void LateUpdate() override;

    void Init(std::vector<std::string> storyBookIDs, std::vector<std::string> keyItemIDs);
    void CleanUp();
    void UpdateContentSize();
    void UpdateContent();
    GrowUpPassRow* GetBeginnersQuestRow();
    void ReturnBeginnersQuestRow(GrowUpPassRow& row);

    // The rows shown, by display index.
    const std::vector<std::pair<std::int32_t, GrowUpPassRow*>>& Rows() const { return _growUpPassRows; }
    std::size_t PooledRows() const { return _growUpPassRowPool.size(); }

private:
    struct Entry {
        std::size_t book;
        std::int32_t chapter;
    };
    std::vector<Entry> Entries() const;
    std::vector<std::string> _storyBookIDs, _keyItemIDs;
    std::vector<GrowUpPassRow*> _growUpPassRowPool;
    std::vector<std::pair<std::int32_t, GrowUpPassRow*>> _growUpPassRows;
    std::vector<std::int32_t> claimed_;
    bool started_ = false;
    Engine::Vector2 lastAnchored_{};
    Engine::Vector3 lastPos_{};
};

// A card selling a key item of the grow-up pass: its purchase panel while not owned, its purchased
// panel when owned; the second pass's card stays locked until the first is owned and book one is
// fully claimed.
class GrowUpPassItem : public MarketItem {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GrowUpPassItem>(*this); }
    GrowUpPassItem() = default;
    GrowUpPassItem(const GrowUpPassItem& o);

    std::string ItemID;
    Engine::ObjectRef PurchasePanel, PurchasedPanel, LockPanel, PurchasedPanelAnimator;

    void Start() override;
    void Update() override;
    void UpdateBuyButtonPanelState();

private:
    std::array<std::int32_t, 2> counts_{-1, -1};
    AreaPassBookView bookOne_;
    bool watching_ = false;
};

// ---- the local clear pass ----

class LocalClearPassRow : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Market/LocalClearPassRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LocalClearPassRow>(*this); }
    LocalClearPassRow() = default;
    LocalClearPassRow(const LocalClearPassRow& o);

    Engine::ObjectRef MissionText, MissionCountText, Slot, Animator, ProgressButton, ReceiveRewardButton, UILock;

    std::int32_t ChapterIndex = 0;
    std::string StoryBookID;

    void Start() override;
    // Each showing (its page's included).
    void OnEnable() override { OnShown(); }
    void OnShown();
    void Update() override;

    void Init();
    void Init(const std::string& storyBookID, std::int32_t chapterIndex);
    void UpdateState();
    void UpdateMissionText();
    void UpdateMissionCountText();
    void UpdateUnlockIcon();
    void OnClickProgressButton();
    void OnClickReceiveRewardButton();
    void ReceiveReward();
    void SetStatePending();

    bool Bound() const { return !StoryBookID.empty(); }
    const char* Shown() const { return shown_; }
    Engine::SceneObject* ValuCard() const { return _valuCard; }

private:
    void Bind();
    void Trigger(const char* trigger);
    Engine::SceneObject* _valuCard = nullptr;
    bool bound_ = false;
    const char* shown_ = nullptr;
    AreaPassBookView seen_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class LocalClearPassList : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LocalClearPassList>(*this); }
    LocalClearPassList() = default;
    LocalClearPassList(const LocalClearPassList& o);

    Engine::ObjectRef ScrollRect, ContentViewport, ContentRectTransform;
    PassPadding Padding;
    Engine::Vector2 RowSize{600, 120};
    float Gap = 8;

    void Start() override;
    // Each showing (its page's included).
    void OnEnable() override { OnShown(); }
    void OnShown();
    void Update() override;
    void LateUpdate() override;

    void Init();
    void Init(const std::string& storyBookID);
    void UpdateContentSize();
    void UpdateContent();
    LocalClearPassRow* GetBeginnersQuestRow();
    void ReturnBeginnersQuestRow(LocalClearPassRow& row);

    // The rows shown, by display position.
    const std::vector<std::pair<std::int32_t, LocalClearPassRow*>>& Rows() const { return _allStoryBookChapterRow; }

private:
    std::int32_t ChapterCount() const;
    std::string _storyBookID;
    std::vector<LocalClearPassRow*> _beginnersQuestRowPool;
    std::vector<std::pair<std::int32_t, LocalClearPassRow*>> _allStoryBookChapterRow;
    std::int32_t claimed_ = -1;
    bool started_ = false;
    Engine::Vector2 lastAnchored_{};
    Engine::Vector3 lastPos_{};
};

// The area pass's card: its buy panel shows while "ITEM_AREA_PASS" is not owned.
class AreaPassItem : public MarketItem {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AreaPassItem>(*this); }
    AreaPassItem() = default;
    AreaPassItem(const AreaPassItem& o);

    Engine::ObjectRef BuyButtonPanel;

    void Start() override;
    void Update() override;
    void UpdateBuyButtonPanelState();

private:
    std::int32_t count_ = -1;
    bool watching_ = false;
};

// Raises its started event once, when it starts.
class Pass : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Pass>(*this); }
    Pass() = default;
    Pass(const Pass& o) : Engine::Behaviour(o) {}
    Engine::UIEvent<> StartedEvent;
    void Start() override;

private:
    bool started_ = false;
};

}  // namespace UI::Shop
