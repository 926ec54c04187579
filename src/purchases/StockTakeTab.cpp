/*
 * The tab runs a stock count. The constructor builds the controls. Load fills the scope box and
 * the list of saved counts, then calls show. show reads the chosen count from the store into
 * take_, recomputes the average costs and rebuilds every row. Scans and typed counts go through
 * StockTakes::Add and StockTakes::Set. Each success returns one line, which showLine patches into
 * take_ and the list, so the count is not read again. Start, Apply and Void change the store and
 * then call Load. take_ is the shared state: counting() enables or disables the entry controls,
 * and uncountedAsZero() decides how uncounted lines are shown.
 */
#include "StockTakeTab.h"

#include "context/AppContext.h"
#include "context/ReceiptPrint.h"
#include "domain/shop/RecordLists.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockTakeSlip.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/EventPump.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/ScanNote.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

StockTakeTab::StockTakeTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    scope_ = new QComboBox;
    scope_->setObjectName(QStringLiteral("组合框_盘点范围"));
    scope_->setMinimumWidth(140);
    remark_ = MakeEditBox(QStringLiteral("编辑框_盘点备注"));
    remark_->setPlaceholderText(QStringLiteral("备注，可不填"));
    start_ = Widgets::Button(QStringLiteral("按钮_开始盘点"), QStringLiteral("开始盘点"));
    takes_ = new QComboBox;
    takes_->setObjectName(QStringLiteral("组合框_盘点单"));
    takes_->setMinimumWidth(320);
    code_ = MakeEditBox(QStringLiteral("编辑框_盘点条码"));
    code_->setPlaceholderText(QStringLiteral("扫一次记一件，回车"));
    scanNote_ = Widgets::NamedLabel(QStringLiteral("标签_盘点条码提示"));
    lines_ = new ListControl(QStringLiteral("超级列表框_盘点明细"));
    QList<ListControl::Column> columns;
    // Each header gets the width at its index, or 80 once the widths run out. Only the last header
    // gets true as its third field.
    const QList<int> widths = {40, 110, 150, 80, 60, 80, 60, 60, 80};
    const QStringList headers = StockTakeSlip::LineHeaders();
    for (int i = 0; i < headers.size(); ++i)
        columns.push_back({headers[i], widths.value(i, 80), i == headers.size() - 1});
    lines_->setColumns(columns);
    counted_ = MakeEditBox(QStringLiteral("编辑框_实盘数量"), EditMode::Decimal);
    counted_->setPlaceholderText(QStringLiteral("空：改为未盘"));
    setCounted_ = Widgets::Button(QStringLiteral("按钮_录入实盘"), QStringLiteral("录入实盘"));
    leaveUncounted_ = Widgets::Radio(QStringLiteral("单选框_未盘不动"), QStringLiteral("未盘的商品库存不动"), true);
    zeroUncounted_ = Widgets::Radio(QStringLiteral("单选框_未盘为零"), QStringLiteral("未盘的商品按 0 计"));
    // The group keeps the two radio buttons exclusive, so exactly one way of treating uncounted
    // lines is chosen at a time.
    auto* uncounted = new QButtonGroup(this);
    uncounted->addButton(leaveUncounted_);
    uncounted->addButton(zeroUncounted_);
    totals_ = Widgets::NamedLabel(QStringLiteral("标签_盘点合计"));
    totals_->setWordWrap(true);
    apply_ = Widgets::Button(QStringLiteral("按钮_应用盘点"), QStringLiteral("应用盘点"));
    void_ = Widgets::Button(QStringLiteral("按钮_作废盘点"), QStringLiteral("作废"));
    print_ = Widgets::Button(QStringLiteral("按钮_打印盘点单"), QStringLiteral("打印（A4）"));
    export_ = Widgets::Button(QStringLiteral("按钮_导出盘点单"), QStringLiteral("导出"));

    auto* head = Widgets::Row({Widgets::Caption(QStringLiteral("范围：")), scope_, remark_, start_,
                               Widgets::Caption(QStringLiteral("盘点单：")), takes_});
    head->setStretch(2, 1);
    auto* scan = Widgets::Row({Widgets::Caption(QStringLiteral("条码：")), code_, scanNote_});
    scan->setStretch(2, 1);
    auto* typed = Widgets::Row({Widgets::Caption(QStringLiteral("选中商品的实盘数量：")), counted_, setCounted_,
                                leaveUncounted_, zeroUncounted_});
    typed->addStretch(1);
    auto* foot = Widgets::Row({totals_, apply_, void_, print_, export_});
    foot->setStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(scan);
    layout->addWidget(lines_, 1);
    layout->addLayout(typed);
    layout->addLayout(foot);

    connect(start_, &QPushButton::clicked, this, &StockTakeTab::Start);
    connect(code_, &QLineEdit::returnPressed, this, &StockTakeTab::OnCodeEntered);
    connect(setCounted_, &QPushButton::clicked, this, &StockTakeTab::SetTypedCount);
    connect(counted_, &QLineEdit::returnPressed, this, &StockTakeTab::SetTypedCount);
    connect(apply_, &QPushButton::clicked, this, &StockTakeTab::Apply);
    connect(void_, &QPushButton::clicked, this, &StockTakeTab::Void);
    connect(print_, &QPushButton::clicked, this, &StockTakeTab::Print);
    connect(export_, &QPushButton::clicked, this, &StockTakeTab::Export);
    // activated is emitted only when the user picks an item, not when show calls setCurrentIndex.
    // Because of that, show does not call itself again through this lambda.
    connect(takes_, &QComboBox::activated, this, [this](int index) { show(takes_->itemData(index).toLongLong()); });
    // toggled fires both when this button is checked and when it is unchecked, so switching either
    // way rebuilds the shown count. Its rows and totals take the uncounted choice as an argument.
    connect(zeroUncounted_, &QRadioButton::toggled, this, [this] {
        if (take_)
            show(take_->id);
    });
}

