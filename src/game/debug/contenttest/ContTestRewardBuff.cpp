/*
 * Lists reward buffs per feature twice: as the server reports them and as the client calculates
 * them. The window's start makes the server rows first, then the client rows. Client rows are
 * filled at once, whereas server rows get their lines when their reply arrives, so adding a line
 * has to refresh the layout itself. Both kinds build their text with the same formatter, so equal
 * values read alike.
 */
#include "game/debug/contenttest/ContTestRewardBuff.h"

#include <cmath>
#include <functional>
#include <utility>

#include "game/backend/Reply.h"
#include "game/base/EnumNames.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FieldArenaReplies.h"
#include <nlohmann/json.hpp>

#include "game/protocol/Json.h"
#include "game/protocol/TypedCall.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace RewardBuffKit {

using GameEnums::PsvEffRewardFeature;

// The order here is the order of the rows. Seven features give fourteen rows, seven from the
// server and seven from the client; a feature not listed is not shown.
constexpr PsvEffRewardFeature kFeatures[] = {PsvEffRewardFeature::IDLE,
                                             PsvEffRewardFeature::UNIT_DISASSEM,
                                             PsvEffRewardFeature::INCIDENT,
                                             PsvEffRewardFeature::SCALED_REWARD,
                                             PsvEffRewardFeature::ADD_REWARD_VALU,
                                             PsvEffRewardFeature::MARKET_DISCOUNT,
                                             PsvEffRewardFeature::ASMT_QUEST_BONUS};

// The test tools' session-call port as the typed call path sends through it (test builds only).
struct SessionPort {
    using L2CBFunc = std::function<void(const Q407::Backend::L3FuncRes&)>;
    using L2CBFail = std::function<void()>;
    // False means nothing was sent and neither callback will be run from here; true means only
    // that the request was handed over, not that it succeeded.
    template <class M>
    bool CallSessionAPI(const std::string& cmd, const M& prmFunc, L2CBFunc good, L2CBFail fail) {
        const ToolsEnv& tools = Tools();
        // Both hooks may be unset, so each is tested before it is called.
        if (!tools.callSession || !tools.isTestBuild || !tools.isTestBuild()) return false;
        tools.callSession(cmd, ZR::Proto::Json(prmFunc).dump(), std::move(good), std::move(fail));
        return true;
    }
};

}  // namespace RewardBuffKit

using namespace RewardBuffKit;

// For example, 12.5 rounds to 13 and gives "+13%", while 0.4 rounds to 0 and gives "+%".
std::string RewardBuffLine(const std::string& source, const std::string& rewardType, double value) {
    // The custom format "###": rounded to a whole number (halves away from zero), no leading
    // zeros, and no digit at all for 0.
    const double rounded = std::round(value);
    // Stays empty for zero. A value such as -0.4 rounds to negative zero, which also compares
    // equal to 0 and leaves no digit.
    std::string number;
    if (rounded != 0) number = ZR::Text::Format("{0}", {static_cast<std::int64_t>(rounded)});
    return source + ": " + rewardType + " +" + number + "%";
}

// ---- a row ----

void ContTestAccountRewardBuffContType::AddRewardBuffText(const std::string& text) {
    // Without a line container the text is dropped.
    Engine::SceneObject* lines = gameObject() != nullptr ? BuffTexts.Resolve(*gameObject()) : nullptr;
    if (lines == nullptr) return;
    if (Engine::SceneObject* made = Kit::Instantiate(kLineTemplate, *lines)) Kit::SetFirstText(*made, text);
    // The row grows with its lines, and the list with the row.
    Engine::RebuildLayout(*lines);
    if (gameObject()->parent() != nullptr) Engine::RebuildLayout(*gameObject()->parent());
}

// The heading is set immediately and the lines follow with the reply, so until then the row shows
// its heading alone.
void ContTestAccountRewardBuffContType::StartQueryBuffs(PsvEffRewardFeature feature) {
    const std::string name(ZR::EnumToString(feature));
    if (gameObject() != nullptr) Kit::SetText(ContType.Resolve(*gameObject()), "[SERVER] " + name);
    ZR::Param::FieldTestGetRewardBuffsActive prm;
    prm.rewFeat = name;
    const auto alive = gameObject()->Weak();
    SessionPort port;
    ZR::Proto::Call<ZR::Endpoint::FieldTestGetRewardBuffsActive>(
        port, prm, [this, alive](const ZR::Res::FieldTestGetRewardBuffsActive& r) {
            // The window may have been closed before the reply came.
            if (alive.expired() || !r.IsOK()) return;
            // Counts buffs, not sources: a reply whose sources all have empty lists still gets the
            // no-buff line.
            bool any = false;
            for (const auto& source : r.rewardBuffsBySource)
                for (const auto& buff : source.rewardBuffs) {
                    AddRewardBuffText(RewardBuffLine(source.buffSrc, buff.rewT, buff.value));
                    any = true;
                }
            if (!any) AddRewardBuffText(kNoBuffText);
        });
}

// Works without a request: the buffs are calculated from the local world and the row is complete
// on return.
void ContTestAccountRewardBuffContType::SetFromClient(PsvEffRewardFeature feature) {
    if (gameObject() != nullptr)
        Kit::SetText(ContType.Resolve(*gameObject()), "[CLIENT] " + std::string(ZR::EnumToString(feature)));
    bool any = false;
    if (World::WorldFacade* w = Kit::WorldOf(gameObject()))
        for (const auto& [source, buffs] : World::CalcRewardBuffs(*w, feature))
            for (const auto& [rewardType, value] : buffs) {
                AddRewardBuffText(RewardBuffLine(source, rewardType, value));
                any = true;
            }
    // Also reached when there is no world, so this line alone does not prove that a calculation
    // took place.
    if (!any) AddRewardBuffText(kNoBuffText);
}

// ---- the window ----

void ContTestAccountRewardBuff::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? ContentTypeRows.Resolve(*gameObject()) : nullptr;
    if (rows == nullptr) return;
    // Gives null when the template cannot be instantiated or lacks the row component; the loops
    // below then skip that feature.
    const auto row = [rows]() -> ContTestAccountRewardBuffContType* {
        Engine::SceneObject* made = Kit::Instantiate(ContTestAccountRewardBuffContType::kTemplate, *rows);
        return made != nullptr ? made->GetComponent<ContTestAccountRewardBuffContType>() : nullptr;
    };
    // Replies may arrive in any order without mixing up the list, because the rows already stand
    // in place and each callback writes to its own.
    for (PsvEffRewardFeature feature : kFeatures)
        if (auto* r = row()) r->StartQueryBuffs(feature);
    for (PsvEffRewardFeature feature : kFeatures)
        if (auto* r = row()) r->SetFromClient(feature);
    // Covers the rows and the client's lines; server lines arriving later rebuild the layout as
    // they are added.
    Engine::RebuildLayout(*rows);
}

}  // namespace Debug::ContTest
