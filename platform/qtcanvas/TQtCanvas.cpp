#include "TQtCanvas.h"

#include "FileSystem.h"
#include "StandInFace.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

// A text laid out once: its glyphs placed, and the width of its opaque cell.
struct TLabel {
    QStaticText Text;
    int Width = 0;
};

// Laying a text out costs many times more than painting it, and every redraw paints the same numbers again, so
// each thread keeps the texts it has laid out. The cache starts afresh when it grows large, and empties before
// the application goes, as its fonts cannot outlive the application.
thread_local std::unordered_map<std::string, TLabel> LabelCache;

void ForgetLabels()
{
    LabelCache.clear();
}

const TLabel& LaidOut(const std::string& Text, const QFont& Font, const QFontMetrics& Metrics)
{
    if (const auto Found = LabelCache.find(Text); Found != LabelCache.end())
        return Found->second;
    if (LabelCache.size() >= 4096)
        LabelCache.clear();
    if (LabelCache.empty()) {
        qRemovePostRoutine(ForgetLabels);
        qAddPostRoutine(ForgetLabels);
    }
    const QString String = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    TLabel Label{ QStaticText(String), Metrics.horizontalAdvance(String) };
    Label.Text.setTextFormat(Qt::PlainText);
    Label.Text.prepare(QTransform(), Font);
    return LabelCache.emplace(Text, std::move(Label)).first->second;
}

// The installed stand-in for the laid-out face, looked up once. The laid-out name is made to mean it too; asking
// for the face by its real name spares Qt a search for fallbacks per font, which is most of what text costs at
// a start.
const QString& DefaultFace()
{
    static const QString Face = [] {
        const QString Found = QString::fromStdString(StandInFace(
            [](const std::string& Family) { return QFontDatabase::hasFamily(QString::fromStdString(Family)); }));
        QFont::insertSubstitution(LaidOutFace, Found);
        return Found;
    }();
    return Face;
}

QColor ToQColor(const TColour& Colour)
{
    return QColor(Colour.Red, Colour.Green, Colour.Blue);
}

// A pen this wide covers any picture; wider ones paint the same.
constexpr int WidestPen = 1 << 16;

} // namespace

struct TQtCanvas::TImpl {
    // On an image of a high-density screen the bounds and every call are in logical pixels; the painter
    // scales them to the device's pixels.
    explicit TImpl(QImage& Image)
        : Bounds(QPoint(0, 0), Image.deviceIndependentSize().toSize())
        , Font(DefaultFont())
        , Metrics(Font)
    {
        // A null image (a picture of no pixels) takes no painter; every call then paints nothing.
        if (Image.isNull() || !Painter.begin(&Image))
            return;
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setRenderHint(QPainter::TextAntialiasing, false);
        Painter.setPen(QPen(QColor(Qt::black), 1, Qt::SolidLine));
        Painter.setBrush(QColor(Qt::white));
        Painter.setFont(Font);
    }

    // Fills the pixels from (Left, Top) to (Right, Bottom), both included, clipped to the image.
    void Fill(long long Left, long long Top, long long Right, long long Bottom, const QColor& Colour)
    {
        Left = std::max(Left, 0LL);
        Top = std::max(Top, 0LL);
        Right = std::min(Right, static_cast<long long>(Bounds.width()) - 1);
        Bottom = std::min(Bottom, static_cast<long long>(Bounds.height()) - 1);
        if (Left > Right || Top > Bottom)
            return;
        Painter.fillRect(QRect(static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right - Left + 1),
                             static_cast<int>(Bottom - Top + 1)),
            Colour);
    }

    // Paints the pixels from From up to To, without To, along row or column At, each widened to the pen's square.
    void Span(long long From, long long To, long long At, bool Vertical, const TPen& Pen)
    {
        if (From == To)
            return;
        const long long Width = std::clamp(Pen.Width, 1, WidestPen);
        const long long Before = (Width - 1) / 2;
        const long long After = Width / 2;
        const long long Low = (From < To ? From : To + 1) - Before;
        const long long High = (From < To ? To - 1 : From) + After;
        if (Vertical)
            Fill(At - Before, Low, At + After, High, ToQColor(Pen.Colour));
        else
            Fill(Low, At - Before, High, At + After, ToQColor(Pen.Colour));
    }

    // Steps from (X0, Y0) towards (X1, Y1) one pixel at a time, painting each pixel but the last as the pen's
    // square.
    void Slanted(int X0, int Y0, int X1, int Y1, const TPen& Pen)
    {
        const long long Dx = std::llabs(static_cast<long long>(X1) - X0);
        const long long Dy = -std::llabs(static_cast<long long>(Y1) - Y0);
        const int Width = std::clamp(Pen.Width, 1, WidestPen);
        const QColor Colour = ToQColor(Pen.Colour);
        // Past this length a line crosses any picture many times over; Qt clips it then, end point and all.
        constexpr long long Longest = 1 << 16;
        if (Dx > Longest || -Dy > Longest) {
            Painter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::SquareCap));
            Painter.drawLine(X0, Y0, X1, Y1);
            return;
        }
        const long long Before = (Width - 1) / 2;
        const long long After = Width / 2;
        const int StepX = X0 < X1 ? 1 : -1;
        const int StepY = Y0 < Y1 ? 1 : -1;
        long long Error = Dx + Dy;
        int X = X0;
        int Y = Y0;
        while (X != X1 || Y != Y1) {
            if (Width == 1) {
                if (Bounds.contains(X, Y))
                    Painter.fillRect(X, Y, 1, 1, Colour);
            } else {
                Fill(X - Before, Y - Before, X + After, Y + After, Colour);
            }
            const long long Twice = 2 * Error;
            if (Twice >= Dy) {
                Error += Dy;
                X += StepX;
            }
            if (Twice <= Dx) {
                Error += Dx;
                Y += StepY;
            }
        }
    }

    const QRect Bounds;
    const QFont Font;
    const QFontMetrics Metrics;
    QPainter Painter;
    // The current position.
    int PosX = 0;
    int PosY = 0;
};

