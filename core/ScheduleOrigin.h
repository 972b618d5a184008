#pragma once

// Where a shown schedule came from, told the same way by every window, document and the companion: Алгоритм 5's
// run with its options, one of the classic rules, the best a search found, or a schedule shaped by hand from one
// of those. It also says whether the schedule belongs to earlier tables than the ones now in the main window.
// Drawing and reporting the schedule itself is left to others.

#include "DispatchRules.h"

#include <string>

struct TScheduleOrigin {
    enum class TKind { Dispatch, Rule, Best, Hand };

    TKind Kind = TKind::Dispatch;
    // Алгоритм 5's run: its options.
    bool UsePriorities = true;
    bool UseQueues = true;
    // A rule's schedule: the rule.
    TDispatchRule Rule = TDispatchRule::SPT;
    // The best: whether the search proved it optimal, else its batch time and lower bound for the gap.
    bool Proven = false;
    int BatchTime = 0;
    int LowerBound = 0;
    // A hand-made schedule: what it started from, as StartedFromText says it ("от правила SPT").
    std::string StartedFrom;
    // The schedule belongs to tables the main window no longer holds.
    bool EarlierTables = false;
};

TScheduleOrigin DispatchOrigin(bool UsePriorities, bool UseQueues);
TScheduleOrigin RuleOrigin(TDispatchRule Rule);
TScheduleOrigin BestOrigin(bool Proven, int BatchTime, int LowerBound);
// A schedule shaped by hand from one of Start's origin; it keeps Start's tables.
TScheduleOrigin HandOrigin(const TScheduleOrigin& Start);

// The gap between a batch time and its lower bound, as a share of the batch time in percent.
double GapPercent(int BatchTime, int LowerBound);

// What a hand-made schedule started from: "от алгоритма 5", "от правила SPT", "от лучшего", or, for one shaped by
// hand already, what that one started from.
std::string StartedFromText(const TScheduleOrigin& Origin);

// The origin as a printed heading states it, between the window's title and the batch time:
// "приоритеты: да · очереди: нет" for Алгоритм 5's run (the options only there), "правило SPT (Кратчайшая
// операция)", "лучшее расписание · оптимум доказан" or "лучшее расписание · разрыв 3,2 %", "своё расписание (от
// правила SPT)"; each followed by " · прежние таблицы" when the schedule belongs to earlier tables.
std::string OriginText(const TScheduleOrigin& Origin);

// A printed heading's first words: the window's title, then the origin as OriginText says it. The best's and the
// hand-made schedule's own words already name what the window shows, so they replace its title instead of
// repeating it: "Лучшее расписание", "оптимум доказан"; "Своё расписание (от правила SPT)", "".
struct THeadingWords {
    std::string Title;
    std::string Origin;
};
THeadingWords HeadingWords(const std::string& WindowTitle, const TScheduleOrigin& Origin);
