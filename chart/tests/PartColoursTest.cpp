#include "PartColours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

// CIELAB of an sRGB colour under daylight (D65), where a distance of about 2.3 is the least an eye notices.
std::array<double, 3> Lab(const TColour& Colour)
{
    const auto Linear = [](int Channel) {
        const double C = Channel / 255.0;
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    const double R = Linear(Colour.Red);
    const double G = Linear(Colour.Green);
    const double B = Linear(Colour.Blue);
    const auto F = [](double T) { return T > 216.0 / 24389 ? std::cbrt(T) : (24389.0 / 27 * T + 16) / 116; };
    const double X = F((0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047);
    const double Y = F(0.2126729 * R + 0.7151522 * G + 0.0721750 * B);
    const double Z = F((0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883);
    return { 116 * Y - 16, 500 * (X - Y), 200 * (Y - Z) };
}

double Distance(const TColour& A, const TColour& B)
{
    const auto La = Lab(A);
    const auto Lb = Lab(B);
    return std::hypot(La[0] - Lb[0], La[1] - Lb[1], La[2] - Lb[2]);
}

std::string Hex(const TColour& C)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", C.Red, C.Green, C.Blue);
    return Text;
}

} // namespace

TEST(PartColour, TheFirstTenPartsKeepTheirColourBlindSafeColours)
{
    // Every picture of a shop of up to ten parts keeps its colours.
    const std::string Expected[] = { "#e69f00", "#56b4e9", "#009e73", "#f0e442", "#0072b2", "#d55e00", "#cc79a7",
        "#8e44d8", "#a6d96a", "#99473a" };
    for (int Part = 0; Part < 10; ++Part) {
        EXPECT_EQ(Hex(PartColour(Part)), Expected[Part]) << "part " << Part + 1;
        // No part has a negative number; should one come, it still gets a colour of the ten.
        EXPECT_EQ(Hex(PartColour(Part - 10)), Expected[Part]) << Part - 10;
    }
}

TEST(PartColour, AHundredPartsHaveAHundredColoursWithNeighboursWellApart)
{
    // Measured in CIELAB: any two of the hundred at least 10 apart (plainly different side by side), and parts
    // with neighbouring numbers, which stand side by side in the legend, at least 20 apart.
    for (int A = 0; A < 100; ++A) {
        for (int B = 0; B < A; ++B)
            EXPECT_GE(Distance(PartColour(A), PartColour(B)), 10.0)
                << "parts " << B + 1 << " and " << A + 1 << ": " << Hex(PartColour(B)) << ", " << Hex(PartColour(A));
        if (A > 0) {
            EXPECT_GE(Distance(PartColour(A), PartColour(A - 1)), 20.0) << "parts " << A << " and " << A + 1;
        }
    }
}

TEST(PartColour, AThousandPartsShareNoColourAndNeighboursStayApart)
{
    std::set<std::string> Seen;
    for (int Part = 0; Part < 1000; ++Part) {
        EXPECT_TRUE(Seen.insert(Hex(PartColour(Part))).second) << "part " << Part + 1 << ": " << Hex(PartColour(Part));
        if (Part > 0) {
            EXPECT_GE(Distance(PartColour(Part), PartColour(Part - 1)), 20.0)
                << "parts " << Part << " and " << Part + 1;
        }
    }
}

TEST(PartColour, EveryPartsBoxStandsOutAndCarriesTheCriticalOutline)
{
    for (int Part = 0; Part < 1000; ++Part) {
        // Boxes stand out from the white picture and carry the black outline of a critical operation.
        EXPECT_GT(ContrastRatio(PartColour(Part), clWhite), 1.2) << Part;
        EXPECT_GT(ContrastRatio(PartColour(Part), clBlack), 3.0) << Part;
    }
}

TEST(PartColour, NumbersOnEveryPartColourReadWell)
{
    for (int Part = 0; Part < 1000; ++Part) {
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
