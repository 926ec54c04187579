/*
 * Rewrites the characters that a PDF's bfchar and bfrange sections map glyphs to, in place. Each
 * section runs from its begin marker to the next end marker and is split into lines. The <, [ and
 * ] tokens of each line locate the entries. A four-hex-digit <XXXX> entry is replaced by the
 * character readAs gives, written again as four uppercase hex digits, so no byte moves.
 */
#include "PdfTextMap.h"

#include <vector>

namespace PdfTextMap {

namespace {

using ReadAs = std::function<char16_t(char16_t)>;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The character of a four-digit <XXXX> at pos, or -1.
int characterAt(const QByteArray& pdf, qsizetype pos) {
    // Needs exactly < four hex digits >; other lengths give -1 and are left alone. E.g. <2F29>
    // gives 0x2F29.
    if (pos + 5 >= pdf.size() || pdf[pos] != '<' || pdf[pos + 5] != '>')
        return -1;
    int value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int digit = hexDigit(pdf[pos + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool rewrite(QByteArray& pdf, qsizetype pos, const ReadAs& readAs) {
    const int mapped = characterAt(pdf, pos);
    // Unreadable (-1) and zero entries are skipped.
    if (mapped <= 0)
        return false;
    const char16_t better = readAs(char16_t(mapped));
    // readAs answering 0 or the same character leaves the entry untouched.
    if (!better || better == mapped)
        return false;
    // A char16_t fits four hex digits; padding keeps the length, e.g. 0x41 becomes 0041.
    const QByteArray digits = QByteArray::number(int(better), 16).toUpper().rightJustified(4, '0');
    pdf.replace(pos + 1, 4, digits);
    return true;
}

// The tokens <…> and [ ] of one line of a CMap section.
struct Token {
    qsizetype pos;
    char kind; // '<', '[' or ']'
};

std::vector<Token> tokensOf(const QByteArray& pdf, qsizetype from, qsizetype to) {
    std::vector<Token> tokens;
    for (qsizetype i = from; i < to; ++i) {
        const char c = pdf[i];
        if (c == '<' || c == '[' || c == ']')
            tokens.push_back({i, c});
    }
    return tokens;
}

// bfchar lines: <glyph> <character>; bfrange lines: <first> <last> <character>
// (the characters counting up) or <first> <last> [<character> …].
int rewriteSection(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges, const ReadAs& readAs) {
    int changed = 0;
    qsizetype lineStart = from;
    while (lineStart < to) {
        qsizetype lineEnd = pdf.indexOf('\n', lineStart);
        // A line ends at its newline or at the section's end marker, whichever comes first.
        if (lineEnd < 0 || lineEnd > to)
            lineEnd = to;
        const std::vector<Token> t = tokensOf(pdf, lineStart, lineEnd);
        // In a bfchar line only the second token is a character; the first is the glyph code.
        if (!ranges && t.size() == 2 && t[0].kind == '<' && t[1].kind == '<') {
            changed += rewrite(pdf, t[1].pos, readAs);
        } else if (ranges && t.size() >= 3 && t[2].kind == '[') {
            for (size_t i = 3; i < t.size() && t[i].kind == '<'; ++i)
                changed += rewrite(pdf, t[i].pos, readAs);
        } else if (ranges && t.size() == 3 && characterAt(pdf, t[0].pos) >= 0 &&
                   characterAt(pdf, t[0].pos) == characterAt(pdf, t[1].pos)) {
            // A counting range of one glyph; longer ones count on from their first character, left as they are.
            changed += rewrite(pdf, t[2].pos, readAs);
        }
        lineStart = lineEnd + 1;
    }
    return changed;
}

int rewriteSections(QByteArray& pdf, const QByteArray& begin, const QByteArray& end, bool ranges,
                    const ReadAs& readAs) {
    int changed = 0;
    // Rewrites keep every length, so positions found before them stay valid. A begin without a
    // later end marker stops the scan.
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at + 1)) {
        const qsizetype stop = pdf.indexOf(end, at);
        if (stop < 0)
            break;
        changed += rewriteSection(pdf, at + begin.size(), stop, ranges, readAs);
    }
    return changed;
}

} // namespace

int Remap(QByteArray& pdf, const ReadAs& readAs) {
    // bfchar sections come first, then bfrange; the two counts add up to the entries changed.
    return rewriteSections(pdf, QByteArrayLiteral("beginbfchar"), QByteArrayLiteral("endbfchar"), false, readAs) +
           rewriteSections(pdf, QByteArrayLiteral("beginbfrange"), QByteArrayLiteral("endbfrange"), true, readAs);
}

} // namespace PdfTextMap