// The scope choice is kept by its text. If that category is gone, findText gives -1 and std::max
// falls back to index 0, the whole shop. The scanned scope is always added last, and Start relies
// on that position.
void StockTakeTab::Load() {
    const QString chosenScope = scope_->currentText();
    scope_->clear();
    scope_->addItem(StockTakes::kEverything);
    RecordLists::EachCategory(ctx_.store, Tables::kProductCategories, [&](const QString& category) {
        scope_->addItem(StockTakes::CategoryScope(category), category);
    });
    scope_->addItem(StockTakes::kScanned);
    scope_->setCurrentIndex(std::max(0, scope_->findText(chosenScope)));
    takes_->clear();
    // The count already shown is kept across a reload. Only when nothing was shown does the newest
    // count still being counted get picked. If the file does not open, show finds nothing to read
    // and the tab shows no count.
    std::optional<qint64> shown = take_ ? std::optional<qint64>(take_->id) : std::nullopt;
    if (ctx_.store.OpenFile()) {
        const std::vector<StockTake> takes = ctx_.store.takes.Takes();
        // The counts are walked from the back, so the last one stored is the first item in the
        // box. Each item carries the count's id as its data.
        for (auto t = takes.crbegin(); t != takes.crend(); ++t) // newest first
            takes_->addItem(StockTakeSlip::ListText(*t), t->id);
        // At first, the newest count still being counted.
        if (!shown)
            for (auto t = takes.crbegin(); t != takes.crend(); ++t)
                if (t->state == StockTakes::State::kCounting) {
                    shown = t->id;
                    break;
                }
    }
    show(shown);
}

// The scanned scope is recognised only by being the last item. For example, with categories A and
// B the box holds everything (0), A (1), B (2) and scanned (3); count is 4, so index 3 means
// scanned. Only category items carry data, so category is empty for the other two scopes.
void StockTakeTab::Start() {
    const int index = scope_->currentIndex();
    const bool scanned = index == scope_->count() - 1;
    const QString category = scope_->currentData().toString();
    const std::optional<StockTake> take =
        StockTakes::Start(ctx_.store, category, scanned, remark_->text().trimmed(), WindowProgress::instance());
    if (!take) {
        ctx_.prompter.error(QStringLiteral("盘点单没有建立，请重试。"));
        return;
    }
    remark_->clear();
    // take_ is cleared so that Load does not reread the old count. The explicit show then makes
    // the new count the one shown, whatever Load picked.
    take_.reset();
    Load();
    show(take->id);
    // An empty line list is reported as a refusal only for a category or whole-shop scope. A
    // scanned count starts empty and gains its lines through scans.
    note(take->lines.empty() && !scanned
             ? QStringLiteral("这个范围里没有可盘点的商品（库存无限的不盘）。")
             : QStringLiteral("已开始盘点 %1，账面库存已记下。扫码或录入实盘数量。").arg(StockTakeSlip::Number(*take)),
         take->lines.empty() && !scanned);
    code_->setFocus();
}

