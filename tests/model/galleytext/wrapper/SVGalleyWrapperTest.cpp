/*
 * Checks that a galley wrapper owns its engine document, streams and copies it whole, and keeps a
 * set of paragraph identities. A styled text goes through Write into memory or a file, Read brings
 * it into another wrapper, and LookOf reduces both to per-character lists that can be compared.
 * HookedWrapper logs the stream hooks and adds a value of its own to the stream. The failure tests
 * expect a file exception and then go on using the same text. The identity tests need no text
 * content, as they work on the wrapper's set and on paragraph formats.
 */
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace wrappertest;

namespace {

// What a reader can see of a character: its unit, its style slots and point size, and its
// paragraph's justification.
struct CharLook {
    char16_t unit;
    int64_t styleBits;
    // A fixed-point value with the whole points above the low 16 bits: 18 points reads as 18 <<
    // 16, or 1179648.
    int64_t point;
    int16_t justification;
    friend bool operator==(const CharLook&, const CharLook&) = default;
};

std::vector<CharLook> LookOf(const SVGalleyWrapper& text)
{
    std::vector<CharLook> looks;
    // The record pointer is used between this lock and the unlock below, so the loop copies plain
    // values out and keeps none of the style or paragraph pointers.
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(text.GetGalleyRef()));
    for (int i = 0; i < text.GetTextSize(); ++i) {
        const style_info* style = gal_style_info_at(doc, i);
        const par_info* par = gal_par_info_at(doc, i);
        looks.push_back({text.GetCharacter(i), gal_styles_to_bits(style), style->point, par->justification});
    }
    gal_unlock_memory(text.GetGalleyRef());
    return looks;
}

// Three paragraphs, a bold and a larger run, a centred paragraph.
void MakeStyledDocument(const SVGalleyWrapper& text)
{
    Insert(text, u"A first paragraph\rSecond, with a bold word\rThird and last");
    // Pairs hold a start and an end offset: 26 to 30 is the word "with" in the second paragraph,
    // and 2 to 7 further down is "first".
    const gal_select_pair bold{26, 30};
    gal_set_style_bits(text.GetGalleyRef(), 1, 1, &bold, 0);
    const gal_select_pair larger{2, 7};
    gal_set_point_size(text.GetGalleyRef(), 18, &larger, 0);
    par_info centred{};
    par_info mask{};
    centred.justification = 1;
    // Sets every bit of this field while the rest of the mask stays zero, which marks
    // justification as the field to change.
    mask.justification = -1;
    // Offset 20 lies in the second paragraph, which starts at 18, just after the first one's mark
    // at 17.
    const gal_select_pair second{20, 21};
    gal_set_par_info(text.GetGalleyRef(), &second, &centred, &mask, 0);
}

std::unique_ptr<SVMemObject> WrittenBytes(const SVGalleyWrapper& text)
{
    auto bytes = std::make_unique<SVMemObject>(0, 1024);
    SVOStream out(*bytes);
    text.Write(out);
    return bytes;
}

// Records the order of the stream hooks and carries a value of its own after the engine's bytes.
class HookedWrapper : public SVGalleyWrapper {
public:
    std::vector<std::string> calls;
    // Takes up one int in the stream. ReadExtraData must take exactly what WriteExtraData put
    // there, or whatever follows the text is read from the wrong place.
    int extra = 0;

protected:
    void WillWrite(SVOStream&) const override { mCalls().push_back("WillWrite"); }
    void WriteExtraData(SVOStream& stream) const override
    {
        mCalls().push_back("WriteExtraData");
        stream.WriteInt(extra);
    }
    void DidWrite(SVOStream&) const override { mCalls().push_back("DidWrite"); }
    void WillRead(SVIStream&) override { calls.push_back("WillRead"); }
    void ReadExtraData(SVIStream& stream) override
    {
        calls.push_back("ReadExtraData");
        stream.ReadInt(extra);
    }
    void DidRead(SVIStream&) override { calls.push_back("DidRead"); }

private:
    // The write hooks are const, so logging a call has to cast that away. The behaviour is defined
    // as long as the wrapper itself is not declared const, as in the hook test.
    std::vector<std::string>& mCalls() const { return const_cast<HookedWrapper*>(this)->calls; }
};

class SVGalleyWrapperTest : public GalleyEngineFixture {};

} // namespace

