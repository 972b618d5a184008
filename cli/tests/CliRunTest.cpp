// One data file run as the options ask, and what it prints as text and as JSON.

#include "CliJson.h"
#include "CliText.h"
#include "DataFile.h"
#include "RunOne.h"
#include "Simulate.h"
#include "StandardInstance.h"
#include "StandardInstanceText.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace {

struct TRun {
    // Read by the tests even after the directory made in RunOn has gone out of scope, so it has to
    // hold everything they check.
    TFileRun File;
    std::string Err;
};

TRun RunOn(const std::string& Bytes, const TCliOptions& Options = {})
{
    TTempDir Dir;
    const std::string Path = Dir.File("data.txt");
    WriteBytes(Path, Bytes);
    TFileRun File = RunOne(Options, Path);
    // Copied before the braces below move File away: they are evaluated left to right, so
    // File.Messages read there would come from a moved-from object.
    const std::string Err = File.Messages;
    return { std::move(File), Err };
}

std::string TextOf(const TRun& Run, const TCliOptions& Options = {})
{
    return FileText(Run.File, Options);
}

nlohmann::json JsonOf(const TFileRun& File, const TCliOptions& Options = {})
{
    // Prints and parses back, so the tests compare what a reader of the output gets. The parsed
    // objects keep their keys sorted, so the order in which FileJson wrote them does not matter.
    return nlohmann::json::parse(FileJson(File, Options).dump());
}

nlohmann::json JsonOf(const TRun& Run, const TCliOptions& Options = {})
{
    return JsonOf(Run.File, Options);
}

// Each row is part, machine, time, and the order of a part's rows is its route: part 2 goes to
// machine 2 for 1 and then to machine 1 for 4.
const char* const TwoParts = "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n";
// Parts 2 and 3 both begin on machine 3, so there is a choice to make at once. That machine's load
// is 2 + 2 + 1 = 5, which no schedule can beat.
const char* const ThreeParts = "1 1 1\r\n1 3 2\r\n2 3 2\r\n2 2 1\r\n3 3 1\r\n3 2 1\r\n";

} // namespace

TEST(CliRun, RefusesWhatTheProgramRefusesAndWhatIsNoDataFile)
{
    TTempDir Dir;
    ASSERT_EQ(mkfifo(Dir.File("pipe").c_str(), 0600), 0);
    struct Case {
        std::string Path;
        std::string Told;
    };
    const Case Cases[] = {
        { Dir.File("missing.txt"),
            "algorithm5-cli: не удалось прочитать файл данных «" + Dir.File("missing.txt") + "»\n" },
        { Dir.Path().string(), "algorithm5-cli: «" + Dir.Path().string() + "» не файл данных: это папка\n" },
        // A pipe is refused before it is opened: opening it would wait for a writer.
        { Dir.File("pipe"), "algorithm5-cli: «" + Dir.File("pipe") + "» не файл данных: это не обычный файл\n" },
        { "/dev/null", "algorithm5-cli: «/dev/null» не файл данных: это не обычный файл\n" },
    };
    for (const Case& C : Cases) {
        const TFileRun File = RunOne({}, C.Path);
        EXPECT_EQ(File.Exit, ceBadData) << C.Path;
        // The exit code alone does not tell whether there is a schedule to print: a range stop,
        // tested below, has the same code with Ran true.
        EXPECT_FALSE(File.Ran) << C.Path;
        EXPECT_EQ(File.Messages, C.Told);
    }

    const TRun Negative = RunOn("1 1 -4\r\n");
    EXPECT_EQ(Negative.File.Exit, ceBadData);
    EXPECT_FALSE(Negative.File.Ran);
    EXPECT_EQ(Negative.Err, "Ошибка в исходных данных: Время обработки не может быть отрицательным\n");

    // Both parts need machine 1, so the second would finish at 600000000 + 600000000 = 1200000000,
    // past the limit of 1000000000.
    const TRun TooLong = RunOn("1 1 600000000\r\n2 1 600000000\r\n");
    EXPECT_EQ(TooLong.File.Exit, ceBadData);
    EXPECT_EQ(TooLong.Err, "Ошибка в исходных данных: Время обработки партии должно быть меньше 1000000000\n");
    // The same times on two machines overlap, so the batch ends at 600000000: the limit is on when
    // the work ends and not on the sum of the times.
    const TRun Sound = RunOn("1 1 600000000\r\n2 2 600000000\r\n");
    EXPECT_EQ(Sound.File.Exit, ceSuccess);
    EXPECT_TRUE(Sound.File.Ran);
    EXPECT_EQ(Sound.File.Model->BatchTime, 600000000);
}

