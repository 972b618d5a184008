/*
 * Replaces its off-screen picture when the control's size or pixel ratio changes and paints it
 * unscaled.
 */
#include "TImage.h"

#include <QPainter>
#include <QtMath>

TImage::TImage(QWidget* Parent)
    : QWidget(Parent)
{ }

QImage& TImage::FitPicture()
{
    const qreal Ratio = devicePixelRatioF();
    const QSize Pixels(qCeil(width() * Ratio), qCeil(height() * Ratio));
    if (FPicture.size() != Pixels || FPicture.devicePixelRatio() != Ratio) {
        // The new image's pixels are uninitialised, so the caller must draw all of it.
        FPicture = QImage(Pixels, QImage::Format_RGB32);
        FPicture.setDevicePixelRatio(Ratio);
    }
    return FPicture;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture);
}