TEST_F(SVGalleyWrapperTest, OwnsItsDocumentAndLeadsBackFromIt)
{
    const int before = GalleyEngine::GetLiveWrapperCount();
    memory_ref kept = nullptr;
    {
        SVGalleyWrapper owner;
        EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before + 1);
        EXPECT_TRUE(owner.OwnsGalleyRef());
        EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(owner.GetGalleyRef()), &owner);
        Insert(owner, u"kept text");

        // A wrapper over the same record reads it without claiming it.
        {
            SVGalleyWrapper reader(owner.GetGalleyRef());
            EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before + 2);
            EXPECT_FALSE(reader.OwnsGalleyRef());
            EXPECT_EQ(reader.GetGalleyRef(), owner.GetGalleyRef());
            EXPECT_EQ(TextOf(reader), u"kept text");
            EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(reader.GetGalleyRef()), &owner);
        }
        // ...and leaves it alone when it goes.
        EXPECT_EQ(TextOf(owner), u"kept text");
        EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(owner.GetGalleyRef()), &owner);

        // A bare engine document has no host; a wrapper over it does not become one.
        kept = gal_new_default(GalleyEngine::GetGlobals());
        SVGalleyWrapper bare(kept);
        EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(kept), nullptr);
        SVGalleyWrapper other;
        EXPECT_NE(other.GetGalleyRef(), owner.GetGalleyRef());
    }
    EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before);
    EXPECT_EQ(gal_text_size(kept), 0); // still there after its wrapper went
    // No wrapper owned this record, so the test that made it disposes of it, once the last wrapper
    // over it has gone.
    gal_dispose(kept);
}

TEST_F(SVGalleyWrapperTest, TextSizeCountsUnitsAndParagraphMarks)
{
    struct Case {
        std::u16string text;
        int size;
    };
    // A paragraph mark counts one unit, also at the very end, so the third text is 3 + 1 + 3 + 1 =
    // 8. The last has five units and then a surrogate pair, which makes 7.
    for (const Case& c : {Case{u"", 0}, Case{u"abc", 3}, Case{u"one\rtwo\r", 8}, Case{u"clef \U0001D11E", 7}}) {
        SVGalleyWrapper text;
        Insert(text, c.text);
        EXPECT_EQ(text.GetTextSize(), c.size) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(text.GetDocumentRange(), SVGenericRange<int>(0, c.size, false));
    }
}

TEST_F(SVGalleyWrapperTest, StreamRoundTripsKeepTextStylesAndParagraphs)
{
    SVGalleyWrapper original;
    MakeStyledDocument(original);
    const std::vector<CharLook> look = LookOf(original);
    // Makes sure the styling took hold before any copies are compared; with a plain text, equal
    // looks would say nothing about styles.
    ASSERT_EQ(look[27].styleBits & 1, 1);
    ASSERT_EQ(look[3].point, 18 << 16);
    ASSERT_EQ(look[20].justification, 1);

    // Through memory.
    const std::unique_ptr<SVMemObject> bytes = WrittenBytes(original);
    SVGalleyWrapper fromMemory;
    SVIStream in(*bytes);
    fromMemory.Read(in);
    EXPECT_EQ(LookOf(fromMemory), look);
    // The read must stop exactly where the write ended, so that later data in a longer stream
    // stays in step.
    EXPECT_EQ(in.GetPosition(), bytes->GetSize());
    EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(fromMemory.GetGalleyRef()), &fromMemory);

    // Through a file in a temporary folder.
    SVTempFolder folder;
    const SVFile file{SVFileSpec(folder.File("text.bin"))};
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        ASSERT_EQ(stream.GetOpenError(), 0);
        SVOStream out(stream);
        // Writes the copy that came from memory, so the file holds a second generation, which is
        // still compared with the first look.
        fromMemory.Write(out);
        stream.Close();
    }
    SVGalleyWrapper fromFile;
    {
        SVFileStream stream(file, SVFileStream::kRead);
        ASSERT_EQ(stream.GetOpenError(), 0);
        SVIStream fileIn(stream);
        fromFile.Read(fileIn);
    }
    EXPECT_EQ(LookOf(fromFile), look);
}

TEST_F(SVGalleyWrapperTest, HooksSurroundTheEngineBytes)
{
    HookedWrapper source;
    Insert(source, u"hooked");
    source.extra = 4242;
    SVMemObject bytes(0, 1024);
    {
        SVOStream out(bytes);
        source.Write(out);
        out.WriteInt(77); // whatever follows the text in the stream
    }
    EXPECT_EQ(source.calls, (std::vector<std::string>{"WillWrite", "WriteExtraData", "DidWrite"}));

    HookedWrapper target;
    SVIStream in(bytes);
    target.Read(in);
    int after = 0;
    in.ReadInt(after);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"WillRead", "ReadExtraData", "DidRead"}));
    EXPECT_EQ(target.extra, 4242);
    // Getting 77 here shows that Read took the engine bytes and the extra int, and not a byte more
    // or less.
    EXPECT_EQ(after, 77);
    EXPECT_EQ(TextOf(target), u"hooked");
}

