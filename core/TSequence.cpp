#include "TSequence.h"

#include "SequenceFaults.h"
#include "Simulate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace SequenceFaults;

namespace {

// Opens every circle's refusal, so that it reads as a sentence wherever it is told.
constexpr const char* CircleLead = "Станки ждут друг друга по кругу";

// One step of a route as a node of the graph whose arcs are the routes and the machines' orders. Nodes are
// numbered part by part along the routes, so a step's route predecessor is the node before it.
struct TNode {
    int Part = 0;
    int Machine = 0;
    int Time = 0;
    bool FirstStep = false;
    bool LastStep = false;
    int Index = -1; // its place in the machine's order
    int MachinePrevious = -1;
    int MachineNext = -1;
    int Waits = 0; // predecessors not yet placed
    int Start = 0; // earliest
    int Finish = 0;
};

struct TGraph {
    std::vector<TNode> Nodes;
    std::vector<int> Order; // the nodes in an order that respects every arc
};

// Joins the routes and the sequence into one graph; "" or why they do not fit each other.
std::string Build(const TShopRoutes& Routes, const TSequence& Sequence, TGraph& Graph)
{
    const TVisits Visits(Routes);
    // Each machine's visits in route order, part by part: the k-th appearance of a part takes its k-th visit.
    if (Sequence.Machines.size() != Visits.Count.size())
        return "Порядок работ: станков " + std::to_string(Sequence.Machines.size()) + ", а в цехе "
            + std::to_string(Visits.Count.size());
    std::vector<TSeen> VisitStart(Visits.Count.size(), TSeen(Routes.size()));
    int Total = 0;
    for (int M = 0; M < Visits.Machines(); ++M)
        for (int P = 0; P < Visits.Parts; ++P) {
            VisitStart[M][P] = Total;
            Total += Visits.Count[M][P];
        }
    std::vector<int> VisitNode(static_cast<size_t>(Total));
    auto& Nodes = Graph.Nodes;
    Nodes.clear();
    Nodes.reserve(static_cast<size_t>(Total));
    std::vector<TSeen> Filled(Visits.Count.size(), TSeen(Routes.size()));
    for (int P = 0; P < Visits.Parts; ++P)
        for (size_t K = 0; K < Routes[P].size(); ++K) {
            const TRouteStep& Step = Routes[P][K];
            VisitNode[static_cast<size_t>(VisitStart[Step.Machine][P] + Filled[Step.Machine][P]++)]
                = static_cast<int>(Nodes.size());
            TNode Node;
            Node.Part = P;
            Node.Machine = Step.Machine;
            Node.Time = Step.Time;
            Node.FirstStep = K == 0;
            Node.LastStep = K + 1 == Routes[P].size();
            Node.Waits = !Node.FirstStep;
            Nodes.push_back(Node);
        }

    for (int M = 0; M < Visits.Machines(); ++M) {
        TSeen Seen(Routes.size());
        int Previous = -1;
        const auto& Parts = Sequence.Machines[M];
        for (size_t I = 0; I < Parts.size(); ++I) {
            const int P = Parts[I];
            if (P < 0 || P >= Visits.Parts)
                return "Порядок работ: " + UnknownPart(std::to_string(static_cast<long long>(P) + 1)) + " на станке "
                    + Number(M);
            if (Seen[P] == Visits.Count[M][P])
                return "Порядок работ: " + ExtraWork(M, P, Visits);
            const int N = VisitNode[static_cast<size_t>(VisitStart[M][P] + Seen[P]++)];
            TNode& Node = Nodes[static_cast<size_t>(N)];
            Node.Index = static_cast<int>(I);
            Node.MachinePrevious = Previous;
            if (Previous >= 0) {
                Nodes[static_cast<size_t>(Previous)].MachineNext = N;
                ++Node.Waits;
            }
            Previous = N;
        }
        if (const int P = ShortPart(Visits, M, Seen); P >= 0)
            return "Порядок работ: " + MissingWork(M, P);
    }
    return "";
}

// The machine orders that close the circle stopping the sequence, as EvaluateSequence names them. Every machine
// that still has work left stops at its first unplaced step; that step's machine predecessor is placed, so it
// waits for its route predecessor, which is unplaced and so lies on a stopped machine behind that machine's own
// first unplaced step: every stopped machine waits for one other, and following them leads round a circle.
std::string CircleRefusal(const TGraph& Graph)
{
    int Machines = 0;
    for (const TNode& Node : Graph.Nodes)
        Machines = std::max(Machines, Node.Machine + 1);
    std::vector<int> Front(static_cast<size_t>(Machines), -1);
    for (int N = static_cast<int>(Graph.Nodes.size()) - 1; N >= 0; --N) {
        const TNode& Node = Graph.Nodes[static_cast<size_t>(N)];
        if (Node.Waits > 0
            && (Front[Node.Machine] < 0 || Node.Index < Graph.Nodes[static_cast<size_t>(Front[Node.Machine])].Index))
            Front[Node.Machine] = N;
    }
    std::vector<int> WaitsFor(static_cast<size_t>(Machines));
    int OnCircle = -1;
    for (int M = 0; M < Machines; ++M)
        if (Front[M] >= 0) {
            WaitsFor[M] = Graph.Nodes[static_cast<size_t>(Front[M] - 1)].Machine;
            OnCircle = M;
        }
    if (OnCircle < 0)
        return CircleLead; // not reached: a stopped graph always holds a circle
    // However far a machine stands from the circle, this many steps lead onto it.
    for (int Step = 0; Step < Machines; ++Step)
        OnCircle = WaitsFor[OnCircle];
    // Round the circle the way the parts go: a machine's first unplaced part comes before the part whose later
    // step is the first unplaced one of the machine waiting for it. Orders of one part's own visits need no
    // naming, its route joins them.
    std::vector<std::pair<int, std::string>> Orders;
    int Waiter = OnCircle;
    do {
        const int M = WaitsFor[Waiter];
        const int Before = Graph.Nodes[static_cast<size_t>(Front[M])].Part;
        const int After = Graph.Nodes[static_cast<size_t>(Front[Waiter] - 1)].Part;
        if (Before != After)
            Orders.emplace_back(
                M, "станок " + Number(M) + ": деталь " + Number(Before) + " раньше детали " + Number(After));
        Waiter = M;
    } while (Waiter != OnCircle);
    std::reverse(Orders.begin(), Orders.end());
    std::rotate(Orders.begin(), std::min_element(Orders.begin(), Orders.end()), Orders.end());
    std::string Text = CircleLead;
    for (size_t I = 0; I < Orders.size(); ++I)
        Text += (I == 0 ? ": " : "; ") + Orders[I].second;
    return Text;
}

// Places every step at its earliest start, in an order that respects every arc; "" or why there is no schedule.
std::string PlaceEarliest(TGraph& Graph)
{
    auto& Nodes = Graph.Nodes;
    auto& Order = Graph.Order;
    Order.clear();
    Order.reserve(Nodes.size());
    for (size_t N = 0; N < Nodes.size(); ++N)
        if (Nodes[N].Waits == 0)
            Order.push_back(static_cast<int>(N));
    auto Release = [&](int N) {
        if (--Nodes[static_cast<size_t>(N)].Waits == 0)
            Order.push_back(N);
    };
    for (size_t Placed = 0; Placed < Order.size(); ++Placed) {
        const int N = Order[Placed];
        TNode& Node = Nodes[static_cast<size_t>(N)];
        if (!Node.FirstStep)
            Node.Start = Nodes[static_cast<size_t>(N - 1)].Finish;
        if (Node.MachinePrevious >= 0)
            Node.Start = std::max(Node.Start, Nodes[static_cast<size_t>(Node.MachinePrevious)].Finish);
        // A finish at TimeInfinity or later could not be told apart from "no finish at all", as in a run.
        if (Node.Time >= TimeInfinity - Node.Start)
            return BatchTooLongMessage;
        Node.Finish = Node.Start + Node.Time;
        if (!Node.LastStep)
            Release(N + 1);
        if (Node.MachineNext >= 0)
            Release(Node.MachineNext);
    }
    if (Order.size() < Nodes.size())
        return CircleRefusal(Graph);
    return "";
}

// Refusal or "", the graph placed when "".
std::string Place(const TShopRoutes& Routes, const TSequence& Sequence, TGraph& Graph)
{
    std::string Refusal = RoutesRefusal(Routes);
    if (Refusal.empty())
        Refusal = Build(Routes, Sequence, Graph);
    if (Refusal.empty())
        Refusal = PlaceEarliest(Graph);
    return Refusal;
}

} // namespace

