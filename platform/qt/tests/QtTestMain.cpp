// Runs the widget tests inside one application object on the offscreen platform, so they need no
// display and no box ever waits for a user.

#include "TApplication.h"

#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
