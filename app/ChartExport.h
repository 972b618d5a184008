#pragma once

// Writing a window's chart to a file: the picture on screen as PNG, or the same drawing as SVG. It decides the
// file type, asks for the name with the save dialog and reports a failure; each window offers it in its menu.

#include "TSvgCanvas.h"

#include <functional>
#include <string>

class QImage;
class QWidget;
class TCanvas;

enum class TChartFileType { Png, Svg };

// The filters the save dialog offers, PNG first.
inline constexpr const char* ChartPngFilter = "Рисунок PNG (*.png)";
inline constexpr const char* ChartSvgFilter = "Рисунок SVG (*.svg)";

// A name and a filter as the save dialog returns them; an empty name when the user cancelled.
struct TChartFileChoice {
    std::string Name;
    std::string Filter;
};

struct TChartFile {
    std::string Path;
    TChartFileType Type = TChartFileType::Png;
};

// The file a choice stands for: a name ending in ".png" or ".svg" (in any case) keeps its name and type;
// any other name gets the extension of the filter chosen, PNG unless the filter is the SVG one.
TChartFile ChartFileFor(const TChartFileChoice& Choice);

// Draws a window's whole picture at Width x Height: what an SVG file holds.
using TChartDrawing = std::function<void(TCanvas& Canvas, int Width, int Height)>;

// Writes Picture as PNG, or Draw's drawing at Width x Height as SVG, its texts placed as TextY says. The file is
// replaced only when the whole of it has been written; returns false, leaving any earlier file as it was, when that
// fails.
bool WriteChartFile(const TChartFile& File, const QImage& Picture, const TChartDrawing& Draw, int Width, int Height,
    TSvgCanvas::TTextY TextY = TSvgCanvas::HangingText);

// Asks with the save dialog, titled Title, where to save a chart; an empty name when the user cancelled.
TChartFileChoice AskChartFileWithDialog(QWidget* Parent, const char* Title);

// Writes the chart to the file Choice names (nothing when the user cancelled); a failure is told in a box.
void SaveChartAs(const TChartFileChoice& Choice, const QImage& Picture, const TChartDrawing& Draw, int Width,
    int Height, TSvgCanvas::TTextY TextY = TSvgCanvas::HangingText);
