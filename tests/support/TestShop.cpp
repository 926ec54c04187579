/*
 * Drives the real main window as an operator would and reads back what it shows and what it
 * stored. start builds the store, then the context on that store with the clock and the scripted
 * prompter, then the window; teardown removes the window first. Controls are looked up by object
 * name through find, which ends the run when no child has that name. Mouse helpers first make sure
 * the window is shown and has settled, then click at points computed from the widgets' geometry.
 */
#include "TestShop.h"

#include <QDir>

#include "store/EncodedFields.h"
#include "store/Schema.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/TreeControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

// dir_ is declared before dataDir_, so it exists when dataDir_ takes its path; the template copy
// is in place before start opens the store.
TestShop::TestShop() : dir_(std::make_unique<QTemporaryDir>()), dataDir_(dir_->path()) {
    copyTemplateInto(dataDir_);
    start();
}

// No copy is made: the database already in the folder is used as it is.
TestShop::TestShop(const QString& dataDir) : dataDir_(dataDir) {
    start();
}

bool TestShop::saveScreenshot(const QString& name) const {
    QString folder = qEnvironmentVariable("XSSJ_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        folder = dataDir_;
    return QDir().mkpath(folder) && window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void TestShop::start() {
    // The context refers to the store, the clock and the prompter, and the window refers to the
    // context, so they are built in this order.
    store = std::make_unique<ShopStore>(DatabasePathIn(dataDir_));
    ctx = std::make_unique<AppContext>(*store, dataDir_, clock, prompter);
    window = std::make_unique<MainWindow>(*ctx);
}

TestShop::~TestShop() {
    // The window goes while the context it uses still exists; after that the context is shut down.
    window.reset();
    ShutdownCleanup(*ctx);
}

void TestShop::addRecord(const QString& table, const QStringList& values) {
    appendRecord(databasePath(), table, values);
}

void TestShop::setSettings(const QMap<QString, QString>& fields) {
    SqliteDB db;
    SqliteTable cursor;
    // Only the first record of the settings table is edited; an empty table ends the run.
    if (!db.Open(databasePath()) || !cursor.Open(Tables::kSettings, db) || !cursor.GoFirst() || !cursor.BeginEdit())
        qFatal("cannot open the settings record");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        writePlain(cursor, it.key(), it.value());
    // Every field is written within one edit and stored by a single Update; QMap hands the fields
    // over in key order.
    if (!cursor.Update())
        qFatal("cannot write the settings record");
}

QStringList TestShop::storedField(const QString& table, const QString& field) const {
    QStringList values;
    for (const StoredRecord& r : stored(table))
        values << r.value(field);
    return values;
}

Messages TestShop::messages() const {
    Messages out;
    for (const auto& m : prompter.messages) {
        // Questions recorded by ScriptedPrompter::ask pass through here too and must carry the
        // same caption.
        if (m.caption != Prompter::kInfoCaption)
            qFatal("unexpected caption %s", qPrintable(m.caption));
        out << qMakePair(m.text, m.icon);
    }
    return out;
}

void TestShop::toolbar(int position) {
    // Button positions 1, 3, 5, 7, 9 are the toolbar's actions in order.
    QList<QAction*> buttons;
    for (QAction* a : window->toolbar()->actions())
        if (!a->isSeparator())
            buttons << a;
    // Position 5 gives index 2, the third action that is not a separator, which is clicked through
    // its own button. Even positions, and positions past the last button, go straight to
    // OnToolbarClick.
    int index = (position - 1) / 2;
    if (position % 2 == 1 && index >= 0 && index < buttons.size()) {
        QWidget* button = window->toolbar()->widgetForAction(buttons[index]);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        window->OnToolbarClick(position);
    }
}

void TestShop::click(const QString& name) {
    auto* button = find<QAbstractButton>(name);
    if (!button->isEnabled())
        qFatal("control %s is disabled", qPrintable(name));
    // Check boxes and radio buttons take clicks only on their indicator and text, at the left.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(8, button->height() / 2) : button->rect().center());
}

void TestShop::type(const QString& name, const QString& text) {
    QWidget* w = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* area = qobject_cast<QTextEdit*>(w))
        area->setPlainText(text);
    else
        qFatal("control %s takes no text", qPrintable(name));
}

void TestShop::choose(const QString& name, const QString& text) {
    auto* box = find<QComboBox>(name);
    const int index = box->findText(text);
    // findText gives -1 when no item shows the text, which leaves nothing selected. activated is
    // emitted by hand because setCurrentIndex alone does not emit the signal an operator's pick
    // would.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QString TestShop::text(const QString& name) const {
    QWidget* w = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* area = qobject_cast<QTextEdit*>(w))
        return area->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    qFatal("control %s shows no text", qPrintable(name));
}

