/*
 * Draws values as vertical bars on an axis that always includes zero, with grid lines at round
 * steps labelled in 元 and item labels thinned out along the bottom. LayoutBars computes all the
 * geometry from only the values and the plot area. paintEvent and mouseMoveEvent each call it
 * afresh on the current data and plotArea(), so drawing and hover hit-testing always agree without
 * a cached layout. setData only stores the data and schedules a repaint.
 */
#include "BarChart.h"

#include "util/TextForms.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Divides span by steps, scales the result to its power of ten, and returns the first of 1, 2, 5
// or 10 times that power that reaches it. For example, span 37 over 5 steps gives rough 7.4 and
// power 1, so the step is 10. The negated test also sends a NaN span to 1.
double BarChart::NiceStep(double span, int steps) {
    if (!(span > 0) || steps < 1)
        return 1;
    const double rough = span / steps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

BarChart::Layout BarChart::LayoutBars(const std::vector<double>& values, const QRectF& area) {
    Layout layout;
    // Clamping high to at least 0 and low to at most 0 keeps the zero line inside the axis even
    // when every value has the same sign.
    const double high = std::max(0.0, values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
    const double low = std::min(0.0, values.empty() ? 0.0 : *std::min_element(values.begin(), values.end()));
    const double step = NiceStep(high - low > 0 ? high - low : 1, 5);
    const double top = std::ceil(high / step) * step;
    const double bottom = std::floor(low / step) * step;
    // For empty or all-zero values, the step comes from a span of 1 (0.2), and the axis spans one
    // step so that scale stays finite.
    const double span = top - bottom > 0 ? top - bottom : step;
    layout.scale = area.height() / span;
    layout.zeroY = area.top() + top * layout.scale;
    // For values {30, -12}, the step is 10, top is 30 and bottom is -20, giving ticks -20 through
    // 30. The half-step slack and the near-zero snap absorb rounding from repeated addition, so
    // the top tick is not lost and zero prints as 0.
    for (double tick = bottom; tick <= top + step / 2; tick += step)
        layout.ticks.push_back(std::abs(tick) < step / 1e6 ? 0 : tick);
    if (values.empty())
        return layout;
    const double slot = area.width() / double(values.size());
    const double width = std::clamp(slot * 0.7, 1.0, 48.0); // a few days need no bars wider than a thumb
    for (size_t i = 0; i < values.size(); ++i) {
        const double x = area.left() + slot * double(i) + (slot - width) / 2;
        // A positive bar's top sits at its value and a negative bar's top sits at the zero line.
        // In both cases the height is |value| × scale.
        const double y = layout.yOf(std::max(0.0, values[i]));
        layout.bars.emplace_back(x, y, width, std::abs(values[i]) * layout.scale);
    }
    return layout;
}

BarChart::BarChart(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    setMinimumHeight(140);
}

void BarChart::setData(const QStringList& labels, const std::vector<double>& values) {
    labels_ = labels;
    values_ = values;
    update();
}

QRectF BarChart::plotArea() const {
    const QFontMetrics metrics(font());
    // The left margin is the width of a seven-digit negative amount, so tick labels, drawn
    // right-aligned up to area.left() - 4, stay inside the widget.
    const double left = metrics.horizontalAdvance(QStringLiteral("-0000000 元")) + 8;
    const double bottom = metrics.height() + 8;
    return QRectF(left, metrics.height(), width() - left - 8, height() - metrics.height() - bottom);
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    if (area.width() < 10 || area.height() < 10)
        return;
    const Layout layout = LayoutBars(values_, area);
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(QPalette::Mid));
    for (double tick : layout.ticks) {
        const double y = layout.yOf(tick);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        const QString text = TextForms::numberText(tick) + QStringLiteral(" 元");
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, area.left() - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        painter.setPen(palette().color(QPalette::Mid));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (const QRectF& bar : layout.bars)
        painter.drawRect(bar);
    // Labels along the bottom, as many as fit side by side.
    painter.setPen(palette().color(QPalette::Text));
    // The first label's width stands in for every label. every is the number of bar slots one such
    // label needs: for example, 60-pixel labels over 20-pixel slots draw every third label.
    const int widest = labels_.isEmpty() ? 1 : metrics.horizontalAdvance(labels_.first()) + 8;
    const int every =
        std::max(1, int(std::ceil(widest / std::max(1.0, area.width() / std::max<size_t>(1, labels_.size())))));
    for (int i = 0; i < labels_.size() && i < int(layout.bars.size()); i += every) {
        const QRectF& bar = layout.bars[i];
        painter.drawText(QRectF(bar.center().x() - widest / 2.0, area.bottom() + 4, widest, metrics.height()),
                         Qt::AlignCenter, labels_[i]);
    }
}

void BarChart::mouseMoveEvent(QMouseEvent* event) {
    const Layout layout = LayoutBars(values_, plotArea());
    for (size_t i = 0; i < layout.bars.size(); ++i) {
        const QRectF& bar = layout.bars[i];
        // Only the x position is tested, so hovering anywhere in a bar's column, above or below
        // the bar, shows its value.
        if (event->position().x() >= bar.left() && event->position().x() <= bar.right()) {
            QToolTip::showText(
                event->globalPosition().toPoint(),
                QStringLiteral("%1：%2 元").arg(labels_.value(int(i)), TextForms::numberText(values_[i])), this);
            return;
        }
    }
    QToolTip::hideText();
}
