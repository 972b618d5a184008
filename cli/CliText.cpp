/*
 * Turns a finished run into terminal text and into the notes of a printed document, each piece
 * built as a string and returned. FileText picks the pieces by which optional parts of the run are
 * filled: a comparison replaces the reports, otherwise RunText comes first and the rule table and
 * the hand-made sequence follow. DocumentNotes reuses BestText and HandMadeText, so terminal and
 * document give the same figures.
 */
#include "CliText.h"

#include "Reports.h"
#include "ScheduleOrigin.h"
#include "SysUtils.h"

#include <algorithm>
#include <vector>

namespace {

// A batch time against the lower bound; nothing to compare when there is no work at all.
std::string Ratio(int BatchTime, int LowerBound)
{
    // A bound of zero cannot be divided by, so a dash fills the column. The cast keeps the
    // fraction that integer division would drop: 66 against 55 gives 1.2, not 1.
    return LowerBound > 0 ? FormatDecimal(static_cast<double>(BatchTime) / LowerBound, 2) : "—";
}

// One line a combination, the shortest marked.
std::string ComparisonText(const TComparison& Comparison)
{
    // The number columns below are as wide as the letters of their headings, 22 and 7, with the
    // same two blanks between, so a reworded heading needs its width changed too.
    std::string Text = PadRight("Приоритеты", 12) + PadRight("Очереди", 9) + "Время обработки партии  Станков\n";
    for (const TOptionRun& Run : Comparison.Runs)
        Text += PadRight(Run.UsePriorities ? "да" : "нет", 12) + PadRight(Run.UseQueues ? "да" : "нет", 9)
            + PadLeft(std::to_string(Run.BatchTime), 22) + "  " + PadLeft(std::to_string(Run.MachinesUsed), 7)
            + (Run.BatchTime == Comparison.Shortest ? "  * кратчайшее" : "") + "\n";
    return Text;
}

// How busy each machine is and how far the batch time is from the two lower bounds.
std::string StatsText(const TPlannerStats& Stats)
{
    std::string Text = "Загрузка станков:\n";
    for (const auto& M : Stats.Machines)
        Text += "Станок №" + std::to_string(M.Machine) + " занят " + std::to_string(M.Busy) + " ("
            + Fixed(M.Utilisation, 1) + "%)\n";
    Text += "Нижние границы времени обработки партии: загрузка станка - " + std::to_string(Stats.MachineBound)
        + ", длина маршрута детали - " + std::to_string(Stats.PartBound) + "\n";
    // The ratio is empty when both bounds are zero, and a word then takes the number's place.
    Text += "Отношение к нижней границе - " + (Stats.Ratio ? Fixed(*Stats.Ratio, 3) : std::string("нет")) + "\n";
    return Text;
}

// The two reports, separated by one empty line, then the planner's figures and the trace if asked for, then
// the best schedule's figures if searched for.
std::string RunText(const TFileRun& Run)
{
    const ShopModel& Model = *Run.Model;
    std::string Text = BottleneckReport(Model) + "\n" + WorkReport(Model) + "\n";
    if (Run.Stats)
        Text += "\n" + StatsText(*Run.Stats);
    if (Run.Trace)
        Text += "\nХод имитации\n\n" + TraceText(*Run.Trace);
    if (Run.Best)
        Text += "\n" + BestText(*Run.Best, Model.BatchTime);
    return Text;
}

} // namespace

std::string BestText(const TBestResult& Best, int DispatchBatchTime)
{
    if (Best.Outcome == TBestOutcome::NothingToSearch)
        return "Лучшее расписание: искать нечего, в маршрутах нет ни одной операции\n";
    std::string Text = "Лучшее расписание\n";
    Text += "Время обработки партии по алгоритму 5: " + std::to_string(DispatchBatchTime) + "\n";
    Text += "Лучшее найденное время обработки партии: " + std::to_string(Best.BatchTime) + "\n";
    Text += "Нижняя граница: " + std::to_string(Best.LowerBound) + "\n";
    // The gap is counted as every window's heading counts it.
    Text += Best.Proven ? std::string("Оптимум доказан\n")
                        : "Оптимум не доказан, разрыв с нижней границей "
            + FormatDecimal(GapPercent(Best.BatchTime, Best.LowerBound), 1) + " %\n";
    Text += "Время поиска: " + FormatDecimal(Best.Seconds, 1) + " с\n";
    return Text;
}

