/*
 * Checks how the manager hands out ids for alternate texts, keeps its entries in order and writes
 * and reads them as a stream. The texts are shared pointers, so one text can stand under many ids.
 * Reading merges into what the manager already holds, and it stops early at an id of -1 or throws
 * on an impossible count.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds on the galley engine fixture because the alternates are real SVGalleyText objects.
class SVAltManagerTest : public GalleyEngineFixture {
protected:
    static std::shared_ptr<SVGalleyText> Text(const std::string& words) {
        auto text = std::make_shared<SVGalleyText>();
        text->SetText(words, SVRangeSpec(0, 0), false, false);
        return text;
    }
    // A missing alternate gives "(none)", so a failed lookup shows up as a wrong string instead of
    // a null dereference.
    static std::string Words(const SVGalleyText* text) {
        return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : std::string("(none)");
    }
};

} // namespace

TEST_F(SVAltManagerTest, IdsRunOnWrapAndSkipThoseInUse) {
    SVAltManager manager;
    const auto shared = Text("line");
    EXPECT_EQ(manager.AddAlt(shared), 1);
    EXPECT_EQ(manager.AddAlt(shared), 2);
    EXPECT_EQ(manager.AddAlt(shared), 3);

    // Puts the last id one short of the top, so the next two ids show the end of the range and the
    // wrap.
    manager.RaiseLastId(SVAltManager::kLastId - 1);
    manager.SetAltText(0, shared);
    EXPECT_EQ(manager.NewId(), SVAltManager::kLastId);
    // NewId only hands out an id and stores nothing, which is why neither kLastId nor 4 appears in
    // the lists below.
    EXPECT_EQ(manager.NewId(), 4); // 0 to 3 are in use
    manager.RaiseLastId(2);        // raising never lowers
    EXPECT_EQ(manager.GetLastId(), 4);

    // Inserted in any order, listed ascending.
    manager.SetAltText(200, shared);
    manager.SetAltText(50, shared);
    EXPECT_EQ(manager.GetAltIds(), (std::vector<std::int32_t>{0, 1, 2, 3, 50, 200}));
    manager.RemoveAlt(50);
    // Removing an id that has no entry leaves the others alone.
    manager.RemoveAlt(9999);
    EXPECT_EQ(manager.GetAltIds(), (std::vector<std::int32_t>{0, 1, 2, 3, 200}));
    EXPECT_EQ(manager.GetAltText(50), nullptr);
    EXPECT_EQ(manager.GetAltTextShared(200), shared);
}

TEST_F(SVAltManagerTest, AFullManagerRefusesTheAddAndItsStreamStillReadsBack) {
    SVAltManager manager;
    const auto shared = Text("again");
    // One text under every id: the cap counts entries, not texts.
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(SVAltManager::kMaxAlternates); ++id)
        manager.SetAltText(id, shared);
    // Ids run well past the entries stored, yet none is given out: the number of entries is what
    // decides.
    EXPECT_EQ(manager.NewId(), SVAltManager::kNoId);
    EXPECT_EQ(manager.GetLastId(), 1); // the last id moved on once
    EXPECT_EQ(manager.AddAlt(Text("lost")), SVAltManager::kNoId);
    EXPECT_EQ(manager.GetCount(), SVAltManager::kMaxAlternates);
    EXPECT_EQ(manager.GetAltText(SVAltManager::kNoId), nullptr);

    // Nothing is stored under -1, which would be written first and end the next read.
    EXPECT_EQ(manager.GetAltIds().front(), 0);
    manager.RemoveAlt(7);
    // The search passes over the ids in use until it reaches the one just freed, 7.
    EXPECT_EQ(manager.AddAlt(shared), 7);
}

TEST_F(SVAltManagerTest, StreamsAddToTheMapAndStopAtMinusOne) {
    SVAltManager manager;
    manager.SetAltText(3, Text("three"));
    manager.SetAltText(1, Text("one"));
    SVMemObject block(0, 4096);
    {
        SVOStream out(block);
        manager.Write(out);
    }
    block.SetPosition(0);
    SVAltManager read;
    // Id 1 is in the stream too and is overwritten, while 9 is not and stays, so reading merges
    // and does not clear first.
    read.SetAltText(1, Text("replaced"));
    read.SetAltText(9, Text("kept"));
    {
        SVIStream in(block);
        read.Read(in);
    }
    EXPECT_EQ(read.GetAltIds(), (std::vector<std::int32_t>{1, 3, 9}));
    EXPECT_EQ(Words(read.GetAltText(1)), "one");
    EXPECT_EQ(Words(read.GetAltText(3)), "three");
    EXPECT_EQ(Words(read.GetAltText(9)), "kept");

    // An id of -1 ends the reading (as older files wrote it); the entries before it stay.
    SVMemObject stopped(0, 4096);
    {
        SVOStream out(stopped);
        // The count promises three entries, but the -1 in second place ends the reading, so "six"
        // is never taken in.
        out.WriteInt(3);
        out.WriteInt(5);
        out.WriteObject(*Text("five"));
        out.WriteInt(-1);
        out.WriteObject(*Text("minus"));
        out.WriteInt(6);
        out.WriteObject(*Text("six"));
    }
    stopped.SetPosition(0);
    SVAltManager partial;
    {
        SVIStream in(stopped);
        partial.Read(in);
    }
    EXPECT_EQ(partial.GetAltIds(), (std::vector<std::int32_t>{5}));

    // An empty stream reads nothing; a count the bytes cannot hold is corrupt.
    SVMemObject empty(0, 16);
    {
        SVIStream in(empty);
        partial.Read(in);
    }
    EXPECT_EQ(partial.GetCount(), 1u);
    SVMemObject huge(0, 64);
    {
        SVOStream out(huge);
        // Only one more integer follows this count, so the reader has to refuse it, and the entry
        // read earlier must survive the exception.
        out.WriteInt(0x7FFFFFFF);
        out.WriteInt(1);
    }
    huge.SetPosition(0);
    SVIStream in(huge);
    EXPECT_THROW(partial.Read(in), SVException);
    EXPECT_EQ(partial.GetCount(), 1u);
}
