/*
 * Checks the bar chart in two stages: what TBarLayout places, and what DrawBarChart paints from
 * it. The layout tests lay out a TBarChartContents, often Classic(), at one or more widths, with a
 * TRecordingCanvas as the measure of texts, and compare rows, bars, lines and text cells to the
 * pixel. The painting test hands its canvas to DrawBarChart and searches the recorded calls for
 * rectangles taken from the layout. Expectations name rows by index, so they depend on the order
 * and times in Classic(): rows 1 and 3 tie as shortest, row 2 is the longest.
 */
#include "BarChart.h"
#include "TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// FT10 as the comparison window shows it: the run, the six rules, the lower bound and the proven optimum.
TBarChartContents Classic()
{
    TBarChartContents Contents;
    Contents.Bars = { { "Алгоритм 5 (приоритеты: да · очереди: да)", 1223 }, { "SPT · Кратчайшая операция", 1074 },
        { "LPT · Длиннейшая операция", 1295 }, { "MWKR · Наибольший остаток работы", 1074 },
        { "LWKR · Наименьший остаток работы", 1136 }, { "MOPNR · Больше всего операций впереди", 1082 },
        { "FIFO · Первым пришёл — первым обслужен", 1184 } };
    // Both lines stand at 930 and so at one x, which makes their names compete for the same room:
    // the "lines together" case below.
    Contents.Lines = { { "Нижняя граница", 930 }, { "Оптимум", 930 } };
    // The chosen and the focused row differ, so that the painting test can tell the shade of one
    // from the frame of the other.
    Contents.Chosen = 0;
    Contents.Focused = 3;
    return Contents;
}

bool Overlap(const TRect& A, const TRect& B)
{
    // Right and Bottom are exclusive, so cells that merely share an edge do not overlap: a Right
    // of 10 against a Left of 10 asks 10 < 10, which is false.
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

std::string Show(const TRect& R)
{
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) + ", "
        + std::to_string(R.Bottom) + ")";
}

// Null when the layout placed no such text. The result points into the layout's texts, so the
// layout must outlive its use.
const TBarText* FindText(const TBarLayout& Layout, TBarTextKind Kind, int Index)
{
    for (const TBarText& Text : Layout.Texts())
        if (Text.Kind == Kind && Text.Index == Index)
            return &Text;
    return nullptr;
}

} // namespace

TEST(TBarLayout, EveryPointOfARowsBandFindsThatRowAndNoPointOutsideFindsOne)
{
    const TRecordingCanvas Measure;
    for (const int Width : { 812, 300, 40 }) {
        SCOPED_TRACE(Width);
        const TBarLayout Layout(Classic(), Width, Measure);
        ASSERT_EQ(Layout.Rows().size(), 7u);
        for (int R = 0; R < 7; ++R) {
            const TBarRow& Row = Layout.Rows()[static_cast<std::size_t>(R)];
            ASSERT_LT(Row.Top, Row.Bottom);
            // The name's place, the bar, the number and the margins all choose the row.
            for (const int X : { 0, std::min(Layout.Plot().Left, Width - 1), Width / 2, Width - 1 })
                for (const int Y : { Row.Top, (Row.Top + Row.Bottom) / 2, Row.Bottom - 1 })
                    EXPECT_EQ(Layout.RowAt(X, Y), R) << X << ", " << Y;
        }
        const TBarRow& First = Layout.Rows().front();
        const TBarRow& Last = Layout.Rows().back();
        // A band holds its Top but not its Bottom, so these are the nearest pixels above and below
        // the rows; -1 and Width are the nearest on either side. RowAt answers -1 for all four.
        EXPECT_EQ(Layout.RowAt(Width / 2, First.Top - 1), -1);
        EXPECT_EQ(Layout.RowAt(Width / 2, Last.Bottom), -1);
        EXPECT_EQ(Layout.RowAt(-1, First.Top), -1);
        EXPECT_EQ(Layout.RowAt(Width, First.Top), -1);
        EXPECT_LE(Last.Bottom, Layout.Height());
    }
}

