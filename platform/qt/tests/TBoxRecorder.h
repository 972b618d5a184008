#pragma once

// Stands in for the user at every message box while it lives: records each box and answers it, Yes/No
// boxes with the answers queued (No when none is left), others with OK.

#include "TApplication.h"

#include <deque>
#include <ostream>
#include <string>
#include <vector>

struct TBox {
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
    bool operator==(const TBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TBox& Box)
{
    return Out << "{\"" << Box.Text << "\", \"" << Box.Caption << "\", 0x" << std::hex << Box.Flags << std::dec << "}";
}

class TBoxRecorder {
public:
    TBoxRecorder();
    ~TBoxRecorder();
    TBoxRecorder(const TBoxRecorder&) = delete;
    TBoxRecorder& operator=(const TBoxRecorder&) = delete;

    std::vector<TBox> Boxes;
    std::deque<int> Answers;
    // Called while a box is "open", e.g. to look at the windows behind it.
    std::function<void(const TBox&)> WhileOpen;

private:
    TBoxSink FPrevious;
};
