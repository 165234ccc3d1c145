/*
 * Exercises three services of SVGalleyUtils: the stack of read modes, the passage of stream
 * objects through engine memory blocks, and the walk over a text's paragraphs. Note is written to
 * a block and read back, and it keeps the version and encoding its reader saw, so that the effect
 * of a read mode shows up in the object itself. The paragraph tests share a fixture whose three
 * paragraphs differ in spacing, and Walk turns the visitor's calls into a list that can be
 * compared. Blocks returned by WriteStreamObject belong to the test, which disposes them after the
 * last read.
 */
#include "model/galleytext/base/SVGalleyUtils.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/base/BaseTestEngine.h"
#include "model/galleytext/base/GalleyEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A stored value that notes the encoding its reader was given.
class Note : public SVStreamObject {
public:
    std::string text;
    int number = 0;
    int versionSeen = -1;
    int encodingSeen = -1;

    void Read(SVIStream& stream) override
    {
        // Version and encoding are taken from the stream rather than from the object's own
        // settings, so they show what the reader really applied. The two values must then be read
        // in the order Write puts them.
        versionSeen = stream.GetVersion();
        encodingSeen = stream.GetLegacyEncoding();
        stream.ReadString(text);
        stream.ReadInt(number);
    }
    void Write(SVOStream& stream) const override
    {
        stream.WriteString(text);
        stream.WriteInt(number);
    }
};

// Copies a block's contents while it is locked and unlocks it before returning, so the result
// stays valid after the block is resized or disposed.
std::vector<unsigned char> BytesOf(memory_ref data)
{
    const auto* bytes = static_cast<const unsigned char*>(gal_lock_memory(data));
    std::vector<unsigned char> copy(bytes, bytes + gal_get_byte_size(data));
    gal_unlock_memory(data);
    return copy;
}

} // namespace

TEST(SVGalleyUtilsTest, TheReadModeIsTheInnermostEntryAndClearWhenEmpty)
{
    EXPECT_FALSE(SVGalleyUtils::GetReadMode());
    SVGalleyUtils::PopReadMode(); // popping an empty stack does nothing
    EXPECT_FALSE(SVGalleyUtils::GetReadMode());
    {
        const SVGalleyUtils::ReadModeScope older(true);
        EXPECT_TRUE(SVGalleyUtils::GetReadMode());
        {
            // The inner false must hide the true below it; a mode that merely asked whether some
            // entry is true would fail here.
            const SVGalleyUtils::ReadModeScope current(false);
            EXPECT_FALSE(SVGalleyUtils::GetReadMode());
        }
        EXPECT_TRUE(SVGalleyUtils::GetReadMode());
    }
    EXPECT_FALSE(SVGalleyUtils::GetReadMode());
}

TEST(SVGalleyUtilsTest, StreamObjectsTravelInEngineDataBlocks)
{
    BaseTestEngine engine;
    Note note;
    note.text = "summary";
    note.number = 42;
    memory_ref data = SVGalleyUtils::WriteStreamObject(note);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(gal_get_record_size(data), 1);
    // One object block: its byte count, then what the object wrote.
    const std::vector<unsigned char> expected = {0, 0, 0, 15, 0, 0, 0, 7, 's', 'u', 'm', 'm', 'a', 'r', 'y', 0, 0, 0, 42};
    // The count is big-endian and leaves itself out: 4 bytes of text length, 7 characters and 4
    // bytes of number make 15, in a block of 19 bytes.
    EXPECT_EQ(BytesOf(data), expected);

    struct Case {
        bool older;
        int streamVersion;
        int encoding;
    };
    // The older mode overrides the object's stream version: the last case sets 13, yet the reader
    // sees 9. The encoding is passed through in both modes.
    for (const Case c : {Case{false, 13, 0}, Case{false, 11, 2}, Case{true, 13, 1}}) {
        SCOPED_TRACE(c.streamVersion);
        Note copy;
        copy.SetStreamVersion(c.streamVersion);
        copy.SetLegacyEncoding(static_cast<std::int16_t>(c.encoding));
        // The scope must be alive during the read, and it ends with each pass, so the modes of the
        // cases do not pile up.
        const SVGalleyUtils::ReadModeScope mode(c.older);
        SVGalleyUtils::ReadStreamObject(copy, data);
        EXPECT_EQ(copy.text, "summary");
        EXPECT_EQ(copy.number, 42);
        EXPECT_EQ(copy.versionSeen, c.older ? 9 : c.streamVersion);
        EXPECT_EQ(copy.encodingSeen, c.encoding);
    }
    // Reading leaves the block with its owner, which is why one block could serve the three cases.
    gal_dispose_memory(data);
}

