#pragma once

// What every window showing a Gantt chart offers: the picture in its image, a right-click menu (also on the menu
// key and Shift+F10) that saves the picture as PNG or SVG or copies it, and a tooltip naming the box under the
// pointer. A window adds its own menu items after those, says what its picture holds (DrawPicture, through the
// chart drawing and its layout) and where its boxes stand, and decides when to redraw. A window that asks for it
// also prints its chart with the reports, or saves them as PDF.

#include "ChartDocument.h"
#include "ChartExport.h"
#include "GanttChart.h"
#include "ShownSchedule.h"
#include "TColourLayout.h"
#include "TForm.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPrinter;
class TCanvas;
class TChartZoom;
class TImage;

class TChartWindow : public TForm {
public:
    std::string ClassName() const override { return "TChartWindow"; }

    TImage* Image1;

    // The context menu of the chart and the items every chart window has.
    QMenu* PopupMenu1;
    QAction* SaveItem;
    QAction* CopyItem;

    // Asks where to save the chart; opens the save dialog unless replaced (tests answer it themselves).
    std::function<TChartFileChoice()> AskChartFile;
    // Writes the picture as the window shows it to the file the user picks; a failure is reported in a box.
    void SaveChart();
    // Puts the picture on the clipboard.
    void CopyChart();

    // The tooltip at (X, Y) of the image: part, machine and times of the box there, empty between boxes.
    std::string ChartTooltipAt(int X, int Y) const;

    // Draws the window's whole picture at Width x Height: on screen, and into an SVG file.
    virtual void DrawPicture(TCanvas& Canvas, int Width, int Height) const = 0;

    // "Печать…" and "Сохранить PDF…", at the end of the menu; null in a window that does not offer them.
    QAction* PrintItem = nullptr;
    QAction* PdfItem = nullptr;
    // What is printed and saved as PDF: a heading with the window's title, where its schedule came from, its batch
    // time and today's date; the picture at the image's size; the two reports of the window's schedule; then the
    // window's own notes.
    TChartDocument Document() const;
    // Asks where to save the PDF; an empty name when the user cancelled. Opens the save dialog unless replaced.
    std::function<std::string()> AskPdfFile;
    // Writes the document to the file the user picks; a failure is reported in a box.
    void SavePdf();
    // Sets Printer up for the document and lets the user choose and set it up; false when the user cancelled.
    // Opens the print dialog unless replaced.
    std::function<bool(QPrinter& Printer)> AskPrinter;
    // Prints the document on the printer the user picks; a failure is reported in a box.
    void PrintChart();

    // The shop the window shows when it is not the main window's tables, e.g. "ta01 (15 × 15)": its title and its
    // printed heading name it after their own words. "" (the tables) leaves them as they are.
    void SetSubject(const std::string& Subject);
    const std::string& Subject() const { return FSubject; }

    // Zoom in time of the window's colour chart, and its menu items: "Увеличить масштаб времени" (Ctrl++),
    // "Уменьшить масштаб времени" (Ctrl+−) and "По размеру окна" (Ctrl+0); null in a window without zoom.
    TChartZoom* TimeZoom() const { return FZoom; }
    QAction* ZoomInItem = nullptr;
    QAction* ZoomOutItem = nullptr;
    QAction* FitItem = nullptr;

protected:
    // SaveTitle is the save dialog's title; AccessibleName what a screen reader calls the chart.
    TChartWindow(const char* SaveTitle, const char* AccessibleName);

    // Sets the window's title: Title, then the subject, if any.
    void SetTitle(const std::string& Title);

    // Adds an item to the end of the menu; its handler's errors are reported as every handler's are.
    QAction* AddMenuItem(const char* Text, std::function<void()> Handler);
    // Offers zoom in time for the colour chart the window draws (see TChartZoom): the menu items and their keys, and
    // Ctrl+wheel over the picture. SpanOf tells the time the chart spans; Redraw, when given, shows the picture again
    // after a change of zoom or scroll instead of RedrawImage. The window places the zoom's scroll bar below the
    // picture, lays its chart out at the zoom's ChartWidth and paints it with DrawScrolled.
    void OfferTimeZoom(std::function<int()> SpanOf, std::function<void()> Redraw = {});
    // What a document tells beside the picture: the heading's first words and the batch time it gives, then the
    // texts on the pages after the chart (the two reports of the window's schedule, then whatever the window adds).
    struct TDocumentFacts {
        THeadingWords Heading;
        int BatchTime = 1;
        std::vector<std::string> Texts;
    };
    // Adds "Печать…" and "Сохранить PDF…" to the end of the menu, for a window whose chart belongs on paper; Facts
    // tells what the document says of the window's schedule when it is asked for.
    void OfferDocument(std::function<TDocumentFacts()> Facts);
    // The facts of Shown as ShowSchedule tells them under the window's title, Notes after the reports.
    TDocumentFacts FactsOf(const TShownSchedule& Shown, std::vector<std::string> Notes = {}) const;

    // Draws the picture again at the image's size, through DrawPicture, and shows it.
    void RedrawImage();

    // What a tooltip says, and the part of the picture (Right and Bottom exclusive) over which it stays.
    struct TChartTip {
        std::string Text;
        TRect Area;
    };
    // The tip at (X, Y) of the picture at Width x Height; none between boxes. Unless a window answers itself, the
    // box there among ChartBoxes.
    virtual std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const;
    // The boxes of the picture at Width x Height, in drawing order, for the tooltips.
    virtual std::vector<TGanttBox> ChartBoxes(int /*Width*/, int /*Height*/) const { return {}; }
    // Measures texts as the window's canvas draws them, without painting anything: for laying out a picture
    // before, or apart from, drawing it.
    class TScreenMeasure {
    public:
        TScreenMeasure()
            : FCanvas(FNothing)
        { }
        const TCanvas& Canvas() const { return FCanvas; }

    private:
        QImage FNothing;
        TQtCanvas FCanvas;
    };
    // The tip of a colour chart's box, its layout placed Top pixels down the picture and scrolled Offset pixels to the
    // left; none for no box.
    static std::optional<TChartTip> ColourTip(const TColourBox* Box, int Top = 0, int Offset = 0);
    // The colour chart laid out with its texts measured as the image shows them: what the pointer finds there.
    static TColourLayout ScreenLayout(
        const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height);

    // How a saved SVG file places its texts: by their baselines, which every viewer follows.
    TSvgCanvas::TTextY SvgTextY = TSvgCanvas::BaselineText;

    // The menu and the tooltips belong to the image.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<TDocumentFacts()> FDocumentFacts;
    std::string FTitle;
    std::string FSubject;
    TChartZoom* FZoom = nullptr;
};
