/*
 * Builds the warehouse page and hands its controls to the helpers that act on them. A ProductForm
 * runs the product form and a CategoryBrowser runs the tree and list, and both share the
 * WarehouseControls struct filled here. buildControls must run before wireEvents, because the
 * connections use the widget pointers it stores. A shared flag records whether the browser's data
 * is current: table changes seen while the page is hidden clear it, and EnterSection reloads when
 * it is clear. The page itself handles import, the low-stock list, price tags and the stock
 * ledger.
 */
#include "WarehousePage.h"

#include "ImportDialog.h"
#include "StockMovesDialog.h"

#include "ui/Prompter.h"

#include "ProductRow.h"
#include "ProductSearch.h"
#include "ProductTree.h"

#include "context/AppContext.h"
#include "domain/stock/LowStock.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"
#include "ui/PriceTagDialog.h"
#include "ui/TreeControl.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// form_ and categories_ are initialised in declaration order, form_ first. Both take ui_ before
// buildControls has set any pointer in it.
WarehousePage::WarehousePage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), form_(ctx, ui_), categories_(ctx, ui_, form_) {
    setObjectName(QStringLiteral("仓库管理"));
    buildControls();
    wireEvents();
    // A change committed while another page is in front: read again at the next entry.
    ctx_.WatchTables({Tables::kProducts, Tables::kProductCategories}, [this] {
        // A change seen while the page is visible leaves the flag alone, so the next EnterSection
        // does not reload for it.
        if (!isVisible())
            ctx_.flags.warehouseBrowserLoaded = false;
    });
}

