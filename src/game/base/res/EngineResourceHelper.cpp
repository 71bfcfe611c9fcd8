/*
 * Builds resource paths by putting a group folder in front of a folder name, and checks UI prefab
 * paths against fixed lists. Two tables drive the path side: one pairs package names with folder
 * names, the other sorts packages into groups. The lookup maps are derived from them on first use
 * and then stay unchanged, so a new package needs an entry in both tables before its paths
 * resolve. A name that is not found throws a ZRException. The prefab check is separate and reports
 * an unknown path by returning false.
 */
#include "game/base/res/EngineResourceHelper.h"

#include <unordered_map>

#include "game/base/ZRException.h"

namespace Utilities {
namespace {

// Being noreturn, it ends the failing branch of Lookup, so the dereference after it is reached
// only with a valid iterator.
[[noreturn]] void Missing(std::string_view key) {
    throw ZRException("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

// The returned reference points into the map, so the map has to outlive it; the callers here pass
// function-local statics that are never changed after they are built. Keys match exactly,
// including case.
template <class Map>
const std::string& Lookup(const Map& map, std::string_view key) {
    // These maps are keyed by std::string and their find takes that type, hence the temporary copy
    // of the view.
    auto it = map.find(std::string(key));
    if (it == map.end()) Missing(key);
    return it->second;
}

// Maps a folder name to the folder of its group by joining both tables. For example, "atlas_c"
// stands in the group at index 2, FolderNameOf turns it into "AtlasC", and the entry becomes
// "AtlasC" to FolderTypeC. The static is initialised once, even with several threads calling; if
// building it throws, the next call tries again.
const std::unordered_map<std::string, std::string>& FolderDictionary() {
    static const std::unordered_map<std::string, std::string> map = [] {
        // Matched by position with the groups of AssetBundlesInGroup: entry 0 belongs to group 0
        // and so on. Reordering one list without the other sends packages to the wrong folder, and
        // a sixth group without an entry here would read past the end of this array.
        static const std::string_view groupFolders[] = {EngineResourceHelper::FolderTypeA, EngineResourceHelper::FolderTypeB,
                                                        EngineResourceHelper::FolderTypeC, EngineResourceHelper::FolderStory,
                                                        EngineResourceHelper::FolderTutorial};
        std::unordered_map<std::string, std::string> m;
        const auto& groups = EngineResourceHelper::AssetBundlesInGroup();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (const std::string& package : groups[g]) {
                // A package without a row in FolderNamesByABName makes FolderNameOf throw here,
                // which fails the whole build and so every group lookup, not just the one for that
                // package. If a package stood in two groups, the later group would win.
                m[EngineResourceHelper::FolderNameOf(package)] = std::string(groupFolders[g]);
            }
        }
        return m;
    }();
    return map;
}

}  // namespace

// The single source for both directions of the name mapping, so package names and folder names
// must each be unique. The spelling follows no rule that code could apply ("so" becomes "SOs",
// "bgm" becomes "Bgm", "ui" becomes "UI"), which is why each pair is written out.
const std::vector<std::pair<std::string, std::string>>& EngineResourceHelper::FolderNamesByABName() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"fonts", "Fonts"}, {"so", "SOs"}, {"scene_ui", "SceneUI"}, {"atlas_a", "AtlasA"}, {"ui", "UI"},
        {"effects", "Effects"}, {"battle", "Battle"}, {"ui_image", "UIImage"}, {"unit_thumbnails", "UnitThumbnails"},
        {"unit_thum_fam_full", "UnitThumFamFull"}, {"sound", "Sound"}, {"images", "Images"}, {"unit_info", "UnitInfo"},
        {"backgrounds", "Backgrounds"}, {"units", "Units"}, {"story_info", "StoryInfo"}, {"atlas_b", "AtlasB"},
        {"atlas_c", "AtlasC"}, {"story", "Story"}, {"worldmap", "WorldMap"}, {"gameres", "GameRes"},
        {"tutorial", "Tutorial"}, {"bgm", "Bgm"}, {"sound_a", "SoundA"},
    };
    return table;
}

