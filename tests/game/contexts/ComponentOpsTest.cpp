// The operations that a few components have of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/VillageContext.h"
#include "contexts/VillageEntityIndices.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/contexts/ContextRecords.h"
#include "game/contexts/battlemanager/BattleManagerComponentOps.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "platform/ecs/Exceptions.h"

namespace {

// Zero means a cleared group. The cleared count is the number of zeros wherever they stand, and
// the last cleared index is the highest zero-based position holding one, or -1 when there is none.
TEST(BattleManagerOps, UnitsLeftPerGroup) {
    struct Case {
        std::vector<int32_t> left;
        bool allZero;
        int32_t cleared;
        int32_t lastCleared;
    };
    // In {3, 0, 2, 0} the zeros at positions 1 and 3 give a count of 2 and a last index of 3,
    // although group 2 between them still has units. An empty list counts as all zero, yet has no
    // cleared group and gives -1.
    const std::vector<Case> cases = {
        {{3, 0, 2, 0}, false, 2, 3},
        {{1, 2}, false, 0, -1},
        {{}, true, 0, -1},
        {{0, 0, 5}, false, 2, 1},
        {{0, 0}, true, 2, 1},
    };
    for (const Case& c : cases) {
        BtlMgr::IncidentDefGroupIndexUnitLeftCountComponent component;
        component.Value = c.left;
        EXPECT_EQ(BtlMgr::IsUnitLeftCountAllZero(component), c.allZero);
        EXPECT_EQ(BtlMgr::GetClearedGroupCount(component), c.cleared);
        EXPECT_EQ(BtlMgr::GetLastClearedGroupIndex(component), c.lastCleared);
    }
}

TEST(WorldOps, AMessageCountsAsActionedOnceReceivedOrDeleted) {
    struct Case {
        double read, rcv, del;
        bool actioned;
    };
    // Reading alone is not an action: a read time of 5 with the other two at zero gives false. A
    // non-zero receive or delete time is enough by itself, whether or not the message was read.
    for (const Case& c : std::vector<Case>{{0, 0, 0, false}, {5, 0, 0, false}, {0, 6, 0, true}, {5, 0, 7, true}}) {
        World::MsgMgr::MsgStateComponent state;
        state.ReadTime = c.read;
        state.RcvTime = c.rcv;
        state.DelTime = c.del;
        EXPECT_EQ(World::MsgMgr::UserActioned(state), c.actioned) << c.read << " " << c.rcv << " " << c.del;
    }
}

// Names match case-sensitively and in full, while a numeric string is taken as the enum's value,
// so "1" and "mailnoti" give the same type.
TEST(WorldOps, MailTypesParseByExactNameOrNumber) {
    using World::Message::MsgType;
    EXPECT_EQ(World::Message::ParseMsgType("mailto1"), MsgType::mailto1);
    EXPECT_EQ(World::Message::ParseMsgType("mailnoti"), MsgType::mailnoti);
    EXPECT_EQ(World::Message::ParseMsgType("1"), MsgType::mailnoti);
    // Covers wrong case, empty text, a mere prefix of a name, and a number with trailing
    // characters.
    for (const char* bad : {"MailNoti", "MAILTO1", "", "mail", "1x"}) {
        try {
            World::Message::ParseMsgType(bad);
            // Reached only when the parse did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << bad;
        } catch (const World::NotImplementedException& e) {
            // The message repeats the rejected text unchanged, so for the empty string it ends in
            // the space after "MsgType".
            EXPECT_EQ(std::string(e.what()), std::string("MsgType ") + bad);
        }
    }
}

// Placeholders are chosen by number, so they may repeat or come out of order, and doubled braces
// produce literal ones: "{{0}} {0}" with "x" becomes "{0} x".
TEST(WorldOps, IndexedFormatFillsPlaceholdersAndRefusesMissingOnes) {
    using World::Message::FormatIndexed;
    EXPECT_EQ(FormatIndexed("{0} got {1}", {"Ann", "gold"}), "Ann got gold");
    EXPECT_EQ(FormatIndexed("{1}{0}{1}", {"a", "b"}), "bab");
    EXPECT_EQ(FormatIndexed("{{0}} {0}", {"x"}), "{0} x");
    EXPECT_EQ(FormatIndexed("plain", {}), "plain");
    // With a single argument these are, in order, an index past the end, an unclosed brace, a
    // stray closing brace, a name in place of a number, and an empty placeholder.
    for (const char* bad : {"{1}", "{0", "}", "{x}", "{}"}) {
        EXPECT_THROW(FormatIndexed(bad, {"only"}), ZRException) << bad;
    }
}

// The collection-book reward index keys its entity by the set object it holds, not by
// the set's contents.
TEST(WorldIndices, TheCollectionBookIndexKeysBySetObject) {
    WorldContext world;
    RegisterWorldEntityIndices(world);
    auto held = std::make_shared<std::unordered_set<std::string>>(std::unordered_set<std::string>{"u1", "u2"});
    WorldEntity* e = world.SetWorldColBookUnitOpenReward(held);
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldColBookUnitOpenReward(world, held), e);
    // Holds the same two strings in a second object, so a lookup by contents would find the entity
    // and a lookup by pointer must not.
    auto equal = std::make_shared<std::unordered_set<std::string>>(*held);
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldColBookUnitOpenReward(world, equal), nullptr);
}

