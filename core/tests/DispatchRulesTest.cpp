#include "DispatchRules.h"
#include "ClassicInstances.h"
#include "RoutesFixture.h"
#include "Simulate.h"
#include "TSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace {

// "" when no step could have started earlier on its machine: between the end of the part's previous step and
// its own start, the machine is busy all the time. Otherwise the first step that waited at an idle machine.
std::string DelayedStep(const TShopRoutes& Routes, const TSchedule& Schedule)
{
    for (int P = 0; P < PartCount; ++P) {
        int Ready = 0;
        std::map<int, int> Visits; // of this part to each machine so far
        for (const TRouteStep& Step : Routes[P]) {
            const auto& Work = Schedule.Machines[Step.Machine];
            int Seen = -1;
            const TScheduledWork* Own = nullptr;
            for (const TScheduledWork& W : Work)
                if (W.Part == P && ++Seen == Visits[Step.Machine]) {
                    Own = &W;
                    break;
                }
            ++Visits[Step.Machine];
            int Busy = Ready; // the machine is busy from Ready up to here
            for (bool Extended = true; Extended && Busy < Own->Start;) {
                Extended = false;
                for (const TScheduledWork& W : Work)
                    if (W.Start <= Busy && Busy < W.Finish) {
                        Busy = W.Finish;
                        Extended = true;
                    }
            }
            if (Busy < Own->Start)
                return "part " + std::to_string(P + 1) + " waited at idle machine " + std::to_string(Step.Machine + 1)
                    + " at " + std::to_string(Busy);
            Ready = Own->Finish;
        }
    }
    return "";
}

// Part 1 passes machine 1 quickly on to a long step; 2 only needs machine 1, long; 3 has three short steps; 4 has two
// middling ones. Every rule orders machine 1 differently.
TShopRoutes FourPartsOnMachineOne()
{
    return Shop({ { 1, { { 1, 1 }, { 2, 9 } } }, { 2, { { 1, 6 } } }, { 3, { { 1, 2 }, { 2, 1 }, { 3, 1 } } },
        { 4, { { 1, 4 }, { 3, 4 } } } });
}

// Part 2 comes back to machine 1; part 3 begins with a step of time 0.
TShopRoutes ZeroTimeAndSecondVisit()
{
    return Shop(
        { { 1, { { 1, 3 }, { 2, 2 } } }, { 2, { { 1, 2 }, { 3, 4 }, { 1, 1 } } }, { 3, { { 2, 0 }, { 1, 4 } } } });
}

// Parts 2 and 3 reach machine 1 while it is busy, part 3 first.
TShopRoutes LaterPartArrivesFirst()
{
    return Shop({ { 1, { { 1, 5 } } }, { 2, { { 3, 3 }, { 1, 1 } } }, { 3, { { 2, 1 }, { 1, 1 } } } });
}

} // namespace

TEST(DispatchRules, CodesAndNamesInTheirOrderAndCodesFoundInAnyCase)
{
    const std::pair<const char*, const char*> Expected[] = {
        { "SPT", "Кратчайшая операция" },
        { "LPT", "Длиннейшая операция" },
        { "MWKR", "Наибольший остаток работы" },
        { "LWKR", "Наименьший остаток работы" },
        { "MOPNR", "Больше всего операций впереди" },
        { "FIFO", "Первым пришёл — первым обслужен" },
    };
    ASSERT_EQ(DispatchRules.size(), std::size(Expected));
    for (size_t I = 0; I < DispatchRules.size(); ++I) {
        EXPECT_EQ(RuleCode(DispatchRules[I]), Expected[I].first);
        EXPECT_EQ(RuleName(DispatchRules[I]), Expected[I].second);
        EXPECT_EQ(RuleByCode(Expected[I].first), DispatchRules[I]);
    }
    EXPECT_EQ(RuleByCode("spt"), TDispatchRule::SPT);
    EXPECT_EQ(RuleByCode("Fifo"), TDispatchRule::FIFO);
    EXPECT_EQ(RuleByCode("mOpNr"), TDispatchRule::MOPNR);
    for (const char* Unknown : { "", "SP", "SPTX", " SPT", "MWR", "ФИФО" })
        EXPECT_EQ(RuleByCode(Unknown), std::nullopt) << Unknown;
}

