#pragma once

// Typing and clicking as a user does: keys go to whichever widget has the keyboard focus, characters
// outside Latin-1 included.

#include <QApplication>
#include <QTest>
#include <QWidget>

inline QWidget* FocusWidget()
{
    return QApplication::focusWidget();
}

inline void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
{
    QTest::keyClick(FocusWidget(), Key, Mods);
}

inline void Type(const QString& Text)
{
    for (const QChar C : Text) {
        if (C.unicode() < 0x80)
            QTest::keyClick(FocusWidget(), C.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key_unknown, QString(C), Qt::NoModifier);
    }
}

// Shows a window and makes it the active one, so the keyboard focus works as on a desktop.
inline bool ShowActive(QWidget* Window)
{
    Window->show();
    Window->activateWindow();
    return QTest::qWaitForWindowActive(Window);
}
