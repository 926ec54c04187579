/*
 * Starts the program: tunes the allocator, sets up Qt and the icon, picks the data folder, and
 * builds the shop store and the shared context. It then runs the main window only when
 * OnMainWindowCreated allows it, and cleans up the context afterwards.
 */
#include "AllocatorTuning.h"
#include "AppIcon.h"
#include "MainWindow.h"
#include "context/AppContext.h"
#include "context/DataFolder.h"

#include "ui/ChineseLanguage.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>

int main(int argc, char** argv) {
    TuneAllocatorForLongLists();
    QApplication app(argc, argv);
    SpeakChinese();
    app.setWindowIcon(QIcon(QPixmap::fromImage(DrawAppIcon(256))));
    QGuiApplication::setDesktopFileName(QStringLiteral("xssj")); // ties the window to its menu entry
    Clock clock;
    QtPrompter prompter;
    QCoreApplication::setApplicationName(QStringLiteral("xssj")); // names the account's data folder
    const QString programDir = QCoreApplication::applicationDirPath();
    // This must follow setApplicationName, since the account's data location includes the
    // application name.
    const QString accountDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString dataDir = DataFolder::FolderFor(programDir, accountDir);
    if (dataDir != programDir)
        DataFolder::PrepareAccountFolder(dataDir);
    ShopStore store(DatabasePathIn(dataDir));
    AppContext ctx(store, dataDir, clock, prompter);
    ctx.refusedDatabase = DataFolder::RefusedDatabase(programDir, accountDir);
    ctx.singleInstanceName = QStringLiteral("岚丰销售-岚丰软件开发设计");
    // Replaces the default beside the database that the context's constructor set.
    ctx.machineSettingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("xssj"), QStringLiteral("machine"))
            .fileName();

    // Stays 0 when another copy runs or the login is cancelled, so those ends exit with code 0.
    int result = 0;
    {
        // The inner scope destroys the window, and with it the single-instance marker and the shop
        // lock, before ShutdownCleanup runs.
        MainWindow window(ctx);
        prompter.setOwner(&window);
        // Another copy runs, or the login was cancelled: this one ends here.
        if (window.OnMainWindowCreated() == MainWindow::Start::Run) {
            // The window opens where and as large as it was when it last closed.
            QSettings place(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("xssj"),
                            QStringLiteral("window"));
            window.restoreGeometry(place.value(QStringLiteral("geometry")).toByteArray());
            window.show();
            result = app.exec();
            place.setValue(QStringLiteral("geometry"), window.saveGeometry());
        }
        prompter.setOwner(nullptr);
    }
    ShutdownCleanup(ctx);
    return result;
}
