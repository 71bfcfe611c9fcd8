#pragma once
// What the game-server client needs of the rest of the client, held behind small interfaces
// so that the user interface, the text table and the start context can come later: the system
// popup layer, the text lookup and the start context's server clock.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ZR::Backend {

enum class MsgPopupButtonFlag { OK, Yes, No, Cancel, Purchase };

// One argument of a scene popup: a text, an action or a number.
using PopupArg = std::variant<std::string, std::function<void()>, double>;

// The one layer of system popups.
class ISystemPopup {
public:
    virtual ~ISystemPopup() = default;
    virtual bool IsPopupOn() const = 0;
    // A message popup; `listener` runs when OK or Yes is pressed.
    virtual void Open(const std::string& title, const std::string& message, MsgPopupButtonFlag buttonFlag,
                      std::function<void()> listener, bool keepPopupOpen) = 0;
    // A popup of the scene-interface assets built with the arguments; nothing opens when the
    // asset is missing.
    virtual void OpenSceneUIPopup(const std::string& popupName, std::vector<PopupArg> params) = 0;
};

// The loaded text table.
class ITextService {
public:
    virtual ~ITextService() = default;
    // The text of an id; an id the table does not hold comes back (trimmed) as it is.
    virtual std::string Get(const std::string& textID) const = 0;
    virtual bool Has(const std::string& textID) const = 0;
};

// The start context's saved server clock: the server time of the last reply that moved it
// and the real time since start when it was taken.
struct SavedTimes {
    double Server = 0;
    double Real = 0;
};

class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual std::optional<SavedTimes> GetSavedTimes() const = 0;
    virtual void SetSavedTimes(const SavedTimes& times) = 0;
    virtual void SetEstimatedServerTime(double serverTime) = 0;
};

// The plain holder the game server uses until the start context takes the clock over.
class ServerClock final : public IServerClock {
public:
    std::optional<SavedTimes> GetSavedTimes() const override { return saved_; }
    void SetSavedTimes(const SavedTimes& times) override { saved_ = times; }
    void SetEstimatedServerTime(double serverTime) override { estimated_ = serverTime; }
    std::optional<double> EstimatedServerTime() const { return estimated_; }

private:
    std::optional<SavedTimes> saved_;
    std::optional<double> estimated_;
};

}  // namespace ZR::Backend
