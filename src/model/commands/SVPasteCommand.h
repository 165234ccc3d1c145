#pragma once

#include <list>
#include <string>

#include "model/commands/SVTextCommand.h"

#include <string>

class SVFourCharCode;
class SVMemObject;
class SVRangeSpec;

// Pastes the richest clipboard form the text takes, in this order: the program's scrap (with
// its images and, on a script text, its tags), board list items, the program's own plain text,
// image files, rich text, plain text. One undo step. Clipboard bytes come from any program: a
// damaged scrap raises "Corrupted file" before the text or the script changes.
class SVPasteCommand : public SVTextCommand {
public:
    using SVTextCommand::SVTextCommand;

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    // Whether the text takes the clipboard type: the types of the text's own list and those every
    // text takes (the scrap with its images, plain text, image files), and rich text for a text
    // that keeps no list of its own: a text with a list (the script and rich texts among them)
    // takes rich text only when its list names it.
    static bool Accepts(const SVGalleyText& text, const SVFourCharCode& type);
    // The types the text takes, its own list first.
    static std::list<std::string> AcceptedTypes(const SVGalleyText& text);

    // Board list items pasted at the range, through the installed list-item paste.
    void PasteListItems(const SVMemObject& items, const SVRangeSpec& range);
    // One line is inserted as typed; several lines are parsed as a script through the installed
    // conversion and pasted as that scrap (inserted as they stand without one).
    void PastePlainText(const SVMemObject& data);

private:
    bool Takes(const SVFourCharCode& type) const;
    // The scrap on the clipboard with its images and tags.
    void PasteScrap();
    // The clipboard's scrap block pasted at the selection.
    void PasteScrapBlock(const SVMemObject& block);
    void PasteImageFiles(const SVMemObject& names);
    void PasteRichText(const SVMemObject& data);
    void InsertString(const std::string& text);
};

// The script pane's paste: whole copied scenes go before the scene at the selection; anything
// else is pasted as SVPasteCommand pastes it.
class SVScriptPasteCommand : public SVPasteCommand {
public:
    using SVPasteCommand::SVPasteCommand;
    bool Execute() override;
};
