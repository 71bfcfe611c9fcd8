#pragma once
// The tutorial's event bus: three events between the sections, the chapters, the host and the
// start-up. Each event starts with one empty default subscriber, so a raise never meets an empty
// event; subscribers run in the order they subscribed, the default first.
#include <cstdint>
#include <string>

#include "platform/engine/Controls.h"

namespace ZR::Tutorial {

struct TutorialEventFinishedArgs {
    std::string TutorialID;
};

struct ExceptionOccuredEventArgs {
    std::string Message;
    std::string FileName;
    std::int32_t LineNumber = 0;
};

class IEventBus {
public:
    // Handlers take the sender (the object that raised the event) and the arguments.
    using IgnoreHandler = std::function<void(const void* sender)>;
    using FinishedHandler = std::function<void(const void* sender, const TutorialEventFinishedArgs&)>;
    using ExceptionHandler = std::function<void(const void* sender, const ExceptionOccuredEventArgs&)>;

    virtual ~IEventBus() = default;
    virtual std::uint64_t SubscribeIgnoreTutorialEvent(IgnoreHandler h) = 0;
    virtual void UnsubscribeIgnoreTutorialEvent(std::uint64_t id) = 0;
    virtual std::uint64_t SubscribeTutorialFinishedEvent(FinishedHandler h) = 0;
    virtual void UnsubscribeTutorialFinishedEvent(std::uint64_t id) = 0;
    virtual std::uint64_t SubscribeExceptionOccuredEvent(ExceptionHandler h) = 0;
    virtual void UnsubscribeExceptionOccuredEvent(std::uint64_t id) = 0;
    virtual void TriggerIgnoreTutorialEvent(const void* sender) = 0;
    virtual void TriggerTutorialFinishedEvent(const void* sender, const TutorialEventFinishedArgs& args) = 0;
    virtual void TriggerExceptionOccuredEvent(const void* sender, const ExceptionOccuredEventArgs& args) = 0;
    // Raises the exception event with the bus itself as sender; `sender` is not passed on.
    virtual void TriggerExceptionOccuredEvent(const void* sender, const std::string& message, const std::string& filePath,
                                              std::int32_t lineNumber) = 0;
};

class EventBus final : public IEventBus {
public:
    EventBus();
    std::uint64_t SubscribeIgnoreTutorialEvent(IgnoreHandler h) override { return ignore_.AddListener(std::move(h)); }
    void UnsubscribeIgnoreTutorialEvent(std::uint64_t id) override { ignore_.RemoveListener(id); }
    std::uint64_t SubscribeTutorialFinishedEvent(FinishedHandler h) override { return finished_.AddListener(std::move(h)); }
    void UnsubscribeTutorialFinishedEvent(std::uint64_t id) override { finished_.RemoveListener(id); }
    std::uint64_t SubscribeExceptionOccuredEvent(ExceptionHandler h) override { return exception_.AddListener(std::move(h)); }
    void UnsubscribeExceptionOccuredEvent(std::uint64_t id) override { exception_.RemoveListener(id); }
    void TriggerIgnoreTutorialEvent(const void* sender) override { ignore_.Invoke(sender); }
    void TriggerTutorialFinishedEvent(const void* sender, const TutorialEventFinishedArgs& args) override {
        finished_.Invoke(sender, args);
    }
    void TriggerExceptionOccuredEvent(const void* sender, const ExceptionOccuredEventArgs& args) override {
        exception_.Invoke(sender, args);
    }
    void TriggerExceptionOccuredEvent(const void* sender, const std::string& message, const std::string& filePath,
                                      std::int32_t lineNumber) override;

private:
    Engine::UIEvent<const void*> ignore_;
    Engine::UIEvent<const void*, const TutorialEventFinishedArgs&> finished_;
    Engine::UIEvent<const void*, const ExceptionOccuredEventArgs&> exception_;
};

}  // namespace ZR::Tutorial
