/*
 * Checks that a given order of parts on each machine is turned into the right schedule, slack and
 * refusals, that a single work can be moved within its machine, and that an order survives being
 * written as text and read back. Small shops carry results worked out by hand, while random shops
 * are compared with an independent reference that finds circles by search and start times by
 * repeated relaxation. Orders and routes hold numbers from 0, but tables, messages and text use
 * numbers from 1, so the helpers convert between the two. An order lists only parts, so a part
 * standing twice on one machine means its first and then its second visit there. Refused input is
 * expected to leave an empty schedule or sequence, or for a move the order as it was.
 */
#include "TSequence.h"
#include "ClassicInstances.h"
#include "FileSystem.h"
#include "RoutesFixture.h"
#include "SequenceFile.h"
#include "Simulate.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// Part 2 comes back to machine 1; part 3 begins with a step of time 0.
TShopRoutes ZeroTimeAndSecondVisit()
{
    // Each part is followed by its steps as machine and time: part 2 works 2 on machine 1, then 4
    // on machine 3, then 1 on machine 1 again.
    return Shop(
        { { 1, { { 1, 3 }, { 2, 2 } } }, { 2, { { 1, 2 }, { 3, 4 }, { 1, 1 } } }, { 3, { { 2, 0 }, { 1, 4 } } } });
}

// Every machine (1-based) with its parts (1-based) in order.
TSequence Orders(std::initializer_list<std::pair<int, std::vector<int>>> Machines)
{
    // Machines that are not listed keep an empty order. A part may be repeated, and its position
    // among its own repeats tells which visit is meant.
    TSequence Sequence;
    for (const auto& [Machine, Parts] : Machines)
        for (const int P : Parts)
            Sequence.Machines[Machine - 1].push_back(P - 1);
    return Sequence;
}

// Machine 1 works parts 1, 3, 2 and 2 again; machine 2 parts 3 and 1; machine 3 part 2.
TSequence HandOrder()
{
    return Orders({ { 1, { 1, 3, 2, 2 } }, { 2, { 3, 1 } }, { 3, { 2 } } });
}

// A circle's refusal names two or more machines, each once, each with an order of two different parts that the
// sequence has on that machine.
void ExpectOrdersThatHold(const std::string& Refusal, const TSequence& Sequence, int Instance)
{
    // The expected text is spelled out here rather than taken from the code under test, so a
    // change of wording shows up as a failure.
    const std::string Lead = "Станки ждут друг друга по кругу: ";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The ASSERT leaves only this helper; the calling test goes on with its next instance.
    ASSERT_EQ(Refusal.rfind(Lead, 0), 0u) << "instance " << Instance << ": " << Refusal;
    const std::string Orders = Refusal.substr(Lead.size());
    const std::regex Order("станок (\\d+): деталь (\\d+) раньше детали (\\d+)");
    std::set<int> Machines;
    // Collects the matched orders joined by "; ". Comparing it with the whole text at the end
    // catches anything the regex search would silently skip, such as stray words or another
    // separator.
    std::string Rebuilt;
    for (std::sregex_iterator It(Orders.begin(), Orders.end(), Order), End; It != End; ++It) {
        // Messages count from 1 and the sequence from 0, so each of the three numbers is lowered
        // by one before it is used.
        const int M = std::stoi((*It)[1]) - 1;
        const int Before = std::stoi((*It)[2]) - 1;
        const int After = std::stoi((*It)[3]) - 1;
        Rebuilt += (Rebuilt.empty() ? "" : "; ") + It->str();
        EXPECT_TRUE(Machines.insert(M).second) << "instance " << Instance << ": " << Refusal;
        EXPECT_NE(Before, After) << "instance " << Instance << ": " << Refusal;
        const auto& Parts = Sequence.Machines[static_cast<size_t>(M)];
        // The search for the later part begins at the first place of the earlier one, so with
        // repeated visits it is enough that some visit of the one precedes some visit of the
        // other. If the earlier part is not on the machine, both searches give the end and the
        // check fails.
        const auto First = std::find(Parts.begin(), Parts.end(), Before);
        EXPECT_NE(std::find(First, Parts.end(), After), Parts.end()) << "instance " << Instance << ": " << Refusal;
    }
    EXPECT_EQ(Rebuilt, Orders) << "instance " << Instance;
    // A single machine cannot close a circle here: its own order is a line, and the route steps
    // lead back to it only through another machine's order or in the order of the part's visits.
    EXPECT_GE(Machines.size(), 2u) << "instance " << Instance << ": " << Refusal;
}

