// The best-schedule search over the bundled classic instances: per instance the known optimum, the batch time
// of the dispatch run (both options on), the best found, whether it is proven, and the seconds to the best and
// to the proof. Every "proven" is held against the known optimum; a proof that disagrees makes the run fail.
//
// With --jsplib, over the public collection instead (a folder of standard files and its instances.json): per
// instance its size, the best of the dispatch runs and the rules where the search began, the best found, the
// lower bound, the best known batch time and the gaps; then a summary by size. Every result is held against the
// known bounds: a schedule shorter than a known lower bound, a bound above a known schedule or a proof of another
// optimum makes the run fail.
//
//   best_bench [--budget SECONDS] [--threads N] [--repeat N] [--markdown] [INSTANCE...]
//   best_bench --jsplib DIR [--budget SECONDS] [--threads N] [INSTANCE...]
//
// The search runs on one thread unless --threads says otherwise (0: one per core).

#include "BestSearch.h"
#include "DataFile.h"
#include "InstanceFile.h"
#include "RunSchedule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Classic = std::string(A5_EXAMPLES_DIR) + "/classic";

struct TArguments {
    double Budget = 10;
    unsigned Threads = 1; // so that runs compare; 0: one per core
    int Repeat = 1;
    bool Markdown = false;
    std::string Collection; // the folder of --jsplib
    std::vector<std::string> Names;
};

TArguments ParseArguments(int Argc, char** Argv)
{
    TArguments Arguments;
    for (int I = 1; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        if (Arg == "--budget" && I + 1 < Argc)
            Arguments.Budget = std::stod(Argv[++I]);
        else if (Arg == "--threads" && I + 1 < Argc)
            Arguments.Threads = static_cast<unsigned>(std::stoul(Argv[++I]));
        else if (Arg == "--repeat" && I + 1 < Argc)
            Arguments.Repeat = std::stoi(Argv[++I]);
        else if (Arg == "--jsplib" && I + 1 < Argc)
            Arguments.Collection = Argv[++I];
        else if (Arg == "--markdown")
            Arguments.Markdown = true;
        else
            Arguments.Names.push_back(Arg);
    }
    return Arguments;
}

std::map<std::string, int> KnownOptima()
{
    std::map<std::string, int> Optima;
    std::ifstream In(Classic + "/optima.tsv");
    std::string Line;
    std::getline(In, Line);
    while (std::getline(In, Line)) {
        std::istringstream Fields(Line);
        std::string Name;
        int Jobs = 0, Machines = 0, Optimum = 0;
        if (Fields >> Name >> Jobs >> Machines >> Optimum)
            Optima[Name] = Optimum;
    }
    return Optima;
}

std::string Fixed(double Seconds)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.2f", Seconds);
    return Text;
}

double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// One searched classic instance: a Markdown row, or a text line that shouts what went wrong.
void PrintClassicRow(
    bool Markdown, const std::string& Name, int Optimum, int Dispatch, const TBestResult& R, double Cpu, bool Checked)
{
    if (Markdown)
        std::printf("| %s | %d | %d | %d | %s | %.2f | %s | %.2f |\n", Name.c_str(), Optimum, Dispatch, R.BatchTime,
            R.Proven ? "yes" : "no", R.SecondsToBest, R.Proven ? Fixed(R.Seconds).c_str() : "—", Cpu);
    else
        std::printf("%-6s %7d %8d %6d %6s %9.2f %10s %7.2f%s%s\n", Name.c_str(), Optimum, Dispatch, R.BatchTime,
            R.Proven ? "yes" : "no", R.SecondsToBest, R.Proven ? Fixed(R.Seconds).c_str() : "-", Cpu,
            R.Outcome == TBestOutcome::CheckFailed ? "  A SCHEDULE BROKE ITS ROUTES"
                : Checked                          ? ""
                                                   : "  SCHEDULE REFUSED",
            R.Proven && R.BatchTime != Optimum ? "  WRONG PROOF" : "");
}

