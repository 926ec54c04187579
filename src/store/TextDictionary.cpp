/*
 * Maps stored UTF-8 byte strings to already decoded QStrings, using an open-addressing hash table
 * with linear probing. Key bytes are appended to one shared buffer, keys_, and each slot keeps the
 * key's offset, length and hash. The slot count is a power of two and is kept at least twice the
 * number of entries.
 */
#include "TextDictionary.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

} // namespace

// The length is folded into the seed, so inputs that differ only by trailing zero bytes still
// differ. memcpy reads each word without needing alignment, and the last 1..7 bytes go into a
// zero-filled tail.
std::uint64_t TextDictionary::hashOf(QByteArrayView stored) {
    // Eight bytes at a time: stored values are tens of hexadecimal digits.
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

// The probe stops at a matching key or at the first unused slot. It always stops because insert
// keeps at least half the slots unused. The hash is compared first to skip most byte compares.
std::size_t TextDictionary::findSlot(QByteArrayView stored, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.used)
            return at;
        if (slot.hash == hash && slot.length == std::size_t(stored.size()) &&
            (stored.isEmpty() || std::memcmp(keys_.data() + slot.offset, stored.data(), slot.length) == 0))
            return at;
    }
}

// An empty table has no mask, as size 0 minus 1 would wrap, so it returns before probing.
const QString* TextDictionary::find(QByteArrayView stored, std::uint64_t hash) const {
    if (slots_.empty())
        return nullptr;
    const Slot& slot = slots_[findSlot(stored, hash)];
    return slot.used ? &slot.text : nullptr;
}

// The table grows before probing so the returned slot stays valid. Example: starting empty,
// (0+1)*2 > 0 grows it to 64 slots; at 32 entries, 66 > 64 doubles it to 128. A key already
// present keeps its first text.
void TextDictionary::insert(QByteArrayView stored, std::uint64_t hash, const QString& text) {
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    Slot& slot = slots_[findSlot(stored, hash)];
    if (slot.used)
        return;
    slot.used = true;
    slot.hash = hash;
    slot.offset = static_cast<std::uint32_t>(keys_.size());
    slot.length = static_cast<std::uint32_t>(stored.size());
    slot.text = text;
    keys_.append(stored.data(), std::size_t(stored.size()));
    ++used_;
}

// Rehashing needs no key compares, since the entries are already distinct. keys_ is left
// untouched, so every offset stays valid.
void TextDictionary::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (!slot.used)
            continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].used)
            at = (at + 1) & mask;
        slots_[at] = std::move(slot);
    }
}
