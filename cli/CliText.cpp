#include "CliText.h"

#include "PlannerStats.h"
#include "Reports.h"
#include "SysUtils.h"

namespace {

// Columns are padded by letters, not bytes: the words are Cyrillic.
std::string PadRight(const std::string& Text, size_t Width)
{
    size_t Letters = 0;
    for (const unsigned char C : Text)
        Letters += (C & 0xC0) != 0x80;
    return Text + std::string(Width > Letters ? Width - Letters : 0, ' ');
}

std::string PadLeft(const std::string& Text, size_t Width)
{
    return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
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

std::string FileText(const TFileRun& Run, const TCliOptions& Options)
{
    if (Run.Comparison)
        return ComparisonText(*Run.Comparison);
    return RunText(*Run.Model, Options.Stats, Run.Trace ? &*Run.Trace : nullptr, Run.Best ? &*Run.Best : nullptr);
}