TEST_F(SVGalleyWrapperTest, FailedReadsRaiseTheEngineCodeAndLeaveAUsableText)
{
    SVGalleyWrapper source;
    MakeStyledDocument(source);
    const std::unique_ptr<SVMemObject> good = WrittenBytes(source);
    const std::string whole(good->GetData(), good->GetData() + good->GetSize());

    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // One byte at the front is changed and the length stays the same, so this case differs from
    // the cut ones: the data is all there but no longer starts as it should.
    std::string corrupted = whole;
    corrupted[0] = 'Z';
    // Two codes are told apart. Bytes that do not begin as an engine text give
    // gal_err_not_engine_file, while a stream that begins well but stops early gives
    // gal_err_end_of_file, and so does an empty one, which has no beginning to judge.
    const Case cases[] = {
        {"empty", "", gal_err_end_of_file},
        {"not an engine file", std::string(200, 'x'), gal_err_not_engine_file},
        {"damaged signature", corrupted, gal_err_not_engine_file},
        {"cut in the middle", whole.substr(0, whole.size() / 2), gal_err_end_of_file},
        {"cut in a header", whole.substr(0, 30), gal_err_end_of_file},
        // Whole blocks, but not the end block: a cut at a block boundary is no whole text either.
        {"cut before the end block", whole.substr(0, whole.rfind("FFFE")), gal_err_end_of_file},
    };
    for (const Case& c : cases) {
        SVGalleyWrapper target;
        Insert(target, u"before");
        SVMemObject bytes;
        bytes.Write(c.bytes.data(), int(c.bytes.size()));
        SVIStream in(bytes);
        try {
            target.Read(in);
            // Records the failure without leaving the loop, so the checks on the text below and
            // the remaining cases still run.
            ADD_FAILURE() << c.what << ": read as a success";
        } catch (const SVFileException& error) {
            EXPECT_EQ(error.GetCode(), c.code) << c.what;
        }
        // The text goes on: it takes edits and writes and reads whole again.
        Insert(target, u"after", 0);
        SVGalleyWrapper copy;
        copy.CopyFrom(target);
        EXPECT_EQ(TextOf(copy), TextOf(target)) << c.what;
        // Pins just the five units inserted after the failed read. Whether "before" is still
        // behind them is left open, so callers should not count on the old content.
        EXPECT_EQ(TextOf(copy).substr(0, 5), u"after") << c.what;
    }
}

TEST_F(SVGalleyWrapperTest, FailedWritesRaiseTheFileError)
{
    SVGalleyWrapper source;
    MakeStyledDocument(source);
    SVTempFolder folder;
    const SVFile file{SVFileSpec(folder.File("missing folder/text.bin"))};
    SVFileStream stream(file, SVFileStream::kReplace);
    // The parent folder was never made, so the open has to fail; with a working stream the write
    // below would prove nothing about errors.
    ASSERT_NE(stream.GetOpenError(), 0);
    SVOStream out(stream);
    try {
        source.Write(out);
        ADD_FAILURE() << "written as a success";
    } catch (const SVFileException& error) {
        EXPECT_NE(error.GetCode(), 0);
    }
    EXPECT_EQ(TextOf(source).substr(0, 7), u"A first");
}

TEST_F(SVGalleyWrapperTest, CopyFromReplacesTheContent)
{
    SVGalleyWrapper source;
    MakeStyledDocument(source);
    SVGalleyWrapper target;
    Insert(target, u"old content that goes\rwith two paragraphs");
    target.CopyFrom(source);
    EXPECT_EQ(LookOf(target), LookOf(source));
    EXPECT_EQ(TextOf(source).substr(0, 7), u"A first"); // the source is untouched

    // Copying a text into itself, or from a wrapper of the same record, changes nothing.
    const std::vector<CharLook> look = LookOf(target);
    // Source and target are one record here, so a copy that cleared its target before reading the
    // source would lose the text.
    target.CopyFrom(target);
    // The temporary wrapper does not own the record, so its end leaves the document of target in
    // place.
    target.CopyFrom(SVGalleyWrapper(target.GetGalleyRef()));
    EXPECT_EQ(LookOf(target), look);

    // An empty text copies as empty.
    SVGalleyWrapper empty;
    target.CopyFrom(empty);
    EXPECT_EQ(target.GetTextSize(), 0);
}

