#pragma once

#include <QByteArray>

#include <functional>

// Qt's PDF writer gives each glyph of a font the lowest character the font
// draws with it, and CJK fonts draw a radical (⼩ U+2F29, ⻆ U+2EC6) or a
// variant (戶) with the glyph of the ideograph on the page (小, 角, 户), so
// the PDF's text layer reads "⼤写" where the page shows 大写: copying and
// searching fail. This rewrites the text map (the ToUnicode CMaps) in place:
// readAs tells what a mapped character should read as (0: leave it). Every
// entry keeps its length, so no offset in the file moves. Returns how many
// entries changed.
namespace PdfTextMap {

int Remap(QByteArray& pdf, const std::function<char16_t(char16_t mapped)>& readAs);

} // namespace PdfTextMap
