#pragma once

// Tables written out as a standard instance, so that a test can read the same shop both ways and compare.

#include "DataFile.h"

#include <algorithm>
#include <string>
#include <vector>

// The tables as an instance: parts 1 to the last that has a timed step, machines up to the highest used, each
// route step with a time as in the data file. A part without steps among them gives an empty line, which no
// reader takes.
inline std::string FormatStandardInstance(const TCellTable& Times, const TCellTable& RouteTable)
{
    std::vector<std::string> Lines(TCellTable::Size);
    int Parts = 0;
    int Machines = 0;
    ForEachTimedStep(Times, RouteTable, [&](int Part, int Machine, int Time) {
        std::string& Line = Lines[static_cast<size_t>(Part)];
        Line += (Line.empty() ? "" : " ") + std::to_string(Machine - 1) + " " + std::to_string(Time);
        Parts = std::max(Parts, Part);
        Machines = std::max(Machines, Machine);
    });
    std::string Bytes = std::to_string(Parts) + " " + std::to_string(Machines) + "\n";
    for (int P = 1; P <= Parts; ++P)
        Bytes += Lines[static_cast<size_t>(P)] + "\n";
    return Bytes;
}