TEST(CliRun, ARangeStopShowsWhatWasReadAndStillFails)
{
    // Both files stop at their second row, one on part 12, past the ten the tables hold, the other
    // on part 0, below the first. The row before it is kept and run, which gives the batch time of
    // 4.
    for (const char* Bytes : { "1 1 4\r\n12 1 1\r\n", "1 1 4\r\n0 1 1\r\n" }) {
        const TRun Range = RunOn(Bytes);
        EXPECT_EQ(Range.File.Exit, ceBadData) << Bytes;
        ASSERT_TRUE(Range.File.Ran) << Bytes;
        EXPECT_TRUE(Range.Err.starts_with("Ошибка в исходных данных: Номер детали или станка ")) << Range.Err;
        EXPECT_EQ(Range.File.Model->BatchTime, 4);
        EXPECT_NE(TextOf(Range).find("Время обработки партии - 4"), std::string::npos);
    }
}

// A classic instance in the standard format runs exactly as its data file does, whichever way it was written.
TEST(CliRun, TheStandardInstanceFormatRunsAsItsDataFile)
{
    TTempDir Dir;
    TCliOptions Options;
    Options.Rules = true;
    Options.Stats = true;
    // Runs two files under the same options and wants equal JSON and equal text. An ASSERT in a
    // lambda returns from the lambda alone, so a pair that fails is reported and the loop below
    // goes on.
    const auto Same = [&](const std::string& Data, const std::string& Instance) {
        const TFileRun FromData = RunOne(Options, Data);
        const TFileRun FromInstance = RunOne(Options, Instance);
        ASSERT_EQ(FromData.Exit, ceSuccess) << Data << FromData.Messages;
        ASSERT_EQ(FromInstance.Exit, ceSuccess) << Instance << FromInstance.Messages;
        EXPECT_EQ(FileJson(FromInstance, Options), FileJson(FromData, Options)) << Instance;
        EXPECT_EQ(FileText(FromInstance, Options), FileText(FromData, Options)) << Instance;
    };
    size_t Instances = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(A5_EXAMPLES_DIR "/classic")) {
        if (Entry.path().extension() != ".txt")
            continue;
        TCellTable Times, Routes;
        ASSERT_TRUE(LoadData(Times, Routes, Entry.path().string(), nullptr));
        const std::string Instance = Dir.File(Entry.path().stem().string() + ".jss");
        WriteBytes(Instance, "# " + Entry.path().filename().string() + "\n" + FormatStandardInstance(Times, Routes));
        Same(Entry.path().string(), Instance);
        ++Instances;
    }
    // A folder without data files would leave the loop with nothing to compare and pass; the count
    // rules that out.
    EXPECT_GE(Instances, 20u);
    // This instance is read as it lies on disk and was not written by FormatStandardInstance just
    // now, so a mistake that the writer and the reader share would show here.
    Same(A5_EXAMPLES_DIR "/classic/FT06.txt", A5_EXAMPLES_DIR "/standard/ft06.jss");
}

// Shops of more than ten parts or machines run at their own size instead (CliAnySizeTest).
TEST(CliRun, AFileInNeitherFormatIsRefused)
{
    // One part, one machine, then eleven pairs of machine 0 and time 1 on a single line. Machine 0
    // repeats as well, but the message wanted is about the eleven steps, so the count has to be
    // judged before the repetition.
    std::string ElevenSteps = "1 1\n";
    for (int I = 0; I < 11; ++I)
        ElevenSteps += "0 1 ";
    struct Case {
        std::string Bytes;
        std::string Told; // "" for a file that runs
    };
    // The first literal is split because E is a hex digit and would join the escape \x7F. Row
    // numbers count comment rows too: in the third case the comment is row 1 and «end of file» row
    // 4. In the fourth the header 2 2 promises two parts, so a single route row is refused.
    const Case Cases[] = {
        { "\x7F"
          "ELF\x02\x01\x01",
            "не является файлом данных: строка 1 (двоичные данные) не состоит" },
        { "1 1 3\r\nhello\r\n", "не является файлом данных: строка 2 («hello»)" },
        { "# a comment\n2 2\n0 1 1 1\nend of file\n",
            "не является описанием задачи: строка 4 («end of file») не состоит из пар чисел" },
        { "# a comment\n2 2\n0 1 1 1\n", "заявлено деталей: 2, а строк с маршрутами деталей: 1" },
        // No more than ten parts and ten machines: what the tables cannot hold of them is refused as the tables
        // refuse it.
        { ElevenSteps + "\n", "проходит 11 операций, а в таблице маршрутов помещается не больше 10" },
        { "2 2\n0 1 0 2\n1 1\n", "дважды проходит станок 0" },
        // The program writes an empty data file for empty tables.
        { " \r\n\r\n\x1A", "" },
        { "2 2\n0 3 1 2\n1 1 0 4\n", "" },
    };
    for (const Case& C : Cases) {
        const TRun Run = RunOn(C.Bytes);
        // Handled apart, since find would match an empty piece in any message and so prove
        // nothing.
        if (C.Told.empty()) {
            EXPECT_EQ(Run.File.Exit, ceSuccess) << C.Bytes << Run.Err;
            EXPECT_TRUE(Run.File.Ran) << C.Bytes;
            continue;
        }
        EXPECT_EQ(Run.File.Exit, ceBadData) << C.Bytes;
        EXPECT_FALSE(Run.File.Ran) << C.Bytes;
        EXPECT_TRUE(Run.Err.starts_with("Ошибка в исходных данных: ")) << Run.Err;
        EXPECT_NE(Run.Err.find(C.Told), std::string::npos) << Run.Err;
    }
    // The two-part instance is the two parts of the data file, machines counted from 1.
    EXPECT_EQ(FileJson(RunOn("2 2\n0 3 1 2\n1 1 0 4\n").File, {}), FileJson(RunOn(TwoParts).File, {}));
}

