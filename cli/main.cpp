// algorithm5-cli: one schedule from a data file, without a display, for scripts, checks and benchmarks.

#include "CliRun.h"
#include "GanttChart.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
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

bool WritePng(const ShopModel& Model, const TCliOptions& Options, int Argc, char** Argv)
{
    // Fonts need a GUI application object, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtNoticesOff);
    QGuiApplication App(Argc, Argv);
    QImage Image(Options.Width, Options.Height, QImage::Format_RGB32);
    {
        TQtCanvas Canvas(Image);
        DrawGanttChart(Canvas, Model, Options.Width, Options.Height);
    }
    return Image.save(QString::fromStdString(Options.PngPath), "PNG");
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
        ShowScheduleIn(Model, Best->Schedule);

    if (!Options->SvgPath.empty() && !WriteSvg(Model, *Options)) {
        std::cerr << "algorithm5-cli: cannot write '" << Options->SvgPath << "'\n";
        return ceBadData;
    }
    if (!Options->PngPath.empty() && !WritePng(Model, *Options, Argc, Argv)) {
        std::cerr << "algorithm5-cli: cannot write '" << Options->PngPath << "'\n";
        return ceBadData;
    }
    return ceSuccess;
}
