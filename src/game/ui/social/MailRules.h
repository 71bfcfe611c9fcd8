#pragma once
// The mail box's rules that need no screen: which personal mails receive-all asks for, the list
// order, the rows a scroll position shows and where a row sits, and the gates of a single
// receive in the detail popup.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/base/types/Valu.h"

namespace UI::Mailbox {

// A personal mail as receive-all sees it.
struct ReceiveCandidate {
    std::string guid;
    bool personal = true;  // a "mailto1" mail
    bool noRcvAll = false;
    double rcvT = 0, delT = 0;
    ZR::Types::Valu::ValuList valus;
};

// What the account holds now and the limits it has.
struct HoldLimits {
    std::int32_t slotLimit = 0;  // unit slots
    std::int32_t unitCount = 0;  // units held
    std::int32_t gearStackLimit = 0;   // 0: no limit
    std::int32_t relicStackLimit = 0;  // 0: no limit
    // The item's maxCount; none without a game-data row.
    std::function<std::optional<std::int32_t>(const std::string& itemID)> itemMaxCount;
    std::function<std::int64_t(const std::string& itemID)> heldItems;
    // Whether the game data has the row.
    std::function<bool(const std::string& gearID)> gearKnown;
    std::function<std::int64_t(const std::string& gearID)> storedGears;
    std::function<bool(const std::string& relicID)> relicKnown;
    std::function<std::int64_t(const std::string& relicID)> storedRelics;
};

struct ReceiveAllPick {
    std::vector<std::string> guids;
    bool overSlot = false, overItem = false, overGear = false, overRelic = false;
    bool AnyOver() const { return overSlot || overItem || overGear || overRelic; }
};

// Walks the mails in the order given. Items, gears and relics are checked against what is held
// now (mails accepted earlier are not added in); unit slots are used up mail by mail.
ReceiveAllPick PickReceiveAll(const std::vector<ReceiveCandidate>& mails, const HoldLimits& limits);

// The display order: unhandled first, then by the key, greatest first; stable. Returns indices.
std::vector<std::size_t> ListOrder(const std::vector<std::pair<bool, double>>& handledAndKey);

// The rows a scroll position shows, first and last index (last < first: none). scrollY is how
// far the content has moved up (0 at the top).
std::pair<std::int32_t, std::int32_t> RowsInSight(float scrollY, float viewportHeight, float padTop, float rowHeight, float gap,
                                                  std::int32_t count);
// The anchored y of row i whose rect has the given vertical pivot, under a content anchored at
// its top.
float RowY(std::int32_t index, float rowHeight, float gap, float padTop, float pivotY);
// The content's height for n rows.
float ContentHeight(std::int32_t count, float rowHeight, float gap, float padTop, float padBottom);

// The size a web image is shown at: as it is when it is not wider than the target width, else
// that width and the height in proportion (height ÷ width × target, truncated).
std::pair<std::int32_t, std::int32_t> ShownImageSize(std::int32_t width, std::int32_t height, std::int32_t targetWidth);

// What the receive button of the detail popup does.
enum class ReceiveStep {
    Expired,          // toast "TOASTMSG_MAILBOX_TIME_EXPIRE", refresh, close
    Confirm,          // no valuables: the mail box refreshes, close
    PassBlocked,      // toast "String_Text_26", stay open
    AlreadyReceived,  // close
    NoRoom,           // toast "TOASTMSG_MAILITEM_CAN_NOT_TAKE", stay open
    NoUnitRoom,       // the same toast, close, the slot expansion popup
    Send,             // the receive command
};
enum class PassState { None, CanActivate, Blocked };
ReceiveStep DecideReceive(double remain, bool hasValuables, PassState pass, bool received, ZR::Types::Valu::Exceed verdict);
// Whether the receive button shows the toast "String_Text_22" (an activatable pass item): as
// soon as the pass test passes, that is whatever the room and received checks decide after it.
bool AnnouncesPass(ReceiveStep step, PassState pass);

}  // namespace UI::Mailbox
