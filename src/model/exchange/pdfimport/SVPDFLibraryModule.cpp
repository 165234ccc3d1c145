// The PDF library's module (libscrivora_pdf.so): poppler-cpp behind the interface of
// SVPDFLibrary.h, whose entry ScrivoraPDFLibrary is its one exported symbol.
#include "model/exchange/pdfimport/SVPDFLibrary.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>

namespace {

SVPDFLibraryRect RectOf(const poppler::rectf& rect) {
    return SVPDFLibraryRect{rect.left(), rect.top(), rect.right(), rect.bottom()};
}

poppler::page_box_enum PopplerBox(SVPDFLibraryBox box) {
    switch (box) {
    case SVPDFLibraryBox::Media:
        return poppler::media_box;
    case SVPDFLibraryBox::Crop:
        return poppler::crop_box;
    case SVPDFLibraryBox::Bleed:
        return poppler::bleed_box;
    case SVPDFLibraryBox::Trim:
        return poppler::trim_box;
    case SVPDFLibraryBox::Art:
        return poppler::art_box;
    }
    return poppler::crop_box;
}

class PopplerDocument final : public SVPDFLibraryDocument {
public:
    explicit PopplerDocument(std::unique_ptr<poppler::document> pdf) : mPdf(std::move(pdf)) {}

    int Pages() const override { return mPdf->pages(); }
    bool IsLocked() const override { return mPdf->is_locked(); }
    bool CanCopy() const override { return mPdf->has_permission(poppler::perm_copy); }

    bool PageRect(int index, SVPDFLibraryBox box, SVPDFLibraryRect& rect) const override {
        const std::unique_ptr<poppler::page> page(mPdf->create_page(index));
        if (!page)
            return false;
        rect = RectOf(page->page_rect(PopplerBox(box)));
        return true;
    }

    bool PageWords(int index, bool glyphs, std::vector<SVPDFLibraryWord>& words) const override {
        words.clear();
        const std::unique_ptr<poppler::page> page(mPdf->create_page(index));
        if (!page)
            return false;
        std::vector<poppler::text_box> boxes = page->text_list(poppler::page::text_list_include_font);
        words.reserve(boxes.size());
        for (const poppler::text_box& box : boxes) {
            SVPDFLibraryWord& word = words.emplace_back();
            const poppler::byte_array utf8 = box.text().to_utf8();
            word.text.assign(utf8.begin(), utf8.end());
            word.box = RectOf(box.bbox());
            word.fontSize = box.has_font_info() ? box.get_font_size() : 0;
            word.rotation = box.rotation();
            if (!glyphs)
                continue;
            const std::size_t count = box.text().size();
            word.glyphBottoms.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                const poppler::rectf glyph = box.char_bbox(i);
                word.glyphBottoms.push_back(glyph.bottom());
                word.glyphHeight = std::max(word.glyphHeight, glyph.height());
            }
        }
        return true;
    }

private:
    std::unique_ptr<poppler::document> mPdf;
};

std::unique_ptr<SVPDFLibraryDocument> Wrapped(poppler::document* pdf) {
    std::unique_ptr<poppler::document> owned(pdf);
    if (!owned)
        return nullptr;
    return std::make_unique<PopplerDocument>(std::move(owned));
}

class PopplerLibrary final : public SVPDFLibrary {
public:
    // The library's messages about damaged files stay out of the program's error output.
    PopplerLibrary() { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); }

    std::unique_ptr<SVPDFLibraryDocument> LoadFile(const std::string& path) const override {
        return Wrapped(poppler::document::load_from_file(path));
    }
    std::unique_ptr<SVPDFLibraryDocument> LoadData(const char* bytes, int length) const override {
        return Wrapped(poppler::document::load_from_raw_data(bytes, length));
    }
};

} // namespace

extern "C" const SVPDFLibrary* ScrivoraPDFLibrary() {
    static const PopplerLibrary library;
    return &library;
}
