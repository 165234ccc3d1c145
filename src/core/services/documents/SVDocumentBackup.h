#pragma once

#include <ctime>
#include <string>

class SVDirectorySpec;
class SVDocument;
class SVFileSpec;
class SVFileSysObj;

// Document backups: time-stamped copies of documents in a backup folder, which is kept from
// growing without end. The switch, the folder and the limit are the preferences "Backup Active"
// (true), "Backup Directory" (the "Backup" folder of the application data folder) and "Backup
// Maximum Files" (1000). Main thread only.
//
// A backup is named "<local time %Y%m%d%H%M%S><document name without extension>.svx", with
// "-2", "-3", … before ".svx" when that name is taken. Only the program's own backups count:
// regular files (not links) whose name is fourteen digits, anything, then ".svx"; the backup
// folder may be one the writer also keeps other files in. Backups are ordered by their whole
// time stamp, then by modification time, then by name.
namespace sv::backup {

bool IsBackupEnabled();
void SetBackupEnabled(bool enabled);

// Holds backups of this process off for its lifetime, so that saving a backup copy starts no
// other backup. It is a flag in memory only: the stored switch "Backup Active" is never written,
// so a crash, a kill or a second failure while a scope lives cannot leave backups off for good.
class SuspendScope {
public:
    SuspendScope() { ++sActive; }
    ~SuspendScope() { --sActive; }
    SuspendScope(const SuspendScope&) = delete;
    SuspendScope& operator=(const SuspendScope&) = delete;

    // True while a scope lives (main thread only).
    static bool IsActive() { return sActive > 0; }

private:
    static inline int sActive = 0;
};

// "Backup Directory", or the default backup folder when none is stored. The default folder is
// made in any case.
SVDirectorySpec GetBackupFolder();
void SetBackupFolder(const SVDirectorySpec& folder);
// "Backup" in the application data folder, each level created when missing.
SVDirectorySpec GetDefaultBackupFolder();

// "Backup Maximum Files": a negative limit reads, and is stored, as 1000.
int GetMaxBackups();
void SetMaxBackups(int maximum);

bool IsBackupFile(const SVFileSysObj& entry);
// The backups directly in the backup folder.
int CountBackups();
// The oldest backup; without one, "999999999999.svx" in the backup folder, which does not exist.
SVFileSpec FindOldestBackup();
// True when a backup was deleted.
bool DeleteOldestBackup();
// Deletes the oldest backups until no more than the limit are left; stops when one cannot be
// deleted.
void PruneBackups();

// The local time of the moment (by default now) as "%Y%m%d%H%M%S", then the text.
std::string MakeTimeStampedName(const std::string& text, std::time_t moment = std::time(nullptr));
// The time-stamped name of the base name with ".svx".
std::string MakeBackupName(const std::string& baseName, std::time_t moment = std::time(nullptr));

// Asks the writer what to do about a backup folder that has gone: choose another one (stored;
// the default folder when the chooser is cancelled), or turn backups off (the default folder is
// stored too). Answers whether backups stay on.
bool AskForBackupFolder(const SVDirectorySpec& missing);

// Backs the document up under its name (extension dropped) and prunes the folder; nothing when
// backups are off or suspended. The copy is written beside its final name and takes that name
// only once it is complete, so a failed backup leaves nothing behind. Any failure is shown to the
// writer (string 121) and goes no further; the document is not affected. Answers whether the
// backup was written. Without mayAsk (the crash path, perhaps on another thread) nothing is
// shown: a missing backup folder gives way to the default one and a failure is only answered.
bool BackupDocument(SVDocument& document, const std::string& documentName, bool mayAsk = true);
// The same with a copy of the file at the path (the document's file just saved, or a file about
// to be replaced) in place of a new serialisation of the document.
bool BackupFile(const std::string& path, const std::string& documentName);

} // namespace sv::backup

namespace sv {

// True when minimum <= count <= maximum; otherwise shows an alert asking for a number of backups
// in that range and answers false.
bool CheckBackupCount(int count, int minimum, int maximum);

} // namespace sv
