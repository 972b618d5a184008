// The classic rules beside Алгоритм 5 and a hand-made sequence checked against a data file: what the companion
// prints, puts in JSON and draws.

#include "CliFiles.h"
#include "CliJson.h"
#include "CliText.h"
#include "RunOne.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Part 1 goes from machine 1 to machine 2, part 2 the other way round.
const char* const TwoParts = "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n";

// The schedule a JSON "machines" array shows.
TSchedule ScheduleFromJson(const Json& Machines)
{
    // JSON counts machines and parts from 1 and the schedule from 0, so both are lowered by one:
    // machine 1 lands at index 0. Works are appended in the array's order, which lets a test
    // compare the result with a schedule directly.
    TSchedule Schedule;
    for (const Json& Machine : Machines)
        for (const Json& Work : Machine["work"])
            Schedule.Machines[Machine["machine"].get<size_t>() - 1].push_back(
                { Work["part"].get<int>() - 1, Work["start"].get<int>(), Work["finish"].get<int>() });
    return Schedule;
}

// Writes a data file and a sequence file, runs the pair in the constructor and keeps the outcome.
// The directory is a member, so it lives as long as the call and a test can run again on the same
// data file with other options.
struct TSequenceCall {
    TTempDir Dir;
    TCliOptions Options;
    TFileRun File;
    std::string Err;

    TSequenceCall(const std::string& Data, const std::string& Sequence)
    {
        WriteBytes(Dir.File("data.txt"), Data);
        WriteBytes(Dir.File("answer.seq"), Sequence);
        Options.SequencePath = Dir.File("answer.seq");
        File = RunOne(Options, Dir.File("data.txt"));
        Err = File.Messages;
    }
};

} // namespace

// Each rule's schedule is rebuilt from the JSON and checked against the routes of the model, so a
// wrong time or machine order in the output shows even when the batch time looks right.
TEST(CliRules, EveryRuleOfFT10InJsonKeepsItsRoutesInTheOfferedOrder)
{
    TCliOptions Options;
    Options.Rules = true;
    const TFileRun File = RunOne(Options, A5_EXAMPLES_DIR "/classic/FT10.txt");
    ASSERT_EQ(File.Exit, ceSuccess) << File.Messages;
    // The JSON is written out as text and parsed again, so the checks see what a reader of the
    // output would see and not the object in memory.
    const Json J = Json::parse(FileJson(File, Options).dump());
    const TShopRoutes Routes = RoutesOf(*File.Model);
    const char* const Codes[] = { "SPT", "LPT", "MWKR", "LWKR", "MOPNR", "FIFO" };
    const char* const Names[] = { "Кратчайшая операция", "Длиннейшая операция", "Наибольший остаток работы",
        "Наименьший остаток работы", "Больше всего операций впереди", "Первым пришёл — первым обслужен" };
    ASSERT_EQ(J["rules"].size(), 6u);
    for (size_t I = 0; I < 6; ++I) {
        const Json& Rule = J["rules"][I];
        EXPECT_EQ(Rule["rule"], Codes[I]);
        EXPECT_EQ(Rule["name"], Names[I]);
        ASSERT_EQ(Rule["machines"].size(), 10u);
        const TSchedule Schedule = ScheduleFromJson(Rule["machines"]);
        EXPECT_EQ(CheckSchedule(Routes, Schedule), "") << Codes[I];
        // The batch time is compared with the makespan of the schedule rebuilt from the works, so
        // the two parts of the output have to agree.
        EXPECT_EQ(Rule["batchTime"], Schedule.Makespan()) << Codes[I];
        // No rule beats the optimum of FT10, 930; each is a different schedule from the run's.
        EXPECT_GE(Rule["batchTime"].get<int>(), 930) << Codes[I];
    }
    // The run's own work logs stay the run's.
    EXPECT_EQ(J["machines"], Json::parse(FileJson(File, {}).dump())["machines"]);
    // The same finished run with default options: the block depends on the options given to
    // FileJson, not only on what the run holds.
    EXPECT_FALSE(Json::parse(FileJson(File, {}).dump()).contains("rules"));
}

