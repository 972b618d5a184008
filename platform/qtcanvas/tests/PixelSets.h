#pragma once

// Pixels of a test picture gathered into sets, so a test can name exactly which pixels a call painted.

#include <QColor>
#include <QImage>

#include <set>
#include <utility>

using TPixels = std::set<std::pair<int, int>>;

inline QImage Filled(int Width, int Height, QColor Colour)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Colour);
    return Image;
}

// The pixels of the given colour, as (x, y) pairs.
inline TPixels PixelsOf(const QImage& Image, QColor Colour)
{
    TPixels Pixels;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixelColor(X, Y) == Colour)
                Pixels.insert({ X, Y });
    return Pixels;
}

// The pixels of the rectangle from (Left, Top) up to, not including, (Right, Bottom).
inline TPixels Block(int Left, int Top, int Right, int Bottom)
{
    TPixels Pixels;
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            Pixels.insert({ X, Y });
    return Pixels;
}
