#include "CliRun.h"

#include "DataFile.h"
#include "Exception.h"
#include "PlannerStats.h"
#include "Reports.h"
#include "RunSchedule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

TMessageSink ErrSink(std::ostream& Err)
{
    return [&Err](const std::string& Text, const std::string& Caption, unsigned) {
        Err << Caption << ": " << Text << "\n";
    };
}

const char* const Usage = "Usage: algorithm5-cli [--no-priorities] [--no-queues] [--json] [--svg FILE] [--png FILE]\n"
                          "                      [--size WxH] [--stats] [--trace] [--compare] [--best[=SECONDS]]\n"
                          "                      DATAFILE...\n"
                          "\n"
                          "Runs one schedule of the data file (one line \"part machine time\" per route step) and\n"
                          "prints the two detail reports, or one JSON object with --json. The data file is read,\n"
                          "never written.\n"
                          "\n"
                          "  --no-priorities  take waiting parts in the order of their numbers\n"
                          "  --no-queues      choose a machine's next part only when it falls idle\n"
                          "  --json           print the run as JSON\n"
                          "  --svg FILE       draw the Gantt chart into an SVG file\n"
                          "  --png FILE       draw the Gantt chart into a PNG file\n"
                          "  --size WxH       chart size in pixels (default 812x498)\n"
                          "  --stats          add each machine's utilisation and the makespan's lower bounds\n"
                          "  --trace          tell the run cycle by cycle: what each machine's queue got from which\n"
                          "                   candidates, what started, where the clock went, what completed\n"
                          "  --compare        run all four option combinations and compare their batch times\n"
                          "  --best[=SECONDS] after the run, search for the schedule with the shortest batch time\n"
                          "                   (Gecode), at most SECONDS (default 10); print it after the reports,\n"
                          "                   add it to the JSON, and draw it with --svg and --png\n"
                          "  --help           print this text\n"
                          "  --version        print the program's version\n"
                          "\n"
                          "With several data files, each file's output follows a line \"==> FILE <==\", and --json\n"
                          "prints one JSON object per line. In a chart's file name, %n stands for the data file's\n"
                          "name without folder and extension: --svg 'out/%n.svg'. A file that fails is told on\n"
                          "standard error and the others still run.\n"
                          "\n"
                          "Exit status: 0 on success, 1 when a file cannot be read or its data are refused,\n"
                          "2 on a usage error.\n";

bool ParseSize(const std::string& Text, int& Width, int& Height)
{
    const size_t X = Text.find('x');
    if (X == std::string::npos)
        return false;
    const char* End = Text.data() + Text.size();
    auto W = std::from_chars(Text.data(), Text.data() + X, Width);
    auto H = std::from_chars(Text.data() + X + 1, End, Height);
    // A picture larger than this is surely a typing slip, and would take gigabytes.
    constexpr int MaxSide = 20000;
    return W.ec == std::errc() && W.ptr == Text.data() + X && H.ec == std::errc() && H.ptr == End && Width > 0
        && Height > 0 && Width <= MaxSide && Height <= MaxSide;
}

bool ParseSeconds(const std::string& Text, double& Seconds)
{
    const char* End = Text.data() + Text.size();
    auto Read = std::from_chars(Text.data(), End, Seconds);
    // A day is more than any search of ten parts needs; more is surely a typing slip.
    return Read.ec == std::errc() && Read.ptr == End && Seconds > 0 && Seconds <= 86400;
}

// A decimal number with a comma, as Russian texts write it.
std::string Decimal(double Value, int Digits)
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.*f", Digits, Value);
    std::string Result = Text;
    std::replace(Result.begin(), Result.end(), '.', ',');
    return Result;
}

nlohmann::ordered_json MachinesJson(const ShopModel& Model)
{
    using Json = nlohmann::ordered_json;
    Json Machines = Json::array();
    for (int M = 0; M < MachineCount; ++M) {
        Json Work = Json::array();
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Work.push_back({ { "part", W->Part + 1 }, { "start", W->Start }, { "finish", W->Finish } });
        Machines.push_back({ { "machine", M + 1 }, { "work", Work } });
    }
    return Machines;
}

} // namespace