TEST(CliRules, TheTableMarksTheShortestOfTheRulesAndTheRunAndEndsWithTheBest)
{
    TCliOptions Options;
    Options.Rules = true;
    const TFileRun File = RunOne(Options, A5_EXAMPLES_DIR "/classic/FT06.txt");
    ASSERT_TRUE(File.Rules);
    // A null second argument means no search was made, so the table has no line for the best
    // result.
    const std::string Table = RuleTableText(*File.Rules, nullptr);
    EXPECT_NE(FileText(File, Options).find("\n\n" + Table), std::string::npos);
    std::istringstream Lines(Table);
    std::vector<std::string> Rows;
    for (std::string Line; std::getline(Lines, Line);)
        Rows.push_back(Line);
    // The rows below are picked by position, so the number of lines is checked first and stops the
    // test before an index could run past the end. The last column is the time divided by the
    // lower bound of 47: 59 / 47 gives 1,26 and 67 / 47 gives 1,43.
    ASSERT_EQ(Rows.size(), 13u);
    EXPECT_EQ(Rows[1], "Нижняя граница: 47");
    // MOPNR's 59 is the shortest; Алгоритм 5 with both options gives the run's 67.
    EXPECT_EQ(
        Rows[7], "MOPNR  Больше всего операций впереди                        59              1,26  * кратчайшее");
    EXPECT_EQ(Rows[9], "Алгоритм 5, приоритеты и очереди                            67              1,43");
    // Counts the marks over the whole table: the mark must stand once, not only on the row checked
    // above.
    EXPECT_EQ(
        std::count_if(Rows.begin(), Rows.end(), [](const std::string& Row) { return Row.ends_with("кратчайшее"); }), 1);

    // The best is the yardstick below them, never marked although it is shorter still.
    TBestResult Best;
    // The result is filled in by hand, so no search runs. 55 / 47 gives the 1,17 expected below.
    Best.Outcome = TBestOutcome::Proven;
    Best.Proven = true;
    Best.BatchTime = 55;
    const std::string WithBest = RuleTableText(*File.Rules, &Best);
    EXPECT_TRUE(WithBest.starts_with(Table));
    EXPECT_EQ(WithBest.substr(Table.size()),
        "Лучшее, оптимум доказан                                     55              1,17\n");
    // The outcome decides whether the line appears: Proven and BatchTime still hold their values
    // from above, yet the table is the same as without a best result.
    Best.Outcome = TBestOutcome::NothingToSearch;
    EXPECT_EQ(RuleTableText(*File.Rules, &Best), Table);

    // Tables without work have no ratio to show.
    TRuleTable Empty;
    // A table left at its defaults shows a time of 1 with a dash where the ratio would stand, and
    // the shortest is still marked.
    EXPECT_NE(RuleTableText(Empty, nullptr).find("   1                 —  * кратчайшее\n"), std::string::npos);
}

TEST(CliRules, TheChartsShowTheRuleOrTheSequenceAskedFor)
{
    TTempDir Dir;
    WriteBytes(Dir.File("a.txt"), TwoParts);
    WriteBytes(Dir.File("a.seq"), "1: 2 1\n2: 2 1\n");
    TCliOptions Options;
    Options.DataPaths = { A5_EXAMPLES_DIR "/classic/FT06.txt" };
    Options.SvgPath = Dir.File("%n.svg");
    std::vector<TSchedule> Drawn;
    std::vector<std::string> Notes;
    // Passes RunCliFiles a callback that records the schedule and notes in place of drawing. The
    // empty string it returns goes with a successful exit. Drawn is cleared first, so the count of
    // one is about this run alone, and the options are read by reference, so changes made between
    // calls take effect.
    const auto Run = [&] {
        std::ostringstream Out, Err;
        Drawn.clear();
        const TCliExit Exit = RunCliFiles(Options, Out, Err, [&](const TShownFacts& Shown, const TChartFiles& Files) {
            Drawn.push_back(ScheduleFromWorkLogs(Shown.Model));
            Notes = Files.Notes;
            return std::string();
        });
        EXPECT_EQ(Exit, ceSuccess) << Err.str();
        EXPECT_EQ(Drawn.size(), 1u);
    };
    // FT06's run ends at 67, its LPT schedule at 77.
    Options.DrawnRule = TDispatchRule::LPT;
    Run();
    // A separate run with default options supplies the routes, and the expected schedule is then
    // computed from them without going through the chart code.
    const TShopRoutes Routes = RoutesOf(*RunOne({}, Options.DataPaths[0]).Model);
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn[0].Machines, ScheduleByRule(Routes, TDispatchRule::LPT).Schedule.Machines);
    EXPECT_EQ(Drawn[0].Makespan(), 77);
    // The document says whose schedule its chart is.
    EXPECT_EQ(Notes,
        std::vector<std::string>{
            "Диаграмма — расписание по правилу LPT «Длиннейшая операция», время обработки партии 77\n" });

    Options.DataPaths = { Dir.File("a.txt") };
    // A rule and a sequence would both claim the chart, a pair the command line refuses, so the
    // rule is cleared before the sequence is set.
    Options.DrawnRule.reset();
    Options.SequencePath = Dir.File("%n.seq");
    Run();
    ASSERT_EQ(Drawn.size(), 1u);
    // Index 1 is machine 2, and parts count from 0. Part 2 goes first on both machines: 0–1 on
    // machine 2, then 1–5 on machine 1. Part 1 follows there at 5–8 and reaches machine 2 at 8–10,
    // hence the batch time of 10 below.
    EXPECT_EQ(Drawn[0].Machines[1], (std::vector<TScheduledWork>{ { 1, 0, 1 }, { 0, 8, 10 } }));
    ASSERT_EQ(Notes.size(), 1u);
    EXPECT_TRUE(Notes[0].starts_with("Своё расписание «" + Dir.File("a.seq") + "»\nВремя обработки партии: 10\n"))
        << Notes[0];
}

