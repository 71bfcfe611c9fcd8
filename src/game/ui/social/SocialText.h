#pragma once
// Texts that come from other players (nicknames, search keywords): cut to a byte budget without
// splitting a character, and shown as they are typed, never read as markup.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace UI::Social {

// The longest start of `utf8` made of whole grapheme clusters (a letter with its combining
// marks, an emoji sequence) whose UTF-8 form is at most `maxBytes` bytes. Malformed bytes count
// as characters of their own.
std::string CutByGraphemes(std::string_view utf8, std::size_t maxBytes);

// Writes a player's text into the text component of `object` with markup switched off.
void SetPlayerText(Engine::SceneObject* object, const std::string& text);

}  // namespace UI::Social
