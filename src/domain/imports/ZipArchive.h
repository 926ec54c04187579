#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// A zip archive held in memory, read through minizip (so a path in any
// language never reaches the C library). Each part is inflated with a cap:
// a part that inflates to more than that (a zip bomb, or a sheet far larger
// than any catalogue) is refused while it is being inflated, whatever sizes
// its header claims.
class ZipArchive {
public:
    explicit ZipArchive(const QByteArray& bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const;

    enum class Outcome { kRead, kMissing, kTooLarge, kDamaged };
    struct Part {
        Outcome outcome = Outcome::kMissing;
        QByteArray bytes;
    };
    // The part of that name (letter case ignored); inflated bytes beyond cap
    // end the read with kTooLarge. onBytes is told how many bytes are read.
    Part read(const QString& name, qint64 cap, const std::function<void(qint64)>& onBytes = {});

    struct Source; // the bytes as minizip's callbacks read them

private:
    std::unique_ptr<Source> source_;
    void* zip_ = nullptr;
};
