#include "PartColours.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

TEST(PartColour, TenDistinctColoursThatRepeatEveryTenParts)
{
    std::set<std::tuple<int, int, int>> Seen;
    for (int Part = 0; Part < 10; ++Part) {
        const TColour Colour = PartColour(Part);
        Seen.insert({ Colour.Red, Colour.Green, Colour.Blue });
        EXPECT_EQ(PartColour(Part + 10), Colour) << Part;
        EXPECT_EQ(PartColour(Part - 10), Colour) << Part;
        // Boxes stand out from the white picture and carry the black outline of a critical operation.
        EXPECT_GT(ContrastRatio(Colour, clWhite), 1.2) << Part;
        EXPECT_GT(ContrastRatio(Colour, clBlack), 3.0) << Part;
    }
    EXPECT_EQ(Seen.size(), 10u);
}

TEST(PartColour, NumbersOnEveryPartColourReadWell)
{
    for (int Part = 0; Part < 10; ++Part) {
        const TColour Fill = PartColour(Part);
        const TColour Text = TextColourOn(Fill);
        EXPECT_GE(ContrastRatio(Text, Fill), 4.5) << "part " << Part + 1;
        const TColour Other = Text == clBlack ? clWhite : clBlack;
        EXPECT_GE(ContrastRatio(Text, Fill), ContrastRatio(Other, Fill)) << "part " << Part + 1;
    }
}

TEST(TextColourOn, ChoosesBlackOrWhiteByLuminance)
{
    struct Case {
        TColour Fill;
        TColour Text;
    };
    const Case Cases[] = {
        { clWhite, clBlack },
        { clBlack, clWhite },
        { { 0xF0, 0xE4, 0x42 }, clBlack }, // yellow
        { { 0x00, 0x72, 0xB2 }, clWhite }, // blue
        { { 0x00, 0x00, 0x80 }, clWhite }, // navy
        { { 0xFF, 0x00, 0x00 }, clBlack }, // pure red: luminance 0.21, nearer black
        // Black and white contrast equally with a grey of luminance 0.179, between 0x75 and 0x76.
        { { 0x75, 0x75, 0x75 }, clWhite },
        { { 0x76, 0x76, 0x76 }, clBlack },
        { { 0x80, 0x80, 0x80 }, clBlack },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TextColourOn(C.Fill), C.Text) << +C.Fill.Red << "," << +C.Fill.Green << "," << +C.Fill.Blue;
}

TEST(ContrastRatio, RunsFromOneToTwentyOneWhateverTheOrder)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(PartColour(3), PartColour(3)), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(clWhite), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(clBlack), 0.0);
    // The sRGB curve: mid-grey 0x77 is about a fifth as bright as white, not half.
    EXPECT_NEAR(RelativeLuminance({ 0x77, 0x77, 0x77 }), 0.184, 0.001);
}
