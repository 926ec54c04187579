#include "SharedDecodes.h"

#include "FieldCodec.h"

namespace {

// Values kept per field at most, unless the field is always shared: a few
// megabytes, and far more than a shop has products or prices.
constexpr std::size_t kMostKept = 1 << 17;
// After this many values met by no reader, a field with more than
// three in four of them new is decoded without keeping.
constexpr std::size_t kTrialLookups = 4096;

} // namespace

SharedDecodes::SharedDecodes(int fields, std::vector<int> alwaysShared) {
    for (int f = 0; f < fields; ++f)
        fields_.push_back(std::make_unique<Field>());
    for (int f : alwaysShared)
        if (f >= 0 && f < fields)
            fields_[std::size_t(f)]->always = true;
}

SharedDecodes::~SharedDecodes() = default;

SharedDecodes::Reader::Reader(SharedDecodes& shared) : shared_(shared), met_(shared.fields_.size()) {}

QString SharedDecodes::Reader::decode(int field, QByteArrayView stored) {
    Field& shared = *shared_.fields_[std::size_t(field)];
    if (!shared.kept.load(std::memory_order_relaxed))
        return FieldCodec::DecodeStoredBytes(stored);
    TextDictionary& met = met_[std::size_t(field)];
    const std::uint64_t hash = TextDictionary::hashOf(stored);
    if (const QString* text = met.find(stored, hash))
        return *text;
    QString text = shared_.sharedText(shared, stored, hash);
    if (met.size() < kMostKept || shared.always)
        met.insert(stored, hash, text);
    return text;
}

QString SharedDecodes::sharedText(Field& field, QByteArrayView stored, std::uint64_t hash) {
    std::lock_guard<std::mutex> hold(field.lock);
    if (!field.always && ++field.lookups == kTrialLookups && field.byStored.size() * 4 > kTrialLookups * 3)
        field.kept.store(false, std::memory_order_relaxed);
    if (const QString* text = field.byStored.find(stored, hash))
        return *text;
    QString text = FieldCodec::DecodeStoredBytes(stored);
    if (!field.always && (!field.kept.load(std::memory_order_relaxed) || field.byStored.size() >= kMostKept))
        return text;
    text = *field.texts.insert(text);
    field.byStored.insert(stored, hash, text);
    return text;
}

std::unique_ptr<SharedDecodes::Reader> SharedDecodes::take() {
    std::lock_guard<std::mutex> hold(idleLock_);
    if (idle_.empty())
        return std::unique_ptr<Reader>(new Reader(*this));
    std::unique_ptr<Reader> reader = std::move(idle_.back());
    idle_.pop_back();
    return reader;
}

void SharedDecodes::giveBack(std::unique_ptr<Reader> reader) {
    std::lock_guard<std::mutex> hold(idleLock_);
    idle_.push_back(std::move(reader));
}