TEST(DispatchRules, EachRuleIsToldInOneSentenceOfItsOwn)
{
    std::vector<std::string_view> Told;
    for (const TDispatchRule Rule : DispatchRules) {
        const std::string_view Sentence = RuleDescription(Rule);
        // It follows the rule's name after a colon: it begins small and ends without a full stop.
        EXPECT_TRUE(Sentence.starts_with("первой идёт ")) << Sentence;
        EXPECT_EQ(Sentence.find('.'), std::string_view::npos) << Sentence;
        EXPECT_EQ(std::count(Told.begin(), Told.end(), Sentence), 0) << Sentence;
        Told.push_back(Sentence);
    }
}

TEST(ScheduleByRule, SchedulesSmallShopsAsWorkedByHand)
{
    struct Case {
        const char* Shop;
        TShopRoutes Routes;
        TDispatchRule Rule;
        TSchedule Expected;
    };
    const TShopRoutes Four = FourPartsOnMachineOne();
    const TShopRoutes Twice = ZeroTimeAndSecondVisit();
    const TShopRoutes Arrivals = LaterPartArrivesFirst();
    // With zero times and a second visit, three rules agree and so do two others.
    const TSchedule TwiceShortFirst = Works({ { 1, { { 2, 0, 2 }, { 1, 2, 5 }, { 3, 5, 9 }, { 2, 9, 10 } } },
        { 2, { { 3, 0, 0 }, { 1, 5, 7 } } }, { 3, { { 2, 2, 6 } } } });
    const TSchedule TwiceLongFirst = Works({ { 1, { { 1, 0, 3 }, { 3, 3, 7 }, { 2, 7, 9 }, { 2, 13, 14 } } },
        { 2, { { 3, 0, 0 }, { 1, 3, 5 } } }, { 3, { { 2, 9, 13 } } } });
    const Case Cases[] = {
        { "four parts", Four, TDispatchRule::SPT,
            Works({ { 1, { { 1, 0, 1 }, { 3, 1, 3 }, { 4, 3, 7 }, { 2, 7, 13 } } },
                { 2, { { 1, 1, 10 }, { 3, 10, 11 } } }, { 3, { { 4, 7, 11 }, { 3, 11, 12 } } } }) },
        { "four parts", Four, TDispatchRule::LPT,
            Works({ { 1, { { 2, 0, 6 }, { 4, 6, 10 }, { 3, 10, 12 }, { 1, 12, 13 } } },
                { 2, { { 3, 12, 13 }, { 1, 13, 22 } } }, { 3, { { 4, 10, 14 }, { 3, 14, 15 } } } }) },
        { "four parts", Four, TDispatchRule::MWKR,
            Works({ { 1, { { 1, 0, 1 }, { 4, 1, 5 }, { 2, 5, 11 }, { 3, 11, 13 } } },
                { 2, { { 1, 1, 10 }, { 3, 13, 14 } } }, { 3, { { 4, 5, 9 }, { 3, 14, 15 } } } }) },
        { "four parts", Four, TDispatchRule::LWKR,
            Works({ { 1, { { 3, 0, 2 }, { 2, 2, 8 }, { 4, 8, 12 }, { 1, 12, 13 } } },
                { 2, { { 3, 2, 3 }, { 1, 13, 22 } } }, { 3, { { 3, 3, 4 }, { 4, 12, 16 } } } }) },
        // Parts 1 and 4 both have two steps left: the lower number goes first.
        { "four parts", Four, TDispatchRule::MOPNR,
            Works({ { 1, { { 3, 0, 2 }, { 1, 2, 3 }, { 4, 3, 7 }, { 2, 7, 13 } } },
                { 2, { { 3, 2, 3 }, { 1, 3, 12 } } }, { 3, { { 3, 3, 4 }, { 4, 7, 11 } } } }) },
        // All are ready at 0 for machine 1: the part numbers decide.
        { "four parts", Four, TDispatchRule::FIFO,
            Works({ { 1, { { 1, 0, 1 }, { 2, 1, 7 }, { 3, 7, 9 }, { 4, 9, 13 } } },
                { 2, { { 1, 1, 10 }, { 3, 10, 11 } } }, { 3, { { 3, 11, 12 }, { 4, 13, 17 } } } }) },
        { "zero time, second visit", Twice, TDispatchRule::SPT, TwiceShortFirst },
        { "zero time, second visit", Twice, TDispatchRule::MWKR, TwiceShortFirst },
        { "zero time, second visit", Twice, TDispatchRule::MOPNR, TwiceShortFirst },
        { "zero time, second visit", Twice, TDispatchRule::LPT, TwiceLongFirst },
        { "zero time, second visit", Twice, TDispatchRule::LWKR, TwiceLongFirst },
        { "zero time, second visit", Twice, TDispatchRule::FIFO,
            Works({ { 1, { { 1, 0, 3 }, { 2, 3, 5 }, { 3, 5, 9 }, { 2, 9, 10 } } }, { 2, { { 3, 0, 0 }, { 1, 3, 5 } } },
                { 3, { { 2, 5, 9 } } } }) },
        { "later part arrives first", Arrivals, TDispatchRule::FIFO,
            Works(
                { { 1, { { 1, 0, 5 }, { 3, 5, 6 }, { 2, 6, 7 } } }, { 2, { { 3, 0, 1 } } }, { 3, { { 2, 0, 3 } } } }) },
        { "later part arrives first", Arrivals, TDispatchRule::SPT,
            Works(
                { { 1, { { 1, 0, 5 }, { 2, 5, 6 }, { 3, 6, 7 } } }, { 2, { { 3, 0, 1 } } }, { 3, { { 2, 0, 3 } } } }) },
        // A zero-time step on machine 1 brings part 1 to machine 2 before machine 2 chooses.
        { "zero time on the lower machine", Shop({ { 1, { { 1, 0 }, { 2, 1 } } }, { 2, { { 2, 5 } } } }),
            TDispatchRule::SPT, Works({ { 1, { { 1, 0, 0 } } }, { 2, { { 1, 0, 1 }, { 2, 1, 6 } } } }) },
        // Machine 1 chooses first, before the zero-time step on machine 2 brings part 1 to it.
        { "zero time on the higher machine", Shop({ { 1, { { 2, 0 }, { 1, 1 } } }, { 2, { { 1, 5 } } } }),
            TDispatchRule::SPT, Works({ { 1, { { 2, 0, 5 }, { 1, 5, 6 } } }, { 2, { { 1, 0, 0 } } } }) },
    };
    for (const Case& C : Cases) {
        const TRuleResult R = ScheduleByRule(C.Routes, C.Rule);
        EXPECT_EQ(R.Refusal, "") << C.Shop << ", " << RuleCode(C.Rule);
        EXPECT_EQ(Written(R.Schedule), Written(C.Expected)) << C.Shop << ", " << RuleCode(C.Rule);
        EXPECT_EQ(R.BatchTime, C.Expected.Makespan()) << C.Shop << ", " << RuleCode(C.Rule);
    }
}

