// One of two processes returning the same sales line at the same moment:
//   return_racer FILE GO_FILE CUSTOMER METHOD
// opens FILE, says "ready", waits until GO_FILE exists, takes the whole line
// back, and prints the outcome's number.

#include "domain/sales/Returns.h"
#include "domain/shop/ShopStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Qt's own list of the arguments: on Windows argv is in the system code page, which may not hold 李四.
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    ShopStore store(args[1]);
    if (!store.OpenFile())
        return 3;
    const SaleRecord sold{QStringLiteral("2024年3月1日"), args[3], "A1", "苹果", "5", "10", "50", "", args[4]};
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(args[2]))
        QThread::usleep(200);
    std::printf("%d\n", int(Returns::TakeBack(store, sold, 10, QStringLiteral("2024年3月2日")).outcome));
    return 0;
}
