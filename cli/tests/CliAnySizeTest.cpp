// Shops the tables cannot hold, collections and Taillard's files through the companion: read at their own size,
// run by every option, named and described in the text, the JSON and the charts, and refused naming the line.

#include "CliFiles.h"
#include "CliJson.h"
#include "CliText.h"
#include "RunOne.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const std::string Shop12x11 = A5_CLI_TESTS_DIR "/instances/shop12x11.txt";
const std::string Ta01 = A5_INSTANCES_DIR "/ta01";
const std::string Collection = A5_EXAMPLES_DIR "/instances/collection.txt";

// A file in the standard format read here on its own, blank and "#" lines aside, so that the companion's reading
// is checked against it.
TShopRoutes ReadShop(const std::string& Path)
{
    std::ifstream In(Path);
    std::string Line;
    while (std::getline(In, Line) && (Line.empty() || Line[0] == '#')) { }
    std::istringstream Counts(Line);
    int Parts = 0, Machines = 0;
    Counts >> Parts >> Machines;
    TShopRoutes Routes(Parts, Machines);
    for (auto& Route : Routes) {
        std::getline(In, Line);
        std::istringstream Pairs(Line);
        for (int Machine, Time; Pairs >> Machine >> Time;)
            Route.push_back({ Machine, Time });
    }
    return Routes;
}

// A rule's non-delay batch time worked out from the rules' definition alone: at the earliest moment any part's
// next step can start, the lowest-numbered machine with a step able to start then takes the one the rule
// prefers, the lower part number on a tie.
int RuleBatchTime(const TShopRoutes& Routes, TDispatchRule Rule)
{
    const size_t Parts = Routes.size();
    std::vector<size_t> Next(Parts);
    std::vector<int> Ready(Parts), Free(static_cast<size_t>(Routes.Machines));
    const auto Left = [&](size_t P, bool Work) {
        int Sum = 0;
        for (size_t S = Next[P]; S < Routes[P].size(); ++S)
            Sum += Work ? Routes[P][S].Time : 1;
        return Sum;
    };
    const auto Rank = [&](size_t P) {
        const int Time = Routes[P][Next[P]].Time;
        switch (Rule) {
        case TDispatchRule::SPT:
            return Time;
        case TDispatchRule::LPT:
            return -Time;
        case TDispatchRule::MWKR:
            return -Left(P, true);
        case TDispatchRule::LWKR:
            return Left(P, true);
        case TDispatchRule::MOPNR:
            return -Left(P, false);
        case TDispatchRule::FIFO:
            return Ready[P];
        }
        return 0;
    };
    const auto Start = [&](size_t P) { return std::max(Ready[P], Free[size_t(Routes[P][Next[P]].Machine)]); };
    int End = 0;
    for (;;) {
        std::optional<std::tuple<int, int, int, size_t>> Best; // start, machine, rank, part
        for (size_t P = 0; P < Parts; ++P)
            if (Next[P] < Routes[P].size()) {
                const std::tuple<int, int, int, size_t> Key{ Start(P), Routes[P][Next[P]].Machine, Rank(P), P };
                Best = Best ? std::min(*Best, Key) : Key;
            }
        if (!Best)
            return End;
        const auto [At, Machine, Ignored, P] = *Best;
        Ready[P] = Free[size_t(Machine)] = At + Routes[P][Next[P]++].Time;
        End = std::max(End, Ready[P]);
    }
}

// A schedule as the JSON gives it, machines and parts from 1.
TSchedule ScheduleOf(const nlohmann::json& Machines, int MachineCount)
{
    TSchedule Schedule(MachineCount);
    for (const auto& Machine : Machines)
        for (const auto& W : Machine["work"])
            Schedule.Machines[Machine["machine"].get<size_t>() - 1].push_back(
                { W["part"].get<int>() - 1, W["start"].get<int>(), W["finish"].get<int>() });
    return Schedule;
}

nlohmann::json JsonOf(const TFileRun& Run, const TCliOptions& Options)
{
    return nlohmann::json::parse(FileJson(Run, Options).dump());
}

// One call of the companion: what it prints, tells and draws.
struct TCall {
    std::string Out, Err;
    TCliExit Exit = ceSuccess;
    std::vector<TChartFiles> Drawn;
    std::vector<THeadingWords> Headings;

