#pragma once

// A schedule made by hand: for every machine, the order in which it works its steps. Its schedule is the
// semi-active one, every step starting as soon as its route and its machine's order allow, and its critical
// steps are those that cannot start later without delaying the batch. Orders that wait on each other in a
// circle have no schedule and are refused. The sequence file's text is read and written in
// SequenceFile.

#include "TSchedule.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSequence {
    // Each machine's parts (0-based) in the order it works them. A part that visits a machine twice appears
    // twice: its first appearance is its first visit along the route, and so on.
    // One entry per machine of the shop.
    std::vector<std::vector<int>> Machines;

    // The tables' shop of ten machines, no work.
    TSequence()
        : TSequence(MachineCount)
    { }
    explicit TSequence(int MachineTotal)
        : Machines(static_cast<size_t>(MachineTotal))
    { }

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
    std::vector<std::vector<int>> Slack;
    int BatchTime = 1; // as a run counts it: the latest finish, never below 1
    // "" when the sequence has a schedule. Otherwise why not, in the user's words: a circle ("Станки ждут друг
    // друга по кругу: станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2"), a work the routes do
    // not have or a step the sequence leaves out, RoutesRefusal's text, or BatchTooLongMessage when a step would end at
    // 1000000000 or later.
    std::string Refusal;

    bool Critical(int Machine, int Index) const
    {
        return Slack[static_cast<size_t>(Machine)][static_cast<size_t>(Index)] == 0;
    }
};

// Sequence's schedule on Routes and its critical works; a few microseconds for 10 parts on 10 machines.
//
// A circle is named by the machine orders that close it, each machine once, from the lowest-numbered machine on
// and the way the parts go: "Станки ждут друг друга по кругу: станок 7: деталь 6 раньше детали 1; станок 10:
// деталь 1 раньше детали 6" says that on machine 7 part 1 waits for part 6, which reaches machine 7 only after
// machine 10, where it waits for part 1, which reaches machine 10 only after machine 7. A circle always runs
// through at least two machines, since one machine's order alone never contradicts itself.
TSequenceSchedule EvaluateSequence(const TShopRoutes& Routes, const TSequence& Sequence);

struct TSequenceEdit {
    TSequence Sequence; // the sequence after the edit; the one given when refused
    std::string Refusal; // "" when the edit stands; otherwise why not, as EvaluateSequence says it
};

// Moves the From-th work of Machine to just before (or, with After, just after) its To-th work, both counted
// before the move. Refused when the new order has no schedule (a circle) or a position is not on the machine.
// A part's appearances on a machine stay its visits in route order, so moving its second visit before its first
// moves the first visit behind the works in between: "1 2 1" with its last work moved first becomes "1 1 2".
// Only with nothing in between is it no change at all.
TSequenceEdit MoveWork(const TShopRoutes& Routes, const TSequence& Sequence, int Machine, int From, int To, bool After);

// The critical works, machine by machine, each as "Станок 3: деталь 2 (12–20)".
std::vector<std::string> CriticalWorkLines(const TSequenceSchedule& Evaluated);
