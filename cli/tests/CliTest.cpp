/*
 * Checks the command-line companion from its arguments to its printed output: option parsing, one
 * data file run and printed, the comparison of options, the search for the best schedule, and
 * several files in one call. RunOn has RunCliSchedule fill a ShopModel owned by the test, and
 * CliText, CliJson and RunCliBest then read that model, so the run must come first. TBatch drives
 * RunCliBatch over several paths with a callback that records chart options instead of drawing,
 * and its output is compared with single runs of the same files.
 */
#include "CliBatch.h"
#include "CliRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace {

// Options is empty when the arguments were refused, with the reason in Err. Done is set by --help,
// whose text goes to Out.
struct TParsed {
    std::optional<TCliOptions> Options;
    bool Done = false;
    std::string Out, Err;
};

TParsed Parse(std::vector<const char*> Args)
{
    // The parser gets a program name first, as main does. No null pointer follows the last
    // argument, so it has to stop at the count.
    Args.insert(Args.begin(), "algorithm5-cli");
    TParsed P;
    std::ostringstream Out, Err;
    P.Options = ParseCliArguments(static_cast<int>(Args.size()), Args.data(), Out, Err, P.Done);
    P.Out = Out.str();
    P.Err = Err.str();
    return P;
}

struct TRun {
    TCliExit Exit;
    std::string Err;
};

// Model belongs to the caller because the tests read and print it after the run. Options is a
// copy, so the path set here does not reach the caller's.
TRun RunOn(ShopModel& Model, const std::string& Bytes, TCliOptions Options = {})
{
    TTempDir Dir;
    Options.DataPath = Dir.File("data.txt");
    WriteBytes(Options.DataPath, Bytes);
    std::ostringstream Err;
    const TCliExit Exit = RunCliSchedule(Options, Model, Err);
    return { Exit, Err.str() };
}

} // namespace

TEST(CliArguments, OptionsAndTheirMistakes)
{
    const TParsed All = Parse({ "--no-priorities", "--no-queues", "--json", "--svg", "a.svg", "--png", "a.png",
        "--size", "640x480", "--trace", "data.txt" });
    ASSERT_TRUE(All.Options);
    EXPECT_TRUE(All.Options->Trace);
    EXPECT_FALSE(All.Options->UsePriorities);
    EXPECT_FALSE(All.Options->UseQueues);
    EXPECT_TRUE(All.Options->Json);
    EXPECT_EQ(All.Options->SvgPath, "a.svg");
    EXPECT_EQ(All.Options->PngPath, "a.png");
    EXPECT_EQ(All.Options->Width, 640);
    EXPECT_EQ(All.Options->Height, 480);
    EXPECT_EQ(All.Options->DataPath, "data.txt");

    // After -- a name that begins with a dash is a path and not an unknown option. Nothing else is
    // given, so this also shows the defaults.
    const TParsed Defaults = Parse({ "--", "-odd-name.txt" });
    ASSERT_TRUE(Defaults.Options);
    EXPECT_TRUE(Defaults.Options->UsePriorities && Defaults.Options->UseQueues && !Defaults.Options->Json
        && !Defaults.Options->Trace);
    EXPECT_EQ(Defaults.Options->Width, 812);
    EXPECT_EQ(Defaults.Options->Height, 498);
    EXPECT_EQ(Defaults.Options->DataPath, "-odd-name.txt");

    // In order: no file at all, an unknown option, a value missing at the end, a zero width, a
    // missing height, a width too large, text left over after the height, and two options that
    // exclude each other.
    const std::vector<std::vector<const char*>> Mistakes = {
        {},
        { "--bogus", "data.txt" },
        { "data.txt", "--svg" },
        { "--size", "0x10", "data.txt" },
        { "--size", "10x", "data.txt" },
        { "--size", "99999x10", "data.txt" },
        { "--size", "10x10x", "data.txt" },
        { "--trace", "--compare", "data.txt" },
    };
    for (const auto& Args : Mistakes) {
        const TParsed P = Parse(Args);
        EXPECT_FALSE(P.Options) << ::testing::PrintToString(Args);
        EXPECT_NE(P.Err, "");
    }

    // Options may stand between file names, and after -- the dash in -c.txt has no meaning.
    // DataPath repeats the first of DataPaths.
    const TParsed Several = Parse({ "a.txt", "--json", "b.txt", "--", "-c.txt" });
    ASSERT_TRUE(Several.Options);
    EXPECT_EQ(Several.Options->DataPath, "a.txt");
    EXPECT_EQ(Several.Options->DataPaths, (std::vector<std::string>{ "a.txt", "b.txt", "-c.txt" }));

    const TParsed Help = Parse({ "--help" });
    EXPECT_TRUE(Help.Done);
    EXPECT_NE(Help.Out.find("Usage: algorithm5-cli"), std::string::npos);
    for (const char* Option : { "--no-priorities", "--no-queues", "--json", "--svg FILE", "--png FILE", "--size WxH",
             "--stats", "--trace", "--compare", "--help", "--version" })
        EXPECT_NE(Help.Out.find(std::string("\n  ") + Option), std::string::npos) << Option;
}