QList<QStringList> TestShop::listRows(const QString& name) const {
    auto* list = find<ListControl>(name);
    QList<QStringList> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->cell(r, c);
        rows << cells;
    }
    return rows;
}

QStringList TestShop::listColumn(const QString& name, int column) const {
    auto* list = find<ListControl>(name);
    QStringList cells;
    for (int r = 0; r < list->rowCount(); ++r)
        cells << list->cell(r, column);
    return cells;
}

namespace {

QPoint rowCenter(ListControl* list, int row) {
    // publish() runs before the row is scrolled into view and measured. The cell aimed at is in
    // column 1 when the list has two or more columns, else in column 0.
    list->listModel()->publish();
    list->scrollToRow(row);
    QRect rect = list->visualRect(list->listModel()->index(row, 1 < list->columnCount() ? 1 : 0));
    return rect.center();
}

void ensureShown(QWidget* w) {
    QWidget* top = w->window();
    if (!top->isVisible()) {
        top->show();
        // If the window system does not expose the window in time, this only warns.
        if (!QTest::qWaitForWindowExposed(top))
            qWarning("window not exposed");
    }
    // Pending events run so that layout and scrolling settle before any position is measured.
    QApplication::processEvents();
}

} // namespace

void TestShop::clickListRow(const QString& name, int row, Qt::MouseButton button) {
    auto* list = find<ListControl>(name);
    ensureShown(list);
    QTest::mouseClick(list->viewport(), button, {}, rowCenter(list, row));
}

void TestShop::clickListEmptySpace(const QString& name) {
    auto* list = find<ListControl>(name);
    ensureShown(list);
    // The click is 5 pixels from the left and 3 pixels above the viewport's bottom, which is empty
    // space only while the rows do not reach that far.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
}

void TestShop::clickListHeader(const QString& name, int column) {
    auto* list = find<ListControl>(name);
    ensureShown(list);
    QHeaderView* header = list->header();
    // The middle of the section as shown: a column at viewport x 100 that is 80 wide is clicked at
    // x 140, halfway down the header.
    int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void TestShop::doubleClickListRow(const QString& name, int row) {
    auto* list = find<ListControl>(name);
    ensureShown(list);
    QPoint at = rowCenter(list, row);
    // A plain click at the same point comes before the double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList TestShop::treeItems(const QString& name) const {
    auto* tree = find<TreeControl>(name);
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> visit = [&](QTreeWidgetItem* item, int depth) {
        // Two spaces per level, so a grandchild named x reads "    x".
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        visit(tree->topLevelItem(i), 0);
    return out;
}

QTreeWidgetItem* TestShop::treeItem(const QString& name, const QString& path) const {
    auto* tree = find<TreeControl>(name);
    // Each part is matched at one level, from the top: "a/b" is child b of top-level item a. The
    // first match at a level wins, and a part with no match ends the run.
    QStringList parts = path.split(QLatin1Char('/'));
    QTreeWidgetItem* item = nullptr;
    for (const QString& part : parts) {
        QTreeWidgetItem* found = nullptr;
        int count = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = item ? item->child(i) : tree->topLevelItem(i);
            if (child->text(0) == part)
                found = child;
        }
        if (!found)
            qFatal("no tree item %s", qPrintable(path));
        item = found;
    }
    return item;
}

void TestShop::clickTreeItem(const QString& name, const QString& path) {
    auto* tree = find<TreeControl>(name);
    ensureShown(tree);
    QTreeWidgetItem* item = treeItem(name, path);
    // Every ancestor is expanded so that the item is laid out and its rectangle is not empty.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(item);
    // Lets the expansion and the scroll take effect before the rectangle is read.
    QApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}
