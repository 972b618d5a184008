#include "GanttChart.h"
#include "PixelSets.h"
#include "TQtCanvas.h"
#include "WorkLogs.h"

#include <QBuffer>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

QImage Picture(const ShopModel& Model, int Width, int Height)
{
    QImage Image = Filled(Width, Height, Qt::red);
    TQtCanvas Canvas(Image);
    DrawGanttChart(Canvas, Model, Width, Height);
    return Image;
}

bool Black(const QImage& Image, int X, int Y)
{
    return Image.pixelColor(X, Y) == Qt::black;
}

bool White(const QImage& Image, int X, int Y)
{
    return Image.pixelColor(X, Y) == Qt::white;
}

} // namespace

TEST(GanttPicture, WorkedExamplePixelsFollowTheGeometry)
{
    ShopModel Model;
    FillWorkedExample(Model);
    const QImage Image = Picture(Model, 812, 498);

    EXPECT_TRUE(PixelsOf(Image, Qt::red).empty()) << "the fill covers the whole picture";
    // The axis from y = 10 down; the time axis and the row line above it end short of x = 797.
    EXPECT_TRUE(White(Image, 25, 9));
    EXPECT_TRUE(Black(Image, 25, 10));
    EXPECT_TRUE(Black(Image, 25, 300));
    EXPECT_TRUE(Black(Image, 796, 478));
    EXPECT_TRUE(White(Image, 797, 478));
    EXPECT_TRUE(Black(Image, 796, 239));
    EXPECT_TRUE(White(Image, 797, 239));
    // Machine 1's second box: its top along y = 358 and its right edge at x = 796, from the top down to the
    // time axis.
    EXPECT_TRUE(Black(Image, 600, 358));
    EXPECT_TRUE(White(Image, 600, 357));
    EXPECT_TRUE(Black(Image, 796, 358));
    EXPECT_TRUE(White(Image, 797, 358));
    EXPECT_TRUE(Black(Image, 796, 477));
    EXPECT_TRUE(White(Image, 797, 400));
    // Machine 2's first box ends at x = 135 and stands half a row high, from y = 239 up to y = 119.
    EXPECT_TRUE(Black(Image, 135, 200));
    EXPECT_TRUE(White(Image, 136, 200));
    EXPECT_TRUE(Black(Image, 100, 119));
    EXPECT_TRUE(White(Image, 100, 118));

    // Each label's glyphs lie in its cell: the finish time "7" below the time axis at (790, 480), the machine
    // number "2" in the margin at (5, 229).
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    for (const auto& [X, Y, Text] : { std::tuple{ 790, 480, "7" }, std::tuple{ 5, 229, "2" } }) {
        int Glyph = 0;
        for (int Dy = 0; Dy < Metrics.height(); ++Dy)
            for (int Dx = 0; Dx < Metrics.horizontalAdvance(Text); ++Dx)
                Glyph += Black(Image, X + Dx, Y + Dy) ? 1 : 0;
        EXPECT_GT(Glyph, 3) << Text;
    }
}

TEST(GanttPicture, EmptyScheduleIsWhiteApartFromTheAxis)
{
    ShopModel Model;
    Model.BatchTime = 1;
    const QImage Image = Picture(Model, 812, 498);
    EXPECT_EQ(PixelsOf(Image, Qt::black), Block(25, 10, 26, 478));
    EXPECT_EQ(PixelsOf(Image, Qt::white).size(), 812u * 498u - 468u);
}

TEST(GanttPicture, PlaceholderTextIsAllThereIs)
{
    ShopModel Model;
    InitModel(Model);
    const QImage Image = Picture(Model, 812, 498);
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    const TPixels Cell
        = Block(326, 249, 326 + Metrics.horizontalAdvance("Место для диаграммы Ганта"), 249 + Metrics.height());
    const TPixels Glyphs = PixelsOf(Image, Qt::black);
    EXPECT_GT(Glyphs.size(), 50u);
    EXPECT_TRUE(std::includes(Cell.begin(), Cell.end(), Glyphs.begin(), Glyphs.end()));
}

TEST(GanttPicture, ImageCanBeSavedWhileTheCanvasLives)
{
    // The command-line companion saves the picture before its canvas goes out of scope.
    ShopModel Model;
    FillWorkedExample(Model);
    QImage Image(812, 498, QImage::Format_RGB32);
    QByteArray Png;
    {
        TQtCanvas Canvas(Image);
        DrawGanttChart(Canvas, Model, 812, 498);
        QBuffer Buffer(&Png);
        ASSERT_TRUE(Image.save(&Buffer, "PNG"));
    }
    const QImage Saved = QImage::fromData(Png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Saved, Image);
    EXPECT_EQ(Saved, Picture(Model, 812, 498));
}
