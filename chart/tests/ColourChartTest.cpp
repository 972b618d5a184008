/*
 * Lays schedules out as a colour chart, draws them on a recording canvas and checks that what was
 * painted agrees with what the layout reports. The schedules come either from the classic example
 * files, loaded and run as the program would, or from short handwritten ones whose boxes can be
 * worked out by hand. A drawing leaves two records to compare: the canvas keeps its calls as
 * strings and its texts with their cells, while the returned TColourLayout holds rows, boxes,
 * legend and axis. Parts and machines count from 0 in the data and from 1 in the texts shown.
 * Expected call strings must match the canvas's recording format to the letter.
 */
#include "ColourChart.h"
#include "DataFile.h"
#include "PartColours.h"
#include "RectChecks.h"
#include "RunSchedule.h"
#include "TRecordingCanvas.h"
#include "TSvgCanvas.h"
#include "TimeTicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The schedule a run of the program gives an instance's file, with the options it starts with.
TSchedule RunFile(const std::filesystem::path& File)
{
    // The order matters: LoadData fills both tables, RunSchedule works on them and leaves its
    // result in Model, and only then can the work logs be turned into a schedule.
    TCellTable Times;
    TCellTable Routes;
    const TMessageSink Ignore = [](const std::string&, const std::string&, unsigned) {};
    // EXPECT and not ASSERT, since a fatal GoogleTest assertion cannot stand in a function that
    // returns a value. After a failure the function goes on and returns whatever schedule results.
    EXPECT_TRUE(LoadData(Times, Routes, File.string(), Ignore)) << File;
    ShopModel Model;
    EXPECT_EQ(RunSchedule(Model, Times, Routes, "", {}, Ignore).TimeError, "") << File;
    return ScheduleFromWorkLogs(Model);
}

std::vector<std::filesystem::path> ClassicInstances()
{
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(std::string(A5_EXAMPLES_DIR) + "/classic"))
        if (Entry.path().extension() == ".txt")
            Files.push_back(Entry.path());
    // A directory iterator gives its entries in no specified order; sorting makes failures come in
    // the same order on every run.
    std::sort(Files.begin(), Files.end());
    return Files;
}

// Name is the file's name without its folder and extension, such as "FT10". Unlike
// ClassicInstances, which looks through the folder, this takes one known instance.
TSchedule Classic(const std::string& Name)
{
    return RunFile(std::string(A5_EXAMPLES_DIR) + "/classic/" + Name + ".txt");
}

// Machine 1: part 1 from 0 to 3, part 2 from 3 to 7; machine 2: part 2 from 0 to 1, part 1 from 3 to 5.
TSchedule SmallSchedule()
{
    // Each operation reads { part, start, finish }, with the part counted from 0. Machines of the
    // default schedule that are given no work stay empty and get no row, so this one has two rows
    // and ends at 7.
    TSchedule Schedule;
    Schedule.Machines[0] = { { 0, 0, 3 }, { 1, 3, 7 } };
    Schedule.Machines[1] = { { 1, 0, 1 }, { 0, 3, 5 } };
    return Schedule;
}

// The texts recorded inside Area.
std::vector<TRecordedText> TextsIn(const TRecordingCanvas& Canvas, const TRect& Area)
{
    // A text counts only when its whole cell lies in Area; one that crosses the edge is left out.
    // The texts keep the order in which they were drawn.
    std::vector<TRecordedText> Found;
    for (const TRecordedText& Text : Canvas.Texts)
        if (Inside(Text.Cell, Area))
            Found.push_back(Text);
    return Found;
}

} // namespace

