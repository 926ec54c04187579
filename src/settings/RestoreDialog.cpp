/*
 * Lists the backups from Restore::BackupsIn in a dialog and ends it with a chosen path. Each
 * file's full path is kept in paths_ at the index of its row. ChooseListed takes the selected
 * row's path, and ChooseOtherFile takes a file picked in the open dialog. Both accept the dialog.
 * Cancel rejects it and leaves chosen_ empty.
 */
#include "RestoreDialog.h"

#include "context/AppContext.h"
#include "domain/backup/Restore.h"
#include "store/DatabaseCopy.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RestoreDialog::RestoreDialog(AppContext& ctx, const QString& backupFolder, QWidget* owner)
    : QDialog(owner), ctx_(ctx), folder_(backupFolder) {
    setWindowTitle(QStringLiteral("恢复备份"));
    setObjectName(QStringLiteral("恢复备份"));
    list_ = new ListControl(QStringLiteral("超级列表框_备份"));
    list_->setColumns(
        {{QStringLiteral("备份文件"), 260, true}, {QStringLiteral("时间"), 150}, {QStringLiteral("大小"), 80}});
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows and paths_ grow in the same order, so row i is always paths_[i].
    for (const Restore::Offer& offer : Restore::BackupsIn(backupFolder)) {
        const QString size = DatabaseCopy::SizeText(offer.size);
        // An empty size text from SizeText is shown as "1KB以下" instead of a blank cell.
        list_->addRow({QFileInfo(offer.path).fileName(), offer.modified.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                       size.isEmpty() ? QStringLiteral("1KB以下") : size});
        paths_ << offer.path;
    }
    auto* restore = Widgets::Button(QStringLiteral("按钮_确定恢复"), QStringLiteral("恢复所选备份"));
    auto* other = Widgets::Button(QStringLiteral("按钮_选择备份文件"), QStringLiteral("其他文件…"));
    auto* cancel = Widgets::Button(QStringLiteral("按钮_取消恢复"), QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("备份文件夹：%1").arg(QDir::toNativeSeparators(backupFolder))));
    layout->addWidget(list_, 1);
    layout->addLayout(Widgets::Row({restore, other, cancel}));
    resize(560, 360);

    connect(restore, &QPushButton::clicked, this, [this] { ChooseListed(); });
    connect(list_, &ListControl::doubleClickedRow, this, [this] { ChooseListed(); });
    connect(other, &QPushButton::clicked, this, [this] { ChooseOtherFile(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RestoreDialog::ChooseListed() {
    const int row = list_->currentRow();
    // With no row selected, currentRow is -1. The upper bound also keeps the index inside paths_.
    if (row < 0 || row >= paths_.size()) {
        ctx_.prompter.warn(QStringLiteral("请先选中要恢复的备份！"));
        return;
    }
    chosen_ = paths_[row];
    accept();
}

void RestoreDialog::ChooseOtherFile() {
    // The picker starts in the backup folder and shows only .db files. Cancelling leaves the
    // dialog open.
    const QString path =
        ctx_.prompter.openFileName(QStringLiteral("选择要恢复的数据库"), folder_, QStringLiteral("数据库 (*.db)"));
    if (path.isEmpty())
        return;
    chosen_ = path;
    accept();
}
