#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct hb_face_t;
struct hb_font_t;

// One face of a font file as HarfBuzz reads it, with a font on it scaled in font units. The file's
// bytes are read into memory, so that a file changed or cut short afterwards never reaches a face
// in use. Both objects are immutable and may be used from any thread.
class SCPdfFace {
public:
    // Takes the face over and makes it immutable.
    SCPdfFace(hb_face_t* face, std::size_t fileBytes);
    ~SCPdfFace();
    SCPdfFace(const SCPdfFace&) = delete;
    SCPdfFace& operator=(const SCPdfFace&) = delete;

    hb_face_t* Face() const { return mFace; }
    hb_font_t* Font() const { return mFont; }
    // The size of the font file read.
    std::size_t FileBytes() const { return mFileBytes; }

private:
    hb_face_t* mFace;
    hb_font_t* mFont;
    std::size_t mFileBytes;
};

// The faces PDF documents embed, kept across documents so that a job does not read its font files
// again. A kept face is handed out again only while its file has the device, inode, size and
// modification time it was read with; otherwise the file is read anew. At most kMaxFaces faces and
// kMaxBytes bytes of font files are kept, the least recently asked for going first; a face handed
// out lives on with its holders.
class SCPdfFaceCache {
public:
    static constexpr std::size_t kMaxFaces = 16;
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

    // The face at the index of the file; null when the file cannot be read or HarfBuzz finds no
    // glyphs in it (a face it cannot read).
    static std::shared_ptr<const SCPdfFace> FaceFor(const std::string& file, int index);
    // The number of faces kept, for tests.
    static std::size_t KeptCount();
};
