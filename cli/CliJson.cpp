/*
 * Turns one finished run into a JSON value: an array when the run holds a comparison, otherwise an
 * object. FileJson makes that choice, and RunJson then fills the object from the simulated model
 * and from whichever optional results are set. Schedules kept apart from the model, namely the
 * best, the rules' and the hand-made one, are first laid into a temporary model, so their work
 * goes through the same MachinesJson and has the same shape as the run's own. Keys are printed in
 * the order they are inserted, because the type is ordered_json.
 */
#include "CliJson.h"

#include "Reports.h"
#include "ScheduleOrigin.h"
#include "ShownSchedule.h"

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// Follows each machine's linked work log from First through Next, so the work comes out in the
// log's order. Machine and part indices count from 0 in the model and from 1 in the JSON: index 0
// is written as 1.
Json MachinesJson(const ShopModel& Model)
{
    Json Machines = Json::array();
    for (int M = 0; M < static_cast<int>(Model.Machines.size()); ++M) {
        // Made an array at once, so that a machine without work gives [] and not null.
        Json Work = Json::array();
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Work.push_back({ { "part", W->Part + 1 }, { "start", W->Start }, { "finish", W->Finish } });
        Machines.push_back({ { "machine", M + 1 }, { "work", Work } });
    }
    return Machines;
}

// Lists each part's operations in the order its route links them, with the same shift to numbers
// from 1.
Json PartsJson(const ShopModel& Model)
{
    Json Parts = Json::array();
    for (int P = 0; P < static_cast<int>(Model.Parts.size()); ++P) {
        Json Operations = Json::array();
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get())
            Operations.push_back({ { "machine", Op->Machine + 1 }, { "time", Op->Time } });
        Parts.push_back(
            { { "part", P + 1 }, { "operations", Operations }, { "bottleneck", Model.Parts[P].Bottleneck } });
    }
    return Parts;
}

Json StatsJson(const TPlannerStats& Stats)
{
    Json Busy = Json::array();
    // Utilisation is rounded to one decimal, so 66.666 is written as 66.7.
    for (const auto& M : Stats.Machines)
        Busy.push_back(
            { { "machine", M.Machine }, { "busy", M.Busy }, { "utilisation", std::round(M.Utilisation * 10) / 10 } });
    // The ratio key is always present and holds null when there is no ratio, so a reader can rely
    // on finding it.
    return { { "machines", Busy }, { "machineBound", Stats.MachineBound }, { "partBound", Stats.PartBound },
        { "ratio", Stats.Ratio ? Json(*Stats.Ratio) : Json(nullptr) } };
}

// Keeps the nesting of the trace: a cycle holds its queued choices, and each choice holds the
// candidates it was made from. Cycles are numbered from 1 by their position.
Json TraceJson(const TSimulationTrace& Trace)
{
    Json Cycles = Json::array();
    for (std::size_t I = 0; I < Trace.Cycles.size(); ++I) {
        const TTraceCycle& C = Trace.Cycles[I];
        Json Queued = Json::array();
        for (const auto& Q : C.Queued) {
            Json Candidates = Json::array();
            for (const auto& Cand : Q.Candidates)
                Candidates.push_back(
                    { { "part", Cand.Part + 1 }, { "priority", Cand.Priority }, { "time", Cand.Time } });
            Queued.push_back({ { "machine", Q.Machine + 1 }, { "part", Q.Part + 1 }, { "candidates", Candidates } });
        }
        Json Started = Json::array();
        for (const auto& S : C.Started)
            Started.push_back(
                { { "machine", S.Machine + 1 }, { "part", S.Part + 1 }, { "start", S.Start }, { "finish", S.Finish } });
        Json Completed = Json::array();
        for (const auto& D : C.Completed)
            Completed.push_back({ { "machine", D.Machine + 1 }, { "part", D.Part + 1 } });
        Cycles.push_back({ { "cycle", I + 1 }, { "clock", C.Clock }, { "queued", Queued }, { "started", Started },
            { "completed", Completed }, { "until", C.Until } });
    }
    return Cycles;
}

// The work of one of the file's schedules, machine by machine, as the charts would show it.
Json ShownMachinesJson(const TShopRoutes& Routes, const TSchedule& Schedule)
{
    // The model lives only for this call; MachinesJson copies the numbers out before it is
    // destroyed.
    ShopModel Shown;
    ShowInModel(Shown, { Routes, Schedule, {}, {} });
    return MachinesJson(Shown);
}

