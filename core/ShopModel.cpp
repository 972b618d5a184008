#include "ShopModel.h"

namespace {

// Unlinks one node at a time, so even a long list never recurses through its destructors.
template <typename Rec> void DeleteList(std::unique_ptr<Rec>& Head)
{
    while (Head)
        Head = std::move(Head->Next);
}

} // namespace

void TMachineRec::Enqueue(int Part)
{
    Queue[QueueTail] = static_cast<std::uint8_t>(Part);
    QueueTail = static_cast<std::uint8_t>((QueueTail + 1) % PartCount);
    ++QueueLength;
}

int TMachineRec::Dequeue()
{
    const int Part = Queue[QueueHead];
    QueueHead = static_cast<std::uint8_t>((QueueHead + 1) % PartCount);
    --QueueLength;
    return Part;
}

TWorkRec& TMachineRec::AppendWork(int Part, int Start, int Finish)
{
    auto Rec = std::make_unique<TWorkRec>();
    Rec->Part = Part;
    Rec->Start = Start;
    Rec->Finish = Finish;
    TWorkRec* Added = Rec.get();
    if (Last)
        Last->Next = std::move(Rec);
    else
        First = std::move(Rec);
    Last = Added;
    return *Added;
}

void TMachineRec::ClearWork()
{
    DeleteList(First);
    Last = nullptr;
}

ShopModel::~ShopModel()
{
    FreeModel(*this);
}

void InitModel(ShopModel& Model)
{
    for (int I = 0; I < PartCount; ++I) {
        DeleteList(Model.Parts[I].First);
        Model.Machines[I].ClearWork();
        Model.Machines[I].QueueHead = 0;
        Model.Machines[I].QueueTail = 0;
        Model.Machines[I].QueueLength = 0;
    }
    Model.BatchTime = 1;
    Model.ShowPlaceholder = true;
}

void FreeModel(ShopModel& Model)
{
    for (auto& Part : Model.Parts) {
        DeleteList(Part.First);
        // The step it pointed at is gone; a null is safer than a dangling pointer until the next build.
        Part.Current = nullptr;
    }
    for (auto& Machine : Model.Machines)
        Machine.ClearWork();
}

int OperationCount(const ShopModel& Model)
{
    int Count = 0;
    for (const auto& Part : Model.Parts)
        for (const TOperation* Op = Part.First.get(); Op; Op = Op->Next.get())
            ++Count;
    return Count;
}
