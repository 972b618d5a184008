/*
 * Paints the group box itself: first the two frame lines, then the title over them.
 */
#include "TGroupBox.h"

#include <QPainter>

TGroupBox::TGroupBox(QWidget* Parent, const std::string& Caption)
    : QGroupBox(QString::fromStdString(Caption), Parent)
{ }

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const QFontMetrics Metrics(font());
    const QPalette& Pal = palette();
    // An etched frame: a shadow line with a light line one pixel inside and below it.
    const QRect Frame(0, Metrics.height() / 2, width() - 1, height() - Metrics.height() / 2 - 1);
    P.setPen(Pal.color(QPalette::Mid));
    // drawRect reaches one pixel beyond the rectangle's size: in a box 100 wide this line spans
    // columns 0 to 98 and the light one 1 to 99.
    P.drawRect(Frame.adjusted(0, 0, -1, -1));
    P.setPen(Pal.color(QPalette::Light));
    P.drawRect(Frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const QRect Title(8, 0, Metrics.horizontalAdvance(title()) + 4, Metrics.height());
    // Clears the frame behind the title, so it must follow both frame lines.
    P.fillRect(Title, Pal.color(QPalette::Window));
    P.setPen(Pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    P.drawText(Title, Qt::AlignCenter | Qt::TextSingleLine, title());
}
