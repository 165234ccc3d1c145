#include "model/exchange/import/SVRichTextClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "model/ScriptBuilder.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVPasteCommand.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Key(const SVFourCharCode& type) { return type.ToString(); }

const std::string kScreenplayRTF = "{\\rtf1\\ansi{\\stylesheet{\\s1 Scene Heading;}{\\s2 Character;}{\\s3 Dialogue;}}"
                                   "\\pard\\s1 INT. DOCK - NIGHT\\par\\pard\\s2 MARY\\par\\pard\\s3 Caf\\'e9?}";

class SVRichTextClipboardTest : public GalleyEngineFixture {
protected:
    // The conversions the other tests find.
    ~SVRichTextClipboardTest() override { SVClipboardConversions::Get() = mSaved; }

    const SVClipboardConversions::Conversions mSaved = SVClipboardConversions::Get();
    SVScopedProgramStrings strings;
    SVScopedFakeClipboard clipboard;
};

// RTF from another program becomes a scrap beside it, which pastes into a script with the
// elements the RTF's styles name.
TEST_F(SVRichTextClipboardTest, RTFBecomesAScriptScrapBesideIt) {
    clipboard->boards[0][Key(sv::pasteboard::kRichText)] = kScreenplayRTF;
    clipboard->boards[0][Key(sv::pasteboard::kPlainText)] = "dropped";
    ASSERT_TRUE(sv::exchange::RichTextToScrap(0));
    const auto& board = clipboard->boards[0];
    EXPECT_TRUE(board.contains(Key(sv::pasteboard::kScrap)));
    EXPECT_EQ(board.at(Key(sv::pasteboard::kRichText)), kScreenplayRTF);
    EXPECT_FALSE(board.contains(Key(sv::pasteboard::kPlainText)));

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Door.|"}});
    ASSERT_TRUE(SVScriptPasteCommand(&target.Text()).Execute());
    const std::string after = target.Dump();
    EXPECT_NE(after.find("SH|INT. DOCK - NIGHT / C|MARY / D|Caf\u00e9?"), std::string::npos) << after;
}

// A scrap already on the board (a copy made inside the program) is left alone, as is a board
// without RTF and RTF that is no RTF; the plain text of the RTF is its paragraphs.
TEST_F(SVRichTextClipboardTest, ScrapsAndMissingOrBrokenRTFAreLeftAlone) {
    EXPECT_FALSE(sv::exchange::RichTextToScrap(0));
    EXPECT_EQ(sv::exchange::RichTextToPlainText(0), "");
    clipboard->boards[0][Key(sv::pasteboard::kRichText)] = "no rtf";
    EXPECT_FALSE(sv::exchange::RichTextToScrap(0));
    EXPECT_FALSE(clipboard->boards[0].contains(Key(sv::pasteboard::kScrap)));
    clipboard->boards[0][Key(sv::pasteboard::kRichText)] = kScreenplayRTF;
    clipboard->boards[0][Key(sv::pasteboard::kScrap)] = "own scrap";
    EXPECT_FALSE(sv::exchange::RichTextToScrap(0));
    EXPECT_EQ(clipboard->boards[0].at(Key(sv::pasteboard::kScrap)), "own scrap");
    EXPECT_EQ(sv::exchange::RichTextToPlainText(0), "INT. DOCK - NIGHT\rMARY\rCaf\u00e9?");

    sv::exchange::InstallRichTextConversions();
    const SVClipboardConversions::Conversions& conversions = SVClipboardConversions::Get();
    ASSERT_TRUE(conversions.richTextToPlainText);
    EXPECT_EQ(conversions.richTextToPlainText(0), "INT. DOCK - NIGHT\rMARY\rCaf\u00e9?");
    EXPECT_TRUE(conversions.richTextToScrap);
}

} // namespace