// A reference worked out without the evaluator's graph: which step a work is, the circle found by a plain search,
// and earliest starts by relaxing every arc until nothing changes.
class TReference {
public:
    // Turns every entry of a machine's order into a route step once, so the other methods need not
    // count visits. For the hand order, machine 1 becomes (0,0), (2,1), (1,0), (1,2): the two
    // entries of part 2 are its steps 0 and 2. The routes are kept by reference and must outlive
    // this object.
    TReference(const TShopRoutes& Routes, const TSequence& Sequence)
        : FRoutes(Routes)
    {
        for (int M = 0; M < MachineCount; ++M) {
            // Counts per machine how often each part has come up so far; it starts again at zero
            // for the next machine because visits are numbered within one machine.
            std::array<int, PartCount> Seen{};
            for (const int P : Sequence.Machines[M])
                FOnMachine[M].push_back({ P, StepOf(P, M, Seen[P]++) });
        }
    }

    // The route step (part, index) of the Index-th work of Machine.
    std::pair<int, int> Work(int Machine, size_t Index) const { return FOnMachine[Machine][Index]; }

    // Depth-first search along the arcs "must finish before". Meeting a step that is still on the
    // current path closes a circle; a step already done leads to none and is not searched again.
    // Times play no part, so circles of zero-time works are found too.
    bool HasCircle() const
    {
        std::map<std::pair<int, int>, int> State; // 1 on the search path, 2 done
        std::function<bool(std::pair<int, int>)> Reaches = [&](std::pair<int, int> Step) {
            // The reference stays valid while deeper calls add entries, since inserting into a
            // std::map does not move its elements.
            int& S = State[Step];
            if (S == 1)
                return true;
            if (S == 2)
                return false;
            S = 1;
            for (const auto& Next : Successors(Step))
                if (Reaches(Next))
                    return true;
            State[Step] = 2;
            return false;
        };
        // Every step is tried as a start, because a circle need not be reachable from the first
        // one.
        for (int P = 0; P < PartCount; ++P)
            for (int K = 0; K < static_cast<int>(FRoutes[P].size()); ++K)
                if (Reaches({ P, K }))
                    return true;
        return false;
    }

    // Earliest starts, one step held back to start no sooner than Release; and the batch's end.
    std::map<std::pair<int, int>, int> Starts(std::pair<int, int> Held = { -1, -1 }, int Release = 0) const
    {
        // Sweeps over all works until a whole sweep changes nothing. Starts begin at 0 and only
        // grow, so the result is the earliest one. With a circle containing any positive time the
        // starts would grow on and on, so HasCircle must have answered false first.
        std::map<std::pair<int, int>, int> Start;
        for (bool Changed = true; Changed;) {
            Changed = false;
            for (int M = 0; M < MachineCount; ++M)
                for (size_t I = 0; I < FOnMachine[M].size(); ++I) {
                    const auto Step = FOnMachine[M][I];
                    // The default Held of (-1,-1) equals no real step, so nothing is held back.
                    // Release is only a lower bound: the predecessors below can still push the
                    // start later.
                    int S = Step == Held ? Release : 0;
                    if (Step.second > 0)
                        S = std::max(S, Finish(Start, { Step.first, Step.second - 1 }));
                    if (I > 0)
                        S = std::max(S, Finish(Start, FOnMachine[M][I - 1]));
                    // Reading through the index also creates the entry, so after the first sweep
                    // each work is in the map, even one that starts at 0. Callers rely on this
                    // when they look steps up with at().
                    if (S != Start[Step]) {
                        Start[Step] = S;
                        Changed = true;
                    }
                }
        }
        return Start;
    }

    // Gives 0 when there are no works, or when all of them take no time.
    int Makespan(const std::map<std::pair<int, int>, int>& Start) const
    {
        int End = 0;
        for (const auto& [Step, S] : Start)
            End = std::max(End, Finish(Start, Step));
        return End;
    }

