#pragma once

#include "platform/app/SCResourceFile.h"

#include <QUrl>

class SCActiveDocument;
class SCDocument;

// The platform side of the application object: one process-wide instance, made by the product's
// application class, with the application's resource file and the operations that class
// overrides. Making it marks the keys as released, so that periodic work may run before the
// first key event.
class SCApp {
public:
    SCApp();
    // Forgets the instance when it is this one, so that it never answers a deleted object.
    virtual ~SCApp();
    SCApp(const SCApp&) = delete;
    SCApp& operator=(const SCApp&) = delete;

    // The instance made last; null before one is made and after DestroyInstance.
    static SCApp* GetInstance();
    // Deletes the instance and clears it.
    static void DestroyInstance();

    // The application's own resource file, taken when the object was made.
    const SCResourceFile& GetResourceFile() const { return mResourceFile; }

    // True while the application has not finished launching; the base answers false.
    virtual bool IsLaunching() const { return false; }
    // The document in front; none in the base.
    virtual SCDocument* GetCurrentDocument() const { return nullptr; }
    // Opens the document at the address; none in the base.
    virtual SCDocument* OpenDocument(const QUrl&) { return nullptr; }
    // Called once when launching has finished; nothing in the base.
    virtual void FinishLaunching() {}

    // The active document the application delegate keeps (not owned); null without a delegate.
    SCActiveDocument* GetActiveDocumentHolder() const { return mActiveDocument; }
    void SetActiveDocumentHolder(SCActiveDocument* holder) { mActiveDocument = holder; }

private:
    SCResourceFile mResourceFile;
    SCActiveDocument* mActiveDocument = nullptr;
};
