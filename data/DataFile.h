#pragma once

// The data file that keeps the two input tables between runs: one line "part machine time" CR LF per
// route step that has a time. The writer is exact; the reader is lenient and checks part and machine numbers.

#include "TCellTable.h"
#include "TMessageSink.h"

#include <functional>
#include <istream>
#include <string>

// Calls Visit(Part, Machine, Time) for every route step whose machine names a time cell holding a text,
// by part and then route order, converting both cells as it goes. Raises EConvertError for a cell that
// holds no integer.
using TStepVisitor = std::function<void(int Part, int Machine, int Time)>;
void ForEachTimedStep(const TCellTable& Times, const TCellTable& RouteTable, const TStepVisitor& Visit);

// The bytes SaveData writes for the tables. Raises EConvertError for a route cell, or a time cell that a
// route step names, that holds no integer.
std::string FormatData(const TCellTable& Times, const TCellTable& RouteTable);

// Writes Bytes to Path through a temporary file that then takes the old file's place, so a failed write
// never leaves a half-written file. A link at Path stays and the file it leads to is replaced, keeping its
// rights. A file marked read-only is not replaced. Returns false when the file could not be written.
bool WriteDataFile(const std::string& Bytes, const std::string& Path);

// Writes the tables to Path, replacing the file only once every line is ready and written in full.
// Raises what FormatData raises (the file is then untouched). Returns false when the file could not be
// written; the old file then stays as it was.
bool SaveData(const TCellTable& Times, const TCellTable& RouteTable, const std::string& Path);

// Empties the data cells of both tables and fills them from the stream. The range message goes to Message.
void LoadDataFrom(std::istream& In, TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message);

// Empties the data cells and fills them from the file at Path. Returns false when the file could not be
// opened, or is no file at all (a FIFO, a device, a folder are never opened); the tables are then left empty.
bool LoadData(TCellTable& Times, TCellTable& RouteTable, const std::string& Path, const TMessageSink& Message);

// What a part or machine number above 10 or below 1 does to a file the user chose. The program refuses the
// file whole, since reading part of it into the tables would have the next run or the close write that part
// into its data file. The companion, which writes nothing, reads up to the number and gives the range message,
// as a run of the program's own data file does.
enum class TRangeRule { RefuseFile, StopWithMessage };

// The message that refuses a file the user chose to open, or "" when it is a data file: to its end (blanks,
// tabs, CR bytes and a final 0x1A aside) it must hold lines of three integers "part machine time", at least
// one of them, blank lines allowed, and under RefuseFile each part and machine number from 1 to 10. The message
// names the file as Name and the first line that breaks this, showing that line when it is text. Reads In up
// to that line or to its end.
std::string CheckDataFile(std::istream& In, const std::string& Name, TRangeRule Range);

// Empties the data cells and fills them from a stream that CheckDataFile accepted. Reads as LoadDataFrom does,
// except that the part number 100 is out of range like any other above 10: there no entry can be missing, so
// nothing marks an end.
void LoadCheckedDataFrom(std::istream& In, TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message);

// Caption of every message about bad input data.
inline constexpr const char* InputErrorCaption = "Ошибка в исходных данных";
