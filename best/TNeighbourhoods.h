#pragma once

// The neighbourhoods of the best schedule so far that the search of a larger shop tries one after another: a few
// steps are set free, and every other step keeps its place in its machine's order. Most neighbourhoods free
// the steps that start near a step the batch time waits for, since only a change there can make the batch
// shorter; the others free a stretch of time anywhere or a few parts whole, so the search does not circle round
// one spot. Their size follows how the search of the last ones ended. Searching a neighbourhood is the model's
// (see TShopSpace.h and TRelaxedSpace.h), when to try one the restart plan's (see TRestartPlan.h).

#include "TShopSteps.h"

#include <random>
#include <utility>
#include <vector>

struct TNeighbourhood {
    std::vector<bool> Free; // per step: free to move
    // The orders kept: pairs (A, B) of steps on one machine, A before B, each machine's kept steps in a chain.
    std::vector<std::pair<int, int>> Kept;
    // Per step, the earliest and the latest start that the routes and the kept orders allow in a batch that ends
    // by the time given; a step that ends before the first free one starts keeps its start. The model would find
    // them too, but far slower: its precedences pass every change along one at a time.
    std::vector<int> Earliest;
    std::vector<int> Latest;
    // Every step is free: the neighbourhood is the whole shop, and searching it through is a proof.
    bool Whole = false;
    // The centre's critical arcs (A, B) with a free step: A and B adjacent on a machine, both critical, B starting
    // as A ends.
    std::vector<std::pair<int, int>> Turns;
};

class TNeighbourhoods {
public:
    enum class TOutcome {
        Improved, // a shorter schedule was found
        Barren, // the model showed at once that nothing shorter was there: the next one frees a few more
        Exhausted, // the search showed that nothing shorter was there: the next one frees more steps
        GaveUp, // the search ran out of nodes first: the next one frees fewer
    };

    // Routes and Steps must outlive the object. The same Seed gives the same neighbourhoods.
    TNeighbourhoods(const TShopRoutes& Routes, const TShopSteps& Steps, unsigned Seed);

    // The schedule whose orders the next neighbourhoods keep: the best so far, a schedule of the routes.
    void Centre(const TSchedule& Best);
    // How the search of the last neighbourhood ended.
    void Tell(TOutcome Outcome);
    // The next neighbourhood of schedules that end by End.
    TNeighbourhood Next(int End);
    // How many steps the next neighbourhood frees, about.
    int Size() const { return static_cast<int>(FSize); }

private:
    // Frees the steps around the one at Position in start order; returns the first freed step's start.
    int FreeAround(std::vector<bool>& Free, size_t Position) const;
    void FreeParts(std::vector<bool>& Free);
    void Keep(TNeighbourhood& Near) const;
    void Bound(TNeighbourhood& Near, int End, int Settled) const;

    const TShopRoutes& FRoutes;
    const TShopSteps& FSteps;
    std::mt19937 FRandom;
    double FSize;
    std::vector<std::vector<int>> FOrders; // every machine's steps in the centre's order
    std::vector<int> FStarts; // every step's start in the centre
    std::vector<int> FByStart; // the steps by their start in the centre
    std::vector<size_t> FCritical; // positions in FByStart of the steps that the batch time waits for
    std::vector<std::pair<int, int>> FArcs; // the centre's critical arcs
};
