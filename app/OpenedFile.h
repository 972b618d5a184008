#pragma once

// What a file the user opens (by the menu, a drop or the command line) holds, told before anything is touched. A
// data file of the program, and an instance in the standard format within the tables' ten parts and ten machines,
// go into the tables as they always have (LoadAnyInstance reads them, and refuses what is neither). An instance in
// the standard format beyond the tables, and the first instance of a collection or of a file in Taillard's format
// (formats the tables never read), open in the comparison window instead; a file of those formats that breaks its
// format or the program's limits is refused, naming the file and the line. Opening the windows is the caller's.

#include "TInstance.h"

#include <cstdint>
#include <istream>
#include <string>

struct TOpenedFile {
    enum class TKind { Tables, Instance, Refused };
    TKind Kind = TKind::Tables;
    // Kind Instance: the instance to compare.
    TInstance Instance;
    // Kind Instance: what the box tells of it, its size and where it opened; Kind Refused: the refusal.
    std::string Text;
};

// Reads In, the file at Path, as far as it must to tell; In must be able to seek back to its start, and a file for
// the tables is to be read again from there.
TOpenedFile ReadOpenedFile(std::istream& In, const std::string& Path);

// The instance's name and size as the windows' titles give it, parts first: "ta01 (15 × 15)".
std::string InstanceSubject(const TInstance& Instance);

// A count with its noun in the form Russian gives it after that number: "1 деталь", "3 детали", "15 деталей".
std::string Counted(std::uint64_t Count, const char* One, const char* Few, const char* Many);
