/*
 * Checks that a ChatServer builds its channel id from type, language and number, adds address and
 * state in its text form, and has no id for type "guild".
 */
#include <gtest/gtest.h>

#include "game/backend/liveops/ChatServer.h"

namespace {
using ZR::GameOpera::JsonObject::ChatServer;

TEST(ChatServerRecord, ChannelIdAndTextForm) {
    ChatServer server{"server", "", 3, "10.0.0.1", 5000, true};
    EXPECT_EQ("server_3", server.ChannelID());
    EXPECT_EQ("server_3_10.0.0.1:5000_on=True", server.ToString());
    ChatServer lang{"lang", "ko", 2, "10.0.0.2", 5001, false};
    EXPECT_EQ("lang_ko_2", lang.ChannelID());
    EXPECT_EQ("lang_ko_2_10.0.0.2:5001_on=False", lang.ToString());
    EXPECT_FALSE((ChatServer{"guild", "", 1, "", 0, true}.ChannelID()));
}

}  // namespace
