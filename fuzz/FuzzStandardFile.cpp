// The reader of one instance in the standard format on arbitrary bytes: it refuses or reads one instance within
// the limits; the instance written out again reads the same; and the reader the shape picks agrees with it.

#include "InstanceChecks.h"

#include <sstream>

using namespace FuzzInstances;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    std::istringstream In(Bytes);
    const TInstanceFile File = ReadStandardFile(In, FileName);
    const bool Read = CheckFile(File);
    Check(File.Instances.size() <= 1);

    std::istringstream Shape(Bytes);
    if (InstanceFormatOf(Shape) == TInstanceFormat::Standard) {
        std::istringstream Again(Bytes);
        Check(ReadInstanceFile(Again, FileName) == File);
    }
    if (!Read)
        return 0;
    std::istringstream Written(PartLines(File.Instances[0]));
    const TInstanceFile Reread = ReadStandardFile(Written, FileName);
    Check(Reread.Refusal.empty() && SameShops(Reread, File));
    return 0;
}
