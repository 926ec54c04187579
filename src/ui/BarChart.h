#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// A bar chart of the program's own: one bar per value, an axis in 元 with
// round steps, labels along the bottom; a bar's value shows on hover.
class BarChart : public QWidget {
    Q_OBJECT

public:
    // Where everything goes in a plot area: the layout alone, so it can be tested.
    struct Layout {
        std::vector<QRectF> bars;  // one per value; a value below zero hangs under the zero line
        std::vector<double> ticks; // the axis' values, from the lowest to the highest
        double zeroY = 0;          // where 0 is
        double yOf(double value) const { return zeroY - value * scale; }
        double scale = 0; // pixels per 元
    };
    static Layout LayoutBars(const std::vector<double>& values, const QRectF& area);
    // A round step (1, 2 or 5 times a power of ten) giving about `steps` steps up to `span`.
    static double NiceStep(double span, int steps);

    explicit BarChart(const QString& name, QWidget* parent = nullptr);
    void setData(const QStringList& labels, const std::vector<double>& values);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF plotArea() const;

    QStringList labels_;
    std::vector<double> values_;
};
