/*
 * Tests the choice of where the data file is saved and where it is read from, and the rule for
 * which folders may hold it. ChooseDataLocation is given a probe in place of the real folder test,
 * so a test sets the answer and records which folder was asked about. FolderCanHoldDataFile is
 * tried separately on real folders.
 */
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
    // Differs from ExpectBeside in just one case: the program's folder cannot be written, the user
    // has no file yet and one lies beside the program. That file is then read, but saving goes to
    // the user folder.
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
        // The answer comes from the case and not from real rights, so a writable temporary folder
        // can play an installed one.
        const TDataLocation L = ChooseDataLocation(Beside, User.Path().string(), [&](const std::string& Folder) {
            Asked = Folder;
            return C.ProgramFolderWritable;
        });
        // The probe must be asked about the folder, not about the file's path.
        EXPECT_EQ(Asked, Program.Path().string()) << C.Name;
        EXPECT_EQ(L.Path, C.ExpectBeside ? Beside : InUser) << C.Name;
        EXPECT_EQ(L.ReadFrom, C.ExpectReadBeside ? Beside : InUser) << C.Name;
    }
}

TEST(DataLocation, SystemFoldersNeverHoldTheFileEvenWhenWritable)
{
#ifdef _WIN32
    GTEST_SKIP() << "/usr and its kind are the system's folders on POSIX only";
#else
    TTempDir Free;
    // An ordinary folder is accepted, so the refusals below are not just a function that always
    // says no.
    EXPECT_TRUE(FolderCanHoldDataFile(Free.Path().string()));
    EXPECT_TRUE(FolderCanHoldDataFile((Free.Path() / ".").string()));
    EXPECT_FALSE(FolderCanHoldDataFile(Free.File("missing")));
    // Root may write /usr/bin, but the package manager owns it.
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/bin"));
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/local/bin/"));
    // This is /usr/bin written another way; the path has to be resolved before it is compared.
    EXPECT_FALSE(FolderCanHoldDataFile("/usr/lib/../bin"));
#endif
}

TEST(DataLocation, FolderNamesInRussianAreKept)
{
    TTempDir Dir;
    const std::string Program = Dir.Path().string() + "/Программа";
    const std::string User = Dir.Path().string() + "/Данные";
    // The string's bytes are UTF-8. Going through u8string makes the path read them as such,
    // whatever the platform's narrow encoding.
    std::filesystem::create_directory(std::filesystem::path(std::u8string(Program.begin(), Program.end())));
    EXPECT_TRUE(FolderCanHoldDataFile(Program));
    const std::string Beside = Program + "/Алгоритм 5.txt";
    std::string Asked;
    const auto Probe = [&](bool Holds) {
        // Holds is taken by value because it is a parameter of the outer lambda, gone once that
        // has returned; Asked outlives both and is shared by reference.
        return [&, Holds](const std::string& Folder) {
            Asked = Folder;
            return Holds;
        };
    };
    EXPECT_EQ(ChooseDataLocation(Beside, User, Probe(true)).Path, Beside);
    EXPECT_EQ(Asked, Program);
    const std::string InUser = ChooseDataLocation(Beside, User, Probe(false)).Path;
    EXPECT_EQ(InUser.substr(0, User.size()), User);
    // The file in the user folder has its own fixed name and does not take the Russian one. The +
    // 1 steps over the separator.
    EXPECT_EQ(InUser.substr(User.size() + 1), "algorithm5.txt");
}

// A folder everyone may write (like /tmp) could hold a FIFO or a link that someone else planted where the data
// file goes; the user's data folder is safe from that.
TEST(DataLocation, AFolderEveryoneMayWriteNeverHoldsTheFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "who may write a folder is told by permission bits on POSIX only";
#else
    namespace fs = std::filesystem;
    struct FolderCase {
        unsigned Mode;
        bool Holds;
    };
    // The write bit for others (0002) decides: it is set in 0777, 01777 and 0703 and clear in the
    // rest. The sticky bit of 01777 does not help, nor does the missing read right in 0703.
    const FolderCase Cases[] = {
        { 0700, true },
        { 0755, true },
        { 0775, true }, // a group of one's own, as with a umask of 002
        { 0777, false },
        { 01777, false }, // /tmp
        { 0703, false },
    };
    for (const FolderCase& C : Cases) {
        TTempDir Dir;
        // Set explicitly, since a mode given at creation would be narrowed by the umask.
        fs::permissions(Dir.Path(), static_cast<fs::perms>(C.Mode));
        EXPECT_EQ(FolderCanHoldDataFile(Dir.Path().string()), C.Holds) << std::oct << C.Mode;
    }
#endif
}

} // namespace
