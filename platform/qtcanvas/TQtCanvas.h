#pragma once

// A TCanvas that paints on a QImage pixel-exactly, so a chart is the same picture on every machine: no
// antialiasing, a 1-pixel black pen whose lines leave their end point unpainted (so a polyline never paints a
// corner twice), a white brush, opaque text cells in the default font.
// It paints while it lives; the image may be read or saved meanwhile, and must outlive it.

#include "TCanvas.h"

#include <memory>

class QFont;
class QImage;
class QString;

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

    // The old platform's default font, "MS Sans Serif" 8 point (11 pixels), with sans-serif faces that have
    // Cyrillic letters standing in where it is missing. Needs a QGuiApplication.
    static QFont DefaultFont();

    // The installed sans face with Cyrillic letters that stands in for "MS Sans Serif", for the canvas and
    // for any window laid out in it; that name itself is made to mean it too. Asking for the face by its
    // real name spares Qt a search for fallbacks per font, which is most of what a start with text costs.
    static QString DefaultFace();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
