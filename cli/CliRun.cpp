#include "CliRun.h"

#include "DataFile.h"
#include "Exception.h"
#include "FileSystem.h"
#include "SysUtils.h"
#include "TSchedule.h"

#include <algorithm>

namespace {

// A message of the data file or of the run, after its caption, as the program's box shows both.
void Tell(std::ostream& Err, const std::string& Text, const std::string& Caption)
{
    Err << Caption << ": " << Text << "\n";
}

// Reads the tables as the program does, noting when the range check stopped the reading. A folder, a pipe or
// a device is refused before it is opened: the program refuses a folder, and a pipe could keep the reader
// waiting for ever. False, after telling why, when nothing could be read.
bool ReadTables(const std::string& Path, TCellTable& Times, TCellTable& Routes, std::ostream& Err, bool& RangeStopped)
{
    if (const TFileKind Kind = FileKind(Path); Kind == TFileKind::Folder || Kind == TFileKind::Other) {
        Err << CliName << ": " << Quoted(Path)
            << " не файл данных: " << (Kind == TFileKind::Folder ? "это папка" : "это не обычный файл") << "\n";
        return false;
    }
    const TMessageSink Range = [&](const std::string& Text, const std::string& Caption, unsigned) {
        RangeStopped = true;
        Tell(Err, Text, Caption);
    };
    if (!LoadData(Times, Routes, Path, Range)) {
        Err << CliName << ": не удалось прочитать файл данных " << Quoted(Path) << "\n";
        return false;
    }
    return true;
}

TFileRun Refused(TFileRun File)
{
    File.Exit = ceBadData;
    File.Ran = false;
    return File;
}

} // namespace

TFileRun RunFile(const TCliOptions& Options, const std::string& DataPath, std::ostream& Err, std::ostream* Progress)
{
    TFileRun File;
    TCellTable Times, Routes;
    bool RangeStopped = false;
    if (!ReadTables(DataPath, Times, Routes, Err, RangeStopped))
        return Refused(std::move(File));

    std::optional<TTraceCollector> Collector;
    if (Options.Trace)
        Collector.emplace(File.Trace.emplace());
    TRunResult Run;
    try {
        // No data file: the companion reads its file and never writes one.
        Run = RunSchedule(*File.Model, Times, Routes, "",
            { Options.UsePriorities, Options.UseQueues, true, Collector ? &*Collector : nullptr },
            [&](const std::string& Text, const std::string& Caption, unsigned) { Tell(Err, Text, Caption); });
    } catch (const Exception& E) {
        Err << CliName << ": " << E.Message() << "\n";
        return Refused(std::move(File));
    }
    if (!Run.TimeError.empty()) {
        Tell(Err, Run.TimeError, InputErrorCaption);
        return Refused(std::move(File));
    }
    File.Model->ShowPlaceholder = false;

    if (Options.Compare) {
        File.Comparison = RunEveryOption(RoutesOf(*File.Model));
        // Only a batch that reaches the time limit under one rule and not under another gets here.
        for (const TOptionRun& Other : *File.Comparison)
            if (!Other.Refusal.empty()) {
                Tell(Err, Other.Refusal, InputErrorCaption);
                return Refused(std::move(File));
            }
    }
    if (Options.Best) {
        File.Best = RunCliBest(*File.Model, Options, Progress);
        if (File.Best->Outcome == TBestOutcome::Refused) {
            Err << CliName << ": " << File.Best->Refusal << "\n";
            return Refused(std::move(File));
        }
    }
    File.Ran = true;
    // What was read before the range check stopped the reading is shown, as the program shows it; the exit
    // status still tells a script that the file was not read whole.
    File.Exit = RangeStopped ? ceBadData : ceSuccess;
    return File;
}

TBestResult RunCliBest(const ShopModel& Model, const TCliOptions& Options, std::ostream* Progress)
{
    TBestOptions Search;
    Search.BudgetSeconds = Options.BestSeconds;
    size_t Shown = 0;
    if (Progress)
        Search.Progress = [&](const TBestProgress& P) {
            std::string Line = "Поиск лучшего расписания: " + FormatDecimal(P.Seconds, 1) + " с, лучшее "
                + std::to_string(P.BatchTime) + ", нижняя граница " + std::to_string(P.LowerBound);
            const size_t Letters = Line.size();
            // Pad over the longer line before it; the terminal shows bytes of Cyrillic as one letter, which only
            // makes the padding generous.
            if (Letters < Shown)
                Line += std::string(Shown - Letters, ' ');
            Shown = std::max(Shown, Letters);
            *Progress << "\r" << Line << std::flush;
        };
    const TShopRoutes Routes = RoutesOf(Model);
    TBestResult Result = FindBestSchedule(Routes, Search);
    if (Progress && Shown)
        *Progress << "\r" << std::string(Shown, ' ') << "\r" << std::flush;
    // Nothing is printed or drawn that breaks the routes.
    if (Result.Outcome != TBestOutcome::NothingToSearch && Result.Outcome != TBestOutcome::Refused) {
        const std::string Fault = CheckSchedule(Routes, Result.Schedule);
        if (!Fault.empty()) {
            Result.Outcome = TBestOutcome::Refused;
            Result.Refusal = Fault;
        }
    }
    return Result;
}

int ShortestBatchTime(const std::array<TOptionRun, 4>& Runs)
{
    int Shortest = Runs.front().BatchTime;
    for (const TOptionRun& Run : Runs)
        Shortest = std::min(Shortest, Run.BatchTime);
    return Shortest;
}
