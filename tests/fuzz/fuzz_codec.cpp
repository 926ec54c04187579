// The field codec: any stored text decodes without harm, any text the code
// page can hold comes back from its stored form unchanged, and the quick
// match of a stored text against a plain one says what decoding says.
#include "FuzzInput.h"

#include "store/FieldCodec.h"
#include "util/Gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = FuzzInput(data, size).restAsText();
    FieldCodec::DecodeField(text);
    // The input as a stored text, matched against what it decodes to and against a neighbour of that.
    const QByteArray stored = text.toUtf8();
    const QString decoded = FieldCodec::DecodeStoredBytes(stored);
    FUZZ_REQUIRE(FieldCodec::StoredMatch(decoded)(stored), "a stored text matches what it decodes to");
    const QString other = decoded + QLatin1Char('A');
    FUZZ_REQUIRE(!FieldCodec::StoredMatch(other)(stored), "a stored text matches no other text");
    // A zero byte ends a stored text (0x10 is stored as 00), so such texts are left out.
    if (Gbk::canEncode(text) && !text.contains(QChar(0x10)) && !text.contains(QChar(0)))
        FUZZ_REQUIRE(FieldCodec::DecodeField(FieldCodec::EncodeField(text)) == text, "decode(encode(text)) == text");
    return 0;
}