// Every entity index of the World context is registered under its name, and the Start and
// Village ones too.
TEST(WorldIndices, EveryIndexIsRegisteredByName) {
    // Names are compared as exact strings, so renaming an index in the registration means renaming
    // it here too.
    const std::vector<std::string> primary = {
        "Id", "WorldAchieveGroupID", "WorldArmoryColdGearID", "WorldBadgeTargetID", "WorldChatGuid",
        "WorldColBookUnitOpenReward", "WorldContOpenOpenID", "WorldContOpenQuestTab", "WorldDepotColdRelicID",
        "WorldEmbassyRegionRegionID", "WorldEmbassySkillKey", "WorldEventMgrConnTimeEventEventID",
        "WorldEventMgrDailyEventEventID", "WorldEventMgrEventAchieveAsmtID", "WorldEventMgrIAREventEventID",
        "WorldEventMgrLoginEventEventID", "WorldFriendUIDKey", "WorldGearGuid", "WorldHeroHighKey",
        "WorldHeroSlotExpandSlotLimitID", "WorldHeroStateBoolKey", "WorldHeroStateIntKey",
        "WorldHeroStatsFacFam", "WorldHeroStatsFaction", "WorldHeroStatsFamGr", "WorldHeroStatsFamGrFac",
        "WorldHeroStatsFamily", "WorldHeroStatsGrade", "WorldHeroStatsGradeSet", "WorldHeroStatsItemCat",
        "WorldHeroStatsRegion", "WorldHeroStatsRegionFam", "WorldHeroStatsRegionGr", "WorldHeroStatsRelic",
        "WorldHeroStatsSpecialty", "WorldHeroStatsUnit", "WorldHeroStatsUnitLv", "WorldIncidentID",
        "WorldInvenItemID", "WorldLearnGuideID", "WorldMarketPrdGuid", "WorldMarketSetID", "WorldMessageGUID",
        "WorldMsgMgrMsgID", "WorldProxyUpdateUIStat", "WorldRacID", "WorldRelicGuid", "WorldRelicOfferIndex",
        "WorldShopCRMID", "WorldShopDisplayID", "WorldShopPassIndex", "WorldShopShopPrdID",
        "WorldShopSubscrID", "WorldSocialPlGaUID", "WorldStoryBookID", "WorldUnitGuid", "WorldUserConfigKey",
        "WorldVaultCrnType", "WorldWSPlayKey",
    };
    const std::vector<std::string> multi = {
        "WorldPartyID", "WorldPassiveEffectData", "WorldPassiveEffectEmbassyEffectKey",
        "WorldPassiveEffectInstParentType", "WorldPassiveEffectInstParentID", "WorldPassiveEffectInstOwnerEid",
        "WorldPassiveEffectPartyInfoPartyID", "WorldPassiveEffectPartyInfoPartyOwnerEid",
        "WorldPassiveEffectStatIndex",
    };
    WorldContext world;
    RegisterWorldEntityIndices(world);
    // EXPECT with the name streamed in lets one run report every missing index rather than stop at
    // the first.
    for (const auto& name : primary) EXPECT_TRUE(world.HasEntityIndex(name)) << name;
    for (const auto& name : multi) EXPECT_TRUE(world.HasEntityIndex(name)) << name;
    StartContext start;
    RegisterStartEntityIndices(start);
    EXPECT_TRUE(start.HasEntityIndex("StartAccConnect"));
    EXPECT_TRUE(start.HasEntityIndex("StartContOpenFeatInstKey"));
}

