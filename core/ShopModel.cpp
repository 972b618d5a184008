/*
 * Manages the lifetime of the model's linked lists and the ring arithmetic of the machine queues.
 * Each list node owns the next one, so lists are emptied by a loop before their slots go away. Raw
 * pointers such as Last and Current only point into those lists and own nothing.
 */
#include "ShopModel.h"

namespace {

// Unlinks one node at a time, so even a long list never recurses through its destructors.
template <typename Rec> void DeleteList(std::unique_ptr<Rec>& Head)
{
    // The move detaches Next before the old head is deleted, so that node dies with a null Next
    // and its destructor has nothing further to follow.
    while (Head)
        Head = std::move(Head->Next);
}

} // namespace

// The caller keeps the number waiting within the ring's size, as no check is made here. With ten
// places, a part stored at 9 moves the tail back to 0.
void TMachineRec::Enqueue(int Part)
{
    Queue[static_cast<size_t>(QueueTail)] = Part;
    QueueTail = (QueueTail + 1) % static_cast<int>(Queue.size());
    ++QueueLength;
}

// Call only when QueueEmpty is false. Parts leave in the order they came.
int TMachineRec::Dequeue()
{
    const int Part = Queue[static_cast<size_t>(QueueHead)];
    QueueHead = (QueueHead + 1) % static_cast<int>(Queue.size());
    --QueueLength;
    return Part;
}

TWorkRec& TMachineRec::AppendWork(int Part, int Start, int Finish)
{
    auto Rec = std::make_unique<TWorkRec>();
    Rec->Part = Part;
    Rec->Start = Start;
    Rec->Finish = Finish;
    // Taken before the move below, which leaves Rec null.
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
    // Last pointed into the deleted list; left set, it would make the next AppendWork write
    // through a dead pointer.
    Last = nullptr;
}

ShopModel::ShopModel()
    : ShopModel(PartCount, MachineCount)
{ }

ShopModel::ShopModel(int PartTotal, int MachineTotal)
{
    ResizeModel(*this, PartTotal, MachineTotal);
}

ShopModel::~ShopModel()
{
    FreeModel(*this);
}

void ResizeModel(ShopModel& Model, int PartTotal, int MachineTotal)
{
    // The lists go first, so slots dropped by a smaller size hold no long chain to destroy
    // recursively.
    FreeModel(Model);
    Model.Parts.resize(static_cast<size_t>(PartTotal));
    Model.Machines.resize(static_cast<size_t>(MachineTotal));
    for (TMachineRec& Machine : Model.Machines)
        Machine.Queue.assign(static_cast<size_t>(PartTotal), 0);
}

void InitModel(ShopModel& Model)
{
    for (TPartRec& Part : Model.Parts)
        DeleteList(Part.First);
    for (TMachineRec& Machine : Model.Machines) {
        Machine.ClearWork();
        Machine.QueueHead = 0;
        Machine.QueueTail = 0;
        Machine.QueueLength = 0;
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
