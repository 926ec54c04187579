#include "ReceiptPrinter.h"

#include "domain/EscPos.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cups/cups.h>
#endif

namespace ReceiptPrinter {

namespace {

constexpr double kMarginMm = 3;
constexpr double kLineSpacing = 1.25; // line height in font heights (em)

// The font: a Chinese character exactly two columns wide, as on a receipt printer.
QFont receiptFont() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Width of one column on the paper, in millimetres.
double columnMm(const ReceiptSettings& settings) {
    return (settings.paperMm - 2 * kMarginMm) / settings.columns();
}

void setUpPage(const ReceiptJob& job, QPrinter& printer) {
    const double lineMm = 2 * columnMm(job.settings) * kLineSpacing;
    const double heightMm = 2 * kMarginMm + lineMm * double(job.lines.size() + 1);
    printer.setPageSize(QPageSize(QSizeF(job.settings.paperMm, heightMm), QPageSize::Millimeter,
                                  QStringLiteral("小票 %1 mm").arg(job.settings.paperMm)));
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("小票"));
}

bool isDeviceOrFile(const QString& target) {
#ifdef Q_OS_WIN
    static const QRegularExpression comPort(QStringLiteral("^COM[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return comPort.match(target).hasMatch() || target.contains(QLatin1Char('\\')) || target.contains(QLatin1Char('/'));
#else
    return target.startsWith(QLatin1Char('/'));
#endif
}

QString writeToDevice(const QByteArray& bytes, const QString& target) {
    QString path = target;
#ifdef Q_OS_WIN
    if (!target.contains(QLatin1Char('\\')) && !target.contains(QLatin1Char('/')))
        path = QStringLiteral("\\\\.\\") + target; // COM10 and above need the device namespace
#endif
    QFile device(path);
    // Appending leaves what a file already holds; a device takes it as a stream.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QStringLiteral("无法打开 %1：%2").arg(target, device.errorString());
    if (device.write(bytes) != bytes.size() || !device.flush())
        return QStringLiteral("写入 %1 失败：%2").arg(target, device.errorString());
    return {};
}

QString sendToQueue(const QByteArray& bytes, const QString& name) {
#ifdef Q_OS_WIN
    HANDLE printer = nullptr;
    std::wstring printerName = name.toStdWString();
    if (!::OpenPrinterW(printerName.data(), &printer, nullptr))
        return QStringLiteral("找不到打印机“%1”。").arg(name);
    wchar_t docName[] = L"小票";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W doc{docName, nullptr, dataType};
    DWORD written = 0;
    const bool sent = ::StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)) != 0 &&
                      ::StartPagePrinter(printer) &&
                      ::WritePrinter(printer, const_cast<char*>(bytes.constData()), DWORD(bytes.size()), &written) &&
                      written == DWORD(bytes.size());
    ::EndPagePrinter(printer);
    ::EndDocPrinter(printer);
    ::ClosePrinter(printer);
    return sent ? QString() : QStringLiteral("打印机“%1”没有接收小票。").arg(name);
#else
    const QByteArray queue = name.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "小票", 0, nullptr);
    if (job == 0)
        return QStringLiteral("打印队列“%1”不可用：%2").arg(name, QString::fromUtf8(cupsLastErrorString()));
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "receipt", CUPS_FORMAT_RAW, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) == IPP_STATUS_OK;
    if (!sent || !finished)
        return QStringLiteral("打印队列“%1”没有接收小票：%2").arg(name, QString::fromUtf8(cupsLastErrorString()));
    return {};
#endif
}

} // namespace

void Paint(const ReceiptJob& job, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const double dotsPerMm = printer.resolution() / 25.4;
    QFont font = receiptFont();
    // Half a font height per column: a fixed-width CJK font's Latin letters are half its Chinese ones.
    font.setPixelSize(qMax(1, qRound(2 * columnMm(job.settings) * dotsPerMm)));
    painter.setFont(font);
    const double lineHeight = font.pixelSize() * kLineSpacing;
    const QFontMetricsF metrics(font);
    double y = metrics.ascent();
    for (const Receipt::Line& line : job.lines) {
        QFont styled = font;
        styled.setBold(line.style != Receipt::Line::Plain);
        painter.setFont(styled);
        painter.drawText(QPointF(0, y), line.text);
        y += lineHeight;
    }
    painter.end();
}

QString PrintOnSystem(const ReceiptJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    const QString& name = job.settings.printer;
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
    } else if (!name.isEmpty()) {
        printer.setPrinterName(name);
        if (printer.printerName() != name)
            return QStringLiteral("找不到打印机“%1”。").arg(name);
    }
    if (!printer.isValid())
        return QStringLiteral("没有可用的打印机。");
    setUpPage(job, printer);
    Paint(job, printer);
    if (printer.printerState() == QPrinter::Error)
        return QStringLiteral("打印出错，小票未能打印。");
    if (printer.outputFormat() == QPrinter::PdfFormat && !QFile::exists(name))
        return QStringLiteral("PDF 文件未能写入：%1").arg(name);
    return {};
}

QString SendRaw(const QByteArray& bytes, const QString& target) {
    if (target.isEmpty())
        return QStringLiteral("尚未设置小票打印机，请在系统设置里选择。");
    return isDeviceOrFile(target) ? writeToDevice(bytes, target) : sendToQueue(bytes, target);
}

QString Print(const ReceiptJob& job, QWidget* owner) {
    if (job.settings.way == ReceiptSettings::Way::Raw)
        return SendRaw(EscPos::Encode(job.lines, job.settings.drawerKick), job.settings.printer);
    if (!job.preview)
        return PrintOnSystem(job);
    QPrinter printer(QPrinter::HighResolution);
    if (!job.settings.printer.isEmpty() && !job.settings.printer.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        printer.setPrinterName(job.settings.printer);
    setUpPage(job, printer);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("小票预览"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* p) { Paint(job, *p); });
    preview.exec();
    return {};
}

} // namespace ReceiptPrinter
