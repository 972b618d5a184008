/*
 * Checks the chart window through the running program, by its visibility and geometry and by
 * pixels read from its picture. Each test starts the program itself, plain or with the worked
 * example, and a click on Form1's Button1 makes the run that brings Form2 up. Lines are tested at
 * exact pixels, text only by whether its area holds something dark.
 */
#include "ProgramFixture.h"

#include <QIcon>

namespace {

// Both edges are inclusive, as QRect's right() is left + width - 1: { 0, 4, 6, 6 } covers x 0 to 5
// and y 4 to 9. An empty area gives false.
bool AnyInk(const QImage& Picture, const QRect& Area)
{
    for (int X = Area.left(); X <= Area.right(); ++X)
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            if (Picture.pixelColor(X, Y).lightness() < 128)
                return true;
    return false;
}

TEST_F(ProgramTest, ChartWindowIsBuiltHiddenWithItsCaptionAndAClientFillingImage)
{
    Start();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->windowTitle(), "Диаграмма Ганта");
    EXPECT_EQ(Form2->size(), QSize(812, 498));
    EXPECT_EQ(Form2->Image1->geometry(), QRect(0, 0, 812, 498));
}

TEST_F(ProgramTest, BeforeTheFirstRunTheMainWindowsResizeDrawsThePlaceholderOnly)
{
    Start();
    const QImage& Picture = Form2->Image1->Picture();
    ASSERT_EQ(Picture.size(), QSize(812, 498));
    // The area is centred across the picture: 326 + 160 / 2 = 406, half of 812.
    EXPECT_TRUE(AnyInk(Picture, { 326, 249, 160, 14 })); // "Место для диаграммы Ганта"
    EXPECT_FALSE(AnyInk(Picture, { 0, 0, 812, 240 })); // no axis
    EXPECT_FALSE(Form2->isVisible());
    Form1->resize(800, 390);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, ResizingTheChartWindowRedrawsTheScheduleAtTheNewSize)
{
    StartWith(WorkedExampleFile);
    Click(Form1->Button1);
    ASSERT_TRUE(Form2->isVisible());
    Form2->resize(412, 220);
    EXPECT_EQ(Form2->Image1->geometry(), QRect(0, 0, 412, 220));
    const QImage& Picture = Form2->Image1->Picture();
    ASSERT_EQ(Picture.size(), QSize(412, 220));
    // The time axis now runs along y = 200 from the vertical axis to x = 397.
    EXPECT_EQ(Picture.pixelColor(200, 200), QColor(Qt::black));
    EXPECT_EQ(Picture.pixelColor(396, 200), QColor(Qt::black));
    EXPECT_EQ(Picture.pixelColor(25, 150), QColor(Qt::black));
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, ClosingTheChartWindowOnlyHidesItUntilTheNextRun)
{
    StartWith(WorkedExampleFile);
    Click(Form1->Button1);
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_TRUE(Form2->close());
    EXPECT_FALSE(Form2->isVisible());
    // Closing must not destroy the form, as the next run shows the same one again.
    ASSERT_NE(Form2, nullptr);
    EXPECT_TRUE(Form1->isVisible());
    ASSERT_TRUE(ShowActive(Form1));
    Click(Form1->Button1);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(ProgramTest, ChartWindowHasItsOwnIconOfAxesAndARisingCurve)
{
    Start();
    EXPECT_FALSE(Form2->windowIcon().isNull());
    const QImage Icon = TForm2::ChartIcon();
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    int Black = 0;
    for (int X = 0; X < 32; ++X)
        for (int Y = 0; Y < 32; ++Y) {
            const QColor C = Icon.pixelColor(X, Y);
            // With just two colours, with no smoothed greys, the exact comparisons below are
            // enough.
            ASSERT_TRUE(C == QColor(Qt::black) || C == QColor(Qt::white)) << X << "," << Y;
            Black += C == QColor(Qt::black);
        }
    // The axes alone take 23 + 23 - 1 = 45 pixels, so the curve and letters must add to them.
    EXPECT_GT(Black, 60);
    EXPECT_LT(Black, 300);
    // The axes meet at (7, 25).
    for (int Y = 3; Y <= 25; ++Y)
        EXPECT_EQ(Icon.pixelColor(7, Y), QColor(Qt::black)) << Y;
    for (int X = 7; X <= 29; ++X)
        EXPECT_EQ(Icon.pixelColor(X, 25), QColor(Qt::black)) << X;
    // The curve: its highest pixel in each column right of the axis climbs fast, then hardly at all.
    auto Top = [&](int X) {
        // Rows count downwards, so a smaller result is higher; a column with nothing above the
        // time axis gives 25.
        for (int Y = 4; Y < 25; ++Y) // below the arrow head
            if (Icon.pixelColor(X, Y) == QColor(Qt::black))
                return Y;
        return 25;
    };
    // The last pair compares columns 27 and 28, so a curve that stopped at 27 would fail here.
    for (int X = 9; X < 28; ++X)
        EXPECT_GE(Top(X), Top(X + 1)) << X;
    EXPECT_GT(Top(8) - Top(13), 8);
    EXPECT_LE(Top(20) - Top(27), 2);
    // The letters y and t stand by the ends of the axes.
    EXPECT_TRUE(AnyInk(Icon, { 0, 4, 6, 6 }));
    EXPECT_TRUE(AnyInk(Icon, { 20, 27, 6, 5 }));
}

} // namespace
