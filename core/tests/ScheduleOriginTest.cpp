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