TEST(CliSequence, AHandMadeSequenceWithItsBatchTimeBoundAndCriticalOperations)
{
    // Part 1 first on machine 1, part 2 first on machine 2: the optimum, machine 1's load. The short works on
    // machine 2 could each start 2 later.
    const TSequenceCall Call(TwoParts, "# ответ\r\n\r\n1: 1 2\r\n  2 : 2 1\r\n");
    // The sequence text above also holds a comment, an empty line, Windows line ends and spaces
    // around a machine's number; success here means that the reader accepts them all.
    ASSERT_EQ(Call.File.Exit, ceSuccess) << Call.Err;
    ASSERT_TRUE(Call.File.Sequence);
    EXPECT_EQ(HandMadeText(*Call.File.Sequence),
        "Своё расписание «" + Call.Options.SequencePath
            + "»\n"
              "Время обработки партии: 7\n"
              "Нижняя граница: 7\n"
              "Критические операции:\n"
              "Станок 1: деталь 1 (0–3)\n"
              "Станок 1: деталь 2 (3–7)\n");
    const std::string Text = FileText(Call.File, Call.Options);
    EXPECT_TRUE(Text.ends_with("\n\n" + HandMadeText(*Call.File.Sequence))) << Text;

    const Json J = Json::parse(FileJson(Call.File, Call.Options).dump());
    EXPECT_EQ(J["sequence"]["batchTime"], 7);
    // Machine 1 works without a gap, 0–3 and then 3–7, so a delay to either work would move the
    // end. Part 2's 0–1 and part 1's 3–5 on machine 2 have room and aren't listed.
    EXPECT_EQ(J["sequence"]["critical"], Json::parse(R"([{"machine": 1, "part": 1, "start": 0, "finish": 3},
        {"machine": 1, "part": 2, "start": 3, "finish": 7}])"));
    EXPECT_EQ(ScheduleFromJson(J["sequence"]["machines"]).Machines, Call.File.Sequence->Evaluated.Schedule.Machines);
    EXPECT_EQ(CheckSchedule(RoutesOf(*Call.File.Model), Call.File.Sequence->Evaluated.Schedule), "");
    // The run itself is untouched.
    EXPECT_EQ(J["machines"], Json::parse(FileJson(Call.File, {}).dump())["machines"]);

    // Tables without work take an empty sequence, with nothing critical.
    const TSequenceCall Empty("", "# nothing to do\n");
    ASSERT_EQ(Empty.File.Exit, ceSuccess) << Empty.Err;
    // The data and the sequence both hold no work, which counts as a valid answer and not as an
    // error; the heading stays and says that there are no critical operations.
    EXPECT_TRUE(HandMadeText(*Empty.File.Sequence).ends_with("\nКритические операции: нет\n"));
}