// The classic instances as the program reads them, each searched from the dispatch run with both options on.
int RunClassics(const TArguments& Arguments)
{
    const std::map<std::string, int> Optima = KnownOptima();
    std::vector<std::string> Names = Arguments.Names;
    if (Names.empty())
        for (const auto& [Name, Optimum] : Optima)
            Names.push_back(Name);

    if (Arguments.Markdown)
        std::printf("| instance | optimum | dispatch | best | proven | s to best | s to proof | CPU s |\n"
                    "|---|---:|---:|---:|---|---:|---:|---:|\n");
    else
        std::printf(
            "%-6s %7s %8s %6s %6s %9s %10s\n", "name", "optimum", "dispatch", "best", "proven", "to best", "to proof");
    int Lies = 0, Unproven = 0, Broken = 0;
    std::vector<double> ProofSeconds, CpuSeconds;
    for (int Round = 0; Round < Arguments.Repeat; ++Round)
        for (const std::string& Name : Names) {
            TCellTable Times, Routes;
            if (!LoadData(Times, Routes, Classic + "/" + Name + ".txt", {})) {
                std::fprintf(stderr, "cannot read %s\n", Name.c_str());
                return 2;
            }
            // The dispatch run as the program makes it, both options on; no data file written.
            ShopModel Model;
            RunSchedule(Model, Times, Routes, "", {}, {});
            const TShopRoutes Steps = RoutesOf(Model);
            const int Optimum = Optima.count(Name) ? Optima.at(Name) : 0;

            TBestOptions Options;
            Options.BudgetSeconds = Arguments.Budget;
            Options.Threads = Arguments.Threads;
            const std::clock_t CpuBegin = std::clock();
            const TBestResult R = FindBestSchedule(Steps, Options);
            const double Cpu = static_cast<double>(std::clock() - CpuBegin) / CLOCKS_PER_SEC;
            CpuSeconds.push_back(Cpu);
            const bool Checked = CheckSchedule(Steps, R.Schedule).empty();
            Broken += !Checked;
            Lies += R.Proven && R.BatchTime != Optimum;
            Lies += R.BatchTime < Optimum || R.LowerBound > Optimum;
            // The solver offered a schedule that breaks its routes: the model is wrong somewhere.
            Broken += R.Outcome == TBestOutcome::CheckFailed;
            Unproven += !R.Proven;
            // Time to the proof; an unproven instance counts as the whole budget.
            ProofSeconds.push_back(R.Proven ? R.Seconds : Arguments.Budget);
            PrintClassicRow(Arguments.Markdown, Name, Optimum, Model.BatchTime, R, Cpu, Checked);
            std::fflush(stdout);
        }
    const double Slowest = ProofSeconds.empty() ? 0 : *std::max_element(ProofSeconds.begin(), ProofSeconds.end());
    std::printf(
        "\n%zu runs: %d unproven, %d wrong proofs or bounds, %d refused schedules; time to proof median %.2f s, "
        "slowest %.2f s\n",
        ProofSeconds.size(), Unproven, Lies, Broken, Median(ProofSeconds), Slowest);
    return Lies || Broken ? 1 : 0;
}

// One instance of the collection with what is known of it: its optimum, or the best known schedule and the best
// known lower bound, or nothing.
struct TKnown {
    std::string Name;
    int Jobs = 0;
    int Machines = 0;
    int Upper = 0; // the optimum, or the best known batch time; 0 when none is known
    int Lower = 0; // the optimum, or the best known lower bound; 0 when none is known
};

std::vector<TKnown> CollectionIndex(const std::string& Folder)
{
    std::ifstream In(Folder + "/instances.json");
    const nlohmann::json Index = nlohmann::json::parse(In);
    std::vector<TKnown> Instances;
    for (const nlohmann::json& Entry : Index) {
        TKnown Known;
        Known.Name = Entry.at("name").get<std::string>();
        Known.Jobs = Entry.at("jobs").get<int>();
        Known.Machines = Entry.at("machines").get<int>();
        if (Entry.contains("optimum") && Entry["optimum"].is_number())
            Known.Upper = Known.Lower = Entry["optimum"].get<int>();
        else if (Entry.contains("bounds") && Entry["bounds"].is_object()) {
            Known.Upper = Entry["bounds"].value("upper", 0);
            Known.Lower = Entry["bounds"].value("lower", 0);
        }
        Instances.push_back(Known);
    }
    return Instances;
}

// Where the search began, shortly: "A5 PQ" for Алгоритм 5's run with priorities and queues, a rule's code.
std::string StartCode(const TScheduleOrigin& Origin)
{
    if (Origin.Kind == TScheduleOrigin::TKind::Rule)
        return std::string(RuleCode(Origin.Rule));
    return std::string("A5 ") + (Origin.UsePriorities ? "P" : "-") + (Origin.UseQueues ? "Q" : "-");
}

double PercentAbove(int BatchTime, int Reference)
{
    return Reference > 0 ? 100.0 * (BatchTime - Reference) / Reference : 0.0;
}