const std::string& EngineResourceHelper::FolderNameOf(std::string_view abName) {
    // Both calls return the same static vector, so begin and end form a valid range; a function
    // returning by value would give iterators of two different vectors.
    static const std::unordered_map<std::string, std::string> map(FolderNamesByABName().begin(),
                                                                  FolderNamesByABName().end());
    return Lookup(map, abName);
}

// The reverse of FolderNameOf: "AtlasB" gives "atlas_b". It throws for a name that is not in the
// folder column, a package name such as "atlas_b" included.
const std::string& EngineResourceHelper::ABNameOf(std::string_view folderName) {
    static const std::unordered_map<std::string, std::string> map = [] {
        std::unordered_map<std::string, std::string> m;
        // Assignment overwrites, so of two packages sharing a folder name only the later row could
        // be found.
        for (const auto& [package, folder] : FolderNamesByABName()) m[folder] = package;
        return m;
    }();
    return Lookup(map, folderName);
}

// The position of a group carries meaning, since FolderDictionary picks the group folder by index;
// new groups belong at the end, together with a new entry there. The order of packages inside a
// group does not affect the paths.
const std::vector<std::vector<std::string>>& EngineResourceHelper::AssetBundlesInGroup() {
    static const std::vector<std::vector<std::string>> groups = {
        {"gameres", "fonts", "so", "scene_ui", "atlas_a", "sound_a"},
        {"ui", "images", "ui_image", "effects", "battle", "unit_thumbnails", "sound", "unit_info", "backgrounds",
         "units", "story_info", "unit_thum_fam_full", "atlas_b", "bgm"},
        {"atlas_c", "worldmap"},
        {"story"},
        {"tutorial"},
    };
    return groups;
}

const std::vector<int>& EngineResourceHelper::AssetBundlesToDownload() {
    static const std::vector<int> groups = {1, 2, 3, 4};
    return groups;
}

// Expects a folder name, not a package name: "AtlasB" is found, "atlas_b" throws. A folder whose
// package is in no group throws as well, even if FolderNamesByABName lists it.
const std::string& EngineResourceHelper::GroupFolderOf(std::string_view folderName) {
    return Lookup(FolderDictionary(), folderName);
}

// Splits off the first segment and hands it back through resT. "UI/Common/Popup" sets resT to "UI"
// and returns FolderTypeB followed by "/UI/Common/Popup". fullPath must not be a view of resT
// itself, because resT is overwritten before fullPath is used for the last time.
std::string EngineResourceHelper::CreateResourcePath(std::string_view fullPath, std::string& resT) {
    const std::size_t slash = fullPath.find('/');
    // Without a slash the whole path counts as the folder name. A leading slash leaves an empty
    // name, which the lookup rejects. resT is set before the lookup, so it holds the name even
    // when that throws.
    resT = std::string(slash == std::string_view::npos ? fullPath : fullPath.substr(0, slash));
    return GroupFolderOf(resT) + "/" + std::string(fullPath);
}

// Gives the same result from separate parts: "UI" and "Common/Popup" return FolderTypeB followed
// by "/UI/Common/Popup". A non-const std::string variable as second argument selects the other
// overload, which overwrites it, so pass a string_view, a literal or a const string. The parts are
// joined as they are, so a slash at the start of subPath would be doubled.
std::string EngineResourceHelper::CreateResourcePath(std::string_view folderName, std::string_view subPath) {
    return GroupFolderOf(folderName) + "/" + std::string(folderName) + "/" + std::string(subPath);
}

