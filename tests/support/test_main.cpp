// Test entry point: fonts and images need a Qt application, run on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/qt_platform.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vellumio::useQtPlatform();
    return RUN_ALL_TESTS();
}