    int Finish(const std::map<std::pair<int, int>, int>& Start, std::pair<int, int> Step) const
    {
        const auto It = Start.find(Step);
        // During the first sweep a predecessor may not have an entry yet; it counts as starting at
        // 0, and a later sweep corrects the works that follow it.
        return (It == Start.end() ? 0 : It->second) + FRoutes[Step.first][Step.second].Time;
    }

private:
    // Visit counts down only on steps that are on Machine, because the comparison before it stops
    // the evaluation otherwise. For part 2's second visit to machine 1, Visit is 1: step 0 lowers
    // it to 0, step 1 is on machine 3 and is passed over, step 2 is returned. -1 means the route
    // has no such visit.
    int StepOf(int Part, int Machine, int Visit) const
    {
        for (int K = 0; K < static_cast<int>(FRoutes[Part].size()); ++K)
            if (FRoutes[Part][K].Machine == Machine && Visit-- == 0)
                return K;
        return -1;
    }

    // A step has at most two direct successors: the next step of its part and the next work on its
    // machine. Both may be the same step when a part works twice in a row on one machine, which
    // does the search no harm.
    std::vector<std::pair<int, int>> Successors(std::pair<int, int> Step) const
    {
        std::vector<std::pair<int, int>> Next;
        if (Step.second + 1 < static_cast<int>(FRoutes[Step.first].size()))
            Next.push_back({ Step.first, Step.second + 1 });
        const auto& Order = FOnMachine[FRoutes[Step.first][Step.second].Machine];
        const auto It = std::find(Order.begin(), Order.end(), Step);
        if (It + 1 < Order.end())
            Next.push_back(*(It + 1));
        return Next;
    }

    // Held by reference, not copied.
    const TShopRoutes& FRoutes;
    // For each machine, its works in order as (part, step), both counted from 0.
    std::array<std::vector<std::pair<int, int>>, MachineCount> FOnMachine;
};

} // namespace

TEST(EvaluateSequence, GivesTheSemiActiveScheduleAndItsCriticalWorksAsWorkedByHand)
{
    const TSequenceSchedule R = EvaluateSequence(ZeroTimeAndSecondVisit(), HandOrder());
    // An ASSERT, since the schedule and slack below mean nothing if the order was refused.
    ASSERT_EQ(R.Refusal, "");
    // Part 3 waits behind part 1 on machine 1; part 2's second visit waits for its step on machine 3.
    EXPECT_EQ(Written(R.Schedule),
        "machine 1: part 1 0-3, part 3 3-7, part 2 7-9, part 2 13-14\n"
        "machine 2: part 3 0-0, part 1 3-5\n"
        "machine 3: part 2 9-13\n");
    EXPECT_EQ(R.BatchTime, 14);
    // The chain part 1, part 3, part 2 on machine 1, machine 3, machine 1 is critical. Part 3's zero-time step could
    // start as late as 3, part 1's last step as late as 12.
    const std::vector<std::vector<int>> Slack = { { 0, 0, 0, 0 }, { 3, 9 }, { 0 }, {}, {}, {}, {}, {}, {}, {} };
    EXPECT_EQ(R.Slack, Slack);
    // Critical goes with the zero slack above: part 3 on machine 1 has slack 0, while its
    // zero-time step on machine 2 could wait 3.
    EXPECT_TRUE(R.Critical(0, 1));
    EXPECT_FALSE(R.Critical(1, 0));

    // Nothing to do: nothing scheduled, and a batch time of 1 as after a run.
    const TSequenceSchedule Empty = EvaluateSequence(TShopRoutes{}, TSequence{});
    EXPECT_EQ(Empty.Refusal, "");
    EXPECT_EQ(Empty.BatchTime, 1);
    // The makespan really is 0 here; only the batch time is raised to 1.
    EXPECT_EQ(Empty.Schedule.Makespan(), 0);
}

