#pragma once

// Lower bounds on the batch time of a shop's routes, for telling how far a schedule may still be from the best:
// no schedule of the routes can finish the batch sooner. They read only the routes, so they hold for every
// schedule whatever made it; the search may prove a higher one.

#include "TSchedule.h"

// The one-machine bound: for every machine, its steps with their heads (the work of the part before the step)
// and tails (the work after it) scheduled alone on that machine, preemptively, by Jackson's rule (the step with
// the longest tail first whenever one arrives); the latest finish plus tail over all machines. It is never
// below the busiest machine's total time, and it is exact for the one machine, so it is often well above it.
// About n log n per machine.
int OneMachineBound(const TShopRoutes& Routes);

// The best of the bounds above and the longest route.
int ShopLowerBound(const TShopRoutes& Routes);
