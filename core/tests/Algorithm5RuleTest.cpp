/*
 * Checks, on small hand-built models, which step becomes a part's bottleneck and which waiting
 * part a machine is given next. Most selection tests go through DispatchOrder, which asks for one
 * part after another and marks each as queued, so it changes the model it is given. The last test
 * compares the rule with IsCandidate on random shops. Parts and machines count from 1 in routes
 * and expectations, but from 0 in calls to the rule and in Model.Parts.
 */
#include "Algorithm5Rule.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

TEST(FindBottlenecks, FirstLongestStepWins)
{
    // Bottleneck is a step's place in the route counted from 1, so 4, 7, 7, 2 gives 2, the earlier
    // of the equal sevens. A part without steps gets 0.
    struct Case {
        std::vector<int> Times;
        int Bottleneck;
    };
    const Case Cases[] = {
        { { 4, 7, 7, 2 }, 2 },
        { { 5 }, 1 },
        { { 1, 1, 1, 1, 1, 1, 1, 1, 1, 9 }, 10 },
        { { 0, 0, 0 }, 1 }, // all equally long: the first
        { { 0, 0, 5 }, 3 },
        { {}, 0 },
    };
    for (const auto& C : Cases) {
        ShopModel Model;
        TPartRec& Part = Model.Parts[4];
        Part.Bottleneck = 99; // nothing stale may survive a scan
        std::unique_ptr<TOperation>* Tail = &Part.First;
        for (int T : C.Times) {
            *Tail = std::make_unique<TOperation>();
            (*Tail)->Time = T;
            // Tail is the link the next step hangs on, so the first step needs no special case and
            // an empty Times leaves First null.
            Tail = &(*Tail)->Next;
        }
        FindBottlenecks(Model);
        EXPECT_EQ(Part.Bottleneck, C.Bottleneck) << ::testing::PrintToString(C.Times);
    }
}

namespace {

// Repeatedly asks for the machine's next part and queues it, as the dispatch step does.
std::vector<int> DispatchOrder(ShopModel& Model, int Machine, bool UsePriorities)
{
    std::vector<int> Order;
    for (int P; (P = SelectNextPart(Model, Machine - 1, UsePriorities)) != NoPart(Model);) {
        Order.push_back(P + 1);
        // A queued part is no longer eligible, which is what moves the loop on to the next part
        // and finally to NoPart.
        Model.Parts[P].State = psQueued;
    }
    return Order;
}

// Parts 1, 2, 3 wait for machine 1 with bottlenecks 1, 2, 2 and waiting times 3, 8, 5.
void ThreeWaitingParts(ShopModel& Model)
{
    AddRoute(Model, 1, { { 1, 3 }, { 2, 1 } });
    AddRoute(Model, 2, { { 1, 8 }, { 2, 9 } });
    AddRoute(Model, 3, { { 1, 5 }, { 2, 6 } });
    // Set by hand because FindBottlenecks is not run here. The values match the longest steps: 3
    // over 1 gives step 1, 9 over 8 and 6 over 5 give step 2.
    Model.Parts[0].Bottleneck = 1;
    Model.Parts[1].Bottleneck = 2;
    Model.Parts[2].Bottleneck = 2;
}

} // namespace

TEST(SelectNextPart, PrioritiesThenTheSmallestTimeRecordedSoFar)
{
    ShopModel Model;
    ThreeWaitingParts(Model);
    // Part 1 has the shortest wait but comes last, since it already stands at its bottleneck. Part
    // 2 with 8 precedes part 3 with 5, so the rule is not a plain sort by time while part 1 is
    // free.
    EXPECT_EQ(DispatchOrder(Model, 1, true), (std::vector<int>{ 2, 3, 1 }));

    ShopModel WithoutPart1;
    ThreeWaitingParts(WithoutPart1);
    // With part 1 out of the choice its time of 3 no longer plays a part, and the same two parts
    // come out the other way round, 5 before 8.
    WithoutPart1.Parts[0].State = psBusy;
    EXPECT_EQ(DispatchOrder(WithoutPart1, 1, true), (std::vector<int>{ 3, 2 }));
}

