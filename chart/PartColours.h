#pragma once

// The colours of the colour chart: one per part, the same in every window and file, and the text colour that
// reads on each. The ten colours are Okabe and Ito's seven for colour-blind readers (their black left out, as
// outlines are black) and three more chosen to stay apart from them and from each other for red-, green- and
// blue-blind eyes as well as for normal sight. A larger shop's further parts get further colours, each far from
// all before it and most of all from the parts just before it, so that neighbours in the legend and on a machine
// are told apart; no two of the first thousand parts share a colour.

#include "TCanvas.h"

// The fill of a part's boxes; Part is 0-based, as in the schedule. A negative number, which no part has, gets one of
// the first ten.
TColour PartColour(int Part);

// The relative luminance of a colour on an sRGB screen: 0 for black to 1 for white.
double RelativeLuminance(const TColour& Colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const TColour& A, const TColour& B);

// Black or white, whichever contrasts more with Fill: the colour of a text written on it.
TColour TextColourOn(const TColour& Fill);