TEST(TBarLayout, BarsGrowWithTheirTimesFromOneStartAndTheLinesStandAtTheirTimes)
{
    const TRecordingCanvas Measure;
    const TBarLayout Layout(Classic(), 812, Measure);
    const TRect& Plot = Layout.Plot();
    // The span is the longest time itself, not a rounded one, which is why the bar of 1295 ends
    // exactly at Plot.Right below.
    EXPECT_EQ(Layout.Span(), 1295);
    for (std::size_t R = 0; R < Layout.Rows().size(); ++R) {
        const TBarRow& Row = Layout.Rows()[R];
        ASSERT_TRUE(Row.Bar);
        EXPECT_EQ(Row.Bar->Left, Plot.Left);
        // Rows keep the order of Contents.Bars, so R picks both the row and its time.
        EXPECT_EQ(Row.Bar->Right, Layout.ValueX(*Classic().Bars[R].Value));
        EXPECT_GT(Row.Bar->Top, Row.Top);
        EXPECT_LT(Row.Bar->Bottom, Row.Bottom);
        // The number follows its bar in the row.
        const TBarText* Number = FindText(Layout, TBarTextKind::Number, static_cast<int>(R));
        ASSERT_TRUE(Number);
        EXPECT_EQ(Number->Text.Text, std::to_string(*Classic().Bars[R].Value));
        // With the next check, the number's cell must start 1 to 9 pixels right of the bar's
        // exclusive end.
        EXPECT_GT(Number->Text.Cell.Left, Row.Bar->Right);
        EXPECT_LT(Number->Text.Cell.Left, Row.Bar->Right + 10);
    }
    // The longest bar spans the plot.
    EXPECT_EQ(Layout.Rows()[2].Bar->Right, Plot.Right);
    ASSERT_EQ(Layout.Lines().size(), 2u);
    for (const TBarLine& Line : Layout.Lines()) {
        EXPECT_EQ(Line.X, Layout.ValueX(930));
        EXPECT_EQ(Line.Bottom, Plot.Bottom);
        EXPECT_LE(Line.Top, Plot.Top);
    }
}

TEST(TBarLayout, OnlyTheShortestBarsAreHighlightedTiesAll)
{
    struct Case {
        const char* Name;
        std::vector<TBarEntry> Bars;
        std::vector<bool> Shortest;
    };
    const Case Cases[] = {
        { "one shortest", { { "a", 30 }, { "b", 12 }, { "c", 40 } }, { false, true, false } },
        { "a tie", { { "a", 12 }, { "b", 30 }, { "c", 12 } }, { true, false, true } },
        { "a row without a time", { { "a", std::nullopt }, { "b", 7 } }, { false, true } },
        { "no times at all", { { "a", std::nullopt }, { "b", std::nullopt } }, { false, false } },
    };
    const TRecordingCanvas Measure;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TBarChartContents Contents;
        Contents.Bars = C.Bars;
        const TBarLayout Layout(Contents, 400, Measure);
        for (std::size_t R = 0; R < C.Bars.size(); ++R) {
            EXPECT_EQ(Layout.Rows()[R].Shortest, C.Shortest[R]) << R;
            EXPECT_EQ(Layout.Rows()[R].Bar.has_value(), C.Bars[R].Value.has_value()) << R;
        }
    }
}

TEST(TBarLayout, NoTextTouchesAnotherOrLeavesThePictureAndNamesStayWherethereIsRoom)
{
    TBarChartContents Apart = Classic();
    // Of a span of 1295, 655 lies near the middle and 1290 almost at the right end, where a name
    // centred on its line would have little room.
    Apart.Lines = { { "Нижняя граница", 655 }, { "Лучшее найденное", 1290 } };
    TBarChartContents Missing = Classic();
    Missing.Bars[4].Value.reset();
    Missing.Lines[1].Value.reset();
    // With every time 1, both bars end at the x of the line, just where their numbers begin.
    TBarChartContents Small;
    Small.Bars = { { "Алгоритм 5", 1 }, { "Кратчайшая операция", 1 } };
    Small.Lines = { { "Нижняя граница", 1 } };
    const struct {
        const char* Name;
        TBarChartContents Contents;
    } Cases[] = { { "lines together", Classic() }, { "lines apart", Apart }, { "times missing", Missing },
        { "all alike", Small } };
    const TRecordingCanvas Measure;
    // At width 0 a cell must have Left >= 0 and Right <= 0, so no text of positive width can pass:
    // the layout has to leave it out.
    for (const auto& C : Cases)
        for (const int Width : { 1600, 812, 420, 260, 120, 0 }) {
            SCOPED_TRACE(std::string(C.Name) + " at " + std::to_string(Width));
            const TBarLayout Layout(C.Contents, Width, Measure);
            const auto& Texts = Layout.Texts();
            for (std::size_t I = 0; I < Texts.size(); ++I) {
                const TRect& Cell = Texts[I].Text.Cell;
                EXPECT_GE(Cell.Left, 0) << Texts[I].Text.Text;
                EXPECT_LE(Cell.Right, Width) << Texts[I].Text.Text;
                EXPECT_GE(Cell.Top, 0) << Texts[I].Text.Text;
                EXPECT_LE(Cell.Bottom, Layout.Height()) << Texts[I].Text.Text;
                for (std::size_t J = I + 1; J < Texts.size(); ++J)
                    EXPECT_FALSE(Overlap(Cell, Texts[J].Text.Cell))
                        << Texts[I].Text.Text << " " << Show(Cell) << " and " << Texts[J].Text.Text << " "
                        << Show(Texts[J].Text.Cell);
            }
            // A picture as wide as the window's shows every name, every number and every line's name.
            if (Width >= 420) {
                int Lines = 0;
                for (const TBarEntry& Line : C.Contents.Lines)
                    Lines += Line.Value.has_value();
                // Each bar brings a name and a number, or the words that replace a missing number;
                // each line with a time brings its name. Classic() gives 2 * 7 + 2 = 16, Missing
                // 14 + 1 = 15. Narrower pictures may drop texts, so they are not counted.
                EXPECT_EQ(Texts.size(), 2 * C.Contents.Bars.size() + static_cast<std::size_t>(Lines));
            }
        }
    // A line without a time is left out.
    const TBarLayout Layout(Missing, 812, Measure);
    ASSERT_EQ(Layout.Lines().size(), 1u);
    EXPECT_EQ(Layout.Lines()[0].Index, 0);
    // A row without a time says it has no schedule, and is not the shortest.
    EXPECT_EQ(FindText(Layout, TBarTextKind::Number, 4)->Text.Text, "нет расписания");
    EXPECT_FALSE(Layout.Rows()[4].Shortest);
}

