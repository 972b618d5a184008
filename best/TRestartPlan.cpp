#include "TRestartPlan.h"

#include <algorithm>
#include <cmath>

TRestartPlan::TRestartPlan(
    const TShopSteps& Steps, const TMachinePairs* Pairs, TNeighbourhoods* Neighbourhoods, const TSettings& Settings)
    : FSteps(Steps)
    , FPairs(Pairs)
    , FNeighbourhoods(Neighbourhoods)
    , FSettings(Settings)
{ }

void TRestartPlan::Centre(const std::vector<int>& Starts)
{
    if (FPairs)
        FGuide = FPairs->OrdersOf(FSteps, Starts);
    if (FNeighbourhoods)
        FNeighbourhoods->Centre(FSteps.ScheduleAt(Starts));
}

void TRestartPlan::Ended(unsigned long Solutions, unsigned long Failures)
{
    using TOutcome = TNeighbourhoods::TOutcome;
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FBegun).count();
    (FLastComplete ? FCompleteSeconds : FNeighbourhoodSeconds) += Seconds;
    FStale = Solutions > 0 ? 0 : FStale + (FLastComplete ? 0 : 1);
    if (Solutions > 0) {
        if (!FLastComplete)
            FNeighbourhoods->Tell(TOutcome::Improved);
    } else if (FLastComplete) {
        if (Failures > FLimitUsed)
            FCompleteGrowth *= Proving() ? FSettings.ProofGrowth : FSettings.CompleteGrowth;
    } else {
        // A restart stops at the first failure over its limit; one that fails at once had nothing to search.
        FNeighbourhoods->Tell(Failures > FLimitUsed ? TOutcome::GaveUp
                : Failures <= 1                     ? TOutcome::Barren
                                                    : TOutcome::Exhausted);
    }
    double Share = FSettings.NeighbourhoodShare;
    // Shrinking it any faster left the optimum to the proof's own restarts, which find it slowly, in a run in five.
    if (Proving())
        Share *= std::sqrt(static_cast<double>(FSettings.ProofFrom) / static_cast<double>(CompleteLimit()));
    FNextComplete = FNeighbourhoods == nullptr || Share <= 0 || FNeighbourhoodSeconds >= Share * FCompleteSeconds;
}

const TNeighbourhood& TRestartPlan::Draw(int End, int Best)
{
    const bool Due = MayGoSideways() && FStale >= FSettings.SidewaysAfter;
    FNear = FNeighbourhoods->Next(std::min(End, Due ? Best : Best - 1));
    FLastComplete = FNear.Whole;
    // Only a turned critical arc makes a schedule as long as the best a step away from it.
    FSideways = Due && !FNear.Whole && !FNear.Turns.empty();
    FLimitUsed = Limit();
    FBegun = std::chrono::steady_clock::now();
    return FNear;
}

void TRestartPlan::BeginComplete()
{
    FLastComplete = true;
    FSideways = false;
    FLimitUsed = Limit();
    FBegun = std::chrono::steady_clock::now();
}

unsigned long TRestartPlan::CompleteLimit() const
{
    return static_cast<unsigned long>(static_cast<double>(FSettings.FirstComplete) * FCompleteGrowth);
}

unsigned long TRestartPlan::Limit() const
{
    if (FNextComplete)
        return CompleteLimit();
    return static_cast<unsigned long>(
        std::max(1.0, std::round(FSettings.FailuresPerFreeStep * static_cast<double>(FNeighbourhoods->Size()))));
}

bool TPlannedSpace::master(const Gecode::MetaInfo& Info)
{
    if (Info.type() != Gecode::MetaInfo::RESTART)
        return true;
    // What a complete restart learnt holds for every later one; what a neighbourhood's learnt, only within it.
    if (FPlan->LastComplete())
        Info.nogoods().post(*this);
    FPlan->Ended(Info.solution(), Info.fail());
    if (Info.last() != nullptr) {
        FBest = std::min(FBest, static_cast<const TPlannedSpace&>(*Info.last()).Makespan().val());
        // A search that may go sideways keeps the schedules as long as the best; each restart but a sideways one
        // then asks for shorter ones.
        if (FPlan->MayGoSideways())
            Gecode::rel(*this, Makespan(), Gecode::IRT_LQ, FBest);
        else
            AskShorter();
        if (Info.solution() > 0)
            FPlan->Centre(static_cast<const TPlannedSpace&>(*Info.last()).Starts());
    }
    if (FPlan->Proving() && !FProofBegun) {
        FProofBegun = true;
        BeginProof();
    }
    return true;
}

bool TPlannedSpace::slave(const Gecode::MetaInfo& Info)
{
    // A portfolio gives each of its engines a number before it starts.
    if (Info.type() == Gecode::MetaInfo::PORTFOLIO) {
        FPlan = (*FPlans)[Info.asset()].get();
        return true;
    }
    if (FPlan->NextComplete()) {
        FPlan->BeginComplete();
        if (FPlan->MayGoSideways())
            AskShorter();
        SearchWhole();
        return true;
    }
    const TNeighbourhood& Near = FPlan->Draw(UpperBound(), FBest);
    if (FPlan->MayGoSideways() && !FPlan->Sideways())
        AskShorter();
    Relax(Near);
    // A neighbourhood of every step is the whole shop: searching it through is a proof.
    return Near.Whole;
}

// A machine does one thing at a time; a zero-time step may start with another work or between two, but not within
// one.
void TPlannedSpace::PostMachines(const Gecode::IntVarArray& Starts, const TShopSteps& Steps, Gecode::IntPropLevel Level)
{
    const auto& Row = Steps.Steps;
    std::vector<Gecode::IntVarArgs> Machines(static_cast<size_t>(Steps.Machines));
    std::vector<Gecode::IntArgs> Times(static_cast<size_t>(Steps.Machines));
    for (size_t I = 0; I < Row.size(); ++I) {
        Machines[static_cast<size_t>(Row[I].Machine)] << Starts[static_cast<int>(I)];
        Times[static_cast<size_t>(Row[I].Machine)] << Row[I].Time;
    }
    for (size_t M = 0; M < Machines.size(); ++M)
        if (Machines[M].size() > 1)
            Gecode::unary(*this, Machines[M], Times[M], Level);
}

void TPlannedSpace::AskShorter()
{
    if (FBest != std::numeric_limits<int>::max())
        Gecode::rel(*this, Makespan(), Gecode::IRT_LE, FBest);
}

void TPlannedSpace::constrain(const Gecode::Space& Best)
{
    FBest = std::min(FBest, static_cast<const TPlannedSpace&>(Best).Makespan().val());
    AskShorter();
}
