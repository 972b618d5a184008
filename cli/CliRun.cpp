#include "CliRun.h"

#include "DataFile.h"
#include "Exception.h"
#include "ScheduleOrigin.h"
#include "SequenceFile.h"
#include "SysUtils.h"
#include "TSchedule.h"

#include <algorithm>

namespace {

// What a finished dispatch run leaves: the routes every other schedule is made of, and the planner's figures if
// asked; false after telling why the times were refused.
bool Finished(TFileRun& File, const TCliOptions& Options, const TRunResult& Run)
{
    if (!Run.TimeError.empty()) {
        Tell(File.Messages, Run.TimeError, InputErrorCaption);
        return false;
    }
    File.Model->ShowPlaceholder = false;
    File.Routes = RoutesOf(*File.Model);
    if (Options.Stats)
        File.Stats = ComputePlannerStats(*File.Model);
    return true;
}

// The dispatch run of the tables with the options, told cycle by cycle if asked; false after telling why the
// tables were refused.
bool Dispatch(TFileRun& File, const TCliOptions& Options, TCellTable Times, TCellTable RouteTable)
{
    std::optional<TTraceCollector> Collector;
    if (Options.Trace)
        Collector.emplace(File.Trace.emplace());
    TRunResult Run;
    try {
        // No data file: the companion reads its file and never writes one.
        Run = RunSchedule(*File.Model, Times, RouteTable, "",
            { Options.UsePriorities, Options.UseQueues, true, Collector ? &*Collector : nullptr },
            [&](const std::string& Text, const std::string& Caption, unsigned) { Tell(File.Messages, Text, Caption); });
    } catch (const Exception& E) {
        Say(File.Messages, E.Message());
        return false;
    }
    return Finished(File, Options, Run);
}

// The dispatch run of an instance at its own size, as Dispatch runs the tables.
bool DispatchInstance(TFileRun& File, const TCliOptions& Options, const TInstance& Instance)
{
    std::optional<TTraceCollector> Collector;
    if (Options.Trace)
        Collector.emplace(File.Trace.emplace());
    const TRunResult Run = RunRoutes(*File.Model, RoutesOf(Instance),
        { Options.UsePriorities, Options.UseQueues, true, Collector ? &*Collector : nullptr });
    return Finished(File, Options, Run);
}

// The four option combinations; false after telling why when a batch that the run finished would run past the
// time limit under another combination.
bool Compare(const TShopRoutes& Routes, std::optional<TComparison>& Comparison, std::string& Messages)
{
    TComparison& C = Comparison.emplace();
    C.Runs = RunEveryOption(Routes);
    C.Shortest = C.Runs.front().BatchTime;
    for (const TOptionRun& Run : C.Runs) {
        if (!Run.Refusal.empty()) {
            Tell(Messages, Run.Refusal, InputErrorCaption);
            return false;
        }
        C.Shortest = std::min(C.Shortest, Run.BatchTime);
    }
    return true;
}

// Every rule's schedule and the four option combinations; false after telling why when a batch that the run
// finished would run past the time limit under another rule.
bool RunRules(const TShopRoutes& Routes, std::optional<TRuleTable>& Table, std::string& Messages)
{
    TRuleTable& T = Table.emplace();
    for (size_t I = 0; I < DispatchRules.size(); ++I)
        T.Rules[I] = ScheduleByRule(Routes, DispatchRules[I]);
    T.Runs = RunEveryOption(Routes);
    T.LowerBound = TrivialLowerBound(Routes);
    for (const TRuleResult& Rule : T.Rules)
        if (!Rule.Refusal.empty()) {
            Tell(Messages, Rule.Refusal, InputErrorCaption);
            return false;
        }
    for (const TOptionRun& Run : T.Runs)
        if (!Run.Refusal.empty()) {
            Tell(Messages, Run.Refusal, InputErrorCaption);
            return false;
        }
    return true;
}

// The hand-made sequence of Options for Routes, "%n" in its name standing for FilesName; false after telling why
// it is refused.
bool EvaluateSequenceFile(const TCliOptions& Options, const std::string& FilesName, const TShopRoutes& Routes,
    std::optional<TSequenceRun>& Run, std::string& Messages)
{
    TSequenceRun& Sequence = Run.emplace();
    Sequence.Path = NamedPath(Options.SequencePath, FilesName);
    // A file too large for a sequence is refused before it is read, as the window refuses it.
    const std::optional<TSequenceRead> File = ReadSequenceFile(Routes, Sequence.Path);
    if (!File) {
        Say(Messages, "не удалось прочитать файл последовательности " + Quoted(Sequence.Path));
        return false;
    }
    const TSequenceRead& Read = *File;
    Sequence.Evaluated = Read.Refusal.empty() ? EvaluateSequence(Routes, Read.Sequence) : TSequenceSchedule{};
    const std::string& Refusal = Read.Refusal.empty() ? Sequence.Evaluated.Refusal : Read.Refusal;
    if (!Refusal.empty()) {
        Say(Messages, Quoted(Sequence.Path) + ": " + Refusal);
        return false;
    }
    Sequence.LowerBound = TrivialLowerBound(Routes);
    return true;
}

// The search for the best schedule of Routes within the options' budget. With Progress, one line on it tells
// the elapsed time, the best batch time and the bound as the search goes, and is wiped at the end. A schedule
// that fails the route check comes back as a refusal: nothing is printed or drawn that breaks the routes.
TBestResult RunCliBest(const TShopRoutes& Routes, const TCliOptions& Options, std::ostream* Progress)
{
    TBestOptions Search;
    Search.BudgetSeconds = Options.BestSeconds;
    Search.Threads = Options.BestThreads;
    size_t Shown = 0;
    if (Progress)
        Search.Progress = [&](const TBestProgress& P) {
            std::string Line = "Поиск лучшего расписания: " + FormatDecimal(P.Seconds, 1) + " с, лучшее "
                + std::to_string(P.BatchTime) + ", нижняя граница " + std::to_string(P.LowerBound);
            // Pad over the longer line before it, counting bytes: a terminal shows two bytes of Cyrillic as one
            // letter, which only makes the padding generous.
            if (Line.size() < Shown)
                Line += std::string(Shown - Line.size(), ' ');
            Shown = std::max(Shown, Line.size());
            *Progress << "\r" << Line << std::flush;
        };
    TBestResult Result = FindBestSchedule(Routes, Search);
    if (Progress && Shown)
        *Progress << "\r" << std::string(Shown, ' ') << "\r" << std::flush;
    if (Result.Outcome != TBestOutcome::NothingToSearch && Result.Outcome != TBestOutcome::Refused) {
        const std::string Fault = CheckSchedule(Routes, Result.Schedule);
        if (!Fault.empty()) {
            Result.Outcome = TBestOutcome::Refused;
            Result.Refusal = Fault;
        }
    }
    return Result;
}

// What the options add to the run; false after telling why the file cannot be shown.
bool AddAsked(TFileRun& File, const TCliOptions& Options, const std::string& FilesName, std::ostream* Progress)
{
    // Only a batch that reaches the time limit under one rule and not under another is refused here.
    if (Options.Compare && !Compare(File.Routes, File.Comparison, File.Messages))
        return false;
    if ((Options.Rules || Options.DrawnRule) && !RunRules(File.Routes, File.Rules, File.Messages))
        return false;
    if (!Options.SequencePath.empty()
        && !EvaluateSequenceFile(Options, FilesName, File.Routes, File.Sequence, File.Messages))
        return false;
    if (Options.Best) {
        File.Best = RunCliBest(File.Routes, Options, Progress);
        if (File.Best->Outcome == TBestOutcome::Refused) {
            Say(File.Messages, File.Best->Refusal);
            return false;
        }
    }
    return true;
}

// The schedule the charts show, with its origin as the document's heading names it.
TShownSchedule Drawn(const TFileRun& File, const TCliOptions& Options)
{
    if (File.Best && File.Best->Outcome != TBestOutcome::NothingToSearch)
        return ShownBest(File.Routes, File.Best->Schedule, File.Best->Proven, File.Best->LowerBound);
    if (Options.DrawnRule && File.Rules) {
        const TRuleResult& Rule = File.Rules->Of(*Options.DrawnRule);
        return { File.Routes, Rule.Schedule, RuleOrigin(*Options.DrawnRule), Rule.Refusal };
    }
    if (File.Sequence) {
        TScheduleOrigin Origin;
        Origin.Kind = TScheduleOrigin::TKind::Hand;
        Origin.StartedFrom = "из файла " + Quoted(File.Sequence->Path);
        return { File.Routes, File.Sequence->Evaluated.Schedule, Origin, "" };
    }
    return ShownRun(File.Routes, ScheduleFromWorkLogs(*File.Model), Options.UsePriorities, Options.UseQueues);
}

// The charts' look: the program's own drawing holds the tables' ten parts and ten machines, so a larger shop is
// drawn in colour unless the program's own drawing is asked for, and then refused; false after telling why.
bool ChartStyle(TFileRun& File, const TCliOptions& Options)
{
    const bool Large = File.Instance && (File.Instance->Parts > PartCount || File.Instance->Machines > MachineCount);
    File.ColourCharts = Options.Style == TChartStyle::Colour || (Options.Style == TChartStyle::BySize && Large);
    if (Options.Style != TChartStyle::Classic || !Large)
        return true;
    Say(File.Messages,
        "вид «classic» рисует диаграмму, как окно программы, не больше чем на " + std::to_string(PartCount)
            + " деталей и " + std::to_string(MachineCount) + " станков, а в задаче " + Quoted(File.Instance->Name)
            + " деталей " + std::to_string(File.Instance->Parts) + " и станков "
            + std::to_string(File.Instance->Machines) + "; укажите --style colour или не указывайте --style");
    return false;
}

TFileRun Refused(TFileRun File)
{
    File.Exit = ceBadData;
    File.Ran = false;
    return File;
}

} // namespace

TFileRun RunFile(const TCliOptions& Options, const TCliInput& Input, std::ostream* Progress)
{
    TFileRun File;
    File.Messages = Input.Messages;
    if (Input.Refused)
        return Refused(std::move(File));
    if (Input.Instance)
        File.Instance = TInstanceTitle{ Input.Instance->Name, Input.Instance->Comments,
            static_cast<int>(Input.Instance->Jobs.size()), Input.Instance->Machines };
    if (!ChartStyle(File, Options)
        || !(Input.Instance ? DispatchInstance(File, Options, *Input.Instance)
                            : Dispatch(File, Options, Input.Times, Input.RouteTable))
        || !AddAsked(File, Options, Input.FilesName, Progress))
        return Refused(std::move(File));
    File.Drawn = Drawn(File, Options);
    File.Ran = true;
    // What was read before the range check stopped the reading is shown, as the program shows it; the exit
    // status still tells a script that the file was not read whole.
    File.Exit = Input.RangeStopped ? ceBadData : ceSuccess;
    return File;
}