TEST(EvaluateSequence, RefusesACircleNamingTheMachineOrdersThatCloseIt)
{
    struct Case {
        const char* What;
        TShopRoutes Routes;
        TSequence Sequence;
        std::string Refusal;
    };
    const std::string Lead = "Станки ждут друг друга по кругу: ";
    // In the first case part 1 on machine 1 waits for part 2 there, which waits for its own step
    // on machine 2, which waits for part 1 on machine 2, which waits for part 1 on machine 1. The
    // message names only the machine orders of such a circle, not the route steps between them,
    // and lists the machines in rising number.
    const Case Cases[] = {
        { "two parts crossing", Shop({ { 1, { { 1, 1 }, { 2, 1 } } }, { 2, { { 2, 1 }, { 1, 1 } } } }),
            Orders({ { 1, { 2, 1 } }, { 2, { 1, 2 } } }),
            Lead + "станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2" },
        { "three machines round",
            Shop({ { 1, { { 1, 1 }, { 2, 1 } } }, { 2, { { 2, 1 }, { 3, 1 } } }, { 3, { { 3, 1 }, { 1, 1 } } } }),
            Orders({ { 1, { 3, 1 } }, { 2, { 1, 2 } }, { 3, { 2, 3 } } }),
            Lead
                + "станок 1: деталь 3 раньше детали 1; станок 2: деталь 1 раньше детали 2; станок 3: деталь 2 раньше "
                  "детали 3" },
        // Machine 1 waits for the circle without being on it.
        { "a machine waiting for a circle",
            Shop({ { 1, { { 2, 1 }, { 1, 1 } } }, { 2, { { 3, 1 }, { 2, 1 } } }, { 3, { { 2, 1 }, { 3, 1 } } } }),
            Orders({ { 1, { 1 } }, { 2, { 2, 3, 1 } }, { 3, { 3, 2 } } }),
            Lead + "станок 2: деталь 2 раньше детали 3; станок 3: деталь 3 раньше детали 2" },
        // Only zero times: the circle is still a circle, though no time would ever pass.
        { "zero times", Shop({ { 1, { { 1, 0 }, { 2, 0 } } }, { 2, { { 2, 0 }, { 1, 0 } } } }),
            Orders({ { 1, { 2, 1 } }, { 2, { 1, 2 } } }),
            Lead + "станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2" },
        // Part 2's second visit to machine 1 waits for machine 3, where part 1 must first have been on machine 1.
        { "through a second visit", Shop({ { 1, { { 1, 1 }, { 3, 1 } } }, { 2, { { 1, 1 }, { 3, 1 }, { 1, 1 } } } }),
            Orders({ { 1, { 2, 2, 1 } }, { 3, { 1, 2 } } }),
            Lead + "станок 1: деталь 2 раньше детали 1; станок 3: деталь 1 раньше детали 2" },
        // Part 1 stands first on machines 1 and 3 of the circle; machine 1 holds no order of two parts, and part 1
        // is named once on each of the two machines whose orders close the circle.
        { "one part at the front of two machines",
            Shop({ { 1, { { 2, 1 }, { 1, 1 }, { 3, 1 } } }, { 2, { { 3, 1 }, { 2, 1 } } } }),
            Orders({ { 1, { 1 } }, { 2, { 2, 1 } }, { 3, { 1, 2 } } }),
            Lead + "станок 2: деталь 2 раньше детали 1; станок 3: деталь 1 раньше детали 2" },
    };
    for (const Case& C : Cases) {
        const TSequenceSchedule R = EvaluateSequence(C.Routes, C.Sequence);
        EXPECT_EQ(R.Refusal, C.Refusal) << C.What;
        // A refusal must not come with a half-built schedule.
        EXPECT_EQ(R.Schedule.Makespan(), 0) << C.What;
    }
}

