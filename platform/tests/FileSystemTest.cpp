/*
 * Exercises the file helpers on real files: telling kinds apart, replacing contents, comparing
 * identities and asking who may write a folder. Most tests fill a TTempDir of their own, call a
 * helper and then look at the disk itself, by reading the bytes back or counting the directory
 * entries, so that leftovers are noticed as well as wrong results. What needs POSIX calls is
 * skipped or left out on Windows.
 */
#include "FileSystem.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// Counts one level only: a subfolder is one entry whatever it holds, and "." and ".." are not
// listed.
size_t EntriesIn(const fs::path& Dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), {}));
}

// A UTF-8 name as the standard library's paths take it on every system.
fs::path Utf8Path(const std::string& Utf8)
{
    // The char8_t string tells the path that the bytes are UTF-8; a plain std::string would be
    // read in the system's narrow encoding, which on Windows need not be UTF-8.
    return fs::path(std::u8string(Utf8.begin(), Utf8.end()));
}

} // namespace

TEST(FileSystem, TellsAFileAFolderAndNothing)
{
    TTempDir Dir;
    WriteBytes(Dir.File("a.txt"), "1 1 1\r\n");
    EXPECT_EQ(FileKind(Dir.File("a.txt")), TFileKind::File);
    EXPECT_EQ(FileKind(Dir.Path().string()), TFileKind::Folder);
    EXPECT_EQ(FileKind(Dir.File("missing.txt")), TFileKind::Missing);
    // A path whose parent folder does not exist is Missing too, not an error of another kind.
    EXPECT_EQ(FileKind(Dir.File("missing/a.txt")), TFileKind::Missing);
}

TEST(FileSystem, TellsFifosDevicesAndWhereLinksLead)
{
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs, device nodes and symbolic links made by any user are POSIX things";
#else
    TTempDir Dir;
    WriteBytes(Dir.File("a.txt"), "");
    mkfifo(Dir.File("fifo").c_str(), 0666);
    // A relative target is looked up from the folder of the link, so the working directory of the
    // test does not matter.
    fs::create_symlink("a.txt", Dir.File("link"));
    // Making a link does not need its target to exist; FileKind follows the link and reports what
    // it finds there, here nothing.
    fs::create_symlink("missing.txt", Dir.File("dangling"));
    EXPECT_EQ(FileKind(Dir.File("fifo")), TFileKind::Other);
    EXPECT_EQ(FileKind("/dev/null"), TFileKind::Other);
    EXPECT_EQ(FileKind(Dir.File("link")), TFileKind::File);
    EXPECT_EQ(FileKind(Dir.File("dangling")), TFileKind::Missing);
#endif
}

