/*
 * Paints a PrintJob either onto a paged device or into an image. A job with HTML is laid out by
 * QTextDocument, which does its own paging. Otherwise each page is painted by the job's paint
 * callback, inside the device's paint rectangle. RenderPage works out the area inside the margins
 * at a chosen resolution and paints one page into a white image.
 */
#include "PrintPages.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

void PaintPages(const PrintJob& job, QPagedPaintDevice& device) {
    // Non-empty HTML takes precedence, and pages and paint are not used.
    if (!job.html.isEmpty()) {
        QTextDocument document;
        document.setHtml(job.html);
        document.print(&device);
        return;
    }
    QPainter painter(&device);
    for (int page = 0; page < job.pages; ++page) {
        // The painter starts on the first page, so a new page is opened only before each later
        // one.
        if (page > 0)
            device.newPage();
        const QRectF area(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
        // Save and restore keep one page's painter changes from reaching the next page.
        painter.save();
        job.paint(painter, page, area);
        painter.restore();
    }
}

QImage RenderPage(const PrintJob& job, int page, int dotsPerInch) {
    // A 40 × 30 mm page with 1.5 mm margins leaves 37 × 27 mm. At 300 dpi that is 437 × 319
    // pixels.
    const QSizeF innerMm(job.pageMm.width() - job.marginsMm.left() - job.marginsMm.right(),
                         job.pageMm.height() - job.marginsMm.top() - job.marginsMm.bottom());
    const QSize pixels(qRound(innerMm.width() / kMmPerInch * dotsPerInch),
                       qRound(innerMm.height() / kMmPerInch * dotsPerInch));
    QImage image(pixels, QImage::Format_RGB32);
    // At 300 dpi this is 300 / 25.4 × 1000 ≈ 11811 dots per metre.
    image.setDotsPerMeterX(qRound(dotsPerInch / kMmPerInch * 1000));
    image.setDotsPerMeterY(qRound(dotsPerInch / kMmPerInch * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    job.paint(painter, page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}
