#include "FileSystem.h"

#include <random>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <algorithm>
#include <climits>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Six letters or digits: a temporary name that neither another save nor a stranger can guess in advance.
std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 Random{ std::random_device{}() };
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
    std::string Suffix(6, ' ');
    for (char& C : Suffix)
        C = Letters[Pick(Random)];
    return Suffix;
}

// A temporary name is tried again only when it was taken; any other failure is final.
constexpr int TemporaryNameTries = 100;

} // namespace

std::filesystem::path PathFromUtf8(std::string_view Utf8)
{
    return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& Path)
{
    const std::u8string Utf8 = Path.u8string();
    return std::string(Utf8.begin(), Utf8.end());
}

bool ReplaceChosenFile(const std::string& Path, std::string_view Bytes)
{
    return FileKind(Path) != TFileKind::Other && ReplaceFileContents(Path, Bytes);
}

#ifdef _WIN32

namespace {

// Windows takes paths as UTF-16. A text that is not UTF-8 gives the empty path, which names nothing.
std::wstring Wide(std::string_view Utf8)
{
    if (Utf8.empty() || Utf8.size() > INT_MAX)
        return {};
    const int Size = static_cast<int>(Utf8.size());
    const int Length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(), Size, nullptr, 0);
    if (Length <= 0)
        return {};
    std::wstring Result(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(), Size, Result.data(), Length);
    return Result;
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file a symbolic link leads to, so that the link itself stays; any other path is kept as it is.
std::wstring FinalFile(const std::wstring& Path)
{
    const DWORD Attributes = GetFileAttributesW(Path.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES || !(Attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return Path;
    const HANDLE Handle
        = CreateFileW(Path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        return Path;
    std::wstring Final(32768, L'\0');
    const DWORD Length = GetFinalPathNameByHandleW(
        Handle, Final.data(), static_cast<DWORD>(Final.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(Handle);
    if (Length == 0 || Length >= Final.size())
        return Path;
    Final.resize(Length);
    return Final;
}

TFileKind KindOf(const std::wstring& Path)
{
    const DWORD Attributes = Path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Path.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES)
        return TFileKind::Missing;
    if (Attributes & FILE_ATTRIBUTE_DIRECTORY)
        return TFileKind::Folder;
    // Opening for no access at all reads nothing and blocks on nothing; it only tells a disk file from a
    // device or a pipe.
    const HANDLE Handle = CreateFileW(Path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        return TFileKind::File;
    const DWORD Type = GetFileType(Handle);
    CloseHandle(Handle);
    return Type == FILE_TYPE_DISK ? TFileKind::File : TFileKind::Other;
}

bool WriteAll(HANDLE File, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Bytes.size(), 1u << 20));
        DWORD Written = 0;
        if (!WriteFile(File, Bytes.data(), Chunk, &Written, nullptr) || Written == 0)
            return false;
        Bytes.remove_prefix(Written);
    }
    return true;
}

} // namespace

TFileKind FileKind(const std::string& Path)
{
    return KindOf(Wide(Path));
}

std::optional<TFileIdentity> FileIdentity(const std::string& Path)
{
    const std::wstring WidePath = Wide(Path);
    if (WidePath.empty())
        return std::nullopt;
    // Opening for no access at all follows links and reads nothing; a folder opens only with backup semantics.
    const HANDLE Handle
        = CreateFileW(WidePath.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION Information{};
    const bool Known = GetFileInformationByHandle(Handle, &Information) != 0;
    CloseHandle(Handle);
    if (!Known)
        return std::nullopt;
    return TFileIdentity{ Information.dwVolumeSerialNumber,
        (std::uint64_t{ Information.nFileIndexHigh } << 32) | Information.nFileIndexLow };
}

bool ReplaceFileContents(const std::string& Path, std::string_view Bytes)
{
    const std::wstring WidePath = Wide(Path);
    if (WidePath.empty())
        return false;
    const std::wstring Target = FinalFile(WidePath);
    const DWORD Attributes = GetFileAttributesW(Target.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    // A link never leads the save into a device or a pipe.
    if (Target != WidePath && KindOf(Target) == TFileKind::Other)
        return false;
    std::wstring Temp;
    HANDLE File = INVALID_HANDLE_VALUE;
    for (int Try = 0; Try < TemporaryNameTries && File == INVALID_HANDLE_VALUE; ++Try) {
        Temp = Target + L"." + Wide(RandomSuffix());
        File = CreateFileW(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (File == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (File == INVALID_HANDLE_VALUE)
        return false;
    bool Ok = WriteAll(File, Bytes) && FlushFileBuffers(File);
    Ok = CloseHandle(File) && Ok;
    Ok = Ok && MoveFileExW(Temp.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!Ok)
        DeleteFileW(Temp.c_str());
    return Ok;
}

bool UserMayWriteFolder(const std::string& Folder)
{
    // Rights on Windows come from access lists, inherited and combined; creating a file is the one sure test.
    const std::wstring WideFolder = Wide(Folder);
    if (WideFolder.empty() || FileKind(Folder) != TFileKind::Folder)
        return false;
    const std::wstring Probe = WideFolder + L"\\." + Wide(RandomSuffix()) + L".tmp";
    const HANDLE File = CreateFileW(Probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(File);
    return true;
}

bool EveryoneMayWriteFolder(const std::string&)
{
    return false;
}

bool IsTerminal(std::FILE* Stream)
{
    // A console answers its mode; a pipe, a file and the NUL device do not.
    const HANDLE Handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
    DWORD Mode = 0;
    return Handle != INVALID_HANDLE_VALUE && GetConsoleMode(Handle, &Mode) != 0;
}

#else

namespace {

// Follows symbolic links one at a time, so that a link leading nowhere still names the file to create.
// Empty when the links go round in a circle.
std::string FinalFile(const std::string& Path)
{
    namespace fs = std::filesystem;
    fs::path Current = Path;
    for (int Hop = 0; Hop < 40; ++Hop) {
        std::error_code Error;
        if (!fs::is_symlink(fs::symlink_status(Current, Error)))
            return Current.string();
        const fs::path Target = fs::read_symlink(Current, Error);
        if (Error)
            return {};
        Current = Target.is_absolute() ? Target : Current.parent_path() / Target;
    }
    return {};
}

// A file the user marked read-only keeps its content, even for a user whose rights would allow the write.
bool MarkedReadOnly(const std::string& Path, const struct stat& Status)
{
    return (Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(Path.c_str(), W_OK) != 0;
}

bool WriteAll(int Fd, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t Written = write(Fd, Bytes.data(), Bytes.size());
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return false;
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

} // namespace

TFileKind FileKind(const std::string& Path)
{
    struct stat Status { };
    if (stat(Path.c_str(), &Status) != 0)
        return TFileKind::Missing;
    if (S_ISREG(Status.st_mode))
        return TFileKind::File;
    return S_ISDIR(Status.st_mode) ? TFileKind::Folder : TFileKind::Other;
}

std::optional<TFileIdentity> FileIdentity(const std::string& Path)
{
    struct stat Status { };
    if (stat(Path.c_str(), &Status) != 0)
        return std::nullopt;
    return TFileIdentity{ static_cast<std::uint64_t>(Status.st_dev), static_cast<std::uint64_t>(Status.st_ino) };
}

bool ReplaceFileContents(const std::string& Path, std::string_view Bytes)
{
    const std::string Target = FinalFile(Path);
    if (Target.empty())
        return false;
    struct stat Old { };
    const bool Exists = stat(Target.c_str(), &Old) == 0;
    // A FIFO or a device node lying at Path itself is replaced like a missing file, but a link never leads the
    // save into a device elsewhere.
    const bool ThroughLink = Target != Path;
    if (Exists && (S_ISDIR(Old.st_mode) || (ThroughLink && !S_ISREG(Old.st_mode)) || MarkedReadOnly(Target, Old)))
        return false;
    // The kernel applies the umask to a file it creates, so the program never changes the umask that its
    // other threads create files under.
    std::string Temp;
    int Fd = -1;
    for (int Try = 0; Try < TemporaryNameTries && Fd < 0; ++Try) {
        Temp = Target + "." + RandomSuffix();
        Fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd < 0 && errno != EEXIST)
            return false;
    }
    if (Fd < 0)
        return false;
    // A file that is replaced keeps the rights its owner gave it.
    const bool KeepRights = Exists && S_ISREG(Old.st_mode);
    bool Ok = (!KeepRights || fchmod(Fd, Old.st_mode & 07777) == 0) && WriteAll(Fd, Bytes) && fsync(Fd) == 0;
    Ok = close(Fd) == 0 && Ok;
    Ok = Ok && rename(Temp.c_str(), Target.c_str()) == 0;
    if (!Ok)
        unlink(Temp.c_str());
    return Ok;
}

bool UserMayWriteFolder(const std::string& Folder)
{
    return FileKind(Folder) == TFileKind::Folder && access(Folder.c_str(), W_OK | X_OK) == 0;
}

bool EveryoneMayWriteFolder(const std::string& Folder)
{
    struct stat Status { };
    return stat(Folder.c_str(), &Status) == 0 && (Status.st_mode & S_IWOTH) != 0;
}

bool IsTerminal(std::FILE* Stream)
{
    return isatty(fileno(Stream)) != 0;
}

#endif
