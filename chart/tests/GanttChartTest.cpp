/*
 * Checks the Gantt drawing call by call against expected strings, and checks the list of box
 * rectangles against that same drawing. Small fill functions build schedules, a recording canvas
 * turns a drawing into text, and one shared table pairs the schedules with picture sizes and
 * expected calls. That table also feeds the box test, where a second canvas recovers rectangles
 * from the pen movements alone. The remaining tests cover rounding at pixel borders, the
 * placeholder, the empty schedule and a partial run drawn to the scale of the whole run.
 */
#include "GanttChart.h"
#include "TGanttLayout.h"
#include "TRecordingCanvas.h"
#include "WorkLogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TCalls = std::vector<std::string>;

// Uses a fresh canvas for each drawing, so the returned list holds the calls of one picture, in
// drawing order.
TCalls Record(const ShopModel& Model, int Width, int Height)
{
    TRecordingCanvas Canvas;
    DrawGanttChart(Canvas, Model, Width, Height);
    return Canvas.Calls;
}

// A schedule, the picture size, and every call its drawing makes, worked out with exact rational arithmetic.
struct TPictureCase {
    // Printed when a case fails, to tell which picture differs.
    const char* What;
    // Fills a newly made model; the tests call it once per model, since it adds records to what is
    // already there.
    void (*Fill)(ShopModel&);
    int Width;
    int Height;
    // Compared as a whole, so a changed order or an extra call fails just as a wrong coordinate
    // does.
    TCalls Calls;
};

// Machine and part indices count from 0 while labels count from 1: index 2 is labelled "3" and
// part 4 is labelled "5". Idle machines get no row, so these two fill rows 0 and 1.
void FillMachines3And7(ShopModel& Model)
{
    AddWork(Model, 2, 4, 0, 5);
    AddWork(Model, 6, 0, 5, 9);
    // The number of machines with work, not the highest index. It sets the row height: (200 - 20)
    // / 2 = 90 pixels.
    Model.MachinesUsed = 2;
    Model.BatchTime = 9;
}

// A record without length still gets its labels and a box with both sides at the same X. The first
// shows one time label, because a start at 0 is not written; the second shows "3" twice, for start
// and finish.
void FillZeroLengthRecords(ShopModel& Model)
{
    AddWork(Model, 0, 0, 0, 0);
    AddWork(Model, 0, 1, 3, 3);
    Model.MachinesUsed = 1;
    // Longer than the last finish, so the scale is 772 / 7 and time 3 lands at X 355, as in the
    // worked example.
    Model.BatchTime = 7;
}

// 998832373 x SX lies 2^-44 below 855; a double product rounds it up to 856.
void FillNearTheTimeLimit(ShopModel& Model)
{
    AddWork(Model, 0, 0, 0, 998832373);
    // Starts where the first record ends, so the two boxes must share the edge at X 880 (25 +
    // 855).
    AddWork(Model, 0, 1, 998832373, 999999266);
    Model.MachinesUsed = 1;
    Model.BatchTime = 999999266;
}

