/*
 * Runs the password group of the settings page. Fill shows the saved password and the four flags.
 * The radio buttons enable or grey out the group. Saving writes the password together with the
 * flags, or, when passwords are turned off, only an empty password. An empty password in the
 * settings means passwords are off.
 */
#include "PasswordOptions.h"

#include "SettingsRecord.h"

#include "context/AppContext.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The save button is in the list too, so a disabled group cannot be saved.
void PasswordOptions::setGroupEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.password, ui_.confirm, ui_.savePassword, ui_.loginFlag,
                                                      ui_.warehouseFlag, ui_.customerFlag, ui_.queryFlag})
        w->setEnabled(enabled);
}

void PasswordOptions::Fill() {
    const Settings& s = ctx_.settings;
    // The saved password goes into both boxes so the confirmation already matches when the group
    // is opened.
    if (s.password.isEmpty()) {
        ui_.passwordsOff->setChecked(true);
        setGroupEnabled(false);
    } else {
        ui_.passwordsOn->setChecked(true);
        setGroupEnabled(true);
        ui_.password->setText(s.password);
        ui_.confirm->setText(s.password);
    }
    // Only "假" shows unticked, so an empty flag shows ticked though it counts as off.
    ui_.loginFlag->setChecked(s.loginPassword != TextForms::kFalse);
    ui_.warehouseFlag->setChecked(s.warehousePassword != TextForms::kFalse);
    ui_.customerFlag->setChecked(s.customerPassword != TextForms::kFalse);
    ui_.queryFlag->setChecked(s.queryPassword != TextForms::kFalse);
}

void PasswordOptions::SaveSettingsRecord(Mode mode) {
    QList<QPair<QString, QString>> fields;
    // Enable writes the password and all four flags. Disable writes only the empty password, so
    // the flags stay in the record for the next time passwords are turned on.
    if (mode == Mode::Enable) {
        fields = {{SettingsField::kPassword, ui_.password->text()},
                  {SettingsField::kLoginPassword, TextForms::flagText(ui_.loginFlag->isChecked())},
                  {SettingsField::kWarehousePassword, TextForms::flagText(ui_.warehouseFlag->isChecked())},
                  {SettingsField::kCustomerPassword, TextForms::flagText(ui_.customerFlag->isChecked())},
                  {SettingsField::kQueryPassword, TextForms::flagText(ui_.queryFlag->isChecked())}};
    } else {
        fields = {{SettingsField::kPassword, QString()}};
    }
    if (SettingsRecord::Write(ctx_, fields))
        ctx_.prompter.warn(QStringLiteral("保存成功！"));
    else
        ctx_.prompter.error(SettingsRecord::kWriteFailed);
}

// Only a password that is not blank and matches its confirmation gets saved.
void PasswordOptions::SavePassword() {
    if (TextForms::isBlank(ui_.password->text())) {
        ctx_.prompter.warn(QStringLiteral("请正确输入密码！"));
        return;
    }
    if (ui_.password->text() != ui_.confirm->text()) {
        ctx_.prompter.warn(QStringLiteral("两次输入的密码不一致，请检查！"));
        return;
    }
    SaveSettingsRecord(Mode::Enable);
}

// Enabling only makes the controls usable; nothing is written until SavePassword. Disabling, by
// contrast, writes at once.
void PasswordOptions::EnablePasswords() {
    setGroupEnabled(true);
}

void PasswordOptions::DisablePasswords() {
    setGroupEnabled(false);
    SaveSettingsRecord(Mode::Disable);
}
