#pragma once
// The static holder of the battle scene's shared interface objects. Each object puts itself
// into its slot when it is created and clears it when it is destroyed; readers check for none.
namespace UI {
class EventManager;
class IStoryPlayer;
class UIManager;
}  // namespace UI

namespace Utilities {
class WebImageCache;
}

namespace ZR::PlayBot {
class BotManager;
}

namespace UI {

struct GameInst {
    // The event bus of the running client.
    static inline UI::EventManager* EventManager = nullptr;
    // The back-key manager.
    static inline UI::UIManager* UIManager = nullptr;
    // The story player of the battle scene.
    static inline IStoryPlayer* StoryPlayer = nullptr;
    // The web image cache (images linked from mails).
    static inline Utilities::WebImageCache* WebImageCache = nullptr;
    // The play bot of a test build (none in other builds, and until it exists).
    static inline ZR::PlayBot::BotManager* BotManager = nullptr;
};

}  // namespace UI
