/*
 * Tests the Qt canvas by painting on tiny images and comparing the exact set of pixels of a colour
 * with the expected set. The cases cover thin, slanted and wide lines, fills, text cells, colours,
 * the default font and an image without pixels. Expected sets are mostly built from half-open
 * blocks, which match the canvas's own rule that a line's end and a rectangle's right and bottom
 * stay unpainted. The last tests compare text measurement with Qt's font metrics and with the
 * estimate used where there is no font.
 */
#include "TQtCanvas.h"
#include "PixelSets.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TPoint {
    int X;
    int Y;
};

// Draws a polyline from the first point through the others on a white 12 x 10 picture.
QImage Polyline(const std::vector<TPoint>& Points)
{
    QImage Image = Filled(12, 10, Qt::white);
    TQtCanvas Canvas(Image);
    // Points must hold at least one point, as front() on an empty vector is undefined. A single
    // point only moves the pen and paints nothing.
    Canvas.MoveTo(Points.front().X, Points.front().Y);
    for (size_t I = 1; I < Points.size(); ++I)
        Canvas.LineTo(Points[I].X, Points[I].Y);
    return Image;
}

} // namespace

TEST(TQtCanvas, StraightLinesPaintFromTheirStartUpToButNotIncludingTheirEnd)
{
    struct Case {
        const char* What;
        std::vector<TPoint> Points;
        TPixels Black;
    };
    // The unpainted end makes direction matter: from 2 to 6 the pixels are 2 to 5, from 6 to 2
    // they are 3 to 6. The line starting at -5 keeps only x = 0, 1 and 2. The far line spans
    // 2,000,000,000 pixels, which still fits a 32-bit int but is far too long to walk pixel by
    // pixel.
    const Case Cases[] = {
        { "rightwards", { { 2, 5 }, { 6, 5 } }, Block(2, 5, 6, 6) },
        { "leftwards", { { 6, 5 }, { 2, 5 } }, Block(3, 5, 7, 6) },
        { "downwards", { { 4, 1 }, { 4, 4 } }, Block(4, 1, 5, 4) },
        { "upwards", { { 4, 4 }, { 4, 1 } }, Block(4, 2, 5, 5) },
        { "one pixel long", { { 3, 3 }, { 4, 3 } }, { { 3, 3 } } },
        { "to its own start", { { 3, 3 }, { 3, 3 } }, {} },
        { "a corner: the second line starts on the first one's end", { { 2, 2 }, { 8, 2 }, { 8, 6 } },
            [] {
                TPixels P = Block(2, 2, 8, 3);
                // The corner (8, 2) comes from the second line alone, since the first stops at x =
                // 7. That gives 6 + 4 = 10 pixels, with the final point (8, 6) left out.
                P.merge(Block(8, 2, 9, 6));
                return P;
            }() },
        { "from outside the picture", { { -5, 2 }, { 3, 2 } }, Block(0, 2, 3, 3) },
        { "across the picture from far away", { { -1000000000, 7 }, { 1000000000, 7 } }, Block(0, 7, 12, 8) },
        { "beside the picture", { { -3, -1 }, { 20, -1 }, { 20, 4 } }, {} },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PixelsOf(Polyline(C.Points), Qt::black), C.Black) << C.What;
}

TEST(TQtCanvas, SlantedLinesPaintOnePixelPerStepAndNotTheirEnd)
{
    struct Case {
        TPoint From;
        TPoint To;
    };
    // The first two cases are the same line in both directions, the third is steeper than it is
    // wide, and the last is an exact diagonal.
    const Case Cases[]
        = { { { 1, 1 }, { 7, 4 } }, { { 7, 4 }, { 1, 1 } }, { { 2, 8 }, { 5, 1 } }, { { 0, 0 }, { 9, 9 } } };
    for (const auto& C : Cases) {
        const TPixels Black = PixelsOf(Polyline({ C.From, C.To }), Qt::black);
        // A line takes one step per pixel along its longer axis: (1, 1) to (7, 4) has max(6, 3) =
        // 6 steps and so 6 pixels. Only the count and the two ends are checked, not which pixels
        // lie between.
        const int Steps = std::max(std::abs(C.To.X - C.From.X), std::abs(C.To.Y - C.From.Y));
        EXPECT_EQ(Black.size(), static_cast<size_t>(Steps)) << C.To.X << "," << C.To.Y;
        EXPECT_TRUE(Black.contains({ C.From.X, C.From.Y }));
        EXPECT_FALSE(Black.contains({ C.To.X, C.To.Y }));
    }
}