TEST(EvaluateSequence, RefusesAnOrderThatDoesNotFitTheRoutes)
{
    struct Case {
        const char* What;
        TShopRoutes Routes;
        TSequence Sequence;
        std::string Refusal;
    };
    const TShopRoutes Routes = ZeroTimeAndSecondVisit();
    // Starts each time from a fresh copy of the valid hand order and applies one change, so the
    // refusal can have no other cause.
    auto Changed = [](std::function<void(TSequence&)> Change) {
        TSequence S = HandOrder();
        Change(S);
        return S;
    };
    // Changes use numbers from 0 and messages numbers from 1: pushing 10 is refused as part 11,
    // and -5 as part -4. A part whose route never visits the machine gets another message than one
    // that comes there once too often.
    const Case Cases[] = {
        { "a work too many", Routes, Changed([](TSequence& S) { S.Machines[0].push_back(1); }),
            "Порядок работ: лишняя работа детали 2 на станке 1" },
        { "a part that never comes", Routes, Changed([](TSequence& S) { S.Machines[2].push_back(0); }),
            "Порядок работ: деталь 1 не работает на станке 3" },
        { "a work left out", Routes, Changed([](TSequence& S) { S.Machines[0].pop_back(); }),
            "Порядок работ: на станке 1 не хватает работы детали 2" },
        { "a machine left out", Routes, Changed([](TSequence& S) { S.Machines[2].clear(); }),
            "Порядок работ: на станке 3 не хватает работы детали 2" },
        { "part 11", Routes, Changed([](TSequence& S) { S.Machines[1].push_back(10); }),
            "Порядок работ: нет детали 11 на станке 2" },
        { "a negative part", Routes, Changed([](TSequence& S) { S.Machines[1][0] = -5; }),
            "Порядок работ: нет детали -4 на станке 2" },
        { "a negative time", Shop({ { 1, { { 1, -1 } } } }), Orders({ { 1, { 1 } } }), NegativeTimeMessage },
        { "machine 11", Shop({ { 1, { { 11, 1 } } } }), TSequence{},
            "деталь №1 идёт на станок №11, а станков только 10" },
        { "finishing at 1000000000", Shop({ { 1, { { 1, 600000000 } } }, { 2, { { 1, 400000000 } } } }),
            Orders({ { 1, { 1, 2 } } }), BatchTooLongMessage },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(EvaluateSequence(C.Routes, C.Sequence).Refusal, C.Refusal) << C.What;
    // The other side of the limit: 600000000 + 399999999 = 999999999 is still accepted, one time
    // unit below the refused case in the table.
    EXPECT_EQ(EvaluateSequence(
                  Shop({ { 1, { { 1, 600000000 } } }, { 2, { { 1, 399999999 } } } }), Orders({ { 1, { 1, 2 } } }))
                  .BatchTime,
        999999999);
}

TEST(EvaluateSequence, AgreesWithAPlainRelaxationOnRandomShops)
{
    // A fixed seed repeats the same shops on every run with the same standard library, so an
    // instance number in a failure message can be looked up again.
    std::mt19937 Random(20261216);
    auto Pick = [&](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); };
    int Circles = 0, Schedules = 0;
    for (int Instance = 0; Instance < 1500; ++Instance) {
        TShopRoutes Routes;
        TSequence Sequence;
        const int Machines = Pick(1, 3);
        for (int P = Pick(2, 4) - 1; P >= 0; --P)
            for (int K = Pick(1, 4); K > 0; --K) {
                // A time in three is zero; machines come back within a route.
                const int M = Pick(0, Machines - 1);
                Routes[P].push_back({ M, std::max(0, Pick(-2, 5)) });
                // The order gets one entry for each route step, so it fits the routes by
                // construction and a circle is the only reason left for a refusal.
                Sequence.Machines[M].push_back(P);
            }
        // Shuffling may swap two entries of one part, which changes nothing: visits are told apart
        // by position alone, so a part's visits never end up in the wrong order.
        for (auto& Order : Sequence.Machines)
            std::shuffle(Order.begin(), Order.end(), Random);

        const TSequenceSchedule R = EvaluateSequence(Routes, Sequence);
        const TReference Reference(Routes, Sequence);
        // This must come before Starts, whose relaxation need not end on a circle.
        if (Reference.HasCircle()) {
            ++Circles;
            ExpectOrdersThatHold(R.Refusal, Sequence, Instance);
            continue;
        }
        ++Schedules;
        ASSERT_EQ(R.Refusal, "") << "instance " << Instance;
        ASSERT_EQ(CheckSchedule(Routes, R.Schedule), "") << "instance " << Instance;
        const auto Start = Reference.Starts();
        const int Makespan = Reference.Makespan(Start);
        // A shop with only zero times has makespan 0 but batch time 1. The slack checks below
        // therefore compare with the makespan, not with the batch time.
        EXPECT_EQ(R.BatchTime, std::max(Makespan, 1)) << "instance " << Instance;
        for (int M = 0; M < MachineCount; ++M)
            for (size_t I = 0; I < R.Schedule.Machines[M].size(); ++I) {
                const auto Step = Reference.Work(M, I);
                const TScheduledWork& W = R.Schedule.Machines[M][I];
                EXPECT_EQ(W.Start, Start.at(Step)) << "instance " << Instance;
                // The slack is exactly how far the work can be held back without delaying the batch.
                const int Slack = R.Slack[M][I];
                // Holding the work back by its slack must keep the end, and one unit more must
                // move it, which together allow exactly one value. In the hand example part 1's
                // last step starts at 3 with slack 9: from 12 it ends at 14 with the batch, from
                // 13 it would end at 15.
                EXPECT_EQ(Reference.Makespan(Reference.Starts(Step, W.Start + Slack)), Makespan)
                    << "instance " << Instance;
                EXPECT_GT(Reference.Makespan(Reference.Starts(Step, W.Start + Slack + 1)), Makespan)
                    << "instance " << Instance;
            }
    }
    // Both kinds were met often enough to mean something.
    EXPECT_GT(Circles, 100) << Schedules;
    // Without these two lower bounds the test could pass while almost every shop fell into one
    // branch and the other went unchecked.
    EXPECT_GT(Schedules, 500) << Circles;
}

