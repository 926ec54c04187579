/*
 * Assembles the 进货管理 page from five tabs. The first three are built here into the shared
 * PurchasesControls ui_, and the stock-take and low-stock tabs are their own widgets.
 * DeliveryEntry, DeliveryList and SupplierBook each keep a reference to ui_ and act on its
 * controls, and wire() joins the control signals to them. A change to a watched table only marks
 * the page stale. EnterSection then reloads the supplier book, the document list and both widget
 * tabs when the page is entered, so changes made elsewhere show on the next visit, not at once.
 */
#include "PurchasesPage.h"

#include "DeliveryEntry.h"
#include "DeliveryList.h"
#include "LowStockTab.h"
#include "StockTakeTab.h"
#include "SupplierBook.h"

#include "context/AppContext.h"
#include "domain/purchases/PurchaseSlip.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/ListControl.h"
#include "ui/Widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each combo here gets an object name and a minimum width of 160; no items are added here.
QComboBox* combo(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumWidth(160);
    return box;
}

// Missing widths fall back to 80: three titles with widths {100} give 100, 80, 80. The third field
// of Column is true only for the last title.
QList<ListControl::Column> columns(const QStringList& titles, const QList<int>& widths) {
    QList<ListControl::Column> out;
    for (int i = 0; i < titles.size(); ++i)
        out.push_back({titles[i], widths.value(i, 80), i == titles.size() - 1});
    return out;
}

} // namespace

