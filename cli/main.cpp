// algorithm5-cli: one schedule from a data file, without a display, for scripts, checks and benchmarks.

#include "CliBatch.h"
#include "CliRun.h"
#include "GanttChart.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

bool WriteSvg(const ShopModel& Model, const TCliOptions& Options)
{
    TSvgCanvas Canvas(Options.Width, Options.Height);
    DrawGanttChart(Canvas, Model, Options.Width, Options.Height);
    std::ofstream Out(Options.SvgPath, std::ios::binary | std::ios::trunc);
    Out << Canvas.Svg();
    Out.close();
    return static_cast<bool>(Out);
}

// Standard error carries the companion's own words only. Qt's notices about its surroundings (a missing
// runtime folder, say) tell a script nothing it can act on; its critical errors still get through.
void QtNoticesOff(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        qt_message_output(Type, Context, Message);
}

// Fonts need a GUI application object, but never a display; one, made at the first PNG, serves every file
// of a call.
struct TGui {
    int& Argc;
    char** Argv;
    std::unique_ptr<QGuiApplication> App;
};

bool WritePng(const ShopModel& Model, const TCliOptions& Options, TGui& Gui)
{
    if (!Gui.App) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QtNoticesOff);
        Gui.App = std::make_unique<QGuiApplication>(Gui.Argc, Gui.Argv);
    }
    QImage Image(Options.Width, Options.Height, QImage::Format_RGB32);
    {
        TQtCanvas Canvas(Image);
        DrawGanttChart(Canvas, Model, Options.Width, Options.Height);
    }
    return Image.save(QString::fromStdString(Options.PngPath), "PNG");
}

// Both charts of one run, each only when asked for; says which file could not be written.
bool WriteCharts(const ShopModel& Model, const TCliOptions& Options, TGui& Gui)
{
    if (!Options.SvgPath.empty() && !WriteSvg(Model, Options)) {
        std::cerr << "algorithm5-cli: cannot write '" << Options.SvgPath << "'\n";
        return false;
    }
    if (!Options.PngPath.empty() && !WritePng(Model, Options, Gui)) {
        std::cerr << "algorithm5-cli: cannot write '" << Options.PngPath << "'\n";
        return false;
    }
    return true;
}

} // namespace

int main(int Argc, char** Argv)
{
    bool Done = false;
    const auto Options = ParseCliArguments(Argc, Argv, std::cout, std::cerr, Done);
    if (!Options)
        return ceUsage;
    if (Done)
        return ceSuccess;
    TGui Gui{ Argc, Argv, nullptr };
    if (Options->DataPaths.size() > 1)
        return RunCliBatch(*Options, std::cout, std::cerr,
            [&](const ShopModel& Model, const TCliOptions& One) { return WriteCharts(Model, One, Gui); });

    if (Options->Compare) {
        std::vector<TComparison> Rows;
        if (const TCliExit Exit = CompareOptions(*Options, Rows, std::cerr); Exit != ceSuccess)
            return Exit;
        std::cout << (Options->Json ? ComparisonJson(Rows) : ComparisonText(Rows));
        return ceSuccess;
    }

    ShopModel Model;
    TSimulationTrace Trace;
    TSimulationTrace* Traced = Options->Trace ? &Trace : nullptr;
    if (const TCliExit Exit = RunCliSchedule(*Options, Model, std::cerr, Traced); Exit != ceSuccess)
        return Exit;
    std::optional<TBestResult> Best;
    if (Options->Best) {
        // The progress line belongs on a terminal, never in a file or a pipe.
        Best = RunCliBest(Model, *Options, isatty(fileno(stderr)) ? &std::cerr : nullptr);
        if (Best->Outcome == TBestOutcome::Refused) {
            std::cerr << "algorithm5-cli: " << Best->Refusal << "\n";
            return ceBadData;
        }
    }
    const TBestResult* Searched = Best ? &*Best : nullptr;
    std::cout << (Options->Json ? CliJson(Model, *Options, Traced, Searched)
                                : CliText(Model, *Options, Traced, Searched));

    // The pictures show the best schedule when one was searched for.
    if (Best && Best->Outcome != TBestOutcome::NothingToSearch)
        FillWorkLogs(Model, Best->Schedule);

    TCliOptions Charts = *Options;
    Charts.SvgPath = ChartPathFor(Options->SvgPath, Options->DataPath);
    Charts.PngPath = ChartPathFor(Options->PngPath, Options->DataPath);
    return WriteCharts(Model, Charts, Gui) ? ceSuccess : ceBadData;
}