TEST(CliJson, AgreesWithTheModel)
{
    TCliOptions Options;
    Options.UseQueues = false;
    const TRun Run = RunOn("1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n7 3 0\r\n", Options);
    ASSERT_EQ(Run.File.Exit, ceSuccess);
    const auto J = JsonOf(Run, Options);
    EXPECT_EQ(J["priorities"], true);
    EXPECT_EQ(J["queues"], false);
    // Ten entries although three parts have work; part N is at N - 1. The size is asserted first
    // because J is const, and reading a const array past its end is undefined.
    ASSERT_EQ(J["parts"].size(), 10u);
    // The bottleneck is a place in the route counted from 1, not a machine number: part 2's long
    // step is its second, 4 against 1, and gives 2. Part 7 visits machine 3 alone and still gives
    // 1; an empty route gives 0.
    EXPECT_EQ(J["parts"][1], nlohmann::json::parse(R"({"part": 2, "operations": [{"machine": 2, "time": 1},
        {"machine": 1, "time": 4}], "bottleneck": 2})"));
    EXPECT_EQ(J["parts"][6]["bottleneck"], 1);
    EXPECT_EQ(J["parts"][9], nlohmann::json::parse(R"({"part": 10, "operations": [], "bottleneck": 0})"));
    ASSERT_EQ(J["machines"].size(), 10u);
    // Part 2 leaves machine 2 at 1, but part 1 holds machine 1 until 3, so part 2 works there from
    // 3 to 7.
    EXPECT_EQ(J["machines"][0], nlohmann::json::parse(R"({"machine": 1, "work": [{"part": 1, "start": 0,
        "finish": 3}, {"part": 2, "start": 3, "finish": 7}]})"));
    // A step of time 0 is still logged and makes its machine count as used, which is why
    // machinesUsed is 3.
    EXPECT_EQ(J["machines"][2]["work"], nlohmann::json::parse(R"([{"part": 7, "start": 0, "finish": 0}])"));
    EXPECT_EQ(J["machinesUsed"], 3);
    EXPECT_EQ(J["batchTime"], 7);
    const std::string Text = TextOf(Run, Options);
    EXPECT_EQ(J["reports"][0].get<std::string>() + "\n" + J["reports"][1].get<std::string>() + "\n", Text);
}

