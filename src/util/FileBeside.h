#pragma once

#include <QFile>
#include <QString>

#include <functional>

// A file that replaces another, or takes a name no file holds yet: written as
// a new file of its own beside the target (made exclusively and readable by
// this account only, so no planted file or link is written through; removed
// again unless it is put in place), then given the target's name in one step,
// so the target is either absent, the old file, or the whole new one.
class FileBeside {
public:
    // tag names the kind of file in the part's name (".xssj-<tag>-XXXXXX.part").
    FileBeside(const QString& target, const QString& tag);

    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    ~FileBeside();

    // Creates the part, open for writing; false when the target's folder does not take new files.
    bool create();
    QFile& part() { return part_; }
    QString partPath() const { return part_.fileName(); }
    // Flushes the part, written through its name by anyone, to the disk.
    bool syncPart();
    // Renames the finished part over the target (a link there is replaced, never followed).
    bool putInPlace();
    // Gives the finished part the target's name only while nothing, not even a
    // dangling link, holds that name; otherwise the part goes and this is false.
    bool putInPlaceIfAbsent();

private:
    bool place(bool replace);

    QFile part_;
    QString target_;
    QString tag_;
    bool placed_ = false;
};

// An export others may read: write() fills the new file (open, or by its
// name once closed), which then takes the target's name; false, and the target
// as it was, when anything failed.
bool ReplaceWithExport(const QString& target, const std::function<bool(QFile& part)>& write);

// Removes the parts a write cut off by a kill or a power cut left in folder:
// only names FileBeside makes, only regular files of this account. Returns
// how many went.
int RemoveLeftoverParts(const QString& folder);

// Whether anything holds the name: a file, a folder, or a link wherever it points.
bool NameTaken(const QString& path);
