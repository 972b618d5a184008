#pragma once

// The Gantt chart of the last run, drawn on any TCanvas: one row per machine with work, one open box
// per work record, time running left to right. It draws; it never shows a window or owns a picture.

#include "ShopModel.h"
#include "TCanvas.h"

// Draws the whole picture of Width x Height pixels from the model: the placeholder text while
// Model.ShowPlaceholder is set, otherwise the schedule (axis only when no machine has work).
void DrawGanttChart(TCanvas& Canvas, const ShopModel& Model, int Width, int Height);
