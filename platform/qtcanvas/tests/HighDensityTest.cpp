#include "GanttChart.h"
#include "PixelSets.h"
#include "TQtCanvas.h"
#include "WorkLogs.h"

#include <QFontMetrics>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Passes every call on to a Qt canvas and notes the cell of every label, in logical pixels.
class TLabelNotingCanvas : public TCanvas {
public:
    explicit TLabelNotingCanvas(QImage& Image)
        : FInner(Image)
    { }
    void FillRect(const TRect& R) override { FInner.FillRect(R); }
    void MoveTo(int X, int Y) override { FInner.MoveTo(X, Y); }
    void LineTo(int X, int Y) override { FInner.LineTo(X, Y); }
    void TextOut(int X, int Y, const std::string& Text) override
    {
        const QFontMetrics Metrics(TQtCanvas::DefaultFont());
        Cells.emplace_back(X, Y, Metrics.horizontalAdvance(QString::fromStdString(Text)), Metrics.height());
        FInner.TextOut(X, Y, Text);
    }
    std::vector<QRect> Cells;

private:
    TQtCanvas FInner;
};

// A picture of Width x Height logical pixels at the given device pixel ratio, red before drawing.
QImage Drawn(int Width, int Height, int Ratio, const std::function<void(TLabelNotingCanvas&)>& Draw,
    std::vector<QRect>* Cells = nullptr)
{
    QImage Image = Filled(Width * Ratio, Height * Ratio, Qt::red);
    Image.setDevicePixelRatio(Ratio);
    TLabelNotingCanvas Canvas(Image);
    Draw(Canvas);
    if (Cells)
        *Cells = Canvas.Cells;
    return Image;
}

// Each pixel of Image as a 2 x 2 block.
QImage Doubled(const QImage& Image)
{
    return Image.scaled(Image.width() * 2, Image.height() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST(HighDensity, AtRatioTwoEveryLineAndFillCoversTheSameLogicalPixels)
{
    const auto Shapes = [](TLabelNotingCanvas& C) {
        C.FillRect({ 5, 5, 30, 20 });
        C.FillRect({ -5, 25, 50, 40 });
        C.MoveTo(0, 0);
        C.LineTo(39, 0);
        C.LineTo(39, 29);
        C.LineTo(2, 3);
        C.LineTo(17, 28);
        C.MoveTo(-5, 12);
        C.LineTo(60, 12);
        C.MoveTo(8, -20);
        C.LineTo(8, 80);
    };
    const QImage One = Drawn(40, 30, 1, Shapes);
    const QImage Two = Drawn(40, 30, 2, Shapes);
    ASSERT_EQ(Two.size(), QSize(80, 60));
    for (const QColor Colour : { QColor(Qt::black), QColor(Qt::white), QColor(Qt::red) })
        EXPECT_EQ(PixelsOf(Two, Colour), PixelsOf(Doubled(One), Colour)) << Colour.name().toStdString();
}

TEST(HighDensity, AtRatioTwoTheChartKeepsItsGeometryAndDrawsItsLabelsAtTheDevicesResolution)
{
    ShopModel Model;
    FillWorkedExample(Model);
    const auto Chart = [&](TLabelNotingCanvas& C) { DrawGanttChart(C, Model, 812, 498); };
    std::vector<QRect> Cells;
    const QImage One = Drawn(812, 498, 1, Chart, &Cells);
    const QImage Two = Drawn(812, 498, 2, Chart);
    const QImage Expected = Doubled(One);
    ASSERT_FALSE(Cells.empty());
    EXPECT_TRUE(PixelsOf(Two, Qt::red).empty());

    // Outside the labels the picture is the exact picture with every pixel doubled.
    const auto InALabel = [&](int X, int Y) {
        for (const QRect& Cell : Cells)
            if (Cell.contains(X / 2, Y / 2))
                return true;
        return false;
    };
    int Differing = 0;
    for (int Y = 0; Y < Two.height(); ++Y)
        for (int X = 0; X < Two.width(); ++X)
            if (!InALabel(X, Y) && Two.pixel(X, Y) != Expected.pixel(X, Y))
                ++Differing;
    EXPECT_EQ(Differing, 0);

    // Each label is drawn anew in the device's pixels, not as its small picture enlarged.
    int Redrawn = 0;
    for (const QRect& Cell : Cells) {
        const QRect Device(Cell.topLeft() * 2, Cell.size() * 2);
        if (Two.copy(Device) != Expected.copy(Device))
            ++Redrawn;
    }
    EXPECT_EQ(Redrawn, static_cast<int>(Cells.size()));
}

} // namespace
