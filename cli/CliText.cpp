#include "CliText.h"

#include "CliWords.h"
#include "PlannerStats.h"
#include "Reports.h"
#include "ScheduleOrigin.h"
#include "SysUtils.h"

#include <algorithm>
#include <vector>

namespace {

std::string PadRight(const std::string& Text, size_t Width)
{
    return Text + std::string(Width > Letters(Text) ? Width - Letters(Text) : 0, ' ');
}

std::string PadLeft(const std::string& Text, size_t Width)
{
    return std::string(Width > Letters(Text) ? Width - Letters(Text) : 0, ' ') + Text;
}

// A batch time against the lower bound; nothing to compare when there is no work at all.
std::string Ratio(int BatchTime, int LowerBound)
{
    return LowerBound > 0 ? FormatDecimal(static_cast<double>(BatchTime) / LowerBound, 2) : "—";
}

} // namespace

std::string ComparisonText(const std::array<TOptionRun, 4>& Runs)
{
    const int Shortest = ShortestBatchTime(Runs);
    std::string Text = PadRight("Приоритеты", 12) + PadRight("Очереди", 9) + "Время обработки партии  Станков\n";
    for (const TOptionRun& Run : Runs)
        Text += PadRight(Run.UsePriorities ? "да" : "нет", 12) + PadRight(Run.UseQueues ? "да" : "нет", 9)
            + PadLeft(std::to_string(Run.BatchTime), 22) + "  " + PadLeft(std::to_string(Run.MachinesUsed), 7)
            + (Run.BatchTime == Shortest ? "  * кратчайшее" : "") + "\n";
    return Text;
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
            + FormatDecimal(GapPercent(Best.BatchTime, Best.LowerBound), 1) + " %\n";
    Text += "Время поиска: " + FormatDecimal(Best.Seconds, 1) + " с\n";
    return Text;
}

std::string RunText(const ShopModel& Model, bool Stats, const TSimulationTrace* Trace, const TBestResult* Best)
{
    std::string Text = BottleneckReport(Model) + "\n" + WorkReport(Model) + "\n";
    if (Stats)
        Text += "\n" + PlannerStatsText(ComputePlannerStats(Model));
    if (Trace)
        Text += "\nХод имитации\n\n" + TraceText(*Trace);
    if (Best)
        Text += "\n" + BestText(*Best, Model.BatchTime);
    return Text;
}

std::string RuleTableText(const TRuleTable& Table, const TBestResult* Best)
{
    struct TRow {
        std::string Name;
        int BatchTime;
    };
    std::vector<TRow> Rows;
    for (size_t I = 0; I < DispatchRules.size(); ++I)
        Rows.push_back({ PadRight(std::string(RuleCode(DispatchRules[I])), 7) + std::string(RuleName(DispatchRules[I])),
            Table.Rules[I].BatchTime });
    const char* const Combinations[] = { "Алгоритм 5, приоритеты и очереди", "Алгоритм 5, только приоритеты",
        "Алгоритм 5, только очереди", "Алгоритм 5 без приоритетов и очередей" };
    for (size_t I = 0; I < Table.Runs.size(); ++I)
        Rows.push_back({ Combinations[I], Table.Runs[I].BatchTime });
    int Shortest = Rows.front().BatchTime;
    for (const TRow& Row : Rows)
        Shortest = std::min(Shortest, Row.BatchTime);
    // The best is the yardstick, not a rival: the mark goes to the shortest of the rules and the run.
    const bool WithBest = Best && Best->Outcome != TBestOutcome::NothingToSearch;
    if (WithBest)
        Rows.push_back({ Best->Proven ? "Лучшее, оптимум доказан" : "Лучшее найденное", Best->BatchTime });

    constexpr size_t NameWidth = 40;
    std::string Text = "Правила диспетчеризации\nНижняя граница: " + std::to_string(Table.LowerBound) + "\n"
        + PadRight("Расписание", NameWidth) + "Время обработки партии  К нижней границе\n";
    for (size_t I = 0; I < Rows.size(); ++I) {
        const bool Marked = Rows[I].BatchTime == Shortest && !(WithBest && I + 1 == Rows.size());
        Text += PadRight(Rows[I].Name, NameWidth) + PadLeft(std::to_string(Rows[I].BatchTime), 22) + "  "
            + PadLeft(Ratio(Rows[I].BatchTime, Table.LowerBound), 16) + (Marked ? "  * кратчайшее" : "") + "\n";
    }
    return Text;
}

std::string HandMadeText(const TSequenceRun& Sequence)
{
    const TSequenceSchedule& S = Sequence.Evaluated;
    std::string Text = "Своё расписание " + Quoted(Sequence.Path)
        + "\nВремя обработки партии: " + std::to_string(S.BatchTime)
        + "\nНижняя граница: " + std::to_string(Sequence.LowerBound) + "\nКритические операции:";
    std::string Lines;
    for (const std::string& Line : CriticalWorkLines(S))
        Lines += Line + "\n";
    return Text + (Lines.empty() ? " нет\n" : "\n" + Lines);
}

std::string FileText(const TFileRun& Run, const TCliOptions& Options)
{
    if (Run.Comparison)
        return ComparisonText(*Run.Comparison);
    const TBestResult* Best = Run.Best ? &*Run.Best : nullptr;
    std::string Text = RunText(*Run.Model, Options.Stats, Run.Trace ? &*Run.Trace : nullptr, Best);
    if (Run.Rules && Options.Rules)
        Text += "\n" + RuleTableText(*Run.Rules, Best);
    if (Run.Sequence)
        Text += "\n" + HandMadeText(*Run.Sequence);
    return Text;
}
