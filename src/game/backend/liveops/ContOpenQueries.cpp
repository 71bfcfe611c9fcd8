/*
 * Turns content-opening records into occurrences at a time t and picks among them by feature,
 * instance id or content id. The queries go through Walk, which stops as soon as its visitor
 * returns false; the lookups by instance id use that to end at the first row that gives a result.
 * ContOpenToInst makes the occurrence, trying the fixed schedule before the loop. Whether an empty
 * hash means the current document or none depends on the query using DocumentOrCurrent or
 * Document.
 */
#include "game/backend/liveops/ContOpenQueries.h"

#include <algorithm>

namespace ZR::GameOpera {

using JsonObject::ContOpen;
using JsonObject::GameOperaSO;

ContOpenTimeStateValue ContOpenTimeStateAt(const ContOpen& r, double t) {
    ContOpenTimeStateValue v;
    if (r.IsSchedFix()) {
        // Active is tested first, so it wins if the windows overlap. The loop index stays -1 for a
        // fixed schedule.
        v.state = r.IsInSchedFix(t)       ? ContOpenPhase::Active
                  : r.IsInSchedFixPre(t)  ? ContOpenPhase::Pre
                  : r.IsInSchedFixPost(t) ? ContOpenPhase::Post
                                          : ContOpenPhase::None;
        // The times are filled in even when the phase is None. Start 1000, end 2000, pre 100 and
        // post 50 give 900, 1000, 2000 and 2050.
        v.preT = r.schFixStT - r.schFixPreSec;
        v.startT = r.schFixStT;
        v.endT = r.schFixEdT;
        v.postT = r.schFixEdT + r.schFixPostSec;
        return v;
    }
    if (!r.IsSchedLoop()) return v;
    // These start uninitialised and are read only once k is known not to be negative.
    double prT, stT, edT, poT;
    const int32_t k = r.GetSchedLoopIdx(t, prT, stT, edT, poT);
    if (k < 0) return v;
    // Each phase includes its first moment and excludes its last: with times 100, 200, 300 and
    // 350, t = 200 is Active, t = 300 is Post and t = 350 is in no phase.
    if (prT <= t && t < stT) {
        v.state = ContOpenPhase::Pre;
    } else if (stT <= t && t < edT) {
        v.state = ContOpenPhase::Active;
    } else if (edT <= t && t < poT) {
        v.state = ContOpenPhase::Post;
    }
    // Outside every phase (negative pre or post lengths) the loop index stays -1.
    if (v.state != ContOpenPhase::None) v.loopIdx = k;
    v.preT = prT, v.startT = stT, v.endT = edT, v.postT = poT;
    return v;
}

std::optional<std::string> ContOpenQueries::CurrentHash() const {
    // An unset source counts as no hash; calling an empty std::function would throw.
    return sources_.currentHash ? sources_.currentHash() : std::nullopt;
}

const GameOperaSO* ContOpenQueries::Document(const std::string& hash) const {
    if (hash.empty() || !sources_.document) return nullptr;
    return sources_.document(hash);
}

const GameOperaSO* ContOpenQueries::DocumentOrCurrent(const std::string& goHash) const {
    // A given hash without a document yields null and does not fall back to the current one, so
    // the query then sees the game data alone.
    if (!goHash.empty()) return Document(goHash);
    auto now = CurrentHash();
    return now ? Document(*now) : nullptr;
}

template <typename F>
void ContOpenQueries::Walk(const GameOperaSO* doc, F&& visit) const {
    // A false from the visitor ends the whole walk, not just this list, so a match in the game
    // data hides later document rows. Null entries are skipped here, which is why visitors
    // dereference r unchecked.
    if (const ContOpenRows* rows = sources_.gameDataRows ? sources_.gameDataRows() : nullptr) {
        for (const auto& r : *rows) {
            if (r && !visit(r)) return;
        }
    }
    if (!doc) return;
    for (const auto& r : doc->ContOpen) {
        if (r && !visit(r)) return;
    }
}

OptInst ContOpenQueries::ContOpenToInstSchedFix(const std::shared_ptr<const ContOpen>& r) {
    // The time is not consulted, so a fixed occurrence that is over or yet to come is built as
    // well; -1 stands for no loop.
    if (!r || !r->IsSchedFix()) return std::nullopt;
    return ContOpenInst(r, -1, ContOpen::OpenIDFor(r->feature, r->instID, -1), r->schFixStT - r->schFixPreSec,
                        r->schFixStT, r->schFixEdT, r->schFixEdT + r->schFixPostSec);
}

OptInst ContOpenQueries::ContOpenToInst(const std::shared_ptr<const ContOpen>& r, ContOpenFeat coFeat, double t) {
    if (!r || !r->IsFeat(coFeat)) return std::nullopt;
    // The fixed schedule counts only while t is inside it. Otherwise the loop lookup decides, and
    // a negative index means no occurrence.
    if (r->IsInSchedFix(t)) return ContOpenToInstSchedFix(r);
    double prT, stT, edT, poT;
    const int32_t k = r->GetSchedLoopIdx(t, prT, stT, edT, poT);
    if (k < 0) return std::nullopt;
    return ContOpenInst(r, k, ContOpen::OpenIDFor(coFeat, r->instID, k), prT, stT, edT, poT);
}

OptInst ContOpenQueries::GetOpenInst(const std::string& goHash, ContOpenFeat coFeat, const std::string& instID,
                                     double t) const {
    OptInst found;
    Walk(DocumentOrCurrent(goHash), [&](const std::shared_ptr<ContOpen>& r) {
        // True moves on to the next row. A matching row without an occurrence at t does not end
        // the search, so a later row with the same id can still supply one.
        if (!r->IsFeat(coFeat) || r->instID != instID) return true;
        found = ContOpenToInst(r, coFeat, t);
        return !found;
    });
    return found;
}

OptInst ContOpenQueries::GetOpenInstWithInstPrefix(const std::string& goHash, ContOpenFeat coFeat,
                                                   const std::string& prefix, double t) const {
    OptInst found;
    Walk(DocumentOrCurrent(goHash), [&](const std::shared_ptr<ContOpen>& r) {
        // An id shorter than the prefix does not match, and an empty prefix matches every id.
        if (!r->IsFeat(coFeat) || r->instID.compare(0, prefix.size(), prefix) != 0) return true;
        found = ContOpenToInst(r, coFeat, t);
        return !found;
    });
    return found;
}

std::vector<ContOpenInst> ContOpenQueries::GetOpenInsts(const std::string& goHash, ContOpenFeat coFeat, double t) const {
    std::vector<ContOpenInst> list;
    // Document is used here, not DocumentOrCurrent: FirstFromData and GetGDShopPassFor pass an
    // empty hash and must not pick up rows of the current document.
    Walk(Document(goHash), [&](const std::shared_ptr<ContOpen>& r) {
        if (auto inst = ContOpenToInst(r, coFeat, t)) list.push_back(std::move(*inst));
        return true;
    });
    // Walk order is kept within both groups: A (not running), B and C (running) come out as B, C,
    // A. FirstFromData relies on this to prefer a running occurrence.
    std::stable_partition(list.begin(), list.end(), [t](const ContOpenInst& i) { return i.InBetweenStartEnd(t); });
    return list;
}

std::vector<ContOpenInst> ContOpenQueries::GetOpenInstsForCmTypeID(const std::string& goHash, ContOpenFeat coFeat,
                                                                   double t, const std::string& cmTypeID) const {
    auto list = GetOpenInsts(goHash, coFeat, t);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const ContOpenInst& i) { return i.oContOpen->cmTypeID != cmTypeID; }),
               list.end());
    return list;
}

