#pragma once
// The rules the friend screens decide by, over plain values read from the World: the relation
// of a pair from its state and the player's side, the profile popup's buttons by relation, the
// point buttons and the tests of a point receipt in their order, the readiness of
// send-and-receive-all, and the toasts of a refused request and of accept-all.
#include <cstdint>
#include <string>
#include <vector>

namespace UI::Social {

enum class FriendRelation {
    None,          // no relation, or cancelled, rejected, ended (states below 100)
    SentByMe,      // a request of the player is pending
    ReceivedByMe,  // a request to the player is pending
    Connected,
    Undefined,     // any other stored state
};

// `mySide` is 1 when the player is the entry's first id, else 2.
FriendRelation RelationOf(std::int32_t connState, std::int32_t mySide);

struct ProfileButtons {
    bool unfriendShown = false;
    bool requestShown = false;
    bool requestDark = false;
    std::string requestLabel;  // text id, empty while the request button is hidden
};
ProfileButtons ProfileButtonsFor(FriendRelation relation);

// The point days of one friendship as the player sees them.
struct FriendPointDays {
    bool sentByMeToday = false;
    bool receivedToday = false;
    bool waiting = false;  // the friend sent a point the player has not taken
};

bool SendPointButtonDark(const FriendPointDays& d);
bool ReceivePointButtonDark(const FriendPointDays& d);
// The toast that refuses a point receipt, tested in order (none waiting, the day's limit,
// received from him today); empty when the point may be asked for.
std::string ReceivePointRefusal(const FriendPointDays& d, std::int32_t receivedToday, std::int32_t maxPerDay);
// Send-and-receive-all over the connected friends: ready when a point can go to someone, else
// when a point waits and the points received today are below the day's limit (the limit the
// server applies to the receipts; the count of received friend requests has no bearing on
// points).
bool IsReadyToSendAndReceiveAll(const std::vector<FriendPointDays>& friends, std::int32_t receivedToday, std::int32_t maxPerDay);

// The toast of a refused friend request by its error code.
std::string RequestRefusalToast(const std::string& fec);
// The toast after accept-all by the connected friends it left.
std::string AcceptAllToast(std::int32_t connected, std::int32_t friendMax);

}  // namespace UI::Social
