// The windows on a screen of twice the density: Qt is told so before the application starts, as a user's
// desktop tells it with QT_SCALE_FACTOR=2.

#include "ProgramFixture.h"

#include "GanttChart.h"

#include <QtGlobal>

namespace {

// Runs before main, and so before the application object that reads it.
const bool DoubleDensity = qputenv("QT_SCALE_FACTOR", "2");

TEST_F(ProgramTest, AtRatioTwoTheChartHasTheDevicesPixelsAndTheSameLogicalGeometry)
{
    ASSERT_TRUE(DoubleDensity);
    Start();
    TypeWorkedExample();
    Click(Form1->Button1);
    ASSERT_TRUE(Form2->isVisible());
    TImage* Image = Form2->Image1;
    ASSERT_EQ(Image->devicePixelRatioF(), 2.0);
    EXPECT_EQ(Image->size(), QSize(812, 498));
    const QImage& Picture = Image->Picture();
    EXPECT_EQ(Picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(Picture.size(), QSize(2 * 812, 2 * 498));

    // Every box edge lies where it lies at ratio 1, each logical pixel a 2 x 2 block of device pixels.
    const std::vector<TGanttBox> Edges = GanttBoxes(Shop, 812, 498);
    ASSERT_FALSE(Edges.empty());
    for (const TGanttBox& Box : Edges) {
        const int X = (Box.Rect.Left + Box.Rect.Right) / 2;
        for (int Dy = 0; Dy < 2; ++Dy)
            for (int Dx = 0; Dx < 2; ++Dx) {
                EXPECT_EQ(Picture.pixelColor(2 * X + Dx, 2 * Box.Rect.Top + Dy), Qt::black);
                EXPECT_EQ(Picture.pixelColor(2 * X + Dx, 2 * Box.Rect.Top - 2 + Dy), Qt::white);
            }
    }
}

} // namespace
