#pragma once

// The dispatch rule: every part's priority (its bottleneck step) and which waiting part a machine takes next.

#include "ShopModel.h"

// Sets every part's Bottleneck to the 1-based position of its first longest step (1 when all its times
// are 0, 0 for a part without steps).
void FindBottlenecks(ShopModel& Model);

// Whether Part (0-based) is among the parts the rule chooses from for Machine: free, with its current step on
// that machine. A part that is done, queued or busy never is.
inline bool IsCandidate(const ShopModel& Model, int Part, int Machine)
{
    const TPartRec& Rec = Model.Parts[static_cast<size_t>(Part)];
    return Rec.Current && Rec.Current->Machine == Machine && Rec.State == psFree;
}

// The 0-based index of the candidate for Machine that the rule picks, or NoPart(Model).
int SelectNextPart(const ShopModel& Model, int Machine, bool UsePriorities);