std::vector<ContOpenInst> ContOpenQueries::GetOpenInstsSchedFix(const std::string& goHash, ContOpenFeat coFeat) const {
    std::vector<ContOpenInst> list;
    Walk(DocumentOrCurrent(goHash), [&](const std::shared_ptr<ContOpen>& r) {
        if (r->IsFeat(coFeat)) {
            if (auto inst = ContOpenToInstSchedFix(r)) list.push_back(std::move(*inst));
        }
        return true;
    });
    return list;
}

std::shared_ptr<ContOpen> ContOpenQueries::GetContOpen(const std::string& goHash, ContOpenFeat coFeat,
                                                       const std::string& instID) const {
    std::shared_ptr<ContOpen> found;
    Walk(DocumentOrCurrent(goHash), [&](const std::shared_ptr<ContOpen>& r) {
        // No schedule is checked, so a record is found even when nothing of it is open. The result
        // shares ownership of the record.
        if (r->IsFeat(coFeat) && r->instID == instID) found = r;
        return !found;
    });
    return found;
}

OptInst ContOpenQueries::GetCOArenaLoopInst(const std::string& goHash, double t) const {
    for (auto& inst : GetOpenInsts(goHash, ContOpenFeat::ArenaLoop, t)) {
        // Searching backwards from position 0 can match only at the start of the id: "test1" is
        // skipped, "arena_test" is accepted.
        if (inst.oContOpen->instID.rfind("test", 0) != 0) return std::move(inst);
    }
    return std::nullopt;
}

OptInst ContOpenQueries::FirstFromData(ContOpenFeat coFeat, double t) const {
    auto list = GetOpenInsts({}, coFeat, t);
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
}

OptInst ContOpenQueries::GetGDShopPassFor(const std::string& passID, double t) const {
    for (auto& inst : GetOpenInsts({}, ContOpenFeat::GDShopPass, t)) {
        if (inst.oContOpen->cmTypeID == passID) return std::move(inst);
    }
    return std::nullopt;
}

}  // namespace ZR::GameOpera