std::string RuleTableText(const TRuleTable& Table, const TBestResult* Best)
{
    struct TRow {
        std::string Name;
        int BatchTime;
    };
    std::vector<TRow> Rows;
    // RunRules fills Table.Rules in the order of DispatchRules, so one index gives both the name
    // and the time.
    for (size_t I = 0; I < DispatchRules.size(); ++I)
        Rows.push_back({ PadRight(std::string(RuleCode(DispatchRules[I])), 7) + std::string(RuleName(DispatchRules[I])),
            Table.Rules[I].BatchTime });
    // These names are matched to Table.Runs by position alone, while ComparisonText reads each
    // run's flags. The list must keep the order and the length of what RunEveryOption returns.
    const char* const Combinations[] = { "Алгоритм 5, приоритеты и очереди", "Алгоритм 5, только приоритеты",
        "Алгоритм 5, только очереди", "Алгоритм 5 без приоритетов и очередей" };
    for (size_t I = 0; I < Table.Runs.size(); ++I)
        Rows.push_back({ Combinations[I], Table.Runs[I].BatchTime });
    // The minimum is settled before the best joins Rows: when the shortest rule takes 60 and the
    // best 55, the row of 60 is still the one marked.
    int Shortest = Rows.front().BatchTime;
    for (const TRow& Row : Rows)
        Shortest = std::min(Shortest, Row.BatchTime);
    // The best is the yardstick, not a rival: the mark goes to the shortest of the rules and the run.
    const bool WithBest = Best && Best->Outcome != TBestOutcome::NothingToSearch;
    if (WithBest)
        Rows.push_back({ Best->Proven ? "Лучшее, оптимум доказан" : "Лучшее найденное", Best->BatchTime });

    // The longest combination name has 37 letters and fits; PadRight never cuts, so a name over 40
    // would push its row's numbers to the right.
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
    // The lines are gathered first because the ending of the heading depends on them: "нет" on the
    // same line when there are none, otherwise a line break before the list.
    std::string Lines;
    for (const std::string& Line : CriticalWorkLines(S))
        Lines += Line + "\n";
    return Text + (Lines.empty() ? " нет\n" : "\n" + Lines);
}

std::string InstanceText(const TInstanceTitle& Instance)
{
    std::string Text = "Задача " + Instance.Name + ": деталей " + std::to_string(Instance.Parts) + ", станков "
        + std::to_string(Instance.Machines) + "\n";
    for (const std::string& Line : Instance.Comments)
        Text += Line + "\n";
    return Text;
}

std::string FileText(const TFileRun& Run, const TCliOptions& Options)
{
    const std::string Heading = Run.Instance ? InstanceText(*Run.Instance) + "\n" : "";
    // A comparison stands alone, without the reports or anything else the run holds.
    if (Run.Comparison)
        return Heading + ComparisonText(*Run.Comparison);
    const TBestResult* Best = Run.Best ? &*Run.Best : nullptr;
    std::string Text = Heading + RunText(Run);
    // Run.Rules is also filled when only a rule's chart was asked for, so the option decides
    // whether the table is printed.
    if (Run.Rules && Options.Rules)
        Text += "\n" + RuleTableText(*Run.Rules, Best);
    if (Run.Sequence)
        Text += "\n" + HandMadeText(*Run.Sequence);
    return Text;
}

std::vector<std::string> DocumentNotes(const TFileRun& Run)
{
    std::vector<std::string> Notes;
    if (Run.Best)
        Notes.push_back(BestText(*Run.Best, Run.Model->BatchTime));
    // The origin of the drawn schedule picks the second note, not the options, because a best
    // schedule is drawn ahead of a rule's, and a rule's ahead of a hand-made one. When there was
    // nothing to search, the search's note can be followed by one of these.
    const TScheduleOrigin& Drawn = Run.Drawn.Origin;
    if (Drawn.Kind == TScheduleOrigin::TKind::Rule && Run.Rules)
        Notes.push_back("Диаграмма — расписание по правилу " + std::string(RuleCode(Drawn.Rule)) + " «"
            + std::string(RuleName(Drawn.Rule)) + "», время обработки партии "
            + std::to_string(Run.Rules->Of(Drawn.Rule).BatchTime) + "\n");
    else if (Drawn.Kind == TScheduleOrigin::TKind::Hand && Run.Sequence)
        Notes.push_back(HandMadeText(*Run.Sequence));
    return Notes;
}
