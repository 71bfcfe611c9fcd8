/*
 * Recognises the components of the test tools by a 64-bit hash of their type name, so the compiled
 * table holds numbers and the names stand only in its comments. A name goes through
 * ComponentNameHash, and IsTestToolComponent looks the result up by binary search;
 * TestToolComponentHashes hands out the same table for reading. Hash and table belong together:
 * changing a constant or the order of the two steps in the loop would make the stored numbers
 * stale. The table is constant and nothing here keeps state, so the calls may come in any order.
 */
#include "TestToolComponents.h"

#include <algorithm>
#include <array>

namespace App {

namespace {

// Sorted; each with the name it stands for.
constexpr std::array kTestToolComponents = {
    std::uint64_t{0x03a1e8972c2bd80fULL},  // UI.ContTest.ContTestBattleIncidentInst
    std::uint64_t{0x06bd159bcd1d1c88ULL},  // UI.ContTest.ContTestSystemConnect
    std::uint64_t{0x079d091a25f93332ULL},  // UI.ContTest.ContTestBattleAbyssLevelGroup
    std::uint64_t{0x0c6faa1782d69398ULL},  // UI.ContTest.ContTestSystemLanguage
    std::uint64_t{0x12ba5a8f0b89771dULL},  // UI.ContTest.ContTestSystemServer
    std::uint64_t{0x1734e9317a56000aULL},  // UI.ContTest.ContTestValuCurrencyRow
    std::uint64_t{0x17a927d31390048bULL},  // UI.ContTest.ContTestShopPrd
    std::uint64_t{0x184ddd77f8fb7e21ULL},  // UI.ContTest.ContTestShopSubscr
    std::uint64_t{0x185f03e5a65f65e8ULL},  // UI.ContTest.ContTestAccountRewardBuff
    std::uint64_t{0x1d3648891fdb0146ULL},  // UI.ContTest.ContTestPassiveEffectItem
    std::uint64_t{0x1e36aaa9df178eb4ULL},  // UI.ContTest.ContTestShopPage
    std::uint64_t{0x1f3b42ea141f8c7fULL},  // UI.ContTest.ContTestValuUnitFamRow
    std::uint64_t{0x1f61eb262f017be2ULL},  // UITooltipTestButton
    std::uint64_t{0x2321348e88b5b280ULL},  // UI.ContTest.ContTestValuItemPopup
    std::uint64_t{0x29d540f7463eaffbULL},  // UI.ContTest.ContTestVillageStation
    std::uint64_t{0x3044ee13a1a4bdd8ULL},  // DebugBattleAtkEffectiveArea
    std::uint64_t{0x341ec4439609d353ULL},  // UI.ContTest.ContTestInvenTeamGear
    std::uint64_t{0x3aa17b74ed4f21dbULL},  // UI.ContTest.ContTestBattleField
    std::uint64_t{0x3bc2a0c3cb6e98e8ULL},  // UI.ContTest.ContTestCommonSinglePicker
    std::uint64_t{0x3c7c0dfd18ab9c46ULL},  // UI.ContTest.ContTestBattleFieldArea
    std::uint64_t{0x3d8817cba6c970ceULL},  // UI.Debug.LogConsoleView
    std::uint64_t{0x3e4685b7988d62faULL},  // UI.ContTest.ContTestValuUnitAddButton
    std::uint64_t{0x40c21ae61432cc32ULL},  // UI.ContTest.ContTestAccountFriend
    std::uint64_t{0x40c5fc1668650fd3ULL},  // UI.ContTest.ContTestMiscOTReward
    std::uint64_t{0x41b1ce30d4c699a8ULL},  // UI.ContTest.OpenContentTestButton
    std::uint64_t{0x441b097163ff6080ULL},  // UI.ContTest.ContTestInvenTeam
    std::uint64_t{0x456ffc86b7c48181ULL},  // UI.ContTest.ContTestBattleAssaultClash
    std::uint64_t{0x4ed034e9010776e9ULL},  // UI.TestBattle.TestBattleBackgroundUI
    std::uint64_t{0x50ed9c986b848c61ULL},  // UI.ContTest.ContTestMiscStoryChapter
    std::uint64_t{0x515c4749052bf997ULL},  // UI.ContTest.ContTestShopDisplay
    std::uint64_t{0x520e9bb5ad9be3aeULL},  // UI.ContTest.ContTestInvenTeamUnit
    std::uint64_t{0x525b8fac80e5d14dULL},  // UI.AudioTester.BgmClipTester
    std::uint64_t{0x5a0f6fdc87c5ac26ULL},  // UI.ContTest.ContTestValuItem
    std::uint64_t{0x5a434e4e2522ee16ULL},  // UI.Party.TestBattleStatItem
    std::uint64_t{0x5b1dee2fc93df41dULL},  // UI.ContTest.ContTestAccountSocial
    std::uint64_t{0x5f43baa9399eacedULL},  // UI.Party.TestBattleLogMonRow
    std::uint64_t{0x5fb17edbc85b163dULL},  // UI.Party.TestBattleLogRow
    std::uint64_t{0x60239b71aa3c0c27ULL},  // UI.TestBattle.TestBattleUnitFamilyUI
    std::uint64_t{0x6124b7c78105c298ULL},  // TestMainSceneController
    std::uint64_t{0x62a2b3405565bc1fULL},  // UI.Party.TestBattleLogPopup
    std::uint64_t{0x70151a7f1bb6b59bULL},  // UI.ContTest.ContTestVillageEmbassyRegionPopup
    std::uint64_t{0x726078cf7b5a41a4ULL},  // UI.GameTester.RoomTester
    std::uint64_t{0x73d2b3b42b4c99b4ULL},  // UI.ContTest.ContTestInvenSlotLimitExpand
    std::uint64_t{0x74c965da463c15e1ULL},  // UI.ContTest.ContTestInvenDepot
    std::uint64_t{0x750f0c0af501215bULL},  // UI.ContTest.ContTestBattleAbyss
    std::uint64_t{0x768643db23c3dfd0ULL},  // UI.ContTest.ContTestAccountRewardBuffContType
    std::uint64_t{0x7712f6a7e8b13056ULL},  // DebugUnitDragger
    std::uint64_t{0x77244beea0e3876cULL},  // UI.ContTest.ContTestValuRelic
    std::uint64_t{0x781449196c367a10ULL},  // UI.TestBattle.TestBattleUnitAddButton
    std::uint64_t{0x7a0bdb0a4d84f7c0ULL},  // UI.ContTest.ContTestValuRelicSetRow
    std::uint64_t{0x7d8307382ad9218eULL},  // UI.ContTest.ContTestInvenArmoryColdGear
    std::uint64_t{0x8118230960052cc3ULL},  // UI.ContTest.ContTestAccountFriendRecoListRow
    std::uint64_t{0x82ca0511ec212638ULL},  // UI.ContTest.ContTestShopSpeWorldGroup
    std::uint64_t{0x83a362f33a401868ULL},  // UI.ContTest.ContTestValuRelicButton
    std::uint64_t{0x83f564169967064bULL},  // UI.ContTest.ContTestVillageEmbassy
    std::uint64_t{0x84289b95e3f1d2b2ULL},  // UI.ContTest.ContTestValuGearGearName
    std::uint64_t{0x8536e9a449849e0fULL},  // UI.ContTest.ContTestShop
    std::uint64_t{0x85ae8d466431cd56ULL},  // UI.ContTest.ContTestAccountSocialUserRow
    std::uint64_t{0x87a93703f30af496ULL},  // ZR.PlayBot.BotManager
    std::uint64_t{0x87d6d29728d795f2ULL},  // UI.ContTest.ContTestMain
    std::uint64_t{0x8951650da2af2725ULL},  // UI.Field.TestBattleUI
    std::uint64_t{0x907f177b01e224f9ULL},  // UI.ContTest.ContTestVillageMarket
    std::uint64_t{0x90cca51e0d310756ULL},  // UI.ContTest.ContTestAccountFriendSearchList
    std::uint64_t{0x95468693f62a9d87ULL},  // UI.ArtTester.DamageNumPopupTester
    std::uint64_t{0x9666aefb764a6ba7ULL},  // UI.ContTest.ContTestValuUnit
    std::uint64_t{0x96947e1c6ba51260ULL},  // UI.ContTest.ContTestBattleFieldAreaPopup
    std::uint64_t{0x96cf11c9781198ebULL},  // UI.ContTest.ContTestButton
    std::uint64_t{0x98711f74eede5731ULL},  // UI.ContTest.ContTestMiscStoryMain
    std::uint64_t{0x991bbd88e0bc0e6eULL},  // UI.ContTest.ContTestValuGear
    std::uint64_t{0x9a004f1fd2f14721ULL},  // UI.ContTest.ContTestShopSpeWorld
    std::uint64_t{0x9a1a9ed7f2b1bf60ULL},  // UI.ContTest.ContTestInvenTeamGears
    std::uint64_t{0x9a1f3803812cf22bULL},  // UI.ContTest.ContTestCommonInventoryItemRow
    std::uint64_t{0x9b35e50d7bc6d3ddULL},  // UI.SnapshotUI
    std::uint64_t{0x9d4219b3a93a0beeULL},  // UI.ContTest.ContTestMiscExchange
    std::uint64_t{0x9f07d1a253d7fc80ULL},  // UI.ContTest.ContTestValuRelicRegion
    std::uint64_t{0xa1b7bec2d69212ecULL},  // UI.ContTest.ContTestVillageGalleryRelic
    std::uint64_t{0xa2962263cfd58cd8ULL},  // UI.ContTest.ContTestValuGearGearGrade
    std::uint64_t{0xa35686891d5c0130ULL},  // UI.ContTest.ContTestVillageEmbassyRegionSkill
    std::uint64_t{0xa73fb12a05e6d85bULL},  // UI.ContTest.ContTestValuGearSpePartRow
    std::uint64_t{0xa8e2d8e07b3d8d68ULL},  // Assets.Scripts.ProfilerView
    std::uint64_t{0xab9a69e941dee21fULL},  // UI.ContTest.ContTestValuUnitFamily
    std::uint64_t{0xaf6b4cc9cd036575ULL},  // UI.ContTest.ContTestBattleAssaultClashInst
    std::uint64_t{0xb077bbd2477a2d7dULL},  // ZR.Debug.NeverExistClass
    std::uint64_t{0xb13697c444a9fb65ULL},  // UI.ContTest.ContTestPassiveEffect
    std::uint64_t{0xb257b80b0af9bf54ULL},  // UI.ContTest.ContTestInvenSlotLimit
    std::uint64_t{0xb4f3bc290661785aULL},  // UI.ContTest.ContTestBattleAbyssMain
    std::uint64_t{0xb6fbae84e257ec62ULL},  // TestMainSceneUI
    std::uint64_t{0xb936c5de5e1d713bULL},  // UI.TestBattle.TestBattleController
    std::uint64_t{0xbcd5b53c3bf0f6d6ULL},  // UI.ContTest.ContTestAccountInfo
    std::uint64_t{0xbe251a6cbb2e931fULL},  // UI.ContTest.ContTestVillageMarketSetPopup
    std::uint64_t{0xc13b0618a086c82fULL},  // UI.ContTest.ContTestValuItemPopupItem
    std::uint64_t{0xc1efdc7d9f43274eULL},  // UI.ContTest.ContTestInvenDepotColdRelic
    std::uint64_t{0xc2cbc7951ba4b985ULL},  // UI.ContTest.ContTestVillageGallery
    std::uint64_t{0xc4f6fd3a96430663ULL},  // UI.ContTest.ContTestInvenArmory
    std::uint64_t{0xc674bbd84f85f155ULL},  // UI.ContTest.ContTestSystemResCtrl
    std::uint64_t{0xc751f93162a43c0dULL},  // UI.ContTest.ContTestSystemSpeed
    std::uint64_t{0xc89e87ec806a6dbbULL},  // UI.ContTest.ContTestBattleAbyssLevel
    std::uint64_t{0xca115d812281e47bULL},  // UI.ContTest.ContTestBattleIncident
    std::uint64_t{0xcb221c1ed71d0eddULL},  // UI.ContTest.ContTestSystemTimeSlip
    std::uint64_t{0xcfb439fd504f5c29ULL},  // UI.SnapshotInstUI
    std::uint64_t{0xd003f34f1ccc15eeULL},  // UI.ContTest.ContTestAccountFriendList
    std::uint64_t{0xd04a303fae32d65bULL},  // UI.TestBattle.TestBattleUnitUI
    std::uint64_t{0xd21c69ac3d1b59b6ULL},  // UI.ContTest.ContTestCommonInventory
    std::uint64_t{0xd9fd5f34d9d064adULL},  // UI.ContTest.ContTestAccountFriendRecoList
    std::uint64_t{0xdc50b66348bf82cdULL},  // UI.TestBattle.TestBattleUnitFamRow
    std::uint64_t{0xdd5d76bef7f07655ULL},  // UI.ContTest.ContTestAccountCheat
    std::uint64_t{0xde01a1aa5b72396dULL},  // UI.ContTest.ContTestVillageMarketPrd
    std::uint64_t{0xe352bfb15a7d6dc6ULL},  // UI.ContTest.ContTestWindowBase
    std::uint64_t{0xe90fbf956686ddd5ULL},  // UI.ContTest.ContTestShopSubscrInst
    std::uint64_t{0xed40c3e9458593e2ULL},  // UI.ContTest.ContTestAccountFriendListRow
    std::uint64_t{0xee4b58de21e04c50ULL},  // UI.ContTest.ContTestVillageStationGachaMenu
    std::uint64_t{0xeea453a693c08c83ULL},  // UI.ContTest.ContTestSnapshot
    std::uint64_t{0xf0124fe6e942cc7dULL},  // UI.ArtTester.TintShaderGlowTester
    std::uint64_t{0xf0f497d5e8afe7f2ULL},  // UI.ContTest.ContTestBattleNightmare
    std::uint64_t{0xf2d9fbbacd17b95bULL},  // ZR.PlayBot.BotScripts.AutoEnterScript
    std::uint64_t{0xfb3adde101b687ceULL},  // ZR.Debug.DebugConsole
    std::uint64_t{0xff12f3c567610c16ULL},  // UI.ContTest.ContTestValuCurrency
};

}  // namespace

// This is the 64-bit FNV-1a hash: each byte is first mixed into the low eight bits by XOR, then
// the multiplication spreads it upwards. For "a" (0x61) the start value 0xcbf29ce484222325 becomes
// 0xcbf29ce484222344, and the product, cut to 64 bits, is 0xaf63dc4c8601ec8c. The result depends
// on the exact spelling, so upper and lower case, the dots and the namespace part all count. To
// add a component to the table, hash its full name with this function and put the number at its
// place in the order.
std::uint64_t ComponentNameHash(std::string_view name) {
    // The FNV offset basis. An empty name skips the loop and returns this value, which is not in
    // the table, so an empty name is not taken for a test tool component.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        // The cast matters where char is signed: a byte such as 0xE9 would otherwise be widened to
        // 0xFFFFFFFFFFFFFFE9 and flip the upper 56 bits as well, giving another hash than on a
        // platform with unsigned char. Plain ASCII names come out the same either way.
        hash ^= static_cast<unsigned char>(c);
        // The FNV prime for 64 bits. The product overflows for nearly any input, and that is part
        // of the hash: unsigned arithmetic wraps modulo 2 to the power of 64, so the result is
        // well defined. A signed type or a wider one would break the match with the table.
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A view, not a copy: the table is a constant with static storage, so the span stays valid for the
// whole run and callers have nothing to free. The numbers come in ascending order. Each element is
// spelled as std::uint64_t because the span needs exactly that element type, while a bare ULL
// literal can be a different type of the same size.
std::span<const std::uint64_t> TestToolComponentHashes() { return kTestToolComponents; }

// Works on the type name alone, without asking whether such a component is registered.
// RunTemplateCheck calls it for the types handed to its callback: true puts the name on the list
// of those left unchecked, false leaves the type to the ordinary check. Only the hashes are
// compared, so the answer rests on the number and not on the name in the table's comment.
bool IsTestToolComponent(std::string_view name) {
    // The binary search needs the table in ascending order of the numbers, not of the names. An
    // entry added at the end or sorted by name could be missed, and so could its neighbours,
    // without any error. With the 117 entries of the table a lookup takes about seven comparisons,
    // after one pass over the name for its hash.
    return std::binary_search(kTestToolComponents.begin(), kTestToolComponents.end(), ComponentNameHash(name));
}

}  // namespace App
