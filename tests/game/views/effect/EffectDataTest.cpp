// Facing and position of a field effect.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/viewdata/EffectData.h"

namespace {

using Views::Effect::EffectData;
using Views::Effect::EffectFaceDirType;
using Views::Effect::kFaceLeft;
using Views::Effect::kFaceRight;

TEST(EffectData, FacingMirrorsTheOffsetOfALeftFacingEffect) {
    // One row of the table: the facing before and after, the random number handed in, and the
    // resulting x.
    struct Case {
        EffectFaceDirType type;
        GameEnums::DirX before;
        float draw;
        GameEnums::DirX after;
        float x;
    };
    // The offset 1 is added to x 10 when the effect ends up facing right (11) and subtracted when
    // left (9); y always becomes 2 + 0.5. A random draw below 0.5 means left, and 0.5 itself
    // already means right.
    const Case cases[] = {
        {EffectFaceDirType::FollowUnit, kFaceLeft, 0, kFaceLeft, 9.0f},
        {EffectFaceDirType::FollowUnit, kFaceRight, 0, kFaceRight, 11.0f},
        {EffectFaceDirType::Random, kFaceRight, 0.25f, kFaceLeft, 9.0f},
        {EffectFaceDirType::Random, kFaceLeft, 0.5f, kFaceRight, 11.0f},
        {EffectFaceDirType::ForceLeft, kFaceRight, 0, kFaceLeft, 9.0f},
        {EffectFaceDirType::ForceRight, kFaceLeft, 0, kFaceRight, 11.0f},
    };
    for (const Case& c : cases) {
        EffectData data;
        data.pos = {10, 2};
        data.revisedPos = {1, 0.5f};
        data.faceDirType = c.type;
        data.faceDir = c.before;
        int draws = 0;
        data.Initialize("MainBattle", [&](float, float) {
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(data.faceDir, c.after) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(data.pos.x, c.x);
        EXPECT_FLOAT_EQ(data.pos.y, 2.5f);
        // Only the random type may draw, and just once; another draw would shift every later
        // number of a shared source.
        EXPECT_EQ(draws, c.type == EffectFaceDirType::Random ? 1 : 0);
    }
    EffectData odd;
    EXPECT_FLOAT_EQ(odd.scale, 1.0f);
    EXPECT_FLOAT_EQ(odd.lifeTime, 5.0f);
    // A type outside the four above throws instead of quietly keeping the old facing.
    odd.faceDirType = static_cast<EffectFaceDirType>(4);
    EXPECT_THROW(odd.Initialize("MainBattle", [](float, float) { return 0.0f; }), std::out_of_range);
}

}  // namespace