void WarehousePage::buildControls() {
    // Left: categories.
    ui_.tree = new TreeControl(QStringLiteral("树型框_商品信息"));
    // The tree gets its image list here. Load's category and product image indexes (1 and 24)
    // point into it.
    ProductTree::setUpTree(*ui_.tree);
    ui_.categoryName = MakeEditBox(QStringLiteral("编辑框_商品分类"));
    ui_.addCategory = Widgets::Button(QStringLiteral("按钮5"), QStringLiteral("添加"));
    ui_.renameCategory = Widgets::Button(QStringLiteral("按钮6"), QStringLiteral("修改"));
    ui_.deleteCategory = Widgets::Button(QStringLiteral("按钮7"), QStringLiteral("删除"));
    auto* note = new QLabel(QStringLiteral("删除分类，该分类下的商品全部删除。"));
    note->setObjectName(QStringLiteral("透明标签78"));
    note->setWordWrap(true);

    auto* categoryGroup = new QGroupBox(QStringLiteral("商品分类"));
    auto* left = new QVBoxLayout(categoryGroup);
    left->addWidget(ui_.tree, 1);
    left->addWidget(note);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("商品分类：")));
    nameRow->addWidget(ui_.categoryName, 1);
    left->addLayout(nameRow);
    auto* categoryButtons = new QHBoxLayout;
    categoryButtons->addWidget(ui_.addCategory);
    categoryButtons->addWidget(ui_.renameCategory);
    categoryButtons->addWidget(ui_.deleteCategory);
    left->addLayout(categoryButtons);
    Widgets::FixSidePanelWidth(categoryGroup, 250);

    // Right: search, list, form.
    ui_.keyword = MakeEditBox(QStringLiteral("编辑框_关键字"));
    ui_.search = Widgets::Button(QStringLiteral("按钮12"), QStringLiteral("查询"));
    ui_.showAll = Widgets::Button(QStringLiteral("按钮28"), QStringLiteral("显示全部"));
    ui_.list = new ListControl(QStringLiteral("超级列表框_仓库"));
    // Must run before any ProductRow::append or rewrite into this list, because those fill the
    // columns set up here.
    ProductRow::setUpList(*ui_.list);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("关键字：")));
    searchRow->addWidget(ui_.keyword, 1);
    searchRow->addWidget(ui_.search);
    searchRow->addWidget(ui_.showAll);

    ui_.number = MakeEditBox(QStringLiteral("编辑框_商品编号"));
    ui_.autoNumber = Widgets::CheckBox(QStringLiteral("选择框_自动编号"), QStringLiteral("自动编号"));
    // Automatic numbering starts ticked, so the number box starts disabled. ApplyNumberingMode
    // switches both when the check box is clicked.
    ui_.autoNumber->setChecked(true);
    ui_.number->setEnabled(false);
    ui_.prefix = MakeEditBox(QStringLiteral("编辑框_首部字母"));
    // OnPrefixChanged is connected only later, in wireEvents, so setting this default text calls
    // no handler.
    ui_.prefix->setText(QStringLiteral("LFXS-"));
    ui_.category = new QComboBox;
    ui_.category->setObjectName(QStringLiteral("组合框_商品分类"));
    ui_.name = MakeEditBox(QStringLiteral("编辑框_商品名称"));
    ui_.price = MakeEditBox(QStringLiteral("编辑框_仓库单价"));
    ui_.remark = MakeEditBox(QStringLiteral("编辑框_商品备注"));
    ui_.quantity = MakeEditBox(QStringLiteral("编辑框_库存数量"));
    ui_.unlimited = Widgets::CheckBox(QStringLiteral("选择框_无限库存"), QStringLiteral("无限库存"));
    ui_.negativeSale = Widgets::CheckBox(QStringLiteral("选择框_负数销售"), QStringLiteral("负数销售"));
    ui_.reset = Widgets::Button(QStringLiteral("按钮8"), QStringLiteral("重填"));
    ui_.add = Widgets::Button(QStringLiteral("按钮9"), QStringLiteral("添加"));
    ui_.modify = Widgets::Button(QStringLiteral("按钮10"), QStringLiteral("修改"));
    ui_.remove = Widgets::Button(QStringLiteral("按钮11"), QStringLiteral("删除"));
    ui_.stockMoves = Widgets::Button(QStringLiteral("按钮_库存流水"), QStringLiteral("库存流水"));
    ui_.costs = Widgets::NamedLabel(QStringLiteral("标签_商品成本"));
    ui_.tags = Widgets::Button(QStringLiteral("按钮_打印价签"), QStringLiteral("打印价签"));
    // Both limits take decimal input and may stay blank, as their placeholders say.
    ui_.lowerLimit = MakeEditBox(QStringLiteral("编辑框_库存下限"), EditMode::Decimal);
    ui_.lowerLimit->setPlaceholderText(QStringLiteral("不预警可不填"));
    ui_.upperLimit = MakeEditBox(QStringLiteral("编辑框_库存上限"), EditMode::Decimal);
    ui_.upperLimit->setPlaceholderText(QStringLiteral("补货补到的数量"));
    ui_.lowStock = Widgets::Button(QStringLiteral("按钮_库存预警"), QStringLiteral("库存预警"));
    ui_.importProducts = Widgets::Button(QStringLiteral("按钮_导入商品"), QStringLiteral("导入商品"));

    auto* formGroup = new QGroupBox(QStringLiteral("商品信息"));
    auto* grid = new QGridLayout(formGroup);
    grid->addWidget(new QLabel(QStringLiteral("商品编号：")), 0, 0);
    grid->addWidget(ui_.number, 0, 1);
    grid->addWidget(ui_.autoNumber, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("首部字母：")), 0, 3);
    grid->addWidget(ui_.prefix, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("商品分类：")), 1, 0);
    grid->addWidget(ui_.category, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("商品名称：")), 1, 3);
    grid->addWidget(ui_.name, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("销售单价：")), 2, 0);
    // The price and quantity boxes enter the grid inside a wrapper with a unit label, so the grid
    // holds the wrapper rather than the box.
    grid->addWidget(Widgets::WithUnit(ui_.price, QStringLiteral("元")), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("备    注：")), 2, 3);
    grid->addWidget(ui_.remark, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("库存数量：")), 3, 0);
    grid->addWidget(Widgets::WithUnit(ui_.quantity, QStringLiteral("个/斤/米")), 3, 1);
    grid->addWidget(ui_.unlimited, 3, 2);
    grid->addWidget(ui_.negativeSale, 3, 3);
    grid->addWidget(ui_.costs, 3, 4);
    grid->addWidget(new QLabel(QStringLiteral("库存下限：")), 4, 0);
    grid->addWidget(ui_.lowerLimit, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("库存上限：")), 4, 3);
    grid->addWidget(ui_.upperLimit, 4, 4);
    auto* formButtons = new QHBoxLayout;
    formButtons->addStretch(1);
    // After the stretch the buttons sit right-aligned, in this order.
    for (QPushButton* b :
         {ui_.importProducts, ui_.lowStock, ui_.tags, ui_.stockMoves, ui_.reset, ui_.add, ui_.modify, ui_.remove})
        formButtons->addWidget(b);
    // The button row spans all five grid columns. Columns 1 and 4, the edit columns, take the
    // spare width.
    grid->addLayout(formButtons, 5, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(searchRow);
    right->addWidget(ui_.list, 1);
    right->addWidget(formGroup);

    // The category panel keeps its fixed 250 width, and the right side takes all the stretch.
    auto* page = new QHBoxLayout(this);
    page->addWidget(categoryGroup);
    page->addLayout(right, 1);
}

