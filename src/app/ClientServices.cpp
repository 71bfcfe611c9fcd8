// The client's services over the meta services: the World facade with the world services, the
// ports of the input tree, the interface, the platform services' stand-ins and the start-up
// scenes. The launcher's start step makes them in this order (ClientApp.cpp).
#include "ClientImpl.h"

#include "ClientBattles.h"
#include "ClientInterface.h"
#include "platform/engine/EventSystem.h"
#include "ClientPlatform.h"
#include "ClientScenes.h"
#include "MetaServices.h"
#include "game/backend/GameServer.h"
#include "game/backend/Envelope.h"
#include "game/backend/LiveOpsDocs.h"
#include "game/backend/Reply.h"
#include "game/meta/PackageCache.h"
#include "game/protocol/Json.h"
#include "game/backend/config/Build.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/ZRException.h"
#include "game/contexts/ContextRecords.h"
#include "game/input/InputPorts.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/meta/LocalConfigService.h"
#include "game/services/SceneHelper.h"
#include "game/start/StartFacade.h"
#include "game/world/ClientPorts.h"
#include "game/world/RelicHelperService.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldAreaHooks.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldSystems.h"
#include "game/views/field/BattleRoot.h"
#if ZR_TEST_TOOLS
#include "GameInit.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/meta/MetaSystems.h"
#include "game/meta/ViewConstantService.h"
#include "game/debug/console/ConsoleWindow.h"
#include "game/debug/console/DebugConsole.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/views/field/BattleRoot.h"
#endif

