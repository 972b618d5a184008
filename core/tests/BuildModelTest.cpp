/*
 * Runs BuildModel on hand-filled tables and checks its results together: the tables rewritten in
 * normal form, the data file and the linked routes of the model. The fixture keeps one model and
 * one file path for a whole test, so a second Build meets what the first one left. Cells are
 * addressed by part and then by row in Routes, or by machine in Times.
 */
#include "BuildModel.h"
#include "CellTablePrinter.h"
#include "Exception.h"
#include "ModelFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct TTables {
    TCellTable Times, Routes;
};

// Sets a column of the route table from the top: "" leaves a gap.
void SetRoute(TTables& T, int Part, std::initializer_list<const char*> Cells)
{
    int Row = 1;
    for (const char* Cell : Cells)
        T.Routes.SetCell(Part, Row++, Cell);
}

class BuildModelTest : public ::testing::Test {
protected:
    TBuildResult Build(TTables& T)
    {
        // The callback only collects the message text, so a test can assert that a build had
        // nothing to report.
        return BuildModel(Model, T.Times, T.Routes, Path,
            [&](const std::string& Text, const std::string&, unsigned) { Messages.push_back(Text); });
    }

    TTempDir Dir;
    // Initialised from Dir, so it must stay declared after it: members are constructed in order of
    // declaration.
    std::string Path = Dir.File("algorithm5.txt");
    ShopModel Model;
    std::vector<std::string> Messages;
};

} // namespace

TEST_F(BuildModelTest, NormalisesTheTablesThroughTheDataFile)
{
    TTables T;
    SetRoute(T, 1, { "3", "", "1" }); // the gap closes up
    T.Times.SetCell(1, 3, "5");
    T.Times.SetCell(1, 1, "12");
    T.Times.SetCell(1, 9, "oops"); // named by no step: emptied without an error
    SetRoute(T, 2, { "4", "2", "11", "0", "-1", "2" }); // no time on 4; 11, 0 and -1 name no time cell
    // A sign and a hexadecimal prefix are accepted, and the cell is rewritten as plain 10.
    T.Times.SetCell(2, 2, "+0x0A");
    SetRoute(T, 3, { "07" });
    // A time of zero is a real time, unlike an empty cell: the step stays in the file and in the
    // model.
    T.Times.SetCell(3, 7, "0");

    EXPECT_TRUE(Build(T).Saved);
    // Each line holds part, machine and time in route order. Part 2 names machine 2 twice, so its
    // single time cell yields two lines.
    EXPECT_EQ(ReadBytes(Path), "1 3 5\r\n1 1 12\r\n2 2 10\r\n2 2 10\r\n3 7 0\r\n");
    EXPECT_EQ(Route(Model, 1), (std::vector<TStep>{ { 3, 5 }, { 1, 12 } }));
    EXPECT_EQ(Route(Model, 2), (std::vector<TStep>{ { 2, 10 }, { 2, 10 } }));
    EXPECT_EQ(Route(Model, 3), (std::vector<TStep>{ { 7, 0 } }));
    EXPECT_EQ(T.Routes.Cells(1, 1), "3");
    EXPECT_EQ(T.Routes.Cells(1, 2), "1");
    EXPECT_EQ(T.Routes.Cells(1, 3), "");
    EXPECT_EQ(T.Times.Cells(1, 9), "");
    EXPECT_EQ(T.Routes.Cells(2, 3), "");
    EXPECT_EQ(T.Times.Cells(2, 2), "10");
    EXPECT_EQ(T.Routes.Cells(3, 1), "7");
    for (int I = 0; I < PartCount; ++I) {
        EXPECT_EQ(Model.Parts[I].Current, Model.Parts[I].First.get());
        EXPECT_EQ(Model.Parts[I].State, psFree);
        EXPECT_TRUE(Model.Machines[I].Idle);
    }
    EXPECT_TRUE(Messages.empty());

    // A second build on the normalised tables changes nothing.
    const TTables Before = T;
    const std::string File = ReadBytes(Path);
    Build(T);
    EXPECT_EQ(T.Times, Before.Times);
    EXPECT_EQ(T.Routes, Before.Routes);
    EXPECT_EQ(ReadBytes(Path), File);
    // Still two steps: a rebuild replaces the route in the model instead of appending to it.
    EXPECT_EQ(Route(Model, 1), (std::vector<TStep>{ { 3, 5 }, { 1, 12 } }));
}

TEST_F(BuildModelTest, EmptyTablesGiveAnEmptyModelAndAnEmptyFile)
{
    TTables T;
    // Leftover content that must vanish: were the file not emptied, its step could come back as a
    // route of part 1.
    WriteBytes(Path, "1 1 1\r\n");
    Build(T);
    EXPECT_EQ(ReadBytes(Path), "");
    for (const auto& Part : Model.Parts) {
        EXPECT_EQ(Part.First, nullptr);
        EXPECT_EQ(Part.Current, nullptr);
    }
}

TEST_F(BuildModelTest, ConversionErrorLeavesTheModelEmptyAndTablesAndFileUntouched)
{
    TTables Old;
    SetRoute(Old, 1, { "1" });
    Old.Times.SetCell(1, 1, "4");
    Build(Old);
    // Without a route in place beforehand, the null check after the failed build would prove
    // nothing.
    ASSERT_NE(Model.Parts[0].First, nullptr);
    const std::string File = ReadBytes(Path);

    TTables T;
    SetRoute(T, 1, { "2", "1" });
    // Machine 1 is the second step of the route, and the first step has a valid time of 3. The
    // failure therefore comes after a good step, which must not remain in the model either.
    T.Times.SetCell(1, 1, "12a");
    T.Times.SetCell(1, 2, "3");
    const TTables Before = T;
    try {
        Build(T);
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(Model.Parts[0].First, nullptr);
    EXPECT_EQ(T.Times, Before.Times);
    EXPECT_EQ(T.Routes, Before.Routes);
    EXPECT_EQ(ReadBytes(Path), File);
}

TEST_F(BuildModelTest, UnwritableFileKeepsTheEditsAndSaysSo)
{
    WriteBytes(Path, "1 1 99\r\n");
    // Mode 0444 stops an ordinary user from writing, though not root, and still lets ReadBytes
    // check the old content.
    chmod(Path.c_str(), 0444);
    TTables T;
    SetRoute(T, 1, { "", "2" });
    T.Times.SetCell(1, 2, "007");
    T.Times.SetCell(1, 5, "9");

    // The failed write is reported through Saved, not by an exception, and the build still
    // completes.
    EXPECT_FALSE(Build(T).Saved);
    EXPECT_EQ(ReadBytes(Path), "1 1 99\r\n");
    // Normalised exactly as the file pass would, not reloaded from the older file.
    EXPECT_EQ(T.Routes.Cells(1, 1), "2");
    EXPECT_EQ(T.Routes.Cells(1, 2), "");
    EXPECT_EQ(T.Times.Cells(1, 2), "7");
    EXPECT_EQ(T.Times.Cells(1, 5), "");
    // The route comes from the edited tables, machine 2 with time 7. The older file would have
    // given machine 1 with time 99.
    EXPECT_EQ(Route(Model, 1), (std::vector<TStep>{ { 2, 7 } }));
}