std::optional<TCliOptions> ParseCliArguments(
    int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err, bool& Done)
{
    Done = false;
    TCliOptions Options;
    bool HaveData = false;
    for (int I = 1; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        auto Value = [&](std::string& Into) {
            if (I + 1 >= Argc) {
                Err << "algorithm5-cli: " << Arg << " needs a value\n";
                return false;
            }
            Into = Argv[++I];
            return true;
        };
        if (Arg == "--help" || Arg == "-h") {
            Out << Usage;
            Done = true;
            return Options;
        } else if (Arg == "--version") {
            Out << "algorithm5-cli " << A5_VERSION << "\n";
            Done = true;
            return Options;
        } else if (Arg == "--no-priorities") {
            Options.UsePriorities = false;
        } else if (Arg == "--no-queues") {
            Options.UseQueues = false;
        } else if (Arg == "--json") {
            Options.Json = true;
        } else if (Arg == "--stats") {
            Options.Stats = true;
        } else if (Arg == "--compare") {
            Options.Compare = true;
        } else if (Arg == "--trace") {
            Options.Trace = true;
        } else if (Arg == "--best" || Arg.rfind("--best=", 0) == 0) {
            Options.Best = true;
            if (Arg != "--best" && !ParseSeconds(Arg.substr(7), Options.BestSeconds)) {
                Err << "algorithm5-cli: --best wants a time budget in seconds, more than 0 and at most 86400, not '"
                    << Arg.substr(7) << "'\n";
                return std::nullopt;
            }
        } else if (Arg == "--svg") {
            if (!Value(Options.SvgPath))
                return std::nullopt;
        } else if (Arg == "--png") {
            if (!Value(Options.PngPath))
                return std::nullopt;
        } else if (Arg == "--size") {
            std::string Size;
            if (!Value(Size))
                return std::nullopt;
            if (!ParseSize(Size, Options.Width, Options.Height)) {
                Err << "algorithm5-cli: --size wants WIDTHxHEIGHT in pixels, each from 1 to 20000, not '" << Size
                    << "'\n";
                return std::nullopt;
            }
        } else if (Arg.size() > 1 && Arg[0] == '-' && Arg != "--") {
            Err << "algorithm5-cli: unknown option '" << Arg << "'\n" << Usage;
            return std::nullopt;
        } else {
            if (Arg == "--" && I + 1 < Argc)
                ++I;
            if (!HaveData)
                Options.DataPath = Argv[I];
            Options.DataPaths.emplace_back(Argv[I]);
            HaveData = true;
        }
    }
    if (!HaveData) {
        Err << "algorithm5-cli: no data file given\n" << Usage;
        return std::nullopt;
    }
    if (Options.Trace && Options.Compare) {
        Err << "algorithm5-cli: --trace tells one run, --compare runs four; choose one\n";
        return std::nullopt;
    }
    return Options;
}

TCliExit LoadCliTables(const std::string& DataPath, TCellTable& Times, TCellTable& Routes, std::ostream& Err)
{
    if (!LoadData(Times, Routes, DataPath, ErrSink(Err))) {
        Err << "algorithm5-cli: cannot read the data file '" << DataPath << "'\n";
        return ceBadData;
    }
    return ceSuccess;
}

TCliExit RunCliTables(TCellTable Times, TCellTable Routes, bool UsePriorities, bool UseQueues, ShopModel& Model,
    std::ostream& Err, TSimulationObserver* Observer)
{
    InitModel(Model);
    TRunResult Run;
    try {
        // No data file: the companion reads its file and never writes one.
        Run = RunSchedule(Model, Times, Routes, "", { UsePriorities, UseQueues, true, Observer }, ErrSink(Err));
    } catch (const Exception& E) {
        Err << "algorithm5-cli: " << E.Message() << "\n";
        return ceBadData;
    }
    if (!Run.TimeError.empty()) {
        ErrSink(Err)(Run.TimeError, InputErrorCaption, 0);
        return ceBadData;
    }
    Model.ShowPlaceholder = false;
    return ceSuccess;
}

