#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/data/SVIDataStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/data/SVODataStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Bytes(const SVMemObject& block)
{
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The data block of the text as its writer makes it.
std::string DataBytes(const SVSPText& text)
{
    SVMemObject block;
    SVOStream out(block);
    out.WriteObject(text.GetTextData());
    return Bytes(block);
}

// The 32-bit big-endian value at the offset.
std::size_t LengthAt(const std::string& bytes, std::size_t at)
{
    return static_cast<std::size_t>(sv::bytes::LoadBE32(reinterpret_cast<const unsigned char*>(bytes.data() + at)));
}

// The data block with the body of its eleventh entry left out: the header manager that only
// holds a place is a galley document, and the engine writes machine values of the moment (font
// handles and the like) into every document, so no two texts write it alike. The length of the
// whole block, which counts that body, is left out too: what the engine writes grows with the
// fonts the process has met. The entries start at `start`; in a data-file stream each object
// stands behind a record header.
std::string WithoutPlaceholder(const std::string& block, std::size_t start = 4, std::size_t recordHeader = 0)
{
    std::size_t at = start; // past the length of the whole block
    for (int entry = 1; entry < 11; ++entry)
        at += recordHeader + 4 + LengthAt(block, at + recordHeader);
    const std::size_t after = at + recordHeader + 4 + LengthAt(block, at + recordHeader);
    std::string kept = block;
    // A data-file stream links its tagged records, each to the position of the next: the links
    // past the left-out body count from where they would stand without it.
    for (std::size_t link = 4; recordHeader > 0 && link + 4 <= kept.size();) {
        const std::size_t next = LengthAt(kept, link);
        if (next <= link || next + 4 > kept.size())
            break;
        if (next >= after)
            sv::bytes::StoreBE32(reinterpret_cast<unsigned char*>(kept.data() + link),
                                 static_cast<std::uint32_t>(next - (after - at)));
        link = next;
    }
    return kept.substr(0, start - 4) + kept.substr(start, at - start) + kept.substr(after);
}

// A data file holding the data block: file code and first record, then the block's record (next
// record, structure version, length) and its entries.
constexpr std::size_t kDataFileRecordHeader = 8;
constexpr std::size_t kDataFileBlockLength = 16;
constexpr std::size_t kDataFileEntries = 20;

// Equal bytes, or the first offset where they differ with a few bytes of each around it.
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const auto hex = [&](const std::string& bytes) {
        std::string out;
        const std::size_t from = at >= 8 ? at - 8 : 0;
        for (std::size_t i = from; i < bytes.size() && i < at + 16; ++i) {
            static const char digits[] = "0123456789abcdef";
            out += digits[(static_cast<unsigned char>(bytes[i]) >> 4) & 15];
            out += digits[static_cast<unsigned char>(bytes[i]) & 15];
            out += i + 1 == at ? '|' : ' ';
        }
        return out;
    };
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at "
                                         << at << ": " << hex(a) << " / " << hex(b);
}

// Reads the data block into the text.
// A memory block holding the bytes, read from its start.
SVMemObject BlockOf(const std::string& bytes)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

void ReadData(SVSPText& text, const std::string& bytes)
{
    SVMemObject block = BlockOf(bytes);
    SVIStream in(block);
    in.ReadObject(text.GetTextData());
}

std::string DataFileBytes(const SVSPText& text)
{
    SVMemObject file;
    {
        SVODataStream out(file);
        out.Rewind();
        out.WriteObject(text.GetTextData());
    }
    return Bytes(file);
}

void ReadDataFile(SVSPText& text, const std::string& bytes)
{
    SVMemObject file = BlockOf(bytes);
    SVIDataStream in(file);
    ASSERT_TRUE(in.Open());
    in.ReadObject(text.GetTextData());
}

