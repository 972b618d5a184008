#pragma once

// A canvas that writes down every call as one line of text, so a test can compare a drawing call for call.

#include "TCanvas.h"

#include <string>
#include <vector>

class TRecordingCanvas : public TCanvas {
public:
    void FillRect(const TRect& R) override
    {
        Calls.push_back("FillRect " + Point(R.Left, R.Top) + "-" + Point(R.Right, R.Bottom));
    }
    void MoveTo(int X, int Y) override { Calls.push_back("MoveTo " + Point(X, Y)); }
    void LineTo(int X, int Y) override { Calls.push_back("LineTo " + Point(X, Y)); }
    void TextOut(int X, int Y, const std::string& Text) override
    {
        Calls.push_back("TextOut " + Point(X, Y) + " \"" + Text + "\"");
    }

    std::vector<std::string> Calls;

private:
    static std::string Point(int X, int Y) { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }
};