TEST(CliStats, UtilisationAndLowerBoundsOfTwoPartsOnTwoMachines)
{
    // Machine 1 works 0-3 and 3-7, machine 2 works 0-1 and 3-5: busy 7 and 3 of a batch time of 7.
    // Loads are 3 + 4 = 7 and 2 + 1 = 3; both parts take 5 in all; 7 / max(7, 5) = 1.
    TCliOptions Options;
    Options.Stats = true;
    const TRun Run = RunOn(TwoParts, Options);
    ASSERT_EQ(Run.File.Exit, ceSuccess);
    const std::string Text = TextOf(Run, Options);
    // 3 of 7 is 42.857 percent. The JSON comparison below is exact, so the figure has to be
    // rounded to 42.9 there too and not just in the text.
    EXPECT_NE(Text.find("\n\nЗагрузка станков:\nСтанок №1 занят 7 (100.0%)\nСтанок №2 занят 3 (42.9%)\n"
                        "Нижние границы времени обработки партии: загрузка станка - 7, длина маршрута детали - 5\n"
                        "Отношение к нижней границе - 1.000\n"),
        std::string::npos)
        << Text;
    EXPECT_EQ(JsonOf(Run, Options)["stats"], nlohmann::json::parse(R"({"machines": [{"machine": 1, "busy": 7,
        "utilisation": 100.0}, {"machine": 2, "busy": 3, "utilisation": 42.9}], "machineBound": 7, "partBound": 5,
        "ratio": 1.0})"));

    // With no work the larger bound is 0 and there is nothing to divide by, so the ratio is null
    // and not a number.
    const TRun Empty = RunOn("", Options);
    ASSERT_EQ(Empty.File.Exit, ceSuccess);
    EXPECT_TRUE(JsonOf(Empty, Options)["stats"]["ratio"].is_null());
}

TEST(CliTrace, TheRunCycleByCycleInTextAndJson)
{
    TCliOptions Options;
    Options.Trace = true;
    const TRun Run = RunOn(ThreeParts, Options);
    ASSERT_TRUE(Run.File.Trace);
    ASSERT_EQ(Run.File.Trace->Cycles.size(), 6u); // as the run's own table counts them
    EXPECT_NE(TextOf(Run, Options).find("\nХод имитации\n\n"), std::string::npos);
    const auto J = JsonOf(Run, Options);
    ASSERT_EQ(J["trace"].size(), 6u);
    // The second entry of queued is machine 3, so a place in this list is not a machine number.
    EXPECT_EQ(J["trace"][0]["queued"][1]["candidates"].size(), 2u); // parts 2 and 3 wait for machine 3
    EXPECT_EQ(J["trace"][5]["until"], 5);
}

TEST(CliCompare, FourOptionCombinationsOfThreePartsOnThreeMachines)
{
    TCliOptions Options;
    Options.Compare = true;
    const TRun Run = RunOn(ThreeParts, Options);
    ASSERT_EQ(Run.File.Exit, ceSuccess);
    ASSERT_TRUE(Run.File.Comparison);
    const auto J = JsonOf(Run, Options);
    // With Compare on, the whole document is an array of four rows, priorities changing slowest:
    // yes/yes, yes/no, no/yes, no/no. Index 1 is therefore priorities without queues.
    ASSERT_EQ(J.size(), 4u);
    EXPECT_EQ(J[1],
        nlohmann::json::parse(
            R"({"priorities": true, "queues": false, "batchTime": 6, "machinesUsed": 3, "shortest": false})"));
    // Rows 0 and 2 both reach 5, the whole load of machine 3, and a tie marks both.
    for (const int Shortest : { 0, 2 })
        EXPECT_EQ(J[Shortest]["shortest"], true);
    EXPECT_EQ(TextOf(Run, Options),
        "Приоритеты  Очереди  Время обработки партии  Станков\n"
        "да          да                            5        3  * кратчайшее\n"
        "да          нет                           6        3\n"
        "нет         да                            5        3  * кратчайшее\n"
        "нет         нет                           6        3\n");

    const TRun Negative = RunOn("1 1 -4\r\n", Options);
    EXPECT_EQ(Negative.File.Exit, ceBadData);
    EXPECT_FALSE(Negative.File.Ran);
    EXPECT_EQ(Negative.Err, std::string("Ошибка в исходных данных: ") + NegativeTimeMessage + "\n");
}

