#include "platform/dialogs/SCSaveAsDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A format that notes its writes (the copy flag) and writes its description into the file.
class NotingFormat : public SVSaveAsFormatImp {
public:
    NotingFormat(std::string extension, std::string description, bool fails = false)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mFails(fails) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Write(SVDocument&, const SVFileSpec& destination, bool writeCopy) override {
        if (mFails)
            throw std::runtime_error("the disk is full");
        copies.push_back(writeCopy);
        std::ofstream(destination.GetPath()) << mDescription;
    }
    std::vector<bool> copies;

private:
    std::string mExtension;
    std::string mDescription;
    bool mFails;
};

class FormatsDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    SVSaveAsFormatList GetExportFormats() const override { return {SVSaveAsFormat(text), SVSaveAsFormat(broken)}; }
    SVSaveAsFormatList GetSaveAsFormats() const override { return {SVSaveAsFormat(native)}; }

    std::shared_ptr<NotingFormat> text = std::make_shared<NotingFormat>("txt", "Text");
    std::shared_ptr<NotingFormat> broken = std::make_shared<NotingFormat>("rtf", "Rich Text", true);
    std::shared_ptr<NotingFormat> native = std::make_shared<NotingFormat>("svx", "Script");
};

class SCSaveAsDialogTest : public ::testing::Test {
protected:
    SCSaveAsDialogTest() { platform.name = "Pilot"; }

    int Run(const std::vector<std::string>& descriptions, const std::vector<std::string>& extensions,
            const std::string& typed, int flag) {
        const std::unique_ptr<SVSaveAsDialogImp> panel =
            factory.NewSaveAsDialog(document, descriptions, extensions, std::string(), "Export");
        SCScriptedSavePanel writer(folder.File(typed));
        const int result = panel->Run(flag);
        title = writer.title;
        return result;
    }

    SVScopedTypingState typing;
    SVScopedDialogFactory<> alerts;
    SVFakePlatformDocument platform;
    FormatsDocument document{&platform};
    SVTempFolder folder;
    SCCommonDialogFactory factory;
    QString title;
};

TEST_F(SCSaveAsDialogTest, TheChosenFormatWritesACopyForAnExportAndTheFileItselfForASave) {
    EXPECT_EQ(Run({"Text", "Rich Text"}, {"txt", "rtf"}, "Out", 1), 1);
    EXPECT_EQ(title, QStringLiteral("Export"));
    EXPECT_EQ(document.text->copies, std::vector<bool>{true});
    std::ifstream written(folder.File("Out.txt"));
    std::string contents;
    std::getline(written, contents);
    EXPECT_EQ(contents, "Text");

    EXPECT_EQ(Run({"Script"}, {"svx"}, "Own", 0), 1);
    EXPECT_EQ(document.native->copies, std::vector<bool>{false});
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SCSaveAsDialogTest, AFailedWriteOrAFormatTheDocumentLacksIsToldAndAnswersZero) {
    EXPECT_EQ(Run({"Rich Text"}, {"rtf"}, "Broken", 1), 0);
    EXPECT_EQ(Run({"Pictures"}, {"png"}, "Nowhere", 1), 0);
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0].message, "The document could not be saved as \"Broken.rtf\".");
    EXPECT_EQ(alerts->alerts[0].informative, "the disk is full");
    EXPECT_EQ(alerts->alerts[1].informative, SCSaveAsDialog::kNoFormat);
    EXPECT_TRUE(document.text->copies.empty());
}

} // namespace
