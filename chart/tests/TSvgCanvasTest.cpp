/*
 * Checks an SVG canvas by the exact text it writes. A test drives the canvas through its drawing
 * calls, sometimes after setting pen, brush or font, and then compares the elements it holds as
 * one string, so attribute order and line breaks count as much as the numbers. Body cuts off the
 * document's wrapper for the small drawings, while the chart of the worked example is compared
 * whole with a golden file through ReadFile. Since colours, pen width and the current position
 * carry over from call to call, the order of calls within a test matters.
 */
#include "TSvgCanvas.h"
#include "GanttChart.h"
#include "WorkLogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& Path)
{
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened gives an empty string, which shows up as a mismatch in the caller.
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The drawing's own elements, without the document's opening and closing lines.
std::string Body(const TSvgCanvas& Canvas)
{
    const std::string Svg = Canvas.Svg();
    // Relies on the opening svg tag ending with a line break: the body starts just after the first
    // newline that follows "<svg", whatever comes before the tag.
    const size_t Start = Svg.find('\n', Svg.find("<svg")) + 1;
    return Svg.substr(Start, Svg.rfind("</svg>") - Start);
}

} // namespace

TEST(TSvgCanvas, DrawsTheWorkedExampleAsTheGoldenFile)
{
    ShopModel Model;
    FillWorkedExample(Model);
    TSvgCanvas Canvas(812, 498);
    DrawGanttChart(Canvas, Model, 812, 498);

    // The directory is a macro that must be defined as a string literal when this file is
    // compiled.
    const std::string Golden = std::string(A5_CHART_GOLDEN_DIR) + "/worked-example.svg";
    // Set A5_UPDATE_GOLDEN to write the file anew after an intended change, then review its diff.
    if (std::getenv("A5_UPDATE_GOLDEN") != nullptr)
        std::ofstream(Golden, std::ios::binary) << Canvas.Svg();
    // When the golden file has just been rewritten, the temporary stream is already closed at the
    // end of its statement, so this reads back the complete new text.
    EXPECT_EQ(Canvas.Svg(), ReadFile(Golden));
}

TEST(TSvgCanvas, WritesOneElementPerCallInDrawingOrder)
{
    TSvgCanvas Canvas(30, 20);
    Canvas.FillRect({ 0, 0, 30, 20 });
    Canvas.MoveTo(2, 3);
    Canvas.LineTo(2, 10);
    Canvas.LineTo(12, 10);
    Canvas.TextOut(4, 5, "17");
    // Starts from (12, 10), where the previous LineTo ended, although a text was written at (4, 5)
    // in between.
    Canvas.LineTo(12, -4);
    EXPECT_EQ(Body(Canvas),
        "<rect x=\"0\" y=\"0\" width=\"30\" height=\"20\" fill=\"white\"/>\n"
        "<line x1=\"2\" y1=\"3\" x2=\"2\" y2=\"10\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n"
        "<line x1=\"2\" y1=\"10\" x2=\"12\" y2=\"10\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n"
        "<rect x=\"4\" y=\"5\" width=\"14\" height=\"13\" fill=\"white\"/>\n"
        "<text x=\"4\" y=\"5\" dominant-baseline=\"text-before-edge\">17</text>\n"
        // A text leaves the current position alone.
        "<line x1=\"12\" y1=\"10\" x2=\"12\" y2=\"-4\" stroke=\"black\" transform=\"translate(0.5 0.5)\"/>\n");
}