TSequence SequenceOf(const TSchedule& Schedule)
{
    TSequence Sequence(static_cast<int>(Schedule.Machines.size()));
    for (size_t M = 0; M < Schedule.Machines.size(); ++M)
        for (const TScheduledWork& Work : Schedule.Machines[M])
            Sequence.Machines[M].push_back(Work.Part);
    return Sequence;
}

TSequenceSchedule EvaluateSequence(const TShopRoutes& Routes, const TSequence& Sequence)
{
    TSequenceSchedule Result;
    TGraph Graph;
    Result.Refusal = Place(Routes, Sequence, Graph);
    if (!Result.Refusal.empty())
        return Result;

    int Makespan = 0;
    for (const TNode& Node : Graph.Nodes)
        Makespan = std::max(Makespan, Node.Finish);
    Result.Schedule = TSchedule(Routes.Machines);
    Result.Slack.resize(Sequence.Machines.size());
    for (size_t M = 0; M < Sequence.Machines.size(); ++M) {
        Result.Schedule.Machines[M].resize(Sequence.Machines[M].size());
        Result.Slack[M].resize(Sequence.Machines[M].size());
    }
    // Latest starts backwards: a step must end before its successors' latest starts and by the batch's end.
    std::vector<int> LatestStart(Graph.Nodes.size());
    for (auto It = Graph.Order.rbegin(); It != Graph.Order.rend(); ++It) {
        const TNode& Node = Graph.Nodes[static_cast<size_t>(*It)];
        int LatestFinish = Makespan;
        if (!Node.LastStep)
            LatestFinish = std::min(LatestFinish, LatestStart[static_cast<size_t>(*It + 1)]);
        if (Node.MachineNext >= 0)
            LatestFinish = std::min(LatestFinish, LatestStart[static_cast<size_t>(Node.MachineNext)]);
        LatestStart[static_cast<size_t>(*It)] = LatestFinish - Node.Time;
        const auto Index = static_cast<size_t>(Node.Index);
        Result.Schedule.Machines[Node.Machine][Index] = { Node.Part, Node.Start, Node.Finish };
        Result.Slack[Node.Machine][Index] = LatestFinish - Node.Time - Node.Start;
    }
    Result.BatchTime = std::max(Makespan, 1);
    return Result;
}

