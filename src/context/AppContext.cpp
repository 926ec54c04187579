#include "AppContext.h"

#include "DatabaseProblem.h"

#include <QDir>

AppContext::AppContext(ShopStore& store, QString dataDir, Clock& clock, Prompter& prompter)
    : store(store), dataDir(std::move(dataDir)), clock(clock), prompter(prompter),
      machineSettingsFile(QDir(this->dataDir).filePath(QStringLiteral("machine.ini"))) {
    store.reopened = [this](bool reached) {
        if (reached)
            databaseProblemReported = false;
        else
            ReportUnreachableDatabase(*this);
    };
}

AppContext::~AppContext() {
    store.reopened = nullptr;
}

QString DatabasePathIn(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("xssj.db"));
}

void ShutdownCleanup(AppContext& ctx) {
    ctx.store.CloseAll();
    ctx.settings = Settings();
}