TEST(SVGalleyUtilsTest, ADataBlockThatCannotHoldItsObjectIsCorrupted)
{
    BaseTestEngine engine;
    Note note;
    note.text = "a longer text";
    memory_ref data = SVGalleyUtils::WriteStreamObject(note);
    // The whole block has 25 bytes: a count of 21 and its 4 bytes. After the cut 19 remain, so the
    // count claims 21 where 15 are left, and even the 13 characters of the text are two short.
    gal_set_memory_size(data, gal_get_memory_size(data) - 6);
    Note copy;
    copy.text = "kept";
    EXPECT_THROW(SVGalleyUtils::ReadStreamObject(copy, data), SVException);
    gal_dispose_memory(data);
}

// Feeds the same bytes to two readers, a stream over a copy and ReadStreamObject on the engine
// block, and demands the same outcome from both. The values left behind by a failed read are
// compared too, not just the fact that it threw.
TEST(SVGalleyUtilsTest, AnObjectReadWhereItsBytesLieIsTheObjectACopyOfThemReads)
{
    BaseTestEngine engine;
    Note note;
    note.text = "a longer text";
    note.number = 7;
    memory_ref written = SVGalleyUtils::WriteStreamObject(note);
    const std::vector<unsigned char> whole = BytesOf(written);
    gal_dispose_memory(written);
    // Every cut of the block, the block with bytes after it, and a first count past the end.
    std::vector<std::vector<unsigned char>> blocks;
    // Lengths run from 0 to the full size inclusive, so a block's index equals its length and the
    // uncut block sits at index whole.size(). The two altered blocks follow it.
    for (std::size_t length = 0; length <= whole.size(); ++length)
        blocks.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    blocks.push_back(whole);
    blocks.back().insert(blocks.back().end(), {1, 2, 3});
    blocks.push_back(whole);
    // The first byte is the highest of the big-endian count, so a count of 21 becomes 0x7F000015,
    // far beyond the block.
    blocks.back()[0] = 0x7F;
    struct Outcome {
        bool thrown = false;
        std::string text;
        int number = 0;
        bool operator==(const Outcome&) const = default;
    };
    // Both readers begin with the same recognisable values, so a field that was not reached before
    // an exception still shows "kept" or -1.
    const auto start = [] {
        Note fresh;
        fresh.text = "kept";
        fresh.number = -1;
        fresh.SetStreamVersion(12);
        return fresh;
    };
    int corrupted = 0;
    bool wholeRead = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::vector<unsigned char>& bytes = blocks[i];
        // The earlier road: the object reads a copy of the bytes.
        Outcome copied;
        {
            Note read = start();
            SVMemObject block;
            block.Write(bytes.data(), static_cast<int>(bytes.size()));
            // The write leaves the position behind the bytes, so the block is rewound before it is
            // read.
            block.SetPosition(0);
            SVIStream stream(block);
            // This stream is built by hand and has to be given the object's version explicitly;
            // ReadStreamObject takes it from the object itself.
            stream.SetVersion(read.GetStreamVersion());
            try {
                stream.ReadObject(read);
            } catch (const SVException&) {
                copied.thrown = true;
            }
            // Stands outside the try block so that the state after an exception is recorded as
            // well.
            copied.text = read.text;
            copied.number = read.number;
        }
        memory_ref data = gal_new_memory_from(GalleyEngine::GetMemoryManager(), bytes.data(), 1,
                                              static_cast<int64_t>(bytes.size()));
        Outcome inPlace;
        Note read = start();
        try {
            SVGalleyUtils::ReadStreamObject(read, data);
        } catch (const SVException&) {
            inPlace.thrown = true;
        }
        inPlace.text = read.text;
        inPlace.number = read.number;
        EXPECT_EQ(inPlace, copied) << "block " << i << " of " << bytes.size() << " bytes";
        corrupted += inPlace.thrown ? 1 : 0;
        // Agreement alone could mean that both readers fail alike, so the uncut block must also
        // yield the original text and number.
        wholeRead = wholeRead || (i == whole.size() && inPlace == Outcome{false, note.text, note.number});
        // The lock has to be released on the throwing path too, and reading in place must not
        // alter the bytes.
        EXPECT_EQ(gal_memory_header_of(data)->lock_count, 0) << "block " << i;
        EXPECT_EQ(BytesOf(data), bytes) << "block " << i;
        gal_dispose_memory(data);
    }
    // The cuts inside the values are corrupted, the whole block reads the note.
    EXPECT_TRUE(wholeRead);
    // Makes sure the cuts really exercised the failing path; otherwise the comparison would prove
    // nothing about corrupted blocks.
    EXPECT_GT(corrupted, 0);
    Note absent = start();
    // A null block is accepted and leaves the object as it was.
    SVGalleyUtils::ReadStreamObject(absent, nullptr);
    EXPECT_EQ(absent.text, "kept");
    EXPECT_EQ(absent.number, -1);
}

