/*
 * Assembles the PDF piece by piece: page content, images and shadings go to the SCPdfFile as soon
 * as they are complete, while their object numbers and the graphics state dictionaries are kept
 * for the tables that Finish writes. The catalog, page tree and shared resources get their object
 * numbers in the constructor, so a page can refer to them before they are written. A resource
 * number handed to the caller is an index into the matching vector, and Finish builds the resource
 * names from the same indexes.
 */
#include "platform/pdf/SCPdfDocument.h"

#include "core/strings/SVEncodings.h"
#include "platform/pdf/SCPdfFont.h"
#include "platform/pdf/SCPdfNumber.h"

namespace {

void AppendReference(std::string& out, int object) {
    sv::pdf::AppendInteger(out, object);
    out += " 0 R";
}

// "/Prefix0 12 0 R /Prefix1 …" for a resource kind's objects.
void AppendResourceNames(std::string& out, const char* kind, const char* prefix, const std::vector<int>& objects) {
    if (objects.empty())
        return;
    out += ' ';
    out += kind;
    out += " <<";
    // The position in the list becomes the number in the name: images {7, 9} give "/Im0 7 0 R /Im1
    // 9 0 R". An entry must therefore keep its index once a content stream may have named it.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        out += ' ';
        out += prefix;
        sv::pdf::AppendInteger(out, static_cast<long long>(i));
        out += ' ';
        AppendReference(out, objects[i]);
    }
    out += " >>";
}

// " /Key <FEFF…>": a text string in UTF-16 with its byte order mark, written in hexadecimal so
// that no character needs escaping.
void AppendTextEntry(std::string& out, const char* key, const std::string& text) {
    if (text.empty())
        return;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += ' ';
    out += key;
    out += " <FEFF";
    // Each 16-bit unit gives four digits, highest first: "A" (0x0041) yields 0, 0, 4, 1, so the
    // entry ends as <FEFF0041>.
    for (const char16_t unit : sv::ToUTF16(text))
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kDigits[(unit >> shift) & 0xF];
    out += '>';
}

// The information dictionary's body; empty when it has no entry.
std::string InformationBody(const SCPdfInformation& information) {
    std::string entries;
    AppendTextEntry(entries, "/Title", information.title);
    AppendTextEntry(entries, "/Creator", information.creator);
    AppendTextEntry(entries, "/Producer", information.producer);
    if (!information.creationDate.empty())
        entries += " /CreationDate (" + information.creationDate + ")";
    // An empty result tells Finish to write no information object.
    return entries.empty() ? entries : "<<" + entries + " >>";
}

} // namespace

SCPdfDocument::SCPdfDocument(SCPdfFile::Sink sink) : mFile(std::move(sink)) {
    mCatalog = mFile.Reserve();
    mPages = mFile.Reserve();
    mResources = mFile.Reserve();
    mContent.reserve(1 << 16);
}

SCPdfDocument::~SCPdfDocument() = default;

void SCPdfDocument::BeginPage(double width, double height) {
    EndPage();
    mPageOpen = true;
    mPageWidth = width;
    mPageHeight = height;
    mContent.clear();
    // Drawing goes top down in points, as the core's graphics do.
    mContent += "1 0 0 -1 0 ";
    // The matrix maps y to height - y: on a page 800 points high, y = 0 lands at 800, the top
    // edge, and y = 800 at 0.
    sv::pdf::AppendNumber(mContent, height);
    mContent += " cm\n";
}

void SCPdfDocument::EndPage() {
    if (!mPageOpen)
        return;
    // Cleared so that a page is written once, whether BeginPage or Finish ends it.
    mPageOpen = false;
    const int content = mFile.Reserve();
    mFile.WriteStream(content, "", mContent);
    const int page = mFile.Reserve();
    std::string body = "<< /Type /Page /Parent ";
    AppendReference(body, mPages);
    body += " /MediaBox [0 0 ";
    sv::pdf::AppendNumber(body, mPageWidth);
    body += ' ';
    sv::pdf::AppendNumber(body, mPageHeight);
    body += "] /Resources ";
    AppendReference(body, mResources);
    body += " /Contents ";
    AppendReference(body, content);
    body += " >>";
    mFile.WriteObject(page, body);
    // Finish lists these under /Kids in this order, which makes it the page order of the document.
    mPageObjects.push_back(page);
}

int SCPdfDocument::FontResource(const std::string& file, int index) {
    const auto key = std::make_pair(file, index);
    if (auto found = mFontByFile.find(key); found != mFontByFile.end())
        return found->second;
    std::unique_ptr<SCPdfFont> font = SCPdfFont::Open(file, index);
    int resource = -1;
    if (font) {
        resource = static_cast<int>(mFonts.size());
        mFonts.push_back(std::move(font));
    }
    // A failed open is remembered as -1 too, so later requests for the same face do not try the
    // file again.
    mFontByFile.emplace(key, resource);
    return resource;
}

