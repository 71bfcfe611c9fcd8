#pragma once
// How the test tools write their texts: most are built strings (numbers, times, log lines),
// written as they are into the object's text, through its localised text when it has one; a
// text id (a family name) goes through the text service.
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Debug {

void ShowText(Engine::SceneObject* object, const std::string& text);
void ShowTextID(Engine::SceneObject* object, std::string_view textID);

}  // namespace Debug
