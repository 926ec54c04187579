/*
 * Each prompt records what was asked and takes the next answer from the queue the test filled, in
 * the order the code under test asks. An empty queue gives the cancelling default: no text, an
 * empty path, no, or a rejected dialog. Print calls only keep the job, except that a receipt may
 * also go to the real printer.
 */
#include "ScriptedPrompter.h"

#include <QDialog>

void ScriptedPrompter::message(const QString& text, const QString& caption, MessageIcon icon) {
    messages.append({text, caption, icon});
}

std::optional<QString> ScriptedPrompter::inputText(const QString& prompt, const QString& title, bool password,
                                                   const QString&) {
    inputs.append({prompt, title, password});
    // The prompt is recorded even when it is cancelled; a queued nullopt cancels on purpose ahead
    // of later answers.
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

QString ScriptedPrompter::saveFileName(const QString&, const QString& initialName, const QString&) {
    saveDialogNames << initialName;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

QString ScriptedPrompter::chooseFolder(const QString&, const QString&) {
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QString ScriptedPrompter::openFileName(const QString&, const QString&, const QString&) {
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

bool ScriptedPrompter::ask(const QString& text, const QString& caption) {
    messages.append({text, caption, MessageIcon::Question});
    return !questionAnswers.isEmpty() && questionAnswers.dequeue();
}

int ScriptedPrompter::runDialog(QDialog& dialog) {
    if (dialogAnswers.isEmpty())
        return QDialog::Rejected;
    // The handler works on the live dialog, and its return value becomes the dialog's result.
    return dialogAnswers.dequeue()(dialog);
}

QString ScriptedPrompter::printReceipt(const ReceiptJob& job) {
    receipts << job;
    if (!printForReal)
        return {};
    // A copy is printed with preview off, so the recorded job keeps the flag the caller set.
    ReceiptJob unseen = job;
    unseen.preview = false;
    return ReceiptPrinter::Print(unseen, nullptr);
}

QString ScriptedPrompter::printPages(const PrintJob& job) {
    pages << job;
    return {};
}

QStringList ScriptedPrompter::messageTexts() const {
    QStringList texts;
    for (const Message& m : messages)
        texts << m.text;
    return texts;
}

void ScriptedPrompter::clear() {
    messages.clear();
    inputs.clear();
    saveDialogNames.clear();
    inputAnswers.clear();
    saveAnswers.clear();
    folderAnswers.clear();
    openAnswers.clear();
    questionAnswers.clear();
    dialogAnswers.clear();
    receipts.clear();
}