// Accepts a path that equals an entry of ALL or starts with an entry of PREFIX. "Temple/Temple"
// passes by the first rule and "Dungeon/Anything" by the second, while "Temple/Anything" fails
// both. Case counts: "Mailbox/" and "MailBox/" are different beginnings.
bool UIPrefab::IsRegistered(std::string_view subPath) {
    for (const std::string& path : ALL()) {
        if (path == subPath) return true;
    }
    for (const std::string& prefix : PREFIX()) {
        // substr cuts at the end of a shorter path instead of failing, so "Pub" is compared with
        // "Pub/" and simply does not match.
        if (subPath.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// Openings that register whatever follows them. An entry ending in a slash admits a whole folder;
// one without it also admits longer names, so "Common/Talent" covers "Common/TalentIcon". Order
// and overlap do not change the answer, but an empty entry would match every path.
const std::vector<std::string>& UIPrefab::PREFIX() {
    static const std::vector<std::string> list = {
    "ContTest/", "Common/SimpleHelp_", "Common/Talent", "Common/ActiveSkillType/", "Common/Valu/Frame/",
    "Common/RegionIcon/", "Common/SkillTypeIcon/", "Common/GradeIcon/", "Common/EquipmentGradeIcon/",
    "Common/RelicSetIcon/", "Common/MonsterCardIcon/", "Common/DungeonDropIcon/", "Common/RegionScene",
    "Common/Unit/FX_Equip", "Common/EffectLayer/TakeIdleRewardIconImageShip",
    "Common/EffectLayer/TakeIdleRewardValuIconShip", "Guide/", "MainTabs/", "UnitCard/Frame/",
    "VillageLibrary/CoverThumbnail", "VillageLibrary/Cover", "Room/RewardTypeIcon/",
    "UnitCard/GradeBackground/", "Eclipse/", "AssaultClash/", "Field/", "Incident/", "Nightmare/",
    "EntryBattle/", "OptionMenu/", "Common/BoxCardIcon/", "WorldMap/", "TestBattle/", "Icons/",
    "IconComponent/", "Hall/", "Embassy/BonusEffectIcons/", "Embassy/SkillIcons/", "Embassy/RegionIcons/",
    "Embassy/RegionBg/", "MainLobby/ProgressMapBackgrounds/", "MainLobby/ProgressMapFlags/", "Backgrounds/",
    "Market/", "Dungeon/", "TrainStation/", "MailBox/MailIcons/", "VillageStation/ImageText/",
    "VillageStation/RegionTrainBg/", "MainLobby/", "Pub/", "Battle/",
    };
    return list;
}

// Complete paths, compared as a whole: "Embassy/Embassy" does not admit other names under
// "Embassy/". Some entries, such as "Market/Market" and "Pub/Pub", are covered by PREFIX too, so
// removing them here alone would not make IsRegistered reject them. Removing "Temple/Temple"
// would, as no prefix covers it.
const std::vector<std::string>& UIPrefab::ALL() {
    static const std::vector<std::string> list = {
    "Blacksmith/GearPicker", "Boutique/BoutiqueDisassembly", "Boutique/Hashtag",
    "Boutique/SkinDisassemblyEff", "Boutique/UnitCardSlot", "Dungeon/Dungeon", "Dungeon/DungeonSub",
    "Dungeon/DungeonChargePopup", "Dungeon/ResetAbyssBuffPopup", "Dungeon/DungeonBuffNuffPopup",
    "Dungeon/DungeonMopupPopup", "Dungeon/AssaultDungeonPopup", "Dungeon/AssaultDungeonLobby",
    "Dungeon/AssaultDebuffInfoPopup", "Dungeon/ClashDungeonPopup", "Dungeon/ClashDungeonLobby",
    "Dungeon/ClashDebuffInfoPopup", "Dungeon/DungeonNightmareMain", "Dungeon/NightmareDungeonLobby",
    "Dungeon/DungeonNightmareSkipPopup", "Dungeon/NightmareEffectInfoPopup", "Dungeon/NightmareEffectIcon",
    "Dungeon/DungeonAbyssMain", "Dungeon/DungeonAbyss", "Common/BadgeDot", "Common/BottomMenu",
    "Common/BottomMenu_02", "Common/BossReward", "Common/CommonScrollPopup", "Common/FlyingGold",
    "Common/Popup", "Common/SnapshotInst", "Common/Synergy_FX", "Common/Unit/StatChangedEffectLayer",
    "Common/Unit/StatEff", "Common/Unit/UnitDetailInfo", "Common/Unit/UnitDetailInfoEquipGear",
    "Common/Unit/UnitDetailInfoEquipGearRow", "Common/Unit/UnitBaseInfo", "Common/Unit/WornEquipInfo",
    "Common/Unit/UnitDetailStatInfo", "Common/Unit/UnitDetailinfoHighSkillPopup", "Common/Unit/UnitSkillRow",
    "Common/Unit/UnitSynergyRow", "Common/Unit/UnitViewWorld", "Common/Unit/PassiveTooltip",
    "Common/Unit/RoleTooltip", "Common/Unit/RegionTooltip", "Common/Unit/SkillTooltip", "Common/Valu/BoxCard",
    "Common/Valu/CurrencyCard", "Common/Valu/InventoryCard", "Common/Valu/MonsterCard",
    "Common/Valu/RelicPotCard", "Common/Valu/FamilyPieceCard", "Common/Valu/RegionPieceCard",
    "Common/Valu/HeroXPCard", "Common/Valu/RelicCard", "Common/Valu/GearCard", "Common/Valu/ValuIcon",
    "Common/ValuEarnText", "Common/ValuNoneText", "Common/Valu/ValuCardSlot",
    "Common/Unit/UnitPassiveSkillInfoPopup", "Common/Unit/UnitCombinationSynergyInfoPopup",
    "Common/Unit/UnitAdditionalAbilityInfoPopup", "Common/Unit/UnitBaseInfoGradePopup",
    "Common/BuyTicketPopup", "Common/Valu/InventoryCardSlot", "Mailbox/Mailbox", "Mailbox/MailboxRow",
    "Mailbox/MailDetailInfo", "Mailbox/MailboxAllDeleteAlertPopup", "Market/Market", "Market/Home",
    "Market/Limited", "Market/Limmited_old", "Market/Package", "Market/Gacha", "Market/PlayMarket",
    "Market/Subscription", "Market/Pass", "Market/GrowUpPassRow", "Market/GoodsDetailinfo",
    "Market/LocalClearPassRow", "Market/ProbabilityPopup", "Museum/RelicLevelUpParticle",
    "AlchemistHouse/MonsterCardDetailInfo", "AlchemistHouse/MonsterCardSellPopup",
    "AlchemistHouse/MonsterCardSlot", "Temple/UpgradeBaseCardSelect", "Temple/UpgradeMetrialCardSelect",
    "Temple/UpgradeInfo", "Temple/UpgradeCompleted", "Temple/InitMaterialPopup",
    "Temple/TempleUpgradeShowing", "Pub/QuestInst", "Pub/QuestRow", "Pub/AchievementRow",
    "Pub/AchievementRow_02", "SceneUI/BattleSceneUI", "SceneUI/LoadingSceneUI", "SceneUI/TestMainSceneUI",
    "UnitCard/UnitCard", "VillageLibrary/LibrarySubChapter", "VillageLibrary/PlayingStoryBookRow",
    "VillageLibrary/StoryBookCell", "Party/ManageParty", "Party/AboutOutFieldDeckEffectPopup",
    "Party/ManagePartySavePopup", "Party/ManagePartySameUnitChange", "Party/TestStatPanel",
    "Party/TestLogPopup", "Party/TestLogRow", "Party/TestLogMonRow", "Pub/Pub", "Pub/BeginnerWelcomeQuest",
    "Pub/BeginnerWelcomeQuestRow", "Pub/BeginnersQuestPointRewardRow", "Museum/Museum",
    "VillageLibrary/VillageLibrary", "Boutique/Boutique", "Boutique/BoutiqueInven",
    "AlchemistHouse/AlchemistHouse", "Temple/Temple", "Hall/Hall", "Hall/NecromanticPopup",
    "Hall/ResetScene/UnitReset", "Hall/AscensionScene/UnitAscension", "Hall/HallEasyCombinationPopup",
    "Hall/EasyCombinationRow", "Embassy/Embassy", "Embassy/EmbassyResetPopup", "Embassy/EmbassyInfoPopup",
    "Embassy/EmbassyEnterPopup", "Embassy/EmbassyLevelSlotPopup", "Embassy/EmbassyDevelopPopup",
    "Embassy/FX_EmbassyLvup", "Embassy/FX_EmbassyRegionLvup", "Embassy/EmbassyDevelopRow",
    "Embassy/EmbassyLevelEffectPopup", "Concert/Concert", "Concert/ConcertPopup",
    "Concert/ConcertScoreDetailPopup", "ExpandInventoryPopup", "Room/AbyssBattle", "Room/AbyssFloorView",
    "Room/AbyssBattleDefeatResult", "Room/AbyssBattleVictoryResult", "Room/AbyssBattleBuffSelect",
    "VillageLibrary/MonsterCollectBookCardDetail", "VillageLibrary/RelicCollectBookCardDetail",
    "VillageLibrary/EquipmentCollectBookCardDetail", "VillageLibrary/ItemAbilityRow",
    "VillageLibrary/CollectBookUnitCard", "VillageLibrary/CollectBookUnitCardSlot",
    "VillageLibrary/UnitCollectBookTree", "VillageLibrary/UnitCollectBookSynopsys",
    "VillageLibrary/UnitCollectBookCardDetail", "VillageLibrary/HashTagInfoRow", "Event/Event",
    "Event/AttendanceEvent", "Event/AttendanceEventRow", "Event/AccumulateEvent", "Event/AccumulateEventRow",
    "Event/FirstPaymentEvent", "Event/NewbieEventWindow", "Event/FreshManRepresentWindow",
    "Event/FreshmanRepresentEventRow", "Event/ConnAccountEventWindow", "Event/AttendanceEventWindow",
    "Event/NightmareEventWindow", "Inven/Inventory", "Inven/InventoryCardInfoPopup",
    "Inven/InventoryAccumulateItemPopup", "Inven/InventoryCurruncyItemPopup",
    "Inven/InventoryUnavailablePopup", "Inven/InventoryCurrencyPopup", "Inven/InventoryAvailablePopup",
    "Inven/InventorySoulDetailPopup", "Inven/MultipleChoiceRewardBoxSingular",
    "Inven/MultipleChoiceRewardInfo", "Inven/InventorySellPopup", "MainLobby/MainLobby",
    "MainLobby/NoticePaper", "MainLobby/ZoneEnterPopup", "MainLobby/AutoHuntingRewardPopup",
    "MainLobby/EnterAnimation", "MainLobby/FX_AutoHunting_DropGold", "MainLobby/FX_AutoHunting_DropCrystal",
    "MainLobby/FX_AutoHunting_DropEssence", "MainLobby/Chat/ChatRow", "Reinforce/Reinforce",
    "Reinforce/ReinforceAlertPopup", "Reinforce/ReinforcePopup", "VillageMarket/VillageMarket",
    "VillageMarket/VillageMarketDetailPopup", "VillageMarket/VillageMarketGoodsResetPopup",
    "VillageMarket/VillageMarketPopup", "VillageMarket/BuyersGuidePopup", "VillageMarket/MarketProduct",
    "VillageStation/VillageStation", "VillageStation/VillageStationAdditionPopup",
    "VillageStation/VillageStationrecruitPopup", "VillageStation/VillageStationSelectPopup",
    "VillageStation/RegionChangePopup", "TrainStation/TrainStationGacha", "Gear/GearDetailInfoPopup",
    "Enchant/Enchant", "Enchant/EnchantPopup", "MainTabs/MarketTab", "Tutorial/GuideControl",
    "Tutorial/TutorialRewardPopup", "Effects/FX_UnitDetailSkillLevelup", "Friend/Friend",
    "Friend/FriendListRow", "Friend/FriendUserInfoPopup", "StoreReview/StoreReviewPopup",
    };
    return list;
}

}  // namespace Utilities
