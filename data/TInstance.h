#pragma once

// One job-shop instance as a file gives it, of any size, and the most the program takes of one; reading the
// files is InstanceFile's, scheduling the shop the core's.

#include <string>
#include <utility>
#include <vector>

inline constexpr int MaxInstanceParts = 1000;
inline constexpr int MaxInstanceMachines = 100;
inline constexpr int MaxInstanceOperations = 100000;
// A part's times must add up to less than this, the end of every schedule.
inline constexpr int InstanceTimeLimit = 1000000000;
// A file of several instances holds no more than this many, nor more operations in all than ten full shops.
inline constexpr int MaxFileInstances = 1000;
inline constexpr int MaxFileOperations = 10 * MaxInstanceOperations;

struct TInstance {
    std::string Name;
    // The file's own description of the instance, a line each, without "#" and surrounding blanks; only lines
    // that are text are kept, and no more than a hundred.
    std::vector<std::string> Comments;
    int Machines = 0;
    // Every part's route: (machine from 0, time) in route order.
    std::vector<std::vector<std::pair<int, int>>> Jobs;
    // The best known bounds of the batch time where the file gives them (Taillard's), else 0.
    int UpperBound = 0;
    int LowerBound = 0;
    bool operator==(const TInstance&) const = default;
};
