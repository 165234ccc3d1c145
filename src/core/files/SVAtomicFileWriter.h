#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// Replaces the content of a file all at once, so that readers and crashes see either the old
// file or the complete new one. Every write of the program that replaces a file's content goes
// through it.
//
// The bytes go into a temporary file made with mkstemp in the target's folder (".<name>.XXXXXX",
// mode 0600). Commit flushes it, syncs it to disk, gives it the target's permission bits (those
// of the existing target, else the mode given at construction) and renames it over the target,
// then syncs the folder. A target that is a symbolic link is followed: the file it names is
// replaced and the link stays.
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
    explicit SVAtomicFileWriter(const std::string& targetPath, mode_t newFileMode = 0600);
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
    const std::string& GetTemporaryPath() const { return mTemporaryPath; }

private:
    [[noreturn]] void Fail(int error);

    std::string mTargetPath; // the file replaced: the target, or what it links to
    std::string mFolderPath;
    std::string mTemporaryPath;
    int mDescriptor = -1;
    mode_t mMode = 0600;
};

namespace sv {

// Replaces the file at path with the bytes through an SVAtomicFileWriter; a new file gets
// newFileMode. Throws as the writer does.
void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode = 0600);

} // namespace sv
