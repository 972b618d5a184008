#include "Algorithm5Rule.h"

void FindBottlenecks(ShopModel& Model)
{
    for (auto& Part : Model.Parts) {
        // The first of equally long steps wins, so a part whose times are all 0 has its bottleneck at step 1.
        Part.Bottleneck = Part.First ? 1 : 0;
        int Position = 1;
        int Longest = 0;
        for (const TOperation* Op = Part.First.get(); Op; Op = Op->Next.get(), ++Position)
            if (Op->Time > Longest) {
                Longest = Op->Time;
                Part.Bottleneck = Position;
            }
    }
}

int SelectNextPart(const ShopModel& Model, int Machine, bool UsePriorities)
{
    int Result = NoPart(Model);
    int BestPriority = 0;
    int BestTime = TimeInfinity;
    for (int I = 0; I < NoPart(Model); ++I) {
        if (!IsCandidate(Model, I, Machine))
            continue;
        const TPartRec& Part = Model.Parts[static_cast<size_t>(I)];
        if (!UsePriorities)
            return I;
        if (Part.Bottleneck > BestPriority) {
            BestPriority = Part.Bottleneck;
            Result = I;
        }
        // The best time is deliberately not reset when the priority rises: a shorter step seen at a lower
        // priority still keeps later parts of the new priority from taking the result.
        if (Part.Bottleneck == BestPriority && Part.Current->Time < BestTime) {
            BestTime = Part.Current->Time;
            Result = I;
        }
    }
    return Result;
}
