/*
 * Checks the Russian words that tell where a shown schedule came from: a run with its options, a
 * dispatch rule, the best schedule found, or a change by hand to one of these. Origins are built
 * by small factory functions, may be marked as belonging to earlier tables, and are then turned
 * into text. The first test covers the full text and the short "started from" form; the second
 * covers headings, where the window title and the origin must not repeat each other.
 */
#include "ScheduleOrigin.h"

#include <gtest/gtest.h>

TEST(ScheduleOrigin, HeadingsNameWhatIsShownAndOnlyTheRunStatesOptions)
{
    struct Case {
        TScheduleOrigin Origin;
        std::string Text;
        std::string From;
    };
    TScheduleOrigin Earlier = RuleOrigin(TDispatchRule::LWKR);
    Earlier.EarlierTables = true;
    // The gap is measured against the schedule's own time: (60 - 48) / 60 is 20,0 %, while
    // dividing by the bound 48 would give 25. It is written with a decimal comma.
    const Case Cases[] = {
        { DispatchOrigin(true, false), "приоритеты: да · очереди: нет", "от алгоритма 5" },
        { RuleOrigin(TDispatchRule::SPT), "правило SPT (Кратчайшая операция)", "от правила SPT" },
        { BestOrigin(true, 55, 55), "лучшее расписание · оптимум доказан", "от лучшего" },
        { BestOrigin(false, 60, 48), "лучшее расписание · разрыв 20,0 %", "от лучшего" },
        { HandOrigin(BestOrigin(true, 55, 55)), "своё расписание (от лучшего)", "от лучшего" },
        // A hand-made schedule reopened by hand still started from the rule, and keeps the earlier tables.
        { HandOrigin(HandOrigin(Earlier)), "своё расписание (от правила LWKR) · прежние таблицы", "от правила LWKR" },
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(OriginText(C.Origin), C.Text);
        EXPECT_EQ(StartedFromText(C.Origin), C.From) << C.Text;
    }
}

TEST(ScheduleOrigin, AHeadingSaysWhatIsShownOnceWhateverTheWindowIsCalled)
{
    struct Case {
        TScheduleOrigin Origin;
        std::string WindowTitle;
        std::string Title;
        std::string Words;
    };
    TScheduleOrigin EarlierBest = BestOrigin(false, 60, 48);
    EarlierBest.EarlierTables = true;
    // Words already in the window title are dropped from the origin: the best schedule keeps only
    // its proof or gap, while a rule is still named in full because its title does not say which
    // one. For a hand-made schedule the starting point moves into the title, which can leave the
    // origin empty. The mark of earlier tables goes the other way, out of the title and to the end
    // of the origin, so it appears once.
    const Case Cases[] = {
        { DispatchOrigin(true, true), "Диаграмма Ганта", "Диаграмма Ганта", "приоритеты: да · очереди: да" },
        { RuleOrigin(TDispatchRule::LPT), "Сравнение правил", "Сравнение правил", "правило LPT (Длиннейшая операция)" },
        { BestOrigin(true, 55, 55), "Лучшее расписание", "Лучшее расписание", "оптимум доказан" },
        { EarlierBest, "Лучшее расписание (прежние таблицы)", "Лучшее расписание", "разрыв 20,0 % · прежние таблицы" },
        { HandOrigin(RuleOrigin(TDispatchRule::SPT)), "Своё расписание", "Своё расписание (от правила SPT)", "" },
        { HandOrigin(EarlierBest), "Своё расписание (прежние таблицы)", "Своё расписание (от лучшего)",
            "прежние таблицы" },
    };
    for (const Case& C : Cases) {
        const THeadingWords Words = HeadingWords(C.WindowTitle, C.Origin);
        EXPECT_EQ(Words.Title, C.Title) << C.WindowTitle;
        EXPECT_EQ(Words.Origin, C.Words) << C.WindowTitle;
    }
}
