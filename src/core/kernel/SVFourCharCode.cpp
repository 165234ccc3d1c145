/*
 * Packs tags into 32-bit codes and defines the clipboard types. The stored code is padded with
 * zero bytes and GetCode's with blanks, so the two differ for a text of one to three bytes.
 */
#include "core/kernel/SVFourCharCode.h"

#include <utility>

namespace {

std::int32_t Pack(const std::string& text, unsigned char padding) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : padding;
        // "ab" packs to 0x61620000 with zero padding and to 0x61622020 with blanks.
        code = (code << 8) | byte;
    }
    return static_cast<std::int32_t>(code);
}

} // namespace

// mText is declared before mCode, so Pack reads the text after it has been moved in.
SVFourCharCode::SVFourCharCode(std::string text) : mText(std::move(text)), mCode(Pack(mText, 0)) {}

std::int32_t SVFourCharCode::GetCode() const {
    if (mText.empty())
        return mCode;
    return Pack(mText, ' ');
}

std::string SVFourCharCode::ToString() const {
    if (!mText.empty())
        return mText;
    return std::to_string(mCode);
}

namespace sv::pasteboard {

// Tags alike in their first four bytes, such as the two starting with "publ", share a code; only
// the text tells them apart.
const SVFourCharCode kPlainText("public.utf8-plain-text");
const SVFourCharCode kRichText("public.rtf");
const SVFourCharCode kItemBox("example.scrivora.item.box");
const SVFourCharCode kScrivoraText("example.scrivora.text");
const SVFourCharCode kScrap("example.scrivora.scrap.galley");
const SVFourCharCode kScrapEmbedded("example.scrivora.scrap.galley.embedded");
const SVFourCharCode kScrapTags("example.scrivora.scrap.galley.tags");
const SVFourCharCode kSceneScrap("example.scrivora.SCNE");
const SVFourCharCode kFileNames("text/uri-list");

} // namespace sv::pasteboard
