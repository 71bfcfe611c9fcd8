// The battle trace: its text form read back exactly, the faults a damaged file is refused for,
// the first step where two traces part, and what the unit hash sees of a unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "game/base/ZRException.h"
#include "game/battle/trace/BattleTrace.h"

namespace BattleTest {
namespace {

using Battle::Trace::Trace;
using Meta::DrawKind;
using Meta::RandomDraw;

// The values sit at the edges of the format: a hash with a leading zero, one of zero and one with
// all bits set, a step without draws, the ends of the 32-bit integers, and floats that need nine
// digits. Steps must count up by one, as the parser refuses a gap. A draw lists its kind, two
// arguments and the result, with 0 for an argument its kind does not use.
Trace Sample() {
    Trace t;
    t.battleName = "MainBattle";
    t.steps.push_back({1, 3, 0x0123456789abcdefull,
                       {{DrawKind::Bool, 0.1f, 0, 1}, {DrawKind::Int, 0, 0, 2147483646}, {DrawKind::IntMax, 10, 0, 9}}});
    t.steps.push_back({2, 0, 0, {}});
    t.steps.push_back({3, 12, 0xffffffffffffffffull,
                       {{DrawKind::IntRange, -2147483647 - 1, 2147483647, -5},
                        {DrawKind::Float, 0, 0, 0.726243258f},
                        {DrawKind::FloatRange, -2.5f, 1e-8f, -1.0000001f}}});
    return t;
}

TEST(BattleTrace, TheTextFormReadsBackToTheSameTrace) {
    const Trace t = Sample();
    const std::string text = Battle::Trace::Format(t);
    // The cut ends at the line of step 2, so this pins the layout by hand: hashes padded to 16 hex
    // digits, draws written like calls with only the arguments their kind takes. A round trip
    // alone would not notice a changed layout.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find("s 2"))),
              "zr-battle-trace 1 MainBattle\n"
              "s 1 3 0123456789abcdef\n"
              "d Bool(0.1) 1\n"
              "d Int() 2147483646\n"
              "d Int(10) 9\n"
              "s 2 0 0000000000000000");
    const Trace back = Battle::Trace::Parse(text);
    EXPECT_EQ(Battle::Trace::Format(back), text);
    EXPECT_FALSE(Battle::Trace::FirstDifference(t, back).has_value());
    // Floats keep every bit through the text.
    EXPECT_EQ(static_cast<float>(back.steps[2].draws[2].result), -1.0000001f);
    EXPECT_EQ(static_cast<float>(back.steps[2].draws[2].arg1), 1e-8f);
    // Draw values are held wider than a float, so the integer limits survive: 2147483647, the
    // other argument of this draw, would become 2147483648 in a float.
    EXPECT_EQ(back.steps[2].draws[0].arg0, -2147483648.0);
    EXPECT_EQ(back.ResultHash(), t.ResultHash());
    // The result hash is the FNV-1a of the lines before the end line.
    const std::string body = text.substr(0, text.rfind("end "));
    // The end line carries the hash and so cannot be part of it. The header line is part of it,
    // which means the battle name counts too.
    EXPECT_EQ(t.ResultHash(), Battle::Trace::Fnv1a(body));
    EXPECT_EQ(Battle::Trace::Fnv1a("a"), 0xaf63dc4c8601ec8cull);  // the published FNV-1a 64 of "a"
}

TEST(BattleTrace, ADamagedTextIsRefusedWithItsLine) {
    const std::string good = Battle::Trace::Format(Sample());
    // Swaps the first occurrence only. The text sought must be present, because
    // std::string::replace throws std::out_of_range when find gives npos, so a change to Sample()
    // may need the cases below changed with it.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The message need only be part of the error. Many damaged texts also break the result hash,
    // yet the fault of the line is expected, so line checks have to report before the hash check.
    // Changing the draw result from 9 to 8 leaves a well-formed line, and only the hash gives it
    // away.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "line 1: not a battle trace"},
        {replace("zr-battle-trace 1", "zr-battle-trace 2"), "line 1: unknown version 2"},
        {replace("zr-battle-trace", "battle-trace"), "line 1: not a battle trace"},
        {replace("s 2 0", "s 4 0"), "line 6: step 4 out of order"},
        {replace("d Int(10) 9", "d Int(ten) 9"), "line 5: a malformed draw line"},
        {replace("d Int(10) 9", "d Bool(1,2) 9"), "line 5: a malformed draw line"},
        {replace("d Bool(0.1) 1", "d Bool(0.1) 2"), "line 3: a malformed draw line"},
        {replace("s 1 3 0123456789abcdef", "s 1 3 0123"), "line 2: a malformed step line"},
        {replace("d Int(10) 9", "d Int(10) 8"), "the result hash does not match the lines"},
        {replace("s 2 0 0000000000000000\n", ""), "step 3 out of order"},
        {good.substr(0, good.find("end ")), "no end line"},
        {good + "s 4 0 0000000000000000\n", "text after the end line"},
        {good.substr(0, good.size() - 1), "the last line has no newline"},
        {"zr-battle-trace 1 X\nd Int() 1\n", "line 2: a draw before the first step"},
        {"zr-battle-trace 1 X\nq\n", "line 2: an unknown record"},
    };
    for (const Case& c : cases) {
        try {
            Battle::Trace::Parse(c.text);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ZR::ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(BattleTrace, TheFirstDifferenceNamesItsStep) {
    const Trace a = Sample();
    Trace drawn = a;
    // Index 2 is step 3. Its unit hash is left alone, so the draw by itself must be enough to tell
    // the traces apart.
    drawn.steps[2].draws[1].result = 0.5f;
    Trace hashed = a;
    hashed.steps[1].unitHash = 1;
    Trace shorter = a;
    shorter.steps.pop_back();
    Trace renamed = a;
    renamed.battleName = "IdleBattle";

    const auto d = Battle::Trace::FirstDifference(a, drawn);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->step, 3u);
    EXPECT_NE(d->left.find("d Float() 0.7262"), std::string::npos);
    // The newline in the pattern makes sure that 0.5 is written in its short form, with no digits
    // after it.
    EXPECT_NE(d->right.find("d Float() 0.5\n"), std::string::npos);
    EXPECT_NE(Battle::Trace::Describe(*d).find("part at step 3"), std::string::npos);

    EXPECT_EQ(Battle::Trace::FirstDifference(a, hashed)->step, 2u);
    const auto cut = Battle::Trace::FirstDifference(a, shorter);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->step, 3u);
    // A step that one trace lacks is still a difference, shown as a placeholder on the side that
    // ended early.
    EXPECT_EQ(cut->right, "(none)\n");
    // Steps count from 1, which leaves 0 free to mean that the traces already differ in the
    // header.
    EXPECT_EQ(Battle::Trace::FirstDifference(a, renamed)->step, 0u);
    EXPECT_NE(a.ResultHash(), drawn.ResultHash());
}

class UnitHashTest : public BattleFixture {};

TEST_F(UnitHashTest, EveryTracedFieldOfAUnitChangesTheHash) {
    BattleEntity* a = MakeUnit({TeamType::User, 1.0f});
    MakeUnit({TeamType::Enemy, 4.0f});
    std::uint32_t units = 0;
    const std::uint64_t base = Battle::Trace::HashUnits(battle, units);
    EXPECT_EQ(units, 2u);

    // Each change is tested alone against the same base, so undo must restore the value exactly.
    // For x the change is the next float above 1. For y it is the sign of zero: 0.0 and -0.0
    // compare equal, so the hash has to see the bits and not the value.
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    } changes[] = {
        {"hp", [&] { a->ReplaceBattleCurHP(999); }, [&] { a->ReplaceBattleCurHP(1000); }},
        {"x", [&] { a->ReplacePosition({1.0000001f, 0.0f}); }, [&] { a->ReplacePosition({1.0f, 0.0f}); }},
        {"y", [&] { a->ReplacePosition({1.0f, -0.0f}); }, [&] { a->ReplacePosition({1.0f, 0.0f}); }},
        {"state", [&] { a->isBattleUnitStateCombat(false); }, [&] { a->isBattleUnitStateCombat(true); }},
        {"combat state", [&] { a->isBattleUnitCombatStateMove(true); }, [&] { a->isBattleUnitCombatStateMove(false); }},
        {"destroyed", [&] { a->isBattleDestroyed(true); }, [&] { a->isBattleDestroyed(false); }},
        {"team", [&] { a->ReplaceBattleTeam(TeamType::Enemy); }, [&] { a->ReplaceBattleTeam(TeamType::User); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_NE(Battle::Trace::HashUnits(battle, units), base) << c.what;
        c.undo();
        // Getting the base back shows that the hash depends on the present state and not on the
        // changes made before, and it catches an undo that would spoil the next case.
        EXPECT_EQ(Battle::Trace::HashUnits(battle, units), base) << c.what;
    }
    // A unit with the same team and position as the second one must still alter the hash.
    MakeUnit({TeamType::Enemy, 4.0f});
    EXPECT_NE(Battle::Trace::HashUnits(battle, units), base);
    // The count is set anew by each call. Were it added up, the earlier calls in the loop would
    // have pushed it far past 3.
    EXPECT_EQ(units, 3u);
}

}  // namespace
}  // namespace BattleTest
