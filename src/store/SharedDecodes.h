#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The stored values of one walk's fields, each decoded once and shared by
// the threads that decode the walk's records: a value met again is looked up
// without a lock, and only a value met for the first time takes its field's
// lock to be decoded and added. Every record storing a value shares its one
// text: fewer texts to make, hold and later let go.
//
// A field whose values are mostly distinct (times to the second) is no
// longer kept once that shows: its values are then decoded each time. Fields
// named as always shared are kept however many values they have, and their
// equal texts are one copy whatever their stored forms, so a text's address
// tells it apart.
class SharedDecodes {
public:
    SharedDecodes(int fields, const std::vector<int>& alwaysShared = {});
    ~SharedDecodes();
    SharedDecodes(const SharedDecodes&) = delete;
    SharedDecodes& operator=(const SharedDecodes&) = delete;

    // Any thread may call it, several at once.
    QString decode(int field, QByteArrayView stored);

private:
    struct Entry {
        std::uint64_t hash;
        QByteArray stored;
        QString text;
    };
    // Open addressing over entries that never move. Written only under the
    // field's lock; a reader that misses an entry being added finds it
    // under the lock.
    struct Table {
        explicit Table(std::size_t size) : places(size) {}
        std::vector<std::atomic<const Entry*>> places; // a power of two of them, at most half used
    };
    struct Field {
        std::atomic<const Table*> table{nullptr};
        std::atomic<bool> kept{true};
        bool always = false;
        std::mutex lock; // for everything below
        std::deque<Entry> entries;
        // Every table made; a reader may still be looking through an earlier one.
        std::vector<std::unique_ptr<Table>> tables;
        QSet<QString> texts;     // always shared: one copy of each text
        std::size_t lookups = 0; // values not found without the lock
    };
    static const Entry* find(const Table* table, QByteArrayView stored, std::uint64_t hash);
    QString add(Field& field, QByteArrayView stored, std::uint64_t hash);
    static void place(Table& table, const Entry* entry);

    std::vector<std::unique_ptr<Field>> fields_;
};