TEST(SVGalleyUtilsTest, WritingAStreamObjectNeedsTheEngine)
{
    // The engine pointers are shared by the whole process, so they are saved here and put back at
    // the end. EXPECT_THROW does not leave the function on failure, so the restoring call is still
    // reached.
    memory_manager* const manager = GalleyEngine::GetMemoryManager();
    engine_globals* const globals = GalleyEngine::GetGlobals();
    GalleyEngine::Set(nullptr, nullptr);
    EXPECT_THROW(SVGalleyUtils::WriteStreamObject(Note()), std::logic_error);
    GalleyEngine::Set(manager, globals);
}

namespace {

// One call of the visitor: the range it was given and the spacing of the format that came with it.
// The spacing shows whether range and format belong to the same paragraph.
struct Visit {
    SVGenericRange<int> range;
    int64_t spaceBefore;
    friend bool operator==(const Visit&, const Visit&) = default;
};

// Lets a failed comparison print readable visits, such as "[0,4) space 1" or "[8,13] end space 3".
// The closing bracket follows the flag, which marks the paragraph that includes the text's end.
std::ostream& operator<<(std::ostream& out, const Visit& visit)
{
    return out << "[" << visit.range.start << "," << visit.range.end << (visit.range.flag ? "] end" : ")") << " space "
               << visit.spaceBefore;
}

// Three paragraphs with formats of their own: "one\r" [0, 4), "two\r" [4, 8), "three" [8, 13].
class VisitParagraphsTest : public ::testing::Test {
protected:
    VisitParagraphsTest() : mDocument(mEngine)
    {
        mDocument.append(u"one\rtwo\rthree");
        mDocument.set_space_before(0, 1, 1);
        mDocument.set_space_before(4, 5, 2);
        mDocument.set_space_before(8, 9, 3);
    }

    // Collects the visits in the order they happen. The limit is tested after the visit is stored,
    // so the paragraph at which the walk stops is part of the result; the default of 99 is never
    // reached with three paragraphs.
    std::vector<Visit> Walk(int direction, SVGenericRange<int> range, size_t stopAfter = 99)
    {
        std::vector<Visit> visits;
        SVGalleyUtils::VisitParagraphs(direction, range, mDocument.ref(),
            [&](const SVGenericRange<int>& found, const par_info& format) {
                visits.push_back({found, format.spacing_before});
                return visits.size() >= stopAfter ? kVisitorStop : kVisitorContinue;
            });
        return visits;
    }

    // The engine is declared before the document so that it is constructed first and destroyed
    // last.
    BaseTestEngine mEngine;
    BaseTestDocument mDocument;
};

const Visit kOne{{0, 4}, 1};
const Visit kTwo{{4, 8}, 2};
const Visit kThree{{8, 13, true}, 3};

} // namespace

TEST_F(VisitParagraphsTest, VisitsTheParagraphsThatMeetTheRange)
{
    struct Case {
        SVGenericRange<int> range;
        std::vector<Visit> forward;
    };
    const Case cases[] = {
        {{0, 13}, {kOne, kTwo, kThree}},
        {{5, 9}, {kTwo, kThree}},
        {{4, 8}, {kTwo}},          // a paragraph's end is the next one's start
        {{6, 6}, {kTwo}},          // a caret meets the paragraph that holds it
        {{13, 13}, {kThree}},      // and at the text's end the last one
        {{9, 2}, {kOne, kTwo, kThree}}, // ends in either order
        {{-50, 500}, {kOne, kTwo, kThree}}, // clamped to the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.start << ".." << c.range.end);
        EXPECT_EQ(Walk(SVGalleyUtils::kForward, c.range), c.forward);
        // A backward walk must visit the same paragraphs in reverse, so one expected list serves
        // both directions.
        const std::vector<Visit> backward(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(Walk(SVGalleyUtils::kBackward, c.range), backward);
    }
}

TEST_F(VisitParagraphsTest, StopsWhenTheVisitorSaysSoAndRefusesOtherDirections)
{
    // With a limit of 2 the third paragraph must not appear, and a backward walk limited to 1 sees
    // just the last paragraph.
    EXPECT_EQ(Walk(SVGalleyUtils::kForward, {0, 13}, 2), (std::vector<Visit>{kOne, kTwo}));
    EXPECT_EQ(Walk(SVGalleyUtils::kBackward, {0, 13}, 1), (std::vector<Visit>{kThree}));
    try {
        Walk(2, {0, 13});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Which direction?");
    }
}

TEST(SVGalleyUtilsTest, AnEmptyTextIsOneParagraphAtTheEnd)
{
    BaseTestEngine engine;
    BaseTestDocument document(engine);
    std::vector<SVGenericRange<int>> ranges;
    // An empty text still gets one visit, with the range [0, 0] and the end flag set, so visitors
    // can rely on being called.
    SVGalleyUtils::VisitParagraphs(SVGalleyUtils::kForward, {0, 0}, document.ref(),
        [&](const SVGenericRange<int>& range, const par_info&) {
            ranges.push_back(range);
            return kVisitorContinue;
        });
    EXPECT_EQ(ranges, (std::vector<SVGenericRange<int>>{{0, 0, true}}));
}
