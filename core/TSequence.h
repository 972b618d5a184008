#pragma once

// A schedule made by hand: for every machine, the order in which it works its steps. Its schedule is the
// semi-active one, every step starting as soon as its route and its machine's order allow, and its critical
// steps are those that cannot start later without delaying the batch. Orders that wait on each other in a
// circle have no schedule and are refused. The sequence file's text is read and written here; opening and
// saving the file is the caller's.

#include "TSchedule.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TSequence {
    // Each machine's parts (0-based) in the order it works them. A part that visits a machine twice appears
    // twice: its first appearance is its first visit along the route, and so on.
    std::array<std::vector<int>, MachineCount> Machines;

    bool operator==(const TSequence&) const = default;
};

// The order of each machine's work in Schedule, so that a hand edit starts from any schedule shown.
TSequence SequenceOf(const TSchedule& Schedule);

struct TSequenceSchedule {
    // The semi-active schedule; Schedule.Machines[M][K] is the K-th work of the sequence on machine M. Empty
    // when refused.
    TSchedule Schedule;
    // Beside every work of Schedule: how much later it could start without delaying the batch (its latest
    // start less its earliest). A critical work has none.
    std::array<std::vector<int>, MachineCount> Slack;
    int BatchTime = 1; // as a run counts it: the latest finish, never below 1
    // "" when the sequence has a schedule. Otherwise why not, in the user's words: a circle ("Станок 3 ждёт по
    // кругу: детали 2, 1, 3"), a work the routes do not have or a step the sequence leaves out, RoutesRefusal's
    // text, or BatchTooLongMessage when a step would end at 1000000000 or later.
    std::string Refusal;

    bool Critical(int Machine, int Index) const { return Slack[Machine][Index] == 0; }
};

// Sequence's schedule on Routes and its critical works; a few microseconds for 10 parts on 10 machines.
//
// A circle is named by the lowest-numbered machine on it and by the part at the front of each of its machines, in
// the order in which they wait: "Станок 3 ждёт по кругу: детали 2, 1, 3" says that on machine 3 part 2 waits for
// its previous step, which waits behind part 1 on another machine, whose previous step waits behind part 3, whose
// previous step waits behind part 2 on machine 3.
TSequenceSchedule EvaluateSequence(const TShopRoutes& Routes, const TSequence& Sequence);

struct TSequenceEdit {
    TSequence Sequence; // the sequence after the edit; the one given when refused
    std::string Refusal; // "" when the edit stands; otherwise why not, as EvaluateSequence says it
};

// Moves the From-th work of Machine to just before (or, with After, just after) its To-th work, both counted
// before the move. Refused when the new order has no schedule (a circle) or a position is not on the machine.
// Moving a part's second visit before its first changes nothing: the first appearance is always the first visit.
TSequenceEdit MoveWork(const TShopRoutes& Routes, const TSequence& Sequence, int Machine, int From, int To, bool After);

// The critical works, machine by machine, each as "Станок 3: деталь 2 (12–20)".
std::vector<std::string> CriticalWorkLines(const TSequenceSchedule& Evaluated);

// The sequence file's text: one line "machine: parts in order" per machine that works, 1-based, machine 1 first
// ("3: 2 1 3").
std::string SequenceText(const TSequence& Sequence);

struct TSequenceRead {
    TSequence Sequence; // empty when refused
    std::string Refusal; // "" when the text holds a sequence of Routes; otherwise what is wrong, naming the line
};

// Reads a sequence file's text for Routes. Blank lines and lines beginning with "#" are skipped, as are a byte
// order mark and the CR of CR LF line ends. Refused, naming the line ("Строка 4: ..."), are a line that is not
// "machine: parts", a machine or part that does not exist, a machine given twice, a part that does not visit the
// machine or appears more often than it visits it, and a machine's line without all of its visits; a machine that
// works and has no line is refused too. Whether the orders wait in a circle is for EvaluateSequence to say.
TSequenceRead ReadSequence(const TShopRoutes& Routes, std::string_view Text);
