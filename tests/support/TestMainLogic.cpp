// Logic test programs: a QGuiApplication on the offscreen platform (pictures, fonts and page sizes
// need one), and no widget at all.
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // What the program keeps in the user's settings goes to a folder of the run, never into the
    // home of whoever runs the tests.
    QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Nothing here skips on purpose: a skip means a suite's set-up failed, and must not pass.
    const auto* unit = ::testing::UnitTest::GetInstance();
    if (rc == 0 && unit->skipped_test_count() > 0) {
        std::fprintf(stderr, "%d test(s) skipped: their set-up failed\n", unit->skipped_test_count());
        return 1;
    }
    return rc;
}
