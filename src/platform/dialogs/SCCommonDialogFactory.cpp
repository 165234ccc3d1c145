/*
 * Creates the program's common dialogs and runs the font dialog itself. Font requests go to
 * mFontDialogRunner when one is set; otherwise a QFontDialog runs, and its result is applied to
 * the selected text or to the caller's format. RunFontDialog applies only the differences from
 * what the dialog showed, while ChooseFont writes back family, size and style bits together. The
 * other methods mostly choose a dialog class and pass their arguments on.
 */
#include "platform/dialogs/SCCommonDialogFactory.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "platform/convert/SCFontConversion.h"
#include "platform/dialogs/SCChooseDialog.h"
#include "platform/dialogs/SCGenericSaveAsDialog.h"
#include "platform/dialogs/SCSaveAsDialog.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/print/SCGenericPrintDialog.h"
#include "platform/progress/SCIndeterminateProgressDlg.h"

#include <QFont>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace {

// The font the dialog shows for a format: its family and size, with the edited style bits.
QFont ToDialogFont(const SVFontDesc& format) {
    QFont font = sv::platform::ToQFont(format, 1.0);
    const std::uint64_t style = format.GetStyle();
    // The bits go in before the style name is looked up, because QFontInfo resolves the font as it
    // stands at that moment.
    font.setBold((style & SCCommonDialogFactory::kBold) != 0);
    font.setItalic((style & SCCommonDialogFactory::kItalic) != 0);
    font.setUnderline((style & SCCommonDialogFactory::kUnderline) != 0);
    font.setStrikeOut((style & SCCommonDialogFactory::kStrikeOut) != 0);
    // The dialog finds the face by its style name; without the installed face's own name it
    // would open on the family's first face.
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

// Rounds to whole points, 11.5 to 12. Qt reports -1 for a font sized in pixels, which is why
// callers test for a size above 0.
std::int32_t PointSize(const QFont& font) { return static_cast<std::int32_t>(std::lround(font.pointSizeF())); }

} // namespace

SCCommonDialogFactory::SCCommonDialogFactory(TextSource source, PaneTest isScriptPane)
    : mSource(std::move(source)), mIsScriptPane(std::move(isScriptPane)) {}

// Only identifier 2 can change: it becomes 1 when the active pane is known not to be a script
// pane. Without an active pane or a test it stays 2.
int SCCommonDialogFactory::FontDialogIdentifier(int identifier, SVDisplayPane* active, const PaneTest& isScriptPane) {
    if (identifier == 2 && active && isScriptPane && !isScriptPane(*active))
        return 1;
    return identifier;
}

// Compares the two dialog fonts with each other and not with the format, so a family or size the
// dialog substituted on opening does not count as a change. Only values that differ are set in the
// result, and the rest of the text's formatting is left alone.
SVFontDesc SCCommonDialogFactory::ChangeBetween(const QFont& opened, const QFont& chosen, const SVFontDesc& format) {
    SVFontDesc change;
    if (chosen.family() != opened.family())
        change.SetName(chosen.family().toStdString());
    if (PointSize(chosen) != PointSize(opened) && PointSize(chosen) > 0)
        change.SetSize(PointSize(chosen));
    std::uint64_t changed = 0;
    // Starting from the format's style keeps the bits the dialog does not edit. For a bold format
    // to which the writer adds italic, style holds both bits but changed holds only italic.
    std::uint64_t style = format.GetStyle();
    const auto compare = [&](bool was, bool now, std::uint64_t bit) {
        if (was == now)
            return;
        changed |= bit;
        style = now ? (style | bit) : (style & ~bit);
    };
    compare(opened.bold(), chosen.bold(), kBold);
    compare(opened.italic(), chosen.italic(), kItalic);
    compare(opened.underline(), chosen.underline(), kUnderline);
    compare(opened.strikeOut(), chosen.strikeOut(), kStrikeOut);
    if (changed != 0) {
        // The qualified call goes straight to the base's setter. The line after it then marks just
        // the changed bits as valid, so unchanged styles are not imposed on a selection with mixed
        // formats.
        change.SVFontSpec::SetStyle(style);
        change.SetValidStyles(changed);
    }
    return change;
}

int SCCommonDialogFactory::RunScriptFontDialog() { return RunFontDialog(2, nullptr); }

