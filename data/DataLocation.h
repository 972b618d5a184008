#pragma once

// Where the program keeps its data file. Beside the program whenever its folder can hold the file, so a
// build folder or a copied folder carries its own tables; otherwise (an installed program, a folder everyone
// may write) in the user's own data folder, starting there from the file beside the program if one is there.
// Finding the user's folder is left to the caller.

#include <functional>
#include <string>

struct TDataLocation {
    // The file the program writes, and reads when it exists.
    std::string Path;
    // The file read at start: Path, or the file beside the program at the first start in the user's folder.
    std::string ReadFrom;
};

// Tells whether the program may keep its file in a folder.
using TFolderProbe = std::function<bool(const std::string& Folder)>;

// The file name the program uses in the user's data folder.
inline constexpr const char* UserDataFileName = "algorithm5.txt";

// BesideProgram is the data file next to the program; UserFolder is the user's data folder.
TDataLocation ChooseDataLocation(
    const std::string& BesideProgram, const std::string& UserFolder, const TFolderProbe& CanHoldFile);

// True when this user may create files in Folder, not everyone may (in a folder like /tmp anyone could plant
// something in the data file's place), and the folder is not part of the system's installed software (/usr and
// its kind are the package manager's, even for root).
bool FolderCanHoldDataFile(const std::string& Folder);
