/*
 * Starts the Qt application, names it, and hands the main window to keypip::main; the returned
 * startup task is held in a local until the event loop ends.
 */
#include "main.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keypip"));
    QApplication::setApplicationName(QStringLiteral("keypip"));
    QApplication::setApplicationDisplayName(QStringLiteral("Keypip"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("mainWindow"));
    QCoro::Task<> startup = keypip::main(window);
    window.show();
    return app.exec();
}
