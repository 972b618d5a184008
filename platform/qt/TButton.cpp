#include "TButton.h"

#include "HandlerGuard.h"

#include <QKeyEvent>

TButton::TButton(QWidget* Parent, const std::string& Caption)
    : QPushButton(QString::fromStdString(Caption), Parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            GuardHandler([this] { OnClick(this); });
    });
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    // A focused button takes Enter as a press, so a user at the keyboard can run the schedule without a mouse.
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(Event);
}
