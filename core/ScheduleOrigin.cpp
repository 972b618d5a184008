/*
 * Records where a schedule came from and puts that into words. The makers fill in the fields their
 * kind needs and leave the others at their defaults, so the text functions choose by Kind before
 * they read a field that belongs to one kind. OriginText joins the kind's words with the note on
 * earlier tables, while HeadingWords shares the same pieces out between a title and an origin.
 */
#include "ScheduleOrigin.h"

#include "SysUtils.h"

TScheduleOrigin DispatchOrigin(bool UsePriorities, bool UseQueues)
{
    // Kind is left at its default, Dispatch.
    TScheduleOrigin Origin;
    Origin.UsePriorities = UsePriorities;
    Origin.UseQueues = UseQueues;
    return Origin;
}

TScheduleOrigin RuleOrigin(TDispatchRule Rule)
{
    TScheduleOrigin Origin;
    Origin.Kind = TScheduleOrigin::TKind::Rule;
    Origin.Rule = Rule;
    return Origin;
}

TScheduleOrigin BestOrigin(bool Proven, int BatchTime, int LowerBound)
{
    TScheduleOrigin Origin;
    Origin.Kind = TScheduleOrigin::TKind::Best;
    Origin.Proven = Proven;
    Origin.BatchTime = BatchTime;
    Origin.LowerBound = LowerBound;
    return Origin;
}

TScheduleOrigin HandOrigin(const TScheduleOrigin& Start)
{
    TScheduleOrigin Origin;
    Origin.Kind = TScheduleOrigin::TKind::Hand;
    // The start is kept as text, not as a nested origin. Shaping a schedule that began from SPT
    // gives "от правила SPT", and shaping that result again copies the same words, so the chain
    // never grows.
    Origin.StartedFrom = StartedFromText(Start);
    Origin.EarlierTables = Start.EarlierTables;
    return Origin;
}

double GapPercent(int BatchTime, int LowerBound)
{
    // The gap is divided by the batch time, not by the bound: 125 against a bound of 121 gives
    // 100.0 * 4 / 125 = 3.2. A batch time of zero or less gives 0 instead of a division by zero.
    return BatchTime > 0 ? 100.0 * (BatchTime - LowerBound) / BatchTime : 0.0;
}

std::string StartedFromText(const TScheduleOrigin& Origin)
{
    switch (Origin.Kind) {
    case TScheduleOrigin::TKind::Dispatch:
        return "от алгоритма 5";
    case TScheduleOrigin::TKind::Rule:
        return "от правила " + std::string(RuleCode(Origin.Rule));
    case TScheduleOrigin::TKind::Best:
        return "от лучшего";
    case TScheduleOrigin::TKind::Hand:
        break;
    }
    return Origin.StartedFrom;
}

namespace {

std::string BestText(const TScheduleOrigin& Origin)
{
    return Origin.Proven ? std::string("оптимум доказан")
                         : "разрыв " + FormatDecimal(GapPercent(Origin.BatchTime, Origin.LowerBound), 1) + " %";
}

std::string KindText(const TScheduleOrigin& Origin)
{
    switch (Origin.Kind) {
    case TScheduleOrigin::TKind::Dispatch:
        return std::string("приоритеты: ") + (Origin.UsePriorities ? "да" : "нет")
            + " · очереди: " + (Origin.UseQueues ? "да" : "нет");
    case TScheduleOrigin::TKind::Rule:
        return "правило " + std::string(RuleCode(Origin.Rule)) + " (" + std::string(RuleName(Origin.Rule)) + ")";
    case TScheduleOrigin::TKind::Best:
        return "лучшее расписание · " + BestText(Origin);
    case TScheduleOrigin::TKind::Hand:
        break;
    }
    return "своё расписание (" + Origin.StartedFrom + ")";
}

} // namespace

std::string OriginText(const TScheduleOrigin& Origin)
{
    return KindText(Origin) + (Origin.EarlierTables ? " · прежние таблицы" : "");
}

THeadingWords HeadingWords(const std::string& WindowTitle, const TScheduleOrigin& Origin)
{
    const std::string Earlier = Origin.EarlierTables ? "прежние таблицы" : "";
    switch (Origin.Kind) {
    case TScheduleOrigin::TKind::Best:
        // The separator is added only together with the note, so a schedule of the current tables
        // has no dangling " · ".
        return { "Лучшее расписание", BestText(Origin) + (Earlier.empty() ? "" : " · " + Earlier) };
    case TScheduleOrigin::TKind::Hand:
        return { "Своё расписание (" + Origin.StartedFrom + ")", Earlier };
    case TScheduleOrigin::TKind::Dispatch:
    case TScheduleOrigin::TKind::Rule:
        break;
    }
    // OriginText already ends with the note on earlier tables, so Earlier is not added again here.
    return { WindowTitle, OriginText(Origin) };
}