    explicit TCall(const TCliOptions& Options)
    {
        std::ostringstream OutStream, ErrStream;
        Exit = RunCliFiles(Options, OutStream, ErrStream, [this](const TShownFacts& Shown, const TChartFiles& Files) {
            Drawn.push_back(Files);
            Headings.push_back(Shown.Heading);
            return std::string();
        });
        Out = OutStream.str();
        Err = ErrStream.str();
    }
};

TCliOptions On(std::vector<std::string> Paths)
{
    TCliOptions Options;
    Options.DataPaths = std::move(Paths);
    return Options;
}

} // namespace

// Each shop is one step past the tables' ten parts or ten machines, small enough to work out by hand.
TEST(CliAnySize, ShopsOfMoreThanTenPartsOrMachinesRunAtTheirOwnSize)
{
    std::string ElevenParts = "11 1\n", TwelveSteps = "1 11\n";
    for (int I = 0; I < 11; ++I)
        ElevenParts += "0 1\n";
    for (int I = 0; I < 12; ++I)
        TwelveSteps += "0 1 ";
    struct Case {
        std::string Bytes;
        std::string Name;
        size_t Parts, Machines;
        int BatchTime;
    };
    const Case Cases[] = {
        // Eleven parts of one step each on the one machine, one after another.
        { ElevenParts, "data.txt", 11, 1, 11 },
        // One part's one step on machine 11.
        { "1 11\n10 1\n", "data.txt", 1, 11, 1 },
        // One part visiting machine 1 twelve times, the other ten machines idle.
        { TwelveSteps + "\n", "data.txt", 1, 11, 12 },
        { "# instance eleven\n# Eleven parts\n" + ElevenParts, "eleven", 11, 1, 11 },
    };
    for (const Case& C : Cases) {
        TTempDir Dir;
        WriteBytes(Dir.File("data.txt"), C.Bytes);
        TCliOptions Options;
        const TFileRun Run = RunOne(Options, Dir.File("data.txt"));
        ASSERT_EQ(Run.Exit, ceSuccess) << C.Bytes << Run.Messages;
        ASSERT_TRUE(Run.Ran);
        const auto J = JsonOf(Run, Options);
        EXPECT_EQ(J["name"], C.Name);
        EXPECT_EQ(J["parts"].size(), C.Parts) << C.Bytes;
        EXPECT_EQ(J["machines"].size(), C.Machines) << C.Bytes;
        EXPECT_EQ(J["batchTime"], C.BatchTime) << C.Bytes;
        EXPECT_TRUE(FileText(Run, Options)
                        .starts_with("Задача " + C.Name + ": деталей " + std::to_string(C.Parts) + ", станков "
                            + std::to_string(C.Machines) + "\n"))
            << FileText(Run, Options);
    }
    TTempDir Dir;
    WriteBytes(Dir.File("named.txt"), "# instance eleven\n# Eleven parts\n" + ElevenParts);
    const TFileRun Named = RunOne({}, Dir.File("named.txt"));
    EXPECT_EQ(JsonOf(Named, {})["comments"], nlohmann::json::parse(R"(["Eleven parts"])"));
    EXPECT_EQ(Named.Model->Machines[0].Last->Part, 10); // the eleventh part is an ordinary one, worked last
}

