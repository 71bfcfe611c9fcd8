/*
 * Seeds the three events with do-nothing listeners and packs loose exception details into the
 * argument struct, so both forms of the exception trigger reach the same subscribers.
 */
#include "game/tutorial/EventBus.h"

namespace ZR::Tutorial {

EventBus::EventBus() {
    ignore_.RemoveAllListeners();
    ignore_.AddListener([](const void*) {});
    finished_.RemoveAllListeners();
    finished_.AddListener([](const void*, const TutorialEventFinishedArgs&) {});
    exception_.RemoveAllListeners();
    exception_.AddListener([](const void*, const ExceptionOccuredEventArgs&) {});
}

void EventBus::TriggerExceptionOccuredEvent(const void*, const std::string& message, const std::string& filePath,
                                            std::int32_t lineNumber) {
    // Message, path and line fill the struct in its declared order.
    exception_.Invoke(this, ExceptionOccuredEventArgs{message, filePath, lineNumber});
}

}  // namespace ZR::Tutorial