TEST(ColourChart, NoTextTouchesAnotherOnAnyClassicInstance)
{
    const auto Files = ClassicInstances();
    // Guards against a missing or empty folder, with which the loop below would check nothing and
    // pass. Adding an instance file means raising this count.
    ASSERT_EQ(Files.size(), 24u);
    for (const auto& File : Files) {
        const TSchedule Schedule = RunFile(File);
        for (const auto& [Width, Height] : { std::pair{ 812, 498 }, std::pair{ 400, 300 } }) {
            const std::string What
                = File.stem().string() + " at " + std::to_string(Width) + " x " + std::to_string(Height);
            TRecordingCanvas Canvas;
            const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Width, Height);
            const auto& Texts = Canvas.Texts;
            for (size_t I = 0; I < Texts.size(); ++I) {
                EXPECT_TRUE(Inside(Texts[I].Cell, { 0, 0, Width, Height })) << What << ": " << Texts[I].Text;
                // Starting at I + 1 compares each pair once and keeps a text from being compared
                // with itself.
                for (size_t J = I + 1; J < Texts.size(); ++J)
                    EXPECT_FALSE(Overlap(Texts[I].Cell, Texts[J].Cell))
                        << What << ": \"" << Texts[I].Text << "\" at " << Show(Texts[I].Cell) << " and \""
                        << Texts[J].Text << "\" at " << Show(Texts[J].Cell);
            }

            // Every machine is named, and the axis carries several times.
            for (const TColourRow& Row : Layout.Rows())
                EXPECT_EQ(TextsIn(Canvas, { 0, Row.Top, Layout.Plot().Left, Row.Bottom }).size(), 1u)
                    << What << ": machine " << Row.Machine + 1;
            // The batch time in its tag counts here too, so four texts mean at least three tick
            // labels beside it.
            EXPECT_GE(TextsIn(Canvas, { 0, Layout.Plot().Bottom, Width, Height }).size(), 4u) << What;

            // A box shows its number exactly when it has room for it, and the flag the tooltips read says so.
            int Shown = 0;
            for (const TColourBox& Box : Layout.Boxes()) {
                const std::string Number = std::to_string(Box.Part + 1);
                const std::vector<TRecordedText> InBox = TextsIn(Canvas, Box.Rect);
                // The room is worked out anew from the canvas's own measure, not taken from the
                // layout. The 4 is two pixels of padding on either side: "10" is 14 pixels wide
                // and so needs a box of at least 18. The height needs no padding.
                const TSize Size = Canvas.TextExtent(Number);
                const bool Room
                    = Size.Width + 4 <= Box.Rect.Right - Box.Rect.Left && Size.Height <= Box.Rect.Bottom - Box.Rect.Top;
                EXPECT_EQ(Box.ShowsNumber, Room) << What << ": " << Show(Box.Rect);
                // Fatal on purpose: InBox.front() just below may be read only when a text was
                // found.
                ASSERT_EQ(InBox.size(), Box.ShowsNumber ? 1u : 0u) << What << ": " << Show(Box.Rect);
                if (Box.ShowsNumber) {
                    EXPECT_EQ(InBox.front().Text, Number) << What;
                }
                Shown += Box.ShowsNumber;
            }
            // Keeps the checks above from holding merely because no box had room. With 100 boxes
            // the division gives 33, so at least 34 numbers must show, in the small picture as
            // well.
            EXPECT_GT(Shown, static_cast<int>(Layout.Boxes().size()) / 3) << What;
        }
    }
}

TEST(ColourChart, PartNumbersContrastWithTheirPartsColour)
{
    const TSchedule Schedule = Classic("FT10");
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, 812, 498);
    int Numbers = 0;
    for (const TColourBox& Box : Layout.Boxes())
        for (const TRecordedText& Text : TextsIn(Canvas, Box.Rect)) {
            // The text's recorded background must be the fill of the box it stands in, or the
            // contrast measured below would be against a colour nobody sees there.
            EXPECT_EQ(Text.Background, PartColour(Box.Part)) << Text.Text;
            EXPECT_EQ(Text.Ink, TextColourOn(PartColour(Box.Part))) << Text.Text;
            // Measured apart from TextColourOn: should that function begin to choose a poor ink,
            // the line above would still agree with it, but this one would fail.
            EXPECT_GE(ContrastRatio(Text.Ink, Text.Background), 4.5) << Text.Text;
            ++Numbers;
        }
    // FT10 has 100 boxes, so more than half must carry a number; without this the loops could pass
    // having compared next to nothing.
    EXPECT_GT(Numbers, 50);
    // White numbers on the dark fills, black on the light ones: both occur.
    EXPECT_TRUE(std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(), [](const auto& T) { return T.Ink == clWhite; }));
    EXPECT_TRUE(std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(), [](const auto& T) { return T.Ink == clBlack; }));
}