// ta01 at its own fifteen by fifteen: the routes of the file, every rule's batch time as the rules' definition
// gives it, every schedule one of those routes, and the lower bound worked out from the routes.
TEST(CliAnySize, Ta01RulesAtItsOwnSizeAgreeWithTheRulesDefinition)
{
    TCliOptions Options;
    Options.Rules = true;
    const TFileRun Run = RunOne(Options, Ta01);
    ASSERT_EQ(Run.Exit, ceSuccess) << Run.Messages;
    const TShopRoutes Routes = ReadShop(Ta01);
    ASSERT_EQ(Routes.size(), 15u);
    const auto J = JsonOf(Run, Options);
    ASSERT_EQ(J["parts"].size(), 15u);
    ASSERT_EQ(J["machines"].size(), 15u);
    for (size_t P = 0; P < 15; ++P)
        for (size_t S = 0; S < 15; ++S) {
            EXPECT_EQ(J["parts"][P]["operations"][S]["machine"], Routes[P][S].Machine + 1);
            EXPECT_EQ(J["parts"][P]["operations"][S]["time"], Routes[P][S].Time);
        }
    const TSchedule Dispatched = ScheduleOf(J["machines"], 15);
    EXPECT_EQ(CheckSchedule(Routes, Dispatched), "");
    EXPECT_EQ(Dispatched.Makespan(), J["batchTime"]);
    ASSERT_EQ(J["rules"].size(), DispatchRules.size());
    for (size_t I = 0; I < DispatchRules.size(); ++I) {
        const auto& Rule = J["rules"][I];
        EXPECT_EQ(Rule["batchTime"], RuleBatchTime(Routes, DispatchRules[I])) << Rule["rule"];
        const TSchedule Schedule = ScheduleOf(Rule["machines"], 15);
        EXPECT_EQ(CheckSchedule(Routes, Schedule), "") << Rule["rule"];
        EXPECT_EQ(Schedule.Makespan(), Rule["batchTime"]) << Rule["rule"];
    }
    std::vector<int> Load(15);
    int Longest = 0;
    for (const auto& Route : Routes) {
        int Length = 0;
        for (const TRouteStep& Step : Route) {
            Load[size_t(Step.Machine)] += Step.Time;
            Length += Step.Time;
        }
        Longest = std::max(Longest, Length);
    }
    const int Bound = std::max(Longest, *std::max_element(Load.begin(), Load.end()));
    EXPECT_EQ(Bound, 977);
    EXPECT_NE(FileText(Run, Options).find("Нижняя граница: " + std::to_string(Bound) + "\n"), std::string::npos);
}

// FT06 from the collection and from Taillard's file runs at its own six by six, with the very schedules and
// reports the tables give it.
TEST(CliAnySize, InstancesWithinTheTablesFromOtherFormatsRunAsTheTablesRunThem)
{
    TCliOptions Options;
    Options.Rules = true;
    Options.InstanceName = "FT06";
    const TFileRun Tables = RunOne(Options, A5_EXAMPLES_DIR "/classic/FT06.txt");
    ASSERT_EQ(Tables.Exit, ceBadData); // a data file names no instance
    Options.InstanceName.clear();
    const TFileRun Expected = RunOne(Options, A5_EXAMPLES_DIR "/classic/FT06.txt");
    const auto Want = JsonOf(Expected, Options);
    for (const std::string& Path : { Collection, std::string(A5_EXAMPLES_DIR "/instances/ft06.tai") }) {
        Options.InstanceName = Path == Collection ? "FT06" : "";
        const TFileRun Run = RunOne(Options, Path);
        ASSERT_EQ(Run.Exit, ceSuccess) << Path << Run.Messages;
        const auto J = JsonOf(Run, Options);
        EXPECT_EQ(J["parts"].size(), 6u);
        ASSERT_EQ(J["machines"].size(), 6u);
        for (size_t M = 0; M < 6; ++M)
            EXPECT_EQ(J["machines"][M], Want["machines"][M]) << Path;
        EXPECT_EQ(J["reports"], Want["reports"]) << Path;
        for (size_t R = 0; R < DispatchRules.size(); ++R)
            EXPECT_EQ(J["rules"][R]["batchTime"], Want["rules"][R]["batchTime"]) << Path;
        const std::string Text = FileText(Run, Options);
        EXPECT_EQ(Text.substr(Text.find("\n\n") + 2), FileText(Expected, Options)) << Path;
    }
}

// Taillard's layout of the twelve by eleven shop, written here from its standard file, gives the same shop.
TEST(CliAnySize, TaillardsFileGivesTheShopOfItsRowsAndKeepsItsBoundsAsDescription)
{
    const TShopRoutes Routes = ReadShop(Shop12x11);
    std::string Times, Machines;
    for (const auto& Route : Routes) {
        for (const TRouteStep& Step : Route) {
            Times += " " + std::to_string(Step.Time);
            Machines += " " + std::to_string(Step.Machine + 1);
        }
        Times += "\n";
        Machines += "\n";
    }
    TTempDir Dir;
    WriteBytes(Dir.File("shop.tai"),
        "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound\n 12 11 1 2 180 156\nTimes\n"
            + Times + "Machines\n" + Machines);
    TCliOptions Options;
    Options.Stats = true;
    const auto Taillard = JsonOf(RunOne(Options, Dir.File("shop.tai")), Options);
    auto Standard = JsonOf(RunOne(Options, Shop12x11), Options);
    EXPECT_EQ(Taillard["name"], "shop.tai");
    EXPECT_EQ(Taillard["comments"],
        nlohmann::json::parse(R"(["Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound",
            "12 11 1 2 180 156"])"));
    for (const char* Key : { "parts", "machines", "batchTime", "reports", "stats" })
        EXPECT_EQ(Taillard[Key], Standard[Key]) << Key;
}

