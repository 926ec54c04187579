/*
 * Paints price tags and packs them into a PrintJob, one tag to a page. Job copies the tags into
 * the paint callback. For page n, the callback paints tag n into the area: the name in the top
 * 20%, the price below it in the next 26%, the barcode from 48% to 86% and the number in the last
 * 14%. Each text is drawn by fitText, which shrinks the font until the text fits. The barcode is
 * scaled by a whole number of pixels per module and centred. Sizes is a fixed list of three label
 * sizes.
 */
#include "PriceTags.h"

#include "domain/labels/Barcode.h"

#include <QFont>
#include <QPainter>

namespace PriceTags {

namespace {

// The same margin is used on all four sides.
constexpr double kMarginMm = 1.5;

// Text fitted into a box: the font made smaller until it fits.
void fitText(QPainter& painter, const QRectF& box, const QString& text, bool bold, Qt::Alignment align) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(bold);
    // The font starts at 80% of the box height and shrinks by 10% a step until the text fits or
    // the size is 4 or less. A 20 px box starts at 16 px, then tries 14 px.
    double size = box.height() * 0.8;
    // The floor of 1 keeps the pixel size positive for very small boxes.
    font.setPixelSize(std::max(1, int(size)));
    painter.setFont(font);
    while (size > 4 && painter.fontMetrics().horizontalAdvance(text) > box.width()) {
        size *= 0.9;
        font.setPixelSize(int(size));
        painter.setFont(font);
    }
    painter.drawText(box, align | Qt::AlignVCenter, text);
}

void paintTag(QPainter& painter, const Tag& tag, const QRectF& area) {
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const double h = area.height();
    const QRectF name(area.left(), area.top(), area.width(), h * 0.2);
    const QRectF price(area.left(), area.top() + h * 0.2, area.width(), h * 0.26);
    // A 2% gap is left between the price and the bars.
    const QRectF bars(area.left(), area.top() + h * 0.48, area.width(), h * 0.38);
    const QRectF number(area.left(), area.top() + h * 0.86, area.width(), h * 0.14);
    fitText(painter, name, tag.name, true, Qt::AlignHCenter);
    fitText(painter, price, QStringLiteral("¥ ") + tag.price, true, Qt::AlignHCenter);
    fitText(painter, number, tag.number, false, Qt::AlignHCenter);
    // Without a drawable barcode the tag keeps its three texts and only the bars are left out.
    const std::optional<Barcode::Bars> drawn = Barcode::Draw(tag.number);
    if (!drawn || drawn->size.width() <= 0)
        return;
    // Whole device pixels a module, so every bar keeps its width: what a scanner reads.
    const double module = std::max(1.0, std::floor(bars.width() / drawn->size.width()));
    const double left = bars.left() + (bars.width() - module * drawn->size.width()) / 2;
    // The vertical scale is not rounded, so the bars fill the band's full height.
    const double tall = bars.height() / drawn->size.height();
    for (const QRectF& bar : drawn->bars)
        painter.fillRect(
            QRectF(left + bar.x() * module, bars.top() + bar.y() * tall, bar.width() * module, bar.height() * tall),
            Qt::black);
}

} // namespace

const std::vector<Size>& Sizes() {
    // The list is built once, on the first call. PriceTagDialog indexes into it by combo position.
    static const std::vector<Size> sizes{{QStringLiteral("40 × 30 mm"), 40, 30},
                                         {QStringLiteral("50 × 30 mm"), 50, 30},
                                         {QStringLiteral("60 × 40 mm"), 60, 40}};
    return sizes;
}

PrintJob Job(const std::vector<Tag>& tags, const Size& size) {
    PrintJob job;
    job.title = QStringLiteral("价签");
    job.pageMm = QSizeF(size.widthMm, size.heightMm);
    job.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    // One page per tag, so an empty list gives zero pages.
    job.pages = int(tags.size());
    // Tags are captured by value, so the callback stays valid after the caller's vector is gone.
    job.paint = [tags](QPainter& painter, int page, const QRectF& area) {
        paintTag(painter, tags[size_t(page)], area);
    };
    return job;
}

} // namespace PriceTags