TEST(TQtCanvas, FillRectFillsUpToButNotIncludingRightAndBottom)
{
    struct Case {
        TRect Rect;
        TPixels White;
    };
    // Reversed and zero-width rectangles paint nothing, and the fourth is clipped to x 0 to 11, y
    // 8 and 9. The last spans the whole int range, where Right - Left would overflow an int, so
    // clipping has to come before any subtraction. Its minimum is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    const Case Cases[] = {
        { { 2, 3, 5, 7 }, Block(2, 3, 5, 7) },
        { { 5, 7, 2, 3 }, {} },
        { { 4, 4, 4, 9 }, {} },
        { { -3, 8, 30, 20 }, Block(0, 8, 12, 10) },
        { { -2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647 }, Block(0, 0, 12, 10) },
    };
    for (const auto& C : Cases) {
        // The brush is left at its default, white, so the picture starts black to make the fill
        // visible.
        QImage Image = Filled(12, 10, Qt::black);
        {
            TQtCanvas Canvas(Image);
            Canvas.FillRect(C.Rect);
        }
        EXPECT_EQ(PixelsOf(Image, Qt::white), C.White) << C.Rect.Left << "," << C.Rect.Top;
    }
}

TEST(TQtCanvas, TextStandsInAnOpaqueCellWhoseTopLeftIsThePoint)
{
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    for (const std::string Text : { "17", "Ганта" }) {
        const int Width = Metrics.horizontalAdvance(QString::fromStdString(Text));
        const TPixels Cell = Block(10, 10, 10 + Width, 10 + Metrics.height());
        // On black, the cell shows as white around the glyphs, and nothing outside it changes.
        QImage OnBlack = Filled(60, 30, Qt::black);
        // The temporary canvas is destroyed at the end of this statement, so painting is over
        // before the pixels are read.
        TQtCanvas(OnBlack).TextOut(10, 10, Text);
        const TPixels White = PixelsOf(OnBlack, Qt::white);
        EXPECT_FALSE(White.empty()) << Text;
        EXPECT_TRUE(std::includes(Cell.begin(), Cell.end(), White.begin(), White.end())) << Text;
        EXPECT_TRUE(White.contains({ 10, 10 })) << Text;
        // If black and white together account for all 1800 pixels, no pixel has a blended shade.
        EXPECT_EQ(PixelsOf(OnBlack, Qt::black).size() + White.size(), 60u * 30u) << "no antialiased greys: " << Text;

        // On white, the glyphs are black and lie inside the cell, so their top is below the point, not above it.
        QImage OnWhite = Filled(60, 30, Qt::white);
        TQtCanvas(OnWhite).TextOut(10, 10, Text);
        const TPixels Glyphs = PixelsOf(OnWhite, Qt::black);
        EXPECT_GT(Glyphs.size(), 10u) << Text;
        EXPECT_TRUE(std::includes(Cell.begin(), Cell.end(), Glyphs.begin(), Glyphs.end())) << Text;
    }
}

TEST(TQtCanvas, DefaultFontIsElevenPixelsHighAndHasCyrillicLetters)
{
    const QFont Font = TQtCanvas::DefaultFont();
    const QFontInfo Info(Font);
    // QFontInfo describes the font Qt actually matched, not the one requested, so a substituted
    // font of another size or weight would show here.
    EXPECT_EQ(Info.pixelSize(), 11);
    EXPECT_FALSE(Info.bold());
    EXPECT_FALSE(Info.italic());
    const QFontMetrics Metrics(Font);
    // The char32_t string yields one whole code point per step, which inFontUcs4 takes; the bytes
    // of a UTF-8 string would split the Cyrillic letters.
    for (const char32_t Letter : std::u32string_view(U"Место для диаграммы Ганта0123456789-"))
        EXPECT_TRUE(Metrics.inFontUcs4(Letter))
            << "U+" << std::hex << static_cast<unsigned>(Letter) << " in " << Info.family().toStdString();
}

