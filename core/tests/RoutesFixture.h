#pragma once

// Routes and schedules written in the numbers users see, and schedules written back that way to compare them.

#include "ModelFixture.h"
#include "TSchedule.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Every part (1-based) with its steps (machine 1-based, time).
inline TShopRoutes Shop(std::initializer_list<std::pair<int, std::vector<TStep>>> Parts)
{
    TShopRoutes Routes;
    for (const auto& [Part, Steps] : Parts)
        for (const TStep& Step : Steps)
            Routes[Part - 1].push_back({ Step.Machine - 1, Step.Time });
    return Routes;
}

// Every machine (1-based) with its works (part 1-based) in order.
inline TSchedule Works(std::initializer_list<std::pair<int, std::vector<TWork>>> Machines)
{
    TSchedule Schedule;
    for (const auto& [Machine, Work] : Machines)
        for (const TWork& W : Work)
            Schedule.Machines[Machine - 1].push_back({ W.Part - 1, W.Start, W.Finish });
    return Schedule;
}

// The schedule as the users' numbers, one machine that works to a line ("machine 1: part 2 0-2, part 1 2-5"), so that
// a failing comparison shows where two schedules differ.
inline std::string Written(const TSchedule& Schedule)
{
    std::string Text;
    for (int M = 0; M < MachineCount; ++M) {
        if (Schedule.Machines[M].empty())
            continue;
        Text += "machine " + std::to_string(M + 1) + ":";
        for (const TScheduledWork& W : Schedule.Machines[M])
            Text += " part " + std::to_string(W.Part + 1) + " " + std::to_string(W.Start) + "-"
                + std::to_string(W.Finish) + (&W == &Schedule.Machines[M].back() ? "" : ",");
        Text += "\n";
    }
    return Text;
}
