#pragma once

#include <functional>
#include <memory>
#include <string>

class SVGalleyScrapText;
class SVGalleyText;
class SVMemObject;
class SVRangeSpec;

// The clipboard conversions the edit commands ask of other subsystems: rich text from a scrap
// and back, the plain text of rich text, plain text of several lines parsed as a script, and the
// paste of board list items. Each subsystem installs its conversion as it joins; until then the
// commands take the branch without it (no rich text is put, rich text and several lines of plain
// text are inserted as text, list items are not offered). Main thread only.
class SVClipboardConversions {
public:
    // The rich-text form of a scrap copied from the text; null when there is none.
    using ScrapToRichText = std::function<std::unique_ptr<SVMemObject>(const SVGalleyScrapText& scrap, SVGalleyText& text)>;
    // Converts the board's rich text into a scrap put on the board; false when it made none.
    using RichTextToScrap = std::function<bool(int board)>;
    // The plain text of the board's rich text.
    using RichTextToPlainText = std::function<std::string(int board)>;
    // Parses the board's plain text as a script and puts the result on the board as a scrap;
    // false when it made none.
    using PlainTextToScrap = std::function<bool(int board)>;
    // Pastes the board list items of the block (their stream form) into the text at the range.
    using ListItemPaste = std::function<void(SVGalleyText& text, const SVMemObject& items, const SVRangeSpec& range)>;

    struct Conversions {
        ScrapToRichText scrapToRichText;
        RichTextToScrap richTextToScrap;
        RichTextToPlainText richTextToPlainText;
        PlainTextToScrap plainTextToScrap;
        ListItemPaste listItemPaste;
    };

    SVClipboardConversions() = delete;

    static Conversions& Get();
};