TEST(ColourChart, LegendShowsWhereThereIsRoomAndHidesOtherwise)
{
    struct Case {
        const char* Instance;
        int Width;
        int Height;
        bool Shown;
    };
    // The widths follow from entries of 10 + 4 + digits x 7 + 12 pixels after a caption of 57. Ten
    // parts take 57 + 10 x 40 = 457 on one line, more than a picture of 400; the six one-digit
    // parts of FT06 take 57 + 6 x 33 = 255. The heights turn on the rows: FT10 has ten machines,
    // LA01 five.
    const Case Cases[] = {
        { "FT10", 812, 498, true }, { "FT10", 400, 300, false }, // too narrow and too low
        { "FT10", 812, 300, false }, // ten rows would lose too much height
        { "LA01", 812, 300, true }, // five rows keep enough
        { "LA01", 400, 498, false }, // too narrow for ten entries
        { "FT06", 400, 498, true }, // six entries fit
    };
    for (const auto& C : Cases) {
        const std::string What
            = std::string(C.Instance) + " at " + std::to_string(C.Width) + " x " + std::to_string(C.Height);
        const TSchedule Schedule = Classic(C.Instance);
        TRecordingCanvas Canvas;
        const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, C.Width, C.Height);
        EXPECT_EQ(Layout.ShowsLegend(), C.Shown) << What;
        const bool Caption
            = std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(), [](const auto& T) { return T.Text == "Детали:"; });
        EXPECT_EQ(Caption, C.Shown) << What;
        if (!C.Shown) {
            EXPECT_TRUE(Layout.Legend().empty()) << What;
            continue;
        }
        // One swatch per part in its colour, each followed by the part's number, all above the plot.
        const int Parts = std::string(C.Instance) == "FT06" ? 6 : 10;
        // Fatal because the loop indexes the legend by part; a shorter legend would be read past
        // its end.
        ASSERT_EQ(Layout.Legend().size(), static_cast<size_t>(Parts)) << What;
        for (int P = 0; P < Parts; ++P) {
            const TLegendEntry& Entry = Layout.Legend()[static_cast<size_t>(P)];
            EXPECT_EQ(Entry.Part, P) << What;
            EXPECT_LE(Entry.Swatch.Bottom, Layout.Plot().Top) << What;
            const std::string Fill = "FillRect (" + std::to_string(Entry.Swatch.Left) + ", "
                + std::to_string(Entry.Swatch.Top) + ")-(" + std::to_string(Entry.Swatch.Right) + ", "
                + std::to_string(Entry.Swatch.Bottom) + ") brush " + TRecordingCanvas::Hex(PartColour(P));
            EXPECT_NE(std::find(Canvas.Calls.begin(), Canvas.Calls.end(), Fill), Canvas.Calls.end()) << Fill;
            // This strip runs on to the picture's right edge and so holds the numbers of later
            // entries on the line as well. The limit of 4 pixels below picks out the one next to
            // the swatch. The distance cannot be negative, as only texts lying wholly in the strip
            // are found.
            const auto Number = TextsIn(Canvas, { Entry.Swatch.Right, 0, C.Width, Layout.Plot().Top });
            EXPECT_TRUE(std::any_of(Number.begin(), Number.end(),
                [&](const auto& T) {
                    return T.Text == std::to_string(P + 1) && T.Cell.Left - Entry.Swatch.Right <= 4;
                }))
                << What << ": part " << P + 1;
        }
    }
}

