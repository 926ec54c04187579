#include "SharedDecodes.h"

#include "FieldCodec.h"

#include <cstring>

namespace {

// Values kept per field at most, unless the field is always shared: a few
// megabytes, and far more than a shop has products or prices.
constexpr std::size_t kMostKept = 1 << 17;
// After this many values not found without the lock, a field with more than
// three in four of them new is decoded without keeping.
constexpr std::size_t kTrialLookups = 4096;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// Eight bytes at a time: stored values are tens of hexadecimal digits.
std::uint64_t hashOf(QByteArrayView stored) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ std::uint64_t(stored.size());
    const char* p = stored.data();
    qsizetype left = stored.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = mix(h ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    std::uint64_t tail = 0;
    if (left > 0)
        std::memcpy(&tail, p, std::size_t(left));
    return mix(h ^ tail);
}

} // namespace

SharedDecodes::SharedDecodes(int fields, const std::vector<int>& alwaysShared) {
    for (int f = 0; f < fields; ++f)
        fields_.push_back(std::make_unique<Field>());
    for (int f : alwaysShared)
        if (f >= 0 && f < fields)
            fields_[std::size_t(f)]->always = true;
}

SharedDecodes::~SharedDecodes() = default;

const SharedDecodes::Entry* SharedDecodes::find(const Table* table, QByteArrayView stored, std::uint64_t hash) {
    if (!table)
        return nullptr;
    const std::size_t mask = table->places.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry* entry = table->places[at].load(std::memory_order_acquire);
        if (!entry)
            return nullptr;
        if (entry->hash == hash && QByteArrayView(entry->stored) == stored)
            return entry;
    }
}

void SharedDecodes::place(Table& table, const Entry* entry) {
    const std::size_t mask = table.places.size() - 1;
    std::size_t at = entry->hash & mask;
    while (table.places[at].load(std::memory_order_relaxed))
        at = (at + 1) & mask;
    table.places[at].store(entry, std::memory_order_release);
}

QString SharedDecodes::decode(int field, QByteArrayView stored) {
    Field& f = *fields_[std::size_t(field)];
    if (!f.kept.load(std::memory_order_relaxed))
        return FieldCodec::DecodeStoredBytes(stored);
    const std::uint64_t hash = hashOf(stored);
    if (const Entry* entry = find(f.table.load(std::memory_order_acquire), stored, hash))
        return entry->text;
    return add(f, stored, hash);
}

QString SharedDecodes::add(Field& f, QByteArrayView stored, std::uint64_t hash) {
    std::lock_guard<std::mutex> hold(f.lock);
    const Table* current = f.tables.empty() ? nullptr : f.tables.back().get();
    if (const Entry* entry = find(current, stored, hash))
        return entry->text; // added meanwhile
    QString text = FieldCodec::DecodeStoredBytes(stored);
    if (!f.always) {
        // Mostly new values, or as many as are kept: the rest are decoded without the lock.
        if ((++f.lookups == kTrialLookups && f.entries.size() * 4 > kTrialLookups * 3) || f.entries.size() >= kMostKept)
            f.kept.store(false, std::memory_order_relaxed);
        if (!f.kept.load(std::memory_order_relaxed))
            return text;
    }
    if (f.always)
        text = *f.texts.insert(text); // one copy, also for another stored form of the same text
    f.entries.push_back({hash, stored.toByteArray(), text});
    const Entry& added = f.entries.back();
    if (!current || (f.entries.size() * 2 > current->places.size())) {
        // A larger table with every entry, shown to readers once complete.
        auto larger = std::make_unique<Table>(current ? current->places.size() * 2 : 64);
        for (const Entry& e : f.entries)
            place(*larger, &e);
        f.table.store(larger.get(), std::memory_order_release);
        f.tables.push_back(std::move(larger));
    } else {
        place(*f.tables.back(), &added);
    }
    return text;
}
