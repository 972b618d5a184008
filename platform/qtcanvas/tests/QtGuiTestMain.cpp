// Runs the Qt canvas tests inside a QGuiApplication, which fonts need; without a display the offscreen
// platform stands in.

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
