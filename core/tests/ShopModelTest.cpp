/*
 * Checks the shop model without running a simulation: a machine's ring queue, the release of a
 * model's lists, and the start state. Queue positions are set by hand, because a full and an empty
 * queue both have head and tail equal and only QueueEmpty tells them apart.
 */
#include "ShopModel.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

TEST(RingQueue, HoldsEveryPartOfTheShopFromAnyStartingPositionInArrivalOrder)
{
    // The tables' ten parts, and a larger shop whose queue has a place per part as well.
    for (const int Parts : { PartCount, 13 }) {
        for (int Start = 0; Start < Parts; ++Start) {
            ShopModel Model(Parts, 1);
            TMachineRec& M = Model.Machines[0];
            M.QueueHead = M.QueueTail = Start;
            // 3 shares no factor with 10 or 13, so each part is queued exactly once: with ten
            // parts 0, 3, 6, 9, 2, 5, 8, 1, 4, 7.
            for (int P = 0; P < Parts; ++P)
                M.Enqueue((P * 3) % Parts);
            EXPECT_FALSE(M.QueueEmpty()) << "start " << Start;
            EXPECT_EQ(M.QueueHead, M.QueueTail);
            for (int P = 0; P < Parts; ++P)
                EXPECT_EQ(M.Dequeue(), (P * 3) % Parts) << Parts << " parts, start " << Start;
            EXPECT_TRUE(M.QueueEmpty());
        }
    }
}

TEST(FreeModel, EmptiesEveryListAndIsHarmlessTwice)
{
    ShopModel Model;
    // A model that has no routes or work yet must survive the call too.
    FreeModel(Model);
    AddRoute(Model, 1, { { 1, 3 }, { 2, 4 } });
    AddWork(Model, 1, { 1, 0, 3 });
    Model.Machines[0].QueueHead = 4;
    Model.Parts[0].Bottleneck = 2;
    FreeModel(Model);
    FreeModel(Model);
    EXPECT_EQ(Model.Parts[0].First, nullptr);
    EXPECT_EQ(Model.Machines[0].First, nullptr);
    EXPECT_EQ(Model.Machines[0].Last, nullptr);
    // What a run recomputes or must keep is left alone.
    EXPECT_EQ(Model.Machines[0].QueueHead, 4);
    EXPECT_EQ(Model.Parts[0].Bottleneck, 2);
}

TEST(InitModel, SetsTheStartState)
{
    ShopModel Model;
    Model.Machines[3].QueueHead = 7;
    Model.Machines[3].QueueTail = 7;
    InitModel(Model);
    EXPECT_EQ(Model.BatchTime, 1);
    EXPECT_TRUE(Model.ShowPlaceholder);
    EXPECT_EQ(Model.MachinesUsed, 0);
    EXPECT_EQ(Model.Machines[3].QueueHead, 0);
    EXPECT_EQ(Model.Machines[3].QueueTail, 0);
}
