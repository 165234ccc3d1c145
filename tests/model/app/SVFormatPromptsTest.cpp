/*
 * Checks the notices shown when an older file is imported and when a script is exported to a
 * format. Each kind of notice has a boolean preference built from its format's name, and false
 * there means that the notice is no longer wanted. The tests drive the static functions of the
 * factories and then read that preference back. They hold an SVScopedPreferences while they do so.
 */
#include "model/app/SVImportFormatPromptFactory.h"
#include "model/app/SVSaveAsFormatPromptFactory.h"

#include "core/services/prefs/SVPreferences.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A notice whose check box the test sets; it records the names it was shown with.
class RecordingImportPrompt : public SVImportSvrFormatPrompt {
public:
    // Returns at once, so a test sets suppress before the call and not while the notice is up.
    void Show() override { shown.push_back(GetDocumentName()); }
    bool IsSuppressChecked() const override { return suppress; }
    std::vector<std::string> shown;
    bool suppress = false;
};

// Tests pass as missing the opposite of what they expect. EXPECT_FALSE(Stored(key, true))
// therefore fails on an absent key as well as on a stored true.
bool Stored(const std::string& key, bool missing) {
    bool value = missing;
    if (!SVPreferences().GetBool(key, value))
        return missing;
    return value;
}

TEST(SVFormatPromptsTest, TheImportNoticeShowsTheNameWithoutItsExtensionUntilTheWriterTicksTheBox) {
    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    const std::string kind = SVImportFormatPromptFactory::GetImportPromptKind();
    ASSERT_EQ(kind, "SVR Document");
    const std::string key = std::string("Show Import To ") + kind;

    RecordingImportPrompt prompt;
    for (const char* name : {"Act One.svr", "Draft.v2.final.svr", "No Extension"})
        SVImportFormatPromptFactory::ShowImportPromptIfWanted(prompt, name);
    // Only the last extension goes, so the inner dots of "Draft.v2.final" stay.
    EXPECT_EQ(prompt.shown, (std::vector<std::string>{"Act One", "Draft.v2.final", "No Extension"}));
    EXPECT_TRUE(Stored(key, false));

    prompt.suppress = true;
    SVImportFormatPromptFactory::ShowImportPromptIfWanted(prompt, "Act Two.svr");
    EXPECT_FALSE(Stored(key, true));
    SVImportFormatPromptFactory::ShowImportPromptIfWanted(prompt, "Act Three.svr");
    // Three names came from the loop and the fourth is "Act Two". The tick made during that one
    // stored false, so "Act Three" adds nothing.
    EXPECT_EQ(prompt.shown.size(), 4u);

    // The silent prompt of the base factory suppresses itself at once; so does Suppress.
    SVPreferences().SetBool(key, true);
    const auto silent = SVImportFormatPromptFactory::GetInstance()->CreatePrompt(kind);
    ASSERT_TRUE(silent);
    SVImportFormatPromptFactory::ShowImportPromptIfWanted(*silent, "Act Four.svr");
    EXPECT_EQ(silent->GetDocumentName(), "Act Four");
    EXPECT_FALSE(Stored(key, true));
    // Set back to true so that the false read below can only come from SuppressImportPrompt.
    SVPreferences().SetBool(key, true);
    SVImportFormatPromptFactory::SuppressImportPrompt();
    EXPECT_FALSE(Stored(key, true));
    EXPECT_EQ(SVImportSvrFormatPrompt::MakeMessage("Act One"),
              "The document \"Act One\" is in an older file format (.svr). Saving will create a file in the new "
              "format (.svx). The original file will not be deleted.\r\r");
}

TEST(SVFormatPromptsTest, TheFirstExportToAFormatStoresThatItsPromptIsNotWanted) {
    SVScopedPreferences preferences;
    SVSaveAsFormatPromptFactory::ShowPromptIfWanted("PDF");
    EXPECT_FALSE(Stored("Show Export To PDF", true));
    EXPECT_TRUE(Stored("Show Export To Rich Text", true));
}

} // namespace