// A script whose stream data differs from the defaults in every kind of entry.
void Populate(ScriptBuilder& built)
{
    SVSPText& text = built.Text();
    SVSPParagraphRun run;
    run.SetNumber("12A");
    run.SetTitleText("The kitchen");
    text.GetScriptParagraphDataMgr()->SetRunData(run, 0);
    SVSPTextData& data = text.GetTextData();
    data.GetElementNameSet().Add("ACTION");
    data.GetElementNameSet().SetChecked("DIALOGUE", false);
    SVCuewiseLists& lists = text.GetCuewiseLists();
    lists.Characters().push_back(SVCharacter("JOHN"));
    lists.Names(SVCuewiseListIndex::kExtensions).push_back(SVNameObject("V.O."));
    lists.Names(SVCuewiseListIndex::kTransitions).push_back(SVNameObject("CUT TO:"));
    lists.Names(SVCuewiseListIndex::kSceneIntros).push_back(SVNameObject("INT"));
    lists.Names(SVCuewiseListIndex::kLocations).push_back(SVNameObject("KITCHEN"));
    lists.Names(SVCuewiseListIndex::kTimesOfDay).push_back(SVNameObject("NIGHT"));
    lists.SetSceneIntroSeparator(". ");
    lists.SetTimeOfDaySeparator(" -- ");
    SVMacroObject macro;
    macro.SetName("Ext");
    macro.SetText("EXT. ");
    text.SetMacros({macro});
    data.SetPageBreakFlagA(true);
    data.SetPageBreakFlagC(true);
    text.SetBreakDialogueAndActionAtSentences(false);
    SVVoiceSpec voice;
    voice.SetMacVoice("abcdwxyz");
    voice.SetSpeed(4);
    data.GetActors().push_back(SVActor("Man 1", voice));
    data.GetVoicePrefs().SetMutedElements({"ACTION", "SHOT"});
    SVCharacter narrator;
    narrator.SetActor("Man 1");
    data.GetVoicePrefs().SetNarrator(narrator);
    data.GetIndexCardPrefs().SetStoredNumber1(7);
    data.GetIndexCardPrefs().SetStoredFlag(true);
    data.SetAutomaticCastList(false);
    data.SetCastListElementName("Cast");
    data.SetCastListFlagB(false);
    text.GetNamedColors().push_back(SVNamedColor(SVColor(1, 2, 3), "Dusk"));
    built.Script().GetElementList().GetElement(0)->SetName("Generic");
}

// Two revision sets with the second active, and a tracked deletion in each.
void AddRevisionData(ScriptBuilder& built)
{
    SVRevisionMgr& revisions = built.Text().GetRevisionMgr();
    TrackedChangeBuilder::ActivateSecondRevisionSet(revisions);
    revisions.SetLocation(3);
    built.Script().GetDeletionMgr()->AddDeletion(1, 4);
    built.Script().GetDeletionMgr()->AddDeletion(7, 9);
}

class SVSPTextDataTest : public GalleyEngineFixture {};

TEST_F(SVSPTextDataTest, AnUntouchedTextReadsBackItsDefaults)
{
    ScriptBuilder source(std::vector<ScriptRow>{{"A", "One."}});
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Two."}});
    Populate(target);
    ReadData(target.Text(), DataBytes(source.Text()));
    const SVSPTextData& data = target.Text().GetTextData();
    EXPECT_TRUE(target.Text().GetBreakDialogueAndActionAtSentences());
    EXPECT_FALSE(data.GetPageBreakFlagA());
    EXPECT_FALSE(data.GetPageBreakFlagC());
    EXPECT_TRUE(data.GetAutomaticCastList());
    EXPECT_TRUE(data.GetCastListFlagB());
    EXPECT_EQ(data.GetCastListElementName(), "Cast List");
    EXPECT_TRUE(data.GetActors().empty());
    EXPECT_TRUE(target.Text().GetMacros().empty());
    EXPECT_EQ(target.Text().GetCuewiseLists().GetSceneIntroSeparator(), ". ");
    EXPECT_EQ(target.Text().GetCuewiseLists().GetTimeOfDaySeparator(), " - ");
    // A read settles names the engine maps (an empty font name, say), so compare what a read
    // text writes with what the next read of it writes.
    const std::string once = DataBytes(target.Text());
    ScriptBuilder again(std::vector<ScriptRow>{{"A", "Three."}});
    ReadData(again.Text(), once);
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(again.Text())), WithoutPlaceholder(once)));
}

