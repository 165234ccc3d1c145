#pragma once

#include "core/services/app/SVAutoSaveDocuments.h"

#include <memory>
#include <string>
#include <vector>

class SVDocument;

// The autosave pass over the process-wide list of open documents. A modified document is saved
// through its platform document's Save command, between the platform's autosave notices, unless:
// - it has no file (untitled, imported, made from a template): it gets a recovery backup in the
//   backup folder instead and stays modified, so no save panel ever opens at idle;
// - its file was written by a newer version of the format: it is left alone (the writer's next
//   save offers Save As), so that data of the newer version is never replaced unasked;
// - its file was written by an older version: the original file is first copied to the backup
//   folder, once per document; without that copy (backups off, a failed copy) it is not saved.
// A save that fails or throws is reported by the document and the pass goes on.
class SVOpenDocumentsAutoSave : public SVAutoSaveDocuments {
public:
    // Makes this walker the one the autosave manager uses.
    static void Install();

    int CountModified() override;
    std::string GetFirstModifiedName() override;
    void SaveModified(const StatusText& statusText) override;

    // The file name autosave shows for the document: its file's name when the file exists, else
    // the document's name.
    static std::string GetFileName(const SVDocument& document);

private:
    // Copies the older file aside once; answers whether its original is safe.
    bool KeepOriginal(SVDocument& document, const std::string& fileName);

    // The documents whose older original was copied aside.
    std::vector<std::weak_ptr<const SVDocument>> mKeptOriginals;
};
