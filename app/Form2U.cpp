#include "Form2U.h"

#include "TImage.h"
#include "TravunU.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <initializer_list>

TForm2* Form2 = nullptr;

namespace {

// Draws a small letter from rows of "#" and "." with its top-left at (Left, Top).
void DrawGlyph(QImage& Image, int Left, int Top, std::initializer_list<const char*> Rows)
{
    int Y = Top;
    for (const char* Row : Rows) {
        for (int X = 0; Row[X]; ++X)
            if (Row[X] == '#')
                Image.setPixelColor(Left + X, Y, Qt::black);
        ++Y;
    }
}

} // namespace

TForm2::TForm2()
{
    setWindowTitle("Диаграмма Ганта");
    SetBounds(283, 276, 812, 498);
    QFont Font("MS Sans Serif");
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(11);
    setFont(Font);
    setWindowIcon(QIcon(QPixmap::fromImage(ChartIcon())));

    Image1 = new TImage(this);
    Image1->Align = alClient;
    Image1->setGeometry(0, 0, 812, 498);

    OnResize = [this](TObject* Sender) { FormResize(Sender); };
}

void TForm2::FormResize(TObject*)
{
    Form1->DrawChart();
}

QImage TForm2::ChartIcon()
{
    constexpr int Size = 32;
    constexpr int OriginX = 7;
    constexpr int OriginY = 25;
    QImage Icon(Size, Size, QImage::Format_RGB32);
    Icon.fill(Qt::white);
    {
        QPainter P(&Icon);
        P.setRenderHint(QPainter::Antialiasing, false);
        P.setPen(QPen(Qt::black, 1));
        // Axes with arrow heads: y upwards, t to the right.
        P.drawLine(OriginX, OriginY, OriginX, 1);
        P.drawLine(OriginX - 2, 3, OriginX, 1);
        P.drawLine(OriginX + 2, 3, OriginX, 1);
        P.drawLine(OriginX, OriginY, 30, OriginY);
        P.drawLine(28, OriginY - 2, 30, OriginY);
        P.drawLine(28, OriginY + 2, 30, OriginY);
        // A curve that climbs steeply from the origin and flattens out below the top.
        QPoint Last(OriginX, OriginY);
        for (int X = OriginX + 1; X <= 28; ++X) {
            const double Rise = 19.0 * (1.0 - std::exp(-(X - OriginX) / 3.5));
            const QPoint Next(X, OriginY - static_cast<int>(std::lround(Rise)));
            P.drawLine(Last, Next);
            Last = Next;
        }
    }
    DrawGlyph(Icon, 1, 4, { "#...#", ".#.#.", "..#..", "..#..", ".#...", "#...." });
    DrawGlyph(Icon, 22, 27, { ".#.", "###", ".#.", ".#.", "..#" });
    return Icon;
}
