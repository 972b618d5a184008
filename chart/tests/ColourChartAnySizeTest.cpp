#include "ColourChart.h"
#include "PartColours.h"
#include "RectChecks.h"
#include "TRecordingCanvas.h"
#include "TSvgCanvas.h"
#include "TimeTicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Every part visits every machine once, each machine taking the parts in its own shuffled order one after the
// other; an operation lasts 1 to 99 time units times Scale, so a hundred parts end near 5,000 x Scale.
TSchedule ShuffledShop(int Parts, int Machines, int Scale, unsigned Seed)
{
    std::mt19937 Random(Seed);
    TSchedule Schedule(Machines);
    for (auto& Work : Schedule.Machines) {
        std::vector<int> Order(static_cast<size_t>(Parts));
        std::iota(Order.begin(), Order.end(), 0);
        for (size_t I = Order.size(); I > 1; --I)
            std::swap(Order[I - 1], Order[Random() % I]);
        int Clock = static_cast<int>(Random() % 50);
        for (const int Part : Order) {
            const int Time = static_cast<int>(1 + Random() % 99) * Scale;
            Work.push_back({ Part, Clock, Clock + Time });
            Clock += Time;
        }
    }
    return Schedule;
}

struct TPicture {
    int Width;
    int Height;
};

std::string Describe(int Parts, int Machines, int Scale, TPicture Size)
{
    return std::to_string(Parts) + " x " + std::to_string(Machines) + ", times x" + std::to_string(Scale) + ", at "
        + std::to_string(Size.Width) + " x " + std::to_string(Size.Height);
}

// Every text and every legend swatch, each with what it is, as a list of rectangles that must not meet.
std::vector<std::pair<TRect, std::string>> Labels(const TRecordingCanvas& Canvas, const TColourLayout& Layout)
{
    std::vector<std::pair<TRect, std::string>> Found;
    for (const TRecordedText& Text : Canvas.Texts)
        Found.push_back({ Text.Cell, "\"" + Text.Text + "\"" });
    for (const TLegendEntry& Entry : Layout.Legend())
        Found.push_back({ Entry.Swatch, "swatch of part " + std::to_string(Entry.Part + 1) });
    return Found;
}

} // namespace

TEST(ColourChartAnySize, AHundredPartsOnTwentyMachinesKeepEveryLabelApartAndEveryBoxInThePlot)
{
    for (const int Scale : { 1, 10 })
        for (const TPicture Size : { TPicture{ 812, 498 }, TPicture{ 400, 300 }, TPicture{ 1600, 1000 },
                 TPicture{ 3000, 1400 }, TPicture{ 4000, 700 } }) {
            const std::string What = Describe(100, 20, Scale, Size);
            const TSchedule Schedule = ShuffledShop(100, 20, Scale, 7);
            TRecordingCanvas Canvas;
            const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Size.Width, Size.Height);
            ASSERT_EQ(Layout.Boxes().size(), 2000u) << What;
            ASSERT_EQ(Layout.Rows().size(), 20u) << What;

            const auto Rects = Labels(Canvas, Layout);
            for (size_t I = 0; I < Rects.size(); ++I) {
                EXPECT_TRUE(Inside(Rects[I].first, { 0, 0, Size.Width, Size.Height }))
                    << What << ": " << Rects[I].second << " at " << Show(Rects[I].first);
                for (size_t J = I + 1; J < Rects.size(); ++J)
                    EXPECT_FALSE(Overlap(Rects[I].first, Rects[J].first))
                        << What << ": " << Rects[I].second << " at " << Show(Rects[I].first) << " and "
                        << Rects[J].second << " at " << Show(Rects[J].first);
            }

            // Boxes lie inside the plot; a number stands only in a box that shows it, and it is the part's.
            const TRect& Plot = Layout.Plot();
            int Shown = 0;
            for (const TColourBox& Box : Layout.Boxes()) {
                EXPECT_TRUE(Inside(Box.Rect, Plot)) << What << ": box " << Show(Box.Rect) << " in " << Show(Plot);
                std::vector<std::string> InBox;
                for (const TRecordedText& Text : Canvas.Texts)
                    if (Overlap(Text.Cell, Box.Rect))
                        InBox.push_back(Text.Text);
                const std::vector<std::string> Expected = Box.ShowsNumber
                    ? std::vector<std::string>{ std::to_string(Box.Part + 1) }
                    : std::vector<std::string>{};
                EXPECT_EQ(InBox, Expected) << What << ": box " << Show(Box.Rect);
                Shown += Box.ShowsNumber;
            }
            // A wide picture has room for the numbers of most boxes.
            if (Size.Width >= 3000) {
                EXPECT_GT(Shown, 1000) << What;
            }
            // The legend, where it shows, stands wholly above the plot.
            for (const TLegendEntry& Entry : Layout.Legend())
                EXPECT_LE(Entry.Swatch.Bottom, Plot.Top) << What;
        }
}

