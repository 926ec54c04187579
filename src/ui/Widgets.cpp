/*
 * Builders that create parentless controls carrying a design name, ready to be placed in a page's
 * layouts. Two helpers join a field with its unit and fix a side panel's width.
 */
#include "Widgets.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Widgets {

QPushButton* Button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QCheckBox* CheckBox(const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

QRadioButton* Radio(const QString& name, const QString& caption, bool checked) {
    auto* r = new QRadioButton(caption);
    r->setObjectName(name);
    r->setChecked(checked);
    return r;
}

QLabel* NamedLabel(const QString& name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    // Keeps 70 pixels of room for the label even while it is still empty.
    l->setMinimumWidth(70);
    return l;
}

QLabel* Caption(const QString& text) {
    return new QLabel(text);
}

QDateEdit* DatePicker(const QString& name, const QDate& date) {
    auto* d = new QDateEdit(date);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    // A fixed year-month-day picture, so the shown date does not follow the locale.
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return layout;
}

QWidget* WithUnit(QWidget* field, const QString& unit) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    // With zero margins the field lines up with fields that have no unit. Stretch 1 gives the
    // field all extra width, while the unit keeps its own size.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(new QLabel(unit));
    return box;
}

void FixSidePanelWidth(QWidget* panel, int designWidth) {
    // A design width of 200 with captions needing 230 fixes the panel at 230; if they need 150, it
    // stays at 200.
    panel->setFixedWidth(std::max(designWidth, panel->minimumSizeHint().width()));
}

} // namespace Widgets