int SCPdfDocument::ImageResource(std::uint64_t key, int width, int height, std::string_view rgb,
                                 std::string_view alpha) {
    // A key stands for the samples as well as the size: on a hit the other arguments are ignored.
    // Images with key 0 are written anew at each call.
    if (key != 0)
        if (auto found = mImageByKey.find(key); found != mImageByKey.end())
            return found->second;
    std::string size = "/Width ";
    sv::pdf::AppendInteger(size, width);
    size += " /Height ";
    sv::pdf::AppendInteger(size, height);
    size += " /BitsPerComponent 8";
    // Zero means no mask, as PDF gives no usable object the number 0. The alpha plane becomes a
    // grey image of its own with the same width and height, which the colour image names as its
    // soft mask.
    int mask = 0;
    if (!alpha.empty()) {
        mask = mFile.Reserve();
        mFile.WriteStream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray " + size, alpha);
    }
    std::string entries = "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB " + size;
    if (mask) {
        entries += " /SMask ";
        AppendReference(entries, mask);
    }
    const int image = mFile.Reserve();
    mFile.WriteStream(image, entries, rgb);
    const int resource = static_cast<int>(mImages.size());
    mImages.push_back(image);
    if (key != 0)
        mImageByKey.emplace(key, resource);
    return resource;
}

int SCPdfDocument::ShadingResource(const double (&coords)[4], const double (&first)[3], const double (&second)[3]) {
    std::string body = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [";
    for (const double value : coords) {
        body += ' ';
        sv::pdf::AppendNumber(body, value);
    }
    // A type 2 function with exponent 1 blends linearly: a component going from 0.2 to 0.6 is 0.4
    // halfway.
    body += " ] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [";
    for (const double value : first) {
        body += ' ';
        sv::pdf::AppendNumber(body, value, 4);
    }
    body += " ] /C1 [";
    for (const double value : second) {
        body += ' ';
        sv::pdf::AppendNumber(body, value, 4);
    }
    body += " ] >> /Extend [true true] >>";
    const int object = mFile.Reserve();
    mFile.WriteObject(object, body);
    mShadings.push_back(object);
    return static_cast<int>(mShadings.size() - 1);
}

int SCPdfDocument::StateResource(const char* blend, double fillAlpha, double strokeAlpha) {
    // Opacities are compared exactly. Asking twice for "Normal", 0.5, 1 gives the same number,
    // while "Normal", 0.5, 0.5 makes another state.
    const auto key = std::make_tuple(std::string(blend), fillAlpha, strokeAlpha);
    if (auto found = mStateByKey.find(key); found != mStateByKey.end())
        return found->second;
    std::string body = "<< /Type /ExtGState /BM /";
    body += blend;
    body += " /ca ";
    sv::pdf::AppendNumber(body, fillAlpha, 4);
    body += " /CA ";
    sv::pdf::AppendNumber(body, strokeAlpha, 4);
    body += " >>";
    const int resource = static_cast<int>(mStates.size());
    // States get no object of their own; the dictionary text is kept and written inside the shared
    // resources.
    mStates.push_back(std::move(body));
    mStateByKey.emplace(key, resource);
    return resource;
}

bool SCPdfDocument::Finish() {
    // A second call writes nothing and answers false, even if the first succeeded.
    if (mFinished)
        return false;
    mFinished = true;
    // The last page must be in mPageObjects before the page tree is built below.
    EndPage();
    std::vector<int> fonts;
    for (const auto& font : mFonts) {
        // Follows the order of mFonts, so that entry n is the font that FontResource numbered n.
        fonts.push_back(mFile.Reserve());
        font->Write(mFile, fonts.back());
    }
    std::string body = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    AppendResourceNames(body, "/Font", "/F", fonts);
    AppendResourceNames(body, "/XObject", "/Im", mImages);
    AppendResourceNames(body, "/Shading", "/Sh", mShadings);
    if (!mStates.empty()) {
        body += " /ExtGState <<";
        for (std::size_t i = 0; i < mStates.size(); ++i) {
            body += " /G";
            sv::pdf::AppendInteger(body, static_cast<long long>(i));
            body += ' ';
            body += mStates[i];
        }
        body += " >>";
    }
    body += " >>";
    mFile.WriteObject(mResources, body);

    body = "<< /Type /Pages /Count ";
    sv::pdf::AppendInteger(body, static_cast<long long>(mPageObjects.size()));
    body += " /Kids [";
    for (const int page : mPageObjects) {
        body += ' ';
        AppendReference(body, page);
    }
    body += " ] >>";
    mFile.WriteObject(mPages, body);

    body = "<< /Type /Catalog /Pages ";
    AppendReference(body, mPages);
    body += " >>";
    mFile.WriteObject(mCatalog, body);
    const std::string information = InformationBody(mInformation);
    int info = 0;
    if (!information.empty()) {
        info = mFile.Reserve();
        mFile.WriteObject(info, information);
    }
    return mFile.Finish(mCatalog, info);
}
