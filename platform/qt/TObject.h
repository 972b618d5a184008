#pragma once

// The common base of every form and control that an event handler can receive as its sender, so a
// handler can tell who called it by class name. It holds no state; the Qt widget does the rest.

#include <string>

class TObject {
public:
    virtual ~TObject() = default;
    // The class name as the handlers compare it, exact and case-sensitive ("TButton", "TCheckBox").
    virtual std::string ClassName() const = 0;
};
