#include "TPainterCanvas.h"

#include "TQtCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(const TColour& Colour)
{
    return QColor(Colour.Red, Colour.Green, Colour.Blue);
}

QString ToQString(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The chart's face measured on the painter's device, so the cell of a text fits the glyphs drawn there.
QFont FontFor(QPainter& Painter)
{
    QFont Font = TQtCanvas::DefaultFont();
    // On paper the glyphs are outlines; the screen's pixel rendering means nothing there.
    Font.setStyleStrategy(QFont::PreferDefault);
    return QFont(Font, Painter.device());
}

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& Painter)
    : FPainter(Painter)
    , FFont(FontFor(Painter))
    , FMetrics(FFont, Painter.device())
{ }

void TPainterCanvas::FillRect(const TRect& Rect)
{
    if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top)
        return;
    FPainter.fillRect(QRectF(Rect.Left, Rect.Top, static_cast<double>(Rect.Right) - Rect.Left,
                          static_cast<double>(Rect.Bottom) - Rect.Top),
        ToQColor(Brush.Colour));
}

void TPainterCanvas::MoveTo(int X, int Y)
{
    FPosX = X;
    FPosY = Y;
}

void TPainterCanvas::LineTo(int X, int Y)
{
    const double Width = std::max(Pen.Width, 1);
    // The pen's square around each pixel: (Width - 1) / 2 before it and the rest after, as on screen.
    const double Before = std::floor((Width - 1) / 2);
    const QColor Colour = ToQColor(Pen.Colour);
    if (X == FPosX && Y == FPosY) {
        // A line of no length paints nothing.
    } else if (Y == FPosY || X == FPosX) {
        // The squares from the current position up to (X, Y), that one left out.
        const bool Vertical = X == FPosX;
        const double From = Vertical ? FPosY : FPosX;
        const double To = Vertical ? Y : X;
        const double Low = (From < To ? From : To + 1) - Before;
        const double Length = std::abs(To - From) + Width - 1;
        const double Across = (Vertical ? X : Y) - Before;
        FPainter.fillRect(Vertical ? QRectF(Across, Low, Width, Length) : QRectF(Low, Across, Length, Width), Colour);
    } else {
        FPainter.save();
        FPainter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::FlatCap));
        FPainter.drawLine(QPointF(FPosX + 0.5, FPosY + 0.5), QPointF(X + 0.5, Y + 0.5));
        FPainter.restore();
    }
    FPosX = X;
    FPosY = Y;
}

void TPainterCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (Text.empty())
        return;
    const QString String = ToQString(Text);
    FPainter.fillRect(QRectF(X, Y, FMetrics.horizontalAdvance(String), FMetrics.height()), ToQColor(Brush.Colour));
    FPainter.save();
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(Font.Colour));
    FPainter.drawText(QPointF(X, Y + FMetrics.ascent()), String);
    FPainter.restore();
}

TSize TPainterCanvas::TextExtent(const std::string& Text) const
{
    if (Text.empty())
        return {};
    return { static_cast<int>(std::ceil(FMetrics.horizontalAdvance(ToQString(Text)))),
        static_cast<int>(std::ceil(FMetrics.height())) };
}
