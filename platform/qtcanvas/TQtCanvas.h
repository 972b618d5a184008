#pragma once

// A TCanvas that paints on a QImage pixel-exactly, so a chart is the same picture on every machine: no
// antialiasing, lines that leave their end point unpainted (so a polyline never paints a corner twice), opaque
// text cells in the default font, all in the canvas's pen, brush and font colours.
// It paints while it lives; the image may be read or saved meanwhile, and must outlive it. On an image with a
// device pixel ratio, coordinates are logical pixels and every pixel becomes a block of device pixels.

#include "TCanvas.h"

#include <memory>
#include <string>

class QFont;
class QImage;

class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QImage& Image);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    void FillRect(const TRect& Rect) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    // The text's advance in the default font, and the font's height: the cell TextOut paints.
    TSize TextExtent(const std::string& Text) const override;

    // The face of StandInFace.h at 11 pixels (8 point), without antialiasing, so that every pixel of a chart is the
    // same on any screen and in any saved file. Needs a QGuiApplication.
    static QFont DefaultFont();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Writes Picture as a PNG file at Path (UTF-8), encoded whole in memory first and then written in one piece
// through the platform's writer, so a full disk leaves an earlier file as it was. False when it was not written.
bool WritePngFile(const QImage& Picture, const std::string& Path);
