#pragma once
// The console's account cheat window ("ContTest/Account/Cheat": one button per enabled cheat,
// each one test endpoint that grows the whole account) and its account information window
// ("ContTest/Account/AccInfo": the own user and hero growth, with stacked experience added by a
// test endpoint, the hero levelled up with it, the nickname, greeting and portrait changed and
// the account stopped through the ordinary endpoints).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestFrame.h"

class WorldContext;
class WorldEntity;

namespace Debug::ContTest {

inline constexpr const char* kAddAllUnitsLoading = "player/testAddAllUnits";
inline constexpr const char* kFullGrowthAllLoading = "unit/cheat_fullGrowthAll";
inline constexpr const char* kCheatRebootText = "Cheat done. please reboot to make all cheats applied.";
inline constexpr const char* kMailSentText = "[테스트] 메일이 발송되었습니다. (메일함 확인)";
inline constexpr const char* kBadNumberText = "[TEST] 올바른 숫자를 입력하세요";
inline constexpr const char* kNoExpStackedText = "[TEST] 업데이트할 expStacked 없음.";
inline constexpr const char* kGreetingTooLongText = "[TEST] 소개 너무 김";

class ContTestAccountCheat final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/Cheat";
    static constexpr const char* kButtonTemplate = "ContTest/Account/CheatButton";
    enum class CheatMenu : std::int32_t {
        UnitAddAll = 0,
        UnitFillAll = 1,
        UnitLevelUpAll = 2,
        UnitUpPsvLvUpAll = 3,
        UnitPutGearAll = 4,
        AllAchievement = 5,
        EmbassyFull = 6,
        SendTestMessage = 7,
    };

    ContTestAccountCheat();
    ContTestAccountCheat(const ContTestAccountCheat& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestAccountCheat>(*this); }

    Engine::ObjectRef CheatButtons;

    void Start() override;
    void OnCheatButtonPressed(const ContTestButtonParams& prms);
    void CallAddAllUnits(bool missingOnly);
    void CallCheatAllUnits(bool levelUp, bool upPsvLvUp, bool addGear);
    const std::map<CheatMenu, std::string>& menuName() const { return _menuName; }
    const std::vector<CheatMenu>& cheatsEnabled() const { return _cheatsEnabled; }

private:
    void Run(CheatMenu cheat);
    std::map<CheatMenu, std::string> _menuName;
    std::vector<CheatMenu> _cheatsEnabled;
};

class ContTestAccountInfo final : public ContTestWindowBase,
                                  public IWorldHeroGrowthAnyLevelListener,
                                  public IWorldHeroGrowthAnyExpStackedListener,
                                  public IWorldUserAnyPortraitListener {
public:
    static constexpr const char* kPath = "Account/AccInfo";
    static constexpr const char* kLevelUpPopup = "OptionMenu/AccountLevelUpPopup";
    ContTestAccountInfo() = default;
    ContTestAccountInfo(const ContTestAccountInfo& o);
    ~ContTestAccountInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestAccountInfo>(*this); }

    Engine::ObjectRef GameUserID, Nickname, NewNickname, Greeting, NewGreeting, Portrait, HeroLevel, HeroExp,
        HeroExpToAdd, HeroExpStacked;

    // The account's id, nickname and greeting once, at its start.
    void Start() override;
    // Each time it is shown it listens to the hero's level, stacked experience and portrait and
    // shows them; hidden, it stops listening.
    void OnEnable() override;
    void OnDisable() override { StopListening(); }
    void UpdateHeroLevelInfo();
    void UpdateUserPortrait();
    void OnHeroExpAddButtonPressed();
    void OnHeroLevelUpdateButtonPressed();
    void OnChangeNicknameButtonPressed();
    void OnChangeGreetingButtonPressed();
    void OnSetPortraitButtonPressed();
    void OnStopAccountButtonPressed();

    void OnWorldHeroGrowthAnyLevel(WorldEntity*, int32_t) override { UpdateHeroLevelInfo(); }
    void OnWorldHeroGrowthAnyExpStacked(WorldEntity*, int32_t) override { UpdateHeroLevelInfo(); }
    void OnWorldUserAnyPortrait(WorldEntity*, const std::string&) override { UpdateUserPortrait(); }

    // Picks the portrait index in [0, count) (none: the shared random helper).
    std::function<std::int32_t(std::int32_t count)> pickPortrait;

private:
    void StopListening();
    void SetText(const Engine::ObjectRef& ref, const std::string& text);
    std::string InputText(const Engine::ObjectRef& ref) const;
    void ClearInput(const Engine::ObjectRef& ref);
    WorldContext* listenerContext_ = nullptr;
    WorldEntity* listenerE_ = nullptr;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace Debug::ContTest