TEST(CliArguments, TheSynopsisNamesEveryOptionTheHelpExplains)
{
    const std::string Help = Parse({ "--help" }).Out;
    // The synopsis is what stands before the first blank line. The rest is read row by row, so an
    // option explained there but left out of the synopsis is caught.
    const std::string Synopsis = Help.substr(0, Help.find("\n\n"));
    std::istringstream Lines(Help.substr(Synopsis.size()));
    int Explained = 0;
    for (std::string Line; std::getline(Lines, Line);) {
        if (!Line.starts_with("  --"))
            continue;
        // Cuts the name at the first space, comma, = or [ after the indent: "  --size WxH" has its
        // space at 8, so 8 - 2 = 6 characters give --size, and --best[=SECONDS] gives --best.
        const std::string Option = Line.substr(2, Line.find_first_of(" ,=[", 2) - 2);
        if (Option == "--help" || Option == "--version") // each stands alone
            continue;
        ++Explained;
        EXPECT_NE(Synopsis.find("[" + Option), std::string::npos) << Option;
    }
    // If the layout changed and no row matched, the loop would check nothing; this count would
    // then fail.
    EXPECT_GT(Explained, 5);
}

TEST(CliRun, RefusesWhatTheProgramRefuses)
{
    // One model serves all the runs of this test, so the 4 read at the end also shows that the
    // earlier 600000000 does not linger.
    ShopModel Model;
    TCliOptions Missing;
    Missing.DataPath = "/nonexistent/data.txt";
    std::ostringstream Err;
    EXPECT_EQ(RunCliSchedule(Missing, Model, Err), ceBadData);
    EXPECT_NE(Err.str().find("cannot read"), std::string::npos);

    const TRun Negative = RunOn(Model, "1 1 -4\r\n");
    EXPECT_EQ(Negative.Exit, ceBadData);
    EXPECT_EQ(Negative.Err, "Ошибка в исходных данных: Время обработки не может быть отрицательным\n");

    const TRun TooLong = RunOn(Model, "1 1 600000000\r\n2 1 600000000\r\n");
    EXPECT_EQ(TooLong.Exit, ceBadData);
    EXPECT_EQ(TooLong.Err, "Ошибка в исходных данных: Время обработки партии должно быть меньше 1000000000\n");
    const TRun Sound = RunOn(Model, "1 1 600000000\r\n2 2 600000000\r\n");
    EXPECT_EQ(Sound.Exit, ceSuccess);
    EXPECT_EQ(Model.BatchTime, 600000000);

    // The range message is told, and the entries before it are run.
    const TRun Range = RunOn(Model, "1 1 4\r\n12 1 1\r\n");
    // Reading stops at part 12, past the ten the tables hold. RunCliSchedule still answers
    // success, since the row before it was read and run, so a caller that must know of the stop
    // has to look at the message.
    EXPECT_EQ(Range.Exit, ceSuccess);
    EXPECT_EQ(Range.Err, "Ошибка в исходных данных: Номер детали или станка не может быть больше 10\n");
    EXPECT_EQ(Model.BatchTime, 4);
}

