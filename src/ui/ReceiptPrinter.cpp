#include "ReceiptPrinter.h"

#include "domain/receipts/EscPos.h"
#include "util/FileBeside.h"
#include "util/PdfTextMap.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

#ifndef Q_OS_WIN
// The device opened as named: a link there (another account may plant one in
// a shared folder) is never followed, and a regular file another account owns
// is never written. A file of this account's is appended to, as a device takes
// a stream; a missing one is made, for this account only.
QString openDevice(QFile& device, const QString& target) {
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP)
            return QStringLiteral("%1 是一个链接，为安全起见不会写入。").arg(target);
        return QStringLiteral("无法打开 %1：%2").arg(target, QString::fromLocal8Bit(::strerror(errno)));
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || (S_ISREG(opened.st_mode) && opened.st_uid != ::getuid())) {
        ::close(fd);
        return QStringLiteral("%1 是其他帐户的文件，不会写入。").arg(target);
    }
    if (!device.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("无法打开 %1：%2").arg(target, device.errorString());
    }
    return {};
}
#endif

QString writeToDevice(const QByteArray& bytes, const QString& target) {
#ifdef Q_OS_WIN
    QString path = target;
    if (!target.contains(QLatin1Char('\\')) && !target.contains(QLatin1Char('/')))
        path = QStringLiteral("\\\\.\\") + target; // COM10 and above need the device namespace
    QFile device(path);
    // Appending leaves what a file already holds; a device takes it as a stream.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QStringLiteral("无法打开 %1：%2").arg(target, device.errorString());
#else
    QFile device;
    if (const QString refused = openDevice(device, target); !refused.isEmpty())
        return refused;
#endif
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

namespace {

// What a character of the PDF's text map reads as: the character of the
// receipt that the font draws with the same glyph, and a space for a tab.
std::function<char16_t(char16_t)> drawnCharacters(const ReceiptJob& job) {
    const QRawFont font = QRawFont::fromFont(receiptFont());
    auto glyph = [font](char16_t c) {
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(c)));
        return glyphs.isEmpty() ? 0u : glyphs.first();
    };
    QHash<quint32, char16_t> drawn;
    for (const Receipt::Line& line : job.lines) {
        for (const QChar c : line.text) {
            if (c.isSurrogate() || c.isSpace())
                continue;
            const quint32 g = glyph(c.unicode());
            if (g && !drawn.contains(g))
                drawn.insert(g, c.unicode());
        }
    }
    return [drawn, glyph](char16_t mapped) -> char16_t {
        if (mapped == u'\t')
            return u' ';
        const quint32 g = glyph(mapped);
        return g ? drawn.value(g, 0) : 0;
    };
}

// Into a PDF written beside the name and renamed over it, as exports are: a
// link planted under the name is replaced, never written through. Its text
// layer reads as the receipt's characters (PdfTextMap).
QString PrintToPdf(const ReceiptJob& job, const QString& name) {
    const bool written = ReplaceWithExport(name, [&job](QFile& part) {
        part.close();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(part.fileName());
            setUpPage(job, printer);
            Paint(job, printer);
            if (printer.printerState() == QPrinter::Error)
                return false;
        } // the printer writes the file when it goes
        if (!part.open(QIODevice::ReadWrite))
            return false;
        QByteArray pdf = part.readAll();
        if (!pdf.startsWith("%PDF-"))
            return false;
        PdfTextMap::Remap(pdf, drawnCharacters(job));
        return part.seek(0) && part.write(pdf) == pdf.size();
    });
    return written ? QString() : QStringLiteral("PDF 文件未能写入：%1").arg(name);
}

} // namespace

QString PrintOnSystem(const ReceiptJob& job) {
    const QString& name = job.settings.printer;
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return PrintToPdf(job, name);
    QPrinter printer(QPrinter::HighResolution);
    if (!name.isEmpty()) {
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