void WarehousePage::wireEvents() {
    connect(ui_.addCategory, &QPushButton::clicked, this, [this] { categories_.AddProductCategory(); });
    connect(ui_.renameCategory, &QPushButton::clicked, this, [this] { categories_.RenameProductCategory(); });
    connect(ui_.deleteCategory, &QPushButton::clicked, this, [this] { categories_.DeleteProductCategory(); });
    // 显示全部 reloads with the list filled, while EnterSection's own load passes false.
    connect(ui_.showAll, &QPushButton::clicked, this, [this] { categories_.LoadWarehouseBrowser(true); });
    connect(ui_.tree, &TreeControl::selectionChangedBy, this,
            [this](QTreeWidgetItem* item, bool byMouse) { categories_.ShowTreeSelection(item, byMouse); });

    connect(ui_.reset, &QPushButton::clicked, this, [this] { form_.ResetProductForm(); });
    connect(ui_.add, &QPushButton::clicked, this, [this] { form_.AddProduct(); });
    connect(ui_.modify, &QPushButton::clicked, this, [this] { form_.ModifyProduct(); });
    connect(ui_.remove, &QPushButton::clicked, this, [this] { form_.DeleteProduct(); });
    connect(ui_.stockMoves, &QPushButton::clicked, this, [this] { ShowStockMoves(); });
    connect(ui_.tags, &QPushButton::clicked, this, [this] { PrintPriceTags(); });
    connect(ui_.lowStock, &QPushButton::clicked, this, [this] { ShowLowStock(); });
    connect(ui_.importProducts, &QPushButton::clicked, this, [this] { ImportProducts(); });
    // This is clicked, not toggled, so a programmatic setChecked call such as the one in
    // buildControls does not trigger it. The same holds for the unlimited box below.
    connect(ui_.autoNumber, &QCheckBox::clicked, this, [this] { form_.ApplyNumberingMode(); });
    connect(ui_.prefix, &QLineEdit::textChanged, this, [this](const QString& text) { form_.OnPrefixChanged(text); });
    connect(ui_.unlimited, &QCheckBox::clicked, this, [this](bool ticked) { form_.OnUnlimitedStockClicked(ticked); });
    connect(ui_.list, &ListControl::leftClicked, this, [this] { form_.ShowSelectedProduct(); });
    // The clicked column and the shared mode table decide how SortOnHeaderClick orders the rows.
    connect(ui_.list, &ListControl::headerClicked, this,
            [this](int column) { SortOnHeaderClick(*ui_.list, column, ProductRow::sortModes()); });

    // The search button and Return in the keyword box run the same search.
    connect(ui_.search, &QPushButton::clicked, this, [this] { SearchProductList(ctx_, *ui_.keyword, *ui_.list); });
    connect(ui_.keyword, &QLineEdit::returnPressed, this, [this] { SearchProductList(ctx_, *ui_.keyword, *ui_.list); });
}

