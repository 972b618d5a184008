#pragma once

// The properties every finished schedule must have, shared by the property tests and the fuzz targets.

#include "Algorithm5Rule.h"
#include "ModelFixture.h"
#include "Simulate.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A run as the button starts it, on a model whose routes are built.
inline TSimulation RunButton(ShopModel& Model, bool Priorities, bool Queues)
{
    MakeReady(Model);
    FindBottlenecks(Model);
    const TSimulation Run = Simulate(Model, Priorities, Queues);
    ComputeResults(Model, true);
    return Run;
}

// Checks a finished run's schedule against the routes; returns the first broken property, or "".
inline std::string Violation(const ShopModel& Model)
{
    std::ostringstream Why;
    // Records of each (machine, part) in log order, consumed as the route meets that machine.
    std::map<std::pair<int, int>, std::vector<const TWorkRec*>> Pending;
    long long Total = 0, Longest = 0, LargestFinish = 1;
    int Used = 0;
    for (int M = 0; M < MachineCount; ++M) {
        long long Load = 0;
        int PrevFinish = 0;
        const TWorkRec* First = Model.Machines[M].First.get();
        Used += First != nullptr;
        for (const TWorkRec* W = First; W; W = W->Next.get()) {
            if (W != First && W->Start < PrevFinish)
                return (Why << "machine " << M + 1 << " overlaps at " << W->Start, Why.str());
            PrevFinish = W->Finish;
            Load += W->Finish - W->Start;
            LargestFinish = std::max<long long>(LargestFinish, W->Finish);
            Pending[{ M, W->Part }].push_back(W);
        }
        Longest = std::max(Longest, Load);
    }
    for (auto& [Key, List] : Pending)
        std::reverse(List.begin(), List.end());
    for (int P = 0; P < PartCount; ++P) {
        long long Length = 0;
        int Ready = 0;
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get()) {
            Length += Op->Time;
            Total += Op->Time;
            auto& List = Pending[{ Op->Machine, P }];
            if (List.empty())
                return (Why << "part " << P + 1 << " never processed on machine " << Op->Machine + 1, Why.str());
            const TWorkRec* W = List.back();
            List.pop_back();
            if (W->Finish - W->Start != Op->Time)
                return (
                    Why << "part " << P + 1 << " lasted " << W->Finish - W->Start << " not " << Op->Time, Why.str());
            if (W->Start < Ready)
                return (Why << "part " << P + 1 << " started at " << W->Start << " before " << Ready, Why.str());
            Ready = W->Finish;
        }
        Longest = std::max(Longest, Length);
    }
    for (const auto& [Key, List] : Pending)
        if (!List.empty())
            return (Why << "extra work for part " << Key.second + 1, Why.str());
    if (Model.BatchTime != LargestFinish)
        return (Why << "BatchTime " << Model.BatchTime << " not " << LargestFinish, Why.str());
    if (Model.MachinesUsed != Used)
        return (Why << "MachinesUsed " << Model.MachinesUsed << " not " << Used, Why.str());
    if (Used > 0 && (Model.BatchTime < Longest || Model.BatchTime > std::max<long long>(Total, 1)))
        return (Why << "makespan " << Model.BatchTime << " outside " << Longest << ".." << Total, Why.str());
    // The run ended by itself, not by a guard: every route done, every machine idle, every queue empty.
    for (int P = 0; P < PartCount; ++P)
        if (Model.Parts[P].Current || Model.Parts[P].State != psFree)
            return (Why << "part " << P + 1 << " left unfinished", Why.str());
    for (int M = 0; M < MachineCount; ++M)
        if (!Model.Machines[M].Idle || !Model.Machines[M].QueueEmpty())
            return (Why << "machine " << M + 1 << " left busy or with a queue", Why.str());
    return "";
}
