#pragma once

// The 24 classic instances of examples/classic with their proven optima, each read by the data file reader and
// passed through a run in memory, so that tests see the very routes a run of the file works on.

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
    TShopRoutes Routes;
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
        TCellTable Times, Routes;
        if (!LoadData(Times, Routes, Dir + Instance.Name + ".txt", {}))
            continue;
        ShopModel Model;
        RunSchedule(Model, Times, Routes, "", {}, {});
        Instance.Routes = RoutesOf(Model);
        Instances.push_back(std::move(Instance));
    }
    return Instances;
}
