#pragma once
// The console's miscellaneous windows, each a list of game-data records as buttons: exchanges
// ("ContTest/Misc/Exchange": a press pays the exchange's cost at the server for its valuables),
// one-time rewards ("ContTest/Misc/OTReward": a press takes the reward, once), the main story's
// chapters ("ContTest/Misc/StoryMain": a press opens the chapter) and a chapter's stories
// ("ContTest/Misc/StoryChapter": a press plays the story with the idle battle hidden meanwhile).
#include <memory>
#include <string>

#include "game/debug/contenttest/ContTestFrame.h"

namespace Debug::ContTest {

inline constexpr const char* kMainStoryBook = "SB_MAINSTREAM";
inline constexpr const char* kExchangeLoading = "exchange/exchange";
inline constexpr const char* kTakeRewardLoading = "oneTimeReward/takeReward";

class ContTestMiscExchange final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Misc/Exchange";
    static constexpr const char* kButtonTemplate = "ContTest/Misc/MiscButton";
    ContTestMiscExchange() = default;
    ContTestMiscExchange(const ContTestMiscExchange& o) : ContTestWindowBase(o), ExchangeRows(o.ExchangeRows) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestMiscExchange>(*this); }

    Engine::ObjectRef ExchangeRows;

    void Start() override;
    void OnExchangeButtonPressed(const ContTestButtonParams& prms);
};

class ContTestMiscOTReward final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Misc/OTReward";
    static constexpr const char* kButtonTemplate = "ContTest/Misc/MiscButton";
    ContTestMiscOTReward() = default;
    ContTestMiscOTReward(const ContTestMiscOTReward& o) : ContTestWindowBase(o), OTRewardButtons(o.OTRewardButtons) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestMiscOTReward>(*this); }

    Engine::ObjectRef OTRewardButtons;

    void Start() override;
    void OnTakeRewardButtonPressed(const ContTestButtonParams& prms);
};

class ContTestMiscStoryMain final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Misc/StoryMain";
    static constexpr const char* kButtonTemplate = "ContTest/Misc/StoryChapterButton";
    ContTestMiscStoryMain() = default;
    ContTestMiscStoryMain(const ContTestMiscStoryMain& o)
        : ContTestWindowBase(o), StoryMainRows(o.StoryMainRows), StoryBookID(o.StoryBookID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestMiscStoryMain>(*this); }

    Engine::ObjectRef StoryMainRows;
    std::string StoryBookID;  // authored; read by nothing

    void Start() override;
    void OnItemCategoryButtonPressed(const ContTestButtonParams& prms);
};

class ContTestMiscStoryChapter final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Misc/StoryChapter";
    static constexpr const char* kButtonTemplate = "ContTest/Misc/StoryIDButton";
    ContTestMiscStoryChapter() = default;
    ContTestMiscStoryChapter(const ContTestMiscStoryChapter& o)
        : ContTestWindowBase(o), TitleText(o.TitleText), StoryIDRows(o.StoryIDRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestMiscStoryChapter>(*this);
    }

    Engine::ObjectRef TitleText, StoryIDRows;

    void SetStoryInfo(const std::string& storyBookID, std::int32_t chapter);
    void OnStoryIDButtonPressed(const ContTestButtonParams& prms);
};

}  // namespace Debug::ContTest
