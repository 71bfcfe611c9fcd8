// A personal mail's value component answering the mail box's message interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contexts/WorldContext.h"
#include "game/contexts/world/MessageValue.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/protocol/FuncRes.h"

namespace {

TEST(MessageValue, AMailAnswersAsAMessageOfTheMailBox) {
    WorldContext world;
    WorldEntity* mail = world.CreateEntity();
    ZR::Res::Message message;
    message.type = "mailto1";
    message.from.type = "FRIEND";
    message.cont.title = "Hello";
    message.cont.body = "Body";
    message.cont.valuables = {std::make_shared<ZR::Types::Valu::ValuObj>()};
    message.noRcvAll = true;
    World::Message::ReplaceFromMessage(*mail, message, [](const std::string& id) { return id; });

    const auto shown = World::Message::AsMessage(mail->worldMessageValue());
    EXPECT_EQ(shown->GetMessageFromType(), "FRIEND");
    EXPECT_EQ(shown->GetMessageTitle("ko"), "Hello");  // stored already localised: the language is not used
    EXPECT_EQ(shown->GetMessageBody("en"), "Body");
    EXPECT_EQ(shown->GetMessageImageURL("en"), "");
    EXPECT_EQ(shown->GetMessageLinkURL("en"), "");
    EXPECT_TRUE(shown->HasMessageValu());
    EXPECT_EQ(&shown->GetMessageValus(), mail->worldMessageValue().ContValuables.get());  // the very list
    EXPECT_TRUE(shown->IsMessageNoRcvAll());

    // Without valuables (an empty list, or none at all) there is nothing to receive.
    message.cont.valuables.clear();
    message.noRcvAll = false;
    World::Message::ReplaceFromMessage(*mail, message, [](const std::string& id) { return id; });
    EXPECT_FALSE(World::Message::AsMessage(mail->worldMessageValue())->HasMessageValu());
    World::Message::ValueComponent value;
    value.ContTitle = "No list";
    const World::Message::ValueMessage none(value);
    EXPECT_FALSE(none.HasMessageValu());
    EXPECT_TRUE(none.GetMessageValus().empty());
    EXPECT_FALSE(none.IsMessageNoRcvAll());
    // The message keeps its texts after the mail is gone.
    mail->Destroy();
    EXPECT_EQ(shown->GetMessageTitle("en"), "Hello");
}

}  // namespace