TEST(TQtCanvas, PictureWithoutPixelsTakesEveryCallQuietly)
{
    // A default-constructed QImage is null and has no pixel memory. The calls below include a
    // fill, a straight line, a slanted line and a text, so each kind of painting meets that case.
    QImage Empty;
    TQtCanvas Canvas(Empty);
    Canvas.FillRect({ 0, 0, 10, 10 });
    Canvas.MoveTo(1, 1);
    Canvas.LineTo(5, 1);
    Canvas.LineTo(7, 7);
    Canvas.TextOut(0, 0, "1");
    EXPECT_TRUE(Empty.isNull());
}

TEST(TQtCanvas, DrawsInThePenBrushAndFontColours)
{
    const QColor Orange(0xE6, 0x9F, 0x00);
    const QColor Navy(0x00, 0x00, 0x80);
    // Grey is none of the colours drawn or checked below, so the background cannot be mistaken for
    // painted pixels.
    QImage Image = Filled(60, 30, Qt::gray);
    {
        TQtCanvas Canvas(Image);
        Canvas.Brush.Colour = { 0xE6, 0x9F, 0x00 };
        Canvas.FillRect({ 0, 0, 10, 10 });
        Canvas.Pen.Colour = { 0x00, 0x00, 0x80 };
        Canvas.MoveTo(0, 12);
        Canvas.LineTo(10, 12);
        Canvas.Font.Colour = clWhite;
        Canvas.TextOut(20, 5, "10");
    }
    EXPECT_EQ(PixelsOf(Image, Navy), Block(0, 12, 10, 13));
    // The text's cell is in the brush's colour around the font's white glyphs.
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    const TPixels Cell = Block(20, 5, 20 + Metrics.horizontalAdvance("10"), 5 + Metrics.height());
    const TPixels Glyphs = PixelsOf(Image, Qt::white);
    EXPECT_GT(Glyphs.size(), 10u);
    EXPECT_TRUE(std::includes(Cell.begin(), Cell.end(), Glyphs.begin(), Glyphs.end()));
    // Orange should be the filled square plus the text's cell without its glyphs. set_difference
    // needs sorted ranges, which the sets provide, and its result is added to the square already
    // in Fill.
    TPixels Fill = Block(0, 0, 10, 10);
    std::set_difference(Cell.begin(), Cell.end(), Glyphs.begin(), Glyphs.end(), std::inserter(Fill, Fill.end()));
    EXPECT_EQ(PixelsOf(Image, Orange), Fill);
    // Black is the default of the pen and the font, so a single black pixel would mean that one of
    // the colours set above was ignored.
    EXPECT_TRUE(PixelsOf(Image, Qt::black).empty());
}