TEST(VillageIndices, OneVillageEntityPerWorldUnit) {
    VillageContext village;
    RegisterVillageEntityIndices(village);
    VillageEntity* first = village.CreateEntity();
    first->AddVillageUnit(7);
    // The key is unique, so a second entity claiming world unit 7 throws while adding the
    // component. The lookup after it shows that the failed add did not displace the first owner.
    EXPECT_THROW(village.CreateEntity()->AddVillageUnit(7), Ecs::EntityIndexException);
    EXPECT_EQ(ContextsExtensions::GetEntityWithVillageUnit(village, 7), first);
    EXPECT_EQ(ContextsExtensions::GetEntityWithVillageUnit(village, 8), nullptr);
    // Resetting the context must also empty the index, otherwise the lookup would hand back an
    // entity that is no longer alive.
    village.Reset();
    EXPECT_EQ(ContextsExtensions::GetEntityWithVillageUnit(village, 7), nullptr);
}

// The accessor is a checked downcast: it gives null when no record is set or the record is of
// another kind, and otherwise the very same record, not a copy.
TEST(WorldOps, APassiveEffectIsAStatEffectOnlyWhenItsRecordIsOne) {
    GameData::JsonObject::PassiveEffect_STAT stat;
    GameData::JsonObject::PassiveEffect_IMMUNE immune;
    World::PassiveEffect::DataComponent effect;
    EXPECT_EQ(World::PassiveEffect::GetAsPassiveEffect_STAT(effect), nullptr);
    effect.Data = &stat;
    EXPECT_EQ(World::PassiveEffect::GetAsPassiveEffect_STAT(effect), &stat);
    effect.Data = &immune;
    EXPECT_EQ(World::PassiveEffect::GetAsPassiveEffect_STAT(effect), nullptr);
}

// A component whose list was never created reads as level 0 and total 0, the same as one with an
// empty list, so callers need no check of their own.
TEST(WorldOps, AbyssBuffLevels) {
    World::InfiDgn::AbyssBuffComponent none;
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(none, "TNK"), 0);
    EXPECT_EQ(World::InfiDgn::GetBuffTotalLevel(none), 0);
    World::InfiDgn::AbyssBuffComponent buffs;
    buffs.Buffs = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
    EXPECT_EQ(World::InfiDgn::GetBuffTotalLevel(buffs), 0);
    buffs.Buffs->push_back({"TNK", 2});
    buffs.Buffs->push_back({"SPT", 1});
    // The repeated key separates the two lookups. The level of "TNK" comes from its first entry
    // and stays 2, while the total adds up every entry: 2 + 1 + 5 = 8. Keys are case-sensitive, so
    // "tnk" finds nothing.
    buffs.Buffs->push_back({"TNK", 5});
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(buffs, "TNK"), 2);
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(buffs, "SPT"), 1);
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(buffs, "FLEX"), 0);
    EXPECT_EQ(World::InfiDgn::GetBuffLevel(buffs, "tnk"), 0);
    EXPECT_EQ(World::InfiDgn::GetBuffTotalLevel(buffs), 8);
}

