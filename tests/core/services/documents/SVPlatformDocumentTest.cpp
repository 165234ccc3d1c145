/*
 * Checks the bond between a platform document and its document: who may refuse closing, who
 * outlives whom, and what happens on replacement. The platform document holds its document through
 * a shared pointer and the document points back; that back link is cleared when the platform
 * document is destroyed or given another document. The null platform document is tested last and
 * answers with empty values.
 */
#include "core/services/documents/SVPlatformDocument.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVWindow.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVDocumentDelegate.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NeverClose : public SVDocumentDelegate {
public:
    bool CanClose(SVDocument&) override { return false; }
};

// A document whose Save command records that it ran.
class CommandDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    SVCommand CreateCommand(int commandID) override {
        // Holds a reference to the document's list, so the command must not be run after the
        // document is gone.
        struct Run : SVCommandImp {
            explicit Run(std::vector<int>& log, int id) : mLog(log), mID(id) {}
            bool Execute() override {
                mLog.push_back(mID);
                return true;
            }
            std::vector<int>& mLog;
            int mID;
        };
        // Any id gets a command, so the recorded number shows which one was asked for.
        return SVCommand(std::make_shared<Run>(executed, commandID));
    }
    std::vector<int> executed;
};

} // namespace

TEST(SVPlatformDocument, ClosingAsksTheDocumentAndItsPreventers) {
    SVFakePlatformDocument empty;
    EXPECT_EQ(empty.GetDocument(), nullptr);
    // With no document there is nothing to object to closing.
    EXPECT_TRUE(empty.CanClose());

    // The document is made without a platform pointer, so the link checked below has to be set by
    // the platform document's constructor.
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    SVDocument* document = platform.GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPlatformDocument(), &platform);
    EXPECT_EQ(platform.GetDocumentShared().get(), document);
    EXPECT_TRUE(platform.CanClose());

    NeverClose delegate;
    document->SetDelegate(&delegate);
    EXPECT_FALSE(platform.CanClose());
    document->SetDelegate(nullptr);
    {
        SVDocClosePreventer busy(*document);
        EXPECT_FALSE(platform.CanClose());
    }
    EXPECT_TRUE(platform.CanClose());
}

TEST(SVPlatformDocument, DocumentHeldElsewhereOutlivesItClosing) {
    std::shared_ptr<SVDocument> held;
    {
        SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
        platform.name = "Pilot.svx";
        // shared_from_this needs a shared pointer that already owns the object; the platform
        // document provides it, although it was given a unique pointer.
        held = platform.GetDocument()->shared_from_this();
        EXPECT_FALSE(held->IsClosing());
        EXPECT_EQ(held->GetTitle(), "Pilot");
    }
    // Set by the destruction of the platform document, as nothing here closed the document
    // explicitly.
    EXPECT_TRUE(held->IsClosing());
    // The platform document is gone: the document answers as one without it.
    EXPECT_EQ(held->GetPlatformDocument(), nullptr);
    EXPECT_EQ(held->GetName(), "");
    EXPECT_FALSE(held->IsModified());
    EXPECT_FALSE(held->Save());
    // These two calls have no result to check; they only have to return without a platform
    // document to act on.
    held->SetModified(true);
    held->CloseWindow();
}

TEST(SVPlatformDocument, SaveCommandRunsCommandFive) {
    SVFakePlatformDocument platform(std::make_unique<CommandDocument>());
    platform.RunSaveCommand();
    // Exactly one command ran, and its id was 5.
    EXPECT_EQ(static_cast<CommandDocument*>(platform.GetDocument())->executed, std::vector<int>{5});
}

TEST(SVPlatformDocument, ReplacingTheDocumentLetsTheOldOneGo) {
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    // Keeps the old document alive through the replacement, so that its cleared back link can be
    // examined.
    const std::shared_ptr<SVDocument> first = platform.GetDocumentShared();
    platform.SetDocument(std::make_unique<SVTestDocument>());
    EXPECT_NE(platform.GetDocument(), first.get());
    EXPECT_EQ(first->GetPlatformDocument(), nullptr);
    EXPECT_EQ(platform.GetDocument()->GetPlatformDocument(), &platform);
}

TEST(SVNullPlatformDocument, HasNothingAndSavesNothing) {
    SVNullPlatformDocument platform(std::make_unique<SVTestDocument>());
    SVDocument& document = *platform.GetDocument();
    // A window object exists even here, unlike for a document with no platform document at all,
    // whose GetWindow returns null.
    ASSERT_NE(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetWindow()->GetShowState(), SVWindowState::kUnset);
    EXPECT_FALSE(platform.GetWindowState().IsSet());
    EXPECT_FALSE(document.Save());
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(document.GetFileSpec().IsEmpty());
    EXPECT_EQ(document.GetPrintSpec(), nullptr);
    EXPECT_EQ(document.GetName(), "");
    EXPECT_TRUE(platform.CanClose());
}
