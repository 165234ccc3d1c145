/*
 * Checks when the Save and Save As commands enable their menu item and what running them does to a
 * fake platform document. The fixture's fake owns the document that the commands point at, so a
 * test moves a command between enabled and disabled by changing the fake's modified flag and file
 * spec or the document's security setting. Enables() then hands the command a recording menu item
 * and reads back the flag it left there.
 */
#include "core/services/documents/SVSaveDocumentCommand.h"

#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

class RecordingUIObject : public SVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    int GetCommandID() const override { return 5; }

    bool enabled = false;
};

// Whether the command enables its menu item.
bool Enables(SVCommandImp& command) {
    auto imp = std::make_shared<RecordingUIObject>();
    // Turns the flag on before Update, so a false result proves the command itself called
    // SetEnabled(false).
    imp->enabled = !imp->enabled;
    SVCommandUIObject item(imp);
    EXPECT_TRUE(command.Update(item));
    return imp->enabled;
}

class SVSaveDocumentCommandTest : public testing::Test {
protected:
    SVSaveDocumentCommandTest() {
        auto document = std::make_unique<SVTestDocument>(nullptr, "FADE IN:");
        platform = std::make_unique<SVFakePlatformDocument>(std::move(document));
    }
    SVDocument& Document() { return *platform->GetDocument(); }
    // Gives the document a file that exists.
    void SaveToFile() {
        const std::string path = folder.File("Pilot.svx");
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the file spec names it.
        std::ofstream(path) << "saved";
        platform->fileSpec = SVFileSpec(path);
        platform->modified = false;
    }

    SVTempFolder folder;
    std::unique_ptr<SVFakePlatformDocument> platform;
};

} // namespace

TEST_F(SVSaveDocumentCommandTest, SaveIsEnabledForWhatNeedsSaving) {
    SVSaveDocumentCommand save(&Document());
    EXPECT_TRUE(Enables(save)) << "a new document never saved";
    SaveToFile();
    EXPECT_FALSE(Enables(save)) << "saved and not modified since";
    platform->modified = true;
    EXPECT_TRUE(Enables(save));
    // The document is still marked modified here, so only the security setting can turn Save off.
    Document().SetSecurity(true);
    EXPECT_FALSE(Enables(save)) << "read-only, even when modified";

    // Without a document the command is disabled, yet Execute still reports true.
    SVSaveDocumentCommand none(nullptr);
    EXPECT_FALSE(Enables(none));
    EXPECT_TRUE(none.Execute());
}

TEST_F(SVSaveDocumentCommandTest, SaveRunsThePlatformSave) {
    SaveToFile();
    platform->modified = true;
    SVSaveDocumentCommand save(&Document());
    EXPECT_TRUE(save.Execute());
    EXPECT_FALSE(platform->modified);
}

TEST_F(SVSaveDocumentCommandTest, SaveAsIsEnabledUnlessReadOnly) {
    SaveToFile();
    SVSaveDocumentAsCommand saveAs(&Document());
    EXPECT_TRUE(Enables(saveAs)) << "not modified";
    EXPECT_TRUE(saveAs.Execute());
    EXPECT_EQ(platform->calls.back(), "SaveAs");
    Document().SetSecurity(true);
    EXPECT_FALSE(Enables(saveAs));
}