// Gives 1 when the dialog was confirmed and 0 when it was cancelled or could not run, for want of
// a format or a text.
int SCCommonDialogFactory::RunFontDialog(int identifier, const SVFontDesc* fontDesc) {
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    const int resolved = FontDialogIdentifier(identifier, display ? display->GetActivePane() : nullptr, mIsScriptPane);
    // A redirected request no longer matches the format the caller passed, so that format is
    // dropped and the selection's own is used.
    if (resolved != identifier)
        fontDesc = nullptr;
    if (mFontDialogRunner) {
        // A request for one row edits a copy of the caller's format (which stays as it is); the
        // selected text's requests edit the text itself.
        const bool bound = resolved != 1 && resolved != 2;
        // A request for a row has nothing to edit without a format, so the runner is not called.
        if (bound && !fontDesc)
            return 0;
        // The copy lives only for this call. For identifiers 1 and 2 the runner gets null in its
        // place, even when the caller passed a format.
        SVFontDesc copy = fontDesc ? *fontDesc : SVFontDesc();
        return mFontDialogRunner(resolved, bound ? &copy : nullptr, display ? display->GetFrontDocument() : nullptr)
                   ? 1
                   : 0;
    }
    // Without a runner the result goes into the current text, so a missing source or text ends the
    // request before a dialog opens.
    SVTextInterface* text = mSource ? mSource() : nullptr;
    if (!text)
        return 0;
    const SVFontDesc format = fontDesc ? *fontDesc : text->GetFontDesc(sv::textinterface::range::SELECTION);
    QFontDialog dialog(ToDialogFont(format));
    dialog.setWindowTitle(QString::fromUtf8(resolved == 2 ? kScriptFontTitle : kFontTitle));
    // What the dialog shows, as close to the format as its font list allows: only what the
    // writer changes from there is applied.
    const QFont opened = dialog.currentFont();
    if (sv::platform::RunModal(dialog) != QDialog::Accepted)
        return 0;
    const SVFontDesc change = ChangeBetween(opened, dialog.selectedFont(), format);
    // Confirming without a change leaves the text untouched but still counts as success.
    if (change.HasAnyValid())
        text->SetFontDesc(change, sv::textinterface::range::SELECTION, true);
    return 1;
}

// The caller's font changes only on a confirmed dialog; after a cancel it is as it was passed in.
bool SCCommonDialogFactory::ChooseFont(int identifier, SVFontDesc& font) {
    if (mFontDialogRunner) {
        const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
        // The runner edits a copy, so whatever it wrote before a cancel is thrown away.
        SVFontDesc chosen = font;
        if (!mFontDialogRunner(identifier, &chosen, display ? display->GetFrontDocument() : nullptr))
            return false;
        font = chosen;
        return true;
    }
    QFontDialog dialog(ToDialogFont(font));
    dialog.setWindowTitle(QString::fromUtf8(kFontTitle));
    if (sv::platform::RunModal(dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    font.SetName(chosen.family().toStdString());
    if (PointSize(chosen) > 0)
        font.SetSize(PointSize(chosen));
    // The four bits the dialog edits are cleared and then set from the chosen font, so a style the
    // writer switched off goes away. All other bits pass through.
    std::uint64_t style = font.GetStyle() & ~(kBold | kItalic | kUnderline | kStrikeOut);
    style |= (chosen.bold() ? kBold : 0) | (chosen.italic() ? kItalic : 0) | (chosen.underline() ? kUnderline : 0) |
             (chosen.strikeOut() ? kStrikeOut : 0);
    font.SVFontSpec::SetStyle(style);
    return true;
}

std::unique_ptr<SVIndeterminateProgressDlg>
SCCommonDialogFactory::NewModalIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                                           int option) {
    // The last argument is the only difference from the non-modal variant below.
    return std::make_unique<SCIndeterminateProgressDlg>(title, message, option, true);
}

std::unique_ptr<SVIndeterminateProgressDlg>
SCCommonDialogFactory::NewIndeterminateProgressDialog(const std::string& title, const std::string& message,
                                                      int option) {
    return std::make_unique<SCIndeterminateProgressDlg>(title, message, option, false);
}

// Ownership of the new factory passes to SVCommonDialogFactory::GetInstance, and the two callbacks
// are moved into it.
void sv::platform::InstallCommonDialogFactory(SCCommonDialogFactory::TextSource source,
                                              SCCommonDialogFactory::PaneTest isScriptPane) {
    SVCommonDialogFactory::GetInstance(
        std::make_unique<SCCommonDialogFactory>(std::move(source), std::move(isScriptPane)));
}

// The script maker is asked first and may decline by returning null; the generic dialog then takes
// over, as it does when no maker is set. Only the maker sees the document.
std::unique_ptr<SVPrintDialog> SCCommonDialogFactory::CreatePrintDialog(SVDocument* document) {
    if (mScriptPrintDialogMaker) {
        if (std::unique_ptr<SVPrintDialog> script = mScriptPrintDialogMaker(document))
            return script;
    }
    return std::make_unique<SCGenericPrintDialog>();
}

std::unique_ptr<SVChooseDialog> SCCommonDialogFactory::NewChooseDialog(const std::string& title, const std::string& prompt,
                                                                       const std::vector<std::string>& extensions) {
    return std::make_unique<SCChooseDialog>(title, prompt, extensions);
}

std::unique_ptr<SVGenericSaveAsDialog> SCCommonDialogFactory::NewGenericSaveAsDialog(const std::string& proposedName) {
    return std::make_unique<SCGenericSaveAsDialog>(proposedName);
}

std::unique_ptr<SVGenericSaveAsDialog> SCCommonDialogFactory::NewGenericSaveAsDialog(const std::string& proposedName,
                                                                                     const std::string& extension) {
    return std::make_unique<SCGenericSaveAsDialog>(proposedName, extension);
}

std::unique_ptr<SVSaveAsDialogImp> SCCommonDialogFactory::NewSaveAsDialog(SVDocument& document,
                                                                          const std::vector<std::string>& descriptions,
                                                                          const std::vector<std::string>& extensions,
                                                                          const std::string& proposedName,
                                                                          const std::string& label) {
    // The label goes before the proposed name here, the reverse of this method's own parameters.
    // Both are strings, so the compiler would not notice a swap.
    return std::make_unique<SCSaveAsDialog>(document, descriptions, extensions, label, proposedName);
}
