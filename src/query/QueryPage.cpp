/*
 * These functions build the sales query page. They put its controls into ui_ and connect them to
 * two handlers: query_ does the loading, filtering, sorting and selection totals, and records_
 * marks, edits, deletes, returns and prints the selected records. Both are given ui_ in the
 * initializer list, before buildControls fills its pointers. A watch on the sales table clears
 * ctx_.flags.queryPageEntered while the page is hidden. EnterSection then clears the list on the
 * next entry and sets the flag again, so rows stay put between entries when nothing changed.
 */
#include "QueryPage.h"

#include "SpreadsheetExport.h"
#include "StateIcons.h"

#include "context/AppContext.h"
#include "domain/sales/PaymentMethod.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/ListControl.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

QueryPage::QueryPage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), query_(ctx, ui_), records_(ctx, ui_, query_) {
    setObjectName(QStringLiteral("数据查询"));
    buildControls();
    wireEvents();
    // A change committed while another page is in front: read again at the next entry.
    ctx_.WatchTables({Tables::kSales}, [this] {
        if (!isVisible())
            ctx_.flags.queryPageEntered = false;
    });
}

void QueryPage::buildControls() {
    ui_.list = new ListControl(QStringLiteral("超级列表框_查询"));
    // Each header is picked through a QueryColumn index, so the column order follows LedgerColumn.
    // Only the name and remark columns get true as their third field.
    const QStringList& headers = LedgerColumnHeaders();
    ui_.list->setColumns({{headers[QueryColumn::Serial], 45},
                          {headers[QueryColumn::Date], 110},
                          {headers[QueryColumn::Customer], 100},
                          {headers[QueryColumn::Number], 130},
                          {headers[QueryColumn::Name], 130, true},
                          {headers[QueryColumn::Price], 70},
                          {headers[QueryColumn::Quantity], 70},
                          {headers[QueryColumn::Amount], 70},
                          {headers[QueryColumn::Method], 80},
                          {headers[QueryColumn::Remark], 120, true}});
    ui_.list->setImages(QueryStateImages());

    // Both dates start at today, so a date query without changes covers just today.
    const QDate today = ctx_.clock.now().date();
    ui_.keyword = MakeEditBox(QStringLiteral("编辑框_查询关键字"));
    ui_.keywordQuery = Widgets::Button(QStringLiteral("按钮_查询"), QStringLiteral("查询"));
    ui_.from = Widgets::DatePicker(QStringLiteral("日期框_起"), today);
    ui_.to = Widgets::DatePicker(QStringLiteral("日期框_止"), today);
    ui_.dateQuery = Widgets::Button(QStringLiteral("按钮23"), QStringLiteral("查询"));
    ui_.customer = new QComboBox;
    ui_.customer->setObjectName(QStringLiteral("组合框_查询客户"));
    ui_.customer->setMinimumWidth(120);
    ui_.amountFrom = MakeEditBox(QStringLiteral("编辑框_查询金额起"), EditMode::Decimal);
    ui_.amountTo = MakeEditBox(QStringLiteral("编辑框_查询金额止"), EditMode::Decimal);
    ui_.amountFilter = Widgets::Button(QStringLiteral("按钮24"), QStringLiteral("确定"));
    ui_.settled = Widgets::CheckBox(QStringLiteral("选择框_查询现结"), QStringLiteral("已结"));
    ui_.onAccount = Widgets::CheckBox(QStringLiteral("选择框_查询记账"), QStringLiteral("记账"));
    ui_.prepaid = Widgets::CheckBox(QStringLiteral("选择框_查询代扣"), QStringLiteral("代扣"));
    ui_.methodFilter = Widgets::Button(QStringLiteral("按钮22"), QStringLiteral("确定"));
    ui_.selectedTotal = Widgets::NamedLabel(QStringLiteral("标签_查询选中金额合计"));
    ui_.quantityTotal = Widgets::NamedLabel(QStringLiteral("标签_查询数量合计"));
    ui_.amountTotal = Widgets::NamedLabel(QStringLiteral("标签_查询金额合计"));
    ui_.markSettled = Widgets::Button(QStringLiteral("按钮_标记已结"), QStringLiteral("选中项目标记-已结"));
    ui_.markOnAccount = Widgets::Button(QStringLiteral("按钮_标记记账"), QStringLiteral("选中项目标记-记账"));
    ui_.exportList = Widgets::Button(QStringLiteral("按钮25"), QStringLiteral("导出Excel"));
    ui_.menu = new QMenu(this);
    ui_.menu->setObjectName(QStringLiteral("查询右键"));
    QAction* edit = ui_.menu->addAction(QStringLiteral("修改记录"));
    edit->setObjectName(QStringLiteral("修改记录"));
    ui_.menu->addSeparator();
    QAction* remove = ui_.menu->addAction(QStringLiteral("删除记录"));
    remove->setObjectName(QStringLiteral("删除记录"));
    ui_.menu->addSeparator();
    QAction* takeBack = ui_.menu->addAction(QStringLiteral("退货"));
    takeBack->setObjectName(QStringLiteral("退货"));
    // The menu's actions go straight to records_. Each one works on the list's selected rows.
    connect(takeBack, &QAction::triggered, this, [this] { records_.ReturnSalesRecord(); });
    QAction* receipt = ui_.menu->addAction(QStringLiteral("打印小票"));
    receipt->setObjectName(QStringLiteral("打印小票"));
    connect(receipt, &QAction::triggered, this, [this] { records_.PrintSelectedReceipts(); });
    connect(edit, &QAction::triggered, this, [this] { records_.EditSalesRecord(); });
    connect(remove, &QAction::triggered, this, [this] { records_.DeleteSalesRecord(); });

    auto* loads = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Widgets::Caption(QStringLiteral("关键字：")), ui_.keyword, ui_.keywordQuery,
                                         Widgets::Caption(QStringLiteral("起始日期：")), ui_.from,
                                         Widgets::Caption(QStringLiteral("- 截止日期：")), ui_.to, ui_.dateQuery})
        loads->addWidget(w);
    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Widgets::Caption(QStringLiteral("客户名称：")), ui_.customer, Widgets::Caption(QStringLiteral("金额从")),
             ui_.amountFrom, Widgets::Caption(QStringLiteral("到")), ui_.amountTo, ui_.amountFilter, ui_.settled,
             ui_.onAccount, ui_.prepaid, ui_.methodFilter})
        filters->addWidget(w);

    auto* group = new QGroupBox(QStringLiteral("过滤显示"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(loads);
    groupLayout->addLayout(filters);
    groupLayout->addWidget(ui_.list, 1);
    auto* noteLabel = Widgets::Caption(
        QStringLiteral("注：可单一或组合过滤显示；单击每列表头排序；选中包含“代扣”项目，标记已结或记账为不可点击；"
                       "右键可修改或删除项目（代扣不可删除）。"));
    noteLabel->setWordWrap(true);
    groupLayout->addWidget(noteLabel);
    auto* totals = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Widgets::Caption(QStringLiteral("选中项目金额合计：")),
                                                      ui_.selectedTotal, Widgets::Caption(QStringLiteral("元")),
                                                      Widgets::Caption(QStringLiteral("本页数量合计：")),
                                                      ui_.quantityTotal, Widgets::Caption(QStringLiteral("个/斤/米")),
                                                      Widgets::Caption(QStringLiteral("本页金额合计：")),
                                                      ui_.amountTotal, Widgets::Caption(QStringLiteral("元"))})
        totals->addWidget(w);
    totals->addStretch(1);
    groupLayout->addLayout(totals);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(ui_.markSettled);
    actions->addWidget(ui_.markOnAccount);
    actions->addWidget(ui_.exportList);
    groupLayout->addLayout(actions);

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
}

