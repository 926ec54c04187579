// xssj-screenshots FOLDER [--scale F] [--size WxH] [--receipt] [-platform NAME]
// Makes the README's pictures: a demo shop in a temporary program folder, the
// real main window at the size it opens at (or WxH, as a screen gives it),
// and one sale driven through the real controls. With --scale the whole
// window is drawn at that scale (as on a screen set to 125 % or 150 %), to
// check that nothing is cut off. With --receipt the sale's receipt is printed
// through the system's way into FOLDER/7-receipt.pdf.

#include "../newdb/DemoData.h"

#include "support/TestShop.h"

#include "context/ReceiptPrint.h"
#include "domain/purchases/Suppliers.h"
#include "domain/shop/NewShop.h"
#include "domain/stock/LowStock.h"
#include "store/SqliteDB.h"
#include "ui/PriceTags.h"
#include "ui/PrintPages.h"
#include "util/CodePage936.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// The shop's window driven through its controls, as the page tests drive it.
class Photographer : public TestShop {
public:
    Photographer(const QString& programDir, const QDir& folder) : TestShop(programDir), folder_(folder) {}

    // Clicks the first row that shows the text in any column.
    void clickRow(const QString& listName, const QString& text) {
        const QList<QStringList> rows = listRows(listName);
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].contains(text)) {
                clickListRow(listName, row);
                return;
            }
        }
        qFatal("%s is not listed", qPrintable(text));
    }
    // On the sales page, the products listed: the named one put into the cart.
    void sell(const QString& product, const QString& quantity, const QString& remark = {}) {
        clickRow(QStringLiteral("超级列表框_销售"), product);
        type(QStringLiteral("编辑框_数量"), quantity);
        type(QStringLiteral("编辑框_备注"), remark);
        click(QStringLiteral("按钮2"));
    }
    bool shoot(const QString& name, QWidget* shown = nullptr) {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
        const QString path = folder_.filePath(name + QStringLiteral(".png"));
        const bool saved = (shown ? shown : window.get())->grab().save(path);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    }
    // The messages shown, so a failed step is seen.
    void printMessages() {
        for (const QString& text : prompter.messageTexts())
            std::printf("  信息：%s\n", qPrintable(text));
        prompter.clear();
    }