TEST(ColourChart, BoxesStandAtTheirTimesAndAreFoundUnderThePointer)
{
    const TSchedule Schedule = SmallSchedule();
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, 812, 498);
    const TRect& Plot = Layout.Plot();
    // The span is the latest finish on any machine, here part 2 on machine 1 at 7, and it is the
    // scale for both rows.
    EXPECT_EQ(Layout.Span(), 7);
    EXPECT_EQ(Layout.TimeX(0), Plot.Left);
    EXPECT_EQ(Layout.TimeX(7), Plot.Right);
    ASSERT_EQ(Layout.Rows().size(), 2u);
    EXPECT_EQ(Layout.Rows()[0].Machine, 0);
    EXPECT_EQ(Layout.Rows()[1].Machine, 1);
    EXPECT_LT(Layout.Rows()[0].Bottom, Layout.Rows()[1].Bottom) << "machine 1 on top";

    struct Expected {
        int Machine;
        int Index;
        int Part;
        int Start;
        int Finish;
    };
    // The boxes come machine by machine and, within a machine, in the order of its work. Index is
    // the operation's place on its own machine, so it starts again at 0 for the second one.
    const Expected Boxes[] = { { 0, 0, 0, 0, 3 }, { 0, 1, 1, 3, 7 }, { 1, 0, 1, 0, 1 }, { 1, 1, 0, 3, 5 } };
    ASSERT_EQ(Layout.Boxes().size(), 4u);
    for (size_t I = 0; I < 4; ++I) {
        // This must stay a reference: BoxAt returns a pointer into the layout's own boxes, and the
        // check below compares it with the address of Box. A copy would never match.
        const TColourBox& Box = Layout.Boxes()[I];
        const Expected& E = Boxes[I];
        EXPECT_EQ(Box.Machine, E.Machine);
        EXPECT_EQ(Box.Index, E.Index);
        EXPECT_EQ(Box.Part, E.Part);
        EXPECT_EQ(Box.Start, E.Start);
        EXPECT_EQ(Box.Finish, E.Finish);
        // From its start to a pixel short of its finish, inside its row.
        EXPECT_EQ(Box.Rect.Left, Layout.TimeX(E.Start));
        // Right is the first column outside the box. Part 1 ends at 3 and part 2 begins at 3, so
        // ending a pixel early leaves one empty column between the two.
        EXPECT_EQ(Box.Rect.Right, Layout.TimeX(E.Finish) - 1);
        const TColourRow& Row = Layout.Rows()[static_cast<size_t>(E.Machine)];
        EXPECT_GT(Box.Rect.Top, Row.Top);
        EXPECT_LT(Box.Rect.Bottom, Row.Bottom);

        // The painted box is the box the layout hit-tests.
        const std::string Fill = "FillRect (" + std::to_string(Box.Rect.Left) + ", " + std::to_string(Box.Rect.Top)
            + ")-(" + std::to_string(Box.Rect.Right) + ", " + std::to_string(Box.Rect.Bottom) + ") brush "
            + TRecordingCanvas::Hex(PartColour(E.Part));
        EXPECT_NE(std::find(Canvas.Calls.begin(), Canvas.Calls.end(), Fill), Canvas.Calls.end()) << Fill;

        // The first and last pixels and the middle. Right and Bottom are exclusive, so the last
        // pixel inside is at Right - 1, Bottom - 1.
        for (const auto& [X, Y] :
            { std::pair{ Box.Rect.Left, Box.Rect.Top }, std::pair{ Box.Rect.Right - 1, Box.Rect.Bottom - 1 },
                std::pair{ (Box.Rect.Left + Box.Rect.Right) / 2, (Box.Rect.Top + Box.Rect.Bottom) / 2 } }) {
            ASSERT_NE(Layout.BoxAt(X, Y), nullptr) << X << ", " << Y;
            EXPECT_EQ(Layout.BoxAt(X, Y), &Box) << X << ", " << Y;
        }
    }
    // The pixel between two neighbours, above a box, and the margin hold no box.
    const TColourBox& First = Layout.Boxes()[0];
    // This column is TimeX(3) - 1, the gap kept before the next box, which begins at TimeX(3).
    EXPECT_EQ(Layout.BoxAt(First.Rect.Right, First.Rect.Top), nullptr);
    EXPECT_EQ(Layout.BoxAt(First.Rect.Left, First.Rect.Top - 1), nullptr);
    EXPECT_EQ(Layout.BoxAt(Plot.Left - 1, First.Rect.Top), nullptr);
}

TEST(ColourChart, OperationsOfNoTimeShowAsOnePixelOverTheirNeighbours)
{
    TSchedule Schedule;
    // Part 10 starts and finishes at 5, between part 1, which ends there, and part 2, which begins
    // there.
    Schedule.Machines[2] = { { 0, 0, 5 }, { 9, 5, 5 }, { 1, 5, 9 } };
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, 812, 498);
    ASSERT_EQ(Layout.Boxes().size(), 3u);
    // Operations of no time move behind the others, so they are painted last and stay visible.
    // Only the place in Boxes() changes: Index is still 1, the operation's place on its machine.
    // Boxes()[1] is therefore part 2's box.
    const TColourBox& Last = Layout.Boxes().back();
    EXPECT_EQ(Last.Part, 9);
    EXPECT_EQ(Last.Index, 1);
    EXPECT_EQ(Last.Rect.Right - Last.Rect.Left, 1);
    EXPECT_EQ(Last.Rect.Left, Layout.Boxes()[1].Rect.Left) << "where the next box begins";
    EXPECT_FALSE(Last.ShowsNumber);
    // The pixel lies in part 2's box too; the pointer must find the box that was painted on top.
    EXPECT_EQ(Layout.BoxAt(Last.Rect.Left, Last.Rect.Top), &Last);
    EXPECT_EQ(Layout.BatchTime(), 9);
}

