#include "CliRun.h"

#include "DataFile.h"
#include "Exception.h"
#include "FileSystem.h"
#include "StandardInstance.h"
#include "SysUtils.h"
#include "TSchedule.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// A message of the data file or of the run, after its caption, as the program's box shows both.
void Tell(std::ostream& Err, const std::string& Text, const std::string& Caption)
{
    Err << Caption << ": " << Text << "\n";
}

// A file holding nothing but blanks and line ends: the program writes one for empty tables, and reads it as
// empty tables.
bool Blank(std::istream& In)
{
    for (int C; (C = In.get()) != std::char_traits<char>::eof();)
        if (C != ' ' && C != '\t' && C != '\r' && C != '\n' && C != 0x1A)
            return false;
    return true;
}

// Reads the tables from the program's data file or from a job-shop instance in the standard format, told apart
// by their shape, noting when the range check stopped the reading. A file that is neither is refused, as the
// program refuses it when opened. A folder, a pipe or a device is refused before it is opened: the program
// refuses a folder, and a pipe could keep the reader waiting for ever. False, after telling why, when nothing
// could be read.
bool ReadTables(
    const std::string& Path, TCellTable& Times, TCellTable& RouteTable, std::ostream& Err, bool& RangeStopped)
{
    const TFileKind Kind = FileKind(Path);
    if (Kind == TFileKind::Folder || Kind == TFileKind::Other) {
        Err << CliName << ": " << Quoted(Path)
            << " не файл данных: " << (Kind == TFileKind::Folder ? "это папка" : "это не обычный файл") << "\n";
        return false;
    }
    std::ifstream In;
    if (Kind == TFileKind::File)
        In.open(PathFromUtf8(Path), std::ios::binary);
    if (!In.is_open()) {
        Err << CliName << ": не удалось прочитать файл данных " << Quoted(Path) << "\n";
        return false;
    }
    if (Blank(In))
        return true;
    In.clear();
    In.seekg(0);
    const TMessageSink Range = [&](const std::string& Text, const std::string& Caption, unsigned) {
        RangeStopped = true;
        Tell(Err, Text, Caption);
    };
    // The companion writes no data file, so it reads up to a number out of range and shows what came before,
    // as a run of the program's own data file does.
    if (const std::string Refusal = LoadAnyInstance(In, Path, Times, RouteTable, Range, TRangeRule::StopWithMessage);
        !Refusal.empty()) {
        Tell(Err, Refusal, InputErrorCaption);
        return false;
    }
    return true;
}

// The hand-made sequence of Options for the routes of DataPath; false after telling why it is refused.
bool EvaluateSequenceFile(const TCliOptions& Options, const std::string& DataPath, const TShopRoutes& Routes,
    std::optional<TSequenceRun>& Run, std::ostream& Err)
{
    TSequenceRun& Sequence = Run.emplace();
    Sequence.Path = ChartPathFor(Options.SequencePath, DataPath);
    // A file too large for a sequence is refused before it is read, as the window refuses it.
    const std::optional<TSequenceRead> File = ReadSequenceFile(Routes, Sequence.Path);
    if (!File) {
        Err << CliName << ": не удалось прочитать файл последовательности " << Quoted(Sequence.Path) << "\n";
        return false;
    }
    const TSequenceRead& Read = *File;
    Sequence.Evaluated = Read.Refusal.empty() ? EvaluateSequence(Routes, Read.Sequence) : TSequenceSchedule{};
    const std::string& Refusal = Read.Refusal.empty() ? Sequence.Evaluated.Refusal : Read.Refusal;
    if (!Refusal.empty()) {
        Err << CliName << ": " << Quoted(Sequence.Path) << ": " << Refusal << "\n";
        return false;
    }
    Sequence.LowerBound = TrivialLowerBound(Routes);
    return true;
}

// Every rule's schedule and the four option combinations; false after telling why when a batch that the run
// finished would run past the time limit under another rule.
bool RunRules(const TShopRoutes& Routes, std::optional<TRuleTable>& Table, std::ostream& Err)
{
    TRuleTable& T = Table.emplace();
    for (size_t I = 0; I < DispatchRules.size(); ++I)
        T.Rules[I] = ScheduleByRule(Routes, DispatchRules[I]);
    T.Runs = RunEveryOption(Routes);
    T.LowerBound = TrivialLowerBound(Routes);
    for (const TRuleResult& Rule : T.Rules)
        if (!Rule.Refusal.empty()) {
            Tell(Err, Rule.Refusal, InputErrorCaption);
            return false;
        }
    for (const TOptionRun& Run : T.Runs)
        if (!Run.Refusal.empty()) {
            Tell(Err, Run.Refusal, InputErrorCaption);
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
    TCellTable Times, RouteTable;
    bool RangeStopped = false;
    if (!ReadTables(DataPath, Times, RouteTable, Err, RangeStopped))
        return Refused(std::move(File));

    std::optional<TTraceCollector> Collector;
    if (Options.Trace)
        Collector.emplace(File.Trace.emplace());
    TRunResult Run;
    try {
        // No data file: the companion reads its file and never writes one.
        Run = RunSchedule(*File.Model, Times, RouteTable, "",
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
    if ((Options.Rules || Options.DrawnRule) && !RunRules(RoutesOf(*File.Model), File.Rules, Err))
        return Refused(std::move(File));
    if (!Options.SequencePath.empty()
        && !EvaluateSequenceFile(Options, DataPath, RoutesOf(*File.Model), File.Sequence, Err))
        return Refused(std::move(File));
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
