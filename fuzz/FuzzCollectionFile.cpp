// The reader of collections on arbitrary bytes: it refuses or reads instances within the limits, named once
// each; the instances written out again under their headings read the same; and each one can be picked by name.

#include "InstanceChecks.h"

#include <sstream>

using namespace FuzzInstances;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    std::istringstream In(Bytes);
    const TInstanceFile File = ReadCollectionFile(In, FileName);
    if (!CheckFile(File))
        return 0;
    std::string Written = "Written again\n";
    for (const TInstance& Instance : File.Instances) {
        Written += "+++\ninstance " + Instance.Name + "\n+++\n" + PartLines(Instance);
        TInstance Picked;
        Check(PickInstance(File, Instance.Name, FileName, Picked).empty());
        Check(Picked.Jobs == Instance.Jobs);
    }
    std::istringstream Again(Written);
    const TInstanceFile Reread = ReadCollectionFile(Again, FileName);
    Check(Reread.Refusal.empty() && SameShops(Reread, File));
    for (std::size_t I = 0; I < File.Instances.size(); ++I)
        Check(Reread.Instances[I].Name == File.Instances[I].Name);
    return 0;
}
