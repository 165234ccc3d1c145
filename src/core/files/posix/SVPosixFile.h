#pragma once

#include "core/files/SVFileImp.h"

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

class SVDirectory;
class SVFourCharCode;

// A file named by an absolute path, opened as a file descriptor. The type code, creator and
// flags that other systems keep beside a file are kept in the extended attribute
// "user.scrivora.finderinfo" (type 4 bytes, creator 4 bytes, flags 2 bytes big-endian); a file
// without the attribute has them all zero, and a file system without extended attributes gives
// the neutral answers (no type, flags 0, nothing written).
//
// Statuses are 0 for success, kDirectoryNotFound when a destination folder cannot be reached,
// and otherwise the error number (errno).
class SVPosixFile : public SVFileImp {
public:
    static constexpr int kFileAlreadyOpenForWriting = -49;
    static constexpr int kDirectoryNotFound = -120;

    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity& other) const { return device == other.device && inode == other.inode; }
    };

    explicit SVPosixFile(const std::string& path);                // made absolute
    SVPosixFile(const SVDirectory& folder, const std::string& name); // nothing when either is empty
    ~SVPosixFile() override;

    SVDirectorySpec GetDirectorySpec() const override;
    int GetType() const override; // by extension, then by the stored type code
    bool IsWritable() const override; // an existing file (not a folder) this process may write
    bool CopyTo(const SVFileSpec& destination, bool overwrite) override;
    std::string GetModificationDate() const override;
    std::string GetName() const override; // empty when the file names nothing
    std::string GetPath() const override { return mPath; }
    int Open(bool writable) override;
    bool IsSame(const SVFileImp& other) const override; // same device and inode
    std::string GetModificationDate(const std::string& pattern) const override;
    bool MakeReadOnly() override;
    void Close() override;

    // Moves the file into the destination's folder under its name (across file systems by copy);
    // on success the object names the moved file. With replace off an existing destination is
    // kept and EEXIST answered.
    int MoveTo(const SVFileSpec& destination, bool replace);
    void SetFileType(const SVFourCharCode& type);
    int SetCreator(const SVFourCharCode& creator);
    int SetFinderFlags(std::uint16_t mask);
    int ClearFinderFlags(std::uint16_t mask);
    std::uint16_t GetFinderFlags() const; // 0 when unreadable
    // True when a fresh descriptor for the file opens for reading and writing.
    static bool CanOpenForWriting(const SVPosixFile& file);
    std::optional<Identity> GetIdentity() const; // none when nothing is there

    // The descriptor Open made; -1 while closed. File streams read and write through it.
    int GetDescriptor() const { return mDescriptor; }
    // Stream positions and sizes are 32-bit: a larger value throws SVFileException(EOVERFLOW)
    // rather than wrapping.
    static std::int32_t ToStreamOffset(std::int64_t value);

private:
    struct FinderInfo {
        unsigned char type[4];
        unsigned char creator[4];
        std::uint16_t flags;
    };
    int ReadFinderInfo(FinderInfo& info) const; // 0 or errno
    int WriteFinderInfo(const FinderInfo& info) const;

    std::string mPath;
    int mDescriptor = -1;
};
