/*
 * Turns a requested effect into its final facing and field position. One process-wide bone lookup
 * serves both the bone constructor and BonePosition, and finds nothing until it is installed.
 * Initialize belongs after the fields are set, and once: it adds to pos, so a second call shifts
 * the effect again.
 */
#include "game/viewdata/EffectData.h"

#include <stdexcept>

#include "game/base/encoding/Utils.h"

namespace Views::Effect {

namespace {
EffectData::BonePositionLookup& BoneLookup() {
    static EffectData::BonePositionLookup lookup;
    return lookup;
}
}  // namespace

EffectData::EffectData(const BattleEntity& unitE, const std::string& boneName) {
    if (const auto at = BonePosition(unitE, boneName)) pos = *at;
}

std::optional<::Battle::Vector2> EffectData::BonePosition(const BattleEntity& entity, const std::string& boneName) {
    const auto& lookup = BoneLookup();
    return lookup ? lookup(entity, boneName) : std::nullopt;
}

void EffectData::SetBonePositionLookup(BonePositionLookup lookup) { BoneLookup() = std::move(lookup); }

void EffectData::Initialize(const std::string& battleName) {
    Initialize(battleName, [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); });
}

void EffectData::Initialize(const std::string&, const std::function<float(float min, float max)>& sharedFloat) {
    switch (faceDirType) {
        case EffectFaceDirType::FollowUnit:
            // With pos.x 10 and revisedPos.x 2, a left-facing effect ends at 8 and a right-facing
            // one at 12.
            if (faceDir == kFaceLeft) revisedPos.x = -revisedPos.x;
            break;
        case EffectFaceDirType::Random:
            // Only this case draws a number; the other facings leave the random sequence where it
            // was.
            if (sharedFloat(0.0f, 1.0f) < 0.5f) {
                faceDir = kFaceLeft;
                revisedPos.x = -revisedPos.x;
            } else {
                faceDir = kFaceRight;
            }
            break;
        case EffectFaceDirType::ForceLeft:
            faceDir = kFaceLeft;
            revisedPos.x = -revisedPos.x;
            break;
        case EffectFaceDirType::ForceRight:
            faceDir = kFaceRight;
            break;
        default: throw std::out_of_range("faceDirType " + std::to_string(static_cast<std::int32_t>(faceDirType)));
    }
    pos = ::Battle::Vector2{pos.x + revisedPos.x, pos.y + revisedPos.y};
}

}  // namespace Views::Effect
