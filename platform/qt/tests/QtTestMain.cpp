// Runs the widget tests inside one application object on the offscreen platform, so they need no
// display and no box ever waits for a user.

#include "TApplication.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// The offscreen platform can neither raise a window, grab the keyboard for a menu nor pass a dialog's size
// hints on, and says so each time; nothing else is hidden.
void QuietRaise(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Message == QLatin1String("This plugin does not support raise()")
        || Message == QLatin1String("This plugin does not support grabbing the keyboard")
        || Message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qt_message_output(Type, Context, Message);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The widgets meet a system that speaks no Russian: whatever they show must be Russian all the same.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    qInstallMessageHandler(QuietRaise);
    TApplication App(argc, argv);
    Application->Initialize();
    Application->SetTitle("Алгоритм 5");
    // A box nobody expected is a failure, not a wait for a user who is not there.
    Application->SetMessageSink([](const std::string& Text, const std::string& Caption, unsigned) {
        ADD_FAILURE() << "unexpected message box \"" << Caption << "\": " << Text;
        return IDOK;
    });
    return RUN_ALL_TESTS();
}
