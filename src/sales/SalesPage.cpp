/*
 * Builds the sales page, shares one SalesControls among its helpers (browser, cart, checkout,
 * parked carts, scan entry) and connects each control and function key to the helper method that
 * handles it. ui_ starts with every pointer null and is filled by buildControls, so it must run
 * before wireEvents and wireKeys, which use those pointers. Table watches mark the browser stale
 * while the page is hidden and queue a single low-stock recount per turn of the event loop.
 * EnterSection refreshes the counts and reloads stale products and customers each time the page is
 * entered.
 */
#include "SalesPage.h"

#include "ScanBurst.h"

#include "context/AppContext.h"
#include "domain/stock/LowStock.h"
#include "products/ProductRow.h"
#include "products/ProductTree.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"
#include "ui/TreeControl.h"
#include "ui/Widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// This computer's scanner: the longest pause between the keys of one scan.
int ScanBurstGapMs(const AppContext& ctx) {
    // A missing key gives the default, and text that is not a number reads as 0.
    const int gap = QSettings(ctx.machineSettingsFile, QSettings::IniFormat)
                        .value(QStringLiteral("scanner/burstGapMs"), ScanBurst::kDefaultGapMs)
                        .toInt();
    // Only 1 to 500 ms is taken: 0, negatives or 800 fall back to kDefaultGapMs, while 45 is used
    // as set.
    return gap > 0 && gap <= 500 ? gap : ScanBurst::kDefaultGapMs;
}

} // namespace

SalesPage::SalesPage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), browser_(ctx, ui_), cart_(ctx, ui_, browser_), checkout_(ctx, ui_, cart_, browser_),
      parked_(ctx, ui_, cart_), scan_(ui_, cart_) {
    setObjectName(QStringLiteral("销售录入"));
    // The controls must exist before any signal is connected or any key is bound to them.
    buildControls();
    wireEvents();
    wireKeys();
    // A change committed while another page is in front: read again at the next entry.
    ctx_.WatchTables({Tables::kProducts, Tables::kProductCategories, Tables::kCustomers, Tables::kCustomerCategories},
                     [this] {
                         // While the page is visible no flag is set, so a change made then does
                         // not cause a reload at the next entry.
                         if (!isVisible())
                             ctx_.flags.salesBrowserStale = true;
                     });
    // The count of products to order follows each committed change, once per turn of the event loop.
    ctx_.WatchTables({Tables::kProducts, QStringLiteral("xssj_product_limit")}, [this] {
        // Pending coalesces several changes in one turn into one timer; it is cleared only when
        // the count is actually shown.
        if (lowStockPending_)
            return;
        lowStockPending_ = true;
        // A zero timeout runs the count after control returns to the event loop, not inside the
        // change notification.
        QTimer::singleShot(0, this, [this] { showLowStockWhenIdle(); });
    });
    // Starts the page blank: quantity 1, no customer, no payment chosen.
    browser_.ResetSalesEntry();
}

