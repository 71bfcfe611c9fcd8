// The friend screens' rules as tables: the relation of a pair by state and side and the profile
// popup's buttons for it, the point buttons and the order of the receipt tests, the readiness of
// send-and-receive-all, and the toasts of refused requests and of accept-all.
#include "game/ui/social/FriendRules.h"

#include <gtest/gtest.h>

namespace {

using namespace UI::Social;

// The side tells which end of the pair the player is on, and it decides the pending states: 100
// from side 1 and 101 from side 2 are requests sent by the player, while the same states from the
// other side are requests received. States outside the known set, such as 50, give Undefined and
// show neither button.
TEST(FriendRules, TheProfileButtonsFollowTheRelationFromThePlayersSide) {
    const struct {
        int state, side;
        FriendRelation relation;
        bool unfriend, request, dark;
        const char* label;
    } cases[] = {
        {200, 1, FriendRelation::Connected, true, false, false, ""},
        {0, 1, FriendRelation::None, false, true, false, "BTN_FRIEND_APPLY"},
        {4, 2, FriendRelation::None, false, true, false, "BTN_FRIEND_APPLY"},  // rejected
        {6, 1, FriendRelation::None, false, true, false, "BTN_FRIEND_APPLY"},  // ended
        {100, 1, FriendRelation::SentByMe, false, true, true, "BTN_FRIEND_ADD_APPLY_ALREADY"},
        {101, 2, FriendRelation::SentByMe, false, true, true, "BTN_FRIEND_ADD_APPLY_ALREADY"},
        {100, 2, FriendRelation::ReceivedByMe, false, false, false, ""},  // he asked: neither button
        {101, 1, FriendRelation::ReceivedByMe, false, false, false, ""},
        {50, 1, FriendRelation::Undefined, false, false, false, ""},
        {9999, 1, FriendRelation::Undefined, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " side " << c.side);
        EXPECT_EQ(RelationOf(c.state, c.side), c.relation);
        // Built from the table's relation, not from RelationOf's result, so a wrong state mapping
        // fails only the check above and the buttons are judged on their own.
        const ProfileButtons b = ProfileButtonsFor(c.relation);
        EXPECT_EQ(b.unfriendShown, c.unfriend);
        EXPECT_EQ(b.requestShown, c.request);
        EXPECT_EQ(b.requestDark, c.dark);
        EXPECT_EQ(b.requestLabel, c.label);
    }
}

// The flags of FriendPointDays are, in order: sent today, taken today, one waiting. With {false,
// true, true} the count decides the toast: at 30 the limit answers, at 29 the point already taken
// does.
TEST(FriendRules, APointReceiptIsTestedWaitingFirstThenTheDaysLimitThenToday) {
    const struct {
        const char* what;
        FriendPointDays d;
        int receivedToday;
        const char* toast;
        bool receiveDark;
    } cases[] = {
        // A point taken today leaves none waiting: the waiting test answers first.
        {"taken today", {false, true, false}, 3, "TOASTMSG_FRIEND_NO_GIFT", true},
        {"none sent", {false, false, false}, 30, "TOASTMSG_FRIEND_NO_GIFT", true},
        {"waiting at the day's limit", {false, false, true}, 30, "TOASTMSG_FRIEND_TAKE_GIFT_MAX", false},
        {"waiting, limit and today both", {false, true, true}, 30, "TOASTMSG_FRIEND_TAKE_GIFT_MAX", true},
        {"waiting, taken from him today", {false, true, true}, 29, "TOASTMSG_FRIEND_ALREADY_TAKE_GIFT", true},
        {"waiting", {false, false, true}, 29, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The limit is 30 and is reached at equality. An empty string means no refusal.
        EXPECT_EQ(ReceivePointRefusal(c.d, c.receivedToday, 30), c.toast);
        // The button never sees the day's count: a waiting point at 30 leaves it lit although the
        // receipt is refused, so the toast has to explain.
        EXPECT_EQ(ReceivePointButtonDark(c.d), c.receiveDark);
    }
    // The two calls flip all three flags, so only a rule that follows the sent flag passes both.
    EXPECT_TRUE(SendPointButtonDark({true, false, false}));
    EXPECT_FALSE(SendPointButtonDark({false, true, true}));
}

// One unsent friend is enough even at 30 received; once all are sent, a waiting point counts only
// below the limit, so 29 is ready and 30 is not. An empty list is never ready.
TEST(FriendRules, SendAndReceiveAllIsReadyWhenAPointCanGoOrOneWaitsBelowTheDaysLimit) {
    const FriendPointDays sentWaiting{true, false, true}, sentNothing{true, false, false}, unsent{false, false, false},
        sentTakenToday{true, true, false};
    const struct {
        const char* what;
        std::vector<FriendPointDays> friends;
        int receivedToday;
        bool ready;
    } cases[] = {
        {"no friends", {}, 0, false},
        {"a friend not sent a point today", {sentNothing, unsent}, 30, true},  // the day's limit does not matter
        {"all sent, one waiting", {sentNothing, sentWaiting}, 29, true},
        {"all sent, one waiting, the day's points taken", {sentWaiting}, 30, false},
        {"all sent, nothing waiting", {sentNothing, sentTakenToday}, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsReadyToSendAndReceiveAll(c.friends, c.receivedToday, 30), c.ready) << c.what;
}

TEST(FriendRules, RefusedRequestsAndAcceptAllToasts) {
    for (const char* fec : {"ALREADY_FRIEND", "ALREADY_SENT", "ALREADY_RCVD", "EXCEEDED_MAX_SEND_COUNT", "EXCEEDED_ME_MAX_FR"})
        EXPECT_EQ(RequestRefusalToast(fec), "TOASTMSG_FRIEND_ASK_FAIL_FULL") << fec;
    // Codes match by exact case, so the lower-case spelling falls to the general toast, as does an
    // empty code.
    for (const char* fec : {"FRIEND_USER_NOT_FOUND", "", "already_friend"}) EXPECT_EQ(RequestRefusalToast(fec), "TOASTMSG_FRIEND_ASK_FAIL_OTHER") << fec;
    EXPECT_EQ(AcceptAllToast(30, 30), "TOASTMSG_FRIEND_ADD_FAIL_FULL");  // filled to the limit exactly
    EXPECT_EQ(AcceptAllToast(0, 30), "TOASTMSG_FRIEND_ADD_FAIL_NO_ONE");
    EXPECT_EQ(AcceptAllToast(5, 30), "TOASTMSG_FRIEND_ADD_SUCCESS");
}

}  // namespace
