#include "game/tutorial/chapters/ChapterPlayers.h"

#include <string_view>

#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldProgress.h"
#include "game/world/WorldUnlocks.h"

namespace ZR::Tutorial {

namespace {

World::WorldFacade* WorldOf(ITutorialToolkit& t) { return t.GetWorldContext(); }

template <int Area, int Wave>
bool WaveNotCleared(ITutorialToolkit& t) {
    World::WorldFacade* w = WorldOf(t);
    return w && !World::IsFieldWaveCleared(*w, Area, Wave);
}

template <int Area, int Wave>
bool WaveCleared(ITutorialToolkit& t) {
    World::WorldFacade* w = WorldOf(t);
    return w && World::IsFieldWaveCleared(*w, Area, Wave);
}

bool Unlocked(ITutorialToolkit& t, std::string_view key) {
    World::WorldFacade* w = WorldOf(t);
    return w && World::IsUnlocked(*w, key);
}

// The number of the player's units (entities with a game-data unit and a guid).
std::size_t PlayerUnitCount(World::WorldFacade& w) {
    return w.Context()
        .GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()}))
        .GetEntities()
        .size();
}

bool Ready001A(ITutorialToolkit& t) { return WaveNotCleared<1, 1>(t); }
bool Ready001D(ITutorialToolkit& t) { return Unlocked(t, "bottom_unit"); }
bool Ready012(ITutorialToolkit& t) {
    if (!Unlocked(t, "standby_deck_slot")) return false;
    World::WorldFacade* w = WorldOf(t);
    if (!w || PlayerUnitCount(*w) < 3) return false;
    return t.IsZoneEnterPopupVisible();
}
// The bench lesson pauses the battle and teaches a swap, so it waits for a battle that is still
// fighting and for no story over it: the field battle screen also shows under the victory story,
// where a lesson would stand paused beneath the story and could teach no swap after it.
bool Ready013(ITutorialToolkit& t) {
    if (!t.MainBattleBenchHoldsUnit() || !t.IsFieldBattleScreenVisible() || !t.IsMainBattleInCombat()) return false;
    const ZR::IStoryPlayer* stories = t.GetStoryPlayer();
    return stories == nullptr || !stories->IsBusy();
}
bool Ready039(ITutorialToolkit& t) {
    return Unlocked(t, "x2_speed_up") && t.IsMainBattleInCombat() && t.IsFieldBattleScreenVisible();
}
bool Ready040(ITutorialToolkit& t) {
    return Unlocked(t, "x3_speed_up") && t.IsMainBattleInCombat() && t.IsFieldBattleScreenVisible();
}
bool Ready050(ITutorialToolkit& t) { return WaveCleared<1, 8>(t) && t.IsZoneEnterPopupVisible(); }
bool Ready002(ITutorialToolkit& t) { return Unlocked(t, "mailbox_open"); }
bool Ready004(ITutorialToolkit& t) { return Unlocked(t, "station_open"); }
bool Ready005(ITutorialToolkit& t) { return Unlocked(t, "market_open"); }
bool Ready007(ITutorialToolkit& t) { return Unlocked(t, "friend_open"); }
bool Ready010(ITutorialToolkit& t) { return Unlocked(t, "hall_open"); }
bool Ready015(ITutorialToolkit& t) { return Unlocked(t, "embassy_open"); }
bool ZoneEnterPopupShown(ITutorialToolkit& t) { return t.IsZoneEnterPopupVisible(); }

constexpr ChapterRule kRules[] = {
    {"TUT_001_A", true, Ready001A, WaveNotCleared<1, 1>},
    {"TUT_001_B", true, nullptr, WaveNotCleared<1, 2>},
    {"TUT_001_C", true, nullptr, nullptr},
    {"TUT_001_D", true, Ready001D, nullptr},
    {"TUT_001_E", true, nullptr, WaveNotCleared<1, 3>},
    {"TUT_001_G", true, nullptr, WaveNotCleared<1, 4>},
    {"TUT_001_H", true, nullptr, WaveNotCleared<1, 5>},
    {"TUT_001_I", true, nullptr, WaveNotCleared<1, 5>},
    {"TUT_001_J", true, nullptr, WaveNotCleared<1, 6>},
    {"TUT_001_K", true, nullptr, WaveNotCleared<1, 6>},
    {"TUT_002", true, Ready002, nullptr},
    {"TUT_004", true, Ready004, nullptr},
    {"TUT_005", true, Ready005, nullptr},
    {"TUT_007", true, Ready007, nullptr},
    {"TUT_010", true, Ready010, nullptr},
    {"TUT_015", true, Ready015, nullptr},
    {"TUT_012", false, Ready012, nullptr},
    {"TUT_013", false, Ready013, nullptr},
    {"TUT_039", false, Ready039, nullptr},
    {"TUT_040", false, Ready040, nullptr},
    // Starts over the zone-enter popup, a menu, so the calm lobby is not asked.
    {"TUT_050", false, Ready050, WaveNotCleared<1, 9>},
    {"TUT_051", false, ZoneEnterPopupShown, WaveNotCleared<2, 4>},
    {"TUT_052", false, ZoneEnterPopupShown, WaveNotCleared<2, 7>},
};

}  // namespace

const ChapterRule* FindChapterRule(const std::string& tutorialID) {
    for (const ChapterRule& r : kRules)
        if (tutorialID == r.tutorialID) return &r;
    return nullptr;
}

bool ChapterTutorialPlayer::IsReady() {
    if (!toolkit_) return false;
    if (rule_.calmLobby && !M3TutorialPlayer::IsReady()) return false;
    return !rule_.ready || rule_.ready(*toolkit_);
}

bool ChapterTutorialPlayer::IsPlayable() { return !rule_.playable || (toolkit_ && rule_.playable(*toolkit_)); }

std::unique_ptr<TutorialPlayer> CreateChapterPlayer(const std::string& tutorialID) {
    const ChapterRule* rule = FindChapterRule(tutorialID);
    if (!rule) return nullptr;
    return std::make_unique<ChapterTutorialPlayer>(*rule, ChapterTemplatePath(tutorialID));
}

}  // namespace ZR::Tutorial
