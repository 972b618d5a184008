#pragma once

// The few things the program asks of the file system that the standard library cannot say alike on every
// system: what lies at a path and which file it is, replacing a file in one step, who may write a folder, and
// whether a stream is a terminal. Paths are UTF-8. What to do with the answers is left to the callers.

#include <compare>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A UTF-8 path as the standard library's paths and file streams take it, and back. (Given a plain string,
// they would read it in the system's ANSI code page on Windows.)
std::filesystem::path PathFromUtf8(std::string_view Utf8);
std::string Utf8FromPath(const std::filesystem::path& Path);

// What lies at a path once symbolic links are followed. Other is anything that is neither a file nor a folder
// (a FIFO, a device, a socket): opening such a thing may block or never end.
enum class TFileKind { Missing, File, Folder, Other };

TFileKind FileKind(const std::string& Path);

// Which file lies at a path once symbolic links are followed: alike for every name of one file (a link, a second
// hard link, a path through other folders), different for different files. None when nothing lies there.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t File = 0;
    auto operator<=>(const TFileIdentity&) const = default;
};

std::optional<TFileIdentity> FileIdentity(const std::string& Path);

// Replaces the file at Path with Bytes, or creates it. The bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary file then takes the file's place in one step, so the file is
// never seen half-written. A symbolic link at Path stays a link: the file it leads to is replaced, in that
// file's own folder, and keeps its permissions. A new file gets the usual rights of a new file. A file the
// user marked read-only is not replaced, nor is a folder. Returns false when the file stays as it was.
bool ReplaceFileContents(const std::string& Path, std::string_view Bytes);

// Replaces a file the user named (a chart, a document) as ReplaceFileContents does, except that a FIFO or a
// device at Path is never replaced: the write is refused, so a name like /dev/null stays a device even for root.
bool ReplaceChosenFile(const std::string& Path, std::string_view Bytes);

// True when this user may create files in Folder.
bool UserMayWriteFolder(const std::string& Folder);

// True when anyone at all may create files in Folder (a shared folder like /tmp), so a file there may have
// been planted by someone else. Windows keeps such rights in access lists, which this does not read: there it
// is always false.
bool EveryoneMayWriteFolder(const std::string& Folder);

// True when Stream goes to a terminal (a console window on Windows), where a line may be redrawn in place.
bool IsTerminal(std::FILE* Stream);
