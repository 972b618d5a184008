// The best-schedule search over the bundled classic instances: per instance the known optimum, the batch time
// of the dispatch run (both options on), the best found, whether it is proven, and the seconds to the best and
// to the proof. Every "proven" is held against the known optimum; a proof that disagrees makes the run fail.
//
//   best_bench [--budget SECONDS] [--repeat N] [--markdown] [INSTANCE...]

#include "BestSearch.h"
#include "DataFile.h"
#include "RunSchedule.h"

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

} // namespace

int main(int Argc, char** Argv)
{
    double Budget = 10;
    int Repeat = 1;
    bool Markdown = false;
    std::vector<std::string> Names;
    for (int I = 1; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        if (Arg == "--budget" && I + 1 < Argc)
            Budget = std::stod(Argv[++I]);
        else if (Arg == "--repeat" && I + 1 < Argc)
            Repeat = std::stoi(Argv[++I]);
        else if (Arg == "--markdown")
            Markdown = true;
        else
            Names.push_back(Arg);
    }
    const std::map<std::string, int> Optima = KnownOptima();
    if (Names.empty())
        for (const auto& [Name, Optimum] : Optima)
            Names.push_back(Name);

    if (Markdown)
        std::printf("| instance | optimum | dispatch | best | proven | s to best | s to proof | CPU s |\n"
                    "|---|---:|---:|---:|---|---:|---:|---:|\n");
    else
        std::printf(
            "%-6s %7s %8s %6s %6s %9s %10s\n", "name", "optimum", "dispatch", "best", "proven", "to best", "to proof");
    int Lies = 0, Unproven = 0, Broken = 0;
    std::vector<double> ProofSeconds, CpuSeconds;
    for (int Round = 0; Round < Repeat; ++Round)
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
            Options.BudgetSeconds = Budget;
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
            ProofSeconds.push_back(R.Proven ? R.Seconds : Budget);
            if (Markdown)
                std::printf("| %s | %d | %d | %d | %s | %.2f | %s | %.2f |\n", Name.c_str(), Optimum, Model.BatchTime,
                    R.BatchTime, R.Proven ? "yes" : "no", R.SecondsToBest, R.Proven ? Fixed(R.Seconds).c_str() : "—",
                    Cpu);
            else
                std::printf("%-6s %7d %8d %6d %6s %9.2f %10s %7.2f%s%s\n", Name.c_str(), Optimum, Model.BatchTime,
                    R.BatchTime, R.Proven ? "yes" : "no", R.SecondsToBest, R.Proven ? Fixed(R.Seconds).c_str() : "-",
                    Cpu,
                    R.Outcome == TBestOutcome::CheckFailed ? "  A SCHEDULE BROKE ITS ROUTES"
                        : Checked                          ? ""
                                                           : "  SCHEDULE REFUSED",
                    R.Proven && R.BatchTime != Optimum ? "  WRONG PROOF" : "");
            std::fflush(stdout);
        }
    const double Slowest = ProofSeconds.empty() ? 0 : *std::max_element(ProofSeconds.begin(), ProofSeconds.end());
    std::printf(
        "\n%zu runs: %d unproven, %d wrong proofs or bounds, %d refused schedules; time to proof median %.2f s, "
        "slowest %.2f s\n",
        ProofSeconds.size(), Unproven, Lies, Broken, Median(ProofSeconds), Slowest);
    return Lies || Broken ? 1 : 0;
}