TEST_F(SVSPTextDataTest, WriteReadWriteGivesTheSameBytes)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);

    ScriptBuilder first(std::vector<ScriptRow>{{"A", "Other."}});
    ReadData(first.Text(), DataBytes(source.Text()));
    EXPECT_EQ(first.Text().GetCuewiseLists().GetName(SVCuewiseListIndex::kLocations, 0), "KITCHEN");
    EXPECT_EQ(first.Text().GetCuewiseLists().GetSceneIntroSeparator(), ". ");
    EXPECT_EQ(first.Text().GetTextData().GetActors().at(0).GetVoiceSpec().GetSpeed(), 4);
    EXPECT_EQ(first.Text().GetTextData().GetVoicePrefs().GetNarrator().GetActor(), "Man 1");
    EXPECT_EQ(first.Text().GetTextData().GetCastListElementName(), "Cast");
    EXPECT_TRUE(first.Text().GetTextData().GetPageBreakFlagC());
    EXPECT_FALSE(first.Text().GetBreakDialogueAndActionAtSentences());
    EXPECT_EQ(first.Text().GetMacros().at(0).GetText(), "EXT. ");
    EXPECT_EQ(first.Script().GetElementList().GetElement(0)->GetName(), "Generic");

    const std::string written = DataBytes(first.Text());
    ScriptBuilder second(std::vector<ScriptRow>{{"A", "Third."}});
    ReadData(second.Text(), written);
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(second.Text())), WithoutPlaceholder(written)));
}

TEST_F(SVSPTextDataTest, ReadingAndWritingAgainGivesTheSameBytesPlaceholderIncluded)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Other."}});
    // The first read settles what reading maps; from then on each read of what the text wrote
    // leaves it writing the very same block, the header placeholder's document and the length of
    // the whole block included.
    ReadData(target.Text(), DataBytes(source.Text()));
    const std::string settled = DataBytes(target.Text());
    std::string written = settled;
    for (int read = 1; read <= 3; ++read) {
        ReadData(target.Text(), written);
        written = DataBytes(target.Text());
        EXPECT_TRUE(SameBytes(written, settled)) << "read " << read;
    }
}

// Where the entry of that number (from 1) starts in a plain data block: objects and strings are
// a length and that many bytes (none for -1), bools two bytes.
std::size_t EntryAt(const std::string& block, int entry)
{
    static const char kLayout[] = "ooooooooooobbbboooooooooobsbssoo";
    std::size_t at = 4;
    for (int i = 0; i + 1 < entry; ++i) {
        if (kLayout[i] == 'b') {
            at += 2;
        } else {
            const auto length = static_cast<std::int32_t>(LengthAt(block, at));
            at += 4 + static_cast<std::size_t>(std::max(length, 0));
        }
    }
    return at;
}

TEST_F(SVSPTextDataTest, DataWithoutSeparatorsGivesTheDefaultsAndStoredOnesAreKept)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    const std::string full = DataBytes(source.Text());
    const std::size_t separators = EntryAt(full, 29);
    const std::size_t colors = EntryAt(full, 31);
    ASSERT_EQ(full.substr(separators, 6), std::string("\0\0\0\2. ", 6));
    const auto withLength = [](std::string block) {
        const std::size_t length = block.size() - 4;
        for (int i = 0; i < 4; ++i)
            block[static_cast<std::size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
        return block;
    };
    struct Case {
        const char* label;
        std::string block;
        const char* intro;
        const char* time;
    };
    const Case cases[] = {
        // Older data ends after the cast-list settings.
        {"no separators", withLength(full.substr(0, separators)), ". ", " - "},
        {"empty separators", withLength(full.substr(0, separators) + std::string(8, '\0') + full.substr(colors)), "", ""},
        {"its own separators", full, ". ", " -- "},
    };
    for (const Case& c : cases) {
        ScriptBuilder target(std::vector<ScriptRow>{{"A", "Other."}});
        target.Text().GetCuewiseLists().SetSceneIntroSeparator("/");
        target.Text().GetCuewiseLists().SetTimeOfDaySeparator("|");
        ReadData(target.Text(), c.block);
        EXPECT_EQ(target.Text().GetCuewiseLists().GetSceneIntroSeparator(), c.intro) << c.label;
        EXPECT_EQ(target.Text().GetCuewiseLists().GetTimeOfDaySeparator(), c.time) << c.label;
        // Written again, the separators are the ones read.
        const std::string again = DataBytes(target.Text());
        const std::size_t at = EntryAt(again, 29);
        const std::string expected = [&] {
            std::string bytes;
            for (const std::string& text : {std::string(c.intro), std::string(c.time)})
                bytes += std::string(3, '\0') + static_cast<char>(text.size()) + text;
            return bytes;
        }();
        EXPECT_EQ(again.substr(at, EntryAt(again, 31) - at), expected) << c.label;
    }
}