void StockTakeTab::OnCodeEntered() {
    const QString code = code_->text();
    if (code.trimmed().isEmpty())
        return;
    // The text is selected even when the scan is refused, so the next scan overwrites it instead
    // of appending to it.
    code_->selectAll();
    if (!counting()) {
        note(QStringLiteral("请先开始盘点，或选择一张盘点中的盘点单。"), true);
        QApplication::beep();
        return;
    }
    const std::optional<Product> product = ProductCatalogue::FindScanned(ctx_.store, code);
    if (!product) {
        note(QStringLiteral("没有编号为“%1”的商品。").arg(ProductCatalogue::StoredNumber(code.trimmed())), true);
        QApplication::beep();
        return;
    }
    // Each scan adds one. counted.added is set when the product was outside the count's original
    // scope; showLine then appends it as a new row.
    const StockTakes::Counted counted = StockTakes::Add(ctx_.store, take_->id, *product, 1);
    switch (counted.outcome) {
    case StockTakes::Counted::Done:
        showLine(counted.line, counted.added);
        note(QStringLiteral("%1：已盘 %2%3")
                 .arg(product->name, TextForms::numberText(counted.line.counted.value_or(0)),
                      counted.added ? QStringLiteral("（不在原范围，已加入）") : QString()),
             false);
        return;
    // Every outcome except Done falls through to the beep below. Done returns before reaching it.
    case StockTakes::Counted::NotAFigure:
        note(QStringLiteral("“%1”的库存无限或不是数字，不参与盘点。").arg(product->name), true);
        break;
    case StockTakes::Counted::NotCounting:
        note(QStringLiteral("这张盘点单已应用或作废，不能再录入。"), true);
        break;
    case StockTakes::Counted::BadQuantity:
    case StockTakes::Counted::Failed:
        note(QStringLiteral("没有记下，请再扫一次。"), true);
        break;
    }
    QApplication::beep();
}

void StockTakeTab::SetTypedCount() {
    const int row = lines_->currentRow();
    if (!counting() || row < 0) {
        ctx_.prompter.warn(QStringLiteral("请先在盘点中的盘点单里选中一个商品！"));
        return;
    }
    // Empty text leaves value unset, and Set is called with no figure. This puts the line back to
    // uncounted, as the placeholder says.
    std::optional<double> value;
    const QString typed = counted_->text().trimmed();
    if (!typed.isEmpty()) {
        bool number = false;
        value = typed.toDouble(&number);
        if (!number) {
            ctx_.prompter.warn(QStringLiteral("实盘数量请填写数字！"));
            return;
        }
    }
    // The selected row is used directly as an index into take_->lines. This relies on the rows
    // being in line order, which is how show and showLine add them.
    const StockTakeLine& line = take_->lines[size_t(row)];
    // Only the number, name and category are copied from the line into the Product handed to Set.
    Product product;
    product.number = line.number;
    product.name = line.name;
    product.category = line.category;
    const StockTakes::Counted counted = StockTakes::Set(ctx_.store, take_->id, product, value);
    switch (counted.outcome) {
    case StockTakes::Counted::Done:
        showLine(counted.line, false);
        counted_->clear();
        return;
    case StockTakes::Counted::BadQuantity:
        ctx_.prompter.warn(QStringLiteral("实盘数量不能小于 0，也不能超过最大金额范围！"));
        return;
    case StockTakes::Counted::NotCounting:
        ctx_.prompter.warn(QStringLiteral("这张盘点单已应用或作废，不能再录入。"));
        return;
    case StockTakes::Counted::NotAFigure:
    case StockTakes::Counted::Failed:
        ctx_.prompter.error(QStringLiteral("实盘数量没有记下，请重试。"));
        return;
    }
}