TEST(ScheduleByRule, RefusesWhatARunRefusesAndCountsTheBatchTimeAsARunDoes)
{
    struct Case {
        const char* What;
        TShopRoutes Routes;
        std::string Refusal;
        int BatchTime;
    };
    const Case Cases[] = {
        { "no steps", TShopRoutes{}, "", 1 },
        { "only zero times", Shop({ { 2, { { 1, 0 }, { 1, 0 } } } }), "", 1 },
        { "finishing just below 1000000000", Shop({ { 1, { { 1, 600000000 }, { 2, 399999999 } } } }), "", 999999999 },
        { "finishing at 1000000000", Shop({ { 1, { { 1, 600000000 } } }, { 2, { { 1, 400000000 } } } }),
            BatchTooLongMessage, 1 },
        { "a time the clock cannot hold", Shop({ { 1, { { 1, 2000000000 }, { 1, 2000000000 } } } }),
            BatchTooLongMessage, 1 },
        { "a negative time", Shop({ { 1, { { 1, 3 } } }, { 2, { { 2, -1 } } } }), NegativeTimeMessage, 1 },
        { "machine 11", Shop({ { 1, { { 11, 3 } } } }), "деталь №1 идёт на станок №11, а станков только 10", 1 },
    };
    for (const Case& C : Cases)
        for (const TDispatchRule Rule : DispatchRules) {
            const TRuleResult R = ScheduleByRule(C.Routes, Rule);
            EXPECT_EQ(R.Refusal, C.Refusal) << C.What << ", " << RuleCode(Rule);
            EXPECT_EQ(R.BatchTime, C.BatchTime) << C.What << ", " << RuleCode(Rule);
            if (!C.Refusal.empty()) {
                EXPECT_EQ(R.Schedule.Makespan(), 0) << C.What << ", " << RuleCode(Rule) << ": nothing half-scheduled";
            }
        }
}

