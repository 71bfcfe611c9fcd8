#pragma once
// How the groups of a context follow an add or a remove: inlined into the entity's add and
// remove (the only callers), which then take one frame for the change and the groups.
#include <bit>
#include <cassert>

#include "platform/ecs/Context.h"

namespace Ecs {

inline void ContextBase::ComponentAdded(Entity* e, int index, IComponent* c) {
    IndexFollow& routes = follow_[static_cast<std::size_t>(index)];
    if (routes.follow == kFollowNone) return;
    if (routes.follow == kFollowMasked) {
        ComponentAddedOrRemovedMasked<true>(e, index, c, routes);
        return;
    }
    ComponentAddedOrRemoved<true>(e, index, c, routes.first, routes.last);
}

inline void ContextBase::ComponentRemoved(Entity* e, int index, IComponent* c) {
    IndexFollow& routes = follow_[static_cast<std::size_t>(index)];
    if (routes.follow == kFollowNone) return;
    if (routes.follow == kFollowMasked) {
        ComponentAddedOrRemovedMasked<false>(e, index, c, routes);
        return;
    }
    ComponentAddedOrRemoved<false>(e, index, c, routes.first, routes.last);
}

template <bool kAdded>
inline void ContextBase::ComponentAddedOrRemovedMasked(Entity* e, int index, IComponent* c, IndexFollow& routes) {
    // As ComponentAddedOrRemoved below, with the routes whose membership changes read off
    // the mask (in route order) instead of testing each route.
    const std::uint32_t epoch = ++membershipEpoch_;
    if (membershipSettling_ != 0) {
        ChangeEachAsGroupsSay(e, index, c, 0);
        return;
    }
    const auto u = static_cast<unsigned>(index);
    const std::uint64_t bit = std::uint64_t{1} << (u & 63u);
    assert(((e->Word(u >> 6) & bit) != 0) == kAdded);
    const std::uint64_t changed = ChangedRoutes(routes, e->Word(u >> 6) | bit);
    if (changed == 0) return;
    ++membershipSettling_;
    // The groups of the index in the order of its routes, and those of them the entity enters.
    GroupBase* const* const groups = routes.groups;
    const std::uint64_t enters = kAdded ? routes.changedEnters : changed ^ routes.changedEnters;
    // Usually the entity enters every group that changes or leaves every one: each has a loop
    // of its own, which neither tests the direction nor keeps it.
    if (enters == changed) {
        if (FollowMasked<kMaskedEnter>(e, index, c, groups, changed, 0, epoch)) return;
    } else if (enters == 0) {
        if (FollowMasked<kMaskedLeave>(e, index, c, groups, changed, 0, epoch)) return;
    } else {
        if (FollowMasked<kMaskedEither>(e, index, c, groups, changed, enters, epoch)) return;
    }
    --membershipSettling_;
}

template <int kWay>
inline bool ContextBase::FollowMasked(Entity* e, int index, IComponent* c, GroupBase* const* groups,
                                      std::uint64_t changed, std::uint64_t enters, std::uint32_t epoch) {
    for (std::uint64_t m = changed; m != 0; m &= m - 1) {
        const auto k = static_cast<unsigned>(std::countr_zero(m));
        const bool matches = kWay == kMaskedEnter || (kWay == kMaskedEither && ((enters >> k) & 1u) != 0);
        assert(RouteMatches(replaceRoutes_[static_cast<std::size_t>(index)].all[k], *e) == matches &&
               RouteMatchedBefore(replaceRoutes_[static_cast<std::size_t>(index)].all[k], *e,
                                  static_cast<unsigned>(index)) != matches);
        assert(replaceRoutes_[static_cast<std::size_t>(index)].all[k].group == groups[k]);
        GroupBase& g = *groups[k];
        assert((e->SetPositionOf(g.entities_.slot()) != Entity::kNoPosition) != matches);
        const bool called = matches ? g.Enter(e, index, c) : g.Leave(e, index, c);
        if (called && epoch != membershipEpoch_) [[unlikely]] {
            // A handler began another change or made a group: the rest as each group says.
            --membershipSettling_;
            ChangeEachAsGroupsSay(e, index, c, std::size_t{k} + 1);
            return true;
        }
    }
    return false;
}

template <bool kAdded>
inline void ContextBase::ComponentAddedOrRemoved(Entity* e, int index, IComponent* c, const ReplaceRoute* const first,
                                                 const ReplaceRoute* const last) {
    // Only a group whose membership changes is reached (the others would find nothing to do).
    //
    // Outside other adds and removes every group holds exactly the entities its matcher
    // admits, so a group held the entity before the change exactly when its matcher admits the
    // entity's bits as they were (this index's bit flipped back), and holds it after exactly
    // when the matcher admits them as they are. For a group whose matcher lies in at most two
    // words of the bitset the two tests come down to one test of those words (see
    // SetFlipTest); only a group over more words reads the entity's set positions (a table of
    // its own in memory). That holds until a handler begins
    // another add or remove or makes a group (each counts membershipEpoch_ up): from then on
    // each group says whether it holds the entity, and the routes are read by index (a group
    // made by a handler grows the list). Only a handler can do that, so the count is looked at
    // only after a group called one (an event handler or a waker). A handler that fails leaves
    // membershipSettling_ raised for good: groups after it may not have followed the change, so
    // every later change and replace asks each group.
    //
    // A change of an index that no group watches changes no membership and calls no handler:
    // the caller returns before any of this.
    assert(first != last);
    // Counted first, also inside another change: the change that runs the handler sees it.
    const std::uint32_t epoch = ++membershipEpoch_;
    if (membershipSettling_ != 0) {
        ChangeEachAsGroupsSay(e, index, c, 0);
        return;
    }
    ++membershipSettling_;
    const auto u = static_cast<unsigned>(index);
    const std::uint64_t bit = std::uint64_t{1} << (u & 63u);
    const std::uint64_t rest = e->Word(u >> 6) & ~bit;
    assert(((e->Word(u >> 6) & bit) != 0) == kAdded);
    // The entity's bits with the index's bit set, as the flip tests read them.
    const std::uint64_t x = rest | bit;
    for (const ReplaceRoute* r = first; r != last; ++r) {
        const std::uint8_t flip = r->flip;
        const ReplaceRoute::Masks& m = r->flipMask;
        if (flip == kFlipTest) [[likely]] {
            const bool unchanged = ((((x & m.all) ^ m.all) | (x & m.none)) != 0) | ((x & m.any) == 0);
            assert(unchanged == (RouteMatches(*r, *e) == RouteMatchedBefore(*r, *e, u)));
            if (unchanged) continue;
        } else if (flip == kFlipTestTwoWords) {
            const ReplaceRoute::Masks& o = r->otherMask;
            const std::uint64_t other = e->Word(r->otherWord);
            const std::uint64_t missing =
                ((x & m.all) ^ m.all) | (x & m.none) | ((other & o.all) ^ o.all) | (other & o.none);
            const bool unchanged = (missing != 0) | (((x & m.any) | (other & o.any)) == 0);
            assert(unchanged == (RouteMatches(*r, *e) == RouteMatchedBefore(*r, *e, u)));
            if (unchanged) continue;
        } else if (flip == kNeverChanges) {
            assert(!RouteMatches(*r, *e) && !RouteMatchedBefore(*r, *e, u));
            continue;
        } else {
            if (FollowGeneralTest(*r, e, index, c) && epoch != membershipEpoch_) [[unlikely]] {
                --membershipSettling_;
                ChangeEachAsGroupsSay(e, index, c, static_cast<std::size_t>(r - first) + 1);
                return;
            }
            continue;
        }
        const bool matches = kAdded == r->entersOnSet;
        assert(RouteMatches(*r, *e) == matches);
        assert((e->SetPositionOf(r->slot) != Entity::kNoPosition) != matches);
        GroupBase& g = *r->group;
        const bool called = matches ? g.Enter(e, index, c) : g.Leave(e, index, c);
        if (called && epoch != membershipEpoch_) [[unlikely]] {
            // A handler began another change or made a group: the rest as each group says.
            --membershipSettling_;
            ChangeEachAsGroupsSay(e, index, c, static_cast<std::size_t>(r - first) + 1);
            return;
        }
    }
    --membershipSettling_;
}

}  // namespace Ecs
