#include "core/services/documents/SVDocumentBackup.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVFileSysObj.h"
#include "core/files/SVFileSysObjIterator.h"
#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringResource.h"
#include "core/services/dialogs/SVChooseDirectoryDialogImp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVDateTime.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVPlaceholder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr int kDefaultMaximum = 1000;
constexpr char kBackupFolderName[] = "Backup";
constexpr char kExtension[] = ".svx";
constexpr char kNoBackupName[] = "999999999999.svx";
constexpr std::size_t kStampLength = 14;
// Room for the time stamp, a "-n" and the extension within a file name's 255 bytes.
constexpr std::size_t kLongestBaseName = 200;

constexpr int kBackupFailedString = 121;
constexpr int kFolderMissingString = 122;
constexpr int kChooseFolderString = 125;
constexpr int kTurnOffString = 127;
constexpr int kChooserTitleString = 131;

bool StartsWithStamp(std::string_view name) {
    return name.size() >= kStampLength &&
           std::all_of(name.begin(), name.begin() + kStampLength, [](char c) { return c >= '0' && c <= '9'; });
}

bool HasBackupName(const std::string& name) {
    return name.size() >= kStampLength + sizeof(kExtension) - 1 && name.ends_with(kExtension) && StartsWithStamp(name);
}

struct Backup {
    std::string name;
    std::int64_t modified = 0; // nanoseconds

    // Oldest first: the whole time stamp, then the modification time, then the name.
    bool operator<(const Backup& other) const {
        return std::forward_as_tuple(std::string_view(name).substr(0, kStampLength), modified, name) <
               std::forward_as_tuple(std::string_view(other.name).substr(0, kStampLength), other.modified, other.name);
    }
};

