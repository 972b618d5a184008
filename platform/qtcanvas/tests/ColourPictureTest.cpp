#include "ColourChart.h"
#include "PartColours.h"
#include "PixelSets.h"
#include "TQtCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

QColor Colour(const TColour& C)
{
    return QColor(C.Red, C.Green, C.Blue);
}

// Machine 1: part 1 from 0 to 3, part 2 from 3 to 7; machine 2: part 2 from 0 to 1, part 1 from 3 to 5.
TSchedule SmallSchedule()
{
    TSchedule Schedule;
    Schedule.Machines[0] = { { 0, 0, 3 }, { 1, 3, 7 } };
    Schedule.Machines[1] = { { 1, 0, 1 }, { 0, 3, 5 } };
    return Schedule;
}

} // namespace

TEST(ColourPicture, BoxesOutlinesAndTheDropMarkerPaintTheirPixels)
{
    TColourChartOptions Options;
    Options.Critical = { { 0, 1 } };
    Options.Drop = TDropMarker{ 1, 250 };
    QImage Image = Filled(812, 498, Qt::red);
    std::optional<TColourLayout> Layout;
    {
        TQtCanvas Canvas(Image);
        Layout = DrawColourChart(Canvas, SmallSchedule(), Options, 812, 498);
    }
    EXPECT_TRUE(PixelsOf(Image, Qt::red).empty()) << "the background covers the picture";
    for (const TColourBox& Box : Layout->Boxes()) {
        const TRect& R = Box.Rect;
        const TPixels All = Block(R.Left, R.Top, R.Right, R.Bottom);
        const TPixels Inner = Block(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3);
        TPixels Band;
        std::set_difference(All.begin(), All.end(), Inner.begin(), Inner.end(), std::inserter(Band, Band.end()));
        // A critical box's outer three pixels are black all round; any other box is its part's colour there.
        const QColor Edge = Box.Critical ? QColor(Qt::black) : Colour(PartColour(Box.Part));
        int Wrong = 0;
        for (const auto& [X, Y] : Band)
            Wrong += Image.pixelColor(X, Y) != Edge;
        EXPECT_EQ(Wrong, 0) << Box.Machine << "/" << Box.Index;
        EXPECT_EQ(Image.pixelColor(R.Left + 3, R.Top + 3), Colour(PartColour(Box.Part)));
        // The pixel after the box is the row's, not the box's.
        EXPECT_NE(Image.pixelColor(R.Right, R.Top), Colour(PartColour(Box.Part)));
        // The number is in the colour that contrasts with the fill.
        ASSERT_TRUE(Box.ShowsNumber);
        EXPECT_FALSE(PixelsOf(
            Image.copy(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), Colour(TextColourOn(PartColour(Box.Part))))
                         .empty());
    }
    const TRect& Bar = *Layout->DropBar();
    const TPixels Dark = PixelsOf(Image.copy(Bar.Left, Bar.Top, 3, Bar.Bottom - Bar.Top), QColor(0x26, 0x26, 0x26));
    EXPECT_EQ(Dark.size(), static_cast<size_t>(3 * (Bar.Bottom - Bar.Top)));
}

TEST(ColourPicture, AtRatioTwoKeepsItsGeometryAndDrawsItsTextsAtTheDevicesResolution)
{
    TSchedule Schedule = SmallSchedule();
    Schedule.Machines[4] = { { 9, 0, 5 }, { 2, 5, 5 } };
    TColourChartOptions Options;
    Options.Critical = { { 0, 1 } };
    Options.Drop = TDropMarker{ 4, 400 };
    const auto Draw = [&](int Ratio, std::vector<TChartText>* Texts) {
        QImage Image = Filled(812 * Ratio, 498 * Ratio, Qt::red);
        Image.setDevicePixelRatio(Ratio);
        TQtCanvas Canvas(Image);
        const TColourLayout Layout = DrawColourChart(Canvas, Schedule, Options, 812, 498);
        if (Texts)
            *Texts = Layout.Texts();
        return Image;
    };
    std::vector<TChartText> Texts;
    const QImage One = Draw(1, &Texts);
    const QImage Two = Draw(2, nullptr);
    const QImage Expected = One.scaled(812 * 2, 498 * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_FALSE(Texts.empty());

    // Outside the texts every pixel is the picture's pixel doubled: no line, box or outline blurs or shifts.
    const auto InAText = [&](int X, int Y) {
        for (const TChartText& Text : Texts)
            if (X / 2 >= Text.Cell.Left && X / 2 < Text.Cell.Right && Y / 2 >= Text.Cell.Top
                && Y / 2 < Text.Cell.Bottom)
                return true;
        return false;
    };
    int Differing = 0;
    for (int Y = 0; Y < Two.height(); ++Y)
        for (int X = 0; X < Two.width(); ++X)
            if (!InAText(X, Y) && Two.pixel(X, Y) != Expected.pixel(X, Y))
                ++Differing;
    EXPECT_EQ(Differing, 0);

    // Each text is drawn anew in the device's pixels, not as its small picture enlarged.
    int Redrawn = 0;
    for (const TChartText& Text : Texts) {
        const QRect Device(Text.Cell.Left * 2, Text.Cell.Top * 2, (Text.Cell.Right - Text.Cell.Left) * 2,
            (Text.Cell.Bottom - Text.Cell.Top) * 2);
        Redrawn += Two.copy(Device) != Expected.copy(Device);
    }
    EXPECT_EQ(Redrawn, static_cast<int>(Texts.size()));
}
