#pragma once

// A chart on paper: a heading line, the chart drawn as vector shapes and fitted to a landscape page, then texts
// (the reports and whatever the window adds) on the pages after it. The same document goes to a printer and to a
// PDF file; what it holds is the caller's, so the program and the companion print alike.

#include "TCanvas.h"

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;

struct TChartDocument {
    std::string Heading;
    // Draws the chart at Width x Height pixels, as a window shows it.
    std::function<void(TCanvas& Canvas, int Width, int Height)> Draw;
    int Width = 812;
    int Height = 498;
    // Each of several lines; an empty line parts one text from the next.
    std::vector<std::string> Texts;
};

// The heading line: what the document shows, where its schedule came from (the caller's words: a run's options,
// a rule, the best or a hand-made schedule), its batch time and the date, e.g. "Диаграмма Ганта · приоритеты: да ·
// очереди: нет · время обработки партии - 1223 · 15.12.2026". An empty Origin is left out.
std::string DocumentHeading(
    const std::string& Title, const std::string& Origin, int BatchTime, const std::string& Date);

// Today's date as the heading shows it, e.g. "15.12.2026".
std::string DocumentDate();

// An A4 page turned to landscape, with margins of 15 mm: how a document is set up before it is printed.
void SetUpDocumentPage(QPagedPaintDevice& Device);

// Paints the document on Device's pages as they are set up. False when the device takes no painting.
bool PaintChartDocument(QPagedPaintDevice& Device, const TChartDocument& Document);

// Writes the document as a PDF file at Path, on landscape A4. The file is replaced only when the whole of it
// has been written; false, leaving any earlier file as it was, when that fails.
bool WriteChartPdf(const std::string& Path, const TChartDocument& Document);