void SalesPage::buildControls() {
    ui_.tree = new TreeControl(QStringLiteral("树型框_销售"));
    ProductTree::setUpTree(*ui_.tree);
    ui_.tree->setFixedWidth(180);

    ui_.code = MakeEditBox(QStringLiteral("编辑框_条码"));
    ui_.code->setMaximumWidth(220);
    ui_.scanNote = Widgets::NamedLabel(QStringLiteral("标签_条码提示"));

    // 销售库存: the code box, search, product list, entry panel.
    ui_.keyword = MakeEditBox(QStringLiteral("编辑框_销售关键字"));
    ui_.search = Widgets::Button(QStringLiteral("按钮1"), QStringLiteral("查询"));
    ui_.showAll = Widgets::Button(QStringLiteral("按钮35"), QStringLiteral("显示全部"));
    ui_.products = new ListControl(QStringLiteral("超级列表框_销售"));
    ProductRow::setUpList(*ui_.products);
    ui_.number = Widgets::NamedLabel(QStringLiteral("标签_编号"));
    ui_.name = Widgets::NamedLabel(QStringLiteral("标签_名称"));
    ui_.price = MakeEditBox(QStringLiteral("编辑框_单价"), EditMode::Decimal);
    ui_.quantity = MakeEditBox(QStringLiteral("编辑框_数量"), EditMode::Decimal);
    ui_.remark = MakeEditBox(QStringLiteral("编辑框_备注"));
    ui_.amount = Widgets::NamedLabel(QStringLiteral("标签_金额"));
    ui_.amountCapitals = MakeEditBox(QStringLiteral("编辑框_金额到大写"), EditMode::ReadOnly);
    ui_.addToCart = Widgets::Button(QStringLiteral("按钮2"), QStringLiteral("加入购物车"));
    ui_.addToCart->setAutoDefault(true); // Enter on the focused button adds too

    auto* stockGroup = new QGroupBox(QStringLiteral("销售库存"));
    auto* stock = new QVBoxLayout(stockGroup);
    auto* searchRow = Widgets::Row({new QLabel(QStringLiteral("关键字：")), ui_.keyword, ui_.search, ui_.showAll});
    auto* scanRow = Widgets::Row({new QLabel(QStringLiteral("条码/编号：")), ui_.code, ui_.scanNote});
    // The scan note takes the row's spare width so long notes have room.
    scanRow->setStretchFactor(ui_.scanNote, 1);
    stock->addLayout(scanRow);
    stock->addLayout(searchRow);
    stock->addWidget(ui_.products, 1);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("物料编号：")), 0, 0);
    entry->addWidget(ui_.number, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("物料名称：")), 0, 2);
    entry->addWidget(ui_.name, 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("销售单价：")), 1, 0);
    entry->addLayout(Widgets::Row({ui_.price, new QLabel(QStringLiteral("元（人民币）"))}), 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("销售数量：")), 1, 2);
    entry->addLayout(Widgets::Row({ui_.quantity, new QLabel(QStringLiteral("个/斤/米"))}), 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("销售备注：")), 2, 0);
    entry->addWidget(ui_.remark, 2, 1, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("金    额：")), 3, 0);
    entry->addWidget(ui_.amount, 3, 1);
    entry->addWidget(new QLabel(QStringLiteral("元   大写人民币：")), 3, 2);
    entry->addWidget(ui_.amountCapitals, 3, 3);
    // The add button spans all four entry rows in its own column.
    entry->addWidget(ui_.addToCart, 0, 4, 4, 1);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 2);
    stock->addLayout(entry);

    // 购物车: cart list and checkout.
    ui_.cart = new ListControl(QStringLiteral("超级列表框_购物车"));
    ui_.cart->setColumns({{QStringLiteral("序号"), 45},
                          {QStringLiteral("商品编号"), 130},
                          {QStringLiteral("商品名称"), 130, true},
                          {QStringLiteral("销售单价"), 70},
                          {QStringLiteral("销售数量"), 70},
                          {QStringLiteral("金额"), 70},
                          {QStringLiteral("备注"), 100, true}});
    ui_.cartMenu = new QMenu(this);
    ui_.cartMenu->setObjectName(QStringLiteral("购物车右键"));
    QAction* deleteLine = ui_.cartMenu->addAction(QStringLiteral("删除本项"));
    deleteLine->setObjectName(QStringLiteral("删除本项"));
    connect(deleteLine, &QAction::triggered, this, [this] { cart_.DeleteCartLine(); });
    ui_.clearCart = Widgets::Button(QStringLiteral("按钮4"), QStringLiteral("清空"));
    ui_.total = Widgets::NamedLabel(QStringLiteral("标签_购物车金额"));
    ui_.totalCapitals = MakeEditBox(QStringLiteral("编辑框_合计金额到大写"), EditMode::ReadOnly);
    auto* hint =
        new QLabel(QStringLiteral("注：鼠标双击选中项目可修改内容；单击右键可删除选中项目；清空购物车点击清空按钮。"));
    hint->setObjectName(QStringLiteral("标签1"));
    hint->setWordWrap(true);

    ui_.date = new QDateEdit;
    ui_.date->setObjectName(QStringLiteral("日期框_销售"));
    ui_.date->setCalendarPopup(true);
    ui_.date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The date starts at the clock's day when the page is built.
    ui_.date->setDate(ctx_.clock.now().date());
    ui_.customer = new QComboBox;
    ui_.customer->setObjectName(QStringLiteral("组合框_客户"));
    ui_.cash = Widgets::Radio(QStringLiteral("单选框_现款"), QStringLiteral("现款"));
    ui_.prepaid = Widgets::Radio(QStringLiteral("单选框_代扣"), QStringLiteral("代扣"));
    ui_.onAccount = Widgets::Radio(QStringLiteral("单选框_记账"), QStringLiteral("记账"));
    ui_.payment = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default, so at most one payment radio is checked;
    // ResetSalesEntry lifts this briefly to uncheck all three.
    for (QRadioButton* r : {ui_.cash, ui_.prepaid, ui_.onAccount})
        ui_.payment->addButton(r);
    ui_.checkout = Widgets::Button(QStringLiteral("按钮3"), QStringLiteral("销售录入"));
    ui_.checkout->setAutoDefault(true); // Enter on the focused button checks out
    ui_.reprint = Widgets::Button(QStringLiteral("按钮_重打小票"), QStringLiteral("重打小票"));
    ui_.heldNote = MakeEditBox(QStringLiteral("编辑框_挂单备注"));
    ui_.heldNote->setPlaceholderText(QStringLiteral("挂单备注（可不填）"));
    ui_.park = Widgets::Button(QStringLiteral("按钮_挂单"), QStringLiteral("挂单"));
    ui_.takeBack = Widgets::Button(QStringLiteral("按钮_取单"), QStringLiteral("取单"));
    ui_.heldInfo = Widgets::NamedLabel(QStringLiteral("标签_挂单"));
    ui_.heldInfo->setWordWrap(true);
    ui_.keyHint = Widgets::NamedLabel(QStringLiteral("标签_快捷键"));

    auto* cartGroup = new QGroupBox(QStringLiteral("购物车"));
    auto* cartLayout = new QHBoxLayout(cartGroup);
    auto* cartLeft = new QVBoxLayout;
    cartLeft->addWidget(ui_.cart, 1);
    auto* held = Widgets::Row({hint, ui_.heldNote, ui_.park, ui_.takeBack});
    // The hint takes the spare width, keeping the note box and buttons at their natural size.
    held->setStretch(0, 1);
    cartLeft->addLayout(held);
    // Under the cart, where the column has room to spare: the payment column sets the group's height.
    auto* notes = Widgets::Row({ui_.heldInfo, ui_.keyHint});
    notes->setStretch(0, 1);
    cartLeft->addLayout(notes);
    cartLayout->addLayout(cartLeft, 1);
    auto* pay = new QGridLayout;
    pay->addWidget(new QLabel(QStringLiteral("合计金额：")), 0, 0);
    pay->addLayout(Widgets::Row({ui_.total, new QLabel(QStringLiteral("元")), ui_.clearCart}), 0, 1);
    pay->addWidget(ui_.totalCapitals, 1, 0, 1, 2);
    pay->addWidget(new QLabel(QStringLiteral("销售日期：")), 2, 0);
    pay->addWidget(ui_.date, 2, 1);
    pay->addWidget(new QLabel(QStringLiteral("购买客户：")), 3, 0);
    pay->addWidget(ui_.customer, 3, 1);
    pay->addLayout(Widgets::Row({ui_.cash, ui_.prepaid, ui_.onAccount}), 4, 0, 1, 2);
    pay->addWidget(ui_.checkout, 5, 0, 1, 2);
    pay->addWidget(ui_.reprint, 6, 0, 1, 2);
    ui_.lowStock = Widgets::NamedLabel(QStringLiteral("标签_库存预警"));
    ui_.lowStock->setWordWrap(true);
    pay->addWidget(ui_.lowStock, 7, 0, 1, 2);
    // The stretch row below the last control keeps the payment column packed at the top.
    pay->setRowStretch(8, 1);
    auto* payBox = new QWidget;
    payBox->setLayout(pay);
    payBox->setFixedWidth(300);
    cartLayout->addWidget(payBox);

    auto* right = new QVBoxLayout;
    // The product area gets three parts of the height to the cart's two.
    right->addWidget(stockGroup, 3);
    right->addWidget(cartGroup, 2);
    auto* page = new QHBoxLayout(this);
    page->addWidget(ui_.tree);
    page->addLayout(right, 1);
    setKeyboardOrder();
}