TEST_F(SVSPTextDataTest, TheTaggedEntriesChainInWritingOrderInADataFile)
{
    ScriptBuilder source(std::vector<ScriptRow>{{"A", "One."}});
    Populate(source);
    SVMemObject file;
    {
        SVODataStream out(file);
        out.Rewind();
        out.WriteObject(source.Text().GetTextData());
    }
    // Header: file code, first record; each record: next record, structure version, block.
    const unsigned char* bytes = file.GetData();
    const auto at = [&](int offset) { return static_cast<std::int32_t>(sv::bytes::LoadBE32(bytes + offset)); };
    std::vector<std::int32_t> expected;
    for (const std::string& tag : SVSPTextData::GetStructureTags())
        expected.push_back(SVFourCharCode(tag).GetCode());
    // The chain also holds the records that nested objects tag themselves (the paragraph runs).
    std::vector<std::int32_t> chain;
    for (int record = at(4), hops = 0; record > 0 && hops < 1000; record = at(record), ++hops) {
        if (std::find(expected.begin(), expected.end(), at(record + 4)) != expected.end())
            chain.push_back(at(record + 4));
    }
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(SVSPTextData::GetStructureTags(),
              (std::vector<std::string>{"eLEM", "sTCH", "sTCE", "sTTR", "sTSI", "sTST", "mCRO", "rVIS", "sNTE", "aCTR"}));

    // A record is found by its code.
    file.SetPosition(0);
    SVIDataStream in(file);
    ASSERT_TRUE(in.Open());
    std::vector<SVActor> actors;
    SVStreamObjectVector<SVActor> found(actors);
    ASSERT_TRUE(in.ReadRecord(found, SVFourCharCode("aCTR").GetCode()));
    ASSERT_EQ(actors.size(), 1U);
    EXPECT_EQ(actors[0].GetName(), "Man 1");
}

TEST_F(SVSPTextDataTest, TheDataFileFormReadsBackWholeAndWritesTheSameBytes)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    AddRevisionData(source);

    ScriptBuilder first(std::vector<ScriptRow>{{"A", "Other."}});
    ReadDataFile(first.Text(), DataFileBytes(source.Text()));
    const SVRevisionMgr& revisions = first.Text().GetRevisionMgr();
    ASSERT_EQ(revisions.GetRevisionCount(), 2);
    EXPECT_EQ(revisions.GetRevisions()[1].GetMark(), "#");
    EXPECT_EQ(revisions.GetRevisions()[1].GetColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(revisions.GetStoredActiveRevisionIndex(), 1);
    EXPECT_EQ(revisions.GetLocation(), 3);
    EXPECT_EQ(first.Script().GetDeletionMgr()->GetRuns().size(), 2U);
    EXPECT_EQ(first.Text().GetTextData().GetActors().at(0).GetName(), "Man 1");
    EXPECT_EQ(first.Text().GetCuewiseLists().GetTimeOfDaySeparator(), " -- ");
    EXPECT_EQ(first.Text().GetNamedColors().back().GetName(), "Dusk");

    const std::string written = DataFileBytes(first.Text());
    ScriptBuilder second(std::vector<ScriptRow>{{"A", "Third."}});
    ReadDataFile(second.Text(), written);
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataFileBytes(second.Text()), kDataFileEntries, kDataFileRecordHeader),
                          WithoutPlaceholder(written, kDataFileEntries, kDataFileRecordHeader)));
    // Both texts hold the same data: their plain forms are equal too.
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(second.Text())), WithoutPlaceholder(DataBytes(first.Text()))));
}