TEST(FileSystem, ReplacesAFileWholeOrNotAtAllAndLeavesNoTemporaryFile)
{
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    // Larger than one write of the Windows branch, so the pieces must join up.
    std::string Big(3 * 1024 * 1024 + 17, '7');
    // The last byte differs from the rest, so a lost or misplaced tail shows. The length is
    // 3145745 bytes, 17 more than three whole MiB.
    Big.back() = '\n';
    EXPECT_TRUE(ReplaceFileContents(Path, "1 1 1\r\n"));
    EXPECT_EQ(ReadBytes(Path), "1 1 1\r\n");
    EXPECT_TRUE(ReplaceFileContents(Path, Big));
    EXPECT_EQ(ReadBytes(Path), Big);
    // The order of small, big and empty matters: each replacement by something shorter shows that
    // nothing of the longer contents stays behind.
    EXPECT_TRUE(ReplaceFileContents(Path, ""));
    EXPECT_EQ(ReadBytes(Path), "");

    const std::string ReadOnly = Dir.File("ro.txt");
    WriteBytes(ReadOnly, "2 2 2\r\n");
    // Only the file loses its write bits, not the folder. On POSIX a rename over the file needs
    // permission on the folder alone, so the refusal has to come from looking at the file itself.
    fs::permissions(
        ReadOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    EXPECT_FALSE(ReplaceFileContents(ReadOnly, "1 1 1\r\n"));
    EXPECT_EQ(ReadBytes(ReadOnly), "2 2 2\r\n");

    fs::create_directory(Dir.File("folder"));
    EXPECT_FALSE(ReplaceFileContents(Dir.File("folder"), "1 1 1\r\n"));
    EXPECT_TRUE(fs::is_directory(Dir.File("folder")));
    EXPECT_FALSE(ReplaceFileContents(Dir.File("missing/a.txt"), "1 1 1\r\n"));
    // The three are a.txt, ro.txt and folder. A temporary file left by one of the calls, refused
    // or not, would raise the count.
    EXPECT_EQ(EntriesIn(Dir.Path()), 3u);
}

TEST(FileSystem, AFullDiskLeavesTheEarlierFileWholeAndNoTemporaryFile)
{
    TTempDir Dir;
    const std::string Path = Dir.File("chart.svg");
    WriteBytes(Path, "the chart drawn before\n");
    bool Replaced = false;
    {
        // Full lives only in this block, so it is gone before the file is read back and the checks
        // report; Replaced is declared outside to outlast it.
        const TFileSizeLimit Full(4096);
        if (!Full.Available())
            GTEST_SKIP() << "no limit on the size of the files a process writes";
        // 10000 bytes do not fit into the limit of 4096, so the write must fail part of the way
        // through.
        Replaced = ReplaceFileContents(Path, std::string(10000, 'x'));
    }
    EXPECT_FALSE(Replaced);
    EXPECT_EQ(ReadBytes(Path), "the chart drawn before\n");
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u);
}

TEST(FileSystem, AChosenFileIsReplacedButAFifoOrADeviceNever)
{
    TTempDir Dir;
    const std::string Path = Dir.File("chart.pdf");
    WriteBytes(Path, "old");
    EXPECT_TRUE(ReplaceChosenFile(Path, "new"));
    EXPECT_EQ(ReadBytes(Path), "new");
    // A name that does not exist yet is no obstacle as long as its folder does.
    EXPECT_TRUE(ReplaceChosenFile(Dir.File("fresh.pdf"), "made"));
    EXPECT_EQ(ReadBytes(Dir.File("fresh.pdf")), "made");
    EXPECT_FALSE(ReplaceChosenFile(Dir.File("missing/chart.pdf"), "new"));
#ifndef _WIN32
    // Where a script sends what it does not want: a FIFO stands in for /dev/null, which a test must not risk.
    const std::string Fifo = Dir.File("fifo");
    // Stops the test if there is no FIFO: the name would then be free and the next call would be
    // tried on a new plain file.
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0666), 0);
    // Nobody reads from this FIFO, so a blocking open for writing would wait for ever instead of
    // returning false.
    EXPECT_FALSE(ReplaceChosenFile(Fifo, "new"));
    EXPECT_EQ(FileKind(Fifo), TFileKind::Other);
    EXPECT_EQ(EntriesIn(Dir.Path()), 3u);
#else
    EXPECT_EQ(EntriesIn(Dir.Path()), 2u);
#endif
}

TEST(FileSystem, EveryNameOfOneFileHasItsIdentityAndOtherFilesOthers)
{
    TTempDir Dir;
    const std::string Path = Dir.File("data.txt");
    WriteBytes(Path, "1 1 3\r\n");
    // The same bytes under another name: identity must not depend on the contents.
    WriteBytes(Dir.File("copy.txt"), "1 1 3\r\n");
    // The folder has to exist for "sub/../data.txt", because POSIX walks through it before going
    // back up.
    fs::create_directory(Dir.File("sub"));
    const std::optional<TFileIdentity> Data = FileIdentity(Path);
    // An assertion, not an expectation, because the loop below dereferences Data.
    ASSERT_TRUE(Data);
    struct Case {
        std::string Name;
        bool Same;
    };
    std::vector<Case> Cases = {
        { Path, true },
        { Dir.File("./data.txt"), true },
        { Dir.File("sub/../data.txt"), true },
        { Dir.File("copy.txt"), false },
        { Dir.File("sub"), false },
    };
#ifndef _WIN32
    fs::create_symlink("data.txt", Dir.File("link.svg"));
    // A hard link is a second name of the same file, while the symbolic link above is a file of
    // its own that has to be followed.
    fs::create_hard_link(Path, Dir.File("hard.png"));
    Cases.push_back({ Dir.File("link.svg"), true });
    Cases.push_back({ Dir.File("hard.png"), true });
#endif
    for (const Case& C : Cases) {
        const std::optional<TFileIdentity> Identity = FileIdentity(C.Name);
        ASSERT_TRUE(Identity) << C.Name;
        EXPECT_EQ(*Identity == *Data, C.Same) << C.Name;
    }
    EXPECT_FALSE(FileIdentity(Dir.File("missing.txt")));
    EXPECT_FALSE(FileIdentity(Dir.File("missing/data.txt")));
}