// What one size of shop came to.
struct TSizeSummary {
    int Instances = 0;
    int Proven = 0;
    int Known = 0; // instances with a best known batch time
    double StartAbove = 0; // sums of percentages above the best known
    double BestAbove = 0;
    double Gap = 0; // sum of the gaps between the best found and the search's own lower bound
};

void PrintSummary(const std::map<std::pair<int, int>, TSizeSummary>& Sizes)
{
    std::printf(
        "\n%-9s %9s %6s %14s %13s %9s\n", "size", "instances", "proven", "start > known", "best > known", "mean gap");
    for (const auto& [Size, S] : Sizes) {
        const std::string Name = std::to_string(Size.first) + " x " + std::to_string(Size.second);
        // A size whose instances have no best known batch time has nothing to be above.
        const auto Above = [&](double Sum) { return S.Known > 0 ? Fixed(Sum / S.Known) + "%" : std::string("-"); };
        std::printf("%-9s %9d %6d %14s %13s %8.1f%%\n", Name.c_str(), S.Instances, S.Proven,
            Above(S.StartAbove).c_str(), Above(S.BestAbove).c_str(), S.Gap / S.Instances);
    }
}

// The public collection, each instance searched from the best of the dispatch runs and the rules.
int RunCollection(const TArguments& Arguments)
{
    std::printf("%-6s %8s %-6s %6s %6s %6s %6s %7s %7s %6s %8s\n", "name", "size", "rule", "start", "best", "lower",
        "known", "gap", "> known", "proven", "to best");
    std::map<std::pair<int, int>, TSizeSummary> Sizes;
    int Lies = 0, Broken = 0;
    for (const TKnown& Known : CollectionIndex(Arguments.Collection)) {
        const auto& Names = Arguments.Names;
        if (!Names.empty() && std::find(Names.begin(), Names.end(), Known.Name) == Names.end())
            continue;
        std::ifstream In(Arguments.Collection + "/" + Known.Name, std::ios::binary);
        const TInstanceFile File = ReadInstanceFile(In, Known.Name);
        if (!File.Refusal.empty() || File.Instances.empty()) {
            std::fprintf(stderr, "cannot read %s: %s\n", Known.Name.c_str(), File.Refusal.c_str());
            return 2;
        }
        const TShopRoutes Routes = RoutesOf(File.Instances.front());
        TBestOptions Options;
        Options.BudgetSeconds = Arguments.Budget;
        Options.Threads = Arguments.Threads;
        const TBestResult R = FindBestSchedule(Routes, Options);
        const bool Checked = CheckSchedule(Routes, R.Schedule).empty() && R.Outcome != TBestOutcome::CheckFailed;
        const bool Lied = (Known.Lower > 0 && R.BatchTime < Known.Lower)
            || (Known.Upper > 0 && R.LowerBound > Known.Upper)
            || (R.Proven && Known.Upper == Known.Lower && Known.Upper > 0 && R.BatchTime != Known.Upper);
        Broken += !Checked;
        Lies += Lied;
        const double Gap = 100.0 * (R.BatchTime - R.LowerBound) / R.BatchTime;
        std::printf("%-6s %8s %-6s %6d %6d %6d %6s %6.1f%% %6s%% %6s %8.2f%s%s\n", Known.Name.c_str(),
            (std::to_string(Known.Jobs) + "x" + std::to_string(Known.Machines)).c_str(),
            StartCode(R.StartOrigin).c_str(), R.StartBatchTime, R.BatchTime, R.LowerBound,
            Known.Upper > 0 ? std::to_string(Known.Upper).c_str() : "-", Gap,
            Known.Upper > 0 ? Fixed(PercentAbove(R.BatchTime, Known.Upper)).c_str() : "-", R.Proven ? "yes" : "no",
            R.SecondsToBest, Checked ? "" : "  SCHEDULE REFUSED", Lied ? "  AGAINST THE KNOWN BOUNDS" : "");
        std::fflush(stdout);
        TSizeSummary& Size = Sizes[{ Known.Jobs, Known.Machines }];
        ++Size.Instances;
        Size.Proven += R.Proven;
        Size.Gap += Gap;
        if (Known.Upper > 0) {
            ++Size.Known;
            Size.StartAbove += PercentAbove(R.StartBatchTime, Known.Upper);
            Size.BestAbove += PercentAbove(R.BatchTime, Known.Upper);
        }
    }
    PrintSummary(Sizes);
    std::printf("\n%d against the known bounds, %d refused schedules\n", Lies, Broken);
    return Lies || Broken ? 1 : 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    const TArguments Arguments = ParseArguments(Argc, Argv);
    return Arguments.Collection.empty() ? RunClassics(Arguments) : RunCollection(Arguments);
}
