#include "ShownSchedule.h"
#include "ClassicInstances.h"
#include "Reports.h"
#include "RoutesFixture.h"
#include "RunSchedule.h"

#include <gtest/gtest.h>

// What a window shows of a run's schedule is what the run itself reports: the simulation fills its model one
// way, the shown value another, and the reports must not tell them apart.
TEST(ShownSchedule, ARunsScheduleShowsWhatTheRunItselfReports)
{
    for (const TClassicInstance& Instance : ClassicInstances()) {
        for (const bool Priorities : { true, false }) {
            ShopModel Run;
            ASSERT_EQ(RunRoutes(Run, Instance.Routes, { Priorities, !Priorities, true, nullptr }).TimeError, "");
            const TShownSchedule Shown = ShownRun(Instance.Routes, ScheduleFromWorkLogs(Run), Priorities, !Priorities);
            const TShownFacts Facts = ShowSchedule(Shown, "Диаграмма Ганта");
            ASSERT_EQ(Facts.Reports.size(), 2u);
            EXPECT_EQ(Facts.Reports[0], BottleneckReport(Run)) << Instance.Name;
            EXPECT_EQ(Facts.Reports[1], WorkReport(Run)) << Instance.Name;
            EXPECT_EQ(Shown.BatchTime(), Run.BatchTime) << Instance.Name;
            EXPECT_EQ(Facts.Model.BatchTime, Run.BatchTime) << Instance.Name;
        }
    }
}

TEST(ShownSchedule, EachOriginIsToldAndARefusedScheduleHasNoBatchTime)
{
    // Two parts on two machines, worked by hand: SPT starts part 2 (time 1) on machine 1, then part 1.
    const TShopRoutes Routes = Shop({ { 1, { { 1, 3 }, { 2, 2 } } }, { 2, { { 1, 1 } } } });
    const TShownSchedule Rule = ShownRule(Routes, TDispatchRule::SPT);
    EXPECT_EQ(Written(Rule.Schedule), Written(Works({ { 1, { { 2, 0, 1 }, { 1, 1, 4 } } }, { 2, { { 1, 4, 6 } } } })));
    EXPECT_EQ(Rule.BatchTime(), 6);
    EXPECT_EQ(ShowSchedule(Rule, "Сравнение правил").Heading.Origin, "правило SPT (Кратчайшая операция)");

    const TShownSchedule Hand = ShownHand(Rule, Rule.Schedule);
    EXPECT_EQ(ShowSchedule(Hand, "Своё расписание").Heading.Title, "Своё расписание (от правила SPT)");
    const TShownSchedule Best = ShownBest(Routes, Rule.Schedule, true, 6);
    EXPECT_EQ(ShowSchedule(Best, "Лучшее расписание").Heading.Origin, "оптимум доказан");

    struct Case {
        const char* Name;
        TShownSchedule Shown;
    };
    const Case Refused[] = {
        { "a negative time", ShownRule(Shop({ { 1, { { 1, -2 } } } }), TDispatchRule::LPT) },
        { "a run that left no work", ShownRun(Routes, TSchedule(Routes.Machines), true, true) },
    };
    for (const Case& C : Refused) {
        EXPECT_NE(C.Shown.Refusal, "") << C.Name;
        EXPECT_EQ(C.Shown.BatchTime(), std::nullopt) << C.Name;
        const TShownFacts Facts = ShowSchedule(C.Shown, "Сравнение правил");
        EXPECT_EQ(Facts.Model.MachinesUsed, 0) << C.Name;
    }
    // No step at all: nothing to time, and nothing refused either.
    EXPECT_EQ(ShownRule(TShopRoutes(), TDispatchRule::SPT).BatchTime(), std::nullopt);
}
