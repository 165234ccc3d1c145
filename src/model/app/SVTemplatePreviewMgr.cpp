/*
 * Serves template descriptions and pictures from two maps keyed by path. A getter that misses its
 * map calls LoadPreview, which parses the file once and fills both maps, so asking for the other
 * half costs no second parse. The picture text goes through DecodeImageText, a base-85 decoder
 * that accepts cut-off text.
 */
#include "model/app/SVTemplatePreviewMgr.h"

#include "model/documents/SVXMLDocumentFactory.h"
#include "model/xml/SVBase85.h"
#include "model/xml/SVXML.h"

#include <utility>

std::string SVTemplatePreviewMgr::GetDescription(const std::string& path) {
    auto found = mDescMap.find(path);
    if (found == mDescMap.end()) {
        LoadPreview(path);
        found = mDescMap.find(path);
    }
    return found != mDescMap.end() ? found->second : std::string();
}

SVTemplatePreviewMgr::Picture SVTemplatePreviewMgr::GetImage(const std::string& path) {
    auto found = mImageMap.find(path);
    if (found == mImageMap.end()) {
        LoadPreview(path);
        found = mImageMap.find(path);
    }
    return found != mImageMap.end() ? found->second : nullptr;
}

void SVTemplatePreviewMgr::LoadPreview(const std::string& path) {
    std::string description;
    Picture picture;
    try {
        SVXMLDocumentFactory* factory = SVXMLDocumentFactory::GetInstance().get();
        std::shared_ptr<SVXML> xml = factory ? factory->LoadXMLFile(path) : nullptr;
        if (xml && xml->GetRootNode()) {
            xml->SetCurrentNode(xml->GetRootNode());
            if (xml->MoveToChild("Preview")) {
                // The attribute has to be read here, before the next MoveToChild leaves "Preview"
                // for "Image".
                description = xml->GetAttribute("Description");
                if (xml->MoveToChild("Image")) {
                    auto bytes = DecodeImageText(xml->GetText());
                    if (!bytes.empty())
                        picture = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
                }
            }
        }
    } catch (...) {
        // A template that cannot be read has no preview; the miss is kept like any other answer.
        description.clear();
        // A description read before the failure is dropped too, so a failed read never leaves half
        // a preview.
        picture.reset();
    }
    // Both entries are written even when empty; without them each later request would parse the
    // file again.
    mDescMap[path] = std::move(description);
    mImageMap[path] = std::move(picture);
}

// Pictures already handed out stay valid, since their holders share ownership.
void SVTemplatePreviewMgr::Clear() {
    mDescMap.clear();
    mImageMap.clear();
}

std::vector<std::uint8_t> SVTemplatePreviewMgr::DecodeImageText(std::string_view text) {
    if (text.size() < 10)
        return {};
    std::vector<std::uint8_t> bytes(text.size(), 0);
    std::size_t position = 0;
    std::size_t next = 0;
    // The last character read; before any, the zero digit, so a text of white space alone gives
    // zero words.
    unsigned char character = '!';
    bool ended = false;
    // At the end of the text this leaves the character as it was, which is what makes missing
    // digits repeat the last one.
    const auto read = [&] {
        while (next < text.size()) {
            const auto c = static_cast<unsigned char>(text[next++]);
            if (!sv::xml::IsBase85Space(c)) {
                character = c;
                return;
            }
        }
        ended = true;
    };
    for (;;) {
        // 64 bits hold five digits of any character; the word is the sum's low 32 bits.
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            read();
            if (character == '~')
                break;
            sum += std::uint64_t{sv::xml::kBase85Values[character]} * sv::xml::kBase85Weights[k];
        }
        // Ten digits without white space show the growth: two full groups, then a third of the
        // last digit repeated, need 12 bytes against the 10 reserved.
        if (position + 4 > bytes.size())
            bytes.resize(position + 4, 0);
        sv::xml::StoreBase85Word(static_cast<std::uint32_t>(sum), bytes.data() + position);
        position += 4;
        // Tested only after the word is stored, so the group during which the text ran out is
        // kept.
        if (ended)
            break;
    }
    return bytes;
}

// Base-85 digits run from "!" to "u", so "v", "w" and "x" are free to replace the three characters
// that XML reserves.
char SVTemplatePreviewMgr::EncodeImageChar(int character) {
    switch (character) {
    case '&':
        return 'v';
    case '<':
        return 'w';
    case '>':
        return 'x';
    case -1:
        return '~';
    default:
        return static_cast<char>(character);
    }
}

// "~" comes back unchanged, not as -1.
char SVTemplatePreviewMgr::DecodeImageChar(char character) {
    switch (character) {
    case 'v':
        return '&';
    case 'w':
        return '<';
    case 'x':
        return '>';
    default:
        return character;
    }
}
