#pragma once

// The dispatch rule: every part's priority (its bottleneck step) and which waiting part a machine takes next.

#include "ShopModel.h"

// Sets every part's Bottleneck to the 1-based position of its first longest step (1 when all its times
// are 0, 0 for a part without steps).
void FindBottlenecks(ShopModel& Model);

// The 0-based index of the free part waiting at Machine that the rule picks, or NoPart.
int SelectNextPart(const ShopModel& Model, int Machine, bool UsePriorities);
