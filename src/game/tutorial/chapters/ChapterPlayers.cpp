#include "game/tutorial/chapters/ChapterPlayers.h"

#include <string_view>

#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldProgress.h"
#include "game/world/WorldUnlocks.h"
// The relic, gear and enchant chapters' rules.
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/tutorial/TutorialSection.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldRelics.h"
// The mission, embassy development and incident quick battle chapters' rules.
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/world/WorldEmbassy.h"
// The train station's gacha chapters' rules.
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldGacha.h"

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
    const UI::IStoryPlayer* stories = t.GetStoryPlayer();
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

// The relic chapter: the concert hall is open and no relic is displayed in any region and part.
bool Ready024(ITutorialToolkit& t) { return Unlocked(t, "concert_open"); }
bool NoRelicDisplayed(ITutorialToolkit& t) {
    World::WorldFacade* w = WorldOf(t);
    if (!w) return false;
    for (std::int32_t r = 0; r <= static_cast<std::int32_t>(GameEnums::Region::OUTLAW); ++r)
        for (GameEnums::RelicPart part : {GameEnums::RelicPart::RA, GameEnums::RelicPart::RB, GameEnums::RelicPart::RC})
            if (World::GetUserRelicIn(*w, static_cast<GameEnums::Region>(r), part)) return false;
    return true;
}
// The gear chapters: the unit detail window shows its equipment tab and its unit wears, in the
// order part C, part B, part A, a gear whose grade reaches `threshold`.
bool ShownUnitWearsGear(ITutorialToolkit& t, GameEnums::GradeName threshold) {
    World::WorldFacade* w = WorldOf(t);
    Engine::SceneObject* o = FindByPath(t.GetUIRoot(), "BattleSceneUI/MenuWinBase/UnitDetailInfo");
    auto* window = o ? o->GetComponent<UI::Unit::UnitDetailInfo>() : nullptr;
    if (!w || !window || !o->activeInHierarchy() ||
        window->ActiveTabType != UI::Unit::UnitDetailInfo::TabType::Equipment)
        return false;
    WorldEntity* unit = ContextsExtensions::GetEntityWithId(w->Context(), window->GetUnitEid());
    if (!unit) return false;
    for (GameEnums::GearPart part : {GameEnums::GearPart::GC, GameEnums::GearPart::GB, GameEnums::GearPart::GA}) {
        const std::string guid = World::WorldFacade::GetUnitGearGuidForPart(*unit, part).value_or(std::string());
        WorldEntity* gear = guid.empty() ? nullptr : ContextsExtensions::GetEntityWithWorldGearGuid(w->Context(), guid);
        const auto* row = gear && gear->hasWorldGDGear() ? gear->worldGDGear().GDGear : nullptr;
        if (row && static_cast<std::int32_t>(row->GradeName()) >= static_cast<std::int32_t>(threshold)) return true;
    }
    return false;
}
bool Ready028(ITutorialToolkit& t) {
    return Unlocked(t, "gear_upgrade") && ShownUnitWearsGear(t, GameEnums::GradeName::Rare);
}
bool Ready029(ITutorialToolkit& t) {
    return Unlocked(t, "gear_enchant") && ShownUnitWearsGear(t, GameEnums::GradeName::Epic);
}

// The missions chapter: the lobby's missions are open.
bool Ready020(ITutorialToolkit& t) { return Unlocked(t, "mission_open"); }
// The embassy development chapter: some region (in enumeration order) has grown to level 10, and
// the embassy shows without its development popup over it.
bool Ready031(ITutorialToolkit& t) {
    World::WorldFacade* w = WorldOf(t);
    if (!w) return false;
    bool developed = false;
    for (std::int32_t r = 0; r <= static_cast<std::int32_t>(GameEnums::Region::OUTLAW) && !developed; ++r) {
        WorldEntity* e = World::GetEmbassyRegionEntity(*w, static_cast<GameEnums::Region>(r));
        developed = e && e->hasWorldEmbassyRegionGrowth() && e->worldEmbassyRegionGrowth().Level >= 10;
    }
    UI::UIBattle* hub = t.GetBattleSceneUI();
    return developed && hub && hub->IsWindowOfTypeVisible<UI::Village::Embassy::Embassy>() &&
           !hub->IsWindowOfTypeVisible<UI::Village::Embassy::EmbassyDevelopedPopup>();
}
// The incident quick battle chapter: the incident lobby shows with no modal over the hub and its
// auto-finish button is not darkened.
bool Ready049(ITutorialToolkit& t) {
    UI::UIBattle* hub = t.GetBattleSceneUI();
    if (!Unlocked(t, "incident_quick_battle") || !hub || hub->IsAnyModalUIOpen()) return false;
    auto* lobby = hub->IsWindowOfTypeObject<UI::Incident::IncidentDungeonLobby>();
    auto* button =
        lobby && lobby->gameObject()
            ? lobby->AutoFinishButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*lobby->gameObject())
            : nullptr;
    return button && button->State() != UI::ButtonComponents::DarkableButtonComponents::ButtonState::Dark;
}

// The friend train's chapter: the friend train is open. It is playable while its gift of friend
// points is still to come, or while the account can pay a single pull of the friend train (the
// first menu of the game data's first friend train row, at the cost the account would pay now).
bool Ready021(ITutorialToolkit& t) { return Unlocked(t, "station_friend_gatch"); }
bool FriendPullPayable(ITutorialToolkit& t) {
    World::WorldFacade* w = WorldOf(t);
    if (!w) return false;
    if (!World::IsOneTimeRewardTaken(*w, "TUTO_GIVE_FRIEND_GACHA_TICKET")) return true;
    const GameData::JsonObject::IGameData* data = w->GameData();
    if (!data) return false;
    for (const auto* train : data->GetList<GameData::JsonObject::GachaTrainType>()) {
        if (train->id != GameData::JsonObject::GachaTrainType::FreeTrainID) continue;
        const auto menus = train->Menus();
        const GameData::JsonObject::GachaRun* run = menus.empty() ? nullptr : menus.front()->RunOne;
        if (!run) return false;
        const ZR::Types::Valu::ValuPtr cost = run->GetCostValu(World::GetCurrentCostNoForGacha(*w, *run));
        return cost && World::HasConsumable(*w, *cost);
    }
    return false;
}
// The pickup train's chapter: the pickup train is open.
bool Ready022(ITutorialToolkit& t) { return Unlocked(t, "station_pickup_gatch"); }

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
    // The relic, gear upgrade and enchant chapters.
    {"TUT_024", true, Ready024, NoRelicDisplayed},
    {"TUT_028", false, Ready028, nullptr},
    {"TUT_029", false, Ready029, nullptr},
    // The chapters over the missions, the embassy's development and the incident's quick battle.
    // The train station's friend and pickup trains.
    {"TUT_021", true, Ready021, FriendPullPayable},
    {"TUT_022", true, Ready022, nullptr},
    {"TUT_020", true, Ready020, nullptr},
    {"TUT_031", false, Ready031, nullptr},
    {"TUT_049", false, Ready049, nullptr},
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
