// The data file on a real file system that fights back: rights, full disks, huge and odd files.
// Whatever happens, the old file stays byte for byte and the reader ends.

#include "CellTablePrinter.h"
#include "DataFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<int> UmaskChanges = 0;

} // namespace

// Every change of this process's umask passes here, so a test sees even one that lasts only a moment.
extern "C" mode_t umask(mode_t Mask) noexcept
{
    ++UmaskChanges;
    return static_cast<mode_t>(syscall(SYS_umask, Mask));
}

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

} // namespace
#endif

namespace {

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
#ifdef _WIN32
    GTEST_SKIP() << "a folder's rights are POSIX permission bits here, dropped in a child process";
#else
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
#endif
}

TEST(HostileFiles, FullDiskRefusesTheSaveAndKeepsTheFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "a full disk is played by a POSIX file-size limit in a child process";
#else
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
#endif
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
#ifndef _WIN32
    rusage Before{}, After{};
    getrusage(RUSAGE_SELF, &Before);
#endif
    TCellTable Times, Routes;
    int Messages = 0;
    ASSERT_TRUE(LoadData(Times, Routes, Path, [&](auto&&...) { ++Messages; }));
    EXPECT_EQ(Messages, 0);
    EXPECT_EQ(Times.Cells(3, 7), "42");
    for (int K = 1; K <= 10; ++K)
        EXPECT_EQ(Routes.Cells(3, K), "7");
#ifndef _WIN32
    // The reader keeps no more than a stream buffer, whatever the file's size (ru_maxrss is in kilobytes).
    getrusage(RUSAGE_SELF, &After);
    EXPECT_LT(After.ru_maxrss - Before.ru_maxrss, 16 * 1024);
#endif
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
    EXPECT_FALSE(LoadData(Times, Routes, Path, {}));
    EXPECT_EQ(Routes.Cells(1, 1), "");
    EXPECT_FALSE(SaveData(Times1(), Routes1(), Path));
    EXPECT_TRUE(std::filesystem::is_directory(Path));
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u);
}

TEST(HostileFiles, AFifoOrADeviceInPlaceOfTheFileIsNeverOpened)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and links to devices that any user can plant are POSIX things";
#else
    struct Case {
        const char* Name;
        std::function<void(const std::string& Path)> Plant;
        // A FIFO or a device node in the program's folder is replaced like a missing file; a link never leads
        // the save into a device.
        bool Saved;
    };
    const Case Cases[] = {
        { "FIFO", [](const std::string& P) { mkfifo(P.c_str(), 0666); }, true },
        { "link to a device", [](const std::string& P) { std::filesystem::create_symlink("/dev/zero", P); }, false },
    };
    for (const Case& C : Cases) {
        TTempDir Dir;
        const std::string Path = Dir.File("a.txt");
        C.Plant(Path);
        TCellTable Times = Times1(), Routes = Routes1();
        auto Load = std::async(std::launch::async, [&] { return LoadData(Times, Routes, Path, {}); });
        if (Load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << C.Name << ": the load hangs";
            // A writer that comes and goes lets the hung open end with no data.
            close(open(Path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_FALSE(Load.get()) << C.Name;
        EXPECT_EQ(Times, TCellTable()) << C.Name;
        EXPECT_EQ(Routes, TCellTable()) << C.Name;

        EXPECT_EQ(SaveData(Times1(), Routes1(), Path), C.Saved) << C.Name;
        if (C.Saved) {
            EXPECT_EQ(ReadBytes(Path), "1 1 12345\r\n") << C.Name;
        }
        EXPECT_EQ(EntriesIn(Dir.Path()), 1u) << C.Name;
    }
#endif
}

TEST(HostileFiles, ASymbolicLinkStaysAndTheFileItLeadsToIsReplacedKeepingItsRights)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links are made by any user on POSIX only";
#else
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        std::string Link; // where the data file's link leads, from the program's folder
        bool TargetExists;
    };
    TTempDir Dir;
    const Case Cases[] = {
        { "relative", "../kept/data.txt", true },
        { "absolute", (Dir.Path() / "kept" / "data.txt").string(), true },
        { "to a file still to be made", "../kept/data.txt", false },
    };
    for (const Case& C : Cases) {
        const fs::path Program = Dir.Path() / "program";
        const fs::path Kept = Dir.Path() / "kept";
        fs::remove_all(Program);
        fs::remove_all(Kept);
        fs::create_directory(Program);
        fs::create_directory(Kept);
        const std::string Target = (Kept / "data.txt").string();
        if (C.TargetExists) {
            WriteBytes(Target, "2 2 2\r\n");
            chmod(Target.c_str(), 0640);
        }
        const std::string Path = (Program / "a.txt").string();
        fs::create_symlink(C.Link, Path);

        EXPECT_TRUE(SaveData(Times1(), Routes1(), Path)) << C.Name;
        EXPECT_TRUE(fs::is_symlink(Path)) << C.Name;
        EXPECT_EQ(fs::read_symlink(Path), C.Link) << C.Name;
        EXPECT_EQ(ReadBytes(Target), "1 1 12345\r\n") << C.Name;
        if (C.TargetExists) {
            EXPECT_EQ(fs::status(Target).permissions(), static_cast<fs::perms>(0640)) << C.Name;
        }
        EXPECT_EQ(EntriesIn(Program), 1u) << C.Name; // no temporary beside the link
        EXPECT_EQ(EntriesIn(Kept), 1u) << C.Name;
    }

    // Links that lead round in a circle name no file; nothing is written and they stay as they were.
    const std::string Path = Dir.File("a.txt");
    fs::create_symlink("b.txt", Path);
    fs::create_symlink("a.txt", Dir.File("b.txt"));
    EXPECT_FALSE(SaveData(Times1(), Routes1(), Path));
    EXPECT_EQ(fs::read_symlink(Path), "b.txt");
#endif
}

TEST(HostileFiles, AReplacedFileKeepsItsRightsAndANewOneGetsTheUmask)
{
#ifdef _WIN32
    GTEST_SKIP() << "permission bits and the umask are POSIX things";
#else
    namespace fs = std::filesystem;
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    WriteBytes(Path, "2 2 2\r\n");
    chmod(Path.c_str(), 0600);
    ASSERT_TRUE(SaveData(Times1(), Routes1(), Path));
    EXPECT_EQ(fs::status(Path).permissions(), static_cast<fs::perms>(0600));

    const mode_t Saved = umask(027);
    const std::string Fresh = Dir.File("b.txt");
    const bool Written = SaveData(Times1(), Routes1(), Fresh);
    umask(Saved);
    ASSERT_TRUE(Written);
    EXPECT_EQ(fs::status(Fresh).permissions(), static_cast<fs::perms>(0640));
#endif
}

// The umask belongs to the whole process: a save that changed it even for a moment would give a file that
// another thread creates then the wrong rights.
TEST(HostileFiles, SavingNeverChangesTheUmaskThatOtherThreadsCreateFilesUnder)
{
#ifdef _WIN32
    GTEST_SKIP() << "the umask is a POSIX thing";
#else
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    const int Before = UmaskChanges;
    EXPECT_TRUE(SaveData(Times1(), Routes1(), Path)); // a new file
    EXPECT_TRUE(SaveData(Times1(), Routes1(), Path)); // and one replaced
    EXPECT_EQ(UmaskChanges, Before);
#endif
}
