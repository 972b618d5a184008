#pragma once

// The Gantt chart of the last run, drawn on any TCanvas: one row per machine with work, one open box
// per work record, time running left to right. It draws; it never shows a window or owns a picture.

#include "ShopModel.h"
#include "TCanvas.h"

#include <vector>

// Draws the whole picture of Width x Height pixels from the model: the placeholder text while
// Model.ShowPlaceholder is set, otherwise the schedule (axis only when no machine has work).
void DrawGanttChart(TCanvas& Canvas, const ShopModel& Model, int Width, int Height);

// The picture of part of a run: the boxes of Model's work logs drawn exactly where the chart of the whole run,
// Frame, draws them (its time span, its rows), so a schedule shown as it grows keeps every box in place.
void DrawGanttChart(TCanvas& Canvas, const ShopModel& Model, const ShopModel& Frame, int Width, int Height);

// One record's box as DrawGanttChart draws it, for finding the record under the pointer.
struct TGanttBox {
    int Machine = 0; // 0-based
    const TWorkRec* Work = nullptr;
    // Left and right edges, top edge, and the base line it stands on (see TGanttLayout::Box).
    TRect Rect;
};

// The boxes of the picture DrawGanttChart(Canvas, Model, Width, Height) draws, in drawing order; none while
// the placeholder is shown or when no machine has work. The Work pointers live as long as the model's logs.
std::vector<TGanttBox> GanttBoxes(const ShopModel& Model, int Width, int Height);
// The same for the picture of part of a run, DrawGanttChart(Canvas, Model, Frame, Width, Height).
std::vector<TGanttBox> GanttBoxes(const ShopModel& Model, const ShopModel& Frame, int Width, int Height);
