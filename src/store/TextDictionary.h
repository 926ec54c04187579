#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Stored values and the texts they decode to. A walk over many records that
// store few distinct values decodes each once and lets every record share
// one copy of its text: less to decode, to allocate and later to free.
// Not shared between threads by itself (see SharedDecodes).
class TextDictionary {
public:
    static std::uint64_t hashOf(QByteArrayView stored);

    // The text kept for the stored bytes, or null; valid until the next insert.
    const QString* find(QByteArrayView stored, std::uint64_t hash) const;
    // Keeps text for stored bytes not kept yet.
    void insert(QByteArrayView stored, std::uint64_t hash, const QString& text);
    std::size_t size() const { return used_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0; // the stored bytes, in keys_
        std::uint32_t length = 0;
        bool used = false;
        QString text;
    };
    void grow();
    std::size_t findSlot(QByteArrayView stored, std::uint64_t hash) const;

    std::vector<Slot> slots_; // a power of two of them, at most half used
    std::string keys_;
    std::size_t used_ = 0;
};
