#include "PartColours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::array<TColour, 10> Palette = { {
    { 0xE6, 0x9F, 0x00 }, // orange
    { 0x56, 0xB4, 0xE9 }, // sky blue
    { 0x00, 0x9E, 0x73 }, // bluish green
    { 0xF0, 0xE4, 0x42 }, // yellow
    { 0x00, 0x72, 0xB2 }, // blue
    { 0xD5, 0x5E, 0x00 }, // vermillion
    { 0xCC, 0x79, 0xA7 }, // reddish purple
    { 0x8E, 0x44, 0xD8 }, // violet
    { 0xA6, 0xD9, 0x6A }, // light green
    { 0x99, 0x47, 0x3A }, // brick
} };

// Parts 11 to 100, picked one at a time among the colours of sixteen levels a channel that carry a black outline,
// stand out from the white picture and are no grey: each the farthest in perceived colour (CIEDE2000) from every
// colour before it, the two just before it counting at half their distance.
constexpr std::array<std::uint32_t, 90> Further = {
    0xCCCCFF, 0x557700, 0xBB1177, 0x00EEEE, 0xFFAA88, 0x8888FF, 0x007777, 0xFF4455, 0x997711, //
    0x00EEAA, 0xFF00FF, 0xEECC99, 0x22AA00, 0xFFAAFF, 0x666699, 0x889966, 0xFFAABB, 0x0055FF, //
    0x55AAAA, 0xAAAA11, 0xBB7766, 0x007744, 0x99CCAA, 0xFF0088, 0xDD1100, 0xBB9966, 0x9988BB, //
    0xCC0044, 0x886644, 0xFF8822, 0x885588, 0x55DDFF, 0x00EE00, 0x995566, 0xBB77EE, 0x2288FF, //
    0xBBBB88, 0xCC22BB, 0x0088AA, 0xAA4400, 0xFF7755, 0x99BBFF, 0x666633, 0xCC6677, 0x44CC66, //
    0x888822, 0xFFCC44, 0xFF8888, 0xBB7722, 0xEE77DD, 0x008811, 0xEEAA66, 0xCCAAFF, 0x00CCAA, //
    0xBB9922, 0x9966BB, 0x558855, 0x88BB00, 0x7766EE, 0xBB5588, 0x448877, 0xEEBBDD, 0xCC5544, //
    0x66AA66, 0xCC99CC, 0xBBDD00, 0xFF4400, 0xFF6699, 0x7788BB, 0x776600, 0xBB44FF, 0xDDCC77, //
    0x77CCCC, 0xEE44BB, 0x779933, 0xBB8866, 0x4466BB, 0xCCDDAA, 0xAA6633, 0xDD8899, 0x00AACC, //
    0x996655, 0x998855, 0x6655BB, 0x99BB77, 0xAAAADD, 0xFF99CC, 0x9933AA, 0x0099DD, 0xFFCCAA, //
};

constexpr double Pi = 3.14159265358979323846;

// The light a channel's value gives on an sRGB screen, worked out once for each of its 256 values: the chart asks
// for it for every box it numbers.
double Linear(std::uint8_t Channel)
{
    static const std::array<double, 256> Table = [] {
        std::array<double, 256> Values{};
        for (std::size_t V = 0; V < Values.size(); ++V) {
            const double C = static_cast<double>(V) / 255.0;
            Values[V] = C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
        }
        return Values;
    }();
    return Table[Channel];
}

std::uint8_t Encoded(double Linear)
{
    const double C = std::clamp(Linear, 0.0, 1.0);
    const double Encoded = C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(Encoded * 255));
}

// A colour of the given lightness, chroma and hue in the Oklab space, where equal steps look equal; the chroma
// shrinks until the colour is one a screen shows.
TColour FromOklch(double Lightness, double Chroma, double HueDegrees)
{
    std::array<double, 3> Rgb{};
    for (int Try = 0; Try < 40; ++Try, Chroma *= 0.9) {
        const double A = Chroma * std::cos(HueDegrees * Pi / 180);
        const double B = Chroma * std::sin(HueDegrees * Pi / 180);
        const double L = std::pow(Lightness + 0.3963377774 * A + 0.2158037573 * B, 3);
        const double M = std::pow(Lightness - 0.1055613458 * A - 0.0638541728 * B, 3);
        const double S = std::pow(Lightness - 0.0894841775 * A - 1.2914855480 * B, 3);
        Rgb = { 4.0767416621 * L - 3.3077115913 * M + 0.2309699292 * S,
            -1.2684380046 * L + 2.6097574011 * M - 0.3413193965 * S,
            -0.0041960863 * L - 0.7034186147 * M + 1.7076147010 * S };
        if (*std::min_element(Rgb.begin(), Rgb.end()) >= 0 && *std::max_element(Rgb.begin(), Rgb.end()) <= 1)
            break;
    }
    return { Encoded(Rgb[0]), Encoded(Rgb[1]), Encoded(Rgb[2]) };
}

// Beyond a hundred parts: three lightnesses in turn, so that neighbours differ in lightness and by a third of the
// hue circle, and within each lightness hues a golden angle apart, the lightness nudged a little in a cycle of five
// so that no two coincide.
TColour BeyondTheTable(int Part)
{
    constexpr std::array<double, 3> Lightness = { 0.62, 0.74, 0.86 };
    constexpr double GoldenAngle = 137.50776405;
    const int N = Part - static_cast<int>(Palette.size() + Further.size());
    const int Level = N % 3;
    const int Turn = N / 3;
    return FromOklch(Lightness[static_cast<std::size_t>(Level)] + (Turn % 5 - 2) * 0.015, 0.14,
        Turn * GoldenAngle + Level * 120 + 20);
}

} // namespace

TColour PartColour(int Part)
{
    const int Count = static_cast<int>(Palette.size());
    if (Part < Count)
        return Palette[static_cast<std::size_t>((Part % Count + Count) % Count)];
    if (Part < Count + static_cast<int>(Further.size())) {
        const std::uint32_t Rgb = Further[static_cast<std::size_t>(Part - Count)];
        return { static_cast<std::uint8_t>(Rgb >> 16), static_cast<std::uint8_t>(Rgb >> 8),
            static_cast<std::uint8_t>(Rgb) };
    }
    return BeyondTheTable(Part);
}

double RelativeLuminance(const TColour& Colour)
{
    return 0.2126 * Linear(Colour.Red) + 0.7152 * Linear(Colour.Green) + 0.0722 * Linear(Colour.Blue);
}

double ContrastRatio(const TColour& A, const TColour& B)
{
    const double La = RelativeLuminance(A);
    const double Lb = RelativeLuminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

TColour TextColourOn(const TColour& Fill)
{
    return ContrastRatio(clBlack, Fill) >= ContrastRatio(clWhite, Fill) ? clBlack : clWhite;
}
