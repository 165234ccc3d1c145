#pragma once

#include "platform/pdf/SCPdfFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class SCPdfFont;

// What the file's document information says of it; empty entries are left out, and a file
// without any has no document information.
struct SCPdfInformation {
    std::string title; // UTF-8
    std::string creator;
    std::string producer;
    std::string creationDate; // "D:YYYYMMDDHHmmSS" and the zone ("Z", "+01'00'")
};

// A PDF document of pages, each of its own size, whose content streams the caller writes; and the
// resources they name, shared by all pages: fonts (/F0 …), images (/Im0 …), axial shadings
// (/Sh0 …) and graphics states of a blend mode and opacities (/G0 …). Pages and images are
// written as they are finished; fonts, resources, the page tree and catalog by Finish.
class SCPdfDocument {
public:
    explicit SCPdfDocument(SCPdfFile::Sink sink);
    ~SCPdfDocument();
    SCPdfDocument(const SCPdfDocument&) = delete;
    SCPdfDocument& operator=(const SCPdfDocument&) = delete;

    // Ends the page being written (if any) and starts one of the size in points.
    void BeginPage(double width, double height);
    // The content stream of the page being written.
    std::string& Content() { return mContent; }
    double PageHeight() const { return mPageHeight; }

    // The font resource of the face: its number (the name /F<n>) and the font; -1 and null when
    // the file cannot be read.
    int FontResource(const std::string& file, int index);
    SCPdfFont& Font(int resource) { return *mFonts[static_cast<std::size_t>(resource)]; }
    // An image of 8-bit RGB samples with an optional 8-bit alpha plane (empty for opaque), drawn
    // into the unit square; the key (0: none) finds an image already written.
    int ImageResource(std::uint64_t key, int width, int height, std::string_view rgb, std::string_view alpha);
    // A linear blend from the first colour at (x0, y0) to the second at (x1, y1), extended past
    // both ends; colours are RGB from 0 to 1.
    int ShadingResource(const double (&coords)[4], const double (&first)[3], const double (&second)[3]);
    // A graphics state with the blend mode name ("Normal", "Multiply", "Exclusion") and the fill
    // and stroke opacities.
    int StateResource(const char* blend, double fillAlpha, double strokeAlpha);

    // The document information Finish writes.
    void SetInformation(SCPdfInformation information) { mInformation = std::move(information); }

    // Ends the last page and writes the rest of the file; false when any write failed.
    bool Finish();
    bool Failed() const { return mFile.Failed(); }

private:
    void EndPage();

    SCPdfFile mFile;
    int mCatalog = 0;
    int mPages = 0;
    int mResources = 0;
    std::vector<int> mPageObjects;
    bool mPageOpen = false;
    double mPageWidth = 0;
    double mPageHeight = 0;
    std::string mContent;
    std::vector<std::unique_ptr<SCPdfFont>> mFonts;
    std::map<std::pair<std::string, int>, int> mFontByFile; // -1: cannot be read
    std::vector<int> mImages;                             // object numbers
    std::map<std::uint64_t, int> mImageByKey;
    std::vector<int> mShadings;
    std::vector<std::string> mStates; // the dictionaries
    std::map<std::tuple<std::string, double, double>, int> mStateByKey;
    SCPdfInformation mInformation;
    bool mFinished = false;
};