TEST(SelectNextPart, WithoutPrioritiesTakesPartsInNumberOrder)
{
    ShopModel Model;
    ThreeWaitingParts(Model);
    EXPECT_EQ(DispatchOrder(Model, 1, false), (std::vector<int>{ 1, 2, 3 }));
}

TEST(SelectNextPart, AllPriorityZeroGivesTheFirstSmallestTime)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 2, 4 } });
    AddRoute(Model, 2, { { 2, 2 } });
    AddRoute(Model, 3, { { 2, 2 } });
    EXPECT_EQ(DispatchOrder(Model, 2, true), (std::vector<int>{ 2, 3, 1 }));
}

TEST(SelectNextPart, PassesOverPartsThatCannotBeTaken)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 1, 3 } });
    AddRoute(Model, 2, { { 1, 3 } });
    AddRoute(Model, 3, { { 1, 3 } });
    // Machines 11 and 0 lie just outside the shop on either side, so no index in the loop below
    // may pick up parts 4 and 5.
    AddRoute(Model, 4, { { 11, 3 } });
    AddRoute(Model, 5, { { 0, 3 } });
    Model.Parts[0].State = psQueued;
    Model.Parts[1].State = psBusy;
    Model.Parts[2].Current = nullptr; // route done
    for (bool Priorities : { false, true }) {
        for (int M = 0; M < MachineCount; ++M)
            EXPECT_EQ(SelectNextPart(Model, M, Priorities), NoPart(Model)) << "machine index " << M;
    }
}

TEST(IsCandidate, IsExactlyTheSetTheRuleChoosesFrom)
{
    // Shops in every state a dispatch step can meet: parts free, queued or busy, at any step or done, some held
    // at a machine outside the shop. Whatever the rule's order, it gives a machine its candidates and no others.
    std::mt19937 Rng(20261217);
    auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    for (int Instance = 0; Instance < 300; ++Instance) {
        ShopModel Model;
        for (int P = 1; P <= PartCount; ++P)
            for (int K = 0, Steps = Pick(0, 3); K < Steps; ++K)
                AddRoute(Model, P, { { Pick(0, 11), Pick(0, 4) } });
        // Done while every part is at its first step. The loop below then moves Current, so a
        // bottleneck can lie behind, at or ahead of the step a part waits for.
        FindBottlenecks(Model);
        for (auto& Part : Model.Parts) {
            for (int Skip = Pick(0, 3); Skip > 0 && Part.Current; --Skip)
                Part.Current = Part.Current->Next.get();
            Part.State = static_cast<TPartState>(Pick(0, 2));
        }
        for (bool Priorities : { false, true })
            for (int M = 1; M <= MachineCount; ++M) {
                SCOPED_TRACE(::testing::Message()
                    << "instance " << Instance << ", priorities " << Priorities << ", machine " << M);
                std::vector<int> Candidates;
                for (int P = 0; P < PartCount; ++P)
                    if (IsCandidate(Model, P, M - 1))
                        Candidates.push_back(P + 1);
                // DispatchOrder leaves the parts it chose queued, so the states are saved here and
                // put back after the comparison. Otherwise later machines and the second priority
                // setting would meet a different shop.
                std::array<TPartState, PartCount> States{};
                for (int P = 0; P < PartCount; ++P)
                    States[static_cast<std::size_t>(P)] = Model.Parts[P].State;
                std::vector<int> Chosen = DispatchOrder(Model, M, Priorities);
                // Only membership matters here. Candidates is already in ascending order, and a
                // part chosen twice would still show as a difference.
                std::sort(Chosen.begin(), Chosen.end());
                ASSERT_EQ(Chosen, Candidates);
                for (int P = 0; P < PartCount; ++P)
                    Model.Parts[P].State = States[static_cast<std::size_t>(P)];
            }
    }
}