TEST(ColourChart, TheAxisCarriesTimeAndTheBatchTimeIsMarkedAtItsEnd)
{
    for (const char* Name : { "FT10", "LA01", "ORB07" })
        for (const auto& [Width, Height] : { std::pair{ 812, 498 }, std::pair{ 400, 300 } }) {
            const std::string What = std::string(Name) + " at " + std::to_string(Width);
            const TSchedule Schedule = Classic(Name);
            TRecordingCanvas Canvas;
            const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Width, Height);
            // BatchTime() is an optional, empty for a schedule without work, so it is checked
            // before the line below dereferences it.
            ASSERT_TRUE(Layout.BatchTime()) << What;
            EXPECT_EQ(*Layout.BatchTime(), Schedule.Makespan()) << What;
            EXPECT_EQ(Layout.Span(), Schedule.Makespan()) << What;

            // Below the axis stand the batch time, white in its dark tag under the end of the plot, and the
            // labels of round ticks, centred on them; no finish time of a box.
            const std::string Batch = std::to_string(Schedule.Makespan());
            const TRect& Tag = Layout.BatchTag();
            // Halving whole pixels can lose half a one, hence the tolerance of 1. A tag from 90 to
            // 111 has its middle at 100.5, which comes out as 100.
            EXPECT_LE(std::abs((Tag.Left + Tag.Right) / 2 - Layout.Plot().Right), 1) << What;
            int Ticks = 0;
            for (const TRecordedText& Text : TextsIn(Canvas, { 0, Layout.Plot().Bottom, Width, Height })) {
                if (Inside(Text.Cell, Tag)) {
                    EXPECT_EQ(Text.Text, Batch) << What;
                    EXPECT_EQ(Text.Ink, clWhite) << What;
                    continue;
                }
                // The batch time has precedence at the end of the axis: a tick label that would
                // run into the tag has to be absent.
                EXPECT_FALSE(Overlap(Text.Cell, Tag)) << What << ": " << Text.Text;
                // A label that does not begin with a number makes std::stoi throw, which fails the
                // test as well.
                const int Time = std::stoi(Text.Text);
                EXPECT_EQ(Time % Layout.TickStep(), 0) << What << ": " << Text.Text;
                EXPECT_LE(std::abs((Text.Cell.Left + Text.Cell.Right) / 2 - Layout.TimeX(Time)), 1) << What;
                ++Ticks;
            }
            EXPECT_GE(Ticks, 3) << What;
            // The layout's step must be what the free function gives for the same span, plot width
            // and label room. That room is the batch time's width plus 24 pixels: 28 + 24 = 52 for
            // four digits. Changing it in the layout means changing it here.
            EXPECT_EQ(Layout.TickStep(),
                TickStep(Layout.Span(), Layout.Plot().Right - Layout.Plot().Left, Canvas.TextExtent(Batch).Width + 24))
                << What;
        }
}

