#pragma once

#include "TextDictionary.h"

#include <QSet>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The stored values of one walk's fields, each decoded once and shared by
// the threads that decode the walk's records. A thread decodes through a
// Reader of its own, which keeps what it has met without locking; what it
// has not met it takes from the shared dictionary (under a lock), where it is
// decoded and added the first time. Equal texts of one field are one copy,
// whatever their stored forms, so a text's address tells it apart.
//
// A field whose values are mostly distinct (times to the second) is no
// longer kept once that shows: its values are decoded each time. Fields
// named as always shared are kept however many values they have.
class SharedDecodes {
public:
    SharedDecodes(int fields, std::vector<int> alwaysShared = {});
    ~SharedDecodes();
    SharedDecodes(const SharedDecodes&) = delete;
    SharedDecodes& operator=(const SharedDecodes&) = delete;

    class Reader {
    public:
        QString decode(int field, QByteArrayView stored);

    private:
        friend class SharedDecodes;
        explicit Reader(SharedDecodes& shared);
        SharedDecodes& shared_;
        std::vector<TextDictionary> met_;
    };

    // A reader for one thread's work at a time; it goes back when the holder goes.
    class Lease {
    public:
        explicit Lease(SharedDecodes& shared) : shared_(shared), reader_(shared.take()) {}
        ~Lease() { shared_.giveBack(std::move(reader_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Reader& operator*() { return *reader_; }
        Reader* operator->() { return reader_.get(); }

    private:
        SharedDecodes& shared_;
        std::unique_ptr<Reader> reader_;
    };

private:
    struct Field {
        std::mutex lock;
        TextDictionary byStored;
        QSet<QString> texts;     // one copy of each text
        std::size_t lookups = 0; // by readers that had not met the value
        bool always = false;
        std::atomic<bool> kept{true};
    };
    // The field's shared text for stored bytes no reader has met.
    QString sharedText(Field& field, QByteArrayView stored, std::uint64_t hash);
    std::unique_ptr<Reader> take();
    void giveBack(std::unique_ptr<Reader> reader);

    std::vector<std::unique_ptr<Field>> fields_;
    std::mutex idleLock_;
    std::vector<std::unique_ptr<Reader>> idle_;
};
