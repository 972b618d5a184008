#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget* Parent, const std::string& Caption)
    : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaption(Caption);
}

void TLabel::SetCaption(const std::string& Caption)
{
    setText(QString::fromStdString(Caption));
    adjustSize();
}

void TLabel::changeEvent(QEvent* Event)
{
    QLabel::changeEvent(Event);
    // A new font changes the lines' height, so the label fits itself again.
    if (Event->type() == QEvent::FontChange)
        adjustSize();
}
