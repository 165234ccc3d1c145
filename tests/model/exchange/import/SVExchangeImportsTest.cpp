/*
 * Checks the conversion of plain text to a scrap that InstallImports sets up, once through a paste
 * command and once called directly. Both tests work on a fake clipboard whose boards map type
 * names to bytes, so they can place input and look at what is left. Installed comes first in each
 * test, because the conversion is global state that has to be put back afterwards.
 */
#include "model/exchange/import/SVExchangeImports.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/text/languages/SVScriptFontDetector.h"
#include "model/ScriptBuilder.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVPasteCommand.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakeClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts the text engine the conversions write into; restores the conversion and the detector
// the test found.
struct Installed {
    // The conversion is saved and the detector looked up before InstallImports runs; afterwards
    // the state that the test found could no longer be told.
    Installed() : saved(SVClipboardConversions::Get().plainTextToScrap) {
        GalleyEngineTestStartUp::Ensure();
        hadDetector = SVScriptFontDetector::GetInstance() != nullptr;
        sv::exchange::InstallImports();
    }
    ~Installed() {
        SVClipboardConversions::Get().plainTextToScrap = saved;
        if (!hadDetector)
            SVScriptFontDetector::Reset();
    }
    SVClipboardConversions::PlainTextToScrap saved;
    bool hadDetector = false;
};

// Plain text of several lines pasted into a script becomes script paragraphs; the plain text stays
// on the board beside the scrap, for other programs.
TEST(SVExchangeImportsTest, PlainTextPastedAsScriptKeepsThePlainTextBesideTheScrap) {
    // Needs a name: an unnamed object would be destroyed at the end of this statement and undo the
    // installation before the paste.
    const Installed installed;
    EXPECT_NE(SVScriptFontDetector::GetInstance(), nullptr);
    SVScopedFakeClipboard clipboard;
    const std::string plain = "INT. HOUSE - NIGHT\n\nRain.\n\n                      ANNA\n          Go home.\n";
    clipboard->boards[0][sv::pasteboard::kPlainText.ToString()] = plain;

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Door.|"}});
    ASSERT_TRUE(SVScriptPasteCommand(&target.Text()).Execute());
    const std::string after = target.Dump();
    // Searches for a part of the dump, which leaves open what surrounds the pasted paragraphs. The
    // blank lines make no paragraphs, and the two indents turn into C and D.
    EXPECT_NE(after.find("SH|INT. HOUSE - NIGHT / A|Rain. / C|ANNA / D|Go home."), std::string::npos) << after;
    const auto& board = clipboard->boards[0];
    EXPECT_TRUE(board.contains(sv::pasteboard::kScrap.ToString()));
    ASSERT_TRUE(board.contains(sv::pasteboard::kPlainText.ToString()));
    EXPECT_EQ(board.at(sv::pasteboard::kPlainText.ToString()), plain);
}

TEST(SVExchangeImportsTest, EmptyPlainTextMakesNoScrapAndLeavesTheBoard) {
    const Installed installed;
    SVScopedFakeClipboard clipboard;
    // An entry of another type shows whether the board was cleared: a failed conversion must leave
    // it in place.
    clipboard->boards[0]["stale.type"] = "old";
    EXPECT_FALSE(sv::exchange::PlainTextToScrap(0));
    EXPECT_TRUE(clipboard->boards[0].contains("stale.type"));
    // Line ends alone have no text to convert, so this is refused like the missing plain text
    // above.
    clipboard->boards[0][sv::pasteboard::kPlainText.ToString()] = "\n\n";
    EXPECT_FALSE(sv::exchange::PlainTextToScrap(0));
    EXPECT_FALSE(clipboard->boards[0].contains(sv::pasteboard::kScrap.ToString()));
}

} // namespace
