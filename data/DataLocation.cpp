#include "DataLocation.h"

#include "FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& Path)
{
    return FileKind(Path) == TFileKind::File;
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
    const std::string ProgramFolder = Utf8FromPath(PathFromUtf8(BesideProgram).parent_path());
    if (CanHoldFile(ProgramFolder.empty() ? "." : ProgramFolder))
        return { BesideProgram, BesideProgram };
    TDataLocation Location;
    Location.Path = Utf8FromPath(PathFromUtf8(UserFolder) / UserDataFileName);
    // The first start in the user's folder begins with the tables shipped beside the program.
    Location.ReadFrom = !IsFile(Location.Path) && IsFile(BesideProgram) ? BesideProgram : Location.Path;
    return Location;
}

bool FolderCanHoldDataFile(const std::string& Folder)
{
    std::error_code Error;
    const fs::path Canonical = fs::weakly_canonical(PathFromUtf8(Folder), Error);
    if (Error)
        return false;
    for (const char* System : { "/usr", "/bin", "/sbin", "/lib", "/lib64" })
        if (IsUnder(Canonical, System))
            return false;
    // Where others may write, someone else could plant a FIFO or a link in the data file's place.
    return UserMayWriteFolder(Utf8FromPath(Canonical)) && !EveryoneMayWriteFolder(Utf8FromPath(Canonical));
}
