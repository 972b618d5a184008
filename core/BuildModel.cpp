#include "BuildModel.h"

#include "DataFile.h"

#include <sstream>

void BuildOperationLists(ShopModel& Model, const TCellTable& Times, const TCellTable& RouteTable)
{
    // The tables always make the shop of ten parts and ten machines, whatever the model showed before.
    if (Model.Parts.size() != PartCount || Model.Machines.size() != MachineCount)
        ResizeModel(Model, PartCount, MachineCount);
    ForEachTimedStep(Times, RouteTable, [&](int PartNumber, int Machine, int Time) {
        TPartRec& Part = Model.Parts[static_cast<size_t>(PartNumber - 1)];
        auto Op = std::make_unique<TOperation>();
        Op->Machine = Machine - 1;
        Op->Time = Time;
        TOperation* Added = Op.get();
        // While the list grows, Current marks its tail.
        if (!Part.First)
            Part.First = std::move(Op);
        else
            Part.Current->Next = std::move(Op);
        Part.Current = Added;
    });
    for (TPartRec& Part : Model.Parts) {
        Part.Current = Part.First.get();
        Part.State = psFree;
    }
    for (TMachineRec& Machine : Model.Machines) {
        Machine.Idle = true;
        // A finished simulation always leaves its queues empty; this only guards a model left half-run.
        Machine.QueueLength = 0;
    }
}

void NormaliseTables(TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message)
{
    std::istringstream In(FormatData(Times, RouteTable));
    LoadDataFrom(In, Times, RouteTable, Message);
}

TBuildResult BuildModel(ShopModel& Model, TCellTable& Times, TCellTable& RouteTable, const std::string& DataPath,
    const TMessageSink& Message)
{
    FreeModel(Model);
    const std::string Bytes = FormatData(Times, RouteTable);
    TBuildResult Result;
    Result.Saved = WriteDataFile(Bytes, DataPath);
    // When the file could not be written (or read back), the same pass runs on the bytes in memory, so the
    // tables are normalised exactly alike and the user's edits are not replaced by an older file.
    if (!Result.Saved || !LoadData(Times, RouteTable, DataPath, Message)) {
        std::istringstream In(Bytes);
        LoadDataFrom(In, Times, RouteTable, Message);
    }
    BuildOperationLists(Model, Times, RouteTable);
    return Result;
}
