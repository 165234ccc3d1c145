#pragma once

// Header only: for the test executables that link poppler's C++ interface.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>
#include <vector>

// The text of each page of a PDF file, as poppler reads it back; empty when it cannot be read.
inline std::vector<std::string> PdfPageTexts(const std::string& path) {
    std::vector<std::string> pages;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return pages;
    for (int i = 0; i < pdf->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(i));
        const poppler::byte_array utf8 = page->text().to_utf8();
        pages.emplace_back(utf8.begin(), utf8.end());
    }
    return pages;
}
