/*
 * Builds and runs the receipt-printing group. BuildGroup creates the controls into the member
 * pointers and wires the buttons, so it must run before Fill or Shown. Fill loads the controls
 * from ReceiptPrint's settings and the system's printer list. Shown reads them back into a
 * ReceiptSettings, which Save, PrintTestPage and PreviewTestPage then use. Throughout, way index 0
 * and 1 stand for System and Raw, and paper index 0 and 1 for 58 and 80 mm.
 */
#include "ReceiptOptions.h"

#include "context/ReceiptPrint.h"
#include "ui/EditBox.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"

#include "context/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

// Sets the object name and returns the same widget, so that creation and naming fit in one
// expression.
template <typename T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

QWidget* ReceiptOptions::BuildGroup() {
    shopName_ = MakeEditBox(QStringLiteral("编辑框_店名"));
    addressPhone_ = MakeEditBox(QStringLiteral("编辑框_地址电话"));
    footer_ = MakeEditBox(QStringLiteral("编辑框_小票页脚"));
    way_ = named(new QComboBox, QStringLiteral("组合框_打印方式"));
    way_->addItems({QStringLiteral("系统打印机（可预览、存PDF）"), QStringLiteral("小票打印机（ESC/POS）")});
    printer_ = named(new QComboBox, QStringLiteral("组合框_打印机"));
    printer_->setEditable(true); // a device file, a COM port or a queue may be typed
    printer_->setToolTip(QStringLiteral("打印机名称；小票打印机也可填设备文件（如 /dev/usb/lp0）或串口（如 COM3）；"
                                        "以 .pdf 结尾则存为该 PDF 文件。"));
    paper_ = named(new QComboBox, QStringLiteral("组合框_纸宽"));
    paper_->addItems({QStringLiteral("58 mm"), QStringLiteral("80 mm")});
    autoPrint_ = named(new QCheckBox(QStringLiteral("自动打印小票")), QStringLiteral("选择框_自动打印小票"));
    drawerKick_ = named(new QCheckBox(QStringLiteral("打印后弹开钱箱")), QStringLiteral("选择框_钱箱"));
    auto* save = Widgets::Button(QStringLiteral("按钮_保存小票设置"), QStringLiteral("保 存"));
    auto* test = Widgets::Button(QStringLiteral("按钮_打印测试页"), QStringLiteral("打印测试页"));
    auto* preview = Widgets::Button(QStringLiteral("按钮_小票预览"), QStringLiteral("预览"));

    auto* group = new QGroupBox(QStringLiteral("小票打印"));
    auto* grid = new QGridLayout(group);
    int row = 0;
    // The six captions go in column 0 and their fields in column 1, on rows 0 to 5. The checkboxes
    // take rows 6 and 7, the buttons row 8, and the stretch on row 9 pushes them all up.
    for (const auto& [caption, field] :
         std::initializer_list<std::pair<QString, QWidget*>>{{QStringLiteral("店名："), shopName_},
                                                             {QStringLiteral("地址电话："), addressPhone_},
                                                             {QStringLiteral("页脚："), footer_},
                                                             {QStringLiteral("打印方式："), way_},
                                                             {QStringLiteral("打印机："), printer_},
                                                             {QStringLiteral("纸宽："), paper_}}) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(autoPrint_, row++, 0, 1, 2);
    grid->addWidget(drawerKick_, row++, 0, 1, 2);
    grid->addLayout(Widgets::Row({save, test, preview}), row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(test, &QPushButton::clicked, this, [this] { PrintTestPage(); });
    connect(preview, &QPushButton::clicked, this, [this] { PreviewTestPage(); });
    // The drawer hangs on a receipt printer: it opens only through the raw way.
    connect(way_, &QComboBox::currentIndexChanged, this, [this](int way) { drawerKick_->setEnabled(way == 1); });
    return group;
}

void ReceiptOptions::Fill() {
    const ReceiptSettings s = ReceiptPrint::LoadSettings(ctx_);
    shopName_->setText(s.shopName);
    addressPhone_->setText(s.addressPhone);
    footer_->setText(s.footer);
    way_->setCurrentIndex(s.way == ReceiptSettings::Way::Raw ? 1 : 0);
    // This is set directly because the combo emits no change signal when the index is already the
    // one being set.
    drawerKick_->setEnabled(s.way == ReceiptSettings::Way::Raw);
    // The printer list is read again on each Fill. On an editable combo, setCurrentText puts the
    // saved name in the edit box even when it is not in the list.
    printer_->clear();
    printer_->addItems(QPrinterInfo::availablePrinterNames());
    printer_->setCurrentText(s.printer);
    // Any paper width other than 80 shows as 58 mm.
    paper_->setCurrentIndex(s.paperMm == 80 ? 1 : 0);
    autoPrint_->setChecked(s.autoPrint);
    drawerKick_->setChecked(s.drawerKick);
}

ReceiptSettings ReceiptOptions::Shown() const {
    ReceiptSettings s;
    s.shopName = shopName_->text();
    s.addressPhone = addressPhone_->text();
    s.footer = footer_->text();
    s.way = way_->currentIndex() == 1 ? ReceiptSettings::Way::Raw : ReceiptSettings::Way::System;
    // Trimmed, so a printer name of only spaces counts as empty in Save's check.
    s.printer = printer_->currentText().trimmed();
    s.paperMm = paper_->currentIndex() == 1 ? 80 : 58;
    s.autoPrint = autoPrint_->isChecked();
    s.drawerKick = drawerKick_->isChecked();
    return s;
}

void ReceiptOptions::Save() {
    const ReceiptSettings s = Shown();
    // Only the raw way needs a target. The system way can be saved with an empty printer name.
    if (s.way == ReceiptSettings::Way::Raw && s.printer.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("小票打印机需要填写打印机名称、设备文件或串口！"));
        return;
    }
    if (!ReceiptPrint::SaveSettings(ctx_, s)) {
        ctx_.prompter.error(QStringLiteral("小票设置未能保存，请检查本机设置文件能否写入！"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("保存成功！"));
}

// Prints with the values on screen, so a change can be tried before it is saved. Nothing is said
// here when the print returns false.
void ReceiptOptions::PrintTestPage() {
    if (ReceiptPrint::PrintTestPage(ctx_, Shown()))
        ctx_.prompter.info(QStringLiteral("测试页已送出打印。"));
}

void ReceiptOptions::PreviewTestPage() {
    ReceiptSettings shown = Shown();
    // The way is forced to System, so the page opens in the system's preview even when the raw way
    // is chosen.
    shown.way = ReceiptSettings::Way::System;
    ReceiptPrint::PrintTestPage(ctx_, shown, true);
}