TEST(CliJson, AgreesWithTheModel)
{
    ShopModel Model;
    TCliOptions Options;
    Options.UseQueues = false;
    ASSERT_EQ(RunOn(Model, "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n7 3 0\r\n", Options).Exit, ceSuccess);
    const auto J = nlohmann::json::parse(CliJson(Model, Options));
    EXPECT_EQ(J["priorities"], true);
    EXPECT_EQ(J["queues"], false);
    ASSERT_EQ(J["parts"].size(), 10u);
    EXPECT_EQ(J["parts"][1], nlohmann::json::parse(R"({"part": 2, "operations": [{"machine": 2, "time": 1},
        {"machine": 1, "time": 4}], "bottleneck": 2})"));
    // A place in the route and not a machine: part 7's single step is on machine 3, yet the value
    // is 1.
    EXPECT_EQ(J["parts"][6]["bottleneck"], 1);
    EXPECT_EQ(J["parts"][9], nlohmann::json::parse(R"({"part": 10, "operations": [], "bottleneck": 0})"));
    ASSERT_EQ(J["machines"].size(), 10u);
    EXPECT_EQ(J["machines"][0], nlohmann::json::parse(R"({"machine": 1, "work": [{"part": 1, "start": 0,
        "finish": 3}, {"part": 2, "start": 3, "finish": 7}]})"));
    EXPECT_EQ(J["machines"][2]["work"], nlohmann::json::parse(R"([{"part": 7, "start": 0, "finish": 0}])"));
    EXPECT_EQ(J["machinesUsed"], 3);
    EXPECT_EQ(J["batchTime"], 7);
    // Twenty bytes are ten Cyrillic letters in UTF-8, so the cut does not split a letter.
    EXPECT_EQ(J["reports"][1].get<std::string>().substr(0, 20), std::string("Дополнительная информация").substr(0, 20));
}

TEST(CliStats, UtilisationAndLowerBoundsOfTwoPartsOnTwoMachines)
{
    // Machine 1 works 0-3 and 3-7, machine 2 works 0-1 and 3-5: busy 7 and 3 of a batch time of 7.
    // Loads are 3 + 4 = 7 and 2 + 1 = 3; both parts take 5 in all; 7 / max(7, 5) = 1.
    ShopModel Model;
    TCliOptions Options;
    Options.Stats = true;
    ASSERT_EQ(RunOn(Model, "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n", Options).Exit, ceSuccess);
    const std::string Text = CliText(Model, Options);
    EXPECT_NE(Text.find("\n\nЗагрузка станков:\nСтанок №1 занят 7 (100.0%)\nСтанок №2 занят 3 (42.9%)\n"
                        "Нижние границы времени обработки партии: загрузка станка - 7, длина маршрута детали - 5\n"
                        "Отношение к нижней границе - 1.000\n"),
        std::string::npos)
        << Text;
    const auto J = nlohmann::json::parse(CliJson(Model, Options));
    EXPECT_EQ(J["stats"], nlohmann::json::parse(R"({"machines": [{"machine": 1, "busy": 7, "utilisation": 100.0},
        {"machine": 2, "busy": 3, "utilisation": 42.9}], "machineBound": 7, "partBound": 5, "ratio": 1.0})"));

    // A fresh model run on an empty file: both bounds are 0, which leaves the ratio without a
    // divisor.
    ShopModel Empty;
    ASSERT_EQ(RunOn(Empty, "", Options).Exit, ceSuccess);
    EXPECT_TRUE(nlohmann::json::parse(CliJson(Empty, Options))["stats"]["ratio"].is_null());
}

