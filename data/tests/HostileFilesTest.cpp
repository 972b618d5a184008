// The data file on a real file system that fights back: rights, full disks, huge and odd files.
// Whatever happens, the old file stays byte for byte and the reader ends.

#include "CellTablePrinter.h"
#include "DataFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs Check in a child process (with Prepare applied to it first) and returns whether Check held.
// Rights and limits are changed in the child only, so the test runner keeps its own.
bool InChild(const std::function<void()>& Prepare, const std::function<bool()>& Check)
{
    const pid_t Pid = fork();
    if (Pid == 0) {
        Prepare();
        _exit(Check() ? 0 : 1);
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// Root may write anywhere; a user without rights is what a read-only folder is about.
void DropRights()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(2);
}

TCellTable Routes1()
{
    TCellTable T;
    T.SetCell(1, 1, "1");
    return T;
}

TCellTable Times1()
{
    TCellTable T;
    T.SetCell(1, 1, "12345");
    return T;
}

size_t EntriesIn(const std::filesystem::path& Dir)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Dir), {}));
}

} // namespace

TEST(HostileFiles, ReadOnlyFolderRefusesTheSaveAndKeepsTheFile)
{
    TTempDir Dir;
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::all);
    const auto Folder = Dir.Path() / "ro";
    std::filesystem::create_directory(Folder);
    const std::string Path = (Folder / "a.txt").string();
    WriteBytes(Path, "2 2 2\r\n");
    chmod(Path.c_str(), 0666);
    chmod(Folder.c_str(), 0555);
    EXPECT_TRUE(InChild(DropRights, [&] { return !SaveData(Times1(), Routes1(), Path); }));
    EXPECT_EQ(ReadBytes(Path), "2 2 2\r\n");
    EXPECT_EQ(EntriesIn(Folder), 1u);
}

TEST(HostileFiles, FullDiskRefusesTheSaveAndKeepsTheFile)
{
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    WriteBytes(Path, "2 2 2\r\n");
    // A file-size limit of 4 bytes makes every longer write fail as a full disk would.
    const auto Limit = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit R{ 4, 4 };
        setrlimit(RLIMIT_FSIZE, &R);
    };
    EXPECT_TRUE(InChild(Limit, [&] { return !SaveData(Times1(), Routes1(), Path); }));
    EXPECT_EQ(ReadBytes(Path), "2 2 2\r\n");
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u);
}

TEST(HostileFiles, AFileOfAHundredMegabytesIsStreamedAndEnds)
{
    TTempDir Dir;
    const std::string Path = Dir.File("big.txt");
    {
        std::ofstream Out(Path, std::ios::binary);
        const std::string Block = [] {
            std::string B;
            for (int I = 0; I < 4096; ++I)
                B += "3 7 42\r\n";
            return B;
        }();
        for (size_t Written = 0; Written < 100u * 1024 * 1024; Written += Block.size())
            Out << Block;
    }
    rusage Before{}, After{};
    getrusage(RUSAGE_SELF, &Before);
    TCellTable Times, Routes;
    int Messages = 0;
    ASSERT_TRUE(LoadData(Times, Routes, Path, [&](auto&&...) { ++Messages; }));
    getrusage(RUSAGE_SELF, &After);
    EXPECT_EQ(Messages, 0);
    EXPECT_EQ(Times.Cells(3, 7), "42");
    for (int K = 1; K <= 10; ++K)
        EXPECT_EQ(Routes.Cells(3, K), "7");
    // The reader keeps no more than a stream buffer, whatever the file's size (ru_maxrss is in kilobytes).
    EXPECT_LT(After.ru_maxrss - Before.ru_maxrss, 16 * 1024);
}

TEST(HostileFiles, OddBytesEndTheLoadCleanly)
{
    struct Case {
        std::string Bytes;
        std::vector<std::pair<int, std::string>> Part1Route; // row, machine
        int Messages;
    };
    const Case Cases[] = {
        { std::string("1 3 5\r\n1 1 12\0\r\n2 2 7\r\n", 21), { { 1, "3" }, { 2, "1" } }, 0 }, // a NUL ends the data
        { std::string("\0\0\0", 3), {}, 0 },
        // Only CR line ends: dropped CRs glue the numbers, "51" becomes a time and "12" a machine.
        { "1 3 5\r1 1 12\r2 2 7\r", { { 1, "3" } }, 1 },
    };
    for (const auto& C : Cases) {
        TTempDir Dir;
        const std::string Path = Dir.File("a.txt");
        WriteBytes(Path, C.Bytes);
        TCellTable Times, Routes;
        int Messages = 0;
        LoadData(Times, Routes, Path, [&](auto&&...) { ++Messages; });
        EXPECT_EQ(Messages, C.Messages);
        for (int K = 1; K <= 10; ++K) {
            std::string Expected;
            for (const auto& [Row, Machine] : C.Part1Route)
                if (Row == K)
                    Expected = Machine;
            EXPECT_EQ(Routes.Cells(1, K), Expected) << "row " << K;
        }
    }
}

TEST(HostileFiles, ADirectoryInPlaceOfTheFileReadsAsEmptyAndIsNotReplaced)
{
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    std::filesystem::create_directory(Path);
    TCellTable Times = Times1(), Routes = Routes1();
    LoadData(Times, Routes, Path, {});
    EXPECT_EQ(Routes.Cells(1, 1), "");
    EXPECT_FALSE(SaveData(Times1(), Routes1(), Path));
    EXPECT_TRUE(std::filesystem::is_directory(Path));
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u);
}
