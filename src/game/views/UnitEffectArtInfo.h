#pragma once
// How an effect is placed on a unit body, set on the effect's object template: at a fixed point
// of the body's box, following a bone, or at a random point of the box, scaled to the body or
// not; and whether it keeps running when the body's effects are paused.
#include <cstdint>
#include <string>

#include "game/views/ViewTypes.h"
#include "platform/engine/SceneObject.h"

namespace Views {

class UnitEffectArtInfo : public Engine::ComponentOf<UnitEffectArtInfo> {
public:
    enum class ArtType : std::int32_t { Anchor = 0, BoneFollow = 1, RandomInBox = 2 };
    enum class ScaleT : std::int32_t { NoScale = 0, FitWidth = 1, FitHeight = 2, FitMin = 3, FitMax = 4 };

    ArtType artType = ArtType::Anchor;
    // In fractions of the body's box.
    Vector2 Anchor;
    Vector2 RandomBoxRate{1, 1};
    ScaleT ScaleType = ScaleT::NoScale;
    bool nonPausable = false;

    const std::string& BoneName() const { return boneName_; }
    // Edits keep the bone name trimmed of leading and trailing white space.
    void SetBoneName(const std::string& name);

private:
    std::string boneName_;
};

}  // namespace Views