TEST(ColourChart, CriticalOperationsGetAThickDarkOutlineInsideTheirBox)
{
    // A hundred time units over 1000 pixels: part 10's box from 0 to 2 is 19 pixels wide, room for "10" beside
    // the 2-pixel padding but not inside a 3-pixel outline.
    TSchedule Schedule;
    Schedule.Machines[0] = { { 9, 0, 2 }, { 1, 2, 90 }, { 2, 90, 100 } };
    Schedule.Machines[3] = { { 9, 2, 6 } };
    TColourChartOptions Options;
    // The canvas serves only to measure texts and is gone after this statement, while the layout
    // is used further on; the layout must not hold on to it.
    const TColourLayout Plain(Schedule, Options, 1090, 498, TRecordingCanvas());
    // The numbers below rest on this: ten pixels to a time unit, so the box from 0 to 2 spans 20
    // pixels less the one left free, which makes 19. If the margins change, the picture's width of
    // 1090 has to change with them.
    ASSERT_EQ(Plain.Plot().Right - Plain.Plot().Left, 1000);
    ASSERT_EQ(Plain.Boxes()[0].Rect.Right - Plain.Boxes()[0].Rect.Left, 19);
    EXPECT_TRUE(Plain.Boxes()[0].ShowsNumber);

    // Pairs of machine and operation index, not box numbers. The boxes stand as (0, 0), (0, 1),
    // (0, 2), (3, 0), so only the second stays plain.
    Options.Critical = { { 0, 0 }, { 0, 2 }, { 3, 0 } };
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, Schedule, Options, 1090, 498);
    const std::vector<bool> Critical = { true, false, true, true };
    ASSERT_EQ(Layout.Boxes().size(), Critical.size());
    for (size_t I = 0; I < Critical.size(); ++I)
        EXPECT_EQ(Layout.Boxes()[I].Critical, Critical[I]) << I;
    // The outline takes three pixels on each side and leaves 19 - 6 = 13, one short of the 14 that
    // "10" needs. The other two critical boxes are 99 and 39 pixels wide.
    EXPECT_FALSE(Layout.Boxes()[0].ShowsNumber);
    EXPECT_TRUE(Layout.Boxes()[2].ShowsNumber) << "a wide critical box keeps its number";
    EXPECT_TRUE(Layout.Boxes()[3].ShowsNumber) << "a wide critical box keeps its number";

    // The outline: a 3-pixel pen along a line one pixel inside the box, closed, so its squares cover the box's
    // outer three pixels.
    const TRect& Box = Layout.Boxes()[0].Rect;
    const auto At = [](const char* Call, int X, int Y) {
        return std::string(Call) + " (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
    };
    // A 3-pixel pen on Left + 1 covers Left to Left + 2. On the far side the line runs at Right -
    // 2 and covers Right - 3 to Right - 1, since Right itself is outside the box; top and bottom
    // work alike.
    const std::vector<std::string> Outline = {
        At("MoveTo", Box.Left + 1, Box.Top + 1),
        At("LineTo", Box.Right - 2, Box.Top + 1) + " width 3",
        At("LineTo", Box.Right - 2, Box.Bottom - 2) + " width 3",
        At("LineTo", Box.Left + 1, Box.Bottom - 2) + " width 3",
        At("LineTo", Box.Left + 1, Box.Top + 1) + " width 3",
    };
    // Looks for the five calls as one unbroken run, so another call recorded between them would
    // fail the test.
    const auto Found = std::search(Canvas.Calls.begin(), Canvas.Calls.end(), Outline.begin(), Outline.end());
    EXPECT_NE(Found, Canvas.Calls.end()) << ::testing::PrintToString(Canvas.Calls);
    // Every wide line of the drawing belongs to an outline: four for each critical box.
    EXPECT_EQ(std::count_if(Canvas.Calls.begin(), Canvas.Calls.end(),
                  [](const std::string& Call) { return Call.ends_with(" width 3"); }),
        4 * 3);
}