TEST(TQtCanvas, WideLinesPaintThePensSquareAroundEveryPixelOfTheThinLine)
{
    struct Case {
        const char* What;
        std::vector<TPoint> Points;
        int Width;
        TPixels Painted;
    };
    // Pixels is taken by value, so the erasing works on a copy that is then returned.
    const auto Without = [](TPixels Pixels, const TPixels& Hole) {
        for (const auto& P : Hole)
            Pixels.erase(P);
        return Pixels;
    };
    // Three wide adds one pixel on each side: thin pixels x 2 to 5 at y = 5 become x 1 to 6, y 4
    // to 6. The end is dropped before widening, so x = 7 stays clear. In the closed rectangle the
    // sides cover x 2 to 4 and 7 to 9 and rows 2 to 4 and 6 to 8, which leaves a hole of two
    // pixels, (5, 5) and (6, 5).
    const Case Cases[] = {
        { "rightwards, 3 wide", { { 2, 5 }, { 6, 5 } }, 3, Block(1, 4, 7, 7) },
        { "leftwards, 3 wide", { { 6, 5 }, { 2, 5 } }, 3, Block(2, 4, 8, 7) },
        { "downwards, 3 wide", { { 4, 1 }, { 4, 4 } }, 3, Block(3, 0, 6, 5) },
        { "2 wide: the extra pixel right and below", { { 2, 5 }, { 6, 5 } }, 2, Block(2, 5, 7, 7) },
        { "past the picture's edge", { { 9, 0 }, { 9, 20 } }, 5, Block(7, 0, 12, 10) },
        { "to its own start", { { 3, 3 }, { 3, 3 } }, 3, {} },
        { "a closed rectangle has closed corners", { { 3, 3 }, { 8, 3 }, { 8, 7 }, { 3, 7 }, { 3, 3 } }, 3,
            Without(Block(2, 2, 10, 9), Block(5, 5, 7, 6)) },
        { "a slanted line's steps", { { 2, 2 }, { 5, 5 } }, 3,
            [] {
                TPixels P;
                // The loop stops before 5 because the end point gets no square. The squares
                // overlap, and merge keeps each shared pixel once.
                for (int I = 2; I < 5; ++I)
                    P.merge(Block(I - 1, I - 1, I + 2, I + 2));
                return P;
            }() },
        { "width below 1 counts as 1", { { 2, 5 }, { 6, 5 } }, 0, Block(2, 5, 6, 6) },
    };
    for (const auto& C : Cases) {
        QImage Image = Filled(12, 10, Qt::white);
        {
            TQtCanvas Canvas(Image);
            Canvas.Pen.Width = C.Width;
            Canvas.MoveTo(C.Points.front().X, C.Points.front().Y);
            for (size_t I = 1; I < C.Points.size(); ++I)
                Canvas.LineTo(C.Points[I].X, C.Points[I].Y);
        }
        EXPECT_EQ(PixelsOf(Image, Qt::black), C.Painted) << C.What;
    }
}

TEST(TQtCanvas, MeasuresTextsAsTheCellsItPaints)
{
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    QImage Image = Filled(100, 30, Qt::black);
    TQtCanvas Canvas(Image);
    for (const std::string& Text : { std::string("1223"), std::string("Станок 10"), std::string("Детали:") }) {
        const TSize Size = Canvas.TextExtent(Text);
        EXPECT_EQ(Size.Width, Metrics.horizontalAdvance(QString::fromStdString(Text))) << Text;
        EXPECT_EQ(Size.Height, Metrics.height()) << Text;
    }
    // An empty text has no height either, although other texts report the font's height.
    EXPECT_EQ(Canvas.TextExtent(""), (TSize{ 0, 0 }));
    QImage Empty;
    EXPECT_EQ(TQtCanvas(Empty).TextExtent("17"), Canvas.TextExtent("17")) << "measuring needs no pixels";
}

TEST(TQtCanvas, TheEstimateOfCanvasesWithoutAFontIsNeverNarrowerThanTheFont)
{
    // The SVG and recording canvases lay the colour chart out by the estimate: what fits by it fits on screen.
    QImage Empty;
    const TQtCanvas Canvas(Empty);
    std::vector<std::string> Texts = { "Детали:", "999999266", "1000000000" };
    // These give numbers of one to five digits and machine labels of one and two digits; the fixed
    // texts add numbers of nine and ten digits.
    for (int I = 0; I <= 10; ++I) {
        Texts.push_back(std::to_string(I));
        Texts.push_back("Станок " + std::to_string(I));
        Texts.push_back(std::to_string(I * 1111));
    }
    for (const std::string& Text : Texts) {
        const TSize Font = Canvas.TextExtent(Text);
        const TSize Estimate = EstimatedTextExtent(Text);
        // Equality is allowed. An estimate even one pixel too small would let a label pass as
        // fitting where the real font overflows.
        EXPECT_GE(Estimate.Width, Font.Width) << Text;
        EXPECT_GE(Estimate.Height, Font.Height) << Text;
    }
}
