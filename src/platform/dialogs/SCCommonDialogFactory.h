#pragma once

#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <functional>

class QFont;
class QFontDialog;
class SVDisplayPane;
class SVFontDesc;
class SVTextInterface;

// The common-dialog factory of the platform: the font dialogs over Qt's font dialog, the
// choose-file dialog, the bare save panel, the indeterminate progress dialogs and the print dialogs.
//
// The font dialog works on the text the text source names (the start-up gives the focused text
// view's text): it opens on the format of the text's selection and, when the writer confirms,
// applies to the selection, as one undoable change, what the writer changed: the family, the
// size, bold, italic, underline and strike-out, each only when it differs from what the dialog
// opened with. Without a text it shows nothing. The script font dialog (identifier 2, titled
// "Script Font") runs as the plain font dialog (identifier 1, titled "Font") while the display
// manager's active pane does not show script text, as the pane test tells.
class SCCommonDialogFactory : public SVCommonDialogFactory {
public:
    using TextSource = std::function<SVTextInterface*()>;
    // The script's print dialog for a document: null for a document that is not a script.
    using ScriptPrintDialogMaker = std::function<std::unique_ptr<SVPrintDialog>(SVDocument*)>;

    // Whether a pane shows script text.
    using PaneTest = std::function<bool(SVDisplayPane&)>;
    // The program's own font dialog for a request (an identifier and, for one row, the format it
    // edits) on the document: true when the writer confirmed. Installed by the user interface; the
    // font dialogs use it instead of Qt's when it is set.
    using FontDialogRunner = std::function<bool(int identifier, SVFontDesc* desc, SVDocument* document)>;

    static constexpr char kScriptFontTitle[] = "Script Font";
    static constexpr char kFontTitle[] = "Font";

    explicit SCCommonDialogFactory(TextSource source = nullptr, PaneTest isScriptPane = nullptr);

    // The font dialog with identifier 2 and no font description.
    int RunScriptFontDialog() override;
    // 1 when the writer confirmed, 0 when cancelled or without a text (or, with the program's own
    // font dialog installed, for a request of one row without its format).
    int RunFontDialog(int identifier, const SVFontDesc* fontDesc) override;
    // The font dialog titled "Font" opening on the font; confirmed, the font takes the chosen
    // family, size and the style bits the dialog edits.
    bool ChooseFont(int identifier, SVFontDesc& font) override;
    // The identifier the dialog runs with: 2 becomes 1 when there is an active pane and it does
    // not show script text (without a pane test every pane counts as script text).
    static int FontDialogIdentifier(int identifier, SVDisplayPane* active, const PaneTest& isScriptPane);
    std::unique_ptr<SVIndeterminateProgressDlg> NewModalIndeterminateProgressDialog(const std::string& title,
                                                                                    const std::string& message,
                                                                                    int option) override;
    std::unique_ptr<SVIndeterminateProgressDlg> NewIndeterminateProgressDialog(const std::string& title,
                                                                               const std::string& message,
                                                                               int option) override;

    // The choose-file dialog over QFileDialog (SCChooseDialog).
    std::unique_ptr<SVChooseDialog> NewChooseDialog(const std::string& title, const std::string& prompt,
                                                    const std::vector<std::string>& extensions) override;
    using SVCommonDialogFactory::NewChooseDialog;

    // The document's save panel over the formats (SCSaveAsDialog), the label as its title.
    std::unique_ptr<SVSaveAsDialogImp> NewSaveAsDialog(SVDocument& document,
                                                       const std::vector<std::string>& descriptions,
                                                       const std::vector<std::string>& extensions,
                                                       const std::string& proposedName,
                                                       const std::string& label) override;

    // The bare save panel (SCGenericSaveAsDialog), with or without the extension.
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& proposedName) override;
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& proposedName,
                                                                  const std::string& extension) override;

    // The script's print dialog (from the maker) for a script document, else the generic print
    // dialog (SCGenericPrintDialog) with the selection flag false.
    std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument* document) override;

    void SetTextSource(TextSource source) { mSource = std::move(source); }
    void SetPaneTest(PaneTest isScriptPane) { mIsScriptPane = std::move(isScriptPane); }
    void SetFontDialogRunner(FontDialogRunner runner) { mFontDialogRunner = std::move(runner); }
    // The user interface, which knows script documents, installs the script's print dialog.
    void SetScriptPrintDialogMaker(ScriptPrintDialogMaker maker) { mScriptPrintDialogMaker = std::move(maker); }

    // The style bits the font dialog edits.
    static constexpr std::uint64_t kBold = 0x1;
    static constexpr std::uint64_t kItalic = 0x2;
    static constexpr std::uint64_t kUnderline = 0x4;
    static constexpr std::uint64_t kStrikeOut = 0x800;

    // The change from the font the dialog opened with to the one chosen, over the selection's
    // format: only what differs is defined.
    static SVFontDesc ChangeBetween(const QFont& opened, const QFont& chosen, const SVFontDesc& format);

private:
    TextSource mSource;
    PaneTest mIsScriptPane;
    ScriptPrintDialogMaker mScriptPrintDialogMaker;
    FontDialogRunner mFontDialogRunner;
};

namespace sv::platform {
// Makes SCCommonDialogFactory, over the text source and the pane test, the common-dialog factory.
void InstallCommonDialogFactory(SCCommonDialogFactory::TextSource source,
                                SCCommonDialogFactory::PaneTest isScriptPane = nullptr);
} // namespace sv::platform
