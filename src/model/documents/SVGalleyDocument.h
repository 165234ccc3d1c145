#pragma once

#include "core/services/documents/SVDocument.h"
#include "model/galleytext/text/SVGalleyTextInterfaces.h"

#include <memory>
#include <string>

class SVFile;
class SVFileSpec;
class SVMultiPageText;
class SVPrintContext;
class SVPrintMgr;
class SVXMLDocument;

// The core document over a multi-page text: the base of the script and rich-text documents. It
// listens to its text (an edit marks it modified), keeps the template flags of the XML format,
// and reads and writes itself as an XML document.
class SVGalleyDocument : public SVDocument, public SVTextListener {
public:
    // The text announced when a newer file is opened.
    static constexpr char kNewerVersionAlert[] =
        "You are opening a file created in a newer version of Scrivora. Your current version of Scrivora may lose some "
        "data created in the newer version.\n\nTo avoid this message in the future, you should update Scrivora.";
    static constexpr char kDocumentIsBeingOpened[] = "document is being opened";
    static constexpr char kDocumentHasFinishedOpening[] = "document has finished opening";

    ~SVGalleyDocument() override;

    // ---- the text ----

    SVMultiPageText& GetText() const { return *mText; }
    const std::shared_ptr<SVMultiPageText>& GetSharedMultiPageText() const { return mText; }
    SVMultiPageText* GetMultiPageText() const { return mText.get(); }
    SVTextInterface* GetTextInterface() override;
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override;
    int GetTopVisiblePage() const;

    // ---- overrides of the core document ----

    // The text's page count, laid out first.
    int CountPages() override;
    int GetPageCount() { return CountPages(); }
    // Marks the window's views for redrawing and has the text redraw itself.
    void Redraw() override;
    // Marking modified does nothing while the text is read-only or suppresses the modified mark;
    // clearing always reaches the platform document.
    void SetModified(bool modified) override;
    // Sets or clears the text's printing-page attribute (engine bit 0x200000).
    void SetTextFlag(bool value) override { SetEngineFlag(value); }
    void SetEngineFlag(bool value);
    // Accepts (true) or rejects (false) every tracked change of the text.
    void UpdateText(bool value) override;
    // 5 Save, 6 Save As; other ids to the documents' command registration (SVDocumentCommandMakers),
    // then to the base.
    SVCommand CreateCommand(int commandID) override;
    // The native format first (the template format joins the front of the list with the template
    // settings).
    SVSaveAsFormatList GetSaveAsFormats() const override;
    SVSaveAsFormatList GetExportFormats() const override;

    // ---- printing (CreatePrintMgr, Print and DrawPagePicture are defined with the printing, in
    // model/pagination/printing) ----

    // The document's print manager over its print spec (the caller owns it).
    virtual std::unique_ptr<SVPrintMgr> CreatePrintMgr() = 0;
    // The print command: the document's print manager runs its setup (the print dialog) and
    // prints, the text shown in page view for the job.
    void Print();
    // Draws the page (its backdrop, watermark and text) into the context's current page, the
    // text shown in page view for the call; false for an index outside the pages.
    bool DrawPagePicture(SVPrintContext& context, int pageIndex);
    // 0 for a negative index, the index below the page count, else the page count.
    int ClampPageIndex(int pageIndex);
    // The index of the page with the label through the text's page labels; -1 when no page
    // (0 to count - 1) has it.
    int GetPageIndexOfLabel(const std::string& label);
    // Asks where to write the document as PDF (the platform's save-as-PDF panel, proposing the
    // document's name) and writes it there; the writer's last print choices and the page range
    // do not apply. True when written; false when cancelled, without a panel, or failed. Defined
    // with the dialogs (model/exchange).
    virtual bool SaveAsPDF() = 0;
    // Around the print preview: nothing for plain documents.
    virtual void BeginPrintPreview() {}
    virtual void EndPrintPreview() {}

    // ---- the text listener ----

    // A content change (bit 0 of the code) marks the document modified unless the text suppresses
    // the modified mark.
    void TextChanged(const SVTextEvent& event) override;
    // The document listens to its text from now on.
    virtual void StartObserving();

    // ---- refreshing ----

    // After locked pages changed: the document's views and the whole text are redrawn.
    void Refresh();
    // After a bulk change: the text is laid out again, its scroll extent recomputed, and the
    // platform document redrawn.
    void RefreshText();
    // After loading: the text takes its scale, page geometry and pagination again and redraws.
    void RefreshTextLayout();

    // ---- the XML format ----

    bool IsOpenedAsTemplate() const { return mOpenedAsTemplate; }
    void SetOpenedAsTemplate(bool value) { mOpenedAsTemplate = value; }
    bool IsSavingAsTemplate() const { return mSavingAsTemplate; }
    void SetSavingAsTemplate(bool value) { mSavingAsTemplate = value; }

    // Reads the XML document into this document, recording no undo: posts "document is being
    // opened", warns about a newer version, maps legacy colours while an older version is read
    // (until the read ends, also when it throws), loads, posts "document has finished opening",
    // starts observing the text and marks an older document modified. Exceptions of the load
    // pass on; the half-read document is then the caller's to discard.
    void LoadXMLDocument(SVXMLDocument& document, const std::string& name);
    // Writes the document as an XML document into the file, replacing it whole. Throws when the
    // document cannot be serialised or the file cannot be written; the old file then stays as it
    // was and the document keeps its modified mark.
    void SaveXMLDocument(const SVFile& file);
    // The same into the file of the spec.
    void WriteXMLToFile(const SVFileSpec& spec);
    // Writes a copy into the file of the spec the same way; the modified mark stays as it was.
    void WriteXMLCopyToFile(const SVFileSpec& spec);
    // Parses the template file and loads it into this document with the file's name, so the
    // document takes the template's elements, page layout and settings. False, with the document
    // untouched, when the file is no document of the format.
    bool LoadTemplateFile(const SVFile& file);

    // ---- backups ----

    // Writes a time-stamped copy of the document in the XML format into the backup folder
    // (nothing while backups are off or one is being written), named after the document: its
    // name, else its file's name, else "Untitled".
    void WriteBackupCopy();
    // The document's backup: the time-stamped copy in the backup folder.
    void Backup() { WriteBackupCopy(); }

protected:
    // The text is made by the subclass; the document becomes its listener. A subclass whose text
    // needs the constructed document (the script's undo owner) passes null and gives the text
    // with SetText before its constructor ends.
    SVGalleyDocument(SVPlatformDocument* platformDocument, std::shared_ptr<SVMultiPageText> text);
    // Takes the text in place of the current one: the old text loses the document as listener,
    // change tracker and undo manager, the new one gains all three.
    void SetText(std::shared_ptr<SVMultiPageText> text);

private:
    // The text no longer reaches the document (it may outlive it).
    void ReleaseText();
    std::shared_ptr<SVMultiPageText> mText;
    bool mOpenedAsTemplate = false;
    bool mSavingAsTemplate = false;
};
