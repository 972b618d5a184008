#pragma once

// What every instance file reader promises on arbitrary bytes, checked by the fuzz targets of the formats: a
// file is either refused with a message of plain text that names it, or read into instances within the limits
// whose steps name machines of their own shop; and what was read, written out again, reads the same.

#include "InstanceFile.h"
#include "ShownLine.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace FuzzInstances {

inline void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

inline const std::string FileName = "dir/f";

inline void CheckInstance(const TInstance& Instance)
{
    Check(!Instance.Name.empty() && IsLineText(Instance.Name, false));
    Check(Instance.Machines >= 1 && Instance.Machines <= MaxInstanceMachines);
    Check(!Instance.Jobs.empty() && Instance.Jobs.size() <= static_cast<std::size_t>(MaxInstanceParts));
    Check(Instance.Comments.size() <= 100);
    for (const std::string& Comment : Instance.Comments)
        Check(!Comment.empty() && IsLineText(Comment, false));
    std::size_t Operations = 0;
    for (const auto& Route : Instance.Jobs) {
        Check(!Route.empty());
        std::int64_t Sum = 0;
        for (const auto& [Machine, Time] : Route) {
            Check(Machine >= 0 && Machine < Instance.Machines);
            Check(Time >= 0);
            Sum += Time;
        }
        Check(Sum < InstanceTimeLimit);
        Operations += Route.size();
    }
    Check(Operations <= static_cast<std::size_t>(MaxInstanceOperations));
    Check(Instance.UpperBound >= 0 && Instance.UpperBound <= InstanceTimeLimit);
    Check(Instance.LowerBound >= 0 && Instance.LowerBound <= InstanceTimeLimit);
}

// Checks a file's result as a whole; true when it was read.
inline bool CheckFile(const TInstanceFile& File)
{
    Check(File.Refusal.empty() != File.Instances.empty());
    if (!File.Refusal.empty()) {
        Check(IsLineText(File.Refusal, false));
        Check(File.Refusal.starts_with("Файл «" + FileName + "»"));
        return false;
    }
    Check(File.Instances.size() <= static_cast<std::size_t>(MaxFileInstances));
    std::set<std::string> Names;
    std::size_t Operations = 0;
    for (const TInstance& Instance : File.Instances) {
        CheckInstance(Instance);
        Check(Names.insert(Instance.Name).second);
        for (const auto& Route : Instance.Jobs)
            Operations += Route.size();
    }
    Check(Operations <= static_cast<std::size_t>(MaxFileOperations));
    return true;
}

// An instance's counts and part lines in the standard format, machines from 0.
inline std::string PartLines(const TInstance& Instance)
{
    std::string Text = std::to_string(Instance.Jobs.size()) + " " + std::to_string(Instance.Machines) + "\n";
    for (const auto& Route : Instance.Jobs) {
        for (const auto& [Machine, Time] : Route)
            Text += std::to_string(Machine) + " " + std::to_string(Time) + " ";
        Text += "\n";
    }
    return Text;
}

inline bool SameShops(const TInstanceFile& A, const TInstanceFile& B)
{
    if (A.Instances.size() != B.Instances.size())
        return false;
    for (std::size_t I = 0; I < A.Instances.size(); ++I)
        if (A.Instances[I].Machines != B.Instances[I].Machines || A.Instances[I].Jobs != B.Instances[I].Jobs)
            return false;
    return true;
}

} // namespace FuzzInstances
