#pragma once

// A schedule of a shop's routes held as plain values: every machine's work in start order, the shape of a
// run's work logs. It is checked against the routes before anything shows it, and copied into a shop
// model's work logs so that the chart, the reports and the companion's JSON show it as they show a run.

#include "ShopModel.h"
#include "TInstance.h"

#include <string>
#include <vector>

// One step of a part's route.
struct TRouteStep {
    int Machine = 0; // 0-based
    int Time = 0;
    bool operator==(const TRouteStep&) const = default;
};

// A shop as a schedule sees it: every part's route, part 0 first (a part without steps has an empty route), and
// the number of its machines, steps naming machines 0 to Machines - 1. Indexing and iterating it reach the
// parts' routes.
struct TShopRoutes {
    std::vector<std::vector<TRouteStep>> Parts;
    int Machines = MachineCount;

    // The tables' shop of ten parts and ten machines, every route empty.
    TShopRoutes()
        : TShopRoutes(PartCount, MachineCount)
    { }
    TShopRoutes(int PartTotal, int MachineTotal)
        : Parts(static_cast<size_t>(PartTotal))
        , Machines(MachineTotal)
    { }

    size_t size() const { return Parts.size(); }
    std::vector<TRouteStep>& operator[](size_t Part) { return Parts[Part]; }
    const std::vector<TRouteStep>& operator[](size_t Part) const { return Parts[Part]; }
    auto begin() { return Parts.begin(); }
    auto end() { return Parts.end(); }
    auto begin() const { return Parts.begin(); }
    auto end() const { return Parts.end(); }
    bool operator==(const TShopRoutes&) const = default;
};

// One entry of a machine's work.
struct TScheduledWork {
    int Part = 0; // 0-based
    int Start = 0;
    int Finish = 0;
    bool operator==(const TScheduledWork&) const = default;
};

struct TSchedule {
    // Each machine's work in start order; a zero-time step comes before the work that starts with it. One entry
    // per machine of the shop.
    std::vector<std::vector<TScheduledWork>> Machines;

    // The tables' shop of ten machines, no work.
    TSchedule()
        : TSchedule(MachineCount)
    { }
    explicit TSchedule(int MachineTotal)
        : Machines(static_cast<size_t>(MachineTotal))
    { }

    // The latest finish, 0 for a schedule without work.
    int Makespan() const;

    bool operator==(const TSchedule&) const = default;
};

// The routes of a built model, copied so that a search needs the model no longer.
TShopRoutes RoutesOf(const ShopModel& Model);

// The routes of an instance read from a standard file, of whatever size it is.
TShopRoutes RoutesOf(const TInstance& Instance);

// The schedule a run left in the model's work logs.
TSchedule ScheduleFromWorkLogs(const ShopModel& Model);

// The number of steps in all routes.
int StepCount(const TShopRoutes& Routes);

// "" when the routes can be searched; otherwise why not, in the user's words: a machine outside the shop's or a
// negative time.
std::string RoutesRefusal(const TShopRoutes& Routes);

// "" when Schedule does every step of every route exactly once, on its machine, for its time, in route order,
// with no machine doing two things at once; otherwise the first fault found, in words.
std::string CheckSchedule(const TShopRoutes& Routes, const TSchedule& Schedule);

// The larger of the two classic lower bounds: the busiest machine's total time and the longest route.
int TrivialLowerBound(const TShopRoutes& Routes);

// Replaces the model's work logs with Schedule and sets MachinesUsed and BatchTime (never below 1) as a run
// does, and clears ShowPlaceholder, so that everything that shows a run shows the schedule.
void FillWorkLogs(ShopModel& Model, const TSchedule& Schedule);

// Replaces the model's routes with Routes, every part at its first step and every machine idle, as a build
// leaves it; the model takes the shop's size.
void BuildRoutes(ShopModel& Model, const TShopRoutes& Routes);