TEST(CliBest, TheBestScheduleInTextAndJsonBesideTheRun)
{
    // Machine 2's load and part 1's route are 6, but one part always waits for the other: the best is 7,
    // part 1 first on both machines.
    TCliOptions Options;
    Options.Best = true;
    const TRun Run = RunOn("1 1 1\r\n1 2 5\r\n2 1 4\r\n2 2 1\r\n", Options);
    ASSERT_EQ(Run.File.Exit, ceSuccess);
    ASSERT_TRUE(Run.File.Best);
    const TBestResult& Best = *Run.File.Best;
    ASSERT_EQ(Best.Outcome, TBestOutcome::Proven);
    EXPECT_EQ(CheckSchedule(RoutesOf(*Run.File.Model), Best.Schedule), "");

    const std::string Text = TextOf(Run, Options);
    const std::string Block
        = "\n\nЛучшее расписание\nВремя обработки партии по алгоритму 5: " + std::to_string(Run.File.Model->BatchTime)
        + "\nЛучшее найденное время обработки партии: 7\nНижняя граница: 7\nОптимум доказан\nВремя поиска: ";
    ASSERT_NE(Text.find(Block), std::string::npos) << Text;
    // Four bytes: the space, two for the Cyrillic letter in UTF-8, and the newline. The seconds
    // before them vary from run to run and are not compared.
    EXPECT_EQ(Text.substr(Text.size() - 4), " с\n");
    const auto J = JsonOf(Run, Options);
    EXPECT_EQ(J["best"]["batchTime"], 7);
    EXPECT_EQ(J["best"]["lowerBound"], 7);
    EXPECT_EQ(J["best"]["gap"], 0.0);
    EXPECT_EQ(J["best"]["proven"], true);
    EXPECT_TRUE(J["best"]["seconds"].is_number());
    EXPECT_LE(J["best"]["secondsToBest"], J["best"]["seconds"]);
    ASSERT_EQ(J["best"]["machines"].size(), 10u);
    // Part 1 leaves machine 1 at 1 and holds machine 2 from 1 to 6. Part 2 is done with machine 1
    // at 1 + 4 = 5 and waits 1 for machine 2, so it ends at 7.
    EXPECT_EQ(J["best"]["machines"][1], nlohmann::json::parse(R"({"machine": 2, "work": [{"part": 1, "start": 1,
        "finish": 6}, {"part": 2, "start": 6, "finish": 7}]})"));
    // The run's own work logs are the dispatch run's, not the best schedule's.
    EXPECT_EQ(J["machines"], JsonOf(Run, {})["machines"]);

    // A proven result altered by hand. The gap is taken from the time found: (8 - 6) / 8 = 25 %,
    // where dividing by the bound would give 33 %. The text rounds to one place and writes decimal
    // commas.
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
    // The JSON tells the same gap, and when the returned schedule was found.
    Unproven.SecondsToBest = 1.25;
    // Run is const, so a second run is made to carry the altered result through FileJson.
    TRun UnprovenRun = RunOn("1 1 1\r\n1 2 5\r\n2 1 4\r\n2 2 1\r\n", Options);
    UnprovenRun.File.Best = Unproven;
    const auto UnprovenJson = JsonOf(UnprovenRun, Options)["best"];
    EXPECT_EQ(UnprovenJson["gap"], 25.0);
    EXPECT_EQ(UnprovenJson["proven"], false);
    EXPECT_EQ(UnprovenJson["secondsToBest"], 1.25);

    const TRun Empty = RunOn("", Options);
    ASSERT_EQ(Empty.File.Exit, ceSuccess);
    EXPECT_EQ(Empty.File.Best->Outcome, TBestOutcome::NothingToSearch);
    EXPECT_NE(TextOf(Empty, Options).find("искать нечего"), std::string::npos);
    EXPECT_TRUE(JsonOf(Empty, Options)["best"].is_null());
}

// The stored output masks the best schedule, since several may be optimal; whichever the search found must
// do every route step of the printed routes, one at a time on each machine, and end at the printed batch time.
TEST(CliBest, TheJsonBestScheduleOfFT06KeepsItsRoutes)
{
    TCliOptions Options;
    Options.Best = true;
    // The search has to reach 55, the known optimum of FT06, within this budget: the last check
    // fails on anything longer.
    Options.BestSeconds = 20;
    const TFileRun File = RunOne(Options, A5_EXAMPLES_DIR "/classic/FT06.txt");
    ASSERT_EQ(File.Exit, ceSuccess) << File.Messages;
    const auto J = JsonOf(File, Options);
    // Rebuilt from the printed JSON and not from the model, so a slip in printing shows. Parts and
    // machines are numbered from 1 there and from 0 in these tables, hence each - 1.
    TShopRoutes Routes;
    for (const auto& Part : J["parts"])
        for (const auto& Op : Part["operations"])
            Routes[Part["part"].get<size_t>() - 1].push_back({ Op["machine"].get<int>() - 1, Op["time"].get<int>() });
    TSchedule Best;
    for (const auto& Machine : J["best"]["machines"])
        for (const auto& W : Machine["work"])
            Best.Machines[Machine["machine"].get<size_t>() - 1].push_back(
                { W["part"].get<int>() - 1, W["start"].get<int>(), W["finish"].get<int>() });
    // Six parts of six steps each: the routes were read in full before the schedule is judged by
    // them.
    EXPECT_EQ(StepCount(Routes), 36);
    EXPECT_EQ(CheckSchedule(Routes, Best), "");
    EXPECT_EQ(Best.Makespan(), J["best"]["batchTime"].get<int>());
    EXPECT_EQ(J["best"]["batchTime"], 55);
}
