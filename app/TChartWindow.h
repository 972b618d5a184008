#pragma once

// What every window showing a Gantt chart offers: the picture in its image, a right-click menu (also on the menu
// key and Shift+F10) that saves the picture as PNG or SVG or copies it, and a tooltip naming the box under the
// pointer. A window adds its own menu items after those, says what its picture holds (DrawPicture, through the
// chart drawing and its layout) and where its boxes stand, and decides when to redraw.

#include "ChartExport.h"
#include "GanttChart.h"
#include "TForm.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TCanvas;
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

protected:
    // SaveTitle is the save dialog's title; AccessibleName what a screen reader calls the chart.
    TChartWindow(const char* SaveTitle, const char* AccessibleName);

    // Adds an item to the end of the menu; its handler's errors are reported as every handler's are.
    QAction* AddMenuItem(const char* Text, std::function<void()> Handler);

    // Draws the picture again at the image's size, through DrawPicture, and shows it.
    void RedrawImage();
    // The boxes of the picture at Width x Height, in drawing order, for the tooltips.
    virtual std::vector<TGanttBox> ChartBoxes(int Width, int Height) const = 0;

    // The menu and the tooltips belong to the image.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