// Tab follows the work: find the product, say how many (then the price and a
// remark when they differ), add; then the cart and the payment. The capitals
// only repeat the amounts and are no stops.
void SalesPage::setKeyboardOrder() {
    // NoFocus keeps the read-only capitals out of the Tab chain and off mouse focus.
    ui_.amountCapitals->setFocusPolicy(Qt::NoFocus);
    ui_.totalCapitals->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> order = {ui_.tree,     ui_.code,     ui_.keyword, ui_.search,    ui_.showAll,   ui_.products,
                                   ui_.quantity, ui_.price,    ui_.remark,  ui_.addToCart, ui_.cart,      ui_.clearCart,
                                   ui_.date,     ui_.customer, ui_.cash,    ui_.prepaid,   ui_.onAccount, ui_.checkout,
                                   ui_.reprint,  ui_.heldNote, ui_.park,    ui_.takeBack};
    // Each pair is chained in turn, so 22 widgets give 21 calls; controls not in the list keep
    // Qt's default order.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void SalesPage::wireEvents() {
    connect(ui_.tree, &TreeControl::selectionChangedBy, this,
            [this](QTreeWidgetItem* item, bool byMouse) { browser_.OnTreeSelection(item, byMouse); });
    connect(ui_.showAll, &QPushButton::clicked, this, [this] { browser_.LoadSalesBrowser(true); });
    connect(ui_.search, &QPushButton::clicked, this, [this] { browser_.SearchSalesProducts(); });
    // Enter typed in the code box scans here; ScanBurst ignores keys while the code box has focus,
    // so one Enter never scans twice.
    connect(ui_.code, &QLineEdit::returnPressed, this, [this] { scan_.OnCodeEntered(); });
    // The filter is a child of the page, so the page deletes it; no member keeps it.
    new ScanBurst(
        *this, *ui_.code, [this] { scan_.OnCodeEntered(); }, ScanBurstGapMs(ctx_));
    connect(ui_.keyword, &QLineEdit::returnPressed, this, [this] { browser_.SearchFromKeyword(); });
    connect(ui_.products, &ListControl::leftClicked, this, [this] { browser_.OnProductListClick(); });
    connect(ui_.products, &ListControl::rowChosenByKey, this, [this] { browser_.ChooseProductByKey(); });
    // A scanner burst that lands in the quantity box has its Enter taken by ScanBurst, so it scans
    // instead of adding.
    connect(ui_.quantity, &QLineEdit::returnPressed, this, [this] { cart_.AddToCart(); });
    connect(ui_.products, &ListControl::headerClicked, this,
            [this](int column) { SortOnHeaderClick(*ui_.products, column, ProductRow::sortModes()); });

    // Price and quantity both recompute the amount, so filling the price from a product row
    // updates it too.
    connect(ui_.price, &QLineEdit::textChanged, this, [this] { cart_.UpdateEntryAmount(); });
    connect(ui_.quantity, &QLineEdit::textChanged, this, [this] { cart_.UpdateEntryAmount(); });
    connect(ui_.addToCart, &QPushButton::clicked, this, [this] { cart_.AddToCart(); });
    connect(ui_.clearCart, &QPushButton::clicked, this, [this] { cart_.ClearCart(); });
    connect(ui_.cart, &ListControl::rightClicked, this, [this] { cart_.OnRightClick(); });
    connect(ui_.cart, &ListControl::doubleClickedRow, this, [this] { cart_.EditSelectedLine(); });
    connect(ui_.cart, &ListControl::headerClicked, this, [this](int column) { cart_.OnHeaderClick(column); });

    // activated fires only on a user's choice, not on setCurrentIndex, so restoring a parked
    // cart's customer does not run this.
    connect(ui_.customer, &QComboBox::activated, this, [this](int index) { checkout_.OnCustomerPicked(index); });
    connect(ui_.checkout, &QPushButton::clicked, this, [this] { checkout_.RunCheckout(); });
    connect(ui_.reprint, &QPushButton::clicked, this, [this] { checkout_.ReprintLastReceipt(); });
    connect(ui_.park, &QPushButton::clicked, this, [this] { parked_.Park(); });
    connect(ui_.takeBack, &QPushButton::clicked, this, [this] { parked_.TakeBack(); });
}

