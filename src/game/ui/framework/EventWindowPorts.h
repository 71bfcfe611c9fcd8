#pragma once
// The event windows as screens of other folders open them: the lobby's notice board pushes the
// first-payment window as a menu by its template and then sets it up through this interface,
// which the window derives from.

namespace UI {

class IFirstPaymentEventWindow {
public:
    static constexpr const char* kTemplate = "Event/FirstPaymentEvent";
    virtual ~IFirstPaymentEventWindow() = default;
    // Fills the window (its grant icons and buttons) once it is pushed.
    virtual void Init() = 0;
};

}  // namespace UI
