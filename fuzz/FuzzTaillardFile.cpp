// The reader of Taillard's format on arbitrary bytes: it refuses or reads instances within the limits, every
// part with one step per machine; the instances written out again in the format read the same.

#include "InstanceChecks.h"

#include <sstream>

using namespace FuzzInstances;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    std::istringstream In(Bytes);
    const TInstanceFile File = ReadTaillardFile(In, FileName);
    if (!CheckFile(File))
        return 0;
    std::string Written;
    for (const TInstance& Instance : File.Instances) {
        Written += "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound\n"
            + std::to_string(Instance.Jobs.size()) + " " + std::to_string(Instance.Machines) + " 1 2 "
            + std::to_string(Instance.UpperBound) + " " + std::to_string(Instance.LowerBound) + "\nTimes\n";
        std::string Machines = "Machines\n";
        for (const auto& Route : Instance.Jobs) {
            Check(Route.size() == static_cast<std::size_t>(Instance.Machines));
            for (const auto& [Machine, Time] : Route) {
                Written += std::to_string(Time) + " ";
                Machines += std::to_string(Machine + 1) + " ";
            }
            Written += "\n";
            Machines += "\n";
        }
        Written += Machines;
    }
    std::istringstream Again(Written);
    const TInstanceFile Reread = ReadTaillardFile(Again, FileName);
    Check(Reread.Refusal.empty() && SameShops(Reread, File));
    for (std::size_t I = 0; I < File.Instances.size(); ++I) {
        Check(Reread.Instances[I].UpperBound == File.Instances[I].UpperBound);
        Check(Reread.Instances[I].LowerBound == File.Instances[I].LowerBound);
        Check(Reread.Instances[I].Name == File.Instances[I].Name);
    }
    return 0;
}
