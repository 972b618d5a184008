#include "TQtCanvas.h"

#include "StandInFace.h"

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
        Painter.setPen(QPen(Pen, 1, Qt::SolidLine));
        Painter.setBrush(Brush);
        Painter.setFont(Font);
    }

    // Paints the pixels from From up to To, without To, along row or column At, clipped to the image.
    void Span(long long From, long long To, long long At, bool Vertical)
    {
        if (From == To)
            return;
        const long long Across = Vertical ? Bounds.width() : Bounds.height();
        const long long Along = Vertical ? Bounds.height() : Bounds.width();
        if (At < 0 || At >= Across)
            return;
        const long long Low = std::max(From < To ? From : To + 1, 0LL);
        const long long High = std::min(From < To ? To - 1 : From, Along - 1);
        if (Low > High)
            return;
        const int Start = static_cast<int>(Low);
        const int Length = static_cast<int>(High - Low + 1);
        const int Line = static_cast<int>(At);
        Painter.fillRect(Vertical ? QRect(Line, Start, 1, Length) : QRect(Start, Line, Length, 1), Pen);
    }

    // Steps from (X0, Y0) towards (X1, Y1) one pixel at a time, painting each pixel but the last.
    void Slanted(int X0, int Y0, int X1, int Y1)
    {
        const long long Dx = std::llabs(static_cast<long long>(X1) - X0);
        const long long Dy = -std::llabs(static_cast<long long>(Y1) - Y0);
        // Past this length a line crosses any picture many times over; Qt clips it then, end point and all.
        constexpr long long Longest = 1 << 16;
        if (Dx > Longest || -Dy > Longest) {
            Painter.drawLine(X0, Y0, X1, Y1);
            return;
        }
        const int StepX = X0 < X1 ? 1 : -1;
        const int StepY = Y0 < Y1 ? 1 : -1;
        long long Error = Dx + Dy;
        int X = X0;
        int Y = Y0;
        while (X != X1 || Y != Y1) {
            if (Bounds.contains(X, Y))
                Painter.fillRect(X, Y, 1, 1, Pen);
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
    const QColor Pen = Qt::black;
    const QColor Brush = Qt::white;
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
    const int Left = std::max(Rect.Left, 0);
    const int Top = std::max(Rect.Top, 0);
    const int Right = std::min(Rect.Right, FImpl->Bounds.width());
    const int Bottom = std::min(Rect.Bottom, FImpl->Bounds.height());
    if (Right > Left && Bottom > Top)
        FImpl->Painter.fillRect(QRect(Left, Top, Right - Left, Bottom - Top), FImpl->Brush);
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
            I.Span(I.PosX, X, Y, false);
        else if (X == I.PosX)
            I.Span(I.PosY, Y, X, true);
        else
            I.Slanted(I.PosX, I.PosY, X, Y);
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
    // whatever lies under it; the glyphs go in with the cell's top-left at the point.
    I.Painter.fillRect(QRect(X, Y, Label.Width, I.Metrics.height()), I.Brush);
    I.Painter.drawStaticText(X, Y, Label.Text);
}