// Built once, on the first call, and handed out by reference to the two tests that walk through
// it.
const std::vector<TPictureCase>& PictureCases()
{
    // The axis stands at X 25, the plot is Width - 40 wide and its base lies at Height - 20. For
    // 812 x 498 that gives 772 and 478, so two rows are 239 high, and a box takes half a row: 478
    // - 119.5 is cut to 358. After each row line the pen moves to the start of the next row, which
    // is why the last such move goes to (25, 0). A record then gives its part label, a start label
    // unless it starts at 0, a finish label and four pen calls.
    static const std::vector<TPictureCase> Cases = {
        { "worked example", FillWorkedExample, 812, 498,
            {
                "FillRect (0, 0)-(812, 498)",
                "MoveTo (25, 10)",
                "LineTo (25, 478)",
                "LineTo (797, 478)",
                "MoveTo (25, 239)",
                "LineTo (797, 239)",
                "MoveTo (25, 0)",
                "TextOut (5, 468) \"1\"",
                "TextOut (188, 411) \"1\"",
                "TextOut (349, 480) \"3\"",
                "MoveTo (25, 478)",
                "LineTo (25, 358)",
                "LineTo (355, 358)",
                "LineTo (355, 478)",
                "TextOut (573, 411) \"2\"",
                "TextOut (349, 480) \"3\"",
                "TextOut (790, 480) \"7\"",
                "MoveTo (355, 478)",
                "LineTo (355, 358)",
                "LineTo (796, 358)",
                "LineTo (796, 478)",
                "TextOut (5, 229) \"2\"",
                "TextOut (78, 172) \"2\"",
                "TextOut (129, 241) \"1\"",
                "MoveTo (25, 239)",
                "LineTo (25, 119)",
                "LineTo (135, 119)",
                "LineTo (135, 239)",
                "TextOut (463, 172) \"1\"",
                "TextOut (349, 241) \"3\"",
                "TextOut (570, 241) \"5\"",
                "MoveTo (355, 239)",
                "LineTo (355, 119)",
                "LineTo (576, 119)",
                "LineTo (576, 239)",
            } },
        { "narrower than 40 pixels: boxes left of the axis, truncation toward zero", FillWorkedExample, 30, 498,
            {
                "FillRect (0, 0)-(30, 498)",
                "MoveTo (25, 10)",
                "LineTo (25, 478)",
                "LineTo (15, 478)",
                "MoveTo (25, 239)",
                "LineTo (15, 239)",
                "MoveTo (25, 0)",
                "TextOut (5, 468) \"1\"",
                "TextOut (21, 411) \"1\"",
                "TextOut (15, 480) \"3\"",
                "MoveTo (25, 478)",
                "LineTo (25, 358)",
                "LineTo (21, 358)",
                "LineTo (21, 478)",
                "TextOut (16, 411) \"2\"",
                "TextOut (15, 480) \"3\"",
                "TextOut (9, 480) \"7\"",
                "MoveTo (21, 478)",
                "LineTo (21, 358)",
                "LineTo (15, 358)",
                "LineTo (15, 478)",
                "TextOut (5, 229) \"2\"",
                "TextOut (23, 172) \"2\"",
                "TextOut (18, 241) \"1\"",
                "MoveTo (25, 239)",
                "LineTo (25, 119)",
                "LineTo (24, 119)",
                "LineTo (24, 239)",
                "TextOut (18, 172) \"1\"",
                "TextOut (15, 241) \"3\"",
                "TextOut (12, 241) \"5\"",
                "MoveTo (21, 239)",
                "LineTo (21, 119)",
                "LineTo (18, 119)",
                "LineTo (18, 239)",
            } },
        { "narrower than 40 and lower than 20 pixels", FillWorkedExample, 3, 2,
            {
                "FillRect (0, 0)-(3, 2)",
                "MoveTo (25, 10)",
                "LineTo (25, -18)",
                "LineTo (-12, -18)",
                "MoveTo (25, -9)",
                "LineTo (-12, -9)",
                "MoveTo (25, 0)",
                "TextOut (5, -28) \"1\"",
                "TextOut (16, -22) \"1\"",
                "TextOut (4, -16) \"3\"",
                "MoveTo (25, -18)",
                "LineTo (25, -13)",
                "LineTo (10, -13)",
                "LineTo (10, -18)",
                "TextOut (-2, -22) \"2\"",
                "TextOut (4, -16) \"3\"",
                "TextOut (-17, -16) \"7\"",
                "MoveTo (10, -18)",
                "LineTo (10, -13)",
                "LineTo (-11, -13)",
                "LineTo (-11, -18)",
                "TextOut (5, -19) \"2\"",
                "TextOut (21, -13) \"2\"",
                "TextOut (14, -7) \"1\"",
                "MoveTo (25, -9)",
                "LineTo (25, -4)",
                "LineTo (20, -4)",
                "LineTo (20, -9)",
                "TextOut (3, -13) \"1\"",
                "TextOut (4, -7) \"3\"",
                "TextOut (-7, -7) \"5\"",
                "MoveTo (10, -9)",
                "LineTo (10, -4)",
                "LineTo (-1, -4)",
                "LineTo (-1, -9)",
            } },
        { "only machines 3 and 7 have work", FillMachines3And7, 400, 200,
            {
                "FillRect (0, 0)-(400, 200)",
                "MoveTo (25, 10)",
                "LineTo (25, 180)",
                "LineTo (385, 180)",
                "MoveTo (25, 90)",
                "LineTo (385, 90)",
                "MoveTo (25, 0)",
                "TextOut (5, 170) \"3\"",
                "TextOut (123, 150) \"5\"",
                "TextOut (219, 182) \"5\"",
                "MoveTo (25, 180)",
                "LineTo (25, 135)",
                "LineTo (225, 135)",
                "LineTo (225, 180)",
                "TextOut (5, 80) \"7\"",
                "TextOut (303, 60) \"1\"",
                "TextOut (219, 92) \"5\"",
                "TextOut (379, 92) \"9\"",
                "MoveTo (225, 90)",
                "LineTo (225, 45)",
                "LineTo (385, 45)",
                "LineTo (385, 90)",
            } },
        { "records whose start equals their finish", FillZeroLengthRecords, 812, 498,
            {
                "FillRect (0, 0)-(812, 498)",
                "MoveTo (25, 10)",
                "LineTo (25, 478)",
                "LineTo (797, 478)",
                "MoveTo (25, 0)",
                "TextOut (5, 468) \"1\"",
                "TextOut (23, 351) \"1\"",
                "TextOut (19, 480) \"0\"",
                "MoveTo (25, 478)",
                "LineTo (25, 239)",
                "LineTo (25, 239)",
                "LineTo (25, 478)",
                "TextOut (353, 351) \"2\"",
                "TextOut (349, 480) \"3\"",
                "TextOut (349, 480) \"3\"",
                "MoveTo (355, 478)",
                "LineTo (355, 239)",
                "LineTo (355, 239)",
                "LineTo (355, 478)",
            } },
        { "times near the limit", FillNearTheTimeLimit, 897, 498,
            {
                "FillRect (0, 0)-(897, 498)",
                "MoveTo (25, 10)",
                "LineTo (25, 478)",
                "LineTo (882, 478)",
                "MoveTo (25, 0)",
                "TextOut (5, 468) \"1\"",
                "TextOut (450, 351) \"1\"",
                "TextOut (874, 480) \"998832373\"",
                "MoveTo (25, 478)",
                "LineTo (25, 239)",
                "LineTo (880, 239)",
                "LineTo (880, 478)",
                "TextOut (879, 351) \"2\"",
                "TextOut (874, 480) \"998832373\"",
                "TextOut (876, 480) \"999999266\"",
                "MoveTo (880, 478)",
                "LineTo (880, 239)",
                "LineTo (882, 239)",
                "LineTo (882, 478)",
            } },
    };
    return Cases;
}

} // namespace

