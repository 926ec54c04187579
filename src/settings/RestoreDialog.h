#pragma once

#include <QDialog>

class AppContext;
class ListControl;

// "恢复备份": the backups in the backup folder, newest first, with their date
// and size; "其他文件…" picks any .db file. The chosen file is the result.
class RestoreDialog : public QDialog {
    Q_OBJECT

public:
    RestoreDialog(AppContext& ctx, const QString& backupFolder, QWidget* owner);

    const QString& chosen() const { return chosen_; }
    void ChooseListed();
    void ChooseOtherFile();

private:
    AppContext& ctx_;
    const QString folder_;
    ListControl* list_;
    QStringList paths_;
    QString chosen_;
};
