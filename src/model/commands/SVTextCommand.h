#pragma once

#include "core/services/commands/SVCommand.h"

class SVGalleyText;
class SVRangeSpec;

// The base of the edit commands of a text pane: the text they act on (not owned) and the copy
// that Cut and Copy share.
class SVTextCommand : public SVCommandImp {
public:
    explicit SVTextCommand(SVGalleyText* text) : mText(text) {}

    SVGalleyText* GetText() const { return mText; }

    // Puts the range on the cleared clipboard: the scrap (with the origin and the source), the
    // embedded images, the tag data, rich text when a conversion is installed, and the plain text.
    // False when the text made no scrap.
    bool CopyRangeToClipboard(const SVRangeSpec& range, int origin) const;

protected:
    // Whether the text's selection is empty (true without a text).
    bool IsSelectionEmpty() const;

    SVGalleyText* mText;
};

// Copies the selection with the command's origin (0).
class SVCopyCommand : public SVTextCommand {
public:
    using SVTextCommand::SVTextCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

// Copies the selection with origin 1, then, once it is on the clipboard, deletes it (widened by
// the smart extension) as one undo step. On a script text the runs of the paragraphs cut, their
// notes and alternates are cleared only when the deletion is granted, over the same range, and
// the alternates come back with an undo.
class SVCutCommand : public SVTextCommand {
public:
    using SVTextCommand::SVTextCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

// Deletes the selection widened by the smart extension as one undo step.
class SVClearCommand : public SVTextCommand {
public:
    using SVTextCommand::SVTextCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};

// Selects the whole text and posts "User Changed Selection".
class SVSelectAllCommand : public SVTextCommand {
public:
    using SVTextCommand::SVTextCommand;
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
};