void QueryPage::wireEvents() {
    connect(ui_.keywordQuery, &QPushButton::clicked, this, [this] { query_.RunKeywordQuery(); });
    connect(ui_.keyword, &QLineEdit::returnPressed, this, [this] { query_.RunKeywordQuery(); });
    connect(ui_.dateQuery, &QPushButton::clicked, this, [this] { query_.RunDateRangeQuery(); });
    connect(ui_.customer, &QComboBox::activated, this, [this] { query_.FilterByCustomer(); });
    connect(ui_.amountFilter, &QPushButton::clicked, this, [this] { query_.FilterByAmount(); });
    // Each check box reports its own payment state and checked value to query_. The method filter
    // itself runs only when methodFilter is clicked.
    for (auto [box, state] :
         {std::pair{ui_.settled, PaymentState::kSettled}, std::pair{ui_.onAccount, PaymentState::kOnAccount},
          std::pair{ui_.prepaid, PaymentState::kPrepaid}})
        connect(box, &QCheckBox::clicked, this, [this, state](bool on) { query_.setMethodFlag(state, on); });
    connect(ui_.methodFilter, &QPushButton::clicked, this, [this] { query_.FilterByMethod(); });
    connect(ui_.list, &ListControl::headerClicked, this, [this](int column) { query_.OnHeaderClick(column); });
    // The selection total is updated on a left click and again on every selection change,
    // including changes made by keyboard.
    connect(ui_.list, &ListControl::leftClicked, this, [this] { query_.UpdateSelectionTotal(); });
    connect(ui_.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                query_.OnSelectionChanged(selected, deselected);
            });
    connect(ui_.list, &ListControl::rightClicked, this, [this] { query_.OnRightClick(); });
    connect(ui_.markSettled, &QPushButton::clicked, this,
            [this] { records_.MarkSelectedRecords(PaymentState::kSettled); });
    connect(ui_.markOnAccount, &QPushButton::clicked, this,
            [this] { records_.MarkSelectedRecords(PaymentState::kOnAccount); });
    connect(ui_.exportList, &QPushButton::clicked, this,
            [this] { SpreadsheetExport::ExportQueryList(ctx_, *ui_.list); });
}

void QueryPage::EnterSection() {
    // The list is cleared only on the first entry, or after a sales change while the page was
    // hidden. Setting the flag keeps later entries from clearing it.
    if (!ctx_.flags.queryPageEntered)
        ui_.list->clearRows();
    ctx_.flags.queryPageEntered = true;
}
