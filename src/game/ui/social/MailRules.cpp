/*
 * Works out the mail box's decisions from plain values and keeps nothing between calls.
 * PickReceiveAll and DecideReceive judge which mails can be taken, reaching the account's data
 * through the callbacks, limits and verdict they are given. ListOrder returns indices, so a caller
 * can reorder its own arrays that run parallel to the keys. RowsInSight, RowY and ContentHeight
 * share one layout, rows a height plus a gap apart below the top padding, and must change
 * together.
 */
#include "game/ui/social/MailRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace UI::Mailbox {

using ZR::Types::Valu::Exceed;

ReceiveAllPick PickReceiveAll(const std::vector<ReceiveCandidate>& mails, const HoldLimits& limits) {
    ReceiveAllPick pick;
    std::int64_t units = limits.unitCount;
    for (const ReceiveCandidate& mail : mails) {
        if (!mail.personal || mail.noRcvAll || mail.valus.empty()) continue;
        if (mail.delT != 0 || mail.rcvT != 0) continue;
        bool fits = true;
        std::int64_t unitValus = 0;
        for (const auto& v : mail.valus) {
            if (!v) continue;
            const std::string id = v->GetTypeNameInCategory();
            if (v->category == "ITM") {
                // No maximum (or one below 1) sets no limit.
                const std::int64_t max = limits.itemMaxCount ? limits.itemMaxCount(id).value_or(0) : 0;
                const std::int64_t held = limits.heldItems ? limits.heldItems(id) : 0;
                // With a maximum of 10 and 8 held, a count of 2 still fits, while a count of 3
                // sets overItem and drops the mail.
                if (max >= 1 && held + v->GetCount() > max) {
                    pick.overItem = true;
                    fits = false;
                }
            } else if (v->category == "GER") {
                const std::int64_t stored = limits.storedGears ? limits.storedGears(id) : 0;
                if (limits.gearStackLimit >= 1 && limits.gearKnown && limits.gearKnown(id) &&
                    stored + v->GetCount() > limits.gearStackLimit) {
                    pick.overGear = true;
                    fits = false;
                }
            } else if (v->category == "RLC") {
                // Each relic valuable is one relic, whatever its count.
                const std::int64_t stored = limits.storedRelics ? limits.storedRelics(id) : 0;
                if (limits.relicStackLimit >= 1 && limits.relicKnown && limits.relicKnown(id) && stored + 1 > limits.relicStackLimit) {
                    pick.overRelic = true;
                    fits = false;
                }
            } else if (v->category == "UNT") {
                ++unitValus;
            }
            // A mail is asked for whole, so one valuable without room rejects it. The valuables
            // after it are not looked at, so a mail raises at most one flag.
            if (!fits) break;
        }
        if (!fits) continue;
        // A mail without units passes even when the slots are overfull. With 10 slots and 9 used,
        // a mail of 2 units is left out, yet a later mail of 1 unit still gets in.
        if (unitValus >= 1 && units + unitValus > limits.slotLimit) {
            pick.overSlot = true;
            continue;
        }
        pick.guids.push_back(mail.guid);
        units += unitValus;
    }
    return pick;
}

std::vector<std::size_t> ListOrder(const std::vector<std::pair<bool, double>>& handledAndKey) {
    std::vector<std::size_t> order(handledAndKey.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = handledAndKey[a];
        const auto& y = handledAndKey[b];
        // Handled flags 1, 0, 0 with keys 50, 10, 30 give the order 2, 1, 0.
        if (x.first != y.first) return !x.first;
        return x.second > y.second;
    });
    return order;
}

std::pair<std::int32_t, std::int32_t> RowsInSight(float scrollY, float viewportHeight, float padTop, float rowHeight, float gap,
                                                  std::int32_t count) {
    const float stride = rowHeight + gap;
    if (count <= 0 || stride <= 0) return {0, -1};
    const float top = std::max(scrollY, 0.0f);
    // The first row whose bottom edge is below the viewport's top (the top padding counted, so a
    // padding taller than a row does not skip the first row).
    const auto first = static_cast<std::int32_t>(std::floor(std::max(top - padTop, 0.0f) / stride));
    // Without padding, a stride of 110, a scroll of 250 and a viewport of 300 give first =
    // floor(2.27) = 2 and bottom = ceil(5) - 1 = 4.
    const auto bottom = static_cast<std::int32_t>(std::ceil((top + std::max(viewportHeight, 0.0f)) / stride)) - 1;
    const std::int32_t last = std::min(bottom, count - 1);
    return {std::min(first, count - 1), last};
}

// Row 2 with height 100, gap 10, top padding 5 and pivot 0.5 sits at -(200 + 5 + 20) - 50 = -275.
float RowY(std::int32_t index, float rowHeight, float gap, float padTop, float pivotY) {
    // The row's top edge, then down to its pivot.
    return -(rowHeight * static_cast<float>(index) + padTop + gap * static_cast<float>(index)) - (1.0f - pivotY) * rowHeight;
}

float ContentHeight(std::int32_t count, float rowHeight, float gap, float padTop, float padBottom) {
    return (rowHeight + gap) * static_cast<float>(count) - gap + padTop + padBottom;
}

std::pair<std::int32_t, std::int32_t> ShownImageSize(std::int32_t width, std::int32_t height, std::int32_t targetWidth) {
    if (width <= targetWidth || width <= 0) return {width, height};
    const double ratio = static_cast<double>(height) / static_cast<double>(width);
    return {targetWidth, static_cast<std::int32_t>(ratio * static_cast<double>(targetWidth))};
}

bool AnnouncesPass(ReceiveStep step, PassState pass) {
    return pass == PassState::CanActivate && step != ReceiveStep::Expired && step != ReceiveStep::Confirm;
}

ReceiveStep DecideReceive(double remain, bool hasValuables, PassState pass, bool received, Exceed verdict) {
    if (remain < 0) return ReceiveStep::Expired;
    if (!hasValuables) return ReceiveStep::Confirm;
    if (pass == PassState::Blocked) return ReceiveStep::PassBlocked;
    if (received) return ReceiveStep::AlreadyReceived;
    // This test has to come before the general one: UNT also differs from NONE, and would
    // otherwise end as NoRoom without the slot expansion.
    if (verdict == Exceed::UNT) return ReceiveStep::NoUnitRoom;
    if (verdict != Exceed::NONE) return ReceiveStep::NoRoom;
    return ReceiveStep::Send;
}

}  // namespace UI::Mailbox