TEST(CliAnySize, ACollectionRunsEachInstanceInTurnOrTheOneItNames)
{
    TCliOptions Options = On({ Collection });
    const TCall Text(Options);
    EXPECT_EQ(Text.Exit, ceSuccess) << Text.Err;
    EXPECT_TRUE(Text.Out.starts_with("==> " + Collection
        + ": ft06 <==\nЗадача ft06: деталей 6, станков 6\n"
          "Fisher and Thompson 6x6 instance, alternate name (mt06)\n\n"
          "Дополнительная информация. Узкие места деталей:\n"))
        << Text.Out;
    EXPECT_NE(
        Text.Out.find("\n\n==> " + Collection + ": la01 <==\nЗадача la01: деталей 10, станков 5\n"), std::string::npos);
    EXPECT_NE(Text.Out.find("\nВремя обработки партии - 782\n"), std::string::npos); // la01, as its table runs

    Options.Json = true;
    const TCall Json(Options);
    std::istringstream Lines(Json.Out);
    std::vector<nlohmann::ordered_json> Objects;
    for (std::string Line; std::getline(Lines, Line);)
        Objects.push_back(nlohmann::ordered_json::parse(Line));
    ASSERT_EQ(Objects.size(), 2u);
    for (const auto& [I, Name, Parts, Machines] :
        { std::tuple{ 0, "ft06", 6u, 6u }, std::tuple{ 1, "la01", 10u, 5u } }) {
        const auto& Object = Objects[size_t(I)];
        EXPECT_EQ(Object.begin().key(), "file");
        EXPECT_EQ(Object["file"], Collection);
        EXPECT_EQ(std::next(Object.begin()).key(), "name");
        EXPECT_EQ(Object["name"], Name);
        EXPECT_EQ(Object["parts"].size(), Parts);
        EXPECT_EQ(Object["machines"].size(), Machines);
    }
    Options.Compare = true;
    const std::string Comparisons = TCall(Options).Out;
    const auto Compared = nlohmann::json::parse(Comparisons.substr(0, Comparisons.find('\n')));
    EXPECT_EQ(Compared["name"], "ft06");
    EXPECT_EQ(Compared["comparison"].size(), 4u);

    // One picked by its name, in letters of either case, prints as a file of its own.
    Options.Compare = false;
    Options.InstanceName = "LA01";
    const TCall Picked(Options);
    EXPECT_EQ(Picked.Exit, ceSuccess);
    const auto La01 = nlohmann::json::parse(Picked.Out);
    EXPECT_EQ(La01["name"], "la01");
    EXPECT_EQ(La01["batchTime"], 782);

    Options.InstanceName = "ft10";
    const TCall Missing(Options);
    EXPECT_EQ(Missing.Exit, ceBadData);
    EXPECT_EQ(Missing.Out, "");
    EXPECT_EQ(Missing.Err,
        "Ошибка в исходных данных: В файле «" + Collection + "» нет задачи «ft10»; в нём есть: ft06, la01.\n");
}