TEST(EvaluateSequence, TheOrderOfADispatchRunGivesItsScheduleBack)
{
    const auto Instances = ClassicInstances();
    ASSERT_EQ(Instances.size(), 24u);
    for (const TClassicInstance& Instance : Instances)
        for (const TOptionRun& Run : RunEveryOption(Instance.Routes)) {
            const std::string What
                = Instance.Name + (Run.UsePriorities ? ", priorities" : "") + (Run.UseQueues ? ", queues" : "");
            ASSERT_EQ(Run.Refusal, "") << What;
            // Only the order of works is kept; the times are dropped, so the evaluation has to
            // find them again by itself.
            const TSequence Sequence = SequenceOf(Run.Schedule);
            const TSequenceSchedule R = EvaluateSequence(Instance.Routes, Sequence);
            ASSERT_EQ(R.Refusal, "") << What;
            EXPECT_EQ(R.BatchTime, Run.BatchTime) << What;
            EXPECT_EQ(Written(R.Schedule), Written(Run.Schedule)) << What;
            // Some work ends the batch, and it is critical.
            bool CriticalEnd = false;
            for (int M = 0; M < MachineCount; ++M)
                for (size_t I = 0; I < R.Schedule.Machines[M].size(); ++I)
                    CriticalEnd
                        |= R.Schedule.Machines[M][I].Finish == R.BatchTime && R.Critical(M, static_cast<int>(I));
            EXPECT_TRUE(CriticalEnd) << What;

            // The same real orders also go through the text form and back, which covers far more
            // machines and parts than the hand order does.
            const TSequenceRead Back = ReadSequence(Instance.Routes, SequenceText(Sequence));
            EXPECT_EQ(Back.Refusal, "") << What;
            EXPECT_EQ(Back.Sequence, Sequence) << What;
        }
}

TEST(MoveWork, MovesOneWorkBeforeOrAfterAnotherOnItsMachine)
{
    const TShopRoutes Routes = ZeroTimeAndSecondVisit();
    struct Case {
        int From, To;
        bool After;
        std::vector<int> Machine1; // 1-based parts
    };
    // From and To are positions in the order before the move, counted from 0. Moving 0 to before 2
    // takes part 1 out of 1, 3, 2, 2 and puts it in front of the first part 2, giving 3, 1, 2, 2;
    // counting after the removal would give 3, 2, 1, 2.
    const Case Cases[] = {
        { 2, 0, false, { 2, 1, 3, 2 } }, { 0, 3, true, { 3, 2, 2, 1 } }, { 0, 2, false, { 3, 1, 2, 2 } },
        { 3, 1, true, { 1, 3, 2, 2 } }, // part 2's second visit to just after part 3: where it already is
        { 1, 1, false, { 1, 3, 2, 2 } }, { 1, 0, true, { 1, 3, 2, 2 } },
        { 3, 2, false, { 1, 3, 2, 2 } }, // the second visit just before the first: the order stays
        { 3, 1, false, { 1, 2, 3, 2 } }, // the second visit before part 3: the first visit now comes after it
    };
    for (const Case& C : Cases) {
        const TSequenceEdit Edit = MoveWork(Routes, HandOrder(), 0, C.From, C.To, C.After);
        EXPECT_EQ(Edit.Refusal, "") << C.From << (C.After ? " after " : " before ") << C.To;
        // Only machine 1 is replaced in the expected order, so the comparison also proves that the
        // other machines were left alone.
        TSequence Expected = HandOrder();
        Expected.Machines[0].clear();
        for (const int P : C.Machine1)
            Expected.Machines[0].push_back(P - 1);
        EXPECT_EQ(Edit.Sequence, Expected) << C.From << (C.After ? " after " : " before ") << C.To;
    }

    // Part 1 before part 2 on machine 2 closes a circle: refused, and the order stays.
    const TShopRoutes Crossing = Shop({ { 1, { { 1, 1 }, { 2, 1 } } }, { 2, { { 2, 1 }, { 1, 1 } } } });
    const TSequence Before = Orders({ { 1, { 2, 1 } }, { 2, { 2, 1 } } });
    // The starting order must be workable, or the refusal below would not show that the move
    // caused it.
    ASSERT_EQ(EvaluateSequence(Crossing, Before).Refusal, "");
    // On machine 2 the work at position 1, part 1, goes before the one at position 0, part 2. That
    // gives 1, 2 there against 2, 1 on machine 1, the two crossing orders.
    const TSequenceEdit Circle = MoveWork(Crossing, Before, 1, 1, 0, false);
    EXPECT_EQ(Circle.Refusal,
        "Станки ждут друг друга по кругу: станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2");
    EXPECT_EQ(Circle.Sequence, Before);

    // The positions lie just outside the valid ranges: machine 1 has four works, so 4 is one past
    // the last, and 10 is one past the last machine index. Only the presence of a refusal is
    // checked, not its words.
    const std::tuple<int, int, int> OffTheMachine[] = { { 0, 4, 0 }, { 0, 0, -1 }, { 10, 0, 0 }, { -1, 0, 0 } };
    for (const auto& [Machine, From, To] : OffTheMachine) {
        const TSequenceEdit Bad = MoveWork(Routes, HandOrder(), Machine, From, To, false);
        EXPECT_NE(Bad.Refusal, "") << Machine << " " << From << " " << To;
        EXPECT_EQ(Bad.Sequence, HandOrder());
    }
}