TEST(DrawBarChart, PaintsTheShortestBarsTheChosenRowAndTheKeyboardsRowApartAndRestoresTheCanvas)
{
    TRecordingCanvas Canvas;
    // One canvas both measures and paints. The comparison of Canvas.Texts with the layout's texts
    // at the end needs measuring to record no text.
    const TBarLayout Layout(Classic(), 812, Canvas);
    DrawBarChart(Canvas, Layout);
    // Every fill of a bar, by the colour it is filled with.
    const auto FillOf = [&](const TRect& Rect) {
        // Must match the recorder's wording exactly, since the search compares text. " brush " is
        // 7 characters long, so cutting Call.size() + 7 leaves the colour. The first fill of
        // exactly this rectangle is the one reported.
        const std::string Call = "FillRect (" + std::to_string(Rect.Left) + ", " + std::to_string(Rect.Top) + ")-("
            + std::to_string(Rect.Right) + ", " + std::to_string(Rect.Bottom) + ")";
        for (const std::string& Made : Canvas.Calls)
            if (Made.starts_with(Call + " brush "))
                return Made.substr(Call.size() + 7);
        return std::string();
    };
    const std::string Shortest = FillOf(*Layout.Rows()[1].Bar);
    const std::string Other = FillOf(*Layout.Rows()[0].Bar);
    // FillOf gives an empty string for a rectangle that was never filled. Without these two
    // checks, bars that were not painted at all could compare as equal and pass below.
    ASSERT_NE(Shortest, "");
    ASSERT_NE(Other, "");
    EXPECT_NE(Shortest, Other);
    // Row 3 also has the keyboard's frame and row 0 the chosen shade, yet their bars keep the
    // colours their times call for.
    EXPECT_EQ(FillOf(*Layout.Rows()[3].Bar), Shortest);
    for (const std::size_t R : { 2u, 4u, 5u, 6u })
        EXPECT_EQ(FillOf(*Layout.Rows()[R].Bar), Other) << R;
    // The chosen row is shaded across the picture, its texts on the shade.
    const TBarRow& Chosen = Layout.Rows()[0];
    EXPECT_EQ(FillOf({ 0, Chosen.Top, 812, Chosen.Bottom }), TRecordingCanvas::Hex(BarChosenShade));
    for (const TRecordedText& Text : Canvas.Texts) {
        // Picks the texts lying wholly inside the chosen band. Each is painted on a background of
        // its own, so one drawn with another brush would leave a patch in the shade.
        if (Text.Cell.Top >= Chosen.Top && Text.Cell.Bottom <= Chosen.Bottom) {
            EXPECT_EQ(Text.Background, BarChosenShade) << Text.Text;
        }
    }
    // The keyboard's row is framed; the chosen one, which it is not, is not.
    const TBarRow& Focused = Layout.Rows()[3];
    // The frame is inset by one pixel at each side, and its top edge is a fill one pixel high;
    // that edge alone stands for the frame here.
    EXPECT_NE(FillOf({ 1, Focused.Top, 811, Focused.Top + 1 }), "");
    EXPECT_EQ(FillOf({ 1, Chosen.Top, 811, Chosen.Top + 1 }), "");
    // The texts are the layout's, and the canvas is left as it was found.
    ASSERT_EQ(Canvas.Texts.size(), Layout.Texts().size());
    for (std::size_t I = 0; I < Canvas.Texts.size(); ++I)
        EXPECT_EQ(Canvas.Texts[I].Cell, Layout.Texts()[I].Text.Cell);
    // The test sets no pen, brush or font itself, so these values are the state the canvas had
    // before painting.
    EXPECT_EQ(Canvas.Pen.Colour, clBlack);
    EXPECT_EQ(Canvas.Pen.Width, 1);
    EXPECT_EQ(Canvas.Brush.Colour, clWhite);
    EXPECT_EQ(Canvas.Font.Colour, clBlack);
}
