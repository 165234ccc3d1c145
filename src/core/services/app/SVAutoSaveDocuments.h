#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <string>

// The open documents as the autosave pass sees them. The documents layer installs the walker of
// its process-wide document list at start-up (SVOpenDocumentsAutoSave::Install); without one an
// autosave pass finds nothing to save. Main thread only.
class SVAutoSaveDocuments : public SVAbstractSingleton<SVAutoSaveDocuments> {
public:
    // Makes the status text shown while a document is saved, from its file name.
    using StatusText = std::function<std::string(const std::string& fileName)>;

    // The number of open documents with unsaved changes.
    virtual int CountModified() = 0;
    // The file name of the first of them: the name of its file when the file exists, else the
    // document's name; empty when none is modified.
    virtual std::string GetFirstModifiedName() = 0;
    // Saves every open document with unsaved changes, in list order, each announced with its
    // status text while it is saved. A failed save does not stop the others.
    virtual void SaveModified(const StatusText& statusText) = 0;
};
