#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

// Listing tests (ctest discovery) must not need a display, so the
// QApplication is only created when tests actually run.
int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KeypipTests"));
    QApplication::setApplicationName(QStringLiteral("keypip-tests"));
    return RUN_ALL_TESTS();
}
