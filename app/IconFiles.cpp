// Writes the program's icon for the desktop's menus: the chart window's drawn icon as an SVG of its
// pixels and as PNG pictures in the sizes icon themes look for. Run at build time; the drawing itself
// stays in the chart window.

#include "Form2U.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Every run of black pixels in a row becomes one rectangle, so the SVG shows exactly the drawn pixels
// at any size.
std::string SvgOf(const QImage& Icon)
{
    std::string Svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(Icon.width())
        + "\" height=\"" + std::to_string(Icon.height()) + "\" viewBox=\"0 0 " + std::to_string(Icon.width()) + " "
        + std::to_string(Icon.height()) + "\" shape-rendering=\"crispEdges\">\n";
    Svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (int Y = 0; Y < Icon.height(); ++Y)
        for (int X = 0; X < Icon.width();) {
            if (Icon.pixelColor(X, Y) != Qt::black) {
                ++X;
                continue;
            }
            int End = X;
            while (End < Icon.width() && Icon.pixelColor(End, Y) == Qt::black)
                ++End;
            Svg += "<rect x=\"" + std::to_string(X) + "\" y=\"" + std::to_string(Y) + "\" width=\""
                + std::to_string(End - X) + "\" height=\"1\"/>\n";
            X = End;
        }
    return Svg + "</svg>\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString Folder = QString::fromLocal8Bit(argv[1]);
    const QImage Icon = TForm2::ChartIcon();
    bool Written = QDir().mkpath(Folder + "/scalable/apps");
    std::ofstream(QString(Folder + "/scalable/apps/algorithm5.svg").toStdString()) << SvgOf(Icon);
    for (const int Size : { 16, 24, 32, 48, 64, 128, 256 }) {
        // Whole multiples keep the pixels square; smaller sizes are smoothed down.
        const auto Mode = Size % Icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QString Sub = QString("/%1x%1/apps").arg(Size);
        Written = QDir().mkpath(Folder + Sub) && Written;
        Written
            = Icon.scaled(Size, Size, Qt::IgnoreAspectRatio, Mode).save(Folder + Sub + "/algorithm5.png") && Written;
    }
    return Written ? 0 : 1;
}
