#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The PDF library as the text layer (SVPDFText) reads it: documents, their pages' boxes and the
// words of a page. The library itself lives in a module of its own beside the program
// (libscrivora_pdf.so, SVPDFLibraryModule.cpp), loaded on the first PDF file a process reads:
// a process that never reads one never loads the library and the many libraries it needs.

// A page box or a word's box in the library's own device space (points from the top-left corner
// of the crop box, y downwards), as the library gives its edges.
struct SVPDFLibraryRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The page boxes a page has.
enum class SVPDFLibraryBox { Media, Crop, Bleed, Trim, Art };

// A word of a page as the library lays it out: its text in UTF-8, its box, its font's size (0
// when the library knows none), its quarter turns and, when asked for, the feet (bottom edges) of
// its glyphs with the tallest glyph's height.
struct SVPDFLibraryWord {
    std::string text;
    SVPDFLibraryRect box;
    double fontSize = 0;
    int rotation = 0;
    std::vector<double> glyphBottoms;
    double glyphHeight = 0;
};

class SVPDFLibraryDocument {
public:
    virtual ~SVPDFLibraryDocument() = default;
    virtual int Pages() const = 0;
    virtual bool IsLocked() const = 0;
    virtual bool CanCopy() const = 0;
    // The box of the page at the index (0 … Pages() − 1); false when the library cannot make it.
    virtual bool PageRect(int index, SVPDFLibraryBox box, SVPDFLibraryRect& rect) const = 0;
    // The words of the page at the index, in the library's order, with their glyphs' feet when
    // glyphs is set; false (no words) when the library cannot make the page.
    virtual bool PageWords(int index, bool glyphs, std::vector<SVPDFLibraryWord>& words) const = 0;
};

class SVPDFLibrary {
public:
    // Null when the library cannot read the file or the bytes, which stay the caller's and must
    // outlive the document.
    virtual std::unique_ptr<SVPDFLibraryDocument> LoadFile(const std::string& path) const = 0;
    virtual std::unique_ptr<SVPDFLibraryDocument> LoadData(const char* bytes, int length) const = 0;

protected:
    ~SVPDFLibrary() = default;
};

// The module's file name and its one exported entry, which answers the library (never null).
inline constexpr const char* kPDFLibraryModuleName = "libscrivora_pdf.so";
inline constexpr const char* kPDFLibraryEntryName = "ScrivoraPDFLibrary";

// The library, its module loaded on the first call (from the folder of the program or library
// this code is linked into, else from the folder above it, else by the loader's search path);
// null, with one line in the log, when the module cannot be loaded.
const SVPDFLibrary* SVPDFLibraryLoaded();
