#pragma once

// Builds shop models by hand for tests and reads their work logs back, in the numbers users see.

#include "ShopModel.h"

#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

struct TStep {
    int Machine; // 1-based
    int Time;
};

inline bool operator==(const TStep& A, const TStep& B)
{
    return A.Machine == B.Machine && A.Time == B.Time;
}

inline std::ostream& operator<<(std::ostream& Out, const TStep& S)
{
    return Out << "(machine " << S.Machine << ", time " << S.Time << ")";
}

struct TWork {
    int Part; // 1-based
    int Start;
    int Finish;
    bool operator==(const TWork&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TWork& W)
{
    return Out << "(part " << W.Part << ", " << W.Start << " to " << W.Finish << ")";
}

// Appends a route to part Part (1-based) and leaves the part ready to run, as a build does.
inline void AddRoute(ShopModel& Model, int Part, std::initializer_list<TStep> Steps)
{
    TPartRec& Rec = Model.Parts[Part - 1];
    std::unique_ptr<TOperation>* Tail = &Rec.First;
    while (*Tail)
        Tail = &(*Tail)->Next;
    for (const TStep& S : Steps) {
        *Tail = std::make_unique<TOperation>();
        (*Tail)->Machine = S.Machine - 1;
        (*Tail)->Time = S.Time;
        Tail = &(*Tail)->Next;
    }
    Rec.Current = Rec.First.get();
    Rec.State = psFree;
}

// Every work log empty, every machine idle and every part at its first step: the state a simulation
// starts from, also after an earlier one on the same routes.
inline void MakeReady(ShopModel& Model)
{
    for (auto& Part : Model.Parts) {
        Part.Current = Part.First.get();
        Part.State = psFree;
    }
    for (auto& Machine : Model.Machines) {
        Machine.ClearWork();
        Machine.Idle = true;
    }
}

// Appends a work record to machine Machine (1-based), as a simulation would.
inline void AddWork(ShopModel& Model, int Machine, TWork W)
{
    Model.Machines[Machine - 1].AppendWork(W.Part - 1, W.Start, W.Finish);
}

inline std::vector<TWork> WorkLog(const ShopModel& Model, int Machine)
{
    std::vector<TWork> Log;
    for (const TWorkRec* W = Model.Machines[Machine - 1].First.get(); W; W = W->Next.get())
        Log.push_back({ W->Part + 1, W->Start, W->Finish });
    return Log;
}

inline std::vector<TStep> Route(const ShopModel& Model, int Part)
{
    std::vector<TStep> Steps;
    for (const TOperation* Op = Model.Parts[Part - 1].First.get(); Op; Op = Op->Next.get())
        Steps.push_back({ Op->Machine + 1, Op->Time });
    return Steps;
}
