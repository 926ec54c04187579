/*
 * Keeps every row in rows_ but tells the view only about the first published_ of them: rowCount
 * reports published_, and rows become visible when publish() emits one insert for the whole
 * pending range. addRow and publishBatch set the pace through a zero-interval timer. Methods that
 * index rows by view position (removeRow, and ListControl's selection calls) publish first.
 * Discarded rows are handed to letGo, which frees a large run on a worker thread.
 */
#include "ListModel.h"

#include "EventPump.h"
#include "util/WorkerThreads.h"

#include <algorithm>

namespace {
// Lists shorter than this show every batch at once, and let go of their rows at once.
constexpr int kSmallList = 2000;
} // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {
    // A single-shot timer with zero interval fires at the next event-loop turn, so a run of addRow
    // calls made within one turn becomes one insert.
    publishTimer_.setSingleShot(true);
    publishTimer_.setInterval(0);
    connect(&publishTimer_, &QTimer::timeout, this, &ListModel::publishBatch);
}

void ListModel::setHeaders(const QStringList& headers) {
    beginResetModel();
    headers_ = headers;
    // Existing rows are padded to the new column count but not shortened.
    for (Row& r : rows_)
        while (r.cells.size() < headers_.size())
            r.cells.append(QString());
    endResetModel();
}

bool ListModel::valid(int row, int column) const {
    return row >= 0 && row < count() && column >= 0 && column < columns();
}

int ListModel::addRow(QStringList cells) {
    Row r;
    r.cells = std::move(cells);
    // Cells are cut or padded to exactly columns() entries, so later indexing by column never goes
    // out of range.
    if (r.cells.size() > columns())
        r.cells.resize(columns());
    while (r.cells.size() < columns())
        r.cells.append(QString());
    rows_.push_back(std::move(r));
    schedulePublish();
    return count() - 1;
}

void ListModel::schedulePublish() {
    if (!publishTimer_.isActive())
        publishTimer_.start();
}

void ListModel::publishBatch() {
    const int pending = count() - published_;
    // Inside an event pump, once at least kSmallList rows are shown, a batch is held back until it
    // is at least as large as what is already shown. For example, 5000 shown and 3000 pending
    // waits, while 5000 pending publishes 10000, so each batch doubles the list. Outside a pump,
    // pending rows are published at once.
    if (InsideEventPump() && published_ >= kSmallList && pending < published_) {
        publishTimer_.start(); // at a later turn; at the latest when the operation has ended
        return;
    }
    publish();
}

void ListModel::publish() {
    publishTimer_.stop();
    if (published_ >= count())
        return;
    // The invalid parent index means the rows are inserted at the table's root.
    beginInsertRows({}, published_, count() - 1);
    published_ = count();
    endInsertRows();
}

void ListModel::removeRow(int row) {
    if (row < 0 || row >= count())
        return;
    // Publishing first means every row exists in the view, so the single-row removal signal
    // matches the view's row numbers.
    publish();
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    published_ = count();
    endRemoveRows();
}

void ListModel::retainRows(const std::vector<bool>& keep) {
    beginResetModel();
    std::vector<Row> dropped;
    size_t kept = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        // Rows past the end of keep count as not kept. Kept rows are moved down in place, so their
        // relative order is preserved.
        if (r < keep.size() && keep[r]) {
            if (kept != r)
                rows_[kept] = std::move(rows_[r]);
            ++kept;
        } else {
            dropped.push_back(std::move(rows_[r]));
        }
    }
    rows_.resize(kept);
    published_ = count();
    endResetModel();
    letGo(std::move(dropped));
}

void ListModel::letGo(std::vector<Row>&& rows) {
    // A small vector is destroyed when this function returns.
    if (rows.size() < kSmallList)
        return; // gone at once
    if (letGo_.valid())
        letGo_.wait();
    letGo_ = WorkerThreads::run([rows = std::move(rows)]() mutable { rows.clear(); }, WorkerThreads::Queue::Aside);
}

ListModel::~ListModel() {
    if (letGo_.valid())
        letGo_.wait();
}

