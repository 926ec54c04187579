/*
 * Builds line edits whose validator refuses any text that GBK cannot encode and, in the numeric
 * modes, any character outside the allowed set.
 */
#include "EditBox.h"

#include "util/Gbk.h"

#include <QValidator>

namespace {

class EditBoxValidator : public QValidator {
public:
    EditBoxValidator(EditMode mode, QObject* parent) : QValidator(parent), mode_(mode) {}

    State validate(QString& input, int&) const override {
        if (!Gbk::canEncode(input))
            return Invalid;
        if (mode_ == EditMode::Integer || mode_ == EditMode::Decimal) {
            for (QChar c : input) {
                // Only single characters are checked, not their order, so "1-2" and "1.2.3" are
                // Acceptable. No input is ever reported as Intermediate.
                bool allowed = c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                               (mode_ == EditMode::Decimal && c == QLatin1Char('.'));
                if (!allowed)
                    return Invalid;
            }
        }
        return Acceptable;
    }

private:
    EditMode mode_;
};

} // namespace

QLineEdit* MakeEditBox(const QString& name, EditMode mode, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The validator is parented to the edit, so it is destroyed along with it.
    edit->setValidator(new EditBoxValidator(mode, edit));
    if (mode == EditMode::ReadOnly)
        edit->setReadOnly(true);
    if (mode == EditMode::Password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QString KeptText(const QLineEdit& edit, const QString& shown) {
    const QString text = edit.text();
    // Suppose shown has 300 characters and maxLength is 255. While the box still holds exactly
    // those first 255 characters, all 300 are kept; any edit returns what the box holds.
    return shown.size() > text.size() && text == shown.left(edit.maxLength()) ? shown : text;
}
