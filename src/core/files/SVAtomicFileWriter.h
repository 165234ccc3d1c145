#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Replaces the content of a file all at once, so that readers and crashes see either the old
// file or the complete new one. Every write of the program that replaces a file's content goes
// through it.
//
// The bytes go into a temporary file in the target's folder (mode 0600). It has no name where the
// file system allows (O_TMPFILE), so that a writer killed halfway leaves nothing behind; elsewhere,
// or when asked for, it is named ".<name>.XXXXXX.svtmp" and held locked while the writer works,
// and each new writer of the target removes those that killed writers left. Commit flushes it,
// syncs it to disk, gives it the target's permission bits (those of the existing target, else the
// mode given at construction) and renames it over the target, then syncs the folder. An unnamed
// one is first linked under ".<name>.XXXXXX.svlink", held locked until the rename is done: a
// writer killed between the two leaves that name unlocked, and the next writer in the folder, or
// the next open of a file there, removes it at once. A target that is a symbolic link is followed:
// the file it names is replaced and the link stays.
//
// Any failure removes the temporary file, leaves the old target untouched and throws
// SVFileException with the error number (SVPathNotFoundException when the folder is missing,
// SVDiskFullException when the disk or quota is full). Destroying a writer that was not
// committed abandons it the same way, without throwing.
//
//     SVAtomicFileWriter writer(path);
//     writer.Write(bytes);
//     writer.Commit();
class SVAtomicFileWriter {
public:
    // kUnnamed: without a name where the file system allows. kNamed: always named, for callers
    // that hand the temporary's path to code that opens files by name.
    enum class Temporary { kUnnamed, kNamed };

    explicit SVAtomicFileWriter(const std::string& targetPath, mode_t newFileMode = 0600,
                                Temporary temporary = Temporary::kUnnamed);
    ~SVAtomicFileWriter();
    SVAtomicFileWriter(const SVAtomicFileWriter&) = delete;
    SVAtomicFileWriter& operator=(const SVAtomicFileWriter&) = delete;

    void Write(const void* bytes, std::size_t count);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
    // The permission bits the file gets at Commit, in place of the target's or the default.
    void SetPermissions(mode_t mode);
    // With replaceExisting off, Commit fails with EEXIST when the target exists (checked
    // atomically). Afterwards the writer is finished.
    void Commit(bool replaceExisting = true);
    // Drops the temporary file; the target stays as it was.
    void Abandon() noexcept;

    // The temporary file's descriptor, open for writing at its current end; -1 once finished.
    // Callers that write through it themselves (file streams) still Commit through the writer.
    int GetDescriptor() const { return mDescriptor; }
    const std::string& GetTargetPath() const { return mTargetPath; }
    // Empty while the temporary has no name.
    const std::string& GetTemporaryPath() const { return mTemporaryPath; }

    // Removes from the folder the named temporaries that killed writers left, of the targets the
    // filter accepts (it is handed each target's name as the temporary's name holds it, cut to
    // 200 bytes). Every writer does so for its own target; callers whose files take a new name
    // each time sweep for them.
    // Also sweeps as SweepLinkedTemporaries does.
    static void SweepStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view)>& isTarget);
    // Removes from the folder the names that writers killed between linking an unnamed temporary
    // and renaming it left, of every target (no writer holds them locked any more).
    static void SweepLinkedTemporaries(const std::string& folder);

private:
    void CommitUnnamed(bool replaceExisting);
    [[noreturn]] void Fail(int error);

    std::string mTargetPath; // the file replaced: the target, or what it links to
    std::string mFolderPath;
    std::string mTemporaryPath;
    std::string mTemporaryPrefix; // the folder's path and the start of the target's temporary names
    int mDescriptor = -1;
    mode_t mMode = 0600;
};

namespace sv {

// Replaces the file at path with the bytes through an SVAtomicFileWriter; a new file gets
// newFileMode. Throws as the writer does.
void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode = 0600);

} // namespace sv
