#pragma once

#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoable.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPCommandHndlr.h"
#include "model/find/SVRenameOwner.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVElementList;
class SVIStream;
class SVMacroObject;
class SVRTText;
class SVScript;
class SVSPText;
class StHideOmittedScenes;
class StHideScriptNotes;
class SVXML;
struct SVTitlePageLine;

// The script document: a Galley document whose text is the text of its script, with a title page
// of its own (a rich text whose pages are labelled in lower-case Roman numerals). It reads and
// writes itself as an XML document (SVSPXMLDocument) or as a data stream that starts with a
// script-document header. It validates and runs its own script commands (SVSPCommandHndlr).
class SVSPDocument : public SVGalleyDocument, public SVSPCommandHndlr, public SVObserver {
public:
    // The notifications the document follows once its content is in place.
    static constexpr char kDocModified[] = "Doc Modified";
    static constexpr char kScriptChanged[] = "Script Changed";
    static constexpr char kWatermarkChanged[] = "Watermark Changed";
    static constexpr char kPageSizeChanged[] = "Page Size has changed";

    // Export command ids.
    static constexpr int kScriptExportCommand = 1004;
    static constexpr int kPlotwallExportCommand = 1007;

    // A new, empty script with the built-in elements and the twenty default macros.
    explicit SVSPDocument(SVPlatformDocument* platformDocument = nullptr);
    // The same document made for a file's load to fill next: its script text and title page are
    // set up inside a change batch that draws nothing and leaves their layout to the load, which
    // lays out the texts it reads in any case. What it holds is what the constructor above gives.
    struct ForLoading {};
    SVSPDocument(SVPlatformDocument* platformDocument, ForLoading);
    ~SVSPDocument() override;

    // The default macros of a new document, in order: ten under Ctrl+Alt with the digits 1 to 9
    // and 0, ten under Ctrl+Shift+Alt with the same digits.
    static std::vector<SVMacroObject> DefaultMacros();

    // ---- access ----

    // The script commands work on this document.
    SVSPDocument* GetSPDocument() override { return this; }

    // Null only after SetScript(nullptr).
    SVScript* GetScript() const { return mScript.get(); }
    // Takes a new script in place of the old one, which is destroyed with the undo steps recorded
    // on it; the load state is reset and an observing document observes the new script.
    void SetScript(std::unique_ptr<SVScript> script);
    // The script's text; empty when there is no script.
    virtual std::shared_ptr<SVSPText> GetScriptText() const;
    // The status line's element hints, with this program's key names (Ctrl the command modifier,
    // Alt the option one, Meta the control one). The default one: the element of the selection
    // and the elements Enter and Tab lead to, then ", [Ctrl] hold for Elements".
    std::string GetElementHint() const;
    // While Ctrl is held: "[key] element" for each element that Ctrl and a key reach, then
    // ", [Ctrl+Meta] hold for more Elements".
    std::string GetCommandKeyHint() const;
    // While Ctrl and Meta are held: the elements those two and a key reach.
    std::string GetCommandControlKeyHint() const;
    // While Alt is held: the elements Alt and a key reach, with Shift and with Ctrl when those are
    // held too; with the flag and Shift not held it ends in ", [Alt+Shift] hold for more Elements".
    std::string GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const;
    SVRTText& GetTitlePage() const { return *mTitlePage; }
    const std::shared_ptr<SVRTText>& GetSharedTitlePage() const { return mTitlePage; }
    // Rebuilds a title page from the lines of an imported one: each line in a paragraph of its
    // own at its number (empty paragraphs before it), with its alignment and size in the script
    // font; a right-aligned line on the number of the line before joins that paragraph after a
    // tab, to a right tab stop. With emphasis the first line is underlined. The page's header is
    // shown afterwards.
    static void FillTitlePage(SVRTText& titlePage, const std::vector<SVTitlePageLine>& lines, bool emphasis);
    void SetExportCommand(int command) { mExportCommand = command; }
    int GetExportCommand() const { return mExportCommand; }
    bool IsExportingPlotwall() const { return mExportCommand == kPlotwallExportCommand; }
    // The export list offers the PDF format alone while restricted.
    void SetPDFOnlyExport(bool only) { mPDFOnlyExport = only; }
    bool IsPDFOnlyExport() const { return mPDFOnlyExport; }
    // Built fresh on each call: the template, then the exports' formats (SVSaveAsFormatMakers):
    // rich text, text only, text with layout, HTML, scheduling, file converter, script-based
    // editing, PDF, tab-delimited; the PDF format alone while restricted.
    SVSaveAsFormatList GetExportFormats() const override;