// Each case gets its own model, so records of one schedule cannot leak into the next.
TEST(DrawGanttChart, DrawsEveryPictureCallForCall)
{
    for (const auto& Case : PictureCases()) {
        ShopModel Model;
        Case.Fill(Model);
        EXPECT_EQ(Record(Model, Case.Width, Case.Height), Case.Calls) << Case.What;
    }
}

// Asks the layout directly for the numbers behind two of the pictures, so a rounding change shows
// up here as a single wrong pixel. TimeX counts from the axis: 771 here is X 796 in the picture.
TEST(DrawGanttChart, SinglePrecisionScalesAndExactProductsDecidePixels)
{
    ShopModel Model;
    FillWorkedExample(Model);
    const TGanttLayout Layout(Model, 812, 498);
    // 7 x 110.28571319580078 (772 / 7 in single precision) = 771.99999237...: the last box ends at 796, one
    // pixel short of the row lines' end at 797, where a scale held in double precision would reach.
    EXPECT_EQ(Layout.TimeX(7), 771);
    // The base line at 478 is row 0; one row height of 478 / 2 = 239 above it lies row 1.
    EXPECT_EQ(Layout.RowLineY(1), 239);

    ShopModel Late;
    FillNearTheTimeLimit(Late);
    const TGanttLayout LateLayout(Late, 897, 498);
    // The product taken in double precision from the same single scale would give 856.
    EXPECT_EQ(LateLayout.TimeX(998832373), 855);
}