TEST(CliCompare, FourOptionCombinationsOfThreePartsOnThreeMachines)
{
    // CompareOptions takes a path and not a filled model, so RunOn is no help here and the
    // directory has to live as long as the test.
    TTempDir Dir;
    TCliOptions Options;
    Options.DataPath = Dir.File("data.txt");
    WriteBytes(Options.DataPath, "1 1 1\r\n1 3 2\r\n2 3 2\r\n2 2 1\r\n3 3 1\r\n3 2 1\r\n");
    std::vector<TComparison> Rows;
    std::ostringstream Err;
    ASSERT_EQ(CompareOptions(Options, Rows, Err), ceSuccess);
    struct Expected {
        bool Priorities, Queues;
        int BatchTime;
        bool Shortest;
    };
    // Machine 3 has 2 + 2 + 1 = 5 to do, so 5 cannot be beaten and both rows that reach it are
    // marked. Without queues the batch ends at 6.
    const Expected Table[]
        = { { true, true, 5, true }, { true, false, 6, false }, { false, true, 5, true }, { false, false, 6, false } };
    ASSERT_EQ(Rows.size(), 4u);
    for (size_t I = 0; I < 4; ++I) {
        EXPECT_EQ(Rows[I].UsePriorities, Table[I].Priorities);
        EXPECT_EQ(Rows[I].UseQueues, Table[I].Queues);
        EXPECT_EQ(Rows[I].BatchTime, Table[I].BatchTime);
        EXPECT_EQ(Rows[I].MachinesUsed, 3);
        EXPECT_EQ(Rows[I].Shortest, Table[I].Shortest);
    }
    const auto J = nlohmann::json::parse(ComparisonJson(Rows));
    EXPECT_EQ(J[1],
        nlohmann::json::parse(
            R"({"priorities": true, "queues": false, "batchTime": 6, "machinesUsed": 3, "shortest": false})"));
    const std::string Text = ComparisonText(Rows);
    // The heading ends at the first newline; the row after it is cut out and compared whole, which
    // fixes the column widths and the mark.
    const size_t Second = Text.find('\n') + 1;
    EXPECT_EQ(Text.substr(Second, Text.find('\n', Second) - Second),
        "да          да                            5        3  * кратчайшее");
}

TEST(CliBest, BudgetOptionUsageAndItsMistakes)
{
    // --best takes no value from the next word, which is the data file here, and falls back to 10
    // seconds. A value has to be joined by = and may be a fraction.
    const TParsed Default = Parse({ "--best", "data.txt" });
    ASSERT_TRUE(Default.Options);
    EXPECT_TRUE(Default.Options->Best);
    EXPECT_EQ(Default.Options->BestSeconds, 10);
    const TParsed Short = Parse({ "--best=2.5", "data.txt" });
    ASSERT_TRUE(Short.Options);
    EXPECT_EQ(Short.Options->BestSeconds, 2.5);
    EXPECT_FALSE(Parse({ "data.txt" }).Options->Best);
    // Empty, zero, negative, not a number, a number with a unit after it, and one too large: each
    // is refused with a message that names the option.
    for (const char* Bad : { "--best=", "--best=0", "--best=-1", "--best=ten", "--best=5s", "--best=100000" }) {
        const TParsed P = Parse({ Bad, "data.txt" });
        EXPECT_FALSE(P.Options) << Bad;
        EXPECT_NE(P.Err.find("--best wants"), std::string::npos) << Bad;
    }
    // The usage names every option the companion takes.
    const std::string Usage = Parse({ "--help" }).Out;
    for (const char* Option : { "--no-priorities", "--no-queues", "--json", "--svg FILE", "--png FILE", "--size WxH",
             "--stats", "--compare", "--best[=SECONDS]", "--help", "--version" })
        EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
}

