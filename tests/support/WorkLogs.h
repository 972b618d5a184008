#pragma once

// Work logs written straight into a model, so chart tests need no simulation, and the schedule of the
// chart's worked example: two machines, four records, seven time units.

#include "ShopModel.h"

#include <cstddef>

// Appends a record to a machine's log; Machine and Part are 0-based, as in the model.
inline void AddWork(ShopModel& Model, int Machine, int Part, int Start, int Finish)
{
    Model.Machines[Machine].AppendWork(Part, Start, Finish);
}

// Machine 1: part 1 from 0 to 3, part 2 from 3 to 7; machine 2: part 2 from 0 to 1, part 1 from 3 to 5.
inline void FillWorkedExample(ShopModel& Model)
{
    AddWork(Model, 0, 0, 0, 3);
    AddWork(Model, 0, 1, 3, 7);
    AddWork(Model, 1, 1, 0, 1);
    AddWork(Model, 1, 0, 3, 5);
    Model.MachinesUsed = 2;
    Model.BatchTime = 7;
    Model.ShowPlaceholder = false;
}

// The number of records in all work logs.
inline size_t RecordCount(const ShopModel& Model)
{
    size_t Count = 0;
    for (const auto& M : Model.Machines)
        for (const TWorkRec* Work = M.First.get(); Work != nullptr; Work = Work->Next.get())
            ++Count;
    return Count;
}
