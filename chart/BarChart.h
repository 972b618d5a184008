#pragma once

// The bar chart of batch times: paints a TBarLayout on any TCanvas, background included, and leaves the canvas's
// pen, brush and font as it found them.

#include "TBarLayout.h"
#include "TCanvas.h"

void DrawBarChart(TCanvas& Canvas, const TBarLayout& Layout);
