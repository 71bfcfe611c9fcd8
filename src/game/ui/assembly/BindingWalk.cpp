#include "game/ui/assembly/BindingWalk.h"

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

namespace UI::Assembly {

namespace {

struct Walk {
    std::vector<std::string> unbound;
    template <class T>
    void Check(const char* name, const T& port) {
        if (!static_cast<bool>(port)) unbound.emplace_back(name);
    }
};

}  // namespace

std::vector<std::string> UnboundScreenPorts(const Engine::ServiceSet& services) {
    const UIBattle* hub = services.Find<UIBattle>();
    Walk w;
    {
        const auto e = Provided<UI::BattleScreens::ScreenEnv>(services);
        w.Check("ScreenEnv.contexts", e.contexts);
        w.Check("ScreenEnv.world", e.world);
        w.Check("ScreenEnv.unitHelper", e.unitHelper);
        w.Check("ScreenEnv.random", e.random);
        w.Check("ScreenEnv.time", e.time);
        w.Check("ScreenEnv.assets", e.assets);
        w.Check("ScreenEnv.clock", e.clock);
        w.Check("ScreenEnv.playStories", e.playStories);
        w.Check("ScreenEnv.openCommonValuPopup", e.openCommonValuPopup);
    }
    {
        const auto e = Provided<UI::CardEnv>(services);
        w.Check("CardEnv.assets", e.assets);
        w.Check("CardEnv.world", e.world);
        w.Check("CardEnv.facade", e.facade);
        w.Check("CardEnv.unitHelper", e.unitHelper);
        w.Check("CardEnv.inst", e.inst);
        w.Check("CardEnv.text", e.text);
        w.Check("CardEnv.gameData", e.gameData);
        w.Check("CardEnv.queries", e.queries);
        w.Check("CardEnv.input", e.input);
        w.Check("CardEnv.events", e.events);
        w.Check("CardEnv.clock", e.clock);
        w.Check("CardEnv.pushMenu", e.pushMenu);
        w.Check("CardEnv.openRequireUnlockToast", e.openRequireUnlockToast);
        w.Check("CardEnv.battle", e.battle);
        w.Check("CardEnv.battleManager", e.battleManager);
        w.Check("CardEnv.openManageParty", e.openManageParty);
    }
    {
        const auto e = Provided<UI::Party::BoardsEnv>(services);
        w.Check("BoardsEnv.world", e.world);
        w.Check("BoardsEnv.unitHelper", e.unitHelper);
        w.Check("BoardsEnv.assets", e.assets);
        w.Check("BoardsEnv.text", e.text);
        w.Check("BoardsEnv.hub", e.hub);
        w.Check("BoardsEnv.cards", e.cards);
        w.Check("BoardsEnv.playSfx", e.playSfx);
    }
    {
        const auto e = Provided<UI::RewardPopupEnv>(services);
        w.Check("RewardPopupEnv.hub", e.hub);
        w.Check("RewardPopupEnv.bus", e.bus);
        w.Check("RewardPopupEnv.world", e.world);
        w.Check("RewardPopupEnv.input", e.input);
        w.Check("RewardPopupEnv.text", e.text);
        w.Check("RewardPopupEnv.playSfx", e.playSfx);
    }
    {
        const auto e = Provided<UI::ProgressMapEnv>(services);
        w.Check("ProgressMapEnv.gameData", e.gameData);
        w.Check("ProgressMapEnv.world", e.world);
        w.Check("ProgressMapEnv.instantiate", e.instantiate);
    }
    {
        const auto e = Provided<UI::FrameEnv>(services);
        w.Check("FrameEnv.world", e.world);
        w.Check("FrameEnv.events", e.events);
        w.Check("FrameEnv.assets", e.assets);
        w.Check("FrameEnv.hub", e.hub);
        w.Check("FrameEnv.input", e.input);
        w.Check("FrameEnv.clock", e.clock);
        w.Check("FrameEnv.pointerInput", e.pointerInput);
        w.Check("FrameEnv.btlMgrListenerUI", e.btlMgrListenerUI);
    }
    {
        const auto e = Provided<UI::TextEnv>(services);
        w.Check("TextEnv.text", e.text);
        w.Check("TextEnv.fonts", e.fonts);
    }
    {
        const auto e = Provided<UI::Icons::IconEnv>(services);
        w.Check("IconEnv.assets", e.assets);
        w.Check("IconEnv.gameData", e.gameData);
        w.Check("IconEnv.world", e.world);
        w.Check("IconEnv.events", e.events);
        w.Check("IconEnv.clock", e.clock);
    }
    {
        const auto e = Provided<UI::Unit::UnitEnv>(services);
        w.Check("UnitEnv.contexts", e.contexts);
        w.Check("UnitEnv.world", e.world);
        w.Check("UnitEnv.unitHelper", e.unitHelper);
        w.Check("UnitEnv.unscaledDeltaTime", e.unscaledDeltaTime);
        w.Check("UnitEnv.playSound", e.playSound);
        w.Check("UnitEnv.toast", e.toast);
        w.Check("UnitEnv.toastNotEnough", e.toastNotEnough);
        w.Check("UnitEnv.pushModal", e.pushModal);
        w.Check("UnitEnv.bus", e.bus);
        w.Check("UnitEnv.makeIcon", e.makeIcon);
        w.Check("UnitEnv.openRoleTooltip", e.openRoleTooltip);
        w.Check("UnitEnv.openRegionTooltip", e.openRegionTooltip);
        w.Check("UnitEnv.openSkillTooltip", e.openSkillTooltip);
        w.Check("UnitEnv.openPassiveTooltip", e.openPassiveTooltip);
        w.Check("UnitEnv.loadBody", e.loadBody);
        w.Check("UnitEnv.makeTemplate", e.makeTemplate);
    }
    {
        const auto e = Provided<UI::Gear::GearEnv>(services);
        w.Check("GearEnv.contexts", e.contexts);
        w.Check("GearEnv.world", e.world);
        w.Check("GearEnv.unitHelper", e.unitHelper);
        w.Check("GearEnv.playSound", e.playSound);
        w.Check("GearEnv.toast", e.toast);
        w.Check("GearEnv.pushModal", e.pushModal);
        w.Check("GearEnv.makeUI", e.makeUI);
        w.Check("GearEnv.makeImage", e.makeImage);
        w.Check("GearEnv.makePath", e.makePath);
        w.Check("GearEnv.openLoading", e.openLoading);
        w.Check("GearEnv.closeLoading", e.closeLoading);
        w.Check("GearEnv.text", e.text);
        w.Check("GearEnv.bus", e.bus);
        w.Check("GearEnv.unscaledDeltaTime", e.unscaledDeltaTime);
        w.Check("GearEnv.openRelicSale", e.openRelicSale);
        w.Check("GearEnv.openRewards", e.openRewards);
    }
    {
        const auto e = Provided<UI::Village::BuildingEnv>(services);
        w.Check("BuildingEnv.world", e.world);
        w.Check("BuildingEnv.text", e.text);
        w.Check("BuildingEnv.valuName", e.valuName);
        w.Check("BuildingEnv.playSound", e.playSound);
        w.Check("BuildingEnv.playInsertSfx", e.playInsertSfx);
        w.Check("BuildingEnv.stopInsertSfx", e.stopInsertSfx);
        w.Check("BuildingEnv.openShop", e.openShop);
        w.Check("BuildingEnv.showingValu", e.showingValu);
        w.Check("BuildingEnv.unscaledDeltaTime", e.unscaledDeltaTime);
        w.Check("BuildingEnv.unitDefaultPower", e.unitDefaultPower);
        w.Check("BuildingEnv.showValu", e.showValu);
    }
    {
        const auto e = Provided<UI::ValuBoardPorts>(services);
        w.Check("ValuBoardPorts.openValuInfo", e.openValuInfo);
        w.Check("ValuBoardPorts.openOptionMenu", e.openOptionMenu);
        w.Check("ValuBoardPorts.showUnlockRequiredToast", e.showUnlockRequiredToast);
        w.Check("ValuBoardPorts.openJewelShop", e.openJewelShop);
    }
    {
        const auto e = Provided<UI::Story::StoryEnv>(services);
        w.Check("StoryEnv.assets", e.assets);
        w.Check("StoryEnv.clock", e.clock);
    }
    {
        const auto e = Provided<UI::Social::SocialEnv>(services);
        w.Check("SocialEnv.contexts", e.contexts);
        w.Check("SocialEnv.world", e.world);
        w.Check("SocialEnv.unitHelper", e.unitHelper);
        w.Check("SocialEnv.assets", e.assets);
        w.Check("SocialEnv.goHashForNow", e.goHashForNow);
        w.Check("SocialEnv.language", e.language);
        w.Check("SocialEnv.pushMenu", e.pushMenu);
        w.Check("SocialEnv.pushModal", e.pushModal);
        w.Check("SocialEnv.toast", e.toast);
        w.Check("SocialEnv.openLoading", e.openLoading);
        w.Check("SocialEnv.closeLoading", e.closeLoading);
        w.Check("SocialEnv.messagePopup", e.messagePopup);
        w.Check("SocialEnv.messagePopupThen", e.messagePopupThen);
        w.Check("SocialEnv.toastNotEnough", e.toastNotEnough);
        w.Check("SocialEnv.openRewards", e.openRewards);
        w.Check("SocialEnv.openURL", e.openURL);
        w.Check("SocialEnv.openChatChannel", e.openChatChannel);
        w.Check("SocialEnv.sendChat", e.sendChat);
        w.Check("SocialEnv.chatChannelNo", e.chatChannelNo);
        w.Check("SocialEnv.selectObject", e.selectObject);
        w.Check("SocialEnv.initProfilePopup", e.initProfilePopup);
        w.Check("SocialEnv.confirmPopup", e.confirmPopup);
        w.Check("SocialEnv.unscaledDeltaTime", e.unscaledDeltaTime);
        w.Check("SocialEnv.languageNumber", e.languageNumber);
        w.Check("SocialEnv.storeLanguage", e.storeLanguage);
        w.Check("SocialEnv.rebootGame", e.rebootGame);
        w.Check("SocialEnv.copyToClipboard", e.copyToClipboard);
        w.Check("SocialEnv.openAccountStop", e.openAccountStop);
        w.Check("SocialEnv.langChatServers", e.langChatServers);
        w.Check("SocialEnv.currentLangChannel", e.currentLangChannel);
        w.Check("SocialEnv.switchLangChannel", e.switchLangChannel);
        w.Check("SocialEnv.playServers", e.playServers);
        w.Check("SocialEnv.accountCharacters", e.accountCharacters);
        w.Check("SocialEnv.gotoServer", e.gotoServer);
        w.Check("SocialEnv.signIn", e.signIn);
        w.Check("SocialEnv.isLinked", e.isLinked);
        w.Check("SocialEnv.connectAccount", e.connectAccount);
        w.Check("SocialEnv.loadAccount", e.loadAccount);
    }
    {
        const auto e = Provided<UI::Hall::HallEnv>(services);
        w.Check("HallEnv.contexts", e.contexts);
        w.Check("HallEnv.time", e.time);
        w.Check("HallEnv.world", e.world);
        w.Check("HallEnv.unitHelper", e.unitHelper);
        w.Check("HallEnv.worldInst", e.worldInst);
        w.Check("HallEnv.playSound", e.playSound);
        w.Check("HallEnv.toast", e.toast);
        w.Check("HallEnv.openUnitDetail", e.openUnitDetail);
        w.Check("HallEnv.openManageParty", e.openManageParty);
        w.Check("HallEnv.openExpandSlotPopup", e.openExpandSlotPopup);
        w.Check("HallEnv.storeSetting", e.storeSetting);
        w.Check("HallEnv.logEvent", e.logEvent);
        w.Check("HallEnv.makeAscensionService", e.makeAscensionService);
        w.Check("HallEnv.showValu", e.showValu);
        w.Check("HallEnv.openItemDetail", e.openItemDetail);
    }
    {
        const auto e = Provided<UI::VillageLibrary::LibraryEnv>(services);
        w.Check("LibraryEnv.contexts", e.contexts);
        w.Check("LibraryEnv.world", e.world);
        w.Check("LibraryEnv.assets", e.assets);
        w.Check("LibraryEnv.playSound", e.playSound);
        w.Check("LibraryEnv.logEvent", e.logEvent);
        w.Check("LibraryEnv.isPublishEdition", e.isPublishEdition);
        w.Check("LibraryEnv.storyPlayer", e.storyPlayer);
        w.Check("LibraryEnv.playMainBattleMusic", e.playMainBattleMusic);
        w.Check("LibraryEnv.restartMainBattle", e.restartMainBattle);
    }
    {
        const auto e = Provided<UI::Shop::ShopEnv>(services);
        w.Check("ShopEnv.world", e.world);
        w.Check("ShopEnv.gameData", e.gameData);
        w.Check("ShopEnv.text", e.text);
        w.Check("ShopEnv.instantiate", e.instantiate);
        w.Check("ShopEnv.toMainTab", e.toMainTab);
        w.Check("ShopEnv.saveMusic", e.saveMusic);
        w.Check("ShopEnv.playShopMusic", e.playShopMusic);
        w.Check("ShopEnv.restoreMusic", e.restoreMusic);
        w.Check("ShopEnv.playInsertSfx", e.playInsertSfx);
        w.Check("ShopEnv.returnToLobby", e.returnToLobby);
        w.Check("ShopEnv.openRefundPage", e.openRefundPage);
        w.Check("ShopEnv.unscaledDeltaTime", e.unscaledDeltaTime);
    }
    {
        const auto e = Provided<UI::WorldMap::WorldMapEnv>(services);
        w.Check("WorldMapEnv.world", e.world);
        w.Check("WorldMapEnv.bus", e.bus);
        w.Check("WorldMapEnv.start", e.start);
        w.Check("WorldMapEnv.instantiate", e.instantiate);
        w.Check("WorldMapEnv.playSound", e.playSound);
        w.Check("WorldMapEnv.toast", e.toast);
        w.Check("WorldMapEnv.unlockToast", e.unlockToast);
        w.Check("WorldMapEnv.pushModal", e.pushModal);
        w.Check("WorldMapEnv.pushMenu", e.pushMenu);
        w.Check("WorldMapEnv.setPinchHandler", e.setPinchHandler);
        w.Check("WorldMapEnv.screenWidth", e.screenWidth);
        w.Check("WorldMapEnv.screenHeight", e.screenHeight);
        w.Check("WorldMapEnv.enterZone", e.enterZone);
        w.Check("WorldMapEnv.defaultPartyPower", e.defaultPartyPower);
        w.Check("WorldMapEnv.unitViewTexture", e.unitViewTexture);
        w.Check("WorldMapEnv.clearUnitView", e.clearUnitView);
    }
    {
        const auto e = Provided<UI::Dungeon::DungeonEnv>(services);
        w.Check("DungeonEnv.world", e.world);
        w.Check("DungeonEnv.playSound", e.playSound);
        w.Check("DungeonEnv.loadFigure", e.loadFigure);
        w.Check("DungeonEnv.createFloorView", e.createFloorView);
    }
    {
        const auto e = Provided<UI::SideMenu::SideMenuEnv>(services);
        w.Check("SideMenuEnv.contexts", e.contexts);
        w.Check("SideMenuEnv.events", e.events);
        w.Check("SideMenuEnv.world", e.world);
        w.Check("SideMenuEnv.assets", e.assets);
        w.Check("SideMenuEnv.instantiate", e.instantiate);
        w.Check("SideMenuEnv.pushMenu", e.pushMenu);
        w.Check("SideMenuEnv.pushModal", e.pushModal);
        w.Check("SideMenuEnv.clock", e.clock);
        w.Check("SideMenuEnv.openLoading", e.openLoading);
        w.Check("SideMenuEnv.closeLoading", e.closeLoading);
        w.Check("SideMenuEnv.toast", e.toast);
        w.Check("SideMenuEnv.requireUnlockToast", e.requireUnlockToast);
        w.Check("SideMenuEnv.openRewards", e.openRewards);
        w.Check("SideMenuEnv.openQuestRewardTooltip", e.openQuestRewardTooltip);
        w.Check("SideMenuEnv.playSfx", e.playSfx);
        w.Check("SideMenuEnv.logEvent", e.logEvent);
        w.Check("SideMenuEnv.closeAllScreens", e.closeAllScreens);
        w.Check("SideMenuEnv.selectMainTab", e.selectMainTab);
        w.Check("SideMenuEnv.closeAllModals", e.closeAllModals);
        w.Check("SideMenuEnv.openStoredGearDetail", e.openStoredGearDetail);
        w.Check("SideMenuEnv.openStoredRelicDetail", e.openStoredRelicDetail);
        w.Check("SideMenuEnv.openRewardsThen", e.openRewardsThen);
        w.Check("SideMenuEnv.openMarket", e.openMarket);
        w.Check("SideMenuEnv.isAccountAnyConnected", e.isAccountAnyConnected);
        w.Check("SideMenuEnv.selectNightmareOnMap", e.selectNightmareOnMap);
        w.Check("SideMenuEnv.openGoodsInfo", e.openGoodsInfo);
        w.Check("SideMenuEnv.displayPrice", e.displayPrice);
        w.Check("SideMenuEnv.isLanguageKorean", e.isLanguageKorean);
    }
    {
        // The phone's sign-in and push SDKs, which the client's platform binds beside the
        // assembly (PlatformBindings.h).
        const Controllers::SDKBindings e = Controllers::SDKHelper::Bindings();
        w.Check("SDKHelper.google", e.google);
        w.Check("SDKHelper.apple", e.apple);
        w.Check("SDKHelper.facebook", e.facebook);
        w.Check("SDKHelper.ui", e.ui);
        w.Check("SDKHelper.push", e.push);
    }
    w.Check("UIBattle", hub);
    if (hub != nullptr) {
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