void StockTakeTab::Apply() {
    if (!counting()) {
        ctx_.prompter.warn(QStringLiteral("请选择一张盘点中的盘点单！"));
        return;
    }
    // The totals use the current uncounted choice, so the question states what applying will do.
    // For example, 120 lines with 100 counted give 20 uncounted, and the question says whether
    // those 20 are zeroed or left alone.
    const StockTakes::Totals totals = StockTakes::TotalsOf(*take_, uncountedAsZero(), costOf_);
    const int uncounted = totals.lines - totals.counted;
    QString question =
        QStringLiteral("应用盘点单 %1？\r\n%2").arg(StockTakeSlip::Number(*take_), StockTakeSlip::TotalsText(totals));
    if (uncounted > 0)
        question += uncountedAsZero() ? QStringLiteral("\r\n未盘的 %1 种商品按 0 计，库存将清零。").arg(uncounted)
                                      : QStringLiteral("\r\n未盘的 %1 种商品库存不动。").arg(uncounted);
    question += QStringLiteral("\r\n盘点期间的销售会保留：按差异调整现在的库存。应用后不能修改。");
    if (!ctx_.prompter.ask(question, QStringLiteral("应用盘点")))
        return;
    const StockTakes::Applied applied =
        StockTakes::Apply(ctx_.store, take_->id, uncountedAsZero(), WindowProgress::instance());
    switch (applied.outcome) {
    case StockTakes::Applied::Done: {
        PumpEventsNow();
        QString text = QStringLiteral("盘点已应用，%1 种商品的库存已调整。").arg(applied.moved);
        if (applied.missing > 0)
            text += QStringLiteral("另有 %1 种商品盘点期间被删除，未调整。").arg(applied.missing);
        Load();
        ctx_.prompter.info(text);
        return;
    }
    // The count was applied or voided elsewhere, so the box and the rows are reloaded to show its
    // real state.
    case StockTakes::Applied::NotCounting:
        ctx_.prompter.warn(QStringLiteral("这张盘点单已应用或作废。"));
        Load();
        return;
    // There is no Load in this case or in Failed: the shown count stays as it was, so it can be
    // applied again.
    case StockTakes::Applied::BeyondLargestAmount:
        ctx_.prompter.error(QStringLiteral("有商品的库存将超出最大金额范围，盘点没有应用，库存未改动。"));
        return;
    case StockTakes::Applied::Failed:
        ctx_.prompter.error(QStringLiteral("盘点没有应用，库存未改动，请重试。"));
        return;
    }
}

void StockTakeTab::Void() {
    if (!counting()) {
        ctx_.prompter.warn(QStringLiteral("请选择一张盘点中的盘点单！"));
        return;
    }
    if (!ctx_.prompter.ask(
            QStringLiteral("作废盘点单 %1？作废后不能再录入，也不会调整库存。").arg(StockTakeSlip::Number(*take_)),
            QStringLiteral("作废盘点")))
        return;
    if (!StockTakes::Void(ctx_.store, take_->id))
        ctx_.prompter.error(QStringLiteral("盘点单没有作废，请重试。"));
    // Load runs whether or not voiding succeeded, so the shown state always matches the store.
    Load();
}

void StockTakeTab::Print() {
    if (!take_) {
        ctx_.prompter.warn(QStringLiteral("请选择要打印的盘点单！"));
        return;
    }
    PrintJob job;
    job.title = QStringLiteral("盘点单 ") + StockTakeSlip::Number(*take_);
    // The printout reuses the totals label's text, so it carries the same totals line as the
    // screen, including the applied prefix. Printing is allowed for a count in any state.
    job.html = StockTakeSlip::Html(*take_, StockTakeSlip::LineRows(*take_, uncountedAsZero(), costOf_), totals_->text(),
                                   ReceiptPrint::LoadSettings(ctx_).shopName);
    const QString problem = ctx_.prompter.printPages(job);
    if (!problem.isEmpty())
        ctx_.prompter.error(problem);
}

