#include "ChartPlacement.h"
#include "RectChecks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(PlotX, LaysValuesAcrossThePlotRoundedToTheNearestPixel)
{
    struct Case {
        TRect Plot;
        int Span;
        long long Value;
        int X;
    };
    const Case Cases[] = {
        { { 10, 0, 110, 5 }, 7, 0, 10 }, // 0 at the left
        { { 10, 0, 110, 5 }, 7, 7, 110 }, // the span at the right
        { { 10, 0, 110, 5 }, 7, 1, 24 }, // 24.29
        { { 10, 0, 110, 5 }, 7, 2, 39 }, // 38.57
        { { 10, 0, 110, 5 }, 8, 1, 23 }, // 22.5: halves away from 0
        { { 10, 0, 110, 5 }, 8, -1, -3 }, // -2.5
        { { 10, 0, 110, 5 }, 7, 14, 210 }, // beyond the span, on the same scale
        { { 10, 0, 10, 5 }, 1, 5, 10 }, // a plot of no width
        { { 0, 0, 2000, 5 }, 1, 1'000'000'000'000LL, FarAway },
        { { 0, 0, 2000, 5 }, 1, -1'000'000'000'000LL, -FarAway },
        { { 100, 0, 1100, 5 }, 2'000'000'000, 1'999'999'999, 1100 }, // 1099.9999995
    };
    for (const Case& C : Cases)
        EXPECT_EQ(PlotX(C.Plot, C.Span, C.Value), C.X) << Show(C.Plot) << " span " << C.Span << " value " << C.Value;
}

TEST(TTextPlacer, PlacesATextOnlyWhenItIsNotEmptyAndItsCellLiesInsideThePicture)
{
    struct Case {
        int X;
        int Y;
        std::string Text;
        TSize Size;
        bool Placed;
    };
    const Case Cases[] = {
        { 0, 0, "1", { 10, 13 }, true }, { 90, 37, "1", { 10, 13 }, true }, // the bottom right corner
        { 91, 0, "1", { 10, 13 }, false }, { 0, 38, "1", { 10, 13 }, false }, { -1, 0, "1", { 10, 13 }, false },
        { 0, -1, "1", { 10, 13 }, false }, { 0, 0, "", { 10, 13 }, false },
        { 0, 0, "Станок 1", { 101, 13 }, false }, // wider than the picture
    };
    for (const Case& C : Cases) {
        std::vector<TChartText> Texts;
        TTextPlacer Placer(100, 50, Texts);
        const TColour Ink{ 1, 2, 3 };
        const TColour Background{ 4, 5, 6 };
        EXPECT_EQ(Placer.Place(C.X, C.Y, C.Text, C.Size, Ink, Background), C.Placed) << C.X << ", " << C.Y;
        ASSERT_EQ(Texts.size(), C.Placed ? 1u : 0u);
        if (C.Placed) {
            EXPECT_EQ(Texts[0].Cell, (TRect{ C.X, C.Y, C.X + C.Size.Width, C.Y + C.Size.Height }));
            EXPECT_EQ(Texts[0].Text, C.Text);
            EXPECT_EQ(Texts[0].Ink, Ink);
            EXPECT_EQ(Texts[0].Background, Background);
        }
    }
}

TEST(TTextPlacer, ATextGivesWayToOneTakenBeforeButMayMeetItEdgeToEdge)
{
    struct Case {
        int X;
        int Y;
        int Width;
        bool Placed;
    };
    // The first text's cell is (10, 10)-(30, 23).
    const Case Cases[] = {
        { 29, 10, 20, false }, // one column shared
        { 30, 10, 20, true }, // side by side
        { 0, 10, 11, false }, { 0, 10, 10, true }, { 10, 22, 20, false }, // one row shared
        { 10, 23, 20, true }, // one under the other
        { 15, 12, 2, false }, // inside it
        { 0, 0, 100, false }, // across it
    };
    for (const Case& C : Cases) {
        std::vector<TChartText> Texts;
        TTextPlacer Placer(200, 100, Texts);
        ASSERT_TRUE(Placer.Place(10, 10, "first", { 20, 13 }, clBlack, clWhite));
        EXPECT_EQ(Placer.Place(C.X, C.Y, "second", { C.Width, 13 }, clBlack, clWhite), C.Placed)
            << C.X << ", " << C.Y << " width " << C.Width;
    }
}

