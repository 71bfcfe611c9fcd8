// The window's key codes as the engine's keys: letters and digits by their characters, the signs
// the test tools use, F1 to F3; any other key (Escape among them) is no engine key.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/window/WindowBackend.h"

namespace {

using Engine::Key;

TEST(WindowKeys, KeyCodesMapToTheEngineKeysTheToolsRead) {
    // The window system's codes of a printable key are its character; a function key is its
    // scan code with bit 30 set.
    constexpr std::int32_t kF1 = (1 << 30) | 58, kF3 = (1 << 30) | 60, kF4 = (1 << 30) | 61;
    const struct {
        std::int32_t code;
        std::optional<Key> key;
    } cases[] = {
        {'a', Key::A},      {'k', Key::K},       {'z', Key::Z},          {'0', Key::Alpha0},    {'9', Key::Alpha9},
        {'-', Key::Minus},  {'=', Key::Equals},  {'\b', Key::Backspace}, {';', Key::Semicolon}, {'\'', Key::Quote},
        {'.', Key::Period}, {'/', Key::Slash},   {kF1, Key::F1},         {kF3, Key::F3},        {kF4, std::nullopt},
        {27, std::nullopt}, {'A', std::nullopt}, {' ', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ZRWindow::EngineKeyOf(c.code), c.key) << c.code;
}

}  // namespace
