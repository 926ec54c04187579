#pragma once

#include "app/MainWindow.h"
#include "context/AppContext.h"
#include "ui/Prompter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Answers nothing and counts the messages, so handlers run unattended.
class SilentPrompter : public Prompter {
public:
    void message(const QString&, const QString&, MessageIcon) override { ++messages; }
    std::optional<QString> inputText(const QString&, const QString&, bool, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return saveAnswer; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runDialog(QDialog& dialog) override { return dialogAnswer ? dialogAnswer(dialog) : 0; }
    QString printReceipt(const ReceiptJob&) override { return {}; }
    QString printPages(const PrintJob&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return openAnswer; }
    bool ask(const QString&, const QString&) override { return askAnswer; }
    int messages = 0;
    bool askAnswer = false;
    QString saveAnswer;
    QString openAnswer;
    std::function<int(QDialog&)> dialogAnswer;
};

// A shop of a given size in a temporary folder, with the real main window.
class BenchShop {
public:
    BenchShop();
    ~BenchShop();
    SqliteDB& fillDb() { return fill_; }
    // products named 商品0.., numbered LFXS-2400000000.., spread over categories 分类0..
    void fillProducts(int products, int categories);
    void startWindow();
    // Runs the action and prints its time (the event loop is turned afterwards so the views catch up).
    static qint64 measure(const char* what, const std::function<void()>& action);

    QTemporaryDir dir;
    Clock clock;
    SilentPrompter prompter;
    std::unique_ptr<ShopStore> store;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindow> window;

private:
    SqliteDB fill_;
};