TEST(ColourChartAnySize, TheTimeAxisCountsInRoundStepsOverLongHorizons)
{
    for (const int Scale : { 1, 10, 1000 })
        for (const TPicture Size : { TPicture{ 812, 498 }, TPicture{ 400, 300 }, TPicture{ 3000, 1400 } }) {
            const std::string What = Describe(100, 20, Scale, Size);
            const TSchedule Schedule = ShuffledShop(100, 20, Scale, 11);
            TRecordingCanvas Canvas;
            const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, Size.Width, Size.Height);
            // 1, 2 or 5 times a power of ten.
            long long Mantissa = Layout.TickStep();
            while (Mantissa % 10 == 0)
                Mantissa /= 10;
            EXPECT_TRUE(Mantissa == 1 || Mantissa == 2 || Mantissa == 5) << What << ": step " << Layout.TickStep();

            // The labels below the axis, but for the batch time in its tag: multiples of the step, in order,
            // centred on their ticks, at least three of them.
            std::vector<long long> Times;
            for (const TRecordedText& Text : Canvas.Texts) {
                if (Text.Cell.Top <= Layout.Plot().Bottom || Inside(Text.Cell, Layout.BatchTag()))
                    continue;
                const long long Time = std::stoll(Text.Text);
                EXPECT_EQ(Time % Layout.TickStep(), 0) << What << ": " << Text.Text;
                EXPECT_LE(std::abs((Text.Cell.Left + Text.Cell.Right) / 2 - Layout.TimeX(Time)), 1) << What;
                Times.push_back(Time);
            }
            EXPECT_TRUE(std::is_sorted(Times.begin(), Times.end())) << What;
            EXPECT_GE(Times.size(), 3u) << What;
            EXPECT_EQ(Layout.BatchTime(), Schedule.Makespan()) << What;
        }
}