PurchasesPage::PurchasesPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("进货管理"));
    // Tab order matters: the low-stock callback switches to index 0, which is the entry tab
    // because it is added first.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("选择夹_进货"));
    tabs_->addTab(buildEntry(), QStringLiteral("进货单"));
    tabs_->addTab(buildDocuments(), QStringLiteral("单据查询"));
    tabs_->addTab(buildSuppliers(), QStringLiteral("供应商"));
    // The stock-take tab is made without a parent; addTab gives it to the tab widget.
    takes_ = new StockTakeTab(ctx_);
    tabs_->addTab(takes_, QStringLiteral("盘点"));
    // entry_ is created further down. The callback reads it when called, not when made, so entry_
    // has to be set by the time the low-stock tab orders. The switch to the entry tab comes first,
    // so the operator sees the added lines.
    low_ = new LowStockTab(ctx_, [this](const std::vector<std::pair<Product, double>>& wanted) {
        tabs_->setCurrentIndex(0);
        entry_->AddProducts(wanted);
    });
    tabs_->addTab(low_, QStringLiteral("库存预警"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    // The build functions have filled ui_ by now. The handlers keep a reference to it and read its
    // control pointers when they run. wire() needs both the controls and the handlers, so it runs
    // last.
    entry_ = std::make_unique<DeliveryEntry>(ctx_, ui_);
    list_ = std::make_unique<DeliveryList>(ctx_, ui_);
    book_ = std::make_unique<SupplierBook>(ctx_, ui_);
    wire();
    // A change to any of these tables only sets stale_; the reload waits for EnterSection.
    ctx_.WatchTables({QStringLiteral("xssj_supplier"), QStringLiteral("xssj_purchase"),
                      QStringLiteral("xssj_supplier_payment"), QStringLiteral("xssj_stocktake"),
                      QStringLiteral("xssj_product_limit"), Tables::kProducts},
                     [this] { stale_ = true; });
}

// Defaulted here, where the handler classes are complete types, because the unique_ptr members
// delete them.
PurchasesPage::~PurchasesPage() = default;

QWidget* PurchasesPage::buildEntry() {
    auto* page = new QWidget;
    ui_.supplier = combo(QStringLiteral("组合框_供应商"));
    // The delivery date starts at today by the app clock, as of when the page is built.
    ui_.date = Widgets::DatePicker(QStringLiteral("日期框_进货日期"), ctx_.clock.now().date());
    ui_.delivery = Widgets::Radio(QStringLiteral("单选框_进货"), QStringLiteral("进货"));
    ui_.goodsBack = Widgets::Radio(QStringLiteral("单选框_进货退货"), QStringLiteral("退货给供应商"));
    ui_.delivery->setChecked(true);
    // All four radios end up on the same page widget. Without separate button groups, 进货/退货 and
    // 现付/欠款 would exclude each other, so each pair gets its own group.
    auto* kinds = new QButtonGroup(page);
    kinds->addButton(ui_.delivery);
    kinds->addButton(ui_.goodsBack);
    ui_.code = MakeEditBox(QStringLiteral("编辑框_进货条码"));
    ui_.code->setPlaceholderText(QStringLiteral("扫码或输入编号后回车"));
    ui_.scanNote = Widgets::NamedLabel(QStringLiteral("标签_进货条码提示"));
    ui_.keyword = MakeEditBox(QStringLiteral("编辑框_进货关键字"));
    ui_.keyword->setPlaceholderText(QStringLiteral("按编号或名称查找，回车"));
    ui_.found = new ListControl(QStringLiteral("超级列表框_进货商品"));
    ui_.found->setColumns(
        columns({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单价"), QStringLiteral("库存")},
                {90, 140, 60, 60}));
    ui_.unknown = new ListControl(QStringLiteral("超级列表框_未知条码"));
    ui_.unknown->setColumns(columns({QStringLiteral("未知条码"), QStringLiteral("扫描次数")}, {140, 60}));
    ui_.createProduct = Widgets::Button(QStringLiteral("按钮_新建商品"), QStringLiteral("新建商品"));
    ui_.lines = new ListControl(QStringLiteral("超级列表框_进货明细"));
    ui_.lines->setColumns(
        columns({QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量"),
                 QStringLiteral("包装"), QStringLiteral("进价"), QStringLiteral("金额"), QStringLiteral("新售价")},
                {40, 90, 140, 60, 100, 110, 80, 60}));
    ui_.count = MakeEditBox(QStringLiteral("编辑框_进货数量"), EditMode::Decimal);
    ui_.packSize = MakeEditBox(QStringLiteral("编辑框_每件数量"), EditMode::Decimal);
    ui_.packSize->setPlaceholderText(QStringLiteral("按件卖可不填"));
    ui_.cost = MakeEditBox(QStringLiteral("编辑框_进价"), EditMode::Decimal);
    ui_.newPrice = MakeEditBox(QStringLiteral("编辑框_新售价"), EditMode::Decimal);
    ui_.newPrice->setPlaceholderText(QStringLiteral("不改可不填"));
    ui_.setLine = Widgets::Button(QStringLiteral("按钮_修改明细"), QStringLiteral("修改明细"));
    ui_.removeLine = Widgets::Button(QStringLiteral("按钮_删除明细"), QStringLiteral("删除明细"));
    ui_.paidNow = Widgets::Radio(QStringLiteral("单选框_现付"), QStringLiteral("现付"));
    ui_.onCredit = Widgets::Radio(QStringLiteral("单选框_欠款"), QStringLiteral("欠款（记应付）"));
    ui_.paidNow->setChecked(true);
    auto* payments = new QButtonGroup(page);
    payments->addButton(ui_.paidNow);
    payments->addButton(ui_.onCredit);
    ui_.remark = MakeEditBox(QStringLiteral("编辑框_进货备注"));
    // The total starts as the zero text until lines are added.
    ui_.total = Widgets::NamedLabel(QStringLiteral("标签_进货合计"), QStringLiteral("合计：0.00 元"));
    ui_.save = Widgets::Button(QStringLiteral("按钮_保存进货"), QStringLiteral("保存单据"));
    ui_.clear = Widgets::Button(QStringLiteral("按钮_清空进货"), QStringLiteral("清空"));

    auto* head = Widgets::Row({Widgets::Caption(QStringLiteral("供应商：")), ui_.supplier,
                               Widgets::Caption(QStringLiteral("日期：")), ui_.date, ui_.delivery, ui_.goodsBack});
    head->addStretch(1);
    auto* scan = Widgets::Row({Widgets::Caption(QStringLiteral("条码：")), ui_.code, ui_.scanNote});
    // Stretch goes to index 2, the scan note, so the note takes the spare width and the code box
    // keeps its size.
    scan->setStretch(2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(ui_.keyword);
    // The found list gets twice the unknown list's share of the side column's height.
    side->addWidget(ui_.found, 2);
    side->addWidget(ui_.unknown, 1);
    side->addWidget(ui_.createProduct);
    auto* lineBoxes = new QFormLayout;
    lineBoxes->addRow(QStringLiteral("数量："), ui_.count);
    lineBoxes->addRow(QStringLiteral("每包件数："), ui_.packSize);
    lineBoxes->addRow(QStringLiteral("进价："), ui_.cost);
    lineBoxes->addRow(QStringLiteral("新售价："), ui_.newPrice);
    auto* lineEdit = new QHBoxLayout;
    lineEdit->addLayout(lineBoxes);
    auto* lineButtons = new QVBoxLayout;
    lineButtons->addWidget(ui_.setLine);
    lineButtons->addWidget(ui_.removeLine);
    lineButtons->addStretch(1);
    lineEdit->addLayout(lineButtons);
    lineEdit->addStretch(1);
    auto* hint = Widgets::Caption(QStringLiteral("填了每包件数时，数量是包数，进价是每包的价钱。"));
    auto* main = new QVBoxLayout;
    main->addWidget(ui_.lines, 1);
    main->addLayout(lineEdit);
    main->addWidget(hint);
    auto* body = new QHBoxLayout;
    // The lines area and the side column share the width 3 to 1.
    body->addLayout(main, 3);
    body->addLayout(side, 1);
    auto* foot = Widgets::Row({ui_.paidNow, ui_.onCredit, Widgets::Caption(QStringLiteral("备注：")), ui_.remark,
                               ui_.total, ui_.save, ui_.clear});
    // Index 3 is the remark box, which takes the spare width in the footer.
    foot->setStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(head);
    layout->addLayout(scan);
    layout->addLayout(body, 1);
    layout->addLayout(foot);
    return page;
}

QWidget* PurchasesPage::buildDocuments() {
    auto* page = new QWidget;
    const QDate today = ctx_.clock.now().date();
    ui_.filterSupplier = combo(QStringLiteral("组合框_筛选供应商"));
    // The range starts on the first of the current month and ends today, so the first Find shows
    // this month's documents.
    ui_.from = Widgets::DatePicker(QStringLiteral("日期框_进货起始"), QDate(today.year(), today.month(), 1));
    ui_.to = Widgets::DatePicker(QStringLiteral("日期框_进货截止"), today);
    ui_.find = Widgets::Button(QStringLiteral("按钮_查询进货"), QStringLiteral("查询"));
    ui_.documents = new ListControl(QStringLiteral("超级列表框_进货单"));
    // Eight widths for the list headers; any header past the eighth gets 80 from columns().
    ui_.documents->setColumns(columns(PurchaseSlip::ListHeaders(), {80, 90, 70, 140, 90, 50, 60, 160}));
    ui_.documentLines = new ListControl(QStringLiteral("超级列表框_进货单明细"));
    ui_.documentLines->setColumns(columns(PurchaseSlip::LineHeaders(), {40, 90, 160, 60, 70, 80, 160}));
    ui_.reverse = Widgets::Button(QStringLiteral("按钮_冲销"), QStringLiteral("冲销"));
    ui_.printA4 = Widgets::Button(QStringLiteral("按钮_打印进货单"), QStringLiteral("打印（A4）"));
    ui_.printReceipt = Widgets::Button(QStringLiteral("按钮_小票打印进货单"), QStringLiteral("小票打印"));
    ui_.exportList = Widgets::Button(QStringLiteral("按钮_导出进货单"), QStringLiteral("导出"));
    ui_.tags = Widgets::Button(QStringLiteral("按钮_进货价签"), QStringLiteral("打印价签"));
    auto* filter = Widgets::Row({Widgets::Caption(QStringLiteral("供应商：")), ui_.filterSupplier,
                                 Widgets::Caption(QStringLiteral("从")), ui_.from,
                                 Widgets::Caption(QStringLiteral("到")), ui_.to, ui_.find});
    filter->addStretch(1);
    auto* buttons = Widgets::Row({ui_.reverse, ui_.printA4, ui_.printReceipt, ui_.tags, ui_.exportList});
    // A stretch at index 0 pushes the action buttons to the right.
    buttons->insertStretch(0, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filter);
    layout->addWidget(ui_.documents, 3);
    layout->addWidget(ui_.documentLines, 2);
    layout->addLayout(buttons);
    return page;
}

QWidget* PurchasesPage::buildSuppliers() {
    auto* page = new QWidget;
    ui_.suppliers = new ListControl(QStringLiteral("超级列表框_供应商"));
    ui_.suppliers->setColumns(
        columns({QStringLiteral("名称"), QStringLiteral("联系人"), QStringLiteral("电话"), QStringLiteral("地址"),
                 QStringLiteral("备注"), QStringLiteral("应付"), QStringLiteral("状态")},
                {140, 70, 100, 160, 120, 80, 60}));
    ui_.supplierName = MakeEditBox(QStringLiteral("编辑框_供应商名称"));
    ui_.contact = MakeEditBox(QStringLiteral("编辑框_联系人"));
    ui_.phone = MakeEditBox(QStringLiteral("编辑框_供应商电话"));
    ui_.address = MakeEditBox(QStringLiteral("编辑框_供应商地址"));
    ui_.supplierRemark = MakeEditBox(QStringLiteral("编辑框_供应商备注"));
    ui_.addSupplier = Widgets::Button(QStringLiteral("按钮_添加供应商"), QStringLiteral("添加"));
    ui_.editSupplier = Widgets::Button(QStringLiteral("按钮_修改供应商"), QStringLiteral("修改"));
    ui_.hideSupplier = Widgets::Button(QStringLiteral("按钮_停用供应商"), QStringLiteral("停用"));
    ui_.deleteSupplier = Widgets::Button(QStringLiteral("按钮_删除供应商"), QStringLiteral("删除"));
    ui_.payAmount = MakeEditBox(QStringLiteral("编辑框_付款金额"), EditMode::Decimal);
    ui_.payRemark = MakeEditBox(QStringLiteral("编辑框_付款备注"));
    ui_.pay = Widgets::Button(QStringLiteral("按钮_登记付款"), QStringLiteral("登记付款"));
    ui_.owedTotal = Widgets::NamedLabel(QStringLiteral("标签_应付合计"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称："), ui_.supplierName);
    form->addRow(QStringLiteral("联系人："), ui_.contact);
    form->addRow(QStringLiteral("电话："), ui_.phone);
    form->addRow(QStringLiteral("地址："), ui_.address);
    form->addRow(QStringLiteral("备注："), ui_.supplierRemark);
    auto* payBox = new QGroupBox(QStringLiteral("付款给选中的供应商"));
    auto* payForm = new QFormLayout(payBox);
    payForm->addRow(QStringLiteral("金额："), ui_.payAmount);
    payForm->addRow(QStringLiteral("备注："), ui_.payRemark);
    payForm->addRow(ui_.pay);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addLayout(Widgets::Row({ui_.addSupplier, ui_.editSupplier, ui_.hideSupplier, ui_.deleteSupplier}));
    side->addWidget(payBox);
    side->addWidget(ui_.owedTotal);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(ui_.suppliers, 3);
    // The supplier list and the form column share the width 3 to 2.
    layout->addLayout(side, 2);
    return page;
}

void PurchasesPage::wire() {
    DeliveryEntry* e = entry_.get();
    // Each lambda captures the raw handler pointer taken from the page's unique_ptr. The page is
    // the context object, so Qt drops these connections when the page goes.
    connect(ui_.code, &QLineEdit::returnPressed, this, [e] { e->OnCodeEntered(); });
    connect(ui_.keyword, &QLineEdit::returnPressed, this, [e] { e->OnKeywordEntered(); });
    // A double-click and choosing a row by key both add the found product, so the keyboard alone
    // can add one.
    connect(ui_.found, &ListControl::doubleClickedRow, this, [e](int row) { e->AddFound(row); });
    connect(ui_.found, &ListControl::rowChosenByKey, this, [e](int row) { e->AddFound(row); });
    // A left click loads the line into the boxes below, where SetLine and RemoveLine act on it.
    connect(ui_.lines, &ListControl::leftClicked, this, [e](int row) { e->ShowLine(row); });
    connect(ui_.createProduct, &QPushButton::clicked, this, [e] { e->CreateProduct(); });
    // Double-clicking an unknown code does the same as the button; the row index is not passed on.
    connect(ui_.unknown, &ListControl::doubleClickedRow, this, [e](int) { e->CreateProduct(); });
    connect(ui_.setLine, &QPushButton::clicked, this, [e] { e->SetLine(); });
    connect(ui_.removeLine, &QPushButton::clicked, this, [e] { e->RemoveLine(); });
    connect(ui_.save, &QPushButton::clicked, this, [e] { e->Save(); });
    connect(ui_.clear, &QPushButton::clicked, this, [e] { e->Clear(); });

    DeliveryList* l = list_.get();
    connect(ui_.find, &QPushButton::clicked, this, [l] { l->Find(); });
    // A click and a key choice both open the document's lines below.
    connect(ui_.documents, &ListControl::leftClicked, this, [l](int row) { l->Open(row); });
    connect(ui_.documents, &ListControl::rowChosenByKey, this, [l](int row) { l->Open(row); });
    connect(ui_.reverse, &QPushButton::clicked, this, [l] { l->Reverse(); });
    connect(ui_.printA4, &QPushButton::clicked, this, [l] { l->PrintA4(); });
    connect(ui_.printReceipt, &QPushButton::clicked, this, [l] { l->PrintOnReceiptPrinter(); });
    connect(ui_.exportList, &QPushButton::clicked, this, [l] { l->Export(); });
    connect(ui_.tags, &QPushButton::clicked, this, [l] { l->PrintTags(); });

    SupplierBook* b = book_.get();
    // A left click shows the supplier in the form; edit, hide, delete and pay act on the
    // selection.
    connect(ui_.suppliers, &ListControl::leftClicked, this, [b](int row) { b->ShowChosen(row); });
    connect(ui_.addSupplier, &QPushButton::clicked, this, [b] { b->AddSupplier(); });
    connect(ui_.editSupplier, &QPushButton::clicked, this, [b] { b->EditSupplier(); });
    connect(ui_.hideSupplier, &QPushButton::clicked, this, [b] { b->ToggleHidden(); });
    connect(ui_.deleteSupplier, &QPushButton::clicked, this, [b] { b->DeleteSupplier(); });
    connect(ui_.pay, &QPushButton::clicked, this, [b] { b->Pay(); });
}

// Returns at once unless a watched table changed, or the last load ended with a reported database
// problem. stale_ is then set from that problem flag, so a failed load is tried again on the next
// entry.
void PurchasesPage::EnterSection() {
    if (!stale_)
        return;
    book_->Load();
    list_->Find();
    takes_->Load();
    low_->Load();
    stale_ = ctx_.databaseProblemReported;
}
