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

ShopModel::~ShopModel()
{
    FreeModel(*this);
}

void InitModel(ShopModel& Model)
{
    for (int I = 0; I < PartCount; ++I) {
        DeleteList(Model.Parts[I].First);
        DeleteList(Model.Machines[I].First);
        Model.Machines[I].Last = nullptr;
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
    for (auto& Machine : Model.Machines) {
        DeleteList(Machine.First);
        Machine.Last = nullptr;
    }
}

int OperationCount(const ShopModel& Model)
{
    int Count = 0;
    for (const auto& Part : Model.Parts)
        for (const TOperation* Op = Part.First.get(); Op; Op = Op->Next.get())
            ++Count;
    return Count;
}