void ListModel::clear() {
    beginResetModel();
    letGo(std::move(rows_));
    // Clearing after the move leaves rows_ empty, whatever state the move left it in.
    rows_.clear();
    published_ = 0;
    endResetModel();
}

QString ListModel::cell(int row, int column) const {
    return valid(row, column) ? rows_[row].cells[column] : QString();
}

void ListModel::setCell(int row, int column, const QString& text) {
    if (!valid(row, column))
        return;
    rows_[row].cells[column] = text;
    // Rows not yet published need no signal; the view reads them when they are inserted.
    if (row < published_)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

int ListModel::cellIcon(int row, int column) const {
    if (!valid(row, column) || column >= kIconColumns)
        return -1;
    return rows_[row].icons[column];
}

void ListModel::setCellIcon(int row, int column, int image) {
    if (!valid(row, column) || column >= kIconColumns)
        return;
    // Clamping to -1..0x7fff fits the image index into qint16, and any negative value becomes
    // "none".
    rows_[row].icons[column] = static_cast<qint16>(std::clamp(image, -1, 0x7fff));
    if (row < published_)
        emit dataChanged(index(row, column), index(row, column), {Qt::DecorationRole});
}

namespace {
// With this interval, tick runs at rows 0, 4096, 8192 and so on.
constexpr int kRowsBetweenTicks = 4096;
}

void ListModel::setColumnCells(int column, const std::function<QString(int row)>& text,
                               const std::function<void()>& tick) {
    if (column < 0 || column >= columns())
        return;
    for (int row = 0; row < count(); ++row) {
        if (tick && row % kRowsBetweenTicks == 0)
            tick();
        rows_[row].cells[column] = text(row);
    }
    if (published_ > 0)
        emit dataChanged(index(0, column), index(published_ - 1, column), {Qt::DisplayRole});
}

const QString& ListModel::cellText(int row, int column) const {
    // The static empty string gives a reference that stays valid for out-of-range cells.
    static const QString none;
    return valid(row, column) ? rows_[row].cells[column] : none;
}

void ListModel::setColumnIcons(int column, const std::function<int(const QString& text, int former)>& image,
                               const std::function<void()>& tick) {
    if (column < 0 || column >= std::min(columns(), kIconColumns))
        return;
    for (int row = 0; row < count(); ++row) {
        if (tick && row % kRowsBetweenTicks == 0)
            tick();
        qint16& icon = rows_[row].icons[column];
        // std::as_const reads the cell through the const operator, so the row's shared QStringList
        // is not detached just to read it.
        icon = static_cast<qint16>(std::clamp(image(std::as_const(rows_[row].cells)[column], icon), -1, 0x7fff));
    }
    if (published_ > 0)
        emit dataChanged(index(0, column), index(published_ - 1, column), {Qt::DecorationRole});
}

qint64 ListModel::value(int row) const {
    return row >= 0 && row < count() ? rows_[row].value : 0;
}

void ListModel::setValue(int row, qint64 value) {
    if (row >= 0 && row < count())
        rows_[row].value = value;
}

void ListModel::reorder(const std::vector<int>& order) {
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (size_t s = 0; s < order.size(); ++s) {
        Row r;
        // order[s] is the old position of the row that goes to position s. Icons are neither
        // copied nor moved, so they stay with the positions.
        r.cells = std::move(rows_[order[s]].cells);
        r.value = rows_[order[s]].value;
        sorted.push_back(std::move(r));
    }
    for (size_t s = 0; s < sorted.size(); ++s) {
        rows_[s].cells = std::move(sorted[s].cells);
        rows_[s].value = sorted[s].value;
    }
    if (published_ > 0)
        emit dataChanged(index(0, 0), index(published_ - 1, columns() - 1));
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : published_;
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !valid(index.row(), index.column()))
        return {};
    const Row& r = rows_[index.row()];
    if (role == Qt::DisplayRole)
        return r.cells[index.column()];
    if (role == Qt::DecorationRole && index.column() < kIconColumns) {
        int image = r.icons[index.column()];
        // An image index outside images_ shows no image instead of failing.
        if (image >= 0 && image < images_.size())
            return images_[image];
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_[section];
    return {};
}
