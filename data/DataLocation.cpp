#include "DataLocation.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& Path)
{
    std::error_code Ignored;
    return fs::is_regular_file(Path, Ignored);
}

// True when Path lies in Folder or below it.
bool IsUnder(const fs::path& Path, const fs::path& Folder)
{
    auto [FolderEnd, PathAt] = std::mismatch(Folder.begin(), Folder.end(), Path.begin(), Path.end());
    return FolderEnd == Folder.end();
}

} // namespace

TDataLocation ChooseDataLocation(
    const std::string& BesideProgram, const std::string& UserFolder, const TFolderProbe& CanHoldFile)
{
    const std::string ProgramFolder = fs::path(BesideProgram).parent_path().string();
    if (CanHoldFile(ProgramFolder.empty() ? "." : ProgramFolder))
        return { BesideProgram, BesideProgram };
    TDataLocation Location;
    Location.Path = (fs::path(UserFolder) / UserDataFileName).string();
    // The first start in the user's folder begins with the tables shipped beside the program.
    Location.ReadFrom = !IsFile(Location.Path) && IsFile(BesideProgram) ? BesideProgram : Location.Path;
    return Location;
}

bool FolderCanHoldDataFile(const std::string& Folder)
{
    std::error_code Error;
    const fs::path Canonical = fs::weakly_canonical(Folder, Error);
    if (Error)
        return false;
    for (const char* System : { "/usr", "/bin", "/sbin", "/lib", "/lib64" })
        if (IsUnder(Canonical, System))
            return false;
    return access(Canonical.c_str(), W_OK | X_OK) == 0;
}
