#pragma once
// What the server clients need of the application itself.
#include <string>

namespace Q407::Backend {

class IAppControl {
public:
    virtual ~IAppControl() = default;
    virtual void Quit() = 0;
    // Opens an address in the platform's store or browser.
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Q407::Backend