TEST(SequenceText, WritesOneLinePerWorkingMachineAndReadsItBack)
{
    EXPECT_EQ(SequenceText(HandOrder()), "1: 1 3 2 2\n2: 3 1\n3: 2\n");
    // Machines without work get no line, so an empty sequence is an empty text.
    EXPECT_EQ(SequenceText(TSequence{}), "");
    const TSequenceRead Back = ReadSequence(ZeroTimeAndSecondVisit(), SequenceText(HandOrder()));
    EXPECT_EQ(Back.Refusal, "");
    EXPECT_EQ(Back.Sequence, HandOrder());
}

TEST(ReadSequence, TakesCommentsBlankLinesAndWindowsLineEndsAndRefusesBadLinesNamingThem)
{
    const TShopRoutes Routes = ZeroTimeAndSecondVisit();
    struct Case {
        const char* Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "\xEF\xBB\xBF# Порядок работ\r\n\r\n3: 2\r\n  1:1 3\t2 2  \r\n   \r\n  # 2: 1 3\r\n2 :3 1", "" },
        { "1: 1 3 2 2\n2: 3 1\n3: 2\n4:\n", "" },
        { "1 1 3 2 2", "Строка 1: ожидается «станок: детали по порядку», например «3: 2 1 3»" },
        { "\n: 1 3 2 2", "Строка 2: ожидается «станок: детали по порядку», например «3: 2 1 3»" },
        { "станок 1: 1 3 2 2", "Строка 1: ожидается «станок: детали по порядку», например «3: 2 1 3»" },
        { "1 2: 1", "Строка 1: ожидается «станок: детали по порядку», например «3: 2 1 3»" },
        { "11: 1", "Строка 1: нет станка 11" },
        { "0: 1", "Строка 1: нет станка 0" },
        { "99999999999999999999: 1", "Строка 1: нет станка 99999999999999999999" },
        { "1: 1 3 2 2\n# again\n01: 1 3 2 2", "Строка 3: станок 1 уже был в строке 1" },
        { "1: 1 a 2 2", "Строка 1: «a» — не номер детали" },
        { "1: 1 -3", "Строка 1: «-3» — не номер детали" },
        { "1: 1,3,2,2", "Строка 1: «1,3,2,2» — не номер детали" },
        // Bytes of a program are named, not shown.
        { "1: 1 \x7f"
          "ELF\x02\x01 2",
            "Строка 1: двоичные данные — не номер детали" },
        { "1: 1 3 2 2 11", "Строка 1: нет детали 11" },
        { "1: 0", "Строка 1: нет детали 0" },
        { "\n\n\n3: 1", "Строка 4: деталь 1 не работает на станке 3" },
        { "1: 1 3 2 2 2", "Строка 1: лишняя работа детали 2 на станке 1" },
        { "1: 1 3 2", "Строка 1: на станке 1 не хватает работы детали 2" },
        { "2: 3 1\n1:", "Строка 2: на станке 1 не хватает работы детали 1" },
        { "1: 1 3 2 2\n3: 2", "Нет строки для станка 2" },
        { "", "Нет строки для станка 1" },
    };
    for (const Case& C : Cases) {
        const TSequenceRead Read = ReadSequence(Routes, C.Text);
        EXPECT_EQ(Read.Refusal, C.Refusal) << C.Text;
        // A refused text gives an empty sequence, even when earlier lines were good.
        EXPECT_EQ(Read.Sequence, C.Refusal.empty() ? HandOrder() : TSequence{}) << C.Text;
    }
    EXPECT_EQ(ReadSequence(TShopRoutes{}, "# nothing to do\n").Refusal, "");
    // The text fits the route here; it is the negative time in the route that is refused.
    EXPECT_EQ(ReadSequence(Shop({ { 1, { { 1, -1 } } } }), "1: 1").Refusal, NegativeTimeMessage);
}

