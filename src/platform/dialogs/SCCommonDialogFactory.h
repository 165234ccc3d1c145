#pragma once

#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <functional>

class QFont;
class QFontDialog;
class SVFontDesc;
class SVTextInterface;

// The common-dialog factory of the platform: the script font dialog over Qt's font dialog, the
// choose-file dialog, the indeterminate progress dialogs and the print dialogs.
//
// The font dialog works on the text the text source names (the start-up gives the focused text
// view's text): it opens on the format of the text's selection and, when the writer confirms,
// applies to the selection, as one undoable change, what the writer changed: the family, the
// size, bold, italic, underline and strike-out, each only when it differs from what the dialog
// opened with. Without a text it shows nothing.
class SCCommonDialogFactory : public SVCommonDialogFactory {
public:
    using TextSource = std::function<SVTextInterface*()>;
    // The script's print dialog for a document: null for a document that is not a script.
    using ScriptPrintDialogMaker = std::function<std::unique_ptr<SVPrintDialog>(SVDocument*)>;

    explicit SCCommonDialogFactory(TextSource source = nullptr);

    // 1 when the writer confirmed, 0 when cancelled or without a text.
    int RunScriptFontDialog() override;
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

    // The script's print dialog (from the maker) for a script document, else the generic print
    // dialog (SCGenericPrintDialog) with the selection flag false.
    std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument* document) override;

    void SetTextSource(TextSource source) { mSource = std::move(source); }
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
    ScriptPrintDialogMaker mScriptPrintDialogMaker;
};

namespace sv::platform {
// Makes SCCommonDialogFactory, over the text source, the common-dialog factory.
void InstallCommonDialogFactory(SCCommonDialogFactory::TextSource source);
} // namespace sv::platform
