/*
 * Opens a zip held in memory by handing minizip file callbacks over a private copy of the bytes,
 * so no real file is opened. The constructor points the callbacks at a Source owned by the archive
 * and passed as minizip's opaque stream. read locates a part by name, checks its declared size,
 * inflates it in chunks against the cap and checks it on close.
 */
#include "domain/imports/ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

// The archive's bytes as minizip's "file": a position over a QByteArray.
struct ZipArchive::Source {
    QByteArray bytes;
    qint64 position = 0;
};

namespace {

ZipArchive::Source* sourceOf(voidpf stream) {
    return static_cast<ZipArchive::Source*>(stream);
}

voidpf ZCALLBACK openSource(voidpf opaque, const void*, int mode) {
    // The archive is only read. A write open fails, and a read open hands back the Source itself
    // as the stream the other callbacks receive.
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

uLong ZCALLBACK readSource(voidpf, voidpf stream, void* buffer, uLong size) {
    ZipArchive::Source* s = sourceOf(stream);
    // Copies at most what is left after the position; at the end it copies nothing and returns 0.
    const qint64 n = std::clamp<qint64>(s->bytes.size() - s->position, 0, qint64(size));
    std::memcpy(buffer, s->bytes.constData() + s->position, size_t(n));
    s->position += n;
    return uLong(n);
}

uLong ZCALLBACK writeSource(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK tellSource(voidpf, voidpf stream) {
    return ZPOS64_T(sourceOf(stream)->position);
}

long ZCALLBACK seekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipArchive::Source* s = sourceOf(stream);
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = s->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = s->bytes.size();
        break;
    default:
        break;
    }
    // Offsets past the array, and targets before 0 or beyond the end, fail with -1 and leave the
    // position unchanged.
    if (offset > ZPOS64_T(s->bytes.size()))
        return -1;
    const qint64 to = base + qint64(offset);
    if (to < 0 || to > s->bytes.size())
        return -1;
    s->position = to;
    return 0;
}

int ZCALLBACK closeSource(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK sourceError(voidpf, voidpf) {
    return 0;
}

} // namespace

ZipArchive::ZipArchive(const QByteArray& bytes) : source_(std::make_unique<Source>()) {
    source_->bytes = bytes;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openSource;
    functions.zread_file = readSource;
    functions.zwrite_file = writeSource;
    functions.ztell64_file = tellSource;
    functions.zseek64_file = seekSource;
    functions.zclose_file = closeSource;
    functions.zerror_file = sourceError;
    functions.opaque = source_.get();
    // The name is unused, since the callbacks read through opaque. A null handle on failure is
    // what isOpen reports.
    zip_ = unzOpen2_64("", &functions);
}

ZipArchive::~ZipArchive() {
    if (zip_)
        unzClose(zip_);
}

bool ZipArchive::isOpen() const {
    return zip_ != nullptr;
}

ZipArchive::Part ZipArchive::read(const QString& name, qint64 cap, const std::function<void(qint64)>& onBytes) {
    Part part;
    if (!zip_)
        return part;
    constexpr int kIgnoreCase = 2;
    if (unzLocateFile(zip_, name.toUtf8().constData(), kIgnoreCase) != UNZ_OK)
        return part;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        part.outcome = Outcome::kDamaged;
        return part;
    }
    // The header's size is checked first, and the cap is checked again while inflating. The
    // INT32_MAX limit keeps the reservation below within range.
    if (qint64(info.uncompressed_size) > cap || info.uncompressed_size > ZPOS64_T(INT32_MAX)) {
        part.outcome = Outcome::kTooLarge;
        return part;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) { // an encrypted part, or a method minizip does not know
        part.outcome = Outcome::kDamaged;
        return part;
    }
    part.bytes.reserve(qsizetype(info.uncompressed_size));
    constexpr int kChunk = 256 * 1024;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    int n = 0;
    part.outcome = Outcome::kRead;
    while ((n = unzReadCurrentFile(zip_, chunk.data(), kChunk)) > 0) {
        if (part.bytes.size() + n > cap) {
            part.outcome = Outcome::kTooLarge;
            break;
        }
        part.bytes.append(chunk.constData(), n);
        if (onBytes)
            onBytes(part.bytes.size());
    }
    const int closed = unzCloseCurrentFile(zip_); // UNZ_CRCERROR when the bytes are not what was stored
    // A read error (n below 0) or a failed close marks the part damaged, unless it was already too
    // large. The bytes are dropped for any outcome but kRead.
    if (part.outcome == Outcome::kRead && (n < 0 || closed != UNZ_OK))
        part.outcome = Outcome::kDamaged;
    if (part.outcome != Outcome::kRead)
        part.bytes.clear();
    return part;
}