TEST(ScheduleByRule, TheDelayCheckFindsAMachineLeftIdle)
{
    const TShopRoutes Routes = Shop({ { 1, { { 1, 2 }, { 2, 3 } } }, { 2, { { 2, 4 } } } });
    // Part 1 waits for machine 2 while it works part 2: no delay.
    EXPECT_EQ(DelayedStep(Routes, Works({ { 1, { { 1, 0, 2 } } }, { 2, { { 2, 0, 4 }, { 1, 4, 7 } } } })), "");
    // Machine 2 idles from 0 to 3 while part 2 is ready.
    EXPECT_NE(DelayedStep(Routes, Works({ { 1, { { 1, 0, 2 } } }, { 2, { { 1, 2, 5 }, { 2, 5, 9 } } } })), "");
    // Machine 2 is busy from 0 to 4 and idle from 4 to 5 while part 1 is ready.
    EXPECT_NE(DelayedStep(Routes, Works({ { 1, { { 1, 0, 2 } } }, { 2, { { 2, 0, 4 }, { 1, 5, 8 } } } })), "");
}

TEST(ScheduleByRule, EveryRuleGivesASoundNonDelayScheduleOfEveryClassicInstance)
{
    const auto Instances = ClassicInstances();
    ASSERT_EQ(Instances.size(), 24u);
    for (const TClassicInstance& Instance : Instances) {
        const TShopRoutes& Routes = Instance.Routes;
        for (const TDispatchRule Rule : DispatchRules) {
            const std::string What = Instance.Name + ", " + std::string(RuleCode(Rule));
            const TRuleResult R = ScheduleByRule(Routes, Rule);
            ASSERT_EQ(R.Refusal, "") << What;
            EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "") << What;
            EXPECT_EQ(DelayedStep(Routes, R.Schedule), "") << What;
            EXPECT_GE(R.BatchTime, Instance.Optimum) << What;
            EXPECT_EQ(R.BatchTime, R.Schedule.Makespan()) << What;
            // A non-delay schedule is semi-active: its own order gives it back unchanged.
            const TSequenceSchedule Again = EvaluateSequence(Routes, SequenceOf(R.Schedule));
            EXPECT_EQ(Written(Again.Schedule), Written(R.Schedule)) << What;
        }
    }
}
