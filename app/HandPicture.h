#pragma once

// What "Своё расписание" paints over its colour chart: two rings around the chosen box, and the outline of a
// dragged box that follows the pointer along its row. Laying the chart out, and the drag itself, are the window's.

#include "TCanvas.h"
#include "TColourLayout.h"

#include <optional>

// How far the rings reach outside the chosen box.
constexpr int HandRings = 4;

// The box being dragged, and how far the pointer has taken it along its row.
struct THandGhost {
    TOperationAt Box;
    int Shift = 0;
};

// Paints the rings around Chosen and the outline of Ghost, those of them that Chart shows; leaves the canvas's pen
// as it found it.
void DrawHandMarks(
    TCanvas& Canvas, const TColourLayout& Chart, std::optional<TOperationAt> Chosen, std::optional<THandGhost> Ghost);