TEST(ReadSequence, StopsReadingAtTheFirstRefusedLine)
{
    const TShopRoutes Routes = ZeroTimeAndSecondVisit();
    struct Case {
        std::string Text;
        std::string Refusal;
        std::streamoff ReadTo; // where the stream stands afterwards; -1 at the text's end
    };
    const std::string Good = "1: 1 3 2 2\n2: 3 1\n3: 2\n";
    // The refused second line ends at byte 17: 11 bytes for the first line and 6 for "2: 99", line
    // ends included. The 5000 bytes after it would move the position if reading went on.
    const Case Cases[] = {
        { "1: 1 3 2 2\n2: 99\n3: 2\n" + std::string(5000, '#'), "Строка 2: нет детали 99", 17 },
        { "x\r\n" + Good, "Строка 1: ожидается «станок: детали по порядку», например «3: 2 1 3»", 3 },
        { Good + "# the end", "", -1 },
    };
    for (const Case& C : Cases) {
        std::istringstream In(C.Text);
        EXPECT_EQ(ReadSequence(Routes, In).Refusal, C.Refusal) << C.Text.substr(0, 20);
        const std::streamoff End = static_cast<std::streamoff>(C.Text.size());
        // tellg gives -1 on a failed stream, so the accepted text also has to leave the stream
        // usable, not just read to its end.
        EXPECT_EQ(static_cast<std::streamoff>(In.tellg()), C.ReadTo < 0 ? End : C.ReadTo) << C.Text.substr(0, 20);
    }
}

TEST(ReadSequence, RefusesMoreThanAMegabyteAndAFileThatLargeUnread)
{
    const TShopRoutes Routes = ZeroTimeAndSecondVisit();
    const std::string Good = "1: 1 3 2 2\n2: 3 1\n3: 2\n";
    const std::string TooLarge = "файл больше 1 МБ, это не последовательность";
    // A sequence padded with comments to the limit is read; one byte more is refused.
    const std::string Full = Good + "#" + std::string(SequenceFileLimit - Good.size() - 2, ' ') + "\n";
    ASSERT_EQ(Full.size(), SequenceFileLimit);
    EXPECT_EQ(ReadSequence(Routes, Full).Refusal, "");
    // The added byte would only begin another comment, so nothing but the size can be the reason
    // for the refusal.
    EXPECT_EQ(ReadSequence(Routes, Full + "#").Refusal, TooLarge);

    TTempDir Dir;
    const std::string Path = Dir.File("порядок.seq");
    WriteBytes(Path, Good);
    const std::optional<TSequenceRead> Read = ReadSequenceFile(Routes, Path);
    // The optional is empty only when there was nothing to read; a file that was read but refused
    // still gives a value with its Refusal set. The ASSERT guards the dereferences below.
    ASSERT_TRUE(Read);
    EXPECT_EQ(Read->Refusal, "");
    EXPECT_EQ(Read->Sequence, HandOrder());
    // A large file is refused by its size alone: these 2 MB are never read.
    std::filesystem::resize_file(PathFromUtf8(Path), 2 * SequenceFileLimit);
    // The good sequence still stands at the front of the enlarged file, yet the file is refused as
    // a whole.
    EXPECT_EQ(ReadSequenceFile(Routes, Path)->Refusal, TooLarge);
    // No file, a folder: nothing to read.
    EXPECT_FALSE(ReadSequenceFile(Routes, Dir.File("нет.seq")));
    EXPECT_FALSE(ReadSequenceFile(Routes, Dir.Path().string()));
}
