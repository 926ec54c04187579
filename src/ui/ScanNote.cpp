/*
 * Shows a scan's note and marks a refusal both with a "refusal" property and an inline red colour.
 */
#include "ScanNote.h"

#include <QLabel>

namespace ScanNote {

void Show(QLabel& label, const QString& text, bool refusal) {
    label.setText(text);
    label.setProperty("refusal", refusal);
    label.setStyleSheet(refusal ? QStringLiteral("color: #c00000;") : QString());
}

} // namespace ScanNote
