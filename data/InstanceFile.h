#pragma once

// Job-shop instances of any size as the benchmark collections publish them, read into plain values for the core
// to take: the standard format of one instance, a collection of several under "instance NAME" headings, and
// Taillard's own format. What an instance means (its shop, its schedules) is the core's; the tables' own
// 10 x 10 reading stays in StandardInstance.
//
// Lines, in every format: CR bytes are dropped, a 0x1A that ends the file is ignored, and lines of blanks and
// tabs only are skipped. A number is decimal digits alone, numbers are separated by blanks and tabs.
// - Standard: comment lines starting with "#" anywhere, a line "parts machines", then one line per part of pairs
//   "machine time" in route order, machines from 0. A comment "# instance NAME" names the instance, otherwise the
//   file's name (without its folder) does; the other comments are kept, frames of "+" aside.
// - Collection: any lines of description first, then for each instance a heading "instance NAME" between frames
//   of "+", its description lines, its counts and its part lines as above. Headings, frames and descriptions may
//   be commented with "#" or not. After the last part line of an instance, a frame may be followed by lines of
//   text (an end mark, "EOF") until the next heading.
// - Taillard's: a line "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound", a line of
//   those six numbers, a line "Times" and one line per part of the times of its steps, a line "Machines" and one
//   line per part of the machines of its steps numbered from 1; several such instances may follow one another.
//   The file gives no names: one instance takes the file's name, several are that name and "#1", "#2" and on.
//   Both lines before "Times" are kept as comments, and the bounds also as numbers.
//
// A part may visit a machine more than once (the schedules allow it), and need not visit every machine; in
// Taillard's format every part has one step per machine of the shop, as the format lays it out. A file is
// refused whole, naming its line, when it breaks its format or goes beyond what the program takes: more than
// MaxInstanceParts parts, MaxInstanceMachines machines or MaxInstanceOperations operations in an instance, a
// machine outside the instance's own count, a number too large, a part whose times add up to
// InstanceTimeLimit or more (no schedule could show it), a part line too many or missing.

#include "TInstance.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

enum class TInstanceFormat { None, Standard, Collection, Taillard };

// What In holds by its shape, read up to its end or to the first line that decides it: Taillard's when its first
// line (blank and "#" lines aside) starts with "Nb of jobs"; a collection when a heading "instance NAME" or a frame
// of "+" stands uncommented, or two commented headings name two instances; the standard format when its first
// line holds two numbers; else none. A data file of the program (three numbers a line) is none of them.
TInstanceFormat InstanceFormatOf(std::istream& In);

// The counts "parts machines" a file in the standard format states on its first line (blank and "#" lines aside),
// read no further; nothing when that line is not two numbers.
struct TStatedCounts {
    std::uint64_t Parts = 0;
    std::uint64_t Machines = 0;
};
std::optional<TStatedCounts> StatedCounts(std::istream& In);

// The instances of a file in order, or the refusal naming the file as FileName and the line, the instances then
// empty.
struct TInstanceFile {
    std::vector<TInstance> Instances;
    std::string Refusal;
    bool operator==(const TInstanceFile&) const = default;
};

TInstanceFile ReadStandardFile(std::istream& In, const std::string& FileName);
TInstanceFile ReadCollectionFile(std::istream& In, const std::string& FileName);
TInstanceFile ReadTaillardFile(std::istream& In, const std::string& FileName);

// Reads In in the format its shape tells, refusing a file of none. In must be able to seek back to its start.
TInstanceFile ReadInstanceFile(std::istream& In, const std::string& FileName);

// The instance named Wanted (letters of either case), or the first when Wanted is empty; returns "" and sets
// Picked, else the refusal that lists the names there are.
std::string PickInstance(
    const TInstanceFile& File, const std::string& Wanted, const std::string& FileName, TInstance& Picked);
