// The windows on a screen of twice the density: Qt is told so before the application starts, as a user's
// desktop tells it with QT_SCALE_FACTOR=2.

#include "ProgramFixture.h"

#include "GanttChart.h"
#include "TBestForm.h"
#include "TQtCanvas.h"
#include "TTraceForm.h"

#include <QtGlobal>

#include <vector>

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

// Outside the texts every device pixel of a window's picture is the pixel of its drawing at ratio 1, doubled, so
// no box, line or outline blurs or shifts; the texts are drawn at the device's resolution, not enlarged.
void ExpectSharp(const TChartWindow* Window, const std::vector<TRect>& Texts)
{
    const QImage& Two = Window->Image1->Picture();
    const int Width = Window->Image1->width();
    const int Height = Window->Image1->height();
    ASSERT_EQ(Two.devicePixelRatio(), 2.0);
    ASSERT_EQ(Two.size(), QSize(2 * Width, 2 * Height));
    QImage One(Width, Height, QImage::Format_RGB32);
    {
        TQtCanvas Canvas(One);
        Window->DrawPicture(Canvas, Width, Height);
    }
    const auto InAText = [&](int X, int Y) {
        for (const TRect& Cell : Texts)
            if (X >= Cell.Left && X < Cell.Right && Y >= Cell.Top && Y < Cell.Bottom)
                return true;
        return false;
    };
    int Differing = 0;
    int Coloured = 0;
    int TextsRedrawn = 0;
    for (int Y = 0; Y < Two.height(); ++Y)
        for (int X = 0; X < Two.width(); ++X) {
            const QRgb Doubled = One.pixel(X / 2, Y / 2);
            if (InAText(X / 2, Y / 2)) {
                TextsRedrawn += Two.pixel(X, Y) != Doubled;
                continue;
            }
            Differing += Two.pixel(X, Y) != Doubled;
            Coloured += qRed(Doubled) != qGreen(Doubled) || qGreen(Doubled) != qBlue(Doubled);
        }
    EXPECT_EQ(Differing, 0);
    EXPECT_GT(Coloured, 0) << "the parts' colours";
    EXPECT_GT(TextsRedrawn, 0);
}

TEST_F(ProgramTest, AtRatioTwoTheAddedWindowsDrawTheirColourChartsSharp)
{
    Start();
    TypeWorkedExample();
    Click(Form1->Button1);
    ASSERT_TRUE(Form2->isVisible());

    Form2->ShowTrace();
    TTraceForm* Trace = Form2->TraceWindow();
    ASSERT_TRUE(Trace);
    Trace->GoToCycle(1);
    std::vector<TRect> Texts;
    const TColourLayout TraceLayout = Trace->ChartLayout(Trace->Image1->width(), Trace->Image1->height());
    for (const TChartText& Text : TraceLayout.Texts())
        Texts.push_back(Text.Cell);
    ExpectSharp(Trace, Texts);

    Form2->StartBestSearch();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 30000));
    const TBestForm* Best = Form2->BestForm();
    const int Width = Best->Image1->width();
    const int Top = Best->ChartTop(Width);
    // The comparison line above the chart is a text too.
    Texts = { { 0, 0, Width, Top } };
    const TColourLayout BestLayout = Best->ChartLayout(Width, Best->Image1->height());
    for (const TChartText& Text : BestLayout.Texts())
        Texts.push_back({ Text.Cell.Left, Text.Cell.Top + Top, Text.Cell.Right, Text.Cell.Bottom + Top });
    ExpectSharp(Best, Texts);
}

} // namespace