Json BestJson(const TBestResult& Best, const TShopRoutes& Routes)
{
    // Gives JSON null, so "best": null means there was nothing to search, while a missing key
    // means the run has no best result.
    if (Best.Outcome == TBestOutcome::NothingToSearch)
        return nullptr;
    // The gap in per cent with one decimal, as the text tells it; the seconds to the returned schedule's finding.
    return { { "batchTime", Best.BatchTime }, { "lowerBound", Best.LowerBound },
        { "gap", std::round(GapPercent(Best.BatchTime, Best.LowerBound) * 10) / 10 }, { "proven", Best.Proven },
        { "seconds", std::round(Best.Seconds * 1000) / 1000 },
        { "secondsToBest", std::round(Best.SecondsToBest * 1000) / 1000 },
        { "machines", ShownMachinesJson(Routes, Best.Schedule) } };
}

// One object a rule, in the order of DispatchRules: "rule", "name", "batchTime", "machines".
Json RulesJson(const TRuleTable& Table, const TShopRoutes& Routes)
{
    Json Rules = Json::array();
    // Table.Rules is read by the same index as DispatchRules, so it must hold an entry for every
    // rule in that same order.
    for (size_t I = 0; I < DispatchRules.size(); ++I)
        Rules.push_back({ { "rule", std::string(RuleCode(DispatchRules[I])) },
            { "name", std::string(RuleName(DispatchRules[I])) }, { "batchTime", Table.Rules[I].BatchTime },
            { "machines", ShownMachinesJson(Routes, Table.Rules[I].Schedule) } });
    return Rules;
}

// A hand-made sequence: "batchTime", "critical" (its critical operations, machine by machine) and "machines".
Json HandMadeJson(const TSequenceRun& Sequence, const TShopRoutes& Routes)
{
    const TSequenceSchedule& S = Sequence.Evaluated;
    Json Critical = Json::array();
    // Critical is asked by machine and by position in that machine's order, not by part number.
    for (int M = 0; M < static_cast<int>(S.Schedule.Machines.size()); ++M)
        for (size_t K = 0; K < S.Schedule.Machines[M].size(); ++K)
            if (S.Critical(M, static_cast<int>(K))) {
                const TScheduledWork& W = S.Schedule.Machines[M][K];
                Critical.push_back(
                    { { "machine", M + 1 }, { "part", W.Part + 1 }, { "start", W.Start }, { "finish", W.Finish } });
            }
    return { { "batchTime", S.BatchTime }, { "critical", Critical },
        { "machines", ShownMachinesJson(Routes, S.Schedule) } };
}

Json RunJson(const TFileRun& Run, const TCliOptions& Options)
{
    // The model is used without a check, so it must be set for any run that is not a comparison.
    const ShopModel& Model = *Run.Model;
    Json Root;
    if (Run.Instance) {
        Root["name"] = Run.Instance->Name;
        Root["comments"] = Run.Instance->Comments;
    }
    Root["priorities"] = Options.UsePriorities;
    Root["queues"] = Options.UseQueues;
    Root["parts"] = PartsJson(Model);
    Root["machines"] = MachinesJson(Model);
    Root["machinesUsed"] = Model.MachinesUsed;
    Root["batchTime"] = Model.BatchTime;
    Root["reports"] = { BottleneckReport(Model), WorkReport(Model) };
    if (Run.Stats)
        Root["stats"] = StatsJson(*Run.Stats);
    if (Run.Trace)
        Root["trace"] = TraceJson(*Run.Trace);
    // A rule table can be present without --rules; it is then left out of the JSON.
    if (Run.Rules && Options.Rules)
        Root["rules"] = RulesJson(*Run.Rules, Run.Routes);
    if (Run.Sequence)
        Root["sequence"] = HandMadeJson(*Run.Sequence, Run.Routes);
    // The best last: its schedule is the one part that may differ from run to run.
    if (Run.Best)
        Root["best"] = BestJson(*Run.Best, Run.Routes);
    return Root;
}

// One object a combination: "priorities", "queues", "batchTime", "machinesUsed", "shortest".
Json ComparisonJson(const TComparison& Comparison)
{
    // Ties are all marked: with batch times 40, 38, 38, 41 and a shortest of 38, both middle runs
    // get "shortest": true.
    Json Array = Json::array();
    for (const TOptionRun& Run : Comparison.Runs)
        Array.push_back(
            { { "priorities", Run.UsePriorities }, { "queues", Run.UseQueues }, { "batchTime", Run.BatchTime },
                { "machinesUsed", Run.MachinesUsed }, { "shortest", Run.BatchTime == Comparison.Shortest } });
    return Array;
}

} // namespace

Json FileJson(const TFileRun& Run, const TCliOptions& Options)
{
    // Decided first, so a comparison returns before the model is touched.
    if (Run.Comparison)
        return ComparisonJson(*Run.Comparison);
    return RunJson(Run, Options);
}
