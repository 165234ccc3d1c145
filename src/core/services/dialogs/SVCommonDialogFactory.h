#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SVChooseDialog;
class SVDocument;
class SVFontDesc;
class SVGenericSaveAsDialog;
class SVIndeterminateProgressDlg;
class SVPrintDialog;

// The platform's save panel for one document, made by the common-dialog factory; the caller
// destroys it. It keeps the document to write (not owned; none for a panel that only chooses a
// place) and the formats offered: their descriptions and, in the same order, their extensions.
class SVSaveAsDialogImp {
public:
    SVSaveAsDialogImp() = default;
    SVSaveAsDialogImp(SVDocument* document, std::vector<std::string> descriptions, std::vector<std::string> extensions)
        : mDocument(document), mDescriptions(std::move(descriptions)), mExtensions(std::move(extensions)) {}
    SVSaveAsDialogImp(const SVSaveAsDialogImp&) = delete;
    SVSaveAsDialogImp& operator=(const SVSaveAsDialogImp&) = delete;
    virtual ~SVSaveAsDialogImp() = default;

    // Runs the panel modally with the caller's flag and answers its result (0 when cancelled).
    virtual int Run(int flag) = 0;
    // A copy of the panel for another run; none unless a panel makes one.
    virtual std::shared_ptr<SVSaveAsDialogImp> Clone() const { return nullptr; }

    SVDocument* GetDocument() const { return mDocument; }
    const std::vector<std::string>& GetDescriptions() const { return mDescriptions; }
    const std::vector<std::string>& GetExtensions() const { return mExtensions; }
    // Whether each description has its extension: otherwise the panel offers no choice of format
    // and the first description is the one written.
    bool HasMatchingFormats() const { return mDescriptions.size() == mExtensions.size(); }

private:
    SVDocument* mDocument = nullptr;
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
};

// The factory of the application's common dialogs. The platform layer installs its factory in
// the singleton at start-up; without one, no common dialog is shown.
class SVCommonDialogFactory : public SVAbstractSingleton<SVCommonDialogFactory> {
public:
    // Runs the font dialog modally for the script text of the active document (for the active
    // pane's own text when that is not script text); the dialog applies the chosen font itself.
    // Answers the dialog's result code.
    virtual int RunScriptFontDialog() = 0;
    // Runs the font dialog modally: identifier 2 for the script text, 1 for the text of a pane
    // that is not script text (identifier 2 becomes 1 while such a pane is active), opening on
    // the font description when one is given. Answers the dialog's result code; this base shows
    // nothing and answers 0.
    virtual int RunFontDialog(int identifier, const SVFontDesc* fontDesc);
    // Runs the font dialog modally on the font, for a caller that keeps the chosen font itself
    // (identifier 5: the MORE and CONT'D marks): when the writer confirms, the font takes the
    // chosen family, size and style, and the answer is true; cancelled, the font stays and the
    // answer is false. This base shows nothing and answers false.
    virtual bool ChooseFont(int identifier, SVFontDesc& font);

    // A new save panel over the document offering the formats (descriptions and extensions in the
    // same order), with the proposed file name and the panel's label. This base makes none.
    virtual std::unique_ptr<SVSaveAsDialogImp> NewSaveAsDialog(SVDocument& document,
                                                               const std::vector<std::string>& descriptions,
                                                               const std::vector<std::string>& extensions,
                                                               const std::string& proposedName,
                                                               const std::string& label);

    // A new bare save panel proposing the name; the second form proposes it with "." and the
    // extension (SVGenericSaveAsDialog::NameWithExtension) and asks before its own replacing of
    // a file by the name that extension makes. This base makes none.
    virtual std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& proposedName);
    virtual std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& proposedName,
                                                                          const std::string& extension);

    // An operation kept in its place for callers of old: it always throws std::domain_error
    // "DEPRECATED".
    virtual void DeprecatedOperation();

    // A new dialog choosing one file of the extensions (without extensions: script documents and
    // templates), with the title and the prompt (the label of its confirm button); the caller
    // owns it. The first form offers no extensions. This base makes none.
    std::unique_ptr<SVChooseDialog> NewChooseDialog(const std::string& title, const std::string& prompt);
    virtual std::unique_ptr<SVChooseDialog> NewChooseDialog(const std::string& title, const std::string& prompt,
                                                            const std::vector<std::string>& extensions);

    // A new print dialog for a print job of the document (of no document for null); the caller
    // owns it. This base makes none, so that jobs without a platform print nothing.
    virtual std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument* document);

    // A new indeterminate progress dialog with the title and the message, offering Cancel when
    // the option is not 0; Show runs it modally. This base makes none.
    virtual std::unique_ptr<SVIndeterminateProgressDlg>
    NewModalIndeterminateProgressDialog(const std::string& title, const std::string& message, int option);
    // The same, modeless: Show puts it on screen and returns. This base makes none.
    virtual std::unique_ptr<SVIndeterminateProgressDlg>
    NewIndeterminateProgressDialog(const std::string& title, const std::string& message, int option);
};

// Runs the script font dialog through the common-dialog factory, when one is installed, and
// answers 0 without one.
int RunScriptFontDialog();

// The font request of the script text: opens the font dialog for the current selection, whose
// font spec is given. The dialog applies the chosen font itself, so the request never answers
// a font of its own: the result is always empty.
template <class FontSpec>
std::optional<FontSpec> ShowFontDialog(const FontSpec& /*selectionFont*/) {
    RunScriptFontDialog();
    return std::nullopt;
}
