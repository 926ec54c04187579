#include "Gb18030.h"

#include "Gbk.h"

#include <windows.h>

namespace Gb18030 {

QByteArray fromUnicode(const QString& text) {
    if (text.isEmpty())
        return {};
    constexpr UINT kGb18030 = 54936;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(kGb18030, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return Gbk::fromUnicode(text); // a system without the code page: the part every GB18030 printer shares
    QByteArray out(size, Qt::Uninitialized);
    ::WideCharToMultiByte(kGb18030, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace Gb18030