void WarehousePage::EnterSection() {
    // Automatic numbering is applied on every entry, before any reload.
    form_.EnterWithAutomaticNumbering();
    // Lets pending events run before the browser load starts.
    PumpEventsNow();
    if (!ctx_.flags.warehouseBrowserLoaded)
        categories_.LoadWarehouseBrowser(false);
    // The flag is set true after every entry, loaded or not, unless a database problem has been
    // reported. A problem leaves it false, so the next entry loads again.
    ctx_.flags.warehouseBrowserLoaded = !ctx_.databaseProblemReported; // else load again at the next entry
}

void WarehousePage::ImportProducts() {
    const QString path =
        ctx_.prompter.openFileName(QStringLiteral("选择要导入的商品表格"), ctx_.dataDir,
                                   QStringLiteral("商品表格 (*.xlsx *.csv);;Excel 工作簿 (*.xlsx);;CSV 表格 (*.csv)"));
    // An empty path ends the import without a message.
    if (path.isEmpty())
        return;
    const ProductImport::Read read = ProductImport::ReadSheetFile(path, WindowProgress::instance());
    // Without a sheet, read.problem carries the text shown.
    if (!read.sheet) {
        ctx_.prompter.warn(read.problem);
        return;
    }
    // The dialog's caption line is the file name followed by the encoding the reader reported, in
    // brackets.
    ImportDialog dialog(ctx_, *read.sheet, QStringLiteral("%1（%2）").arg(QFileInfo(path).fileName(), read.encoding),
                        window());
    ctx_.prompter.runDialog(dialog);
    if (dialog.imported()) {
        // Clears the flag, then reloads with the list filled, so the imported products show at
        // once.
        ctx_.flags.warehouseBrowserLoaded = false;
        categories_.LoadWarehouseBrowser(true);
    }
}

void WarehousePage::ShowLowStock() {
    const std::vector<LowStock::Item> items = LowStock::List(ctx_.store, WindowProgress::instance());
    // The form is reset before the list is replaced, so it does not keep showing a product from
    // the previous list.
    form_.ResetProductForm();
    ui_.list->clearRows();
    int n = 0;
    for (const LowStock::Item& item : items)
        ProductRow::append(*ui_.list, item.product, QString::number(++n));
    // An empty result leaves the list empty and tells where the lower limit is set.
    if (items.empty())
        ctx_.prompter.info(QStringLiteral("没有库存在下限或以下的商品（下限在商品信息里设置）。"));
}

void WarehousePage::PrintPriceTags() {
    // Tags cover every selected row, not only the current one.
    const QList<int> rows = ui_.list->selectedRows();
    if (rows.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("请先在列表中选中要打印价签的商品！"));
        return;
    }
    PriceTagDialog dialog(QStringLiteral("不填：每种一张"), window());
    if (ctx_.prompter.runDialog(dialog) != QDialog::Accepted)
        return;
    std::vector<PriceTags::Tag> tags;
    // Each row yields count() copies, or one when no count was filled. For example, two rows with
    // count 3 give six tags. Each tag copies columns 1, 3 and 4 of its row.
    for (int row : rows)
        for (int n = 0; n < dialog.count().value_or(1); ++n)
            tags.push_back({ui_.list->cell(row, 1), ui_.list->cell(row, 3), ui_.list->cell(row, 4)});
    // printPages reports a failure as non-empty text; an empty result means no error is shown.
    const QString problem = ctx_.prompter.printPages(PriceTags::Job(tags, dialog.size()));
    if (!problem.isEmpty())
        ctx_.prompter.error(problem);
}

void WarehousePage::ShowStockMoves() {
    // Uses the current row, not the selection. Column 1 gives the number the ledger is read by,
    // and column 3 gives the name for the title.
    const int row = ui_.list->currentRow();
    if (row < 0) {
        ctx_.prompter.warn(QStringLiteral("请先在列表中选中要查看库存流水的商品！"));
        return;
    }
    StockMovesDialog dialog(ctx_, ui_.list->cell(row, 1), ui_.list->cell(row, 3), window());
    // A new dialog is built on each call, so the ledger is read afresh every time.
    ctx_.prompter.runDialog(dialog);
}
