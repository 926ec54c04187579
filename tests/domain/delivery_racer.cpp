// One of two processes saving deliveries of the same product at once:
//   delivery_racer FILE GO_FILE SUPPLIER_ID COUNT
// opens FILE, says "ready", waits until GO_FILE exists, saves COUNT deliveries
// of 10 pieces of A1 for 20 on credit, and prints how many were saved.

#include "domain/purchases/Purchases.h"
#include "domain/shop/ShopStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    ShopStore store(args[1]);
    if (!store.OpenFile())
        return 3;
    Purchases::Draft draft{
        Purchases::Kind::kDelivery, args[3].toLongLong(), QStringLiteral("2024-03-01"), true, {}, {}};
    draft.lines.push_back({"A1", QStringLiteral("苹果"), 10, 20, std::nullopt, std::nullopt, std::nullopt});
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(args[2]))
        QThread::usleep(200);
    int saved = 0;
    for (int n = 0; n < args[4].toInt(); ++n)
        saved += Purchases::Save(store, draft).outcome == Purchases::Result::Saved;
    std::printf("%d\n", saved);
    return 0;
}