TEST(CliAnySize, RefusedFilesAreToldNamingTheLine)
{
    std::string Shop = "12 11\n", TooManySteps = "11 1\n";
    for (int P = 0; P < 12; ++P)
        Shop += "0 1 1 1\n";
    for (int S = 0; S <= MaxInstanceOperations; ++S)
        TooManySteps += "0 1 ";
    struct Case {
        std::string Bytes;
        std::string Told;
    };
    const Case Cases[] = {
        { Shop + "0 1\n", "строка 14 («0 1»): лишняя строка с маршрутом детали: заявлено деталей 12" },
        { "12 11\nhello\n", "строка 2 («hello»): строка не состоит из пар чисел «станок время»" },
        { Shop.substr(0, Shop.size() - 8), "строка 1 («12 11»): заявлено деталей 12, а строк с маршрутами деталей 11" },
        { "12 11\n0 1 11 5\n",
            "строка 2 («0 1 11 5»): деталь 1 идёт на станок 11, а станки в задаче нумеруются от 0 до 10" },
        { "1001 1\n0 1\n", "строка 1 («1001 1»): деталей 1001, а программа принимает не больше 1000" },
        { "1 101\n0 1\n", "строка 1 («1 101»): станков 101, а программа принимает не больше 100" },
        { TooManySteps, "строка 2 (" },
        { "+++\ninstance a\n+++\n1 1\n0 1\n+++\ninstance a\n",
            "строка 7 («instance a»): задача «a» уже есть в файле выше" },
        { "Nb of jobs, Nb of Machines\n1 1 0 0 5\n", "нужны шесть чисел" },
    };
    for (const Case& C : Cases) {
        TTempDir Dir;
        WriteBytes(Dir.File("data.txt"), C.Bytes);
        const TFileRun Run = RunOne({}, Dir.File("data.txt"));
        EXPECT_EQ(Run.Exit, ceBadData) << C.Told;
        EXPECT_FALSE(Run.Ran) << C.Told;
        EXPECT_TRUE(Run.Messages.starts_with("Ошибка в исходных данных: Файл «" + Dir.File("data.txt") + "», "))
            << Run.Messages;
        EXPECT_NE(Run.Messages.find(C.Told), std::string::npos) << Run.Messages;
    }
    TTempDir Dir;
    WriteBytes(Dir.File("data.txt"), TooManySteps);
    EXPECT_NE(RunOne({}, Dir.File("data.txt")).Messages.find("в задаче больше 100000 операций"), std::string::npos);
}

TEST(CliAnySize, TheColourChartIsTheDefaultBeyondTheTablesAndTheClassicOneIsRefusedThere)
{
    TTempDir Dir;
    TCliOptions Options = On({ Shop12x11, Collection });
    Options.SvgPath = Dir.File("%n.svg");
    Options.PdfPath = Dir.File("%n.pdf");
    const TCall Drawn(Options);
    EXPECT_EQ(Drawn.Exit, ceSuccess) << Drawn.Err;
    ASSERT_EQ(Drawn.Drawn.size(), 3u);
    EXPECT_TRUE(Drawn.Drawn[0].ColourStyle);
    EXPECT_EQ(Drawn.Drawn[0].InstanceName, "shop12x11");
    EXPECT_TRUE(Drawn.Drawn[0].InstanceText.starts_with("Задача shop12x11: деталей 12, станков 11\nTwelve parts"));
    EXPECT_EQ(Drawn.Drawn[0].SvgPath, Dir.File("shop12x11.svg"));
    // FT06 and LA01 fit the program's own drawing; each instance of the two names its charts.
    EXPECT_FALSE(Drawn.Drawn[1].ColourStyle);
    EXPECT_EQ(Drawn.Drawn[1].InstanceName, "ft06");
    EXPECT_EQ(Drawn.Drawn[1].PdfPath, Dir.File("ft06.pdf"));
    EXPECT_EQ(Drawn.Drawn[2].SvgPath, Dir.File("la01.svg"));

    Options.Style = TChartStyle::Classic;
    const TCall Classic(Options);
    EXPECT_EQ(Classic.Exit, ceBadData);
    ASSERT_EQ(Classic.Drawn.size(), 2u);
    EXPECT_FALSE(Classic.Drawn[0].ColourStyle);
    EXPECT_EQ(Classic.Out.find("shop12x11"), std::string::npos); // nothing printed for the refused shop
    EXPECT_EQ(Classic.Err,
        Shop12x11
            + ": algorithm5-cli: вид «classic» рисует диаграмму, как окно программы, не больше чем на 10 деталей и 10 "
              "станков, а в задаче «shop12x11» деталей 12 и станков 11; укажите --style colour или не указывайте "
              "--style\n");

    Options.Style = TChartStyle::Colour;
    const TCall Colour(Options);
    ASSERT_EQ(Colour.Drawn.size(), 3u);
    EXPECT_TRUE(Colour.Drawn[1].ColourStyle);
}