TEST(FileSystem, TakesPathsInUtf8)
{
    TTempDir Dir;
    const std::string Folder = Dir.Path().string() + "/Папка";
    fs::create_directory(Utf8Path(Folder));
    const std::string Path = Folder + "/Алгоритм 5.txt";
    EXPECT_EQ(FileKind(Folder), TFileKind::Folder);
    EXPECT_TRUE(UserMayWriteFolder(Folder));
    ASSERT_TRUE(ReplaceFileContents(Path, "1 3 5\r\n"));
    EXPECT_EQ(FileKind(Path), TFileKind::File);
    // Opened through the standard library and not through a helper. If the helpers all garbled the
    // name in the same way they would still agree with each other, but this open would fail and
    // leave Line empty.
    std::ifstream In(Utf8Path(Path), std::ios::binary);
    std::string Line;
    std::getline(In, Line);
    // The carriage return stays because the stream is binary and getline takes off the line feed
    // only.
    EXPECT_EQ(Line, "1 3 5\r");
}

TEST(FileSystem, AFolderOfOnesOwnMayBeWrittenByTheUserOnly)
{
    TTempDir Dir;
    EXPECT_TRUE(UserMayWriteFolder(Dir.Path().string()));
    EXPECT_FALSE(EveryoneMayWriteFolder(Dir.Path().string()));
    WriteBytes(Dir.File("a.txt"), "");
    EXPECT_FALSE(UserMayWriteFolder(Dir.File("a.txt")));
    EXPECT_FALSE(UserMayWriteFolder(Dir.File("missing")));
    EXPECT_EQ(EntriesIn(Dir.Path()), 1u); // asking leaves nothing behind
}

TEST(FileSystem, AFolderEveryoneMayWriteIsToldApart)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps who may write a folder in access lists, not in permission bits";
#else
    struct Case {
        unsigned Mode;
        bool Everyone;
    };
    // Write permission for others decides: 0775 gives it to the group only and does not count,
    // 0702 counts although the group has none, and the sticky bit of 01777 changes nothing.
    for (const Case& C :
        { Case{ 0700, false }, Case{ 0775, false }, Case{ 0777, true }, Case{ 01777, true }, Case{ 0702, true } }) {
        TTempDir Dir;
        // Sets the whole mode after the folder is made, so the umask of the process takes nothing
        // away from it.
        fs::permissions(Dir.Path(), static_cast<fs::perms>(C.Mode));
        EXPECT_EQ(EveryoneMayWriteFolder(Dir.Path().string()), C.Everyone) << std::oct << C.Mode;
    }
#endif
}

TEST(FileSystem, TellsATerminalFromAFile)
{
    std::FILE* File = std::tmpfile();
    ASSERT_NE(File, nullptr);
    EXPECT_FALSE(IsTerminal(File));
    std::fclose(File);
#ifndef _WIN32
    // A pseudo-terminal gives the test a terminal even when it runs without one. O_NOCTTY keeps it
    // from becoming the controlling terminal of the test process.
    const int Terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Terminal, 0);
    std::FILE* Stream = fdopen(Terminal, "r+");
    EXPECT_TRUE(IsTerminal(Stream));
    // Closes the descriptor as well, since fdopen handed it over to the stream.
    std::fclose(Stream);
#endif
}
