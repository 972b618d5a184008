// The data files of one call: one printed as it always was, several marked with their names, each as a call
// of its own would run it.

#include "CliFiles.h"
#include "CliJson.h"
#include "CliText.h"
#include "RunOne.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <streambuf>
#include <vector>

namespace {

// A sound data file, a missing one and one whose reading the range check stops, run in one call.
struct TCall {
    TTempDir Dir;
    TCliOptions Options;
    std::vector<TChartFiles> Drawn;
    std::vector<THeadingWords> Headings;
    std::string Out, Err;
    TCliExit Exit = ceSuccess;

    TCall()
    {
        WriteBytes(Dir.File("a.txt"), "1 1 3\r\n1 2 2\r\n2 2 1\r\n2 1 4\r\n");
        WriteBytes(Dir.File("b.data"), "1 1 4\r\n12 1 1\r\n");
        Options.DataPaths = { Dir.File("a.txt"), Dir.File("missing.txt"), Dir.File("b.data") };
    }
    void Run(std::ostream* Into = nullptr)
    {
        std::ostringstream OutStream, ErrStream;
        Exit = RunCliFiles(
            Options, Into ? *Into : OutStream, ErrStream, [this](const TShownFacts& Shown, const TChartFiles& Files) {
                Drawn.push_back(Files);
                Headings.push_back(Shown.Heading);
                return std::string();
            });
        Out = OutStream.str();
        Err = ErrStream.str();
    }
    // What the run of that one file prints, from the file's own result.
    std::string Alone(const std::string& Path) const
    {
        const TFileRun File = RunOne(Options, Path);
        EXPECT_TRUE(File.Ran);
        return Options.Json ? FileJson(File, Options).dump() : FileText(File, Options);
    }
};

// A stream whose every write fails, as standard output does on a full disk or towards a reader gone away.
class TFailingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

} // namespace

TEST(CliFiles, OneFilePrintsItsOwnTextOrIndentedJson)
{
    TCall Call;
    Call.Options.DataPaths = { Call.Dir.File("a.txt") };
    Call.Run();
    EXPECT_EQ(Call.Exit, ceSuccess);
    EXPECT_EQ(Call.Out, Call.Alone(Call.Dir.File("a.txt")));
    EXPECT_EQ(Call.Err, "");

    Call.Options.Json = true;
    Call.Run();
    EXPECT_EQ(Call.Out, nlohmann::ordered_json::parse(Call.Alone(Call.Dir.File("a.txt"))).dump(2) + "\n");

    // The range check stopped the reading: what was read is printed, and the call fails.
    Call.Options.Json = false;
    Call.Options.DataPaths = { Call.Dir.File("b.data") };
    Call.Run();
    EXPECT_EQ(Call.Exit, ceBadData);
    EXPECT_EQ(Call.Out, Call.Alone(Call.Dir.File("b.data")));
    EXPECT_EQ(Call.Err, "Ошибка в исходных данных: Номер детали или станка не может быть больше 10\n");
}

TEST(CliFiles, SeveralFilesTextUnderTheirNamesFailuresNamedOnStandardError)
{
    TCall Call;
    Call.Run();
    EXPECT_EQ(Call.Exit, ceBadData);
    const std::string A = Call.Dir.File("a.txt");
    const std::string B = Call.Dir.File("b.data");
    const std::string Missing = Call.Dir.File("missing.txt");
    EXPECT_EQ(Call.Out, "==> " + A + " <==\n" + Call.Alone(A) + "\n==> " + B + " <==\n" + Call.Alone(B));
    EXPECT_EQ(Call.Err,
        Missing + ": algorithm5-cli: не удалось прочитать файл данных «" + Missing + "»\n" + B
            + ": Ошибка в исходных данных: Номер детали или станка не может быть больше 10\n");
    EXPECT_TRUE(Call.Drawn.empty());

    // All read whole: exit 0.
    WriteBytes(B, "1 1 4\r\n");
    Call.Options.DataPaths.erase(Call.Options.DataPaths.begin() + 1);
    Call.Run();
    EXPECT_EQ(Call.Exit, ceSuccess);
    EXPECT_EQ(Call.Err, "");
}

TEST(CliFiles, SeveralFilesJsonIsOneObjectPerLineNamingItsFile)
{
    TCall Call;
    Call.Options.Json = true;
    Call.Run();
    EXPECT_EQ(Call.Exit, ceBadData);
    std::istringstream Lines(Call.Out);
    std::vector<nlohmann::ordered_json> Objects;
    for (std::string Line; std::getline(Lines, Line);)
        Objects.push_back(nlohmann::ordered_json::parse(Line));
    ASSERT_EQ(Objects.size(), 2u);
    for (size_t I = 0; I < 2; ++I) {
        const std::string Path = Call.Options.DataPaths[I == 0 ? 0 : 2];
        EXPECT_EQ(Objects[I].begin().key(), "file");
        EXPECT_EQ(Objects[I]["file"], Path);
        Objects[I].erase("file");
        EXPECT_EQ(Objects[I], nlohmann::ordered_json::parse(Call.Alone(Path)));
    }

    // Each file's trace goes with it.
    Call.Options.Trace = true;
    Call.Run();
    Lines = std::istringstream(Call.Out);
    std::string Traced;
    std::getline(Lines, Traced);
    auto WithTrace = nlohmann::ordered_json::parse(Traced);
    ASSERT_TRUE(WithTrace.contains("trace"));
    WithTrace.erase("file");
    EXPECT_EQ(WithTrace, nlohmann::ordered_json::parse(Call.Alone(Call.Options.DataPaths[0])));

    // Each file gets its own search.
    Call.Options.Trace = false;
    Call.Options.Best = true;
    Call.Options.BestSeconds = 5;
    Call.Run();
    EXPECT_EQ(Call.Exit, ceBadData);
    Lines = std::istringstream(Call.Out);
    int Searched = 0;
    for (std::string Line; std::getline(Lines, Line); ++Searched) {
        const auto J = nlohmann::json::parse(Line);
        ASSERT_TRUE(J["best"].is_object()) << Line;
        EXPECT_LE(J["best"]["batchTime"], J["batchTime"]);
    }
    EXPECT_EQ(Searched, 2);

    Call.Options.Best = false;
    Call.Options.Compare = true;
    Call.Run();
    Lines = std::istringstream(Call.Out);
    std::string First;
    std::getline(Lines, First);
    const auto Compared = nlohmann::ordered_json::parse(First);
    EXPECT_EQ(Compared.begin().key(), "file");
    EXPECT_EQ(Compared["comparison"].size(), 4u);
}