TEST(CliBest, TheBestScheduleInTextAndJsonBesideTheRun)
{
    // Machine 2's load and part 1's route are 6, but one part always waits for the other: the best is 7,
    // part 1 first on both machines.
    ShopModel Model;
    TCliOptions Options;
    Options.Best = true;
    ASSERT_EQ(RunOn(Model, "1 1 1\r\n1 2 5\r\n2 1 4\r\n2 2 1\r\n", Options).Exit, ceSuccess);
    // Searches the routes that the run above left in Model, so that run has to succeed first.
    const TBestResult Best = RunCliBest(Model, Options, nullptr);
    ASSERT_EQ(Best.Outcome, TBestOutcome::Proven);
    EXPECT_EQ(CheckSchedule(RoutesOf(Model), Best.Schedule), "");

    const std::string Text = CliText(Model, Options, nullptr, &Best);
    const std::string Block
        = "\n\nЛучшее расписание\nВремя обработки партии по алгоритму 5: " + std::to_string(Model.BatchTime)
        + "\nЛучшее найденное время обработки партии: 7\nНижняя граница: 7\nОптимум доказан\nВремя поиска: ";
    ASSERT_NE(Text.find(Block), std::string::npos) << Text;
    EXPECT_EQ(Text.substr(Text.size() - 4), " с\n");
    const auto J = nlohmann::json::parse(CliJson(Model, Options, nullptr, &Best));
    EXPECT_EQ(J["best"]["batchTime"], 7);
    EXPECT_EQ(J["best"]["lowerBound"], 7);
    EXPECT_EQ(J["best"]["proven"], true);
    EXPECT_TRUE(J["best"]["seconds"].is_number());
    ASSERT_EQ(J["best"]["machines"].size(), 10u);
    // Were part 2 first on machine 1, part 1 would leave it at 4 + 1 = 5 and machine 2 at 10 or
    // later. With part 1 first the end is 7.
    EXPECT_EQ(J["best"]["machines"][1], nlohmann::json::parse(R"({"machine": 2, "work": [{"part": 1, "start": 1,
        "finish": 6}, {"part": 2, "start": 6, "finish": 7}]})"));
    EXPECT_EQ(J["machines"], nlohmann::json::parse(CliJson(Model, Options))["machines"]);

    // Figures set by hand to get the unproven wording. The gap is a share of the time found, (8 -
    // 6) / 8 = 25 percent, and 2.04 is printed as 2,0.
    TBestResult Unproven = Best;
    Unproven.Proven = false;
    Unproven.Outcome = TBestOutcome::BudgetSpent;
    Unproven.BatchTime = 8;
    Unproven.LowerBound = 6;
    Unproven.Seconds = 2.04;
    EXPECT_NE(BestText(Unproven, 9)
                  .find("Нижняя граница: 6\nОптимум не доказан, разрыв с нижней границей 25,0 %\n"
                        "Время поиска: 2,0 с\n"),
        std::string::npos);

    ShopModel Empty;
    ASSERT_EQ(RunOn(Empty, "", Options).Exit, ceSuccess);
    // An empty shop is no error: the result still goes to both printers, where the text has a
    // sentence for it and the JSON a null.
    const TBestResult Nothing = RunCliBest(Empty, Options, nullptr);
    EXPECT_EQ(Nothing.Outcome, TBestOutcome::NothingToSearch);
    EXPECT_NE(CliText(Empty, Options, nullptr, &Nothing).find("искать нечего"), std::string::npos);
    EXPECT_TRUE(nlohmann::json::parse(CliJson(Empty, Options, nullptr, &Nothing))["best"].is_null());
}
namespace {

// Two sound data files and a missing one between them, run in one call.
struct TBatch {
    // Lives as long as the batch, since Run and Alone read the files whenever a test calls them.
    TTempDir Dir;
    TCliOptions Options;
    // The options handed to the drawing callback, one entry per call. Run adds to them and does
    // not clear them, so a test that runs twice has to.
    std::vector<TCliOptions> Drawn;
    std::string Out, Err;
    TCliExit Exit = ceSuccess;

