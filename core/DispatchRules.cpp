#include "DispatchRules.h"

#include "Simulate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct TRuleText {
    std::string_view Code;
    std::string_view Name;
    std::string_view Description;
};

constexpr std::array<TRuleText, DispatchRules.size()> RuleTexts = { {
    { "SPT", "Кратчайшая операция", "первой идёт операция с кратчайшим временем" },
    { "LPT", "Длиннейшая операция", "первой идёт операция с наибольшим временем" },
    { "MWKR", "Наибольший остаток работы",
        "первой идёт деталь, которой осталось больше всего работы, считая эту операцию" },
    { "LWKR", "Наименьший остаток работы",
        "первой идёт деталь, которой осталось меньше всего работы, считая эту операцию" },
    { "MOPNR", "Больше всего операций впереди",
        "первой идёт деталь, у которой впереди больше всего операций, считая эту" },
    { "FIFO", "Первым пришёл — первым обслужен",
        "первой идёт деталь, которая ждёт дольше всех: раньше всех закончила прежнюю операцию" },
} };

const TRuleText& TextOf(TDispatchRule Rule)
{
    return RuleTexts[static_cast<size_t>(Rule)];
}

char Capital(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

// Where every part stands while the rule places its steps.
struct TPartProgress {
    size_t Next = 0; // the route step to place next
    int Ready = 0; // the end of its previous step
    std::int64_t WorkLeft = 0; // the time of its steps not yet placed
};

// The rule's preference as a number, the smaller the better; times are summed in 64 bits so that long routes
// cannot wrap round.
std::int64_t Key(TDispatchRule Rule, const TPartProgress& Part, const std::vector<TRouteStep>& Route)
{
    const int Time = Route[Part.Next].Time;
    const auto StepsLeft = static_cast<std::int64_t>(Route.size() - Part.Next);
    switch (Rule) {
    case TDispatchRule::SPT:
        return Time;
    case TDispatchRule::LPT:
        return -static_cast<std::int64_t>(Time);
    case TDispatchRule::MWKR:
        return -Part.WorkLeft;
    case TDispatchRule::LWKR:
        return Part.WorkLeft;
    case TDispatchRule::MOPNR:
        return -StepsLeft;
    case TDispatchRule::FIFO:
        return Part.Ready;
    }
    return 0;
}

} // namespace

std::string_view RuleName(TDispatchRule Rule)
{
    return TextOf(Rule).Name;
}

std::string_view RuleCode(TDispatchRule Rule)
{
    return TextOf(Rule).Code;
}

std::string_view RuleDescription(TDispatchRule Rule)
{
    return TextOf(Rule).Description;
}

std::optional<TDispatchRule> RuleByCode(std::string_view Code)
{
    for (const TDispatchRule Rule : DispatchRules) {
        const std::string_view Known = RuleCode(Rule);
        if (Known.size() == Code.size()
            && std::equal(Known.begin(), Known.end(), Code.begin(), [](char K, char C) { return K == Capital(C); }))
            return Rule;
    }
    return std::nullopt;
}

namespace {

// The rule's run so far: where each part stands and when each machine is free again.
struct TRuleRun {
    const TShopRoutes& Routes;
    std::vector<TPartProgress> Parts;
    std::vector<int> MachineFree;
    // When each part's next step could start, TimeInfinity for a part that is done.
    std::vector<int> CanStart;

    explicit TRuleRun(const TShopRoutes& Shop)
        : Routes(Shop)
        , Parts(Shop.size())
        , MachineFree(static_cast<size_t>(Shop.Machines))
        , CanStart(Shop.size())
    {
        for (size_t P = 0; P < Shop.size(); ++P)
            for (const TRouteStep& Step : Shop[P])
                Parts[P].WorkLeft += Step.Time;
    }

    int NextMachine(size_t P) const { return Routes[P][Parts[P].Next].Machine; }

    // The earliest moment at which some part's next step can start; every start is below TimeInfinity, being
    // the end of an earlier step or 0.
    int Earliest()
    {
        int Earliest = TimeInfinity;
        for (size_t P = 0; P < Parts.size(); ++P) {
            CanStart[P] = TimeInfinity;
            if (Parts[P].Next < Routes[P].size()) {
                CanStart[P] = std::max(Parts[P].Ready, MachineFree[static_cast<size_t>(NextMachine(P))]);
                Earliest = std::min(Earliest, CanStart[P]);
            }
        }
        return Earliest;
    }

    // A zero-time step placed now can bring its part's next step to another machine at the same moment, so
    // which machine chooses first matters: the lowest-numbered one.
    int ChoosingMachine(int Now) const
    {
        int Machine = Routes.Machines;
        for (size_t P = 0; P < Parts.size(); ++P)
            if (CanStart[P] == Now)
                Machine = std::min(Machine, NextMachine(P));
        return Machine;
    }

    // The part the rule prefers among those whose next step can start on Machine at Now.
    size_t Choose(TDispatchRule Rule, int Machine, int Now) const
    {
        size_t Chosen = Parts.size();
        std::int64_t BestKey = 0;
        for (size_t P = 0; P < Parts.size(); ++P) {
            if (CanStart[P] != Now || NextMachine(P) != Machine)
                continue;
            // Only a strictly better key displaces the choice, so a tie goes to the lower part number.
            const std::int64_t PartKey = Key(Rule, Parts[P], Routes[P]);
            if (Chosen == Parts.size() || PartKey < BestKey) {
                Chosen = P;
                BestKey = PartKey;
            }
        }
        return Chosen;
    }
};

} // namespace

TRuleResult ScheduleByRule(const TShopRoutes& Routes, TDispatchRule Rule)
{
    TRuleResult Result;
    Result.Refusal = RoutesRefusal(Routes);
    if (!Result.Refusal.empty())
        return Result;
    Result.Schedule = TSchedule(Routes.Machines);
    TRuleRun Run(Routes);
    for (int Left = StepCount(Routes); Left > 0; --Left) {
        const int Now = Run.Earliest();
        const int Machine = Run.ChoosingMachine(Now);
        const size_t Chosen = Run.Choose(Rule, Machine, Now);
        TPartProgress& Part = Run.Parts[Chosen];
        const int Time = Routes[Chosen][Part.Next].Time;
        // A finish at TimeInfinity or later could not be told apart from "no finish at all", as in a run.
        if (Time >= TimeInfinity - Now) {
            Result.Schedule = TSchedule(Routes.Machines);
            Result.Refusal = BatchTooLongMessage;
            return Result;
        }
        const int Finish = Now + Time;
        Result.Schedule.Machines[static_cast<size_t>(Machine)].push_back({ static_cast<int>(Chosen), Now, Finish });
        Run.MachineFree[static_cast<size_t>(Machine)] = Finish;
        Part.Ready = Finish;
        Part.WorkLeft -= Time;
        ++Part.Next;
    }
    Result.BatchTime = std::max(Result.Schedule.Makespan(), 1);
    return Result;
}
