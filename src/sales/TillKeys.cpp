/*
 * Builds the keyboard layer of the sales page from the keys it is given, with F1 put in front.
 * Each key becomes a shortcut on the page and a row in a rich-text table. F12, F8, F9 and F1 are
 * also named in the hint label. The table becomes a floating label that ToggleHelp centres over
 * the page, and Esc or a click hides it again.
 */
#include "TillKeys.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace {

// Closes the list at a click on it (Esc is a key of the page).
class HelpCloser : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false, so the press still reaches the label. The filter is made a child of the
    // label, so it goes away with it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            static_cast<QWidget*>(watched)->hide();
        return false;
    }
};

} // namespace

TillKeys::TillKeys(QWidget& page, QLabel& hint, const QList<Key>& pageKeys) : page_(page) {
    QList<Key> keys = pageKeys;
    // Because F1 is first, it heads both the help table and the hint.
    keys.prepend({Qt::Key_F1, QStringLiteral("F1"), QStringLiteral("快捷键一览"), [this] { ToggleHelp(); }});
    QStringList rows, named;
    for (const Key& key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key.key), &page_);
        // The key acts only while focus is on the page or inside it, so other pages are free to
        // use the same F-keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &page_, key.run);
        rows << QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>").arg(key.name, key.action);
    }
    // Esc is kept out of the keys list, so it has no row in the table. Its only effect is to hide
    // the list.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &page_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &page_, [this] {
        if (helpShown())
            help_->hide();
    });
    // Each action is cut at its first full-width "（", so an action "X（Y）" shows in the hint as
    // "F12 X".
    for (const Key& key : keys)
        if (key.key == Qt::Key_F12 || key.key == Qt::Key_F8 || key.key == Qt::Key_F9 || key.key == Qt::Key_F1)
            named << key.name + QLatin1Char(' ') + key.action.section(QStringLiteral("（"), 0, 0);
    hint.setText(named.join(QStringLiteral("　")));

    help_ = new QLabel(&page_);
    help_->setObjectName(QStringLiteral("标签_快捷键一览"));
    help_->setTextFormat(Qt::RichText);
    help_->setText(
        QStringLiteral("<p><b>收银快捷键</b>（F1、Esc 或点一下关闭）</p><table>%1</table>").arg(rows.join(QString())));
    help_->setStyleSheet(
        QStringLiteral("QLabel { background: #fffff0; color: #202020; border: 1px solid #808080; padding: 12px; }"));
    help_->installEventFilter(new HelpCloser(help_));
    help_->hide();
}

void TillKeys::ToggleHelp() {
    if (helpShown()) {
        help_->hide();
        return;
    }
    help_->adjustSize();
    // Centres the label in page coordinates: on an 800×600 page, a 300×200 label lands at (250,
    // 200).
    help_->move((page_.width() - help_->width()) / 2, (page_.height() - help_->height()) / 2);
    help_->raise();
    help_->show();
}

bool TillKeys::helpShown() const {
    return help_->isVisible();
}
