#pragma once

// The job-shop instance format of the classic benchmark collections, read beside the program's own data file.
// An instance is: any comment lines starting with "#", a line "parts machines", then one line per part of pairs
// "machine time" in route order, machines numbered from 0. This unit tells the two formats apart by their
// shape, reads an instance into the two tables and writes one from them; the data file itself is DataFile's.
//
// The shape, exactly: CR bytes are dropped and a 0x1A that ends the file is ignored; lines holding only blanks
// and tabs, and lines whose first other character is "#", are skipped. A file is in the standard format when
// the first other line holds exactly two numbers, a number being decimal digits alone, separated by blanks and
// tabs; it is an instance when every later line holds a positive even count of numbers, at least one such line.
// A data file always has three numbers on a line, so no file is both; a file whose first line is neither is for
// the data file's strict check to refuse. Several instances in one file with their headings, as the
// collections print them ("instance ft06" twice, even commented, or a heading line "instance ft06" or "+++"
// not commented), are in neither format.

#include "DataFile.h"
#include "InstanceFile.h"
#include "TCellTable.h"
#include "TMessageSink.h"

#include <istream>
#include <string>

// Whether In holds an instance by its shape, its limits aside. Reads In up to the first line that does not fit,
// or to its end.
bool IsStandardInstance(std::istream& In);

// Whether a file whose shape is Format goes into the tables, as the program and the companion both decide it:
// a file of no instance format (the data file, or what its reading then refuses) or a standard instance whose
// counts line states at most 10 parts and 10 machines. In is read from its start, for the counts line only.
bool TablesRead(TInstanceFormat Format, std::istream& In);

// Reads an instance into the tables, as if typed: the time of part p on file machine k goes to the time table's
// column p, row k + 1; step s of its route to the route table's column p, row s, as the machine number k + 1.
// Returns "" when done, else the refusal naming the file as Name, the tables then left as they were: a file not
// in the standard format, the first line that breaks it (shown when it is text), several instances with their
// headings, more than 10 parts or machines, a part with more than 10 steps, a machine outside the file's own
// count, a part visiting one machine twice (the time table has one cell for it), or a part line too many or
// missing.
std::string ReadStandardInstance(std::istream& In, const std::string& Name, TCellTable& Times, TCellTable& RouteTable);

// Opens a file the user chose, in either format, into the tables. A file in the standard format is read as
// ReadStandardInstance reads it; anything else must pass the data file's strict check (CheckDataFile, with
// Range) and is then read as the data file is, with the range message going to Message. Returns "" when the
// tables were filled, else the refusal, the tables then untouched. In must be able to seek back to its start.
std::string LoadAnyInstance(std::istream& In, const std::string& Name, TCellTable& Times, TCellTable& RouteTable,
    const TMessageSink& Message, TRangeRule Range);
