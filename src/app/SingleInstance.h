#pragma once

#include "ui/Prompter.h"

#include <QLockFile>

#include <memory>

// The marker by which a second copy recognises a running one, one per account.
// On Linux a lock file named after the marker name: a copy that crashed leaves
// only a stale lock, which the next copy takes over, and a file another
// account left or planted under the name never blocks a start. On Windows a
// named object of the login session, which the system lets go of with the
// process however it ends.
class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when no other copy runs; the marker is then held until this object
    // goes. Otherwise shows message (caption "友情提醒:") and returns false: the
    // caller ends the process with code 0.
    bool EnsureSingleInstance(const QString& name, const QString& message, MessageIcon icon, Prompter& prompter);

    // The lock file's path (Linux) or the session object's name (Windows).
    static QString markerPath(const QString& name);

private:
    std::unique_ptr<QLockFile> lock_;
    void* sessionObject_ = nullptr; // Windows: the handle of the named object
};
