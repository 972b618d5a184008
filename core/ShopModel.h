#pragma once

// The shop model one run works on: part slots with their routes, machine slots with their work logs and
// waiting queues, and the results the chart and the reports read. The main window's tables make a shop of ten
// parts and ten machines; a standard instance may make one of any size. Building, dispatch and simulation live
// in their own files; this one holds the records and their lifetime only.

#include <cstdint>
#include <memory>
#include <vector>

// The shop of the main window's tables: ten parts, ten machines.
constexpr int PartCount = 10;
constexpr int MachineCount = 10;
// Start value of every search for a smallest time.
constexpr int TimeInfinity = 1000000000;

enum TPartState : std::uint8_t { psFree = 0, psQueued = 1, psBusy = 2 };

// One step of a part's route.
struct TOperation {
    int Machine = 0; // 0-based machine index
    int Time = 0;
    std::unique_ptr<TOperation> Next;
};

struct TPartRec {
    std::unique_ptr<TOperation> First;
    TOperation* Current = nullptr; // the step waited for, queued for or in work; null once the route is done
    int Bottleneck = 0; // 1-based position of the first longest step; 0 for a part without steps
    TPartState State = psFree;
};

// One entry of a machine's work log.
struct TWorkRec {
    int Part = 0; // 0-based part index
    int Start = 0;
    int Finish = 0;
    std::unique_ptr<TWorkRec> Next;
};

struct TMachineRec {
    std::unique_ptr<TWorkRec> First;
    TWorkRec* Last = nullptr; // the work in progress, or the latest work when idle
    bool Idle = false;
    // A ring of one place per part of the shop.
    std::vector<int> Queue;
    int QueueHead = 0;
    int QueueTail = 0;
    // Every part waiting makes head and tail meet just as an empty queue does; the count tells them apart.
    int QueueLength = 0;

    bool QueueEmpty() const { return QueueLength == 0; }
    // Appends a record at the tail of the work log; it becomes Last.
    TWorkRec& AppendWork(int Part, int Start, int Finish);
    // Empties the work log.
    void ClearWork();
    void Enqueue(int Part);
    int Dequeue();
};

struct ShopModel {
    std::vector<TPartRec> Parts;
    std::vector<TMachineRec> Machines;
    int BatchTime = 0; // largest finish time, never below 1 after a run; the chart's time span
    int MachinesUsed = 0; // machines with a non-empty work log
    bool ShowPlaceholder = false; // the chart shows a placeholder text instead of a schedule

    // The tables' shop of ten parts and ten machines.
    ShopModel();
    ShopModel(int PartTotal, int MachineTotal);
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;
    // Moving keeps every list where it is in memory, so the pointers into them stay good.
    ShopModel(ShopModel&&) noexcept = default;
    ShopModel& operator=(ShopModel&&) noexcept = default;
    ~ShopModel();
};

// The state the main window sets up at start: no lists, queues at position 0, BatchTime 1, placeholder shown.
void InitModel(ShopModel& Model);

// Deletes every operation list and work log; list heads end null.
void FreeModel(ShopModel& Model);

// Gives the model PartTotal part slots and MachineTotal machine slots, all empty, as FreeModel leaves them.
void ResizeModel(ShopModel& Model, int PartTotal, int MachineTotal);

// The part index that stands for no part: one past the last, 10 in the tables' shop.
inline int NoPart(const ShopModel& Model)
{
    return static_cast<int>(Model.Parts.size());
}

// Number of operations in all routes.
int OperationCount(const ShopModel& Model);
