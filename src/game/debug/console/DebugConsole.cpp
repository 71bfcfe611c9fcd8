/*
 * Binds typed console words to methods of one object and carries out the engine, view, audio and
 * account commands among them. Start fills the target console with the command table; each entry
 * calls back into this object, and results go out as console lines through Answer, or through Say
 * when a server reply is awaited. What the commands act on comes from a process-wide environment
 * of hooks, which has to be bound first: a command whose hook, hub or account is absent does
 * little or nothing. Account commands get their facade through World, which reports a missing
 * account itself.
 */
#include "game/debug/console/DebugConsole.h"

#include <exception>
#include <string>
#include <utility>

#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/debug/console/LogConsole.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/views/FieldPorts.h"
#include "game/views/field/BattleRoot.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UIControls.h"

namespace Debug::Console {

namespace {

// The single environment behind Env and the bind functions, created empty on first use. Its hooks
// may be unset at any time before binding or after unbinding, which is why commands test a hook
// before calling it.
ConsoleEnv& EnvSlot() {
    static ConsoleEnv env;
    return env;
}

// Strips spaces and tabs only, so a line break stays. For two spaces, "30" and a tab, b is 2 and e
// is 3, which gives a length of 2; blank text yields an empty string.
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A float as the console reads a typed number; none when the text is not one.
std::optional<float> ReadFloat(const std::string& text) {
    // The type asked for and the type taken out must agree, since std::get throws when the variant
    // holds something else.
    const auto v = ConvertArg(ArgType::Float, Trimmed(text));
    if (!v) return std::nullopt;
    return std::get<float>(*v);
}

std::optional<std::int32_t> ReadInt(const std::string& text) {
    const auto v = ConvertArg(ArgType::Int, Trimmed(text));
    if (!v) return std::nullopt;
    return std::get<std::int32_t>(*v);
}

// Flips a descendant object of the hub: the first one of that name anywhere below it.
bool FlipHubDescendant(const Engine::ServiceSet* at, const char* name, bool& nowActive) {
    // No hub and no object of that name both return false and leave nowActive untouched, so
    // callers print only after a true result.
    UI::UIBattle* hub = UI::UIBattle::Of(at);
    Engine::SceneObject* target = hub != nullptr ? UI::FindDeep(*hub->gameObject(), name) : nullptr;
    if (target == nullptr) return false;
    target->SetActive(!target->activeSelf());
    // Read back from the object, so the caller reports the flag as it stands after the call.
    nowActive = target->activeSelf();
    return true;
}

// Counts the object itself and then its whole subtree, without looking at active flags, so hidden
// objects are included. An object that has the component, with two children that have it too,
// gives 3.
int CountNeverExist(const Engine::SceneObject& object) {
    int n = object.GetComponent<NeverExistClass>() != nullptr ? 1 : 0;
    for (const auto& child : object.children()) n += CountNeverExist(*child);
    return n;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

// Replaces the whole environment at once: a hook left unset in the new one does not keep its
// earlier value.
void BindConsoleEnv(ConsoleEnv env) { EnvSlot() = std::move(env); }
void UnbindConsoleEnv() { EnvSlot() = {}; }
// Refers to the live slot, not a copy, so a reference kept across a bind or unbind sees the new
// contents.
const ConsoleEnv& Env() { return EnvSlot(); }

// The console shared by the process, used by a DebugConsole that was given none of its own. It is
// built on first use.
LogConsole& TheConsole() {
    static LogConsole console;
    return console;
}

// The match is exact and case-sensitive: "on", "true" and "1" mean on, while "ON", "yes" or an
// empty text mean off.
bool IsOnText(const std::string& onOff) { return onOff == "on" || onOff == "true" || onOff == "1"; }

// ---- registration ----

template <class... A>
void DebugConsole::Add(LogConsole& target, const char* word, const char* description, const char* method,
                       std::vector<std::string> argNames, void (DebugConsole::*fn)(A...)) {
    // The argument types are deduced from the method pointer, so changing a method's signature
    // changes what its command accepts. The stored function holds this object's bare pointer and
    // must not be called after the object is gone.
    target.AddCommandInstance<A...>(
        word, description, method, std::move(argNames),
        std::function<void(A...)>([this, fn](A... args) { (this->*fn)(std::move(args)...); }));
}

void DebugConsole::Start() { RegisterCommands(Target()); }

DebugConsole::~DebugConsole() {
    // Takes the commands out before the pointer they hold goes stale. An object that never
    // registered leaves the console's commands alone, as they may belong to another one.
    if (registered_) Target().RemoveCommands();
}

// Asked anew on each use, including in the destructor, so the console member should not change
// after registration: the commands would then be removed from a different console than the one
// they were added to.
LogConsole& DebugConsole::Target() { return console != nullptr ? *console : TheConsole(); }

// The command table in its order.
void DebugConsole::RegisterCommands(LogConsole& c) {
    // The table goes in once per object. A second call adds nothing, even if it names another
    // console.
    if (registered_) return;
    registered_ = true;
    using S = std::vector<std::string>;
    // Each row gives the typed word, its description, a method label, the argument names and the
    // handler. The label is plain text and need not match the handler; the names follow the order
    // of the handler's parameters, so both must be changed together.
    Add(c, "hideme", "디버그 콘솔 지우기", "HideMe", S{}, &DebugConsole::HideMe);
    Add(c, "gamespeed", "게임 속도 설정", "SetGameSpeed", S{"strTxt"}, &DebugConsole::SetGameSpeed);
    Add(c, "unload", "리소스 언로드 콜", "UnloadUnusedAssets", S{}, &DebugConsole::UnloadUnusedAssets);
    Add(c, "abloadall", "AssetBundle의 Asset 전체 로딩", "SetLoadAllAssetsInAB", S{"loadAll"},
        &DebugConsole::SetLoadAllAssetsInAB);
    Add(c, "findtype", "FindObjectsOfType 호출 테스트", "FindObjectsOfType", S{}, &DebugConsole::FindObjectsOfType);
    Add(c, "guide", "Open Guide Popup", "OpenGuidePopup", S{"guideID"}, &DebugConsole::OpenGuidePopup);
    Add(c, "camera", "MainBattle Camera on/off", "SwitchBattleCamera", S{}, &DebugConsole::SwitchBattleCamera);
    Add(c, "uit", "UIRoot on/off", "SwitchUIRoot", S{}, &DebugConsole::SwitchUIRoot);
    Add(c, "uitt", "UIRoot top on/off", "SwitchUIRootTop", S{}, &DebugConsole::SwitchUIRootTop);
    Add(c, "uibt", "UIRoot bottom/off", "SwitchUIRootBottom", S{}, &DebugConsole::SwitchUIRootBottom);
    Add(c, "sysbtl", "BattleSystems on/off", "SwitchBattleSystem", S{}, &DebugConsole::SwitchBattleSystem);
    Add(c, "sysother", "Meta/Input/Start/World Systems on/off", "SwitchOtherSystems", S{},
        &DebugConsole::SwitchOtherSystems);
    Add(c, "bgm", "BGM on/off", "SetBgm", S{"onOff"}, &DebugConsole::SetBgm);
    Add(c, "sfx", "SFX on/off", "SetSfx", S{"onOff"}, &DebugConsole::SetSfx);
    Add(c, "profiler", "Profiler on/off", "SwitchProfiler", S{}, &DebugConsole::SwitchProfiler);
    Add(c, "reboot", "Reboot game", "RebootGame", S{}, &DebugConsole::RebootGame);
    Add(c, "frame-fixed", "Fixed timestep setting(fps)", "SetFixedFrame", S{"strTxt"}, &DebugConsole::SetFixedFrame);
    Add(c, "frame-target", "TargetFrameRate setting(fps)", "SetTargetFrame", S{"strTxt"},
        &DebugConsole::SetTargetFrame);
    Add(c, "showBE", "BE on/off", "SwitchBattleEffect", S{}, &DebugConsole::SwitchBattleEffect);
    Add(c, "preloadSlime", "Preload slime", "SetPreloadSlime", S{"count"}, &DebugConsole::SetPreloadSlime);
    Add(c, "slimeCool", "Slime cool", "SetSlimeCool", S{"cool"}, &DebugConsole::SetSlimeCool);
    Add(c, "objcachedata", "Get obj cache data", "DumpObjCacheData", S{}, &DebugConsole::DumpObjCacheData);
    Add(c, "wi-addvalu", "재화 추가하기", "AddValu", S{"valuTxt"}, &DebugConsole::AddValu);
    Add(c, "wi-addvalures", "재화 추가하기 (획득 팝업 띄움)", "AddValuWithPopup", S{"valuTxt"},
        &DebugConsole::AddValuWithPopup);
    Add(c, "wi-addvalu-n", "재화 추가하기 (N회 반복)", "AddValuRepeated", S{"valuTxt", "repeat"},
        &DebugConsole::AddValuRepeated);
    Add(c, "wi-addvalures-n", "재화 추가하기 (N회 반복, 획득 팝업 띄움)", "AddValuRepeatedWithPopup",
        S{"valuTxt", "repeat"}, &DebugConsole::AddValuRepeatedWithPopup);
    Add(c, "wi-addunits", "모든 유닛 추가하기", "AddAllUnits", S{"grownUp", "missingOnly"}, &DebugConsole::AddAllUnits);
    Add(c, "wi-spendvalu", "재화 소모하기", "SpendValu", S{"valuTxt"}, &DebugConsole::SpendValu);
    Add(c, "wi-ws-i", "WS값(int)", "GetWorldStateI", S{"wsKey"}, &DebugConsole::GetWorldStateI);
    Add(c, "wi-ws-b", "WS값(bool)", "GetWorldStateB", S{"wsKey"}, &DebugConsole::DoNothingWithText);
    Add(c, "wi-ws-s", "WS값(string)", "GetWorldStateS", S{"wsKey"}, &DebugConsole::DoNothingWithText);
    Add(c, "wi-rm-unit", "Unit WorldEntity 삭제하기 - EID 입력", "RemoveUnitEntity", S{"eid"},
        &DebugConsole::RemoveUnitEntity);
    Add(c, "nickname", "닉네임 설정", "SetNickname", S{"nickname"}, &DebugConsole::SetNickname);
    Add(c, "ucfg-day", "Get UserConfig GameDay", "GetUserConfigGameDay", S{}, &DebugConsole::GetUserConfigGameDay);
    Add(c, "ucfg-get-b", "Get UserConfig Bool", "GetUserConfigBool", S{"key"}, &DebugConsole::GetUserConfigBool);
    Add(c, "ucfg-get-i", "Get UserConfig Int", "GetUserConfigInt", S{"key"}, &DebugConsole::GetUserConfigInt);
    Add(c, "ucfg-set-b", "Set UserConfig Bool", "SetUserConfigBool", S{"key", "value", "forGameDay"},
        &DebugConsole::SetUserConfigBool);
    Add(c, "ucfg-set-i", "Set UserConfig Int", "SetUserConfigInt", S{"key", "value", "forGameDay"},
        &DebugConsole::SetUserConfigInt);
    Add(c, "herolv", "계정 레벨 보기", "ShowHeroLevel", S{}, &DebugConsole::ShowHeroLevel);
    Add(c, "herolv-set", "계정 레벨 설정", "SetHeroLevel", S{"level"}, &DebugConsole::SetHeroLevel);
    Add(c, "vil-show-opens", "마을 건물 언락 보기", "ShowVillageOpens", S{}, &DebugConsole::ShowVillageOpens);
    Add(c, "vil-open", "마을 건물 열기", "OpenVillageBuilding", S{"buildingID"}, &DebugConsole::OpenVillageBuilding);
    Add(c, "inven", "인벤 목록 (category)", "ListInventory", S{"category"}, &DebugConsole::ListInventory);
    Add(c, "item-sell", "아이템 판매 (ItemID, Count)", "SellItem", S{"itemID", "count"}, &DebugConsole::SellItem);
    Add(c, "item-sell-all", "아이템 모두 판매", "SellAllItems", S{}, &DebugConsole::SellAllItems);
    Add(c, "unit", "유닛의 정보 (UnitGuid)", "ShowUnit", S{"unitGuid"}, &DebugConsole::ShowUnit);
    Add(c, "units", "유닛 목록", "ListUnits", S{}, &DebugConsole::ListUnits);
    Add(c, "unit-unset-new", "신규 유닛 표시 제거", "UnsetNewUnits", S{}, &DebugConsole::UnsetNewUnits);
    Add(c, "gears", "Gear 목록", "ListGears", S{}, &DebugConsole::ListGears);
    Add(c, "gear", "Gear 정보", "ShowGear", S{"gearGuid"}, &DebugConsole::ShowGear);
    Add(c, "gr-puton", "Gear 착용", "PutOnGear", S{"unitGuid", "cgID"}, &DebugConsole::PutOnGear);
    Add(c, "gr-putonauto", "Gear 착용(Auto)", "PutOnGearAuto", S{"unitGuid"}, &DebugConsole::PutOnGearAuto);
    Add(c, "gr-takeoff", "Gear 해제", "TakeOffGear", S{"unitGuid", "part"}, &DebugConsole::TakeOffGear);
    Add(c, "gr-takeoffall", "Gear 전체 해제", "TakeOffGearAll", S{"unitGuid"}, &DebugConsole::TakeOffGearAll);
    Add(c, "gr-switch", "Gear 교환", "SwitchGear", S{"unitGuid1", "unitGuid2", "strGearPart"},
        &DebugConsole::SwitchGear);
    Add(c, "list-dropbox", "메시지 리스팅", "ListDropBox", S{}, &DebugConsole::ListDropBox);
    Add(c, "msg-read-1", "mailto1 읽기", "ReadMailTo1", S{"msgGUID"}, &DebugConsole::ReadMailTo1);
    Add(c, "msg-rcv-1", "mailto1 보상 수령하기", "ReceiveMailTo1", S{"msgGUID"}, &DebugConsole::ReceiveMailTo1);
    Add(c, "msg-del-1", "mailto1 삭제하기", "DeleteMailTo1", S{"msgGUID"}, &DebugConsole::DeleteMailTo1);
    Add(c, "msg-read-a", "mailnoti 읽기", "ReadMailNoti", S{"msgGUID"}, &DebugConsole::ReadMailNoti);
    Add(c, "msg-rcv-a", "mailnoti 보상 수령하기", "ReceiveMailNoti", S{"msgGUID"}, &DebugConsole::ReceiveMailNoti);
    Add(c, "msg-del-a", "mailnoti 삭제하기", "DeleteMailNoti", S{"msgGUID"}, &DebugConsole::DeleteMailNoti);
    Add(c, "msg-delall", "모든 메시지 삭제하기", "DeleteAllMail", S{}, &DebugConsole::DeleteAllMail);
    Add(c, "msg-random", "test message 보내기", "SendRandomMails", S{"count"}, &DebugConsole::SendRandomMails);
    Add(c, "field-start", "필드 전투 시작", "StartFieldBattle", S{}, &DebugConsole::StartFieldBattle);
    Add(c, "field-finish", "필드 전투 종료", "FinishFieldBattle", S{"win"}, &DebugConsole::FinishFieldBattle);
    Add(c, "idle-print", "방치 보상 업데이트", "PrintIdleStack", S{}, &DebugConsole::PrintIdleStack);
    Add(c, "idle-update", "방치 보상 업데이트", "UpdateIdleStack", S{}, &DebugConsole::UpdateIdleStack);
    Add(c, "idle-take", "방치 보상 획득", "TakeIdleStack", S{}, &DebugConsole::TakeIdleStack);
    Add(c, "btl-victory", "전투 즉시 승리", "WinMainBattle", S{}, &DebugConsole::WinMainBattle);
    Add(c, "btl-defeat", "전투 즉시 패배", "LoseMainBattle", S{}, &DebugConsole::LoseMainBattle);
    Add(c, "btl-joinunit", "전투 중 유닛 참가", "JoinUnit", S{"unitID", "slotIdx"}, &DebugConsole::JoinUnit);
    // This word and the next one share a handler, so a change to NextStage affects both.
    Add(c, "btl-stage-next", "다음 스테이지 설정", "NextStage", S{"stage"}, &DebugConsole::NextStage);
    Add(c, "stage", "다음 스테이지 설정", "NextStage", S{"stage"}, &DebugConsole::NextStage);
    Add(c, "zone-info", "필드 Zone 언락 정보", "ShowZoneInfo", S{}, &DebugConsole::DoNothing);
    Add(c, "user-ai", "일반 전투 AI 켜기/끄기", "SwitchUserAI", S{}, &DebugConsole::SwitchUserAI);
    Add(c, "shop-list-tab", "상점 탭의 상품 목록", "ListShopTab", S{"shopTab"}, &DebugConsole::ListShopTab);
    Add(c, "rank-query", "랭킹 테이블 쿼리", "QueryRank", S{"tableID"}, &DebugConsole::QueryRank);
    Add(c, "arena-query", "아레나 정보 쿼리", "QueryArenaInfo", S{}, &DebugConsole::QueryArenaInfo);
    Add(c, "arena-match", "아레나 상대방 찾기", "FindArenaMatch", S{}, &DebugConsole::FindArenaMatch);
    Add(c, "gal-unset-new", "박물관: 신규 유물 표시 제거", "UnsetNewRelics", S{}, &DebugConsole::UnsetNewRelics);
    Add(c, "bou-disassem", "의상실: 유닛 분해", "DisassembleNewestUnits", S{"count"},
        &DebugConsole::DisassembleNewestUnits);
    Add(c, "badge-get", "배지: 상태 확인", "ShowBadge", S{"targetID"}, &DebugConsole::ShowBadge);
    Add(c, "badge-off", "배지: 알림배지 끄기", "TurnOffBadge", S{"targetID"}, &DebugConsole::TurnOffBadge);
    Add(c, "achieve-list", "업적: 목록", "ListAchievements", S{}, &DebugConsole::ListAchievements);
    Add(c, "achieve-finish", "업적: 완료", "FinishAchievement", S{"groupID"}, &DebugConsole::FinishAchievement);
    Add(c, "achieve-finish-all", "업적: 일괄 완료", "FinishAllAchievements", S{}, &DebugConsole::FinishAllAchievements);
    Add(c, "quest-list", "퀘스트: 목록", "ListQuests", S{}, &DebugConsole::ListQuests);
    Add(c, "quest-finish", "퀘스트: 완료", "FinishQuest", S{"openID"}, &DebugConsole::FinishQuest);
    Add(c, "quest-finish-tab", "퀘스트: 일괄 완료", "FinishQuestsInTab", S{"tab"}, &DebugConsole::FinishQuestsInTab);
    Add(c, "de-finish", "DailyEvent: 완료", "FinishDailyEvent", S{}, &DebugConsole::FinishDailyEvent);
    Add(c, "de-reward", "DailyEvent: 보상 수령", "TakeDailyEventReward", S{}, &DebugConsole::TakeDailyEventReward);
    Add(c, "le-reward", "LoginEvent: 보상 수령", "TakeLoginEventReward", S{"eventID", "day"},
        &DebugConsole::TakeLoginEventReward);
    Add(c, "cte-reward", "ConnTimeEvent: 보상 수령", "TakeConnTimeEventReward", S{"eventID", "minute"},
        &DebugConsole::TakeConnTimeEventReward);
    Add(c, "cb-unit", "ColBook: 유닛 획득 보상 수령", "TakeColBookUnitReward", S{"unitID"},
        &DebugConsole::TakeColBookUnitReward);
    Add(c, "snap-save", "Snapshot: Save", "SaveSnapshot", S{"ssname"}, &DebugConsole::SaveSnapshot);
    Add(c, "snap-list", "Snapshot: List", "ListSnapshots", S{}, &DebugConsole::ListSnapshots);
    Add(c, "snap-load", "Snapshot: Load", "LoadSnapshot", S{"ssname"}, &DebugConsole::LoadSnapshot);
    Add(c, "snap-del", "Snapshot: Delete", "DeleteSnapshot", S{"ssname"}, &DebugConsole::DeleteSnapshot);
    Add(c, "usnap-save", "UnitSnap: Save", "SaveUnitSnap", S{"ssname", "unitGuid"}, &DebugConsole::SaveUnitSnap);
    Add(c, "usnap-list", "UnitSnap: List", "ListUnitSnaps", S{}, &DebugConsole::ListUnitSnaps);
    Add(c, "usnap-load", "UnitSnap: Load", "LoadUnitSnap", S{"ssname"}, &DebugConsole::LoadUnitSnap);
    Add(c, "usnap-del", "UnitSnap: Delete", "DeleteUnitSnap", S{"ssname"}, &DebugConsole::DeleteUnitSnap);
    Add(c, "story-play", "Story: Play", "PlayStory", S{"storyID"}, &DebugConsole::PlayStory);
    Add(c, "book-list", "Book: List", "ListStoryBooks", S{}, &DebugConsole::ListStoryBooks);
    Add(c, "book-unlock", "Book: Unlock", "UnlockStoryBook", S{"storyBookID"}, &DebugConsole::UnlockStoryBook);
    Add(c, "book-finish", "Book: Finish Chapter", "FinishStoryBookChapter", S{"storyBookID"},
        &DebugConsole::FinishStoryBookChapter);
    Add(c, "tb-start", "TestBattle Start", "StartTestBattle", S{}, &DebugConsole::StartTestBattle);
    Add(c, "text-as", "Show ActiveSkill Text", "ShowActiveSkillText", S{"activeSkillID"},
        &DebugConsole::ShowActiveSkillText);
}

void DebugConsole::Answer(const std::string& line) { Target().Log(line); }

// Gives reply callbacks a way to print that captures the console's address instead of this object.
// A late reply can thus still be shown after this object is gone, provided the console itself
// still exists. The console is fixed when Say is called, not when the reply arrives.
std::function<void(const std::string&)> DebugConsole::Say() {
    return [target = &Target()](const std::string& line) { target->Log(line); };
}

// Sends the line to the bound engine log, or to the game's debug log when none is bound, and shows
// it on the console in both cases.
void DebugConsole::EngineLog(const std::string& line) {
    if (Env().engineLog) Env().engineLog(line);
    else ZR::Log::Debug(line);
    Answer(line);
}

// The gate for account commands. The provider is asked on each call, so a change of account is
// picked up by the next command. On null the console already has its line, such as "idle-take: no
// account is loaded", and the caller only has to return.
World::WorldFacade* DebugConsole::World(const char* command) {
    World::WorldFacade* f = Env().world ? Env().world() : nullptr;
    if (f == nullptr) Answer(std::string(command) + ": no account is loaded");
    return f;
}

// ---- engine, view and audio switches ----

void DebugConsole::HideMe() {
    if (Env().hideConsole) Env().hideConsole();
}

void DebugConsole::SetGameSpeed(std::string strTxt) {
    // Text that is not a number ends the command with no answer, as does a missing hook. Otherwise
    // the rate is passed on as typed; 1.5 is reported as "1.500000", the fixed six decimals of
    // std::to_string.
    const auto rate = ReadFloat(strTxt);
    if (!rate || !Env().setGameSpeedRate) return;
    Env().setGameSpeedRate(*rate);
    Answer("game speed = " + std::to_string(*rate));
}

void DebugConsole::UnloadUnusedAssets() {
    // The event manager is a global pointer that may be null, in which case there is nobody to
    // send the event to and no answer is given.
    if (UI::GameInst::EventManager == nullptr) return;
    UI::GameInst::EventManager->TriggerEvent<UI::IViewEventHandler>(
        [](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    Answer("unused assets unloaded");
}

void DebugConsole::SetLoadAllAssetsInAB(bool loadAll) {
    // Stored as 1 or 0 and saved at once rather than left for a later save. Without a settings
    // store nothing is kept, and the line below is still logged.
    if (Engine::SettingsStore* s = Env().settings) {
        s->SetInt(kLoadAllAssetsKey, loadAll ? 1 : 0);
        s->Save();
    }
    EngineLog(std::string(kLoadAllAssetsKey) + " = " + (loadAll ? "True" : "False"));
}

// Walks the scene by hand, summing the matches under each root. Null roots are skipped, and with
// no sceneRoots hook the count is 0.
void DebugConsole::FindObjectsOfType() {
    int found = 0;
    if (Env().sceneRoots)
        for (Engine::SceneObject* root : Env().sceneRoots())
            if (root != nullptr) found += CountNeverExist(*root);
    EngineLog("FindObjectsOfType<NeverExistClass>: " + std::to_string(found));
}

void DebugConsole::OpenGuidePopup(std::string guideID) {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (hub == nullptr) return;
    try {
        // The second argument is a callback that does nothing, as the command has no follow-up to
        // the popup.
        hub->OpenGuidePopup(guideID, [] {});
    } catch (const std::exception& e) {
        // A guide that cannot open is only reported.
        Answer("guide " + guideID + ": " + e.what());
    }
}

// Any missing link, from battle root to camera to its object, ends the command silently. The
// present state is read from the object, but the change goes through the camera's own
// SetObjectActive rather than straight to the object.
void DebugConsole::SwitchBattleCamera() {
    Views::Field::BattleRoot* root = Views::Field::BattleRoot::Current();
    Views::Field::IBattleCamera* camera = root != nullptr ? root->GetIdleBattleCamera() : nullptr;
    Engine::SceneObject* object = camera != nullptr ? camera->cameraObject() : nullptr;
    if (object == nullptr) return;
    const bool on = !object->activeSelf();
    camera->SetObjectActive(on);
    Answer(std::string("idle battle camera ") + OnOff(on));
}

void DebugConsole::SwitchUIRoot() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    auto* canvas = hub != nullptr ? hub->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
    if (canvas == nullptr) return;
    // Only the canvas component is switched. The hub object's active flag stays as it is, unlike
    // the panel commands below, which flip whole objects.
    canvas->enabled = !canvas->enabled;
    Answer(std::string("interface ") + OnOff(canvas->enabled));
}

void DebugConsole::SwitchUIRootTop() {
    bool on = false;
    // Reaches the panel by its object name in the hub's tree, so renaming that object makes this
    // command do nothing, without an error.
    if (FlipHubDescendant(Engine::ServicesOf(*this), "SafeAreaPanel1", on))
        Answer(std::string("SafeAreaPanel1 ") + OnOff(on));
}

void DebugConsole::SwitchUIRootBottom() {
    bool on = false;
    if (FlipHubDescendant(Engine::ServicesOf(*this), "SafeAreaPanel2", on))
        Answer(std::string("SafeAreaPanel2 ") + OnOff(on));
}

// Flips a global flag and touches no system here, so any effect comes from the code that reads the
// flag.
void DebugConsole::SwitchBattleSystem() {
    GameConsts::OptimizationValue::battleSystemOn = !GameConsts::OptimizationValue::battleSystemOn;
    Answer(std::string("battle systems ") + OnOff(GameConsts::OptimizationValue::battleSystemOn));
}

void DebugConsole::SwitchOtherSystems() {
    GameConsts::OptimizationValue::otherSystemOn = !GameConsts::OptimizationValue::otherSystemOn;
    Answer(std::string("other systems ") + OnOff(GameConsts::OptimizationValue::otherSystemOn));
}

void DebugConsole::SetBgm(std::string onOff) {
    // Text that is not one of the accepted on words switches the music off, so a mistyped word
    // silences it. The answer shows how the text was read, not a state read back from the audio
    // side.
    const bool on = IsOnText(onOff);
    if (Env().setBgmOn) Env().setBgmOn(on);
    Answer(std::string("BGM ") + OnOff(on));
}

void DebugConsole::SetSfx(std::string onOff) {
    const bool on = IsOnText(onOff);
    if (Env().setSfxOn) Env().setSfxOn(on);
    Answer(std::string("SFX ") + OnOff(on));
}

void DebugConsole::SwitchProfiler() {
    bool on = false;
    if (FlipHubDescendant(Engine::ServicesOf(*this), "ProfilerView", on))
        Answer(std::string("ProfilerView ") + OnOff(on));
}

void DebugConsole::RebootGame() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->RebootGame();
}

// A step of 1/N seconds for a positive N; 0 or a negative number would stall or reverse the
// fixed step, and is refused.
void DebugConsole::SetFixedFrame(std::string strTxt) {
    const auto fps = ReadInt(strTxt);
    // Unreadable text and a missing hook end the command silently, before the range check; a
    // number that is out of range gets an explanation.
    if (!fps || !Env().setFixedDeltaTime) return;
    if (*fps <= 0) {
        Answer("frame-fixed: the rate must be above 0");
        return;
    }
    // For 50 the step is 1.0f / 50, that is 0.02 seconds. The check above keeps 0 out of the
    // divisor.
    Env().setFixedDeltaTime(1.0f / static_cast<float>(*fps));
    Answer("fixed step = 1/" + std::to_string(*fps) + " s");
}

void DebugConsole::SetTargetFrame(std::string strTxt) {
    const auto fps = ReadInt(strTxt);
    if (!fps) return;
    // Passed on as typed, with 0 and negative numbers included: unlike the fixed step, nothing is
    // divided by it here.
    Engine::AppSettings::SetTargetFrameRate(*fps);
    Answer("target frame rate = " + std::to_string(*fps));
}

void DebugConsole::SwitchBattleEffect() {
    // The new value is worked out once and used for both the write and the answer, so the two
    // agree.
    const bool show = !GameConsts::OptimizationValue::IsShowBattleEffect();
    GameConsts::OptimizationValue::ShowBattleEffect(show);
    Answer(std::string("battle effects ") + OnOff(show));
}

// Only stores the number for whoever reads it later; nothing is preloaded by the command itself.
void DebugConsole::SetPreloadSlime(std::int32_t count) {
    GameConsts::OptimizationValue::slimePreloadCount = count;
    Answer("slimePreloadCount = " + std::to_string(count));
}

void DebugConsole::SetSlimeCool(float cool) {
    GameConsts::OptimizationValue::slimeSpawnCool = cool;
    Answer("slimeSpawnCool = " + std::to_string(cool));
}

void DebugConsole::DumpObjCacheData() { GameConsts::OptimizationValue::GetObjCacheCountData(); }

void DebugConsole::PlayStory(std::string storyID) {
    // Without a bound hook the command has no effect and prints nothing. Whether the story exists
    // is not checked here.
    if (Env().playStory) Env().playStory(storyID);
}

void DebugConsole::ShowActiveSkillText(std::string activeSkillID) {
    // Both the hook and the data it returns may be absent, and either case ends the command
    // without an answer.
    const auto* gd = Env().gameData ? Env().gameData() : nullptr;
    if (gd == nullptr) return;
    const auto* table = gd->FindTableByName("ActiveSkill");
    // A missing table and a missing row both end as a null row, so each is answered with "none".
    // The row is used through its base type, which is enough for its full name.
    const auto* row = table != nullptr ? table->GetBaseRow(GameData::TableKey(activeSkillID)) : nullptr;
    Answer(row != nullptr ? "ActiveSkill " + activeSkillID + ": " + row->GetFullName()
                          : "ActiveSkill " + activeSkillID + ": none");
}

// ---- account ----

void DebugConsole::DoNothingWithText(std::string) {}
void DebugConsole::DoNothing() {}

void DebugConsole::GetUserConfigGameDay() {
    // The facade is tested in the condition itself: when it is null, World has already printed the
    // reason, so no else branch is needed. The other config commands follow the same pattern.
    if (auto* f = World("ucfg-day")) Answer("UserConfig GameDay = " + std::to_string(f->GetUserConfigGameDayForNow()));
}

void DebugConsole::GetUserConfigBool(std::string key) {
    if (auto* f = World("ucfg-get-b"))
        Answer("UserConfig " + key + " = " + (f->GetUserConfigBoolValue(key) ? "true" : "false"));
}

void DebugConsole::GetUserConfigInt(std::string key) {
    if (auto* f = World("ucfg-get-i"))
        Answer("UserConfig " + key + " = " + std::to_string(f->GetUserConfigIntValue(key)));
}

void DebugConsole::SetUserConfigBool(std::string key, bool value, std::int32_t forGameDay) {
    // The callback takes any arguments and ignores them, so the console shows nothing about the
    // outcome. To see the value, ask for it with the matching get command.
    if (auto* f = World("ucfg-set-b")) f->SetUserConfigBool(key, value, forGameDay, [](auto&&...) {});
}

void DebugConsole::SetUserConfigInt(std::string key, std::int32_t value, std::int32_t forGameDay) {
    if (auto* f = World("ucfg-set-i")) f->SetUserConfigInt(key, value, forGameDay, [](auto&&...) {});
}


// ---- idle rewards ----

void DebugConsole::PrintIdleStack() {
    auto* f = World("idle-print");
    if (f == nullptr) return;
    // Picks the entities that carry an idle stack value, which makes the component access in the
    // loop below valid for each of them.
    const auto stacked = f->Context().GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities();
    // Counts entities, not printed lines: an entity whose Value is null is counted here but
    // skipped below, so 3 entities with one null give "3 valuable(s)" and two lines.
    Answer("idle stack: " + std::to_string(stacked.size()) + " valuable(s)");
    for (WorldEntity* e : stacked)
        if (e->worldIdleStackValu().Value) Answer("- " + e->worldIdleStackValu().Value->ToString());
}

void DebugConsole::UpdateIdleStack() {
    auto* f = World("idle-update");
    if (f == nullptr) return;
    ::World::ReplySteps<ZR::Endpoint::FieldUpdateIdleStack> steps;
    // The world is changed in this step and the console line is kept for onSuccess. The update is
    // passed by address and belongs to the reply, so it is handed on within the callback.
    steps.afterApply = [f](const ZR::Res::FieldUpdateIdleStack& res) { f->ApplyIdleStackUpdate(&res.idleStackUpdate); };
    steps.onSuccess = [say = Say()](const auto&) { say("idle-update: the idle stack is updated"); };
    f->SendSeq<ZR::Endpoint::FieldUpdateIdleStack>(ZR::Param::FieldUpdateIdleStack{}, std::move(steps));
}

// The stacked rewards come through the reply's change lists; the stack starts again from the
// reply's time.
void DebugConsole::TakeIdleStack() {
    auto* f = World("idle-take");
    if (f == nullptr) return;
    ::World::ReplySteps<ZR::Endpoint::FieldTakeIdleStack> steps;
    // Clears everything that describes the old stack: the time, seconds, count and hero experience
    // on the context, then the entities holding the stacked valuables. Leaving one out would show
    // rewards that were already taken.
    steps.afterApply = [f](const ZR::Res::FieldTakeIdleStack& res) {
        WorldContext& w = f->Context();
        w.ReplaceWorldIdleStackLastStackTime(res.idleLastStackTime);
        w.ReplaceWorldIdleStackStackSeconds(0);
        w.ReplaceWorldIdleStackStackCount(0);
        w.ReplaceWorldIdleStackHeroExp(0);
        const auto stacked = w.GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities();
        // Destroying an entity also takes it out of its groups, so the loop runs over a separate
        // vector of pointers whose contents do not shift while the entities go.
        for (WorldEntity* e : std::vector<WorldEntity*>(stacked.begin(), stacked.end())) e->Destroy();
    };
    steps.onSuccess = [say = Say()](const auto&) { say("idle-take: the idle rewards are taken"); };
    f->SendSeq<ZR::Endpoint::FieldTakeIdleStack>(ZR::Param::FieldTakeIdleStack{}, std::move(steps));
}

void DebugConsole::UnsetNewUnits() {
    // Clears the new mark on the whole set of units at once and prints nothing when it is done;
    // only a missing account gets an answer.
    if (auto* f = World("unit-unset-new")) f->UnsetNewAddedForAllUnits();
}

void DebugConsole::UnsetNewRelics() {
    if (auto* f = World("gal-unset-new")) ::World::UnsetNewAddedForAllRelics(*f);
}

// ---- progress ----

void DebugConsole::TakeColBookUnitReward(std::string unitID) {
    auto* f = World("cb-unit");
    if (f == nullptr) return;
    // Both conditions are tested against local data before anything is sent, so a reward already
    // taken or a unit never obtained costs no request. They share one answer, which therefore
    // names both reasons.
    if (::World::IsColBookUnitRewardTaken(*f, unitID) || !::World::IsColBookUnitObtained(*f, unitID)) {
        Answer("cb-unit: " + unitID + " was never obtained or its reward was taken");
        return;
    }
    ::World::CallTakeUnitOpenReward(*f, unitID, [say = Say(), unitID](bool ok, const auto&) {
        // One callback serves both outcomes, and unitID is captured by copy because the command's
        // own parameter is gone by the time a later reply arrives.
        say("cb-unit " + unitID + (ok ? ": reward taken" : ": refused"));
    });
}

void DebugConsole::TurnOffBadge(std::string targetID) {
    // Takes the target's ID as typed and prints nothing afterwards; badge-get is the command for
    // looking at the result.
    if (auto* f = World("badge-off")) ::World::TurnOffAlert(*f, targetID);
}

}  // namespace Debug::Console