TEST(ColourChart, DropMarkerIsABarAcrossTheMachinesRowDrawnOverEverything)
{
    const TSchedule Schedule = SmallSchedule();
    TColourChartOptions Options;
    Options.Drop = TDropMarker{ 1, 300 };
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, Schedule, Options, 812, 498);
    ASSERT_TRUE(Layout.DropBar());
    const TColourRow& Row = Layout.Rows()[1];
    // Three pixels centred on the pointer: 299, 300 and 301, with 302 exclusive. The cross-pieces
    // below reach three pixels further on either side, from 296 to 305.
    EXPECT_EQ(*Layout.DropBar(), (TRect{ 299, Row.Top, 302, Row.Bottom }));
    // The bar and its two cross-pieces come last, in the mark's dark colour.
    ASSERT_GE(Canvas.Calls.size(), 3u);
    const std::string Dark = " brush #262626";
    EXPECT_EQ(Canvas.Calls[Canvas.Calls.size() - 3],
        "FillRect (299, " + std::to_string(Row.Top) + ")-(302, " + std::to_string(Row.Bottom) + ")" + Dark);
    EXPECT_EQ(Canvas.Calls[Canvas.Calls.size() - 2],
        "FillRect (296, " + std::to_string(Row.Top) + ")-(305, " + std::to_string(Row.Top + 2) + ")" + Dark);
    EXPECT_EQ(Canvas.Calls.back(),
        "FillRect (296, " + std::to_string(Row.Bottom - 2) + ")-(305, " + std::to_string(Row.Bottom) + ")" + Dark);

    // Without the marker, or at a machine without a row, the same drawing ends before it.
    TRecordingCanvas Without;
    DrawColourChart(Without, Schedule, {}, 812, 498);
    // Also shows that the marker moves nothing else: all calls before the last three must be the
    // same with and without it.
    EXPECT_EQ(Without.Calls, std::vector<std::string>(Canvas.Calls.begin(), Canvas.Calls.end() - 3));
    // A pointer far off the picture puts the bar off it too.
    Options.Drop = TDropMarker{ 1, std::numeric_limits<int>::max() };
    // Adding to the largest int would overflow, so the position has to be limited before the bar's
    // edges are computed. The bar must still be three pixels wide. The result is kept as a copy
    // because the layout is a temporary.
    const auto Far = TColourLayout(Schedule, Options, 812, 498, TRecordingCanvas()).DropBar();
    ASSERT_TRUE(Far);
    EXPECT_GT(Far->Left, 812);
    EXPECT_EQ(Far->Right - Far->Left, 3);
    Options.Drop = TDropMarker{ 5, 300 };
    TRecordingCanvas NoRow;
    EXPECT_FALSE(DrawColourChart(NoRow, Schedule, Options, 812, 498).DropBar());
    EXPECT_EQ(NoRow.Calls, Without.Calls);
}

TEST(ColourChart, PartOfARunKeepsTheRowsTimesAndBoxesOfTheWhole)
{
    const TSchedule Whole = SmallSchedule();
    TSchedule Started;
    Started.Machines[0] = { { 0, 0, 3 } };
    TColourChartOptions Options;
    // Rows, span, batch time and legend come from the frame, the boxes from the schedule itself.
    // On its own, Started would have one row and a span of 3, and its box would fill the plot.
    // Frame is a plain pointer, so Whole has to outlive the layout's construction.
    Options.Frame = &Whole;
    const TColourLayout All(Whole, {}, 812, 498, TRecordingCanvas());
    const TColourLayout Part(Started, Options, 812, 498, TRecordingCanvas());
    EXPECT_EQ(Part.Plot(), All.Plot());
    EXPECT_EQ(Part.Span(), 7);
    EXPECT_EQ(Part.BatchTime(), 7);
    ASSERT_EQ(Part.Rows().size(), 2u);
    EXPECT_EQ(Part.Rows()[1].Machine, 1);
    ASSERT_EQ(Part.Boxes().size(), 1u);
    EXPECT_EQ(Part.Boxes()[0].Rect, All.Boxes()[0].Rect);
    // Part 2 is in the legend though none of its work has started yet.
    EXPECT_EQ(Part.Legend().size(), 2u);
}

TEST(ColourChart, EmptyScheduleDrawsTheAxisOnly)
{
    TRecordingCanvas Canvas;
    const TColourLayout Layout = DrawColourChart(Canvas, TSchedule{}, {}, 812, 498);
    EXPECT_TRUE(Layout.Rows().empty());
    EXPECT_TRUE(Layout.Boxes().empty());
    EXPECT_FALSE(Layout.ShowsLegend());
    EXPECT_FALSE(Layout.BatchTime());
    // With no work the span is 1 and not 0, so that times can still be scaled to the plot's width
    // without dividing by zero. The axis then carries just its two ends, and no batch time.
    EXPECT_EQ(Layout.Span(), 1);
    std::vector<std::string> Texts;
    for (const auto& Text : Canvas.Texts)
        Texts.push_back(Text.Text);
    EXPECT_EQ(Texts, (std::vector<std::string>{ "0", "1" }));
}