TEST(CliFiles, ChartsGoToOneFilePerInputNamedByThePattern)
{
    TCall Call;
    Call.Options.SvgPath = Call.Dir.File("%n.svg");
    Call.Options.PngPath = "charts/%n.png";
    Call.Options.PdfPath = "%n-doc.pdf";
    Call.Options.UseQueues = false;
    Call.Run();
    ASSERT_EQ(Call.Drawn.size(), 2u);
    EXPECT_EQ(Call.Drawn[0].SvgPath, Call.Dir.File("a.svg"));
    EXPECT_EQ(Call.Drawn[0].PngPath, "charts/a.png");
    EXPECT_EQ(Call.Drawn[0].PdfPath, "a-doc.pdf");
    // The document's heading names the run with its options.
    EXPECT_EQ(Call.Headings[0].Title, "Диаграмма Ганта");
    EXPECT_EQ(Call.Headings[0].Origin, "приоритеты: да · очереди: нет");
    EXPECT_TRUE(Call.Drawn[0].Notes.empty());
    EXPECT_EQ(Call.Drawn[0].Width, 812);
    EXPECT_EQ(Call.Drawn[1].SvgPath, Call.Dir.File("b.svg"));

    // A chart that cannot be written is told under its data file; the output is printed all the same.
    Call.Drawn.clear();
    Call.Options.DataPaths.erase(Call.Options.DataPaths.begin() + 1);
    std::ostringstream OutStream, ErrStream;
    const TCliExit Exit = RunCliFiles(
        Call.Options, OutStream, ErrStream, [](const TShownFacts&, const TChartFiles& Files) { return Files.PngPath; });
    EXPECT_EQ(Exit, ceBadData);
    EXPECT_NE(
        ErrStream.str().find(Call.Dir.File("a.txt") + ": algorithm5-cli: не удалось записать файл «charts/a.png»\n"),
        std::string::npos)
        << ErrStream.str();
    EXPECT_NE(OutStream.str().find("==> " + Call.Dir.File("a.txt") + " <==\n"), std::string::npos);
}

// The chart and the document of a plain run show the run itself: its work, its batch time and the very reports
// the terminal prints, whatever options it ran with.
TEST(CliFiles, TheChartsOfARunShowTheRunAndItsReports)
{
    TCall Call;
    for (const bool Queues : { true, false }) {
        Call.Options.DataPaths = { A5_EXAMPLES_DIR "/classic/FT06.txt" };
        Call.Options.SvgPath = Call.Dir.File("%n.svg");
        Call.Options.UseQueues = Queues;
        std::vector<std::string> Reports;
        std::vector<TSchedule> Work;
        std::vector<int> BatchTimes;
        std::ostringstream Out, Err;
        ASSERT_EQ(RunCliFiles(Call.Options, Out, Err,
                      [&](const TShownFacts& Shown, const TChartFiles&) {
                          Reports = Shown.Reports;
                          Work.push_back(ScheduleFromWorkLogs(Shown.Model));
                          BatchTimes.push_back(Shown.Model.BatchTime);
                          return std::string();
                      }),
            ceSuccess)
            << Err.str();
        const TFileRun Run = RunOne(Call.Options, Call.Options.DataPaths[0]);
        ASSERT_EQ(Work.size(), 1u);
        EXPECT_EQ(Work[0], ScheduleFromWorkLogs(*Run.Model)) << Queues;
        EXPECT_EQ(BatchTimes[0], Run.Model->BatchTime) << Queues;
        ASSERT_EQ(Reports.size(), 2u);
        EXPECT_EQ(Reports[0] + "\n" + Reports[1] + "\n", Out.str()) << Queues;
    }
}

TEST(CliFiles, AFailedWriteToTheOutputEndsTheCall)
{
    TCall Call;
    Call.Options.DataPaths = { Call.Dir.File("a.txt"), Call.Dir.File("b.data") };
    Call.Options.SvgPath = "%n.svg";
    TFailingBuffer Failing;
    std::ostream Out(&Failing);
    Call.Run(&Out);
    EXPECT_EQ(Call.Exit, ceBadData);
    EXPECT_EQ(Call.Drawn.size(), 1u); // the second file is not run
}
