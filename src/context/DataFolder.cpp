#include "DataFolder.h"

#include "AppContext.h"
#include "domain/shop/NewShop.h"
#include "util/FileBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QStorageInfo>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#else
#include <unistd.h>
#endif

namespace DataFolder {

#ifndef Q_OS_WIN
namespace {
constexpr QFile::Permissions kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFileMode = QFile::ReadOwner | QFile::WriteOwner;

// Narrows what this account owns; a file someone else owns is left as it is.
void narrow(const QString& path, QFile::Permissions mode) {
    const QFileInfo info(path);
    if (info.exists() && !info.isSymLink() && info.ownerId() == ::getuid())
        QFile::setPermissions(path, mode);
}
} // namespace
#endif

#ifdef Q_OS_WIN
namespace {

// Whether the account may trust a writer: itself, or the system's own (SYSTEM,
// Administrators, TrustedInstaller), who may write anything anyway.
bool trustedWriter(PSID sid, PSID self) {
    if (EqualSid(sid, self))
        return true;
    for (const WELL_KNOWN_SID_TYPE type : {WinLocalSystemSid, WinBuiltinAdministratorsSid}) {
        BYTE known[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof known;
        if (CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known))
            return true;
    }
    PSID installer = nullptr;
    bool same = false;
    if (ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &installer)) {
        same = EqualSid(sid, installer);
        LocalFree(installer);
    }
    return same;
}

// The SID of the account this program runs as, in buffer.
PSID thisAccount(QByteArray& buffer) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    const bool read = size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return read ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid : nullptr;
}

// No write right for anyone but this account and the system's own. A volume
// without access lists (a FAT USB stick) belongs to whoever holds it.
bool othersMayWrite(const QString& path) {
    DWORD volumeFlags = 0;
    const QString root = QDir::toNativeSeparators(QStorageInfo(path).rootPath());
    if (!root.isEmpty() &&
        GetVolumeInformationW(reinterpret_cast<const wchar_t*>(root.utf16()), nullptr, 0, nullptr, nullptr,
                              &volumeFlags, nullptr, 0) &&
        !(volumeFlags & FILE_PERSISTENT_ACLS))
        return false;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const QString native = QDir::toNativeSeparators(path);
    if (GetNamedSecurityInfoW(reinterpret_cast<const wchar_t*>(native.utf16()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return true;
    QByteArray selfBuffer;
    const PSID self = thisAccount(selfBuffer);
    constexpr ACCESS_MASK kWrites = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                    WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    bool others = !dacl || !self; // no list at all lets everyone in
    for (DWORD i = 0; !others && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry))
            continue;
        const auto* header = static_cast<ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & kWrites) && !trustedWriter(&allowed->SidStart, self))
            others = true;
    }
    LocalFree(descriptor);
    return others;
}

} // namespace
#else
namespace {

// This account's own and no other's to write: no group or other write bit.
bool othersMayWrite(const QString& path) {
    const QFileInfo info(path);
    return info.ownerId() != ::getuid() || info.permission(QFile::WriteGroup) || info.permission(QFile::WriteOther);
}

} // namespace
#endif

namespace {

// An installation's folder: the installer's (it holds the uninstaller), or
// one this account may not write. Never a portable copy's, so an xssj.db
// there (an earlier package's) is no refused one either.
bool isInstalled(const QString& programDir) {
#ifdef Q_OS_WIN
    // Even where this account may write there (a folder chosen outside Program Files, or Wine, which keeps no access
    // lists).
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("uninstall.exe"))))
        return true;
    // The folder's access list, not only its read-only mark: Program Files is no user's to write.
    ++qt_ntfs_permission_lookup;
    const bool writable = QFileInfo(programDir).isWritable();
    --qt_ntfs_permission_lookup;
    return !writable;
#else
    return !QFileInfo(programDir).isWritable();
#endif
}

} // namespace

bool RunsFromOwnFolder(const QString& programDir) {
    if (isInstalled(programDir))
        return false;
    // A database another account could have planted or may change is no more ours than the folder.
    const QString database = DatabasePathIn(programDir);
    if (QFileInfo::exists(database) && othersMayWrite(database))
        return false;
    // A folder another account may write (an earlier installation left one, a shared group folder) is nobody's own.
    return !othersMayWrite(programDir);
}

QString RefusedDatabase(const QString& programDir, const QString& accountDir) {
    const QString database = DatabasePathIn(programDir);
    if (isInstalled(programDir) || FolderFor(programDir, accountDir) == programDir || !NameTaken(database))
        return {};
    return database;
}

QString FolderFor(const QString& programDir, const QString& accountDir) {
    return RunsFromOwnFolder(programDir) ? programDir : accountDir;
}

bool PrepareAccountFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
#ifndef Q_OS_WIN
    narrow(folder, kFolderMode);
    narrow(DatabasePathIn(folder), kFileMode);
#endif
    const QString database = DatabasePathIn(folder);
    return NameTaken(database) || NewShop::Create(database);
}

} // namespace DataFolder
