#include "PartColours.h"

#include <algorithm>
#include <array>
#include <cmath>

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

double Linear(std::uint8_t Channel)
{
    const double C = Channel / 255.0;
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

} // namespace

TColour PartColour(int Part)
{
    const int Count = static_cast<int>(Palette.size());
    return Palette[static_cast<std::size_t>((Part % Count + Count) % Count)];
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
