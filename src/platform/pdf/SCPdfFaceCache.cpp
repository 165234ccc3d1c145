/*
 * Hands out HarfBuzz faces built over in-memory copies of font files and keeps recent ones in a
 * single process-wide list. A request looks for an entry with the same file and index and compares
 * the file's present stamp with the stored one; otherwise it reads the file, builds a face,
 * appends an entry and trims the list. One mutex guards the list and its use counter and is held
 * during file reads too, so requests run one after another. Ownership is shared, so dropping an
 * entry leaves a face in use alive.
 */
#include "platform/pdf/SCPdfFaceCache.h"

#include <hb.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

// The font takes its own reference to the face, besides the one the caller hands over here.
SCPdfFace::SCPdfFace(hb_face_t* face, std::size_t fileBytes)
    : mFace(face), mFont(hb_font_create(face)), mFileBytes(fileBytes) {
    hb_face_make_immutable(mFace);
    hb_font_make_immutable(mFont);
}

SCPdfFace::~SCPdfFace() {
    hb_font_destroy(mFont);
    hb_face_destroy(mFace);
}

namespace {

// What tells one state of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// Seconds and nanoseconds join in one number, so 2 s and 5 ns give 2000000005.
FileStamp StampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool StampOfPath(const std::string& file, FileStamp& stamp) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return false;
    stamp = StampOf(info);
    return true;
}

// The whole file, with the stamp of the state it was read in; false when it cannot be read whole.
bool ReadFile(const std::string& file, std::string& bytes, FileStamp& stamp) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The check is on the open descriptor, so stamp and bytes belong to one inode even if the path
    // is replaced meanwhile.
    bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (good) {
        stamp = StampOf(info);
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (good && done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // A read of 0 before the expected size means the file shrank; failing here keeps a
            // tail of zero bytes out of the face.
            good = got > 0;
            if (good)
                done += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return good;
}

struct Entry {
    std::string file;
    int index = 0;
    FileStamp stamp;
    std::shared_ptr<const SCPdfFace> face; // null for a file HarfBuzz cannot read
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t clock = 0;
};

// Kept to the end of the process, like the other font caches.
Cache& TheCache() {
    static Cache* cache = new Cache;
    return *cache;
}

// Each entry counts its file in full, so two indexes of one collection count it twice.
std::size_t KeptBytes(const std::vector<Entry>& entries) {
    std::size_t total = 0;
    for (const Entry& entry : entries)
        total += entry.face ? entry.face->FileBytes() : 0;
    return total;
}

} // namespace

namespace {

// A face over its own copy of the file's bytes; null when HarfBuzz finds no glyphs.
std::shared_ptr<const SCPdfFace> NewFace(std::string&& bytes, int index) {
    const std::size_t size = bytes.size();
    auto* owned = new std::string(std::move(bytes));
    hb_blob_t* blob = hb_blob_create(owned->data(), static_cast<unsigned>(owned->size()), HB_MEMORY_MODE_READONLY,
                                     owned, [](void* data) { delete static_cast<std::string*>(data); });
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // The face holds its own reference to the blob, so the bytes live until the face goes and the
    // callback deletes them.
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return nullptr;
    }
    return std::make_shared<const SCPdfFace>(face, size);
}

} // namespace

std::shared_ptr<const SCPdfFace> SCPdfFaceCache::FaceFor(const std::string& file, int index) {
    if (index < 0 || file.empty())
        return nullptr;
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    std::vector<Entry>& entries = cache.entries;
    const auto kept = std::find_if(entries.begin(), entries.end(),
                                   [&](const Entry& entry) { return entry.index == index && entry.file == file; });
    if (kept != entries.end()) {
        FileStamp now;
        // A file that has vanished fails here as well: its entry is dropped and the read below
        // returns null.
        if (StampOfPath(file, now) && now == kept->stamp) {
            kept->lastUse = ++cache.clock;
            return kept->face;
        }
        entries.erase(kept);
    }
    std::string bytes;
    FileStamp stamp;
    // A failed read is not remembered, so the next request tries again.
    if (!ReadFile(file, bytes, stamp) || bytes.size() > std::size_t(UINT32_MAX))
        return nullptr;
    std::shared_ptr<const SCPdfFace> face = NewFace(std::move(bytes), index);
    // A null face is stored too, which spares parsing an unreadable font again until its stamp
    // changes.
    entries.push_back({file, index, stamp, face, ++cache.clock});
    // The least recently used go first; the face just read stays, however large.
    while (entries.size() > 1 && (entries.size() > kMaxFaces || KeptBytes(entries) > kMaxBytes)) {
        // The range leaves out the entry just appended and is never empty, as the loop needs two
        // entries.
        const auto oldest = std::min_element(entries.begin(), entries.end() - 1,
                                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries.erase(oldest);
    }
    return face;
}

std::size_t SCPdfFaceCache::KeptCount() {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    return cache.entries.size();
}
