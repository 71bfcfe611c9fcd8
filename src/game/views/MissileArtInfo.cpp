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

std::string AnyOf(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    const int i = Engine::Random::General().Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(i)];
}

}  // namespace

std::vector<std::string> MissileArtInfo::HitEffs() const { return Joined(HitEff, HitEffsMore); }
std::string MissileArtInfo::AnyHitEff() const { return AnyOf(HitEffs()); }
std::vector<std::string> MissileArtInfo::CriEffs() const { return Joined(CriEff, CriEffsMore); }
std::string MissileArtInfo::AnyCriEff() const { return AnyOf(CriEffs()); }

std::string MissileSoundInfo::GetHitSoundID() const { return AnyOf(HitSoundIDs); }
std::string MissileSoundInfo::GetHitBySkillSoundID() const { return AnyOf(HitBySkillSoundIDs); }

}  // namespace Views