void SalesPage::wireKeys() {
    // Selecting the text lets typing replace it; the customer combo is not a QLineEdit and only
    // gets focus.
    auto focusOn = [](QWidget* box) {
        return [box] {
            box->setFocus(Qt::ShortcutFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(box))
                edit->selectAll();
        };
    };
    // A disabled radio is left alone; click() checks it and emits clicked, as a mouse click would.
    auto choose = [](QRadioButton* radio) {
        return [radio] {
            if (radio->isEnabled())
                radio->click();
        };
    };
    keys_ = std::make_unique<TillKeys>(
        *this, *ui_.keyHint,
        QList<TillKeys::Key>{
            {Qt::Key_F2, QStringLiteral("F2"), QStringLiteral("条码/编号"), focusOn(ui_.code)},
            {Qt::Key_F3, QStringLiteral("F3"), QStringLiteral("销售数量"), focusOn(ui_.quantity)},
            {Qt::Key_F4, QStringLiteral("F4"), QStringLiteral("购买客户"), focusOn(ui_.customer)},
            {Qt::Key_F5, QStringLiteral("F5"), QStringLiteral("现款"), choose(ui_.cash)},
            {Qt::Key_F6, QStringLiteral("F6"), QStringLiteral("代扣"), choose(ui_.prepaid)},
            {Qt::Key_F7, QStringLiteral("F7"), QStringLiteral("记账"), choose(ui_.onAccount)},
            {Qt::Key_F8, QStringLiteral("F8"), QStringLiteral("挂单"), [this] { parked_.Park(); }},
            {Qt::Key_F9, QStringLiteral("F9"), QStringLiteral("取单"), [this] { parked_.TakeBack(); }},
            {Qt::Key_F10, QStringLiteral("F10"), QStringLiteral("重打小票"),
             [this] { checkout_.ReprintLastReceipt(); }},
            {Qt::Key_F11, QStringLiteral("F11"), QStringLiteral("删除购物车选中的行（未选中则最后一行）"),
             [this] {
                 // With no row selected the last line is selected first; with an empty cart
                 // nothing is selected and DeleteCartLine is still called.
                 if (ui_.cart->currentRow() < 0 && ui_.cart->rowCount() > 0)
                     ui_.cart->setCurrentRow(ui_.cart->rowCount() - 1);
                 cart_.DeleteCartLine();
             }},
            {Qt::Key_F12, QStringLiteral("F12"), QStringLiteral("结账（销售录入）"),
             [this] { checkout_.RunCheckout(); }},
        });
}

void SalesPage::showLowStock() {
    const int low = LowStock::Count(ctx_.store);
    // At zero the label is emptied rather than showing a zero count.
    ui_.lowStock->setText(low > 0 ? QStringLiteral("库存预警：%1 种商品在下限或以下").arg(low) : QString());
}

void SalesPage::showLowStockWhenIdle() {
    // Not from inside another page's long work, whose pumps run this.
    if (InsideEventPump()) {
        QTimer::singleShot(100, this, [this] { showLowStockWhenIdle(); });
        return;
    }
    lowStockPending_ = false;
    showLowStock();
}

void SalesPage::EnterSection() {
    PumpEventsNow();
    showLowStock();
    parked_.ShowCount();
    // Only a stale page reloads the tree, without filling the list, and the customer choice.
    if (ctx_.flags.salesBrowserStale) {
        browser_.LoadSalesBrowser(false);
        PumpEventsNow();
        checkout_.FillCustomerChoice();
    }
    // Filled while the file could not be read: fill again at the next entry.
    ctx_.flags.salesBrowserStale = ctx_.databaseProblemReported;
    // Every entry ends with the code box focused and selected, ready for a scan.
    browser_.ReturnToProductChoice();
}
