#pragma once

// Taillard's ta71, 100 parts on 20 machines (2,000 operations), the largest shop the benchmarks time: its routes
// and the schedule of Алгоритм 5's run on them with both options on.

#include "InstanceFile.h"
#include "RunSchedule.h"
#include "TSchedule.h"

#include <fstream>
#include <stdexcept>
#include <string>

inline TShopRoutes Ta71Routes()
{
    const std::string Path = std::string(A5_INSTANCES_DIR) + "/ta71";
    std::ifstream In(Path, std::ios::binary);
    const TInstanceFile File = ReadInstanceFile(In, "ta71");
    if (!File.Refusal.empty() || File.Instances.size() != 1)
        throw std::runtime_error("ta71 cannot be read from " + Path + ": " + File.Refusal);
    return RoutesOf(File.Instances.front());
}

inline TSchedule Ta71RunSchedule(const TShopRoutes& Routes)
{
    ShopModel Model;
    const TRunResult Run = RunRoutes(Model, Routes, {});
    if (!Run.TimeError.empty())
        throw std::runtime_error("ta71 was refused: " + Run.TimeError);
    return ScheduleFromWorkLogs(Model);
}
