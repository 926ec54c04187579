#include "AppContext.h"

#include "DatabaseProblem.h"

#include <QDir>

AppContext::AppContext(ShopStore& store, QString programDir, Clock& clock, Prompter& prompter)
    : store(store), programDir(std::move(programDir)), clock(clock), prompter(prompter) {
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

QString DatabasePathIn(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("xssj.db"));
}

void ShutdownCleanup(AppContext& ctx) {
    ctx.store.CloseAll();
    ctx.settings = Settings();
}