TEST(ColourChart, AnyPictureSizeKeepsTextsInsideAndApart)
{
    const TSchedule Schedule = Classic("FT10");
    // Empty and negative sizes, pictures too small in one direction or both, and a very large one.
    // In a picture of no size no text can lie inside, so none may be drawn at all.
    for (const auto& [Width, Height] : { std::pair{ 0, 0 }, std::pair{ -5, -5 }, std::pair{ 10, 10 },
             std::pair{ 30, 500 }, std::pair{ 2000, 20 }, std::pair{ 150, 120 }, std::pair{ 4000, 3000 } }) {
        TRecordingCanvas Canvas;
        const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Width, Height);
        const auto& Texts = Canvas.Texts;
        for (size_t I = 0; I < Texts.size(); ++I) {
            EXPECT_TRUE(Inside(Texts[I].Cell, { 0, 0, Width, Height })) << Width << " x " << Height;
            for (size_t J = I + 1; J < Texts.size(); ++J)
                EXPECT_FALSE(Overlap(Texts[I].Cell, Texts[J].Cell)) << Width << " x " << Height;
        }
        // Boxes are kept however little room there is: ten parts on ten machines always make 100.
        EXPECT_EQ(Layout.Boxes().size(), 100u);
    }
}

TEST(ColourChart, NamesShrinkToNumbersOnANarrowPicture)
{
    const TSchedule Schedule = Classic("FT10");
    const auto NameOfTheLastRow = [&](int Width) {
        TRecordingCanvas Canvas;
        const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Width, 300);
        const TColourRow& Row = Layout.Rows().back();
        const auto Names = TextsIn(Canvas, { 0, Row.Top, Layout.Plot().Left, Row.Bottom });
        // Any count but one comes back as a description, which keeps front() from being called on
        // an empty vector and lets the failure message tell how many texts were found.
        return Names.size() == 1 ? Names.front().Text : "(" + std::to_string(Names.size()) + " texts)";
    };
    EXPECT_EQ(NameOfTheLastRow(400), "Станок 10");
    EXPECT_EQ(NameOfTheLastRow(150), "10");
}

TEST(ColourChart, LeavesTheCanvasPenBrushAndFontAsItFoundThem)
{
    TRecordingCanvas Canvas;
    // Values the chart does not itself leave behind, so a setting that is not restored shows up.
    // The pen's 4 differs from the outline's 3.
    Canvas.Pen = { { 1, 2, 3 }, 4 };
    Canvas.Brush.Colour = { 5, 6, 7 };
    Canvas.Font.Colour = { 8, 9, 10 };
    TColourChartOptions Options;
    // A critical operation brings in the wide outline pen, so that its restoring is tested too.
    Options.Critical = { { 0, 0 } };
    DrawColourChart(Canvas, SmallSchedule(), Options, 812, 498);
    EXPECT_EQ(Canvas.Pen.Colour, (TColour{ 1, 2, 3 }));
    EXPECT_EQ(Canvas.Pen.Width, 4);
    EXPECT_EQ(Canvas.Brush.Colour, (TColour{ 5, 6, 7 }));
    EXPECT_EQ(Canvas.Font.Colour, (TColour{ 8, 9, 10 }));
}

TEST(ColourChartSvg, HasEveryPartsColourAndPlacesTextsByTheirBaselines)
{
    const TSchedule Schedule = Classic("FT10");
    const std::string Svg = ColourChartSvg(Schedule, {}, 812, 498);
    for (int Part = 0; Part < 10; ++Part)
        EXPECT_NE(Svg.find("fill=\"" + TRecordingCanvas::Hex(PartColour(Part)) + "\""), std::string::npos) << Part;
    EXPECT_EQ(Svg.find("dominant-baseline"), std::string::npos);
    // The same texts in the same cells as on any canvas that measures as it does.
    TRecordingCanvas Canvas;
    DrawColourChart(Canvas, Schedule, {}, 812, 498);
    size_t Texts = 0;
    // The space after "<text" keeps the search to opening tags with attributes; closing tags do
    // not match.
    for (size_t At = Svg.find("<text "); At != std::string::npos; At = Svg.find("<text ", At + 1))
        ++Texts;
    EXPECT_EQ(Texts, Canvas.Texts.size());
    const TRecordedText& First = Canvas.Texts.front();
    // The y written is the baseline, 10 pixels below the top of the cell: a cell starting at 100
    // gives y="110". The check relies on the first text drawn being a white one, so changing the
    // order of drawing can break it.
    EXPECT_NE(Svg.find("<text x=\"" + std::to_string(First.Cell.Left) + "\" y=\"" + std::to_string(First.Cell.Top + 10)
                  + "\" fill=\"white\">" + First.Text + "</text>"),
        std::string::npos);
}