// Our own backup: a regular file itself (not through a link) named by a full time stamp; its
// status is left in status.
bool IsBackupEntry(const SVFileSysObj& entry, struct stat& status) {
    return entry.IsFile() && HasBackupName(entry.GetName()) && ::lstat(entry.GetPath().c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

// The backups directly in the folder, oldest first.
std::vector<Backup> ListBackups(const SVDirectory& folder) {
    std::vector<Backup> backups;
    for (auto it = SVFileSysObjIterator::Begin(folder, false); it != SVFileSysObjIterator::End(folder); ++it) {
        const std::shared_ptr<SVFileSysObj> entry = *it;
        struct stat status {};
        if (!entry || !IsBackupEntry(*entry, status))
            continue;
        backups.push_back({entry->GetName(), static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                                                  status.st_mtim.tv_nsec});
    }
    std::sort(backups.begin(), backups.end());
    return backups;
}

// Deletes the oldest backups of the folder down to the limit; stops at one that cannot go.
void PruneFolder(const SVDirectory& folder) {
    const std::size_t keep = static_cast<std::size_t>(sv::backup::GetMaxBackups());
    const std::vector<Backup> backups = ListBackups(folder);
    for (std::size_t i = 0; i + keep < backups.size(); ++i) {
        if (!folder.DeleteChild(backups[i].name))
            return;
    }
}

// The document name up to its last ".", made safe as a file name.
std::string BaseName(const std::string& documentName) {
    const std::size_t dot = documentName.rfind('.');
    std::string base = sv::fs::MakeSafeFileName(dot == std::string::npos ? documentName : documentName.substr(0, dot));
    base.resize(sv::UTF8PrefixLength(base, kLongestBaseName));
    return base;
}

// A backup name in the folder that is not taken yet.
std::string FreeBackupName(const SVDirectorySpec& folder, const std::string& base) {
    const std::string stamped = sv::backup::MakeTimeStampedName(base);
    for (int number = 1;; ++number) {
        std::string name = stamped;
        if (number > 1)
            name.append("-").append(std::to_string(number));
        name += kExtension;
        if (!SVFileSpec(folder, name).Exists())
            return name;
    }
}

bool IsEntryOf(const SVDirectorySpec& folder, const std::string& name) {
    const SVFileSpec spec(folder, name);
    return !spec.IsEmpty() && !spec.GetPath().empty() && spec.GetDirectory() == folder && spec.GetName() == name;
}

} // namespace

namespace sv::backup {

bool IsBackupEnabled() {
    bool enabled = true;
    SVPreferences().GetBool(sv::prefs::kBackupActive, enabled);
    return enabled;
}

void SetBackupEnabled(bool enabled) { SVPreferences().SetBool(sv::prefs::kBackupActive, enabled); }

SVDirectorySpec GetDefaultBackupFolder() {
    return SVDirectory::GetDataDirectory().GetChild(kBackupFolderName).GetDirectorySpec();
}

SVDirectorySpec GetBackupFolder() {
    SVDirectorySpec folder = GetDefaultBackupFolder();
    SVPreferences().GetDirectory(sv::prefs::kBackupDirectory, folder);
    return folder;
}

void SetBackupFolder(const SVDirectorySpec& folder) { SVPreferences().SetDirectory(sv::prefs::kBackupDirectory, folder); }

int GetMaxBackups() {
    std::int32_t maximum = kDefaultMaximum;
    SVPreferences().GetInt(sv::prefs::kBackupMaximumFiles, maximum);
    return maximum < 0 ? kDefaultMaximum : maximum;
}

void SetMaxBackups(int maximum) {
    SVPreferences().SetIntAsData(sv::prefs::kBackupMaximumFiles, maximum < 0 ? kDefaultMaximum : maximum);
}

bool IsBackupFile(const SVFileSysObj& entry) {
    struct stat status {};
    return IsBackupEntry(entry, status);
}

int CountBackups() { return static_cast<int>(ListBackups(SVDirectory(GetBackupFolder())).size()); }

SVFileSpec FindOldestBackup() {
    const SVDirectorySpec folder = GetBackupFolder();
    const std::vector<Backup> backups = ListBackups(SVDirectory(folder));
    return SVFileSpec(folder, backups.empty() ? std::string(kNoBackupName) : backups.front().name);
}

bool DeleteOldestBackup() {
    const SVDirectory folder(GetBackupFolder());
    const std::vector<Backup> backups = ListBackups(folder);
    return !backups.empty() && folder.DeleteChild(backups.front().name);
}

void PruneBackups() { PruneFolder(SVDirectory(GetBackupFolder())); }

std::string MakeTimeStampedName(const std::string& text, std::time_t moment) {
    return sv::FormatLocalTime(moment, "%Y%m%d%H%M%S") + text;
}

std::string MakeBackupName(const std::string& baseName, std::time_t moment) {
    return MakeTimeStampedName(baseName, moment) + kExtension;
}

bool AskForBackupFolder(const SVDirectorySpec& missing) {
    const std::string message = sv::FillPlaceholder(GetStringResourceText(kFolderMissingString), missing.GetPath());
    const int answer = ShowAlert(message, std::string(), 1, nullptr, nullptr, GetStringResourceText(kChooseFolderString),
                                 GetStringResourceText(kTurnOffString));
    const SVDirectorySpec fallback = GetDefaultBackupFolder();
    if (answer != 0) {
        SetBackupEnabled(false);
        SetBackupFolder(fallback);
        return false;
    }
    std::unique_ptr<SVChooseDirectoryDialogImp> chooser;
    if (SVDialogFactory* factory = SVDialogFactory::GetInstance().get())
        chooser = factory->NewChooseFolderDialog(SVDirectory(fallback), GetStringResourceText(kChooserTitleString));
    if (!chooser || chooser->Run()) {
        SetBackupFolder(fallback);
        return true;
    }
    const SVDirectorySpec chosen = chooser->GetDirectory().GetDirectorySpec();
    SetBackupFolder(chosen.IsEmpty() ? fallback : chosen);
    return true;
}

namespace {

// Backs up under the document's name with the copy the writer puts at a temporary path; see
// BackupDocument.
bool BackupWith(const std::string& documentName, const std::function<bool(SVAtomicFileWriter&)>& writeCopy,
                bool mayAsk) {
    // Called on the way down too (the terminate handler backs up every open document), so
    // nothing may escape, not even a failure to read the switch.
    try {
        if (SuspendScope::IsActive() || !IsBackupEnabled())
            return false;
        const SuspendScope suspend;
        try {
            SVDirectorySpec folder = GetBackupFolder();
            if (!folder.Exists()) {
                if (!mayAsk) {
                    folder = GetDefaultBackupFolder();
                } else {
                    if (!AskForBackupFolder(folder))
                        return false; // the writer turned backups off
                    folder = GetBackupFolder(); // the writer may have chosen another one
                }
            }
            // Each backup has a name of its own, so what a killed backup left is swept here.
            SVAtomicFileWriter::SweepStaleTemporaries(folder.GetPath(), StartsWithStamp);
            const std::string base = BaseName(documentName);
            // The copy is written into a temporary file beside the backup and takes the backup's
            // name only when complete; a name taken meanwhile by another program makes a new try.
            for (int attempt = 0;; ++attempt) {
                const std::string name = FreeBackupName(folder, base);
                if (!IsEntryOf(folder, name))
                    throw SVFileException("The backup would leave its folder");
                SVAtomicFileWriter writer(SVFileSpec(folder, name).GetPath(), 0600, SVAtomicFileWriter::Temporary::kNamed);
                if (!writeCopy(writer))
                    throw SVFileException("The backup copy was not written");
                try {
                    writer.Commit(false);
                    break;
                } catch (const SVFileException& e) {
                    if (e.GetCode() != EEXIST || attempt == 2)
                        throw;
                }
            }
            PruneFolder(SVDirectory(folder));
            return true;
        } catch (...) {
            if (mayAsk)
                ShowAlert(GetStringResourceText(kBackupFailedString), std::string(), 0);
        }
    } catch (...) {
        try {
            if (mayAsk)
                ShowAlert(GetStringResourceText(kBackupFailedString), std::string(), 0);
        } catch (...) {
            // Nothing left to tell it with.
        }
    }
    return false;
}

// Copies the bytes of the file at the source path to the descriptor, at its current end: inside
// the kernel where the two files allow it, else through a buffer.
bool CopyFileBytes(const std::string& source, int target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    bool copied = true;
    bool inKernel = true;
    for (;;) {
        if (inKernel) {
            const ssize_t count = ::copy_file_range(in, nullptr, target, nullptr, std::size_t{1} << 30, 0);
            if (count > 0)
                continue;
            if (count == 0)
                break;
            if (errno == EINTR)
                continue;
            // Files the kernel cannot copy between (other file systems, special files) take the
            // buffer; nothing was copied by the failed call.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                copied = false;
                break;
            }
            inKernel = false;
        }
        char buffer[1 << 16];
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            copied = false;
            break;
        }
        for (ssize_t written = 0; copied && written < count;) {
            const ssize_t step = ::write(target, buffer + written, static_cast<std::size_t>(count - written));
            if (step > 0)
                written += step;
            else if (step == 0 || errno != EINTR)
                copied = false;
        }
        if (!copied)
            break;
    }
    ::close(in);
    return copied;
}

} // namespace

bool BackupDocument(SVDocument& document, const std::string& documentName, bool mayAsk) {
    // The document writes its copy by name.
    return BackupWith(
        documentName,
        [&document](SVAtomicFileWriter& writer) { return document.SaveCopyTo(SVFileSpec(writer.GetTemporaryPath())); },
        mayAsk);
}

bool BackupFile(const std::string& path, const std::string& documentName) {
    return BackupWith(
        documentName, [&path](SVAtomicFileWriter& writer) { return CopyFileBytes(path, writer.GetDescriptor()); }, true);
}

} // namespace sv::backup

bool sv::CheckBackupCount(int count, int minimum, int maximum) {
    if (minimum <= count && count <= maximum)
        return true;
    ShowAlert("Enter a number of backups between " + FormatInt(minimum) + " and " + FormatInt(maximum) + ".",
              std::string(), 0);
    return false;
}