TSequenceEdit MoveWork(const TShopRoutes& Routes, const TSequence& Sequence, int Machine, int From, int To, bool After)
{
    TSequenceEdit Edit{ Sequence, "" };
    if (Machine < 0 || Machine >= static_cast<int>(Sequence.Machines.size())) {
        Edit.Refusal = "Нет станка " + std::to_string(static_cast<long long>(Machine) + 1);
        return Edit;
    }
    auto& Order = Edit.Sequence.Machines[Machine];
    const int Size = static_cast<int>(Order.size());
    if (From < 0 || From >= Size || To < 0 || To >= Size) {
        Edit.Refusal = "На станке " + Number(Machine) + " нет такой работы";
        return Edit;
    }
    int Position = After ? To + 1 : To;
    const int Part = Order[static_cast<size_t>(From)];
    Order.erase(Order.begin() + From);
    if (Position > From)
        --Position;
    Order.insert(Order.begin() + Position, Part);
    TGraph Graph;
    Edit.Refusal = Place(Routes, Edit.Sequence, Graph);
    if (!Edit.Refusal.empty())
        Edit.Sequence = Sequence;
    return Edit;
}

std::vector<std::string> CriticalWorkLines(const TSequenceSchedule& Evaluated)
{
    std::vector<std::string> Lines;
    for (int M = 0; M < static_cast<int>(Evaluated.Schedule.Machines.size()); ++M)
        for (std::size_t K = 0; K < Evaluated.Schedule.Machines[M].size(); ++K)
            if (Evaluated.Critical(M, static_cast<int>(K))) {
                const TScheduledWork& W = Evaluated.Schedule.Machines[M][K];
                Lines.push_back("Станок " + std::to_string(M + 1) + ": деталь " + std::to_string(W.Part + 1) + " ("
                    + std::to_string(W.Start) + "–" + std::to_string(W.Finish) + ")");
            }
    return Lines;
}