private:
    QDir folder_;
};

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Qt's own -platform NAME goes on to the application (the windows plugin under Wine, say).
    if (const int at = args.indexOf(QStringLiteral("-platform")); at >= 0 && at + 1 < args.size())
        args.remove(at, 2);
    QString scale;
    if (const int at = args.indexOf(QStringLiteral("--scale")); at >= 0 && at + 1 < args.size()) {
        scale = args.takeAt(at + 1);
        args.removeAt(at);
    }
    QSize windowSize;
    if (const int at = args.indexOf(QStringLiteral("--size")); at >= 0 && at + 1 < args.size()) {
        const QStringList wh = args.takeAt(at + 1).split(QLatin1Char('x'));
        args.removeAt(at);
        if (wh.size() == 2)
            windowSize = QSize(wh[0].toInt(), wh[1].toInt());
    }
    const bool receipt = args.removeAll(QStringLiteral("--receipt")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: xssj-screenshots FOLDER [--scale F] [--size WxH] [--receipt] [-platform NAME]\n");
        return 2;
    }
    // Both must be set before the application starts.
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale.toLatin1());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(args[0]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args[0]));
        return 1;
    }

    // The demo shop as it stood on a fixed day, so the pictures come out the same every time.
    const QDateTime today(QDate(2024, 3, 15), QTime(14, 30, 5));
    QTemporaryDir programDir;
    const QString database = programDir.filePath(QStringLiteral("xssj.db"));
    if (!NewShop::Create(database, nullptr, [&](SqliteDB& db) { return FillDemoData(db, today); })) {
        std::fprintf(stderr, "cannot make the demo database\n");
        return 1;
    }

    bool ok = true;
    {
        Photographer shots(programDir.path(), folder);
        if (shots.window->OnMainWindowCreated() != MainWindow::Start::Run)
            return 1;
        if (windowSize.isValid())
            shots.window->resize(windowSize);
        std::printf("window %d × %d, smallest %d × %d\n", shots.window->width(), shots.window->height(),
                    shots.window->minimumSizeHint().width(), shots.window->minimumSizeHint().height());
        shots.window->show();
        if (!QTest::qWaitForWindowExposed(shots.window.get()))
            return 1;
        ok &= shots.shoot(QStringLiteral("1-start"));

        // One sale: list the products, put two in the cart, pick the customer and the payment.
        shots.toolbar(1);
        shots.click(QStringLiteral("按钮35"));
        shots.sell(QStringLiteral("东北大米5kg"), QStringLiteral("2"));
        shots.sell(QStringLiteral("可口可乐330ml"), QStringLiteral("6"), QStringLiteral("冰镇"));
        shots.choose(QStringLiteral("组合框_客户"), QStringLiteral("张三"));
        shots.click(QStringLiteral("单选框_代扣"));
        ok &= shots.shoot(QStringLiteral("2-sales"));
        if (receipt) {
            ReceiptSettings receipt;
            receipt.shopName = QStringLiteral("岚丰便利店");
            receipt.addressPhone = QStringLiteral("东街 12 号  电话 0571-88886666");
            receipt.footer = QStringLiteral("谢谢惠顾，欢迎再次光临！");
            receipt.printer = folder.filePath(QStringLiteral("7-receipt.pdf"));
            receipt.autoPrint = true;
            ReceiptPrint::SaveSettings(*shots.ctx, receipt);
            shots.prompter.printForReal = true;
        }
        shots.click(QStringLiteral("按钮3"));
        shots.printMessages();

        shots.toolbar(3);
        shots.click(QStringLiteral("按钮28"));
        ok &= shots.shoot(QStringLiteral("3-warehouse"));

        shots.toolbar(5);
        ok &= shots.shoot(QStringLiteral("4-customers"));

        // The sale just made shows up in the query of this month.
        shots.toolbar(7);
        shots.find<QDateEdit>(QStringLiteral("日期框_起"))->setDate(QDate(2024, 3, 1));
        shots.find<QDateEdit>(QStringLiteral("日期框_止"))->setDate(QDate(2024, 3, 15));
        shots.click(QStringLiteral("按钮23"));
        ok &= shots.shoot(QStringLiteral("5-query"));

        shots.toolbar(9);
        ok &= shots.shoot(QStringLiteral("6-settings"));

        // The month's reports: the sale made above among the demo's.
        shots.toolbar(11);
        ok &= shots.shoot(QStringLiteral("8-reports"));
        shots.printMessages();

        // Goods in: a delivery of water by the pack and cola by the piece, and a code the shop lacks.
        Supplier supplier{
            0,    QStringLiteral("光明食品批发部"), QStringLiteral("王经理"), QStringLiteral("0571-8888 6666"), {}, {},
            false};
        Suppliers::Add(*shots.store, supplier);
        shots.toolbar(13);
        auto scan = [&](const QString& code) {
            shots.type(QStringLiteral("编辑框_进货条码"), code);
            QTest::keyClick(shots.find<QLineEdit>(QStringLiteral("编辑框_进货条码")), Qt::Key_Return);
        };
        scan(QStringLiteral("LF240301090000"));
        shots.clickListRow(QStringLiteral("超级列表框_进货明细"), 0);
        shots.type(QStringLiteral("编辑框_进货数量"), QStringLiteral("5"));
        shots.type(QStringLiteral("编辑框_每件数量"), QStringLiteral("24"));
        shots.type(QStringLiteral("编辑框_进价"), QStringLiteral("28.8"));
        shots.click(QStringLiteral("按钮_修改明细"));
        for (int i = 0; i < 3; ++i)
            scan(QStringLiteral("LF240301090001"));
        shots.clickListRow(QStringLiteral("超级列表框_进货明细"), 1);
        shots.type(QStringLiteral("编辑框_进价"), QStringLiteral("2.4"));
        shots.click(QStringLiteral("按钮_修改明细"));
        scan(QStringLiteral("6901234567892"));
        scan(QStringLiteral("6901234567892"));
        shots.find<QRadioButton>(QStringLiteral("单选框_欠款"))->setChecked(true);
        ok &= shots.shoot(QStringLiteral("9-goods-in"));
        shots.printMessages();

        // A price tag as the label printer gets it (40 × 30 mm, drawn at 300 dpi).
        const QImage tag = RenderPage(
            PriceTags::Job({{QStringLiteral("LF240301090001"), QStringLiteral("可口可乐330ml"), QStringLiteral("3.5")}},
                           PriceTags::Sizes().front()),
            0, 300);
        const QString tagPath = folder.filePath(QStringLiteral("10-price-tag.png"));
        const bool tagSaved = tag.save(tagPath);
        std::printf("%s %s\n", tagSaved ? "wrote" : "could not write", qPrintable(tagPath));
        ok &= tagSaved;

        // A count of the drinks: cola scanned, water typed by the case, tea not yet counted.
        shots.find<QTabWidget>(QStringLiteral("选择夹_进货"))->setCurrentIndex(3);
        shots.choose(QStringLiteral("组合框_盘点范围"), QStringLiteral("分类：饮料"));
        shots.click(QStringLiteral("按钮_开始盘点"));
        for (int i = 0; i < 4; ++i) {
            shots.type(QStringLiteral("编辑框_盘点条码"), QStringLiteral("LF240301090001"));
            QTest::keyClick(shots.find<QLineEdit>(QStringLiteral("编辑框_盘点条码")), Qt::Key_Return);
        }
        shots.clickRow(QStringLiteral("超级列表框_盘点明细"), QStringLiteral("农夫山泉550ml"));
        shots.type(QStringLiteral("编辑框_实盘数量"), QStringLiteral("236"));
        shots.click(QStringLiteral("按钮_录入实盘"));
        ok &= shots.shoot(QStringLiteral("11-stock-take"));

        // Limits on three products; two of them are low.
        LowStock::SetLimits(*shots.store, QStringLiteral("LF240301090004"), QStringLiteral("20"), QStringLiteral("40"));
        LowStock::SetLimits(*shots.store, QStringLiteral("LF240301090009"), QStringLiteral("36"), QStringLiteral("60"));
        LowStock::SetLimits(*shots.store, QStringLiteral("LF240301090007"), QStringLiteral("100"), QString());
        shots.find<QTabWidget>(QStringLiteral("选择夹_进货"))->setCurrentIndex(4);
        shots.click(QStringLiteral("按钮_刷新预警"));
        ok &= shots.shoot(QStringLiteral("12-low-stock"));

        // A supplier's price list brought in: GBK as Chinese Excel saves it, one row with a problem.
        const QString sheet = QDir(programDir.path()).filePath(QStringLiteral("供货清单.csv"));
        QFile sheetFile(sheet);
        bool allMapped = false;
        if (sheetFile.open(QIODevice::WriteOnly))
            sheetFile.write(
                CodePage936::encode(QStringLiteral("商品条码,品名,类别,零售价,库存数量,进价,库存下限\r\n"
                                                   "6901234567892,百事可乐330ml,饮料,3.5,48,2.2,12\r\n"
                                                   "6901234567893,美年达330ml,饮料,3.5,24,2.2,12\r\n"
                                                   "6920152400012,统一老坛酸菜面,方便食品,4.5,40,3.1,10\r\n"
                                                   "6920152400013,统一红烧牛肉面,方便食品,四块五,40,3.1,10\r\n"
                                                   "LF240301090001,可口可乐330ml,饮料,3.8,,2.4,24\r\n"),
                                    &allMapped));
        sheetFile.close();
        shots.toolbar(3);
        shots.prompter.answerOpenFile(sheet);
        shots.prompter.answerDialog([&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("选择框_更新已有商品"))->setChecked(true);
            dialog.show();
            ok &= shots.shoot(QStringLiteral("13-import"), &dialog);
            return int(QDialog::Rejected);
        });
        shots.click(QStringLiteral("按钮_导入商品"));

        // Two carts parked while their customers fetch something, and the list 取单 shows.
        shots.toolbar(1);
        shots.click(QStringLiteral("按钮35"));
        shots.sell(QStringLiteral("东北大米5kg"), QStringLiteral("1"));
        shots.choose(QStringLiteral("组合框_客户"), QStringLiteral("张三"));
        shots.type(QStringLiteral("编辑框_挂单备注"), QStringLiteral("去拿鸡蛋"));
        shots.click(QStringLiteral("按钮_挂单"));
        shots.click(QStringLiteral("按钮35")); // parking emptied the list with the cart
        shots.sell(QStringLiteral("可口可乐330ml"), QStringLiteral("12"));
        shots.type(QStringLiteral("编辑框_挂单备注"), QStringLiteral("戴红帽子的先生"));
        shots.click(QStringLiteral("按钮_挂单"));
        shots.prompter.answerDialog([&](QDialog& dialog) {
            dialog.show();
            ok &= shots.shoot(QStringLiteral("14-held-sales"), &dialog);
            return int(QDialog::Rejected);
        });
        shots.click(QStringLiteral("按钮_取单"));
    }
    return ok ? 0 : 1;
}
