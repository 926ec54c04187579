/*
 * Turns receipt lines into ESC/POS bytes for a receipt printer. Encode wraps each line's bytes in
 * style commands and appends a feed, an optional drawer kick and a cut. Printed encodes the text
 * one character at a time, so a character outside code page 936 becomes question marks instead of
 * GB18030 four-byte sequences.
 */
#include "domain/receipts/EscPos.h"

#include "util/Gb18030.h"
#include "util/Gbk.h"

namespace EscPos {

namespace {

constexpr char kEsc = 0x1B, kFs = 0x1C, kGs = 0x1D, kLf = 0x0A;

QByteArray command(std::initializer_list<char> bytes) {
    return QByteArray(bytes.begin(), static_cast<qsizetype>(bytes.size()));
}

const QByteArray kReset = command({kEsc, '@'});
const QByteArray kChineseOn = command({kFs, '&'});
const QByteArray kBoldOn = command({kEsc, 'E', 1});
const QByteArray kBoldOff = command({kEsc, 'E', 0});
const QByteArray kDoubleHeight = command({kGs, '!', 0x01});
const QByteArray kNormalSize = command({kGs, '!', 0x00});
const QByteArray kFeedFour = command({kEsc, 'd', 4});
// Pin 2, 50 ms on, 500 ms off: the pulse most drawers take.
const QByteArray kDrawerKick = command({kEsc, 'p', 0, 25, static_cast<char>(250)});
// Feed to the cutter, then a partial cut.
const QByteArray kCut = command({kGs, 'V', 66, 0});

} // namespace

QByteArray Printed(const QString& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character; a lone high surrogate at the end is taken
        // alone.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        bool inCodePage = false;
        // Gbk is used only to test whether the character is in the code page; its bytes are
        // discarded.
        Gbk::fromUnicode(character, &inCodePage);
        // The number of question marks equals Receipt::Width of the character, the width the
        // layout counted for it.
        out += inCodePage ? Gb18030::fromUnicode(character) : QByteArray(Receipt::Width(character), '?');
    }
    return out;
}

QByteArray Encode(const std::vector<Receipt::Line>& lines, bool kickDrawer) {
    // Reset comes first so that styles left from an earlier job do not carry over.
    QByteArray out = kReset + kChineseOn;
    for (const Receipt::Line& line : lines) {
        const QByteArray text = Printed(line.text);
        switch (line.style) {
        case Receipt::Line::Title:
            // Size and bold are switched off after the line feed, so only the title prints large.
            out += kBoldOn + kDoubleHeight + text + kLf + kNormalSize + kBoldOff;
            break;
        case Receipt::Line::Heading:
            out += kBoldOn + text + kLf + kBoldOff;
            break;
        case Receipt::Line::Plain:
            out += text + kLf;
            break;
        }
    }
    out += kFeedFour;
    // The drawer is kicked before the cut, after the paper has fed.
    if (kickDrawer)
        out += kDrawerKick;
    out += kCut;
    return out;
}

} // namespace EscPos
