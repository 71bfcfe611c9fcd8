#pragma once

// Sets a flag for as long as it lives and then puts back what the flag held before (also when
// the scope is left by an exception). It marks a pass in progress, so that a pass started from
// inside it (a nested call) knows to use buffers of its own.
namespace Engine {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace Engine
