#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The descriptions and preview pictures of templates, for the new-document dialog, which keeps
// one manager for its lifetime. Both come from the template file's "Preview" element (its
// attribute "Description" and the base-85 text of its child "Image"). A path is read once: its
// answer, an empty one too (no preview, an unreadable or foreign file), is kept until Clear, so
// a template changed on disk meanwhile keeps its first preview.
class SVTemplatePreviewMgr {
public:
    using Picture = std::shared_ptr<const std::vector<std::uint8_t>>;

    SVTemplatePreviewMgr() = default;
    SVTemplatePreviewMgr(const SVTemplatePreviewMgr&) = delete;
    SVTemplatePreviewMgr& operator=(const SVTemplatePreviewMgr&) = delete;

    // The description of the template; empty when it has none.
    std::string GetDescription(const std::string& path);
    // The picture bytes, shared with the caller; null when the template has none.
    Picture GetImage(const std::string& path);
    // Reads the template's preview (one parse) and keeps it, replacing what was kept.
    void LoadPreview(const std::string& path);
    // Forgets every kept preview.
    void Clear();

    // The picture bytes of an "Image" text. A text under 10 characters gives none. White space
    // is skipped; each group of five digits (most significant first) makes a 32-bit word stored
    // least significant byte first; "~" ends a group at once, the missing digits counting 0.
    // Where the text ends inside a group, the missing digits repeat the last character read; a
    // text that ends right after a group gets one more group made of its last character alone.
    // The result is as long as the text, or longer when the words need it (zero bytes after the
    // last word).
    static std::vector<std::uint8_t> DecodeImageText(std::string_view text);
    // The character written for a digit character: "&", "<" and ">" become "v", "w" and "x", the
    // end marker -1 becomes "~"; every other character stays.
    static char EncodeImageChar(int character);
    // The reverse: "v", "w" and "x" become "&", "<" and ">".
    static char DecodeImageChar(char character);

private:
    std::map<std::string, std::string> mDescMap;
    std::map<std::string, Picture> mImageMap;
};
