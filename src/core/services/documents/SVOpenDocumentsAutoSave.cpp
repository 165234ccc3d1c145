/*
 * Walks the open documents and, for each modified one, chooses between a recovery backup, leaving
 * it alone, and the platform document's Save command. SaveModified drives the pass: it looks at
 * the document's file and that file's version, then wraps the write in an AutosaveNotice.
 * KeepOriginal records in mKeptOriginals which older files were already copied, a memory that
 * lasts only as long as this walker object.
 */
#include "core/services/documents/SVOpenDocumentsAutoSave.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "core/services/logs/SVErrorHandler.h"

#include <algorithm>
#include <exception>

namespace {

// Compares addresses only and never dereferences the pointer, so it can be asked about a document
// that is already destroyed.
bool IsStillOpen(const SVDocument* document) {
    const std::vector<SVDocument*>& open = SVDocument::GetDocuments();
    return std::find(open.begin(), open.end(), document) != open.end();
}

// Tells the platform document that autosave is done with it, however the save ended.
struct AutosaveNotice {
    AutosaveNotice(SVPlatformDocument& document, const std::string& message) : platform(document) {
        // If this call throws, the object was never constructed, so its destructor does not run
        // and AutosaveDidSave is not called.
        platform.AutosaveWillSave(message);
    }
    // Runs on normal exit, continue and exception alike. Destructors are noexcept by default, so
    // an exception leaving this one would end the program.
    ~AutosaveNotice() {
        try {
            platform.AutosaveDidSave();
        } catch (...) {
            // Only a status text is left behind.
        }
    }
    AutosaveNotice(const AutosaveNotice&) = delete;
    AutosaveNotice& operator=(const AutosaveNotice&) = delete;
    SVPlatformDocument& platform;
};

void LogFailedAutosave(const std::string& fileName, const char* why) {
    SVErrorHandler().LogError("Autosave", "\"" + fileName + "\" was not autosaved: " + why);
}

} // namespace

void SVOpenDocumentsAutoSave::Install() {
    SVAutoSaveDocuments::SetCreator([] { return std::make_unique<SVOpenDocumentsAutoSave>(); });
}

std::string SVOpenDocumentsAutoSave::GetFileName(const SVDocument& document) {
    const SVFileSpec spec = document.GetFileSpec();
    if (!spec.IsEmpty() && spec.Exists())
        return spec.GetName();
    return document.GetName(0);
}

int SVOpenDocumentsAutoSave::CountModified() {
    const std::vector<SVDocument*>& open = SVDocument::GetDocuments();
    return static_cast<int>(std::count_if(open.begin(), open.end(), [](const SVDocument* d) { return d->IsModified(); }));
}

std::string SVOpenDocumentsAutoSave::GetFirstModifiedName() {
    for (const SVDocument* document : SVDocument::GetDocuments())
        if (document->IsModified())
            return GetFileName(*document);
    return std::string();
}

bool SVOpenDocumentsAutoSave::KeepOriginal(SVDocument& document, const std::string& fileName) {
    // Weak pointers, unlike raw addresses, cannot mistake a new document for a closed one that had
    // the same address. Dropping the expired ones here keeps the list from growing with closed
    // documents.
    std::erase_if(mKeptOriginals, [](const std::weak_ptr<const SVDocument>& kept) { return kept.expired(); });
    for (const std::weak_ptr<const SVDocument>& kept : mKeptOriginals)
        if (kept.lock().get() == &document)
            return true;
    const SVFileSpec spec = document.GetFileSpec();
    // A failed copy is not recorded, so the next pass tries again.
    if (!sv::backup::BackupFile(spec.GetPath(), fileName))
        return false;
    mKeptOriginals.push_back(document.weak_from_this());
    return true;
}

void SVOpenDocumentsAutoSave::SaveModified(const StatusText& statusText) {
    // A save may open or close documents: walk a copy, skipping those that have gone.
    const std::vector<SVDocument*> documents = SVDocument::GetDocuments();
    for (SVDocument* document : documents) {
        // The order matters: IsStillOpen must come first, because IsModified would dereference a
        // document that an earlier save in this loop may have closed.
        if (!IsStillOpen(document) || !document->IsModified())
            continue;
        SVPlatformDocument* platform = document->GetPlatformDocument();
        if (!platform)
            continue;
        const std::string fileName = GetFileName(*document);
        try {
            const SVFileSpec spec = document->GetFileSpec();
            // A file that was deleted or moved away counts as no file, so the document gets a
            // recovery backup and not a Save.
            const bool hasFile = platform->HasFile() && !spec.IsEmpty() && spec.Exists();
            if (!hasFile) {
                const AutosaveNotice notice(*platform, statusText(fileName));
                sv::backup::BackupDocument(*document, fileName);
                continue;
            }
            const SVPlatformDocument::FileVersion version = platform->GetFileVersion();
            if (version == SVPlatformDocument::FileVersion::kNewer)
                continue;
            // KeepOriginal runs only for kOlder, and before the save, since afterwards the old
            // contents would be replaced.
            if (version == SVPlatformDocument::FileVersion::kOlder && !KeepOriginal(*document, fileName)) {
                LogFailedAutosave(fileName, "its file of an older version could not be copied to the backup folder");
                continue;
            }
            // Made only after the version checks, so a document that is skipped announces no save.
            const AutosaveNotice notice(*platform, statusText(fileName));
            platform->RunSaveCommand();
        } catch (const std::exception& e) {
            // Caught inside the loop, so one failing document does not keep the later ones from
            // being saved.
            LogFailedAutosave(fileName, e.what());
        } catch (...) {
            LogFailedAutosave(fileName, "the save failed");
        }
    }
}
