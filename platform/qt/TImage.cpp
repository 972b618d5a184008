#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget* Parent)
    : QWidget(Parent)
{ }

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture);
}