TEST_F(SVGalleyWrapperTest, ParagraphIdentitySet)
{
    SVGalleyWrapper text;
    const SVUUID first = SVUUID::Generate();
    const SVUUID second = SVUUID::Generate();
    const SVUUID nil = SVUUID::Nil();

    struct Step {
        enum { kRegister, kUnregister } action;
        const SVUUID* id;
        bool firstIn, secondIn;
    };
    // The rows run in order on one text, so each expectation rests on the steps above it and a row
    // cannot be moved alone.
    const Step steps[] = {
        {Step::kRegister, &first, true, false},
        {Step::kRegister, &first, true, false}, // twice is once
        {Step::kRegister, &second, true, true},
        {Step::kRegister, &nil, true, true},    // nil is never kept
        {Step::kUnregister, &nil, true, true},
        {Step::kUnregister, &first, false, true},
        {Step::kUnregister, &first, false, true}, // absent: nothing happens
    };
    for (const Step& s : steps) {
        if (s.action == Step::kRegister)
            text.RegisterParagraphID(*s.id);
        else
            text.UnregisterParagraphID(*s.id);
        EXPECT_EQ(text.IsParagraphIDRegistered(first), s.firstIn);
        EXPECT_EQ(text.IsParagraphIDRegistered(second), s.secondIn);
        EXPECT_FALSE(text.IsParagraphIDRegistered(nil));
    }

    // Assigned identities are written into the format, kept, and new to this text.
    std::vector<SVUUID> assigned;
    for (int i = 0; i < 50; ++i) {
        par_info par{};
        text.AssignUniqueParagraphID(par);
        const SVUUID id = SVGalleyWrapper::GetParagraphID(par);
        EXPECT_FALSE(id.is_nil());
        // The steps above left second registered, so meeting it again would mean the assigned
        // identity was not new to this text.
        EXPECT_NE(id, second);
        EXPECT_TRUE(text.IsParagraphIDRegistered(id));
        // Comparing with each earlier identity covers every pair, 50 * 49 / 2 = 1225 of them.
        for (const SVUUID& earlier : assigned)
            EXPECT_NE(id, earlier);
        assigned.push_back(id);
    }
    // Another text keeps its own set.
    SVGalleyWrapper other;
    EXPECT_FALSE(other.IsParagraphIDRegistered(assigned.front()));

    par_info par{};
    SVGalleyWrapper::SetParagraphID(par, second);
    EXPECT_EQ(SVGalleyWrapper::GetParagraphID(par), second);
}

// Identities that are not random (read from files written by other programs: counted up, alike
// in one half, apart in one byte) are held and let go as a plain ordered set of them is.
TEST_F(SVGalleyWrapperTest, ParagraphIdentitiesThatAreNotRandomAreHeldAsAnOrderedSetHoldsThem)
{
    SVGalleyWrapper text;
    std::set<std::string> held;
    std::vector<SVUUID> ids;
    for (int i = 0; i < 300; ++i) {
        boost::uuids::uuid bytes{};
        // Index 0 yields the nil identity, and index 258 puts 2 in byte 15 and 1 in byte 14. Index
        // 47 puts 3 in byte 15, just as index 3 does, so the list also holds a duplicate.
        switch (i % 3) {
        case 0: bytes.data[15] = static_cast<uint8_t>(i); bytes.data[14] = static_cast<uint8_t>(i >> 8); break;
        case 1: bytes.data[0] = static_cast<uint8_t>(i); bytes.data[8] = 1; break;
        default: bytes.data[i % 16] = static_cast<uint8_t>(1 + i / 16); break;
        }
        ids.emplace_back(bytes);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const SVUUID& id = ids[i];
        // Every fifth step removes instead of adding. Step 4 removes identity 2, which was added
        // before, while step 9 tries identity 4, which never went in because its own step was a
        // removal.
        if (i % 5 == 4) {
            text.UnregisterParagraphID(ids[i / 2]);
            held.erase(ids[i / 2].ToString());
        } else {
            text.RegisterParagraphID(id);
            // The text does not keep nil, which index 0 produces, so the model set has to skip it
            // as well.
            if (!id.is_nil())
                held.insert(id.ToString());
        }
    }
    for (const SVUUID& id : ids)
        EXPECT_EQ(text.IsParagraphIDRegistered(id), held.count(id.ToString()) == 1) << id.ToString();
}
