#pragma once

// The 24 classic instances of examples/classic with their proven optima, loaded through the data file reader and
// run as the button runs them, so that tests see the routes and schedules the program shows.

#include "DataFile.h"
#include "RunSchedule.h"
#include "TSchedule.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TClassicInstance {
    std::string Name;
    int Optimum = 0;
    TCellTable Times, Routes;
};

inline std::vector<TClassicInstance> ClassicInstances()
{
    const std::string Dir = std::string(A5_EXAMPLES_DIR) + "/classic/";
    std::vector<TClassicInstance> Instances;
    std::ifstream Optima(Dir + "optima.tsv");
    std::string Line;
    std::getline(Optima, Line); // header
    while (std::getline(Optima, Line)) {
        TClassicInstance Instance;
        int Jobs = 0, Machines = 0;
        std::istringstream(Line) >> Instance.Name >> Jobs >> Machines >> Instance.Optimum;
        if (LoadData(Instance.Times, Instance.Routes, Dir + Instance.Name + ".txt", {}))
            Instances.push_back(std::move(Instance));
    }
    return Instances;
}

// A run of the instance in memory with the options given; the model then holds its routes and its schedule.
inline void RunClassic(const TClassicInstance& Instance, ShopModel& Model, bool Priorities = true, bool Queues = true)
{
    TCellTable Times = Instance.Times, Routes = Instance.Routes;
    TRunOptions Options;
    Options.UsePriorities = Priorities;
    Options.UseQueues = Queues;
    RunSchedule(Model, Times, Routes, "", Options, {});
}
