#pragma once
// The interface's touch effect as the hub keeps it (the controls' GlobalTouch implements it).

namespace UI {

class IGlobalTouch {
public:
    virtual ~IGlobalTouch() = default;
    // The next of its effects plays at the following touches.
    virtual void SetNextEffect() = 0;
};

}  // namespace UI