TEST_F(SVSPTextDataTest, RevisionDataCutShortInADataFileChangesNothing)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    AddRevisionData(source);
    const std::string file = DataFileBytes(source.Text());
    // The revision record, found through the chain of tagged records.
    const std::int32_t code = SVFourCharCode("rVIS").GetCode();
    std::size_t record = 0;
    for (std::size_t at = LengthAt(file, 4), hops = 0; at > 0 && at < file.size() && hops < 1000;
         at = LengthAt(file, at), ++hops) {
        if (static_cast<std::int32_t>(LengthAt(file, at + 4)) == code) {
            record = at;
            break;
        }
    }
    ASSERT_GT(record, 0U);
    const std::size_t body = record + kDataFileRecordHeader + 4;
    const std::size_t end = body + LengthAt(file, record + kDataFileRecordHeader);

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Other."}});
    ReadData(target.Text(), DataBytes(ScriptBuilder(std::vector<ScriptRow>{{"A", "x"}}).Text()));
    target.Text().GetTextData().SetCastListElementName("Mine");
    const std::string before = WithoutPlaceholder(DataBytes(target.Text()));
    const auto put = [](std::string& bytes, std::size_t at, std::size_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    };
    struct Case {
        const char* label;
        std::size_t cut;
    };
    const Case cases[] = {
        {"inside the record header", record + 6},
        {"inside the list of sets", body + 30},
        {"before the last value", end - 4},
        {"inside the last value", end - 2},
    };
    for (const Case& c : cases) {
        // Both enclosing lengths end at the cut, so the revision reader itself meets the end.
        std::string cut = file.substr(0, c.cut);
        put(cut, kDataFileBlockLength, c.cut - kDataFileBlockLength - 4);
        if (c.cut >= body)
            put(cut, record + kDataFileRecordHeader, c.cut - body);
        EXPECT_THROW(ReadDataFile(target.Text(), cut), SVException) << c.label;
        EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(target.Text())), before)) << c.label;
    }
}

TEST_F(SVSPTextDataTest, ABadBlockChangesNothing)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    const std::string written = DataBytes(source.Text());
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Other."}});
    ReadData(target.Text(), DataBytes(ScriptBuilder(std::vector<ScriptRow>{{"A", "x"}}).Text()));
    target.Text().GetTextData().SetCastListElementName("Mine");
    target.Text().GetCuewiseLists().Characters().push_back(SVCharacter("ANNA"));
    const std::string before = DataBytes(target.Text());
    const std::size_t step = std::max<std::size_t>(1, written.size() / 60);
    for (std::size_t cut = 8; cut < written.size(); cut += step) {
        // The block's length is left as written, so the cut data falls short of it.
        EXPECT_THROW(ReadData(target.Text(), written.substr(0, cut)), SVException) << cut;
        ASSERT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(target.Text())), WithoutPlaceholder(before))) << cut;
    }
}

TEST_F(SVSPTextDataTest, AFailedReadChangesNothingWhileTheProcessMeetsOtherFonts)
{
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Other."}});
    const std::string before = WithoutPlaceholder(DataBytes(target.Text()));
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    Populate(source);
    const std::string written = DataBytes(source.Text());
    // Texts in other faces, as other documents of the process would have them: the placeholder's
    // document then grows, and so does the length of the whole block.
    for (const char* face : {"DejaVu Serif", "Liberation Sans", "Courier Prime", "Nimbus Roman", "Lohit Devanagari"}) {
        SVGalleyText text;
        text.SetText("abc", SVRangeSpec(0), false, false);
        SVFontDesc desc;
        desc.SetName(face);
        text.SetFontDesc(desc, SVRangeSpec(0, 3), false, false);
    }
    EXPECT_THROW(ReadData(target.Text(), written.substr(0, written.size() / 2)), SVException);
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(target.Text())), before));
}