TEST(CliAnySize, TheInstancesOfAFileDrawEachIntoAFileOfItsOwn)
{
    TTempDir Dir;
    TCliOptions Options = On({ Collection });
    Options.SvgPath = Dir.File("%n.svg");
    const TCall Named(Options);
    EXPECT_EQ(Named.Exit, ceSuccess) << Named.Err;
    ASSERT_EQ(Named.Drawn.size(), 2u);
    EXPECT_EQ(Named.Drawn[0].SvgPath, Dir.File("ft06.svg"));
    EXPECT_EQ(Named.Drawn[1].SvgPath, Dir.File("la01.svg"));

    // Without "%n" both would go into one file: the file is refused before anything of it runs.
    Options.SvgPath = Dir.File("one.svg");
    const TCall Shared(Options);
    EXPECT_EQ(Shared.Exit, ceBadData);
    EXPECT_TRUE(Shared.Drawn.empty());
    EXPECT_EQ(Shared.Out, "");
    EXPECT_EQ(Shared.Err,
        Collection + ": algorithm5-cli: «" + Collection + ": ft06» и «" + Collection
            + ": la01» рисовали бы в один файл «" + Dir.File("one.svg")
            + "»; вставьте в имя файла диаграммы %n (имя файла данных или задачи)\n");

    // An instance named like another file's chart, or a chart over a file the call reads, is refused too.
    WriteBytes(Dir.File("ft06.txt"), "1 1 3\r\n");
    Options = On({ Dir.File("ft06.txt"), Collection });
    Options.SvgPath = Dir.File("%n.svg");
    const TCall Twice(Options);
    EXPECT_EQ(Twice.Exit, ceBadData);
    EXPECT_EQ(Twice.Drawn.size(), 1u);
    EXPECT_NE(
        Twice.Err.find("«" + Dir.File("ft06.txt") + "» и «" + Collection + ": ft06» рисовали бы"), std::string::npos)
        << Twice.Err;
    WriteBytes(Dir.File("ft06.seq"), "1: 1\n");
    Options = On({ Collection });
    Options.SequencePath = Dir.File("%n.seq");
    Options.SvgPath = Dir.File("%n.seq");
    const TCall Over(Options);
    EXPECT_EQ(Over.Exit, ceBadData);
    EXPECT_TRUE(Over.Drawn.empty());
    EXPECT_NE(Over.Err.find("диаграмма «" + Collection + ": ft06» записалась бы в «" + Dir.File("ft06.seq")
                  + "» поверх файла последовательности «" + Dir.File("ft06.seq") + "»"),
        std::string::npos)
        << Over.Err;
    EXPECT_EQ(ReadBytes(Dir.File("ft06.seq")), "1: 1\n");
}

// The search at twelve by eleven: whatever it finds keeps the routes, is no longer than any dispatch schedule
// and no shorter than the lower bound.
TEST(CliAnySize, TheBestOfTheTwelveByElevenShopKeepsItsRoutes)
{
    TCliOptions Options;
    Options.Best = true;
    Options.BestSeconds = 3;
    Options.Rules = true;
    const TFileRun Run = RunOne(Options, Shop12x11);
    ASSERT_EQ(Run.Exit, ceSuccess) << Run.Messages;
    const auto J = JsonOf(Run, Options);
    const TShopRoutes Routes = ReadShop(Shop12x11);
    const TSchedule Best = ScheduleOf(J["best"]["machines"], 11);
    EXPECT_EQ(CheckSchedule(Routes, Best), "");
    EXPECT_EQ(Best.Makespan(), J["best"]["batchTime"]);
    EXPECT_LE(J["best"]["batchTime"], J["batchTime"]);
    for (const auto& Rule : J["rules"])
        EXPECT_LE(J["best"]["batchTime"], Rule["batchTime"]);
    EXPECT_GE(J["best"]["batchTime"], 156); // the busiest machine's time
    EXPECT_GE(J["best"]["batchTime"], J["best"]["lowerBound"]);
    EXPECT_NE(FileText(Run, Options).find("\nЛучшее найденное время обработки партии: "), std::string::npos);
}