// The text starts 80 pixels left of the middle: 812 / 2 - 80 = 326, at half the height, 249.
// Narrow pictures therefore give a negative X, as 101 / 2 - 80 = -30 does.
TEST(DrawGanttChart, PlaceholderIsTheOnlyThingDrawn)
{
    struct Case {
        int Width;
        int Height;
        TCalls Calls;
    };
    // The quotes belong to the recorded form of a text call. The text itself must match the drawn
    // one byte for byte.
    const std::string Text = "\"Место для диаграммы Ганта\"";
    const Case Cases[] = {
        { 812, 498, { "FillRect (0, 0)-(812, 498)", "TextOut (326, 249) " + Text } },
        { 101, 51, { "FillRect (0, 0)-(101, 51)", "TextOut (-30, 25) " + Text } },
        // Halvings truncate toward zero.
        { -7, -3, { "FillRect (0, 0)-(-7, -3)", "TextOut (-83, -1) " + Text } },
    };
    for (const auto& C : Cases) {
        // The placeholder wins even over a schedule in the model.
        ShopModel Model;
        FillWorkedExample(Model);
        Model.ShowPlaceholder = true;
        EXPECT_EQ(Record(Model, C.Width, C.Height), C.Calls) << C.Width << " x " << C.Height;
    }
}

// The axis line still ends at Height - 20, which for a height of 5 is -15. Batch time 0 is tried
// as well because it could not serve as a divisor for the time scale.
TEST(DrawGanttChart, EmptyScheduleDrawsTheFillAndTheAxisOnly)
{
    // A run without any operation: no machine has work, and there is no row height to divide out.
    for (const int BatchTime : { 1, 0 }) {
        ShopModel Model;
        Model.BatchTime = BatchTime;
        EXPECT_EQ(
            Record(Model, 812, 498), (TCalls{ "FillRect (0, 0)-(812, 498)", "MoveTo (25, 10)", "LineTo (25, 478)" }))
            << "BatchTime " << BatchTime;
        EXPECT_EQ(Record(Model, 10, 5), (TCalls{ "FillRect (0, 0)-(10, 5)", "MoveTo (25, 10)", "LineTo (25, -15)" }))
            << "BatchTime " << BatchTime;
    }
}

namespace {

// Finds the boxes in a drawing: a box is the only figure drawn as a MoveTo followed by three LineTo calls.
class TBoxFinder : public TCanvas {
public:
    // The fill opens a drawing, so no figure is pending here and there is nothing to flush.
    void FillRect(const TRect&) override { FLines = -1; }
    void MoveTo(int X, int Y) override
    {
        // Must come before the reset below, or the figure just finished would be overwritten and
        // lost.
        Flush();
        FLines = 0;
        FPoints[0] = { X, Y };
    }
    void LineTo(int X, int Y) override
    {
        // Point 0 is the start, so line ends go to 1 to 3; the bound keeps a longer line from
        // writing past the array.
        if (FLines >= 0 && FLines < 3)
            FPoints[FLines + 1] = { X, Y };
        // Counts on past three, so that a figure with four or more lines is not taken for a box.
        // The axis with the first row line has two, a further row line one.
        if (FLines >= 0)
            ++FLines;
    }
    // A label ends the figure before it, as when the next record's labels follow a box.
    void TextOut(int, int, const std::string&) override { Flush(); }

    std::vector<TRect> Boxes()
    {
        // The last box has no later call to close it, so it is collected here.
        Flush();
        return FBoxes;
    }

private:
    struct TPoint {
        int X = 0;
        int Y = 0;
    };
    // Closes the current figure and keeps it if it had exactly three lines. Going back to -1 makes
    // a second call without a new figure do nothing.
    void Flush()
    {
        if (FLines == 3) {
            // Up the left edge, along the top, down the right edge.
            EXPECT_EQ(FPoints[0].X, FPoints[1].X);
            EXPECT_EQ(FPoints[1].Y, FPoints[2].Y);
            EXPECT_EQ(FPoints[2].X, FPoints[3].X);
            EXPECT_EQ(FPoints[0].Y, FPoints[3].Y);
            // Stored as drawn, without sorting the edges: in the picture 30 pixels wide, the first
            // box has Left 25 and Right 21.
            FBoxes.push_back({ FPoints[0].X, FPoints[1].Y, FPoints[2].X, FPoints[0].Y });
        }
        FLines = -1;
    }

    // Lines drawn since the last MoveTo, or -1 when no figure is open and lines are ignored.
    int FLines = -1;
    TPoint FPoints[4];
    std::vector<TRect> FBoxes;
};

} // namespace