TEST(TSvgCanvas, EscapesTextAndSizesItsCellByCharacters)
{
    struct Case {
        std::string Text;
        std::string Escaped;
        int Width;
    };
    // Widths count characters, not bytes, at 7 pixels each: the first text has 25 letters and
    // blanks, so 175 pixels, though its UTF-8 form is longer. An escaped character still counts
    // once. A broken sequence costs one replacement per byte here: a lone lead byte gives one and
    // spares the "x" after it, an overlong pair gives two, an encoded surrogate three. The valid
    // four-byte character stays whole and is one cell wide.
    const Case Cases[] = {
        { "Место для диаграммы Ганта", "Место для диаграммы Ганта", 25 * 7 },
        { "a<b & c>\"d'", "a&lt;b &amp; c&gt;&quot;d&apos;", 11 * 7 },
        // What XML cannot hold becomes U+FFFD, one character each.
        { std::string("1\x01"
                      "2"),
            "1\xEF\xBF\xBD"
            "2",
            3 * 7 },
        { std::string("\xD0"
                      "x"),
            "\xEF\xBF\xBD"
            "x",
            2 * 7 },
        { std::string("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD", 2 * 7 },
        { std::string("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3 * 7 },
        { "\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82", 7 },
    };
    for (const auto& C : Cases) {
        TSvgCanvas Canvas(10, 10);
        Canvas.TextOut(-3, 8, C.Text);
        EXPECT_EQ(Body(Canvas),
            "<rect x=\"-3\" y=\"8\" width=\"" + std::to_string(C.Width) + "\" height=\"13\" fill=\"white\"/>\n"
                + "<text x=\"-3\" y=\"8\" dominant-baseline=\"text-before-edge\">" + C.Escaped + "</text>\n")
            << C.Text;
    }
}

TEST(TSvgCanvas, EmptyFillsAndTextsLeaveNoElement)
{
    TSvgCanvas Canvas(-5, 7);
    Canvas.FillRect({ 0, 0, -5, 7 });
    // Left equals right, so the width is 0 even though the height is 6.
    Canvas.FillRect({ 3, 3, 3, 9 });
    Canvas.TextOut(1, 1, "");
    EXPECT_EQ(Body(Canvas), "");
    // Looks in the whole document because Body drops the opening tag; the negative width is
    // written there as 0.
    EXPECT_NE(Canvas.Svg().find("width=\"0\" height=\"7\" viewBox=\"0 0 0 7\""), std::string::npos);
}

TEST(TSvgCanvas, DrawsInThePenBrushAndFontColours)
{
    TSvgCanvas Canvas(30, 20);
    Canvas.Brush.Colour = { 0xE6, 0x9F, 0x00 };
    // The rectangle is given as left, top, right, bottom, so 1, 2, 5, 6 comes out 4 wide and 4
    // high.
    Canvas.FillRect({ 1, 2, 5, 6 });
    Canvas.Pen.Colour = { 0x12, 0x34, 0x56 };
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(3, 7);
    Canvas.Font.Colour = clWhite;
    // The cell behind the text takes the brush's colour and the letters take the font's. White
    // letters need a fill attribute, whereas black ones, as in the last text below, are written
    // without it.
    Canvas.TextOut(4, 5, "10");
    // Back to the starting colours, which the elements name in words.
    Canvas.Pen.Colour = clBlack;
    Canvas.Brush.Colour = clWhite;
    Canvas.Font.Colour = clBlack;
    Canvas.FillRect({ 0, 0, 1, 1 });
    Canvas.TextOut(0, 0, "1");
    EXPECT_EQ(Body(Canvas),
        "<rect x=\"1\" y=\"2\" width=\"4\" height=\"4\" fill=\"#e69f00\"/>\n"
        "<line x1=\"0\" y1=\"0\" x2=\"3\" y2=\"7\" stroke=\"#123456\" transform=\"translate(0.5 0.5)\"/>\n"
        "<rect x=\"4\" y=\"5\" width=\"14\" height=\"13\" fill=\"#e69f00\"/>\n"
        "<text x=\"4\" y=\"5\" fill=\"white\" dominant-baseline=\"text-before-edge\">10</text>\n"
        "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"white\"/>\n"
        "<rect x=\"0\" y=\"0\" width=\"7\" height=\"13\" fill=\"white\"/>\n"
        "<text x=\"0\" y=\"0\" dominant-baseline=\"text-before-edge\">1</text>\n");
}

TEST(TSvgCanvas, WideStraightLinesAreTheRectanglesOfThePixelsTheyPaintOnScreen)
{
    // Each pixel of the 1-pixel line, its end left out, widened to the pen's square (the odd pixel right and
    // below), as the Qt canvas paints it.
    struct Case {
        int X0, Y0, X1, Y1, Width;
        std::string Rect;
    };
    // First case: the line from x 2 to 6 covers pixels 2 to 5, and a pen of 3 adds one on either
    // side, giving 1 to 6, hence x 1 and width 6. Drawn backwards it covers 6 down to 3, so the
    // rectangle shifts to x 2. An even pen is lopsided: width 4 adds one pixel left and above but
    // two right and below, giving 1 to 7.
    const Case Cases[] = {
        { 2, 5, 6, 5, 3, "x=\"1\" y=\"4\" width=\"6\" height=\"3\"" },
        { 6, 5, 2, 5, 3, "x=\"2\" y=\"4\" width=\"6\" height=\"3\"" },
        { 4, 1, 4, 4, 3, "x=\"3\" y=\"0\" width=\"3\" height=\"5\"" },
        { 4, 4, 4, 1, 2, "x=\"4\" y=\"2\" width=\"2\" height=\"4\"" },
        { 2, 5, 6, 5, 4, "x=\"1\" y=\"4\" width=\"7\" height=\"4\"" },
    };
    for (const auto& C : Cases) {
        TSvgCanvas Canvas(10, 10);
        Canvas.Pen.Width = C.Width;
        Canvas.Pen.Colour = { 1, 2, 3 };
        Canvas.MoveTo(C.X0, C.Y0);
        Canvas.LineTo(C.X1, C.Y1);
        EXPECT_EQ(Body(Canvas), "<rect " + C.Rect + " fill=\"#010203\"/>\n") << C.X0 << "," << C.Y0;
    }
    // A wide line to its own start paints nothing; a slanted one is a wide stroke.
    TSvgCanvas Canvas(10, 10);
    Canvas.Pen.Width = 3;
    Canvas.MoveTo(2, 2);
    Canvas.LineTo(2, 2);
    EXPECT_EQ(Body(Canvas), "");
    // The position is still (2, 2) after the line that painted nothing, so the slanted stroke
    // starts there.
    Canvas.LineTo(5, 7);
    EXPECT_EQ(Body(Canvas),
        "<line x1=\"2\" y1=\"2\" x2=\"5\" y2=\"7\" stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"square\" "
        "transform=\"translate(0.5 0.5)\"/>\n");
}

TEST(TSvgCanvas, MeasuresTextsAsTheCellsItWrites)
{
    for (const std::string& Text :
        { std::string("1223"), std::string("Станок 10"), std::string("\xC0\x80"), std::string("a<b"), std::string() }) {
        TSvgCanvas Canvas(10, 10);
        Canvas.TextOut(0, 0, Text);
        const TSize Size = Canvas.TextExtent(Text);
        const std::string Cell = Text.empty() ? std::string()
                                              : "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(Size.Width)
                + "\" height=\"" + std::to_string(Size.Height) + "\" fill=\"white\"/>\n";
        // Only the beginning of the body is compared, as long as the expected cell, which leaves
        // the text element after it out of the check.
        EXPECT_EQ(Body(Canvas).substr(0, Cell.size()), Cell) << Text;
    }
    // Nine characters, the blank included, at 7 pixels make 63.
    EXPECT_EQ(TSvgCanvas(1, 1).TextExtent("Станок 10"), (TSize{ 63, 13 }));
    EXPECT_EQ(TSvgCanvas(1, 1).TextExtent(""), (TSize{ 0, 0 }));
}

TEST(TSvgCanvas, BaselineTextStandsAtTheAscentBelowTheCellsTop)
{
    // In this mode the text carries the y of its baseline instead of a dominant-baseline
    // attribute: the cell's top at 5 plus an ascent of 10 gives 15, while the cell itself stays
    // where it was.
    TSvgCanvas Canvas(30, 20, TSvgCanvas::BaselineText);
    Canvas.Font.Colour = clWhite;
    Canvas.TextOut(4, 5, "7");
    EXPECT_EQ(Body(Canvas),
        "<rect x=\"4\" y=\"5\" width=\"7\" height=\"13\" fill=\"white\"/>\n"
        "<text x=\"4\" y=\"15\" fill=\"white\">7</text>\n");
}