    // ---- printing ----

    // An SVScriptPrintMgr over the document's print spec (model/pagination/printing).
    std::unique_ptr<SVPrintMgr> CreatePrintMgr() override;
    // The script's panel, with the title-page and colour choices, proposing the document's name
    // (model/exchange).
    bool SaveAsPDF() override;
    // The usage event "Print Preview"; the script text marked as in preview, its notes and
    // omitted scenes hidden until EndPrintPreview. A second begin keeps the first one's scopes.
    void BeginPrintPreview() override;
    void EndPrintPreview() override;

    // ---- editing the whole document ----

    // The script takes the elements over, re-applied to every paragraph.
    void ReplaceElements(const SVElementList& elements);
    // The script text and the title page apply their colours (the current theme's) again.
    void ApplyThemeColors();
    // Switches tracking on or off (switching off accepts or rejects the pending changes); the
    // selection is clamped afterwards.
    void SetTrackChanges(bool on, bool accept);
    void SetTrackChangesState(unsigned char state, bool accept);
    // False without a script.
    bool HasTrackedChanges() const;

    // The text listener, and from now on "Doc Modified" and "Script Changed" of the script or its
    // text mark the document modified, "Watermark Changed" redraws it and "Page Size has changed"
    // lays the text out again.
    void StartObserving() override;
    void Notify(const SVNotification& notification) override;

    // Root children of the last file read that no node of this build reads: each tree's document
    // element holds a copy of one such child, in file order; the XML save writes them back.
    const std::vector<std::shared_ptr<SVXML>>& GetKeptRootNodes() const { return mKeptRootNodes; }
    void SetKeptRootNodes(std::vector<std::shared_ptr<SVXML>> nodes) { mKeptRootNodes = std::move(nodes); }

    // ---- the data-stream form ----

    // The header (with the save-as-template flag), the security, the script text and the window
    // state.
    void Write(SVOStream& stream) const override;
    // Reads a stream Write made: a header of another kind or version throws
    // SVNotAScrivoraFileException before anything changes; the window state is applied only when
    // the stream is not a template. Then the scene list is built and "document has finished
    // opening" posted.
    void Read(SVIStream& stream) override;
    // True when the stream starts with a script-document header this program reads, or when the
    // older-format reader (when one is registered) accepts it. The stream position is restored.
    static bool IsScriptDataFile(SVIStream& stream);

    // The reader of the older binary format: it answers whether a stream is its own and reads one
    // into the document. Registered by the legacy import when it is linked; none by default.
    struct LegacyReader {
        std::function<bool(SVIStream&)> accepts;
        std::function<void(SVIStream&, SVSPDocument&)> read;
    };
    static void SetLegacyReader(LegacyReader reader);

private:
    // The undo owner of the script: the document's own undo manager; also what a character
    // rename asks of the script's document.
    class UndoOwner : public SVUndoable, public SVRenameOwner {
    public:
        explicit UndoOwner(SVSPDocument& document) : mDocument(document) {}
        SVUndoMgr* GetUndoMgr() const override;
        SVGalleyText* GetRenameRichText() override;
        SVUndoMgr* GetRenameUndoMgr() override { return GetUndoMgr(); }
        bool IsRenameRefused() const override;

    private:
        SVSPDocument& mDocument;
    };

    // The elements and macros of a new script, then the title page on its paper.
    void SetUpNewDocument();
    void SetUpNewScript();
    void StopObserving();

    UndoOwner mUndoOwner;
    std::unique_ptr<SVScript> mScript;
    std::shared_ptr<SVRTText> mTitlePage;
    std::vector<std::shared_ptr<SVXML>> mKeptRootNodes;
    int mExportCommand = 0;
    bool mPDFOnlyExport = false;
    bool mObserving = false;
    std::unique_ptr<StHideScriptNotes> mPreviewNotes;
    std::unique_ptr<StHideOmittedScenes> mPreviewOmitted;
};
