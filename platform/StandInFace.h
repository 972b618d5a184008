#pragma once

// The windows and the chart were laid out for the face "MS Sans Serif", which no Linux desktop has. One
// installed sans face with Cyrillic letters stands in for it everywhere: in the windows and on the chart
// canvas, so that captions fit where they were placed and the picture is the same on screen and in a file.

#include <functional>
#include <string>

// The face the layout was made for.
constexpr const char* LaidOutFace = "MS Sans Serif";

// The first installed of the stand-ins, best first (Liberation Sans comes closest to the laid-out widths), or
// the generic "Sans Serif" when none is installed. IsInstalled asks the font database about one family.
std::string StandInFace(const std::function<bool(const std::string& Family)>& IsInstalled);
