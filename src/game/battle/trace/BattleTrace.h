#pragma once
// A battle trace: what one battle did, step by step, small enough to keep and compare. Per
// fixed step it holds a hash of every unit (the fields `HashUnits` lists) and every draw of the
// battle's own random stream (the stream named by the battle name); a result hash covers the
// whole trace. Two runs of a battle from the same seed, spawn plan, account and commands must
// give equal traces; `FirstDifference` names the first step where two traces part.
//
// The text form (one record a line, '\n' ends every line, numbers in decimal unless noted):
//
//   zr-battle-trace 1 <battle name>
//   s <step> <units> <unit hash, 16 hex digits>
//   d <call> <result>                      one line per draw of the step, in draw order
//   ...
//   end <steps> <draws> <result hash, 16 hex digits>
//
// Steps count from 1. A draw belongs to the first step record written after it (draws made
// while the battle is activated land in step 1). <call> is the random call with its arguments:
// "Bool(0.25)", "Int()", "Int(10)", "Int(0,10)", "Float()" or "Float(1.5,3)"; floats are
// written in their shortest form that reads back to the same float, Bool results as 0 or 1.
// The result hash is the 64-bit FNV-1a of every line before the end line, newlines included,
// so it can be recomputed from the text alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/meta/RandomService.h"

class BattleContext;

namespace Battle::Trace {

struct Step {
    std::uint32_t index = 0;  // 1-based
    std::uint32_t units = 0;
    std::uint64_t unitHash = 0;
    std::vector<Meta::RandomDraw> draws;
};

struct Trace {
    std::string battleName;
    std::vector<Step> steps;

    std::size_t DrawCount() const;
    /// The FNV-1a 64 of the text form's lines before its end line.
    std::uint64_t ResultHash() const;
};

/// 64-bit FNV-1a over bytes, continuing from `hash`.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

/// The hash of every unit of the battle (the entities of the unit group, in id order) and
/// their count. Per unit, in this order, little-endian: its id (int32), its team (int32, -1
/// without one), its HP (int64, -1 without one), its shields' HP (int64, 0 without), its
/// position's x and y (the float bits, 0 without a position) and its state bits (uint32):
///   bit 0-5   unit state Init, Appear, Combat, Dead, Retreat, Victory
///   bit 8-14  combat state Attack, Move, Disabled, Jump, Scarecrow, SlotPointMove, Digging
///   bit 16    flagged destroyed
std::uint64_t HashUnits(BattleContext& battle, std::uint32_t& units);

/// "Int(0,10) 3": a draw as the text form writes it.
std::string FormatDraw(const Meta::RandomDraw& draw);
/// The whole text form.
std::string Format(const Trace& trace);
/// Reads the text form; fails (ZRException, with the line number) on a malformed line or when
/// the end line's counts or result hash do not match the lines before it.
Trace Parse(std::string_view text);

void WriteFile(const Trace& trace, const std::string& path);
Trace ReadFile(const std::string& path);

struct Difference {
    std::size_t step = 0;  // 1-based; 0 when the battle names differ
    std::string left;      // the step's lines in each trace ("(none)" past a trace's end)
    std::string right;
};
/// The first step whose record or draws differ, none when the traces are equal.
std::optional<Difference> FirstDifference(const Trace& left, const Trace& right);
/// A few lines for a failure message: the step and both sides.
std::string Describe(const Difference& difference);

}  // namespace Battle::Trace
