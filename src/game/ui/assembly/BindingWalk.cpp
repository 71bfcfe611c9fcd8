#include "game/ui/assembly/BindingWalk.h"

#include "game/ui/assembly/FieldWalk.h"
#include "game/ui/assembly/Provide.h"

#include "game/ui/gear/GearEnv.h"

#include "game/backend/gamelog/SDKHelper.h"

#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/lobby/ProgressMap.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/TakeRewardShips.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/unit/UnitDetailInfo.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace UI::Assembly {

namespace {

// A member the client can leave empty: a pointer, a function, anything that tests as a bool
// but a number or an enumeration (a flag or a count is a setting, never a missing binding).
template <class T>
constexpr bool kCanBeUnbound =
    std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>;

struct Walk {
    std::vector<std::string> unbound;

    template <class T>
    void Check(const char* name, const T& port) {
        if (!static_cast<bool>(port)) unbound.emplace_back(name);
    }

    // Every member of an aggregate that can be unbound, reported as "<name>.<member>" when it
    // is empty, but for the members named optional. An optional name that is no member of the
    // aggregate is reported too, so a renamed member cannot leave a stale exception behind.
    template <class Aggregate>
    void Fields(std::string_view name, const Aggregate& object, std::initializer_list<std::string_view> optional = {}) {
        const auto named = [&](std::string_view field) { return std::string(name) + "." + std::string(field); };
        std::vector<bool> optionalSeen(optional.size(), false);
        ForEachField(object, [&](std::string_view field, const auto& value) {
            const auto exception = std::find(optional.begin(), optional.end(), field);
            if (exception != optional.end()) optionalSeen[exception - optional.begin()] = true;
            if constexpr (kCanBeUnbound<std::remove_cvref_t<decltype(value)>>) {
                if (exception == optional.end() && !static_cast<bool>(value)) unbound.push_back(named(field));
            }
        });
        for (std::size_t i = 0; i < optional.size(); ++i)
            if (!optionalSeen[i]) unbound.push_back(named(optional.begin()[i]) + " (no such member)");
    }

    // The environment the service set holds (the empty one when it holds none).
    template <class Env>
    void Environment(const Engine::ServiceSet& services, std::string_view name,
                     std::initializer_list<std::string_view> optional = {}) {
        Fields(name, Provided<Env>(services), optional);
    }
};

}  // namespace

std::vector<std::string> UnboundScreenPorts(const Engine::ServiceSet& services) {
    const UIBattle* hub = services.Find<UIBattle>();
    Walk w;
    // Every environment the screens read, each by the name its members are reported under. The
    // few members listed as optional have a fallback the screen uses when the member is empty,
    // and the client leaves them so:
    // - the reward popup's hand-over of gacha result lists: the hub's gacha opening shows
    //   nothing for a list of lists, so there is nothing to hand them to;
    // - the icons' sound: played through the sound-effect facade when empty;
    // - the unit detail's game time and level costs: the World's time and the game data's
    //   level table when empty (tests bind their own).
    w.Environment<UI::BattleScreens::ScreenEnv>(services, "ScreenEnv");
    w.Environment<UI::CardEnv>(services, "CardEnv");
    w.Environment<UI::Party::BoardsEnv>(services, "BoardsEnv");
    w.Environment<UI::RewardPopupEnv>(services, "RewardPopupEnv", {"openGachaOpenUI"});
    w.Environment<UI::ProgressMapEnv>(services, "ProgressMapEnv");
    w.Environment<UI::FrameEnv>(services, "FrameEnv");
    w.Environment<UI::TextEnv>(services, "TextEnv");
    w.Environment<UI::Icons::IconEnv>(services, "IconEnv", {"playSfx"});
    w.Environment<UI::Unit::UnitEnv>(services, "UnitEnv", {"gameTime", "levelCost"});
    w.Environment<UI::Gear::GearEnv>(services, "GearEnv");
    w.Environment<UI::Village::BuildingEnv>(services, "BuildingEnv");
    w.Environment<UI::ValuBoardPorts>(services, "ValuBoardPorts");
    w.Environment<UI::Story::StoryEnv>(services, "StoryEnv");
    w.Environment<UI::Social::SocialEnv>(services, "SocialEnv");
    w.Environment<UI::Hall::HallEnv>(services, "HallEnv");
    w.Environment<UI::VillageLibrary::LibraryEnv>(services, "LibraryEnv");
    w.Environment<UI::Shop::ShopEnv>(services, "ShopEnv");
    w.Environment<UI::WorldMap::WorldMapEnv>(services, "WorldMapEnv");
    w.Environment<UI::Dungeon::DungeonEnv>(services, "DungeonEnv");
    w.Environment<UI::SideMenu::SideMenuEnv>(services, "SideMenuEnv");
    // The party panels' environment, made when a panel opens; the unlock test falls back to the
    // World's unlock rows.
    if (const auto* party = services.Find<UI::Party::PartyEnvSource>(); party != nullptr && party->make)
        w.Fields("PartyEnv", party->make(), {"isUnlocked"});
    // The phone's sign-in and push SDKs, which the client's platform binds beside the assembly
    // (PlatformBindings.h).
    w.Fields("SDKHelper", Controllers::SDKHelper::Bindings());
    w.Check("UIBattle", hub);
    if (hub != nullptr) {
        w.Fields("UIBattle.Env", hub->env());
        w.Check("UIBattle.rewardDisplays", hub->GetRewardDisplays());
        w.Check("UIBattle.valuBoardManager", hub->GetValuBoardManager());
        w.Check("UIBattle.idleRewardFlyIn", hub->GetIdleRewardFlyIn());
        auto* mission = hub->gameObject() ? hub->gameObject()->GetComponentInChildren<EffectLayer::TakeMissionQuestRewardCrtl>(true) : nullptr;
        w.Check("TakeMissionQuestRewardCrtl", mission);
        if (mission != nullptr) {
            w.Check("TakeMissionQuestRewardCrtl.bus", mission->Env().bus);
            w.Check("TakeMissionQuestRewardCrtl.content", mission->Env().content);
        }
        w.Check("UIBattle.progressMapManager", hub->GetProgressMapManager());
        w.Check("UIBattle.tooltipManager", hub->GetTooltipManager());
        if (hub->GetTooltipManager() != nullptr) w.Check("TooltipManager.data", hub->GetTooltipManager()->Data());
        w.Check("UIBattle.mainTabToggleBar", hub->GetMainTabToggleBar());
    }
    return w.unbound;
}

}  // namespace UI::Assembly
