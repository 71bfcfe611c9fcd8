#pragma once
// The console's reward-buff window ("ContTest/Account/RewardBuffs"): for every reward feature
// the buffs the game server holds active for the account ("[SERVER] " rows, filled as the
// replies arrive) and then the client's own reckoning from the account's passive effects
// ("[CLIENT] " rows), so that a tester sees where the two disagree. Each row is a
// "ContTest/Account/RewardBuffContType" with one "ContTest/Account/RewardBuffBuffText" line per
// buff, or "(No Buff)".
#include <memory>
#include <string>

#include "game/base/gamedata/RecordEnums.h"
#include "game/debug/contenttest/ContTestFrame.h"

namespace Debug::ContTest {

inline constexpr const char* kNoBuffText = "(No Buff)";

// "{source}: {reward type} +{value}%", the value rounded to a whole number with no digits for a
// value that rounds to 0.
std::string RewardBuffLine(const std::string& source, const std::string& rewardType, double value);

class ContTestAccountRewardBuffContType final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ContTest/Account/RewardBuffContType";
    static constexpr const char* kLineTemplate = "ContTest/Account/RewardBuffBuffText";
    ContTestAccountRewardBuffContType() = default;
    ContTestAccountRewardBuffContType(const ContTestAccountRewardBuffContType& o)
        : Behaviour(o), ContType(o.ContType), BuffTexts(o.BuffTexts) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountRewardBuffContType>(*this);
    }

    Engine::ObjectRef ContType, BuffTexts;

    // Asks the server for the feature's active buffs; the lines come with the reply.
    void StartQueryBuffs(GameEnums::PsvEffRewardFeature feature);
    // The client's reckoning of the feature.
    void SetFromClient(GameEnums::PsvEffRewardFeature feature);
    void AddRewardBuffText(const std::string& text);
};

class ContTestAccountRewardBuff final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/RewardBuffs";
    ContTestAccountRewardBuff() = default;
    ContTestAccountRewardBuff(const ContTestAccountRewardBuff& o)
        : ContTestWindowBase(o), ContentTypeRows(o.ContentTypeRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestAccountRewardBuff>(*this);
    }

    Engine::ObjectRef ContentTypeRows;

    void Start() override;
};

}  // namespace Debug::ContTest
