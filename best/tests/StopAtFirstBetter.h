#pragma once

#include "BestSearch.h"

#include <atomic>
#include <vector>

// The options of a search that stops as soon as it finds a schedule shorter than the one it set out from; every
// report is kept for the test to read.
inline TBestOptions StopAtFirstBetter(
    TBestOptions Options, std::atomic<bool>& Cancel, std::vector<TBestProgress>& Reports)
{
    Options.Cancel = &Cancel;
    Options.Progress = [&Cancel, &Reports](const TBestProgress& P) {
        Reports.push_back(P);
        if (P.BatchTime < Reports.front().BatchTime)
            Cancel = true;
    };
    return Options;
}
