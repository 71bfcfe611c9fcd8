/*
 * Answers which hit effects and sounds a missile may use, as a full list or as one random pick.
 * Effects come from a main entry plus a list of more, with empty names skipped; sounds come from a
 * single list.
 */
#include "game/views/MissileArtInfo.h"

#include "platform/engine/Random.h"

namespace Views {

namespace {

std::vector<std::string> Joined(const std::string& first, const std::vector<std::string>& more) {
    std::vector<std::string> out;
    if (!first.empty()) out.push_back(first);
    for (const auto& m : more)
        if (!m.empty()) out.push_back(m);
    return out;
}

// Gives the pickers a string that outlives the call, since they return references.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

const std::string& AnyOf(const std::vector<std::string>& list) {
    if (list.empty()) return Empty();
    // The index goes straight into the list, so the upper bound has to be exclusive. Empty entries
    // are not skipped here, unlike in AnyJoined.
    const int i = Engine::Random::General().Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(i)];
}

// The entries Joined would list, counted and picked where they stand.
std::size_t CountJoined(const std::string& first, const std::vector<std::string>& more) {
    std::size_t n = first.empty() ? 0 : 1;
    for (const auto& m : more) n += m.empty() ? 0 : 1;
    return n;
}

// Picks without building the joined list. With first "a" and more "", "b", "c" the count is 3; a
// draw of 2 passes "a", skips "", passes "b" and returns "c". CountJoined must skip the same
// entries as this walk.
const std::string& AnyJoined(const std::string& first, const std::vector<std::string>& more) {
    const std::size_t n = CountJoined(first, more);
    if (n == 0) return Empty();
    std::size_t i = static_cast<std::size_t>(Engine::Random::General().Range(0, static_cast<int>(n)));
    if (!first.empty()) {
        if (i == 0) return first;
        --i;
    }
    for (const auto& m : more) {
        if (m.empty()) continue;
        if (i == 0) return m;
        --i;
    }
    return Empty();
}

}  // namespace

std::vector<std::string> MissileArtInfo::HitEffs() const { return Joined(HitEff, HitEffsMore); }
const std::string& MissileArtInfo::AnyHitEff() const { return AnyJoined(HitEff, HitEffsMore); }
std::vector<std::string> MissileArtInfo::CriEffs() const { return Joined(CriEff, CriEffsMore); }
const std::string& MissileArtInfo::AnyCriEff() const { return AnyJoined(CriEff, CriEffsMore); }

const std::string& MissileSoundInfo::GetHitSoundID() const { return AnyOf(HitSoundIDs); }
const std::string& MissileSoundInfo::GetHitBySkillSoundID() const { return AnyOf(HitBySkillSoundIDs); }

}  // namespace Views
