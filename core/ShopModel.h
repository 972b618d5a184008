#pragma once

// The shop model one run works on: ten part slots with their routes, ten machine slots with their work
// logs and waiting queues, and the results the chart and the reports read. Building, dispatch and
// simulation live in their own files; this one holds the records and their lifetime only.

#include <array>
#include <cstdint>
#include <memory>

constexpr int PartCount = 10;
constexpr int MachineCount = 10;
// The part index that stands for no part, one past the last.
constexpr int NoPart = 10;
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
    std::array<std::uint8_t, PartCount> Queue{};
    std::uint8_t QueueHead = 0;
    std::uint8_t QueueTail = 0;
    // Ten waiting parts make head and tail meet just as an empty queue does; the count tells them apart.
    std::uint8_t QueueLength = 0;

    bool QueueEmpty() const { return QueueLength == 0; }
    // Appends a record at the tail of the work log; it becomes Last.
    TWorkRec& AppendWork(int Part, int Start, int Finish);
    // Empties the work log.
    void ClearWork();
    void Enqueue(int Part);
    int Dequeue();
};

struct ShopModel {
    std::array<TPartRec, PartCount> Parts;
    std::array<TMachineRec, MachineCount> Machines;
    int BatchTime = 0; // largest finish time, never below 1 after a run; the chart's time span
    int MachinesUsed = 0; // machines with a non-empty work log
    bool ShowPlaceholder = false; // the chart shows a placeholder text instead of a schedule

    ShopModel() = default;
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;
    ~ShopModel();
};

// The state the main window sets up at start: no lists, queues at position 0, BatchTime 1, placeholder shown.
void InitModel(ShopModel& Model);

// Deletes every operation list and work log; list heads end null.
void FreeModel(ShopModel& Model);

// Number of operations in all routes.
int OperationCount(const ShopModel& Model);