void StockTakeTab::Export() {
    // The export reads the cells from the list rather than from take_, so it matches exactly what
    // is on screen.
    if (!take_ || lines_->rowCount() == 0) {
        ctx_.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    ExportTable table;
    table.title = QStringLiteral("盘点单");
    table.headers = StockTakeSlip::LineHeaders();
    table.kinds = StockTakeSlip::LineKinds();
    // These are the column indexes whose values the export sums.
    table.summed = {6, 8};
    table.rows = {lines_->rowCount(), lines_->columnCount(), [this](int r, int c) { return lines_->cell(r, c); }};
    // The file name joins the count's number with the current time, so repeated exports of the
    // same count get different names.
    ExportTables(ctx_.prompter,
                 QStringLiteral("岚丰盘点单_%1_%2.xlsx")
                     .arg(StockTakeSlip::Number(*take_), TextForms::dateTimeText(ctx_.clock.nowOle())),
                 {table});
}

void StockTakeTab::show(std::optional<qint64> id) {
    // take_ is cleared first, so a missing id or a failed read leaves no count shown instead of a
    // stale one.
    take_.reset();
    if (id && ctx_.store.OpenFile())
        take_ = ctx_.store.takes.Take(*id);
    PumpEventsNow();
    // The costs are recomputed on every show. The rows and totals use them to value each line.
    costOf_ = StockTakes::AverageCosts(ctx_.store);
    lines_->clearRows();
    if (take_) {
        PumpEventsNow();
        lines_->reserveRows(int(take_->lines.size()));
        // A whole shop's count is many rows: the window repaints while they are made.
        for (const StockTakeLine& line : take_->lines) {
            lines_->addRow(StockTakeSlip::LineRow(*take_, line, uncountedAsZero(), costOf_));
            // Events are pumped once every 1024 lines, so the window stays responsive while a
            // large count is listed.
            if (line.lineNo % 1024 == 0)
                PumpEvents();
        }
        // The box follows the shown count. findData gives -1, which clears the box, if the id is
        // not listed.
        takes_->setCurrentIndex(takes_->findData(take_->id));
    } else {
        takes_->setCurrentIndex(-1);
    }
    // Scanning, typing, applying and voiding are possible only while the count is being counted.
    // Print and export stay available for any count.
    for (QWidget* w : std::initializer_list<QWidget*>{code_, counted_, setCounted_, apply_, void_})
        w->setEnabled(counting());
    showTotals();
}

void StockTakeTab::showLine(const StockTakeLine& line, bool added) {
    // A new line is appended to take_ first, so that its row passes the range check below.
    if (added)
        take_->lines.push_back(line);
    const int row = line.lineNo - 1;
    if (row < 0 || row >= int(take_->lines.size()))
        return;
    take_->lines[size_t(row)] = line;
    const QStringList cells = StockTakeSlip::LineRow(*take_, line, uncountedAsZero(), costOf_);
    // A row is added for a new line, or when the list has fewer rows than the line needs.
    // Otherwise the existing row's cells are rewritten in place.
    if (added || row >= lines_->rowCount()) {
        lines_->addRow(cells);
    } else {
        for (int c = 0; c < cells.size(); ++c)
            lines_->setCell(row, c, cells[c]);
    }
    lines_->setCurrentRow(row);
    lines_->scrollToRow(row);
    showTotals();
}

void StockTakeTab::showTotals() {
    if (!take_) {
        totals_->setText(QStringLiteral("没有选中的盘点单。"));
        return;
    }
    QString text = StockTakeSlip::TotalsText(StockTakes::TotalsOf(*take_, uncountedAsZero(), costOf_));
    // An applied count's totals are prefixed with its state and the time it was applied.
    if (!take_->appliedAt.isEmpty())
        text = QStringLiteral("%1 应用于 %2：").arg(take_->state, take_->appliedAt) + text;
    totals_->setText(text);
}

void StockTakeTab::note(const QString& text, bool refusal) {
    ScanNote::Show(*scanNote_, text, refusal);
}

bool StockTakeTab::counting() const {
    return take_ && take_->state == StockTakes::State::kCounting;
}

// An applied count always shows with the choice stored when it was applied, whatever the radio
// buttons say. Every other state follows the radio buttons.
bool StockTakeTab::uncountedAsZero() const {
    if (take_ && take_->state == StockTakes::State::kApplied)
        return take_->uncountedAsZero;
    return zeroUncounted_->isChecked();
}
