// algorithm5-cli: schedules from data files, without a display, for scripts, checks and benchmarks.

#include "ChartDocument.h"
#include "CliFiles.h"
#include "CliOptions.h"
#include "ColourChart.h"
#include "FileSystem.h"
#include "GanttChart.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

bool WriteSvg(const ShopModel& Model, const TChartFiles& Files)
{
    std::string Svg;
    if (Files.ColourStyle) {
        Svg = ColourChartSvg(ScheduleFromWorkLogs(Model), {}, Files.Width, Files.Height);
    } else {
        TSvgCanvas Canvas(Files.Width, Files.Height);
        DrawGanttChart(Canvas, Model, Files.Width, Files.Height);
        Svg = Canvas.Svg();
    }
    return ReplaceChosenFile(Files.SvgPath, Svg);
}

// Standard error carries the companion's own words only. Qt's notices about its surroundings (a missing
// runtime folder, say) tell a script nothing it can act on; its critical errors still get through.
void QtNoticesOff(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        qt_message_output(Type, Context, Message);
}

// Fonts need a GUI application object, but never a display; one, made at the first PNG or PDF, serves every
// file of a call.
struct TGui {
    int& Argc;
    char** Argv;
    std::unique_ptr<QGuiApplication> App;
};

void StartGui(TGui& Gui)
{
    if (Gui.App)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtNoticesOff);
    Gui.App = std::make_unique<QGuiApplication>(Gui.Argc, Gui.Argv);
}

void DrawChart(TCanvas& Canvas, const ShopModel& Model, const TChartFiles& Files, int Width, int Height)
{
    if (Files.ColourStyle)
        DrawColourChart(Canvas, ScheduleFromWorkLogs(Model), {}, Width, Height);
    else
        DrawGanttChart(Canvas, Model, Width, Height);
}

bool WritePng(const ShopModel& Model, const TChartFiles& Files, TGui& Gui)
{
    StartGui(Gui);
    QImage Image(Files.Width, Files.Height, QImage::Format_RGB32);
    {
        TQtCanvas Canvas(Image);
        DrawChart(Canvas, Model, Files, Files.Width, Files.Height);
    }
    return WritePngFile(Image, Files.PngPath);
}

// The document the program prints for its chart window, or for its best-schedule window after a search.
bool WritePdf(const TShownFacts& Shown, const TChartFiles& Files, TGui& Gui)
{
    StartGui(Gui);
    TChartDocument Document;
    Document.Heading = (Files.InstanceName.empty() ? "" : "Задача " + Files.InstanceName + " · ")
        + DocumentHeading(Shown.Heading.Title, Shown.Heading.Origin, Shown.Model.BatchTime, DocumentDate());
    Document.Draw
        = [&](TCanvas& Canvas, int Width, int Height) { DrawChart(Canvas, Shown.Model, Files, Width, Height); };
    Document.Width = Files.Width;
    Document.Height = Files.Height;
    if (!Files.InstanceText.empty())
        Document.Texts.push_back(Files.InstanceText);
    Document.Texts.insert(Document.Texts.end(), Shown.Reports.begin(), Shown.Reports.end());
    Document.Texts.insert(Document.Texts.end(), Files.Notes.begin(), Files.Notes.end());
    return WriteChartPdf(Files.PdfPath, Document);
}

// Everything printed must have reached standard output; a full disk or a reader gone away is told, not
// passed over.
int Flushed(int Exit)
{
    if (std::cout.flush())
        return Exit;
    std::cerr << CliName << ": не удалось записать в стандартный вывод\n";
    return ceBadData;
}

} // namespace

int main(int Argc, char** Argv)
{
#ifdef SIGPIPE
    // A reader that has gone away would otherwise end the companion silently, by the signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const TCliParse Parsed = ParseCliArguments(Argc, Argv, std::cout, std::cerr);
    if (!Parsed.Options)
        return Flushed(Parsed.Exit);
    TGui Gui{ Argc, Argv, nullptr };
    const auto Charts = [&](const TShownFacts& Shown, const TChartFiles& Files) -> std::string {
        if (!Files.SvgPath.empty() && !WriteSvg(Shown.Model, Files))
            return Files.SvgPath;
        if (!Files.PngPath.empty() && !WritePng(Shown.Model, Files, Gui))
            return Files.PngPath;
        if (!Files.PdfPath.empty() && !WritePdf(Shown, Files, Gui))
            return Files.PdfPath;
        return "";
    };
    // The progress line belongs on a terminal, never in a file or a pipe.
    const TCliExit Exit
        = RunCliFiles(*Parsed.Options, std::cout, std::cerr, Charts, IsTerminal(stderr) ? &std::cerr : nullptr);
    return Flushed(Exit);
}
