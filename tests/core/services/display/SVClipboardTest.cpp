/*
 * Puts text and a streamed object on the clipboard through SVClipboard's static calls and reads
 * them back by type and board. The fake clipboard declared first in a test takes the data, so it
 * has to exist before the first Put. The last test resets the platform clipboard instead and
 * expects writes to vanish without an error.
 */
#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVClipboardImp.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/StreamBytes.h"
#include "support/fakes/SVFakeClipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
const SVFourCharCode kScrapType("example.scrivora.scrap.galley");
} // namespace

TEST(SVClipboard, StreamObjectComesBackAsTheSameObject) {
    SVScopedFakeClipboard clipboard;
    SVClipboard::PutStreamObject(kScrapType, SVNameObject("INT. KITCHEN - NIGHT"));

    const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(kScrapType);
    ASSERT_TRUE(data);
    // The data must come back positioned at its start, since the reader below begins at the
    // current position. The size is 4 + 4 + 20 = 28 bytes, as the name has 20 characters.
    EXPECT_EQ(data->GetPosition(), 0);
    // One object block: its byte count, then the name as a counted string.
    EXPECT_EQ(data->GetSize(), 4 + 4 + 20);
    SVIStream in(*data);
    SVNameObject read("");
    in.ReadObject(read);
    EXPECT_EQ(read.GetName(), "INT. KITCHEN - NIGHT");
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(SVClipboard, EmptyDataCountsAsNone) {
    SVScopedFakeClipboard clipboard;
    SVClipboard::PutText("");
    // The empty text does reach the board as an entry, yet HasData answers false, so presence is
    // judged by content and not by the entry.
    EXPECT_EQ(clipboard->boards[0].count("public.utf8-plain-text"), 1u);
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText));

    SVClipboard::PutText("FADE IN:");
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kPlainText));
    EXPECT_EQ(streamtest::Text(*SVClipboard::GetData(sv::pasteboard::kPlainText)), "FADE IN:");
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kRichText));
    EXPECT_EQ(SVClipboard::GetData(sv::pasteboard::kRichText), nullptr);
}

TEST(SVClipboard, BoardsAreSeparateAndClearedOneByOne) {
    SVScopedFakeClipboard clipboard;
    SVClipboard::PutText("general", SVClipboardImp::kGeneralBoard);
    SVClipboard::PutText("dragged", SVClipboardImp::kDragBoard);
    // Board 7 does not exist: the write is dropped and the later query answers false.
    SVClipboard::PutText("nowhere", 7);
    EXPECT_EQ(streamtest::Text(*SVClipboard::GetData(sv::pasteboard::kPlainText, 1)), "dragged");
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText, 7));

    SVClipboard::Clear(SVClipboardImp::kDragBoard);
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText, 1));
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kPlainText, 0));
}

TEST(SVClipboard, WithoutAPlatformClipboardNothingIsFound) {
    SVClipboardImp::Reset();
    SVClipboard::PutText("lost");
    SVClipboard::PutStreamObject(kScrapType, SVNameObject("x"));
    SVClipboard::Clear();
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText));
    EXPECT_EQ(SVClipboard::GetData(kScrapType), nullptr);
}
