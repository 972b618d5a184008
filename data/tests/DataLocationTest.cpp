#include "DataLocation.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A program folder and a user folder, each possibly holding a data file, and whether the program
// folder may be written.
struct Case {
    const char* Name;
    bool ProgramFolderWritable;
    bool FileBesideProgram;
    bool FileInUserFolder;
    bool ExpectBeside;
    bool ExpectReadBeside;
};

TEST(DataLocation, BesideTheProgramWhenItsFolderCanHoldTheFileElseInTheUserFolder)
{
    const Case Cases[] = {
        { "build folder", true, false, false, true, true },
        { "copied folder with its file", true, true, true, true, true },
        { "installed, first start, file shipped", false, true, false, false, true },
        { "installed, first start, nothing shipped", false, false, false, false, false },
        { "installed, later start", false, true, true, false, false },
    };
    for (const Case& C : Cases) {
        TTempDir Program;
        TTempDir User;
        const std::string Beside = Program.File("algorithm5.txt");
        const std::string InUser = User.File("algorithm5.txt");
        if (C.FileBesideProgram)
            WriteBytes(Beside, "1 1 1\r\n");
        if (C.FileInUserFolder)
            WriteBytes(InUser, "1 1 2\r\n");
        std::string Asked;
        const TDataLocation L = ChooseDataLocation(Beside, User.Path().string(), [&](const std::string& Folder) {
            Asked = Folder;
            return C.ProgramFolderWritable;
        });
        EXPECT_EQ(Asked, Program.Path().string()) << C.Name;
        EXPECT_EQ(L.Path, C.ExpectBeside ? Beside : InUser) << C.Name;
        EXPECT_EQ(L.ReadFrom, C.ExpectReadBeside ? Beside : InUser) << C.Name;
    }
}

TEST(DataLocation, SystemFoldersNeverHoldTheFileEvenWhenWritable)
{
    TTempDir Free;
    EXPECT_TRUE(FolderCanHoldDataFile(Free.Path().string()));
    EXPECT_TRUE(FolderCanHoldDataFile((Free.Path() / ".").string()));
    EXPECT_FALSE(FolderCanHoldDataFile(Free.File("missing")));
    // Root may write /usr/bin, but the package manager owns it.
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/bin"));
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/local/bin/"));
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/lib/../bin"));
}

} // namespace