TCliExit RunCliSchedule(const TCliOptions& Options, ShopModel& Model, std::ostream& Err, TSimulationTrace* Trace)
{
    TCellTable Times, Routes;
    if (const TCliExit Exit = LoadCliTables(Options.DataPath, Times, Routes, Err); Exit != ceSuccess)
        return Exit;
    if (!Trace)
        return RunCliTables(Times, Routes, Options.UsePriorities, Options.UseQueues, Model, Err);
    TTraceCollector Collector(*Trace);
    return RunCliTables(Times, Routes, Options.UsePriorities, Options.UseQueues, Model, Err, &Collector);
}

TCliExit CompareOptions(const TCliOptions& Options, std::vector<TComparison>& Rows, std::ostream& Err)
{
    TCellTable Times, Routes;
    if (const TCliExit Exit = LoadCliTables(Options.DataPath, Times, Routes, Err); Exit != ceSuccess)
        return Exit;
    Rows.clear();
    for (const auto& [Priorities, Queues] :
        { std::pair{ true, true }, { true, false }, { false, true }, { false, false } }) {
        ShopModel Model;
        // The reader's message, if any, was told once already.
        std::ostringstream Quiet;
        std::ostream& To = Rows.empty() ? Err : Quiet;
        if (const TCliExit Exit = RunCliTables(Times, Routes, Priorities, Queues, Model, To); Exit != ceSuccess)
            return Exit;
        Rows.push_back({ Priorities, Queues, Model.BatchTime, Model.MachinesUsed, false });
    }
    int Best = Rows.front().BatchTime;
    for (const auto& R : Rows)
        Best = std::min(Best, R.BatchTime);
    for (auto& R : Rows)
        R.Shortest = R.BatchTime == Best;
    return ceSuccess;
}

std::string ComparisonText(const std::vector<TComparison>& Rows)
{
    // Columns are padded by letters, not bytes: the words are Cyrillic.
    auto Pad = [](const std::string& Text, size_t Width) {
        size_t Letters = 0;
        for (unsigned char C : Text)
            Letters += (C & 0xC0) != 0x80;
        return Text + std::string(Width > Letters ? Width - Letters : 0, ' ');
    };
    const std::string Heading[] = { "Приоритеты", "Очереди", "Время обработки партии", "Станков" };
    std::string Text = Pad(Heading[0], 12) + Pad(Heading[1], 9) + Heading[2] + "  " + Heading[3] + "\n";
    for (const auto& R : Rows) {
        const std::string Time = std::to_string(R.BatchTime);
        const std::string Used = std::to_string(R.MachinesUsed);
        Text += Pad(R.UsePriorities ? "да" : "нет", 12) + Pad(R.UseQueues ? "да" : "нет", 9)
            + std::string(Time.size() < 22 ? 22 - Time.size() : 0, ' ') + Time + "  "
            + std::string(Used.size() < 7 ? 7 - Used.size() : 0, ' ') + Used + (R.Shortest ? "  * кратчайшее" : "")
            + "\n";
    }
    return Text;
}

std::string ComparisonJson(const std::vector<TComparison>& Rows)
{
    nlohmann::ordered_json Array = nlohmann::ordered_json::array();
    for (const auto& R : Rows)
        Array.push_back({ { "priorities", R.UsePriorities }, { "queues", R.UseQueues }, { "batchTime", R.BatchTime },
            { "machinesUsed", R.MachinesUsed }, { "shortest", R.Shortest } });
    return Array.dump(2) + "\n";
}

