#pragma once
// How a person answers a popup of the system popup layer that asks for one press: the game
// server's alerts (a message popup's OK, the maintenance notice's button, the update notice's
// button) and the start-up download's retry popup (its Retry). The client's players (the title's
// before the hub opens, the scripted player in play) press what this names.
#include <string>

namespace Engine {
class SceneObject;
}

namespace App {

struct AlertAnswer {
    Engine::SceneObject* button = nullptr;  // none: the popup has no such button (or none shown)
    std::string label;                      // "OK", "Retry": the answer's name in the run's lines
};

// The answer a person gives the popup `popup` (the popup's root object on the layer).
AlertAnswer AnswerOf(const Engine::SceneObject& popup);

// The next press a person gives a consent popup before the login, one press at a time: the
// age (raised while under the limit, then confirmed), the service agreement (each toggle on,
// then start), the download warning's OK. None: `popup` is none of them.
Engine::SceneObject* ConsentAnswerOf(const Engine::SceneObject& popup);

}  // namespace App