TEST(CliSequence, ARefusedSequenceIsToldOnStandardErrorAndPrintsNothing)
{
    struct Case {
        const char* Sequence;
        const char* Told;
    };
    // In the first row machine 1 waits for part 2, which must first leave machine 2, and machine 2
    // waits for part 1, which must first leave machine 1, so nothing can start. Part 3 has no work
    // in the data and is told as idle on that machine, while 11 is told as no part at all. A
    // missing machine line has no line number to name.
    const Case Cases[] = {
        { "1: 2 1\n2: 1 2\n",
            "Станки ждут друг друга по кругу: станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше детали 2" },
        { "1 2 1\n2: 1 2\n", "Строка 1: ожидается «станок: детали по порядку», например «3: 2 1 3»" },
        { "1: 1 2\n2: 1 11\n", "Строка 2: нет детали 11" },
        { "1: 1 3\n2: 1 2\n", "Строка 1: деталь 3 не работает на станке 1" },
        { "1: 1\n2: 1 2\n", "Строка 1: на станке 1 не хватает работы детали 2" },
        { "1: 1 2 2\n2: 1 2\n", "Строка 1: лишняя работа детали 2 на станке 1" },
        { "# only one machine\n1: 1 2\n", "Нет строки для станка 2" },
        { "", "Нет строки для станка 1" },
    };
    for (const Case& C : Cases) {
        const TSequenceCall Call(TwoParts, C.Sequence);
        EXPECT_EQ(Call.File.Exit, ceBadData) << C.Sequence;
        // A refused sequence stops the file before the algorithm runs, so there is no result that
        // could be printed.
        EXPECT_FALSE(Call.File.Ran) << C.Sequence;
        EXPECT_EQ(Call.Err, "algorithm5-cli: «" + Call.Options.SequencePath + "»: " + C.Told + "\n");
    }

    // The constructor's own run, with an empty sequence, is of no interest here; only its
    // directory and data file are used again. The second path in the loop is the directory itself,
    // which exists but can't be read as a file and must give the same message as a missing one.
    TSequenceCall Missing(TwoParts, "");
    Missing.Options.SequencePath = Missing.Dir.File("missing.seq");
    for (const std::string& Path : { Missing.Dir.File("missing.seq"), Missing.Dir.Path().string() }) {
        Missing.Options.SequencePath = Path;
        const TFileRun File = RunOne(Missing.Options, Missing.Dir.File("data.txt"));
        EXPECT_EQ(File.Exit, ceBadData);
        EXPECT_EQ(File.Messages, "algorithm5-cli: не удалось прочитать файл последовательности «" + Path + "»\n");
    }
}

// A teacher checks each student's data file against that student's answer, or one answer against every file.
TEST(CliSequence, SeveralDataFilesEachWithItsOwnSequenceOrOneForAll)
{
    TTempDir Dir;
    for (const char* Name : { "anna", "boris" })
        WriteBytes(Dir.File(std::string(Name) + ".txt"), TwoParts);
    WriteBytes(Dir.File("anna.seq"), "1: 1 2\n2: 1 2\n");
    WriteBytes(Dir.File("boris.seq"), "1: 2 1\n2: 1 2\n");
    TCliOptions Options;
    Options.DataPaths = { Dir.File("anna.txt"), Dir.File("boris.txt") };
    Options.SequencePath = Dir.File("%n.seq");
    std::ostringstream Out, Err;
    const auto NoCharts = [](const TShownFacts&, const TChartFiles&) { return std::string(); };
    // One refused file decides the exit status of the whole call, although anna's answer is
    // evaluated and printed. Boris's answer has the circular wait, and his file gets no heading in
    // the output, only a message that begins with its path.
    EXPECT_EQ(RunCliFiles(Options, Out, Err, NoCharts), ceBadData);
    EXPECT_EQ(Out.str().find("==> " + Dir.File("boris.txt")), std::string::npos) << Out.str();
    // With part 1 first on both machines it runs 0–3 and 3–5; part 2 then takes machine 2 at 5–6
    // and machine 1 at 6–10, which gives the 10.
    EXPECT_NE(Out.str().find("Своё расписание «" + Dir.File("anna.seq") + "»\nВремя обработки партии: 10\n"),
        std::string::npos)
        << Out.str();
    EXPECT_EQ(Err.str(),
        Dir.File("boris.txt") + ": algorithm5-cli: «" + Dir.File("boris.seq")
            + "»: Станки ждут друг друга по кругу: станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше "
              "детали 2\n");

    // Without %n the path is the same for both data files, so anna's answer is checked against
    // each of them.
    Options.SequencePath = Dir.File("anna.seq");
    // The streams still hold the first call's text. Without emptying them, the count below would
    // include anna's earlier evaluation.
    Out.str("");
    Err.str("");
    EXPECT_EQ(RunCliFiles(Options, Out, Err, NoCharts), ceSuccess) << Err.str();
    EXPECT_NE(Out.str().find("==> " + Dir.File("boris.txt")), std::string::npos);
    size_t Evaluated = 0;
    // Moving one byte past each match makes the next search go on from there; without the step it
    // would find the same place again and never end.
    for (size_t At = 0; (At = Out.str().find("Своё расписание", At)) != std::string::npos; ++At)
        ++Evaluated;
    EXPECT_EQ(Evaluated, 2u);
}
