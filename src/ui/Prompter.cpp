/*
 * Implements Prompter with Qt's standard dialogs, parented to owner_ where a parent is passed.
 * Message boxes and sub-dialogs run application-modal and block until closed. Receipts go to
 * ReceiptPrinter::Print. Pages are shown in a QPrintPreviewDialog that calls PaintPages each time
 * it needs to repaint, and printing from there goes through the same painting.
 */
#include "Prompter.h"

#include "PrintPages.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ReceiptPrinter.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// Error maps to Critical. None, or any value outside the cases, gives NoIcon.
QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtPrompter::message(const QString& text, const QString& caption, MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::Ok, owner_);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<QString> QtPrompter::inputText(const QString& prompt, const QString& title, bool password,
                                             const QString& initial) {
    bool ok = false;
    // ok stays false on Cancel. An empty text confirmed with OK is still returned as an empty
    // string.
    QString text =
        QInputDialog::getText(owner_, title, prompt, password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtPrompter::saveFileName(const QString& title, const QString& initialName, const QString& filter) {
    // The dialog starts in the current directory with the proposed name.
    QString chosenKind;
    QString chosen =
        QFileDialog::getSaveFileName(owner_, title, QDir::current().filePath(initialName), filter, &chosenKind);
    // A name typed without an ending takes the one of the kind chosen in the dialog ("(*.xlsx)").
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9]+)"));
    const QRegularExpressionMatch ending = pattern.match(chosenKind);
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty() && ending.hasMatch())
        chosen += ending.captured(1);
    return chosen;
}

QString QtPrompter::chooseFolder(const QString& title, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(nullptr, title, initialFolder, QFileDialog::ShowDirsOnly);
}

QString QtPrompter::openFileName(const QString& title, const QString& initialFolder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner_, title, initialFolder, filter);
}

bool QtPrompter::ask(const QString& text, const QString& caption) {
    // No is the default button. Any answer other than Yes gives false.
    return QMessageBox::question(owner_, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

int QtPrompter::runDialog(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    // exec returns the dialog's result, such as QDialog::Accepted or Rejected.
    return dialog.exec();
}

QString QtPrompter::printReceipt(const ReceiptJob& job) {
    return ReceiptPrinter::Print(job, owner_);
}

QString QtPrompter::printPages(const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    if (job.html.isEmpty()) {
        // Painted jobs get their exact page size and margins in millimetres. ExactMatch keeps the
        // size from being matched to a nearby standard one.
        printer.setPageSize(QPageSize(job.pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        printer.setPageMargins(job.marginsMm, QPageLayout::Millimeter);
    } else {
        // An HTML job goes on A4 with the printer's default margins.
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    QPrintPreviewDialog preview(&printer, owner_);
    preview.setWindowTitle(job.title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter* target) { PaintPages(job, *target); });
    preview.exec();
    // Always empty, whether the user printed or cancelled.
    return {};
}
