#pragma once

#include "core/services/notify/SVObserver.h"
#include "platform/documents/SCDocument.h"

#include <string>

class SVFileSpec;
class SVGalleyDocument;

// The platform document over a text-engine core document, the base of the script and rich-text
// documents: it serialises the core document as XML, backs it up after each save, and tells the
// program when it was saved. Its observer part takes no action; its registrations go with it.
class SCGalleyDocument : public SCDocument, public SVObserver {
public:
    static constexpr char kDocumentWindowDeactivated[] = "document window deactivated";

    ~SCGalleyDocument() override;

    // The core document as a text-engine document; null when it is another kind.
    SVGalleyDocument* GetGalleyDocument() const;

    void Notify(const SVNotification&) override {}

    // The core document writes itself as XML into the file of the spec.
    void WriteXMLTo(const SVFileSpec& spec);
    // Posts "document window deactivated" (with the window, null without one), then closes the
    // document object.
    void CloseDocument() override;
    // The redraw of the active view belongs to the script window; nothing here.
    virtual void RefreshActiveView() {}
    // The atomic write of the native text, then the backup of the written file.
    int SaveToFile(const SVFileSpec& destination) override;
    // The core document's XML text (a template's with asTemplate).
    std::string WriteDocumentText(bool asTemplate) override;
    // After a save: the backup (BackupAfterSave) under the file's name.
    void DidSave(const std::string& fileName) override;
    // When "Backup Active" is on, a time-stamped copy of the file just written (at the path) goes
    // into the backup folder under the document's file name, and the oldest backups beyond
    // "Backup Maximum Files" are deleted. The copy is a copy of the file, not a second
    // serialisation.
    void BackupAfterSave(const std::string& path, const std::string& fileName);
    // The core document writes a time-stamped backup copy of itself.
    void SaveBackupCopy() override { WriteBackupCopy(); }
    void WriteBackupCopy();
    // Posts "did save document as" with the document text's id and the path, without sender.
    void NotifyDidSave(const std::string& path);
    void DidSaveAs(const std::string& path) override { NotifyDidSave(path); }
    // The file's "Template" flag; false when it is no document of the format.
    static bool IsTemplateFile(const SVFileSpec& spec);
    // The core document sets its text up again and the text refreshes its layout.
    void ResetTextLayout();

protected:
    explicit SCGalleyDocument(SCNSDocument* owner);

    // The path of the write in progress, else the document's file; empty without either.
    std::string GetWrittenPath() const;
};
