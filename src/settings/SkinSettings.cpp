/*
 * Keeps the skin list, the on/off choice and the stored skin number in step. Fill rebuilds the
 * list rows from the catalogue text and marks the stored skin; a click applies the chosen skin
 * through the engine and stores its 1-based number, and switching off detaches the engine and
 * stores an empty text. Each store writes only the skin field and reports a failed write.
 */
#include "SkinSettings.h"

#include "SettingsRecord.h"
#include "SkinEngine.h"

#include "context/AppContext.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QLineEdit>
#include <QRadioButton>

void SkinSettings::Fill() {
    ui_.skins->clearRows();
    // The list is filled from the names text shown on the page, one row per CRLF-separated line.
    for (const QString& name : ui_.skinNames->text().split(QStringLiteral("\r\n")))
        ui_.skins->addRow({name});
    const QString skin = ctx_.settings.skin;
    ui_.skinOff->setChecked(skin.isEmpty());
    ui_.skinOn->setChecked(!skin.isEmpty());
    if (!skin.isEmpty()) {
        // Selecting from the program neither applies nor stores the skin again.
        const int row = static_cast<int>(TextForms::toNumber(skin)) - 1;
        ui_.skins->setCurrentRow(row < ui_.skins->rowCount() ? row : -1);
        ui_.skins->scrollToRow(row);
    }
}

void SkinSettings::OnSkinListClick() {
    // Rows count from 0 and skins from 1, hence the + 1.
    const int n = ui_.skins->currentRow() + 1; // 0 when no row is selected
    engine_.ApplySkin(n, 0, 0);
    StoreSkinSetting(QString::number(n));
}

void SkinSettings::OnSkinOff() {
    // Detaching is skipped when no skin is loaded; the empty setting is stored either way.
    if (engine_.loaded())
        engine_.SkinDetach();
    StoreSkinSetting(QString());
}

void SkinSettings::StoreSkinSetting(const QString& text) {
    if (!SettingsRecord::Write(ctx_, {{SettingsField::kSkin, text}}))
        ctx_.prompter.error(SettingsRecord::kWriteFailed);
}