// The whole stream of a text, the engine's part and what follows it.
std::string WholeBytes(const SVSPText& text)
{
    SVMemObject whole;
    SVOStream out(whole);
    text.Write(out);
    return Bytes(whole);
}

void ReadWhole(SVSPText& text, const std::string& bytes)
{
    SVMemObject block = BlockOf(bytes);
    SVIStream in(block);
    text.Read(in);
}

TEST_F(SVSPTextDataTest, AFailedReadOfTheWholeTextLeavesTheTextAsItWas)
{
    ScriptBuilder source({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain on the window."}});
    Populate(source);
    const std::string whole = WholeBytes(source.Text());

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Untouched text."}});
    ReadWhole(target.Text(), WholeBytes(ScriptBuilder(std::vector<ScriptRow>{{"A", "Read once."}}).Text()));
    const std::string rows = target.Dump();
    const std::string data = WithoutPlaceholder(DataBytes(target.Text()));
    // Cuts inside the data block that follows the engine's part, and inside the script's block
    // after it.
    for (const std::size_t cut : {std::size_t(40), whole.size() / 4, std::size_t(2)}) {
        EXPECT_ANY_THROW(ReadWhole(target.Text(), whole.substr(0, whole.size() - cut))) << cut;
        EXPECT_EQ(target.Dump(), rows) << cut;
        EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(target.Text())), data)) << cut;
    }

    // The whole stream reads into another script, which then writes the same data again.
    ScriptBuilder copy(std::vector<ScriptRow>{{"A", "x"}});
    ReadWhole(copy.Text(), whole);
    EXPECT_EQ(copy.Dump(), source.Dump());
    EXPECT_EQ(copy.Text().GetTextData().GetActors().at(0).GetName(), "Man 1");
    ScriptBuilder second(std::vector<ScriptRow>{{"A", "y"}});
    ReadWhole(second.Text(), WholeBytes(copy.Text()));
    EXPECT_EQ(second.Dump(), source.Dump());
    EXPECT_TRUE(SameBytes(WithoutPlaceholder(DataBytes(second.Text())), WithoutPlaceholder(DataBytes(copy.Text()))));
}

TEST_F(SVSPTextDataTest, ReadingTheWholeTextAppliesItsCastListSettings)
{
    struct Case {
        bool generate;
        std::string element;
        std::string rows;
    };
    for (const Case& c : std::vector<Case>{{true, "Cast List", "CL|JOHN / A|Rain."},
                                          {true, "Action", "G|JOHN / CL|Rain."},
                                          {false, "Action", "G|JOHN / A|Rain."}}) {
        ScriptBuilder source({{"CL", "JOHN"}, {"A", "Rain."}});
        source.Text().GetTextData().SetAutomaticCastList(c.generate);
        source.Text().GetTextData().SetCastListElementName(c.element);
        ScriptBuilder copy(std::vector<ScriptRow>{{"A", "x"}});
        ReadWhole(copy.Text(), WholeBytes(source.Text()));
        EXPECT_EQ(copy.Dump(), c.rows) << c.generate << " " << c.element;
    }
}

TEST_F(SVSPTextDataTest, WritingTheTextFirstStoresTheOpenOmittedSceneViewer)
{
    ScriptBuilder built({{"SH", "INT. KITCHEN - NIGHT"}, {"A", "Rain."}});
    SVScriptNoteMgr& notes = *built.Text().GetScriptNoteMgr();
    // What the store changes is in the stream it runs for.
    int stores = 0;
    notes.SetOpenViewerStore([&] {
        ++stores;
        built.Text().GetTextData().SetCastListElementName("Stored " + std::to_string(stores));
    });
    ScriptBuilder copy(std::vector<ScriptRow>{{"A", "x"}});
    ReadWhole(copy.Text(), WholeBytes(built.Text()));
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(copy.Text().GetTextData().GetCastListElementName(), "Stored 1");
    notes.SetOpenViewerStore(nullptr);
    WholeBytes(built.Text());
    EXPECT_EQ(stores, 1);
}

} // namespace
