// Display values of another player with their fallbacks.
#include <gtest/gtest.h>

#include "game/world/support/WorldRig.h"

namespace {

using World::WorldFacade;
using WorldTest::WorldRig;

// Checks what WorldFacade reports about another player's entity, first with only a uid on it and
// then with a player record attached. Without the record the display getters give fallbacks while
// SocialPlInfo throws, so IsSocialPlInfoReady is the check to make before asking for the record
// itself. The second test keeps its own pointer to the attached record and edits it between calls,
// so the getters must read that shared record afresh.
TEST(SocialInfo, FallbacksWhileThePlayerInformationIsMissing) {
    WorldRig rig;
    WorldEntity* e = rig.context.CreateEntity();
    e->AddWorldSocialPlGaUID("GU-7");
    EXPECT_FALSE(WorldFacade::IsSocialPlInfoReady(*e));
    EXPECT_EQ(rig.facade.SocialNickname(*e), "text:NICKNAME_NOT_SET");
    EXPECT_EQ(WorldFacade::SocialPortrait(*e), "LOADING");
    EXPECT_EQ(WorldFacade::SocialHeroLevel(*e), 0);
    EXPECT_EQ(WorldFacade::SocialGreeting(*e), "");
    EXPECT_EQ(WorldFacade::SocialHighPower(*e), 0);
    ASSERT_NE(rig.facade.SocialFieldZone(*e), nullptr);
    EXPECT_EQ(rig.facade.SocialFieldZone(*e)->zone, 1);
    EXPECT_THROW(WorldFacade::SocialPlInfo(*e), ZRException);
}

TEST(SocialInfo, StoredInformationAndItsEdgeValues) {
    WorldRig rig;
    WorldEntity* e = rig.context.CreateEntity();
    auto info = std::make_shared<ZR::Res::PlayerInfo>();
    info->nickname = "NOT_SET";
    info->portrait = "P3";
    info->heroLevel = 12;
    info->fieldZone = 5;
    info->langCode = "en";
    WorldFacade::SetSocialPlayerInfo(*e, info);
    // A stored nickname of NOT_SET counts as no nickname and gives the same text as a missing
    // record.
    EXPECT_EQ(rig.facade.SocialNickname(*e), "text:NICKNAME_NOT_SET");
    info->nickname = "Rook";
    EXPECT_EQ(rig.facade.SocialNickname(*e), "Rook");  // read at each call
    EXPECT_EQ(WorldFacade::SocialPortrait(*e), "P3");
    EXPECT_EQ(WorldFacade::SocialHeroLevel(*e), 12);
    EXPECT_EQ(rig.facade.SocialFieldZone(*e)->zone, 5);
    // Zone 404 resolves to zone 1, the same zone an entity without a record gets.
    info->fieldZone = 404;
    EXPECT_EQ(rig.facade.SocialFieldZone(*e)->zone, 1);
    const std::string english = WorldFacade::SocialLangCodeTextID(*e);
    EXPECT_EQ(english, "OPTION_LANGUAGE_English");
    // An unknown language code is not an error: it gives the text ID that "en" gave.
    info->langCode = "xx-none";
    EXPECT_EQ(WorldFacade::SocialLangCodeTextID(*e), english);
    EXPECT_EQ(rig.facade.SocialLangCodeText(*e), "text:" + english);

    // The player record alone does not make the arena record ready; the two are attached and
    // tested separately.
    EXPECT_FALSE(WorldFacade::IsSocialAlrReady(*e));
    WorldFacade::SetSocialArenaInfo(*e, std::make_shared<ZR::Res::ArenaLoopRecord>(), "sub1");
    EXPECT_TRUE(WorldFacade::IsSocialAlrReady(*e));
    EXPECT_EQ(e->worldSocialPartySubID().Value, "sub1");
}

}  // namespace
