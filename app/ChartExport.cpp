/*
 * Carries a chart from the save dialog's answer to a file on disk. SaveChartAs lets ChartFileFor
 * settle the path and type, then WriteChartFile stores the ready image as PNG or runs the drawing
 * callback afresh for SVG. Failure travels up as false, and only SaveChartAs tells the user.
 */
#include "ChartExport.h"

#include "FileSystem.h"
#include "TApplication.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QFileDialog>
#include <QImage>
#include <QString>

namespace {

bool EndsWithNoCase(const std::string& Name, const char* Extension)
{
    return QString::fromStdString(Name).endsWith(QLatin1String(Extension), Qt::CaseInsensitive);
}

} // namespace

TChartFile ChartFileFor(const TChartFileChoice& Choice)
{
    if (EndsWithNoCase(Choice.Name, ".png"))
        return { Choice.Name, TChartFileType::Png };
    if (EndsWithNoCase(Choice.Name, ".svg"))
        return { Choice.Name, TChartFileType::Svg };
    // Reached only without a known extension: "plan.v2" with the SVG filter becomes "plan.v2.svg",
    // and an empty or unknown filter falls through to PNG.
    if (Choice.Filter == ChartSvgFilter)
        return { Choice.Name + ".svg", TChartFileType::Svg };
    return { Choice.Name + ".png", TChartFileType::Png };
}

bool WriteChartFile(const TChartFile& File, const QImage& Picture, const TChartDrawing& Draw, int Width, int Height,
    TSvgCanvas::TTextY TextY)
{
    // The whole picture is made in memory first, so the file is written in one piece or not at all.
    if (File.Type == TChartFileType::Png)
        return WritePngFile(Picture, File.Path);
    TSvgCanvas Canvas(Width, Height, TextY);
    // Draw has to fill the canvas before Svg() is read below.
    Draw(Canvas, Width, Height);
    return ReplaceChosenFile(File.Path, Canvas.Svg());
}

TChartFileChoice AskChartFileWithDialog(QWidget* Parent, const char* Title)
{
    const QString Filters = QString(ChartPngFilter) + ";;" + ChartSvgFilter;
    // Receives the filter the user picked, which ChartFileFor compares with ChartSvgFilter.
    QString Filter;
    const QString Name = QFileDialog::getSaveFileName(Parent, Title, QString(), Filters, &Filter);
    return TChartFileChoice{ Name.toStdString(), Filter.toStdString() };
}

void SaveChartAs(const TChartFileChoice& Choice, const QImage& Picture, const TChartDrawing& Draw, int Width,
    int Height, TSvgCanvas::TTextY TextY)
{
    // Without this return a cancelled dialog's empty name would become the file ".png".
    if (Choice.Name.empty())
        return;
    const TChartFile File = ChartFileFor(Choice);
    if (!WriteChartFile(File, Picture, Draw, Width, Height, TextY))
        Application->MessageBox(
            "Не удалось сохранить диаграмму в файл " + File.Path, Application->Title(), MB_OK | MB_ICONWARNING);
}