TQtCanvas::TQtCanvas(QImage& Image)
    : FImpl(std::make_unique<TImpl>(Image))
{ }

TQtCanvas::~TQtCanvas() = default;

QFont TQtCanvas::DefaultFont()
{
    QFont Font(DefaultFace());
    Font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    Font.setPixelSize(11);
    Font.setWeight(QFont::Normal);
    Font.setStyle(QFont::StyleNormal);
    return Font;
}

void TQtCanvas::FillRect(const TRect& Rect)
{
    if (!FImpl->Painter.isActive())
        return;
    // Right and Bottom lie outside the rectangle; an empty or inverted one fills nothing.
    FImpl->Fill(Rect.Left, Rect.Top, static_cast<long long>(Rect.Right) - 1, static_cast<long long>(Rect.Bottom) - 1,
        ToQColor(Brush.Colour));
}

void TQtCanvas::MoveTo(int X, int Y)
{
    FImpl->PosX = X;
    FImpl->PosY = Y;
}

void TQtCanvas::LineTo(int X, int Y)
{
    TImpl& I = *FImpl;
    if (I.Painter.isActive()) {
        if (Y == I.PosY)
            I.Span(I.PosX, X, Y, false, Pen);
        else if (X == I.PosX)
            I.Span(I.PosY, Y, X, true, Pen);
        else
            I.Slanted(I.PosX, I.PosY, X, Y, Pen);
    }
    I.PosX = X;
    I.PosY = Y;
}

void TQtCanvas::TextOut(int X, int Y, const std::string& Text)
{
    TImpl& I = *FImpl;
    if (!I.Painter.isActive() || Text.empty())
        return;
    const TLabel& Label = LaidOut(Text, I.Font, I.Metrics);
    // The cell is the text's advance wide and the font's height high, in the brush colour, so the label hides
    // whatever lies under it; the glyphs go in with the cell's top-left at the point, in the painter's pen.
    I.Painter.fillRect(QRect(X, Y, Label.Width, I.Metrics.height()), ToQColor(Brush.Colour));
    const QColor Ink = ToQColor(Font.Colour);
    if (I.Painter.pen().color() != Ink || I.Painter.pen().width() != 1)
        I.Painter.setPen(QPen(Ink, 1, Qt::SolidLine));
    I.Painter.drawStaticText(X, Y, Label.Text);
}

TSize TQtCanvas::TextExtent(const std::string& Text) const
{
    if (Text.empty())
        return {};
    return { LaidOut(Text, FImpl->Font, FImpl->Metrics).Width, FImpl->Metrics.height() };
}

bool WritePngFile(const QImage& Picture, const std::string& Path)
{
    QByteArray Png;
    QBuffer Buffer(&Png);
    return Buffer.open(QIODevice::WriteOnly) && Picture.save(&Buffer, "PNG")
        && ReplaceChosenFile(Path, std::string_view(Png.constData(), static_cast<size_t>(Png.size())));
}