namespace App {

void PartDelete::operator()(Start::StartFacade* p) const { delete p; }
void PartDelete::operator()(World::WorldFacade* p) const { delete p; }
void PartDelete::operator()(World::UnitHelperService* p) const { delete p; }
void PartDelete::operator()(World::WorldInstService* p) const { delete p; }
void PartDelete::operator()(World::RelicHelperService* p) const { delete p; }
void PartDelete::operator()(World::Services* p) const { delete p; }
void PartDelete::operator()(World::WorldSystems* p) const { delete p; }

// The Start facade over the local configuration of the Meta context, with what the player's
// agreement to the service and the policy stores.
void Client::Impl::MakeStartFacade() {
    facade.reset(new Start::StartFacade(startContext, metaServices->Bundle().LocalConfig.localConfig(),
                                        [this] { return ports->GameDataContOpens(); }));
    facade->SetShopPassIDLookup([this](int32_t passIndex) { return ports->ShopPassID(passIndex); });
    popup.onAgree = [this] {
        auto agrees = std::make_shared<ContextRecord::AccountCreateAgrees>();
        agrees->service = true;
        agrees->policy = true;
        startContext.ReplaceStartAccPolicyInfo("", agrees);
    };
}

// The World facade over the Start facade and the game data, then the services that live as
// long as it: the unit helper, the world-instance service and the relic helper.
void Client::Impl::MakeWorldServices() {
    World::WorldPorts worldPorts =
        World::ClientPorts(*facade, metaServices->Bundle().GameData, &metaServices->Bundle().Text, settings.get());
    // The facade's unit-helper ports reach the helper made just after it.
    worldPorts.partyPower = [this](WorldEntity& partyE) { return unitHelper->GetPartyPower(partyE); };
    worldPorts.gearPower = [this](WorldEntity& gearE) { return unitHelper->CalcAndGetGearPowerV3(gearE); };
    worldPorts.coldGearPower = [this](WorldEntity& coldGearE) { return unitHelper->CalcAndGetColdGearPowerV3(coldGearE); };
    worldPorts.rebuildUnitSkillEffects = [this](WorldEntity& unitE) {
        unitHelper->ResetAndCreatePsvEffForUnitByNewPassiveSkill(unitE);
        unitHelper->ResetAndCreatePsvEffForUnitByUpperPassiveSkill(unitE);
    };
    // The account is reloaded by the game's restart: a new login builds the World again from
    // the server's reply.
    worldPorts.reloadAccount = [this](const std::string& reason) { ReloadAccount(reason); };
    worldFacade.reset(new World::WorldFacade(contexts.world(), std::move(worldPorts)));
    World::InstallAreaHooks(*worldFacade);
    World::UnitHelperPorts helperPorts;
    helperPorts.queries = &metaServices->GameDataQueries();
    helperPorts.isOnAnyBattle = World::OnAnyBattleOf(contexts);
    unitHelper.reset(new World::UnitHelperService(*worldFacade, std::move(helperPorts)));
    worldInst.reset(new World::WorldInstService(*worldFacade, World::WorldInstPortsFor(*unitHelper)));
    relicHelper.reset(new World::RelicHelperService(*worldFacade));
    worldServices.reset(new World::Services(worldInst.get(), unitHelper.get(), relicHelper.get()));
}

void Client::Impl::MakeScenes() {
    const Meta::Services& m = metaServices->Bundle();
    ClientScenes::Env env;
    env.contexts = &contexts;
    env.facade = facade.get();
    env.ui = ui.get();
    env.assets = &m.Asset;
    env.texts = &m.Text;
    env.settings = settings.get();
    env.loop = &loop;
    env.gameData = [this] { return metaServices->GameData(); };
    env.gameDataHash = [this] { return metaServices->GameDataHash(); };
    env.operaHash = [this] { return facade->GameOperaHashForNow().value_or(""); };
    env.serverURL = [this] {
        return server ? Q407::Backend::FormatURL(server->BaseURL, "<CTRL>/<FUNC>") : std::string();
    };
    env.planName = [this] {
        const auto* plan = server ? server->PlanDoc() : nullptr;
        return plan != nullptr ? plan->PlanID() : std::string();
    };
    try {
        env.fullVersion = ZR::Build::FullVer();
    } catch (const ZRException&) {
    }
    env.buildType = ZR::Build::BuildType();
    env.serverMode = [this] { return server ? server->ServerMode : std::string(); };
    env.isTestBuild = ZR::Build::IsTestBuild();
    // The scenes are made before the start-up's first state loads the registered configuration:
    // the private copy, loaded from the same files when the meta services were made, holds it.
    // The test main scene is a test tool: a client built without the test tools never opens it,
    // whatever its packed configuration says.
    env.enableTestMain = ZR_TEST_TOOLS && metaServices->InternalLocalConfig().localConfig().testMode.enableTestMain;
    env.publishEdition = metaServices->Bundle().LocalConfig.localConfig().feature.publish.vask;
    env.bgmOn = metaServices->Bundle().LocalConfig.BgmOn();
    env.openURL = [this](const std::string& url) { OpenURL(url); };
    env.onSceneUnloaded = [this](const std::string& scene, const std::string& lastLoaded) {
        launcher->OnSceneUnloaded(scene, lastLoaded);
    };
    // The battle scene's controller hears the scene loads from the battle scene's own on (the
    // battles are made then: the world is ready before the launch enters play).
    env.onSceneLoaded = [this](const std::string& scene) {
        if (scene == "BattleScene" || battles) EnsureBattles().OnSceneLoaded();
    };
    env.answerPopups = o.answerPreLoginPopups;
    env.touchTitle = o.touchTitle;
    env.onPlayerStep = [this](const std::string& step) {
        Print("step: " + step);
        playerShot = "00-title";
    };
    env.onPopupShown = [this](const std::string& popup) {
        Print("step: pre-login popup " + popup);
        playerShot = "00-" + popup;
    };
    scenes = std::make_unique<ClientScenes>(std::move(env));
}

void Client::Impl::MakeInterface() {
    const Meta::Services& m = metaServices->Bundle();
    ClientInterface::Env env;
    env.contexts = &contexts;
    env.assets = &m.Asset;
    env.world = worldFacade.get();
    env.time = &m.Time;
    env.loop = &loop;
    env.gameData = [this] { return metaServices->GameData(); };
    env.texts = &m.Text;
    env.fonts = &m.Font;
    env.korean = [this] { return ports->LanguageCode() == "ko"; };
    env.isTestBuild = ZR::Build::IsTestBuild();
    // Read from the private copy of the configuration: the interface is made before the start-up
    // loads the registered one.
    env.skillTesterMode = metaServices->InternalLocalConfig().IsTestModeOn("skillTester");
    if (o.makeSound) {
        ClientSound sound = o.makeSound();
        env.soundManager = std::move(sound.manager);
        env.musicA = std::move(sound.musicA);
        env.musicB = std::move(sound.musicB);
    }
    env.isPendingNetwork = [this] { return server && server->IsSendingRequest(); };
    // The hub's logout and restart leave the battle scene for the title or the launch.
    env.startSceneChange = [](const std::string& sceneName) {
        if (ZRScene::SceneHelper* helper = ZRScene::SceneHelper::Instance())
            helper->StartSceneChange(ZRScene::SceneHandle{"BattleScene"}, sceneName);
    };
    env.stopBackends = [this] { facade->StopBackends(); };
    env.isSendingRequest = [this] { return server && server->IsSendingRequest(); };
    env.queries = &metaServices->GameDataQueries();
    env.unitHelper = [this] { return unitHelper.get(); };
    env.worldInst = [this]() -> World::IWorldInstService* { return worldInst.get(); };
    env.random = [this]() -> Meta::IRandomService* { return battles ? &battles->Random() : &metaServices->Bundle().Random; };
    ui = std::make_unique<ClientInterface>(std::move(env));
    popup.services = &ui->Services();
#if ZR_TEST_TOOLS
    // The test tools' component types: the console's window is a template of the scene package,
    // which the scenes read before any zone is entered.
    Debug::RegisterDebugTemplateTypes();
    // The test tools reach the client's contexts, its clock and the battle on screen.
    Debug::ToolsEnv tools;
    tools.contexts = &contexts;
    tools.clock = &clock;
    tools.gameData = [this] { return metaServices->GameData(); };
    tools.isTestBuild = [] { return ZR::Build::IsTestBuild(); };
    tools.battleOnScreen = [] {
        const Views::Field::BattleRoot* root = Views::Field::BattleRoot::Current();
        return root ? root->GetActiveBattleName() : std::string();
    };
    tools.toast = [this](const std::string& text) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(&ui->Services())) hub->OpenToastMessage(text);
    };
    tools.select = [this](Engine::SceneObject* object) { ui->Events().SetSelected(object); };
    tools.unitGenPos = [this](const std::string& battleName, int32_t ySlotIndex, Battle::Vector2 basePos) {
        return metaServices->Bundle().ViewConstant.GetUnitGenPos(battleName, ySlotIndex, basePos);
    };
    tools.clearAccount = [this] { accounts->ClearAccInfo(); };
    tools.addTestGameSpeedDelta = [](float delta) { GameInit::s_testGameSpeedDelta += delta; };
    tools.callSession = [this](const std::string& cmd, const std::string& prmJson,
                               std::function<void(const Q407::Backend::L3FuncRes&)> onGood,
                               std::function<void()> onFail) {
        return server &&
               server->CallSessionJson(cmd, ZR::Proto::Json::parse(prmJson), std::move(onGood), std::move(onFail));
    };
    tools.clearPackageCache = [this] { metaServices->PackageCache().ClearAll(); };
    tools.fieldInput = [this]() -> const Engine::InputState* { return battles ? battles->FieldInput() : nullptr; };
    tools.logWindowOpen = [] { return Debug::Console::IsConsoleWindowShown(); };
    Debug::BindTestTools(std::move(tools));

    // The debug console reaches the account, the engine and the audio of a test build only.
    Debug::Console::ConsoleEnv console;
    if (ZR::Build::IsTestBuild()) console.contexts = &contexts;
    console.world = [this]() -> World::WorldFacade* { return ZR::Build::IsTestBuild() ? worldFacade.get() : nullptr; };
    console.gameData = [this] { return metaServices->GameData(); };
    console.settings = settings.get();
    console.hideConsole = [] { Debug::Console::ShowConsoleWindow(false); };
    console.setGameSpeedRate = [this](float rate) {
        if (gameInit) gameInit->GameSpeedRate = rate;
    };
    console.setFixedDeltaTime = [this](float step) { loop.SetFixedDeltaTime(step); };
    console.setBgmOn = [this](bool on) {
        if (Sound::BGMPlayer* bgm = Sound::BGMPlayer::Of(&ui->Services())) bgm->SetTurnOnOff(on);
        metaServices->Bundle().LocalConfig.SetBgmOn(on);
    };
    console.setSfxOn = [this](bool on) {
        if (auto* audio = Controllers::AudioController::instance()) {
            if (on) audio->ResumeAllSFXGroup();
            else audio->StopAllSFXGroup();
        }
        metaServices->Bundle().LocalConfig.SetSfxOn(on);
    };
    console.sceneRoots = [this] {
        std::vector<Engine::SceneObject*> roots;
        for (const auto& root : ui->MutableScene().roots()) roots.push_back(root.get());
        return roots;
    };
    console.goHashForNow = [this] { return facade->GameOperaHashForNow().value_or(""); };
    console.playStory = [](const std::string& storyID) {
        if (UI::IStoryPlayer* story = UI::GameInst::StoryPlayer)
            story->LoadAndPlayStory(storyID, true, false, [](bool) {});
    };
    console.callSession = [this](const std::string& cmd, const ZR::Proto::Json& prm, World::IWorldServer::L2CBFunc good,
                                 World::IWorldServer::L2CBFail fail) {
        if (!ZR::Build::IsTestBuild() || !server) return false;
        return server->CallSessionJson(cmd, prm, std::move(good), std::move(fail));
    };
    console.stopBackends = [this] { facade->StopBackends(); };
    console.popup = [this](const std::string& title, const std::string& message, std::function<void()> onOK) {
        if (UI::SystemPopup* layer = ui ? UI::SystemPopup::Of(&ui->Services()) : nullptr)
            layer->Open(title, message, UI::MsgPopup::ButtonFlag::OK, std::move(onOK));
    };
    Debug::Console::BindConsoleEnv(std::move(console));
