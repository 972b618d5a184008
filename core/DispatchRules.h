#pragma once

// The six classic priority rules of the job shop, each building a non-delay schedule of a shop's routes: no
// machine stands idle while a step waits for it. Every step goes where the rule puts it, the same on every
// computer; showing the schedule is the caller's (see FillWorkLogs).
//
// The rules work step by step. The next start is the earliest moment at which any part's next step can start
// (the later of the end of the part's previous step and the end of its machine's last work; 0 at the
// beginning). The lowest-numbered machine that has a step able to start then takes one of those steps, the
// one the rule prefers, a tie going to the lower part number; it starts at once and ends after its time.

#include "TSchedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TDispatchRule : std::uint8_t {
    SPT, // the shortest step
    LPT, // the longest step
    MWKR, // the part with the most work left, this step included
    LWKR, // the part with the least work left, this step included
    MOPNR, // the part with the most steps left, this one included
    FIFO, // the part ready longest: the earliest end of its previous step, 0 for a first step
};

// Every rule, in the order in which they are offered.
constexpr std::array<TDispatchRule, 6> DispatchRules = { TDispatchRule::SPT, TDispatchRule::LPT, TDispatchRule::MWKR,
    TDispatchRule::LWKR, TDispatchRule::MOPNR, TDispatchRule::FIFO };

// The rule's name for people: "Кратчайшая операция", "Длиннейшая операция", and so on.
std::string_view RuleName(TDispatchRule Rule);

// The rule's short code: "SPT", "LPT", "MWKR", "LWKR", "MOPNR" or "FIFO".
std::string_view RuleCode(TDispatchRule Rule);

// The rule in one sentence, to follow its name: "первой идёт операция с кратчайшим временем", and so on.
std::string_view RuleDescription(TDispatchRule Rule);

// The rule whose short code is Code in any mix of capitals and small letters ("spt", "Fifo"); none for an
// unknown code.
std::optional<TDispatchRule> RuleByCode(std::string_view Code);

struct TRuleResult {
    TSchedule Schedule; // empty when refused
    int BatchTime = 1; // as a run counts it: the latest finish, never below 1
    // "" when the routes were scheduled. Otherwise why not, in the user's words: RoutesRefusal's text (a machine
    // outside 1..10, a negative time), or BatchTooLongMessage when a step would end at 1000000000 or later.
    std::string Refusal;
};

// The rule's non-delay schedule of Routes; a few microseconds for 10 parts on 10 machines.
TRuleResult ScheduleByRule(const TShopRoutes& Routes, TDispatchRule Rule);