TBestResult RunCliBest(const ShopModel& Model, const TCliOptions& Options, std::ostream* Progress)
{
    TBestOptions Search;
    Search.BudgetSeconds = Options.BestSeconds;
    size_t Shown = 0;
    if (Progress)
        Search.Progress = [&](const TBestProgress& P) {
            std::string Line = "Поиск лучшего расписания: " + Decimal(P.Seconds, 1) + " с, лучшее "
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

std::string BestText(const TBestResult& Best, int DispatchBatchTime)
{
    if (Best.Outcome == TBestOutcome::NothingToSearch)
        return "Лучшее расписание: искать нечего, в маршрутах нет ни одной операции\n";
    std::string Text = "Лучшее расписание\n";
    Text += "Время обработки партии по алгоритму 5: " + std::to_string(DispatchBatchTime) + "\n";
    Text += "Лучшее найденное время обработки партии: " + std::to_string(Best.BatchTime) + "\n";
    Text += "Нижняя граница: " + std::to_string(Best.LowerBound) + "\n";
    Text += Best.Proven ? std::string("Оптимум доказан\n")
                        : "Оптимум не доказан, разрыв с нижней границей "
            + Decimal(GapPercent(Best.BatchTime, Best.LowerBound), 1) + " %\n";
    Text += "Время поиска: " + Decimal(Best.Seconds, 1) + " с\n";
    return Text;
}

std::string CliText(
    const ShopModel& Model, const TCliOptions& Options, const TSimulationTrace* Trace, const TBestResult* Best)
{
    std::string Text = BottleneckReport(Model) + "\n" + WorkReport(Model) + "\n";
    if (Options.Stats)
        Text += "\n" + PlannerStatsText(ComputePlannerStats(Model));
    if (Trace)
        Text += "\nХод имитации\n\n" + TraceText(*Trace);
    if (Best)
        Text += "\n" + BestText(*Best, Model.BatchTime);
    return Text;
}

namespace {

nlohmann::ordered_json TraceJson(const TSimulationTrace& Trace)
{
    using Json = nlohmann::ordered_json;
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

} // namespace

std::string CliJson(
    const ShopModel& Model, const TCliOptions& Options, const TSimulationTrace* Trace, const TBestResult* Best)
{
    using Json = nlohmann::ordered_json;
    Json Parts = Json::array();
    for (int P = 0; P < PartCount; ++P) {
        Json Operations = Json::array();
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get())
            Operations.push_back({ { "machine", Op->Machine + 1 }, { "time", Op->Time } });
        Parts.push_back(
            { { "part", P + 1 }, { "operations", Operations }, { "bottleneck", Model.Parts[P].Bottleneck } });
    }
    const Json Machines = MachinesJson(Model);
    Json Root;
    Root["priorities"] = Options.UsePriorities;
    Root["queues"] = Options.UseQueues;
    Root["parts"] = Parts;
    Root["machines"] = Machines;
    Root["machinesUsed"] = Model.MachinesUsed;
    Root["batchTime"] = Model.BatchTime;
    Root["reports"] = { BottleneckReport(Model), WorkReport(Model) };
    if (Options.Stats) {
        const TPlannerStats Stats = ComputePlannerStats(Model);
        Json Busy = Json::array();
        for (const auto& M : Stats.Machines)
            Busy.push_back({ { "machine", M.Machine }, { "busy", M.Busy },
                { "utilisation", std::round(M.Utilisation * 10) / 10 } });
        Root["stats"] = { { "machines", Busy }, { "machineBound", Stats.MachineBound },
            { "partBound", Stats.PartBound }, { "ratio", Stats.Ratio ? Json(*Stats.Ratio) : Json(nullptr) } };
    }
    if (Trace)
        Root["trace"] = TraceJson(*Trace);
    if (Best && Best->Outcome == TBestOutcome::NothingToSearch)
        Root["best"] = nullptr;
    else if (Best) {
        ShopModel Shown;
        FillWorkLogs(Shown, Best->Schedule);
        Root["best"]
            = { { "batchTime", Best->BatchTime }, { "lowerBound", Best->LowerBound }, { "proven", Best->Proven },
                  { "seconds", std::round(Best->Seconds * 1000) / 1000 }, { "machines", MachinesJson(Shown) } };
    }
    return Root.dump(2) + "\n";
}