TEST(TTextPlacer, ATextThatGivesWayLeavesNoTraceAndAReservedPlaceKeepsTextsOff)
{
    std::vector<TChartText> Texts;
    TTextPlacer Placer(200, 100, Texts);
    ASSERT_TRUE(Placer.Place(10, 10, "first", { 20, 13 }, clBlack, clWhite));
    EXPECT_FALSE(Placer.Place(25, 10, "refused", { 20, 13 }, clBlack, clWhite));
    // Where only the refused text would have been.
    EXPECT_TRUE(Placer.Place(35, 10, "third", { 20, 13 }, clBlack, clWhite));
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[1].Text, "third");

    // A reserved place may reach outside the picture; it is no text.
    Placer.Reserve({ -50, -50, 5, 8 });
    EXPECT_FALSE(Placer.Place(0, 0, "corner", { 6, 6 }, clBlack, clWhite));
    EXPECT_FALSE(Placer.Place(4, 7, "corner", { 6, 6 }, clBlack, clWhite));
    EXPECT_TRUE(Placer.Place(5, 0, "beside", { 4, 6 }, clBlack, clWhite));
    EXPECT_TRUE(Placer.Place(0, 8, "under", { 4, 2 }, clBlack, clWhite));
    EXPECT_EQ(Texts.size(), 4u);
}

// Many texts of every length, some crossing much of the picture, in small and large pictures, with places
// reserved across the edges: the placer takes exactly those that a check against every cell taken so far would.
TEST(TTextPlacer, DecidesAsACheckAgainstEveryCellTakenWouldInPicturesOfAnySize)
{
    std::mt19937 Random(20240611);
    const auto Below = [&](int Bound) { return static_cast<int>(Random() % static_cast<unsigned>(Bound)); };
    for (const TSize Picture : { TSize{ 120, 90 }, TSize{ 812, 498 }, TSize{ 9000, 7000 }, TSize{ 40000, 300 } }) {
        std::vector<TChartText> Texts;
        TTextPlacer Placer(Picture.Width, Picture.Height, Texts);
        std::vector<TRect> Taken;
        for (int I = 0; I < 3; ++I) {
            const int Left = Below(Picture.Width) - Picture.Width / 4;
            const int Top = Below(Picture.Height) - Picture.Height / 4;
            const TRect Reserved{ Left, Top, Left + 1 + Below(Picture.Width / 3), Top + 1 + Below(Picture.Height / 3) };
            Placer.Reserve(Reserved);
            Taken.push_back(Reserved);
        }
        int Placed = 0;
        for (int I = 0; I < 3000; ++I) {
            // Mostly numbers; now and then a text across a good part of the picture.
            const int Width = I % 50 == 0 ? 1 + Below(Picture.Width) : 1 + Below(60);
            const TSize Size{ Width, 1 + Below(20) };
            const int X = Below(Picture.Width + 20) - 10;
            const int Y = Below(Picture.Height + 20) - 10;
            const TRect Cell{ X, Y, X + Size.Width, Y + Size.Height };
            bool Free = Inside(Cell, { 0, 0, Picture.Width, Picture.Height });
            for (const TRect& Other : Taken)
                Free = Free && !Overlap(Cell, Other);
            ASSERT_EQ(Placer.Place(X, Y, "7", Size, clBlack, clWhite), Free)
                << Picture.Width << " x " << Picture.Height << ": " << Show(Cell);
            if (Free) {
                Taken.push_back(Cell);
                ++Placed;
            }
        }
        EXPECT_EQ(static_cast<int>(Texts.size()), Placed);
        EXPECT_GT(Placed, 10) << "the texts should not all give way";
    }
}
