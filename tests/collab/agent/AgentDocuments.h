#pragma once

#include "model/collab/document/SVCollabDocumentOpener.h"

#include <memory>
#include <utility>
#include <vector>

class SVFakePlatformDocument;

// The agent's windows: every script it has open gets a platform document of its own, as the
// program's window would be, so that the script's modified mark and its save and close are
// those a writer sees. A received script opens in a new one; a refill replaces the document
// its window shows.
class AgentDocuments : public SVCollabDocumentOpener {
public:
    AgentDocuments();
    ~AgentDocuments() override;

    // The host's own script, opened from its file.
    void Adopt(const std::shared_ptr<SVDocument>& document);
    bool OpenDocument(const std::shared_ptr<SVDocument>& read) override;
    bool ReplaceDocument(SVDocument& open, const std::shared_ptr<SVDocument>& read) override;
    SVTextDisplay* GetTextDisplay(SVDocument&) override { return nullptr; }

private:
    struct Window {
        std::shared_ptr<SVDocument> document;
        std::unique_ptr<SVFakePlatformDocument> platform;
    };
    std::vector<Window> mWindows;
};