#endif
}

ZRInput::InputPorts Client::Impl::InputPorts() {
    ZRInput::InputPorts p;
    p.world = [this] { return worldFacade.get(); };
    p.partyPower = [this](WorldEntity& partyE) { return unitHelper->GetPartyPower(partyE); };
    p.unitLevelCost = [this](int32_t level) {
        return ZRInput::UnitLevelCost{unitHelper->GetUnitLevelUpCostCrystal(level),
                                      unitHelper->GetUnitLevelUpCostEssence(level),
                                      unitHelper->GetUnitLevelUpCostGold(level),
                                      unitHelper->GetUnitLevelUpCostHolyBranch(level)};
    };
    p.goHashForNow = [this] { return facade->GameOperaHashForNow(); };
    p.arenaLoopOpenIDForNow = [this]() -> std::optional<std::string> {
        const auto* contOpens = worldFacade->ContOpens();
        if (contOpens == nullptr) return std::nullopt;
        auto inst = contOpens->GetCOArenaLoopInst(facade->GameOperaHashForNow().value_or(""), facade->GameTime());
        if (!inst) return std::nullopt;
        return inst->openID;
    };
    // After a change of the default party the idle battle restarts with it, as the party screen
    // restarts it after its own saves.
    p.restartIdleBattle = [] {
        if (Views::Field::BattleRoot* root = Views::Field::BattleRoot::Current()) root->RestartIdleBattle();
    };
    p.logEvent = [](const std::string& category, const std::string& item, bool oneTime) {
        Controllers::SDKHelper::LogEvent(category, item, oneTime);
    };
    p.showRefusal = [this](const std::string& apiCmd, const std::string& code) {
        Print("the server refused " + apiCmd + ": " + code);
    };
    p.isTestBuild = [] { return ZR::Build::IsTestBuild(); };
    p.clearStoredAccount = [this] { accounts->ClearAccInfo(); };
    return p;
}

// The launcher's part: the stand-ins beside the interface, whose application pause reaches the
// local notifications.
void Client::Impl::MakePlatform() {
    ClientPlatform::Env env;
    env.contexts = &contexts;
    env.world = worldFacade.get();
    env.texts = &metaServices->Bundle().Text;
    env.web = &web;
    env.dataFolder = o.dataFolder;
    env.gameData = [this] { return metaServices->GameData(); };
    env.hub = [this] { return ui ? ui->Hub() : nullptr; };
    env.isTestBuild = ZR::Build::IsTestBuild();
    env.settings = settings.get();
    // The loopback sign-ins sign with the key of the server played on.
    const auto& config = metaServices->InternalLocalConfig().localConfig();
    for (const auto& s : config.gameSvrs)
        if (s.serverMode == config.defaultServerMode) {
            env.signInKey = s.signInKey;
            break;
        }
    platform = std::make_unique<ClientPlatform>(std::move(env));
    ui->SetApplicationPauseHandler([this](bool paused) { platform->OnApplicationPause(paused); });
}

}  // namespace App