TEST(ColourChartAnySize, TheLegendOfManyPartsWrapsIntoColumnsOrGivesWay)
{
    struct Case {
        int Parts;
        int Machines;
        TPicture Size;
        int Lines; // 0: the legend gives way
    };
    // An entry of up to three digits takes 47 pixels (a 10-pixel swatch, 4 to its number of 21, 12 to the next),
    // after the caption's 57 from the plot's left edge.
    const Case Cases[] = {
        { 100, 5, { 1600, 1000 }, 4 }, { 100, 5, { 812, 498 }, 8 }, { 100, 20, { 1600, 1000 }, 4 },
        { 30, 10, { 812, 498 }, 2 }, // up to two digits: 40 pixels an entry
        { 12, 3, { 1600, 400 }, 1 }, { 100, 20, { 812, 498 }, 0 }, // twenty rows would lose too much height
        { 100, 5, { 400, 200 }, 0 },
        { 100, 1, { 300, 900 }, 0 }, // 34 lines would take more than the top third { 100, 2, { 100, 900 }, 0 }, // too
                                     // narrow for one entry beside the caption
    };
    for (const auto& C : Cases) {
        const std::string What = Describe(C.Parts, C.Machines, 1, C.Size);
        const TSchedule Schedule = ShuffledShop(C.Parts, C.Machines, 1, 3);
        TRecordingCanvas Canvas;
        const TColourLayout Layout = DrawColourChart(Canvas, Schedule, {}, C.Size.Width, C.Size.Height);
        const bool Caption
            = std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(), [](const auto& T) { return T.Text == "Детали:"; });
        EXPECT_EQ(Caption, C.Lines > 0) << What;
        if (C.Lines == 0) {
            EXPECT_FALSE(Layout.ShowsLegend()) << What;
            // The chart keeps the room the legend would have taken.
            EXPECT_LE(Layout.Plot().Top, 8) << What;
            continue;
        }
        ASSERT_EQ(Layout.Legend().size(), static_cast<size_t>(C.Parts)) << What;
        std::map<int, int> EntriesOnLine;
        std::set<int> Lefts;
        for (int P = 0; P < C.Parts; ++P) {
            const TLegendEntry& Entry = Layout.Legend()[static_cast<size_t>(P)];
            EXPECT_EQ(Entry.Part, P) << What;
            ++EntriesOnLine[Entry.Swatch.Top];
            Lefts.insert(Entry.Swatch.Left);
            // In reading order: along a line, then at the start of the next.
            if (P > 0) {
                const TRect& Before = Layout.Legend()[static_cast<size_t>(P - 1)].Swatch;
                EXPECT_TRUE((Entry.Swatch.Top == Before.Top && Entry.Swatch.Left > Before.Left)
                    || (Entry.Swatch.Top > Before.Bottom && Entry.Swatch.Left == *Lefts.begin()))
                    << What << ": part " << P + 1 << " at " << Show(Entry.Swatch) << " after " << Show(Before);
            }
            // Each swatch in its part's colour, its number just after it on the same line.
            const std::string Fill
                = "FillRect " + Show(Entry.Swatch) + " brush " + TRecordingCanvas::Hex(PartColour(P));
            EXPECT_NE(std::find(Canvas.Calls.begin(), Canvas.Calls.end(), Fill), Canvas.Calls.end()) << Fill;
            EXPECT_TRUE(std::any_of(Canvas.Texts.begin(), Canvas.Texts.end(),
                [&](const TRecordedText& T) {
                    return T.Text == std::to_string(P + 1) && T.Cell.Left - Entry.Swatch.Right == 4
                        && T.Cell.Top < Entry.Swatch.Bottom && Entry.Swatch.Top < T.Cell.Bottom;
                }))
                << What << ": part " << P + 1;
        }
        ASSERT_EQ(EntriesOnLine.size(), static_cast<size_t>(C.Lines)) << What;
        // The lines stand in columns: every line but the last is full.
        for (auto Line = EntriesOnLine.begin(); std::next(Line) != EntriesOnLine.end(); ++Line)
            EXPECT_EQ(static_cast<size_t>(Line->second), Lefts.size()) << What << ": line at " << Line->first;
        EXPECT_LE(static_cast<size_t>(EntriesOnLine.rbegin()->second), Lefts.size()) << What;
        EXPECT_LT(EntriesOnLine.rbegin()->first, Layout.Plot().Top) << What;
    }
}

TEST(ColourChartAnySizeSvg, FillsTheBoxesOfAHundredPartsInAHundredColours)
{
    const TSchedule Schedule = ShuffledShop(100, 20, 1, 5);
    const std::string Svg = ColourChartSvg(Schedule, {}, 1600, 1000);
    const TColourLayout Layout(Schedule, {}, 1600, 1000, TSvgCanvas(1600, 1000, TSvgCanvas::BaselineText));
    // Each box's rectangle in the file, by its place and size, in drawing order (a box of a fraction of a pixel
    // may stand where its neighbour does), and the colours they come in.
    std::map<std::string, std::set<int>> PartsOfColour;
    size_t From = 0;
    for (const TColourBox& Box : Layout.Boxes()) {
        const TRect& R = Box.Rect;
        const std::string At = "<rect x=\"" + std::to_string(R.Left) + "\" y=\"" + std::to_string(R.Top) + "\" width=\""
            + std::to_string(R.Right - R.Left) + "\" height=\"" + std::to_string(R.Bottom - R.Top) + "\" fill=\"";
        const size_t Found = Svg.find(At, From);
        ASSERT_NE(Found, std::string::npos) << At;
        From = Found + 1;
        PartsOfColour[Svg.substr(Found + At.size(), 7)].insert(Box.Part);
    }
    EXPECT_EQ(PartsOfColour.size(), 100u);
    for (const auto& [Colour, Parts] : PartsOfColour)
        EXPECT_EQ(Parts.size(), 1u) << Colour << " fills the boxes of " << ::testing::PrintToString(Parts);
}
