#pragma once

#include <QString>
#include <QTemporaryFile>

// A file that replaces another: written as a new file of its own beside the
// target (made exclusively, so no planted file or link is written through;
// removed again unless it is put in place), then renamed over the target's
// name in one step, so the target is either the old file or the whole new one.
class FileBeside {
public:
    // tag names the kind of file in the part's name (".xssj-<tag>-XXXXXX.part").
    FileBeside(const QString& target, const QString& tag);

    // Creates the part; false when the target's folder does not take new files.
    bool create() { return part_.open(); }
    QTemporaryFile& part() { return part_; }
    // Renames the finished part over the target (a link there is replaced, never followed).
    bool putInPlace();

private:
    QTemporaryFile part_;
    QString target_;
};