// Stores one message into one mail entity. The tests change the message between calls to Store, so
// a later call shows what is overwritten and what stays.
class MailStore : public ::testing::Test {
protected:
    WorldContext world;
    WorldEntity* mail = world.CreateEntity();
    ZR::Res::Message message;

    // Text ids of the test, looked up as the text service would: unknown ids stay.
    static std::string Text(const std::string& id) {
        if (id == "MAIL_T") return "Reward: {0}";
        if (id == "MAIL_T2") return "From {0} and {1}";
        if (id == "MAIL_B") return "Take {0} before {1}";
        if (id == "ITEM_GOLD") return "Gold";
        return id;
    }
    void Store() { World::Message::ReplaceFromMessage(*mail, message, &MailStore::Text); }

    // The starting message formats cleanly: the title text has one placeholder and one argument,
    // the body text two of each. Tests then break one part at a time.
    void SetUp() override {
        message.type = "mailnoti";
        message.from.icon = "icon";
        message.from.type = "system";
        message.from.id = "gm";
        message.to.rcvGameUserID = "me";
        message.cont.title = "MAIL_T";
        message.cont.titleArgs = {"ITEM_GOLD"};
        message.cont.body = "MAIL_B";
        message.cont.bodyArgs = {"ITEM_GOLD", "Sunday"};
        message.startT = 10;
        message.expireT = 20;
        message.noRcvAll = true;
    }
};

// Title, body and arguments all go through the text lookup before formatting. MAIL_T becomes
// "Reward: {0}" and ITEM_GOLD becomes "Gold", which gives "Reward: Gold"; "Sunday" is no known id
// and passes through as it is.
TEST_F(MailStore, ArgumentsAreLookedUpThenTitleAndBodyFormatted) {
    Store();
    const auto& v = mail->worldMessageValue();
    EXPECT_EQ(v.Type, World::Message::MsgType::mailnoti);
    EXPECT_EQ(v.ContTitle, "Reward: Gold");
    EXPECT_EQ(v.ContBody, "Take Gold before Sunday");
    EXPECT_EQ(v.FromType, "system");
    EXPECT_EQ(v.ToRcvGameUserID, "me");
    EXPECT_TRUE(v.NoRcvAll);
    // The looked-up arguments are written back into the caller's message, so after storing it
    // holds texts in place of ids.
    EXPECT_EQ(message.cont.titleArgs, (std::vector<std::string>{"Gold"}));
}

TEST_F(MailStore, AFailedTitleLeavesBothUnformattedAFailedBodyOnlyTheBody) {
    // This title needs two arguments and has one, so formatting it fails. The body is then left
    // unformatted too, even though its own arguments would fit. Both keep the looked-up text, not
    // the id.
    message.cont.title = "MAIL_T2";
    Store();
    EXPECT_EQ(mail->worldMessageValue().ContTitle, "From {0} and {1}");
    EXPECT_EQ(mail->worldMessageValue().ContBody, "Take {0} before {1}");

    // The title fits again, and only the body lacks its second argument. Title arguments already
    // turned into text cause no trouble on a second store, since the lookup returns unknown ids
    // such as "Gold" unchanged.
    message.cont.title = "MAIL_T";
    message.cont.bodyArgs = {"x"};
    Store();
    EXPECT_EQ(mail->worldMessageValue().ContTitle, "Reward: Gold");
    EXPECT_EQ(mail->worldMessageValue().ContBody, "Take {0} before {1}");
}

// The first store gives the entity a value to lose. The second carries a badly cased type and a
// new title, so finding the old title afterwards shows that the throw came before anything was
// replaced.
TEST_F(MailStore, AnUnknownTypeStoresNothing) {
    Store();
    message.type = "MailNoti";
    message.cont.title = "other";
    EXPECT_THROW(Store(), World::NotImplementedException);
    EXPECT_EQ(mail->worldMessageValue().ContTitle, "Reward: Gold");
}

}  // namespace
