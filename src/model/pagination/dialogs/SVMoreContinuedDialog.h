#pragma once

#include "model/pagination/continueds/SVMoreContinued.h"

#include <memory>
#include <string>

class SVScript;
class SVSPDocument;

// The MORE and CONT'D dialog of a script: a working copy of the script's settings (its font name
// passed through the font-mapping manager), edited by the platform's dialog and applied on OK.
// The platform's dialog derives from it and shows it; a shown dialog is kept alive by its sheet
// (shared ownership).
class SVMoreContinuedDialog : public std::enable_shared_from_this<SVMoreContinuedDialog> {
public:
    explicit SVMoreContinuedDialog(SVScript& script);
    virtual ~SVMoreContinuedDialog() = default;
    SVMoreContinuedDialog(const SVMoreContinuedDialog&) = delete;
    SVMoreContinuedDialog& operator=(const SVMoreContinuedDialog&) = delete;

    // Shows the dialog; the platform's dialog opens a sheet on the script's window and returns at
    // once.
    virtual void Run() = 0;

    SVScript& GetScript() const { return mScript; }
    SVMoreContinued& GetSettings() { return mSettings; }
    const SVMoreContinued& GetSettings() const { return mSettings; }
    // The open document whose script this is; null when none is.
    SVSPDocument* FindDocument() const;

    // What the field of a text shows: the CONT'D text at the top of the next page with the
    // script text's smart-quotes setting (typographic quotes with it on, straight ones off), the
    // other texts as stored.
    std::string GetShownText(int index) const;
    // Takes the field's text for the index: a field that still shows what GetShownText gave
    // keeps the stored text, so the form the display made is never stored in its place.
    void TakeFieldText(int index, const std::string& field);
    // The font as the label shows it: its name and size.
    std::string GetFontDescription() const;

    // Copies the working copy into the script's settings, lays the whole script text out again
    // and posts "Script Changed" with the script text as sender.
    void Apply();

private:
    SVScript& mScript;
    SVMoreContinued mSettings;
};
