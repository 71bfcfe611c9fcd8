/*
 * Holds the friendship decisions as plain functions of their arguments, with no world or UI
 * access: which relation a pair has, which profile buttons it allows, when gift points can move
 * and which toast id explains an outcome. RelationOf turns the connection state into the relation
 * that ProfileButtonsFor then maps to buttons.
 */
#include "game/ui/social/FriendRules.h"

#include <algorithm>

namespace UI::Social {

namespace {
constexpr std::int32_t kReqBy1 = 100, kReqBy2 = 101, kConnected = 200;
}

FriendRelation RelationOf(std::int32_t connState, std::int32_t mySide) {
    if (connState == kConnected) return FriendRelation::Connected;
    // State 100 with side 1 gives SentByMe; any other side gives ReceivedByMe. State 101 mirrors
    // this for side 2.
    if (connState == kReqBy1) return mySide == 1 ? FriendRelation::SentByMe : FriendRelation::ReceivedByMe;
    if (connState == kReqBy2) return mySide == 2 ? FriendRelation::SentByMe : FriendRelation::ReceivedByMe;
    // States 0 to 6 mean no relation, so a request may be offered; a value outside the handled
    // ones, such as 7, becomes Undefined and offers nothing.
    const bool known = connState >= 0 && connState <= 6;
    return known ? FriendRelation::None : FriendRelation::Undefined;
}

ProfileButtons ProfileButtonsFor(FriendRelation relation) {
    ProfileButtons b;
    switch (relation) {
        case FriendRelation::Connected:
            b.unfriendShown = true;
            break;
        case FriendRelation::None:
            b.requestShown = true;
            b.requestLabel = "BTN_FRIEND_APPLY";
            break;
        case FriendRelation::SentByMe:
            b.requestShown = true;
            b.requestDark = true;
            b.requestLabel = "BTN_FRIEND_ADD_APPLY_ALREADY";
            break;
        // Neither button is switched on here, so a received request can't be answered from the
        // profile.
        case FriendRelation::ReceivedByMe:
        case FriendRelation::Undefined:
            break;
    }
    return b;
}

bool SendPointButtonDark(const FriendPointDays& d) { return d.sentByMeToday; }

// Lit only when a gift is waiting and none was received from this friend today.
bool ReceivePointButtonDark(const FriendPointDays& d) { return !(d.waiting && !d.receivedToday); }

// The order decides which reason wins: with a gift waiting, 20 of 20 received and this friend's
// already taken, the daily maximum is reported.
std::string ReceivePointRefusal(const FriendPointDays& d, std::int32_t receivedToday, std::int32_t maxPerDay) {
    if (!d.waiting) return "TOASTMSG_FRIEND_NO_GIFT";
    if (receivedToday >= maxPerDay) return "TOASTMSG_FRIEND_TAKE_GIFT_MAX";
    if (d.receivedToday) return "TOASTMSG_FRIEND_ALREADY_TAKE_GIFT";
    return {};
}

// The daily limit holds back receiving only: at 20 of 20 the result is still true while one friend
// hasn't been sent points today. An empty list gives false.
bool IsReadyToSendAndReceiveAll(const std::vector<FriendPointDays>& friends, std::int32_t receivedToday, std::int32_t maxPerDay) {
    const auto sendable = std::count_if(friends.begin(), friends.end(), [](const FriendPointDays& d) { return !d.sentByMeToday; });
    if (sendable > 0) return true;
    const auto receivable = std::count_if(friends.begin(), friends.end(), [](const FriendPointDays& d) { return d.waiting && !d.receivedToday; });
    return receivedToday < maxPerDay && receivable > 0;
}

std::string RequestRefusalToast(const std::string& fec) {
    // Codes must match exactly; an unlisted one gets the general failure toast.
    for (const char* full : {"ALREADY_FRIEND", "ALREADY_SENT", "ALREADY_RCVD", "EXCEEDED_MAX_SEND_COUNT", "EXCEEDED_ME_MAX_FR"})
        if (fec == full) return "TOASTMSG_FRIEND_ASK_FAIL_FULL";
    return "TOASTMSG_FRIEND_ASK_FAIL_OTHER";
}

std::string AcceptAllToast(std::int32_t connected, std::int32_t friendMax) {
    // Tested before zero, so reaching the maximum reports a full list even if some were connected:
    // 30 of 30 is full, 5 of 30 a success.
    if (connected >= friendMax) return "TOASTMSG_FRIEND_ADD_FAIL_FULL";
    if (connected == 0) return "TOASTMSG_FRIEND_ADD_FAIL_NO_ONE";
    return "TOASTMSG_FRIEND_ADD_SUCCESS";
}

}  // namespace UI::Social