// Ties the rectangle list to the actual drawing, in the same order, so the two cannot drift apart
// unnoticed.
TEST(GanttBoxes, AreTheBoxesTheDrawingDraws)
{
    for (const auto& Case : PictureCases()) {
        ShopModel Model;
        Case.Fill(Model);
        TBoxFinder Finder;
        DrawGanttChart(Finder, Model, Case.Width, Case.Height);
        std::vector<TRect> Rects;
        for (const auto& Box : GanttBoxes(Model, Case.Width, Case.Height))
            Rects.push_back(Box.Rect);
        EXPECT_EQ(Rects, Finder.Boxes()) << Case.What;
        // Without this count, a record missing from both the list and the drawing would go unseen;
        // zero-length records count too.
        EXPECT_EQ(Rects.size(), RecordCount(Model)) << Case.What;
    }
}

// Machine is the index from 0, and Work must point at the model's own record, not at an equal
// copy. The pointers are therefore compared while the model is alive.
TEST(GanttBoxes, NameTheirMachineAndRecord)
{
    ShopModel Model;
    FillWorkedExample(Model);
    const TWorkRec* M1 = Model.Machines[0].First.get();
    const TWorkRec* M2 = Model.Machines[1].First.get();
    const std::vector<TGanttBox> Boxes = GanttBoxes(Model, 812, 498);
    // Stops the test on a wrong count, since the loop below indexes the four expected entries by
    // the size of Boxes.
    ASSERT_EQ(Boxes.size(), 4u);
    const TGanttBox Expected[] = {
        { 0, M1, { 25, 358, 355, 478 } },
        { 0, M1->Next.get(), { 355, 358, 796, 478 } },
        { 1, M2, { 25, 119, 135, 239 } },
        { 1, M2->Next.get(), { 355, 119, 576, 239 } },
    };
    for (size_t I = 0; I < Boxes.size(); ++I) {
        EXPECT_EQ(Boxes[I].Machine, Expected[I].Machine) << I;
        EXPECT_EQ(Boxes[I].Work, Expected[I].Work) << I;
        EXPECT_EQ(Boxes[I].Rect, Expected[I].Rect) << I;
    }
}

// The placeholder hides a schedule that does have records, so its boxes must vanish along with the
// drawing.
TEST(GanttBoxes, NoneForThePlaceholderOrAnEmptySchedule)
{
    ShopModel Placeholder;
    FillWorkedExample(Placeholder);
    Placeholder.ShowPlaceholder = true;
    EXPECT_TRUE(GanttBoxes(Placeholder, 812, 498).empty());

    ShopModel Empty;
    Empty.BatchTime = 1;
    EXPECT_TRUE(GanttBoxes(Empty, 812, 498).empty());
}

// Part supplies the records, Whole the scale and the rows. By its own batch time of 3, the single
// box would stretch to about the right end of the plot; on the whole run's scale it ends at X 355.
TEST(DrawGanttChart, PartOfARunKeepsEveryBoxWhereTheWholeRunDrawsIt)
{
    ShopModel Whole;
    FillWorkedExample(Whole);
    // Only the first record has started: machine 2 has no work yet and the partial schedule ends at 3.
    ShopModel Part;
    AddWork(Part, 0, 0, 0, 3);
    Part.MachinesUsed = 1;
    Part.BatchTime = 3;
    TRecordingCanvas Canvas;
    DrawGanttChart(Canvas, Part, Whole, 812, 498);
    const TCalls All = Record(Whole, 812, 498);
    // Everything drawn is drawn identically in the whole chart, in the same order; what is missing are the calls
    // of the three records not started yet (six each, one more for a start label after 0).
    size_t At = 0;
    for (const std::string& Call : Canvas.Calls) {
        // Skips calls that the partial chart lacks. Since At only moves forward, a match also
        // proves the order.
        while (At < All.size() && All[At] != Call)
            ++At;
        ASSERT_LT(At, All.size()) << Call << " is not in the whole run's chart";
        // Steps past the match, so one call of the whole chart cannot stand for two of the partial
        // one.
        ++At;
    }
    // The whole chart has 35 calls, so 15 remain: 7 for fill, axis and rows, 2 machine labels and
    // 6 for the one record.
    EXPECT_EQ(Canvas.Calls.size(), All.size() - (7 + 6 + 7));
    // Both machines keep their rows and labels, the one without work too.
    EXPECT_EQ(std::count(Canvas.Calls.begin(), Canvas.Calls.end(), "TextOut (5, 229) \"2\""), 1)
        << ::testing::PrintToString(Canvas.Calls);
}