    TBatch()
    {
        WriteBytes(Dir.File("a.txt"), "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n");
        // This file stops at part 12, but its first row runs, so it counts as sound and still has
        // a message.
        WriteBytes(Dir.File("b.data"), "1 1 4\r\n12 1 1\r\n");
        Options.DataPaths = { Dir.File("a.txt"), Dir.File("missing.txt"), Dir.File("b.data") };
        Options.DataPath = Options.DataPaths.front();
    }
    // Can be called again after Options is changed: Out, Err and Exit are replaced each time.
    void Run()
    {
        std::ostringstream OutStream, ErrStream;
        Exit = RunCliBatch(Options, OutStream, ErrStream, [this](const ShopModel&, const TCliOptions& One) {
            Drawn.push_back(One);
            return true;
        });
        Out = OutStream.str();
        Err = ErrStream.str();
    }
    // What a call on that one file alone prints.
    std::string Alone(const std::string& Path) const
    {
        TCliOptions One = Options;
        One.DataPath = Path;
        ShopModel Model;
        TSimulationTrace Trace;
        // Null unless the trace is asked for. No best schedule or comparison is handed to the
        // printers below, so the result matches a batch run with those two off.
        TSimulationTrace* Traced = Options.Trace ? &Trace : nullptr;
        std::ostringstream Ignored;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(RunCliSchedule(One, Model, Ignored, Traced), ceSuccess);
        return Options.Json ? CliJson(Model, One, Traced) : CliText(Model, One, Traced);
    }
};

TEST(CliBatch, TextOfEveryFileUnderItsNameFailuresOnStandardErrorAndExitOne)
{
    TBatch B;
    B.Run();
    EXPECT_EQ(B.Exit, ceBadData);
    const std::string A = B.Dir.File("a.txt");
    const std::string Bd = B.Dir.File("b.data");
    // The missing file leaves no heading and no gap. The newline goes with the second heading, so
    // none stands before the first.
    EXPECT_EQ(B.Out, "==> " + A + " <==\n" + B.Alone(A) + "\n==> " + Bd + " <==\n" + B.Alone(Bd));
    const std::string Missing = B.Dir.File("missing.txt");
    // Each message stands behind the path it concerns, so the failures of several files can be
    // told apart.
    EXPECT_EQ(B.Err,
        Missing + ": algorithm5-cli: cannot read the data file '" + Missing + "'\n" + Bd
            + ": Ошибка в исходных данных: Номер детали или станка не может быть больше 10\n");
    EXPECT_TRUE(B.Drawn.empty());

    // All sound: exit 0.
    B.Options.DataPaths.erase(B.Options.DataPaths.begin() + 1);
    // The range message of b.data does not count against the exit code: the missing file alone
    // caused the failure above.
    B.Run();
    EXPECT_EQ(B.Exit, ceSuccess);
}

TEST(CliBatch, JsonIsOneObjectPerLineNamingItsFile)
{
    TBatch B;
    B.Options.Json = true;
    B.Run();
    EXPECT_EQ(B.Exit, ceBadData);
    std::istringstream Lines(B.Out);
    // ordered_json keeps the keys as written; the plain type sorts them and could not show that
    // "file" comes first.
    std::vector<nlohmann::ordered_json> Objects;
    for (std::string Line; std::getline(Lines, Line);)
        Objects.push_back(nlohmann::ordered_json::parse(Line));
    ASSERT_EQ(Objects.size(), 2u);
    for (size_t I = 0; I < 2; ++I) {
        // Two lines for three paths: the missing one at index 1 has none, so the second line
        // belongs to path 2.
        const std::string Path = B.Options.DataPaths[I == 0 ? 0 : 2];
        EXPECT_EQ(Objects[I].begin().key(), "file");
        EXPECT_EQ(Objects[I]["file"], Path);
        Objects[I].erase("file");
        EXPECT_EQ(Objects[I], nlohmann::ordered_json::parse(B.Alone(Path)));
    }

    // Each file's trace goes with it.
    B.Options.Trace = true;
    B.Run();
    // The loop above read Lines to its end. Assigning a new stream also clears that state, which
    // setting new text alone would not.
    Lines = std::istringstream(B.Out);
    std::string Traced;
    std::getline(Lines, Traced);
    auto WithTrace = nlohmann::ordered_json::parse(Traced);
    ASSERT_TRUE(WithTrace.contains("trace"));
    WithTrace.erase("file");
    EXPECT_EQ(WithTrace, nlohmann::ordered_json::parse(B.Alone(B.Options.DataPaths[0])));

    // Each file gets its own search, and its picture would show the best schedule.
    B.Options.Trace = false;
    B.Options.Best = true;
    B.Options.BestSeconds = 5;
    B.Run();
    EXPECT_EQ(B.Exit, ceBadData);
    Lines = std::istringstream(B.Out);
    int Searched = 0;
    for (std::string Line; std::getline(Lines, Line); ++Searched) {
        const auto J = nlohmann::json::parse(Line);
        ASSERT_TRUE(J["best"].is_object()) << Line;
        // The search may match the dispatch run but must not do worse. Both figures come from the
        // same line, as Alone does no search to compare with.
        EXPECT_LE(J["best"]["batchTime"], J["batchTime"]);
    }
    EXPECT_EQ(Searched, 2);

    B.Options.Best = false;
    B.Options.Compare = true;
    B.Run();
    Lines = std::istringstream(B.Out);
    std::string First;
    std::getline(Lines, First);
    // In a batch the four rows sit under a key, since each line has to be an object that names its
    // file.
    EXPECT_EQ(nlohmann::json::parse(First)["comparison"].size(), 4u);
}

TEST(CliBatch, ChartsGoToOneFilePerInputNamedByThePattern)
{
    // %n becomes the file name without its folder and last extension, so x.y.txt gives x.y, and it
    // is replaced wherever it occurs. A % with no n after it stays as it is.
    const struct {
        const char* Pattern;
        const char* Data;
        const char* Path;
    } Cases[] = {
        { "out/%n.svg", "/data/FT06.txt", "out/FT06.svg" },
        { "%n-%n.png", "rel/x.y.txt", "x.y-x.y.png" },
        { "plain.svg", "a.txt", "plain.svg" },
        { "100%.svg", "a.txt", "100%.svg" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ChartPathFor(C.Pattern, C.Data), C.Path) << C.Pattern;

    TBatch B;
    B.Options.SvgPath = B.Dir.File("%n.svg");
    B.Options.PngPath = "charts/%n.png";
    B.Run();
    // One entry for each file that ran; the missing one between them has none, so b.data is at
    // index 1.
    ASSERT_EQ(B.Drawn.size(), 2u);
    EXPECT_EQ(B.Drawn[0].SvgPath, B.Dir.File("a.svg"));
    EXPECT_EQ(B.Drawn[0].PngPath, "charts/a.png");
    EXPECT_EQ(B.Drawn[1].SvgPath, B.Dir.File("b.svg"));

    // Two files drawing into one chart: refused before anything runs.
    B.Drawn.clear();
    // SvgPath still has its %n, so one fixed chart name is enough for the refusal.
    B.Options.PngPath = "chart.png";
    B.Run();
    EXPECT_EQ(B.Exit, ceUsage);
    EXPECT_EQ(B.Out, "");
    EXPECT_NE(B.Err.find("%n"), std::string::npos);
    EXPECT_TRUE(B.Drawn.empty());
}

} // namespace
