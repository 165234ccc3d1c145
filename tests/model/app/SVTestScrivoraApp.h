#pragma once

#include "model/app/SVScrivoraApp.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <memory>

// The application core, published while it lives, with a front document of its own.
class SVTestScrivoraApp : public SVScrivoraApp {
public:
    SVTestScrivoraApp() { SetInstance(this); }
    SVDocument* GetActiveDocument() override { return document.get(); }
    std::shared_ptr<SVDocument> GetActiveDocumentShared() override { return document; }
    bool OpenDocumentFile(const SVFileSpec&) override { return false; }

    std::shared_ptr<SVDocument> document = std::make_shared<SVTestDocument>();
};
