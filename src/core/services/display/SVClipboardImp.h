#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVFourCharCode;
class SVMemObject;

// The platform's clipboards, reached only through this singleton (and the SVClipboard helpers).
// Data travels as byte blocks tagged with a type whose text names it ("public.utf8-plain-text",
// the program's own types); a board number chooses the clipboard: kGeneralBoard for copy and
// paste, kDragBoard for drag and drop. Other numbers name no clipboard: storing and clearing do
// nothing, reading finds nothing.
//
// The platform layer installs its implementation; without one the helpers answer neutrally.
// Clipboard data comes from other programs too, so readers treat it as untrusted bytes.
class SVClipboardImp : public SVAbstractSingleton<SVClipboardImp> {
public:
    static constexpr int kGeneralBoard = 0;
    static constexpr int kDragBoard = 1;

    SVClipboardImp() = default;
    SVClipboardImp(const SVClipboardImp&) = delete;
    SVClipboardImp& operator=(const SVClipboardImp&) = delete;
    ~SVClipboardImp() override = default;

    // Whether the board holds data of the type with a length above 0.
    virtual bool HasData(const SVFourCharCode& type, int board);
    // Stores the text's bytes (GetTextLength of them) as plain text.
    virtual void PutText(const std::string& text, int board);
    // Replaces the board's data of that type; its other types stay. Callers that replace the
    // whole clipboard Clear it first.
    virtual void PutData(const SVFourCharCode& type, const SVMemObject& block, int board) = 0;
    // A new block with the board's data of the type, positioned at 0; null when there is none.
    virtual std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board) = 0;
    // Removes everything the board holds.
    virtual void Clear(int board) = 0;
    // The byte length of a text.
    virtual int GetTextLength(const std::string& text) const;
};
