#include "model/galleytext/text/SVGalleyText.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/embeds/SVLinkedData.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using wrappertest::Insert;
using wrappertest::Select;
using wrappertest::TextOf;

class Picture : public SVLinkedData<kEmbeddedImage> {};

// An object that reads as its kind and form.
class Named : public SVEmbeddedRef {
public:
    using SVEmbeddedRef::SVEmbeddedRef;
    std::string GetText(const int& form) const override
    {
        std::string text(1, '<');
        text += std::to_string(form);
        text += '>';
        return text;
    }
    SVGenericDimension<int> GetSize(SVGraphics*) const override { return SVGenericDimension<int>(20, 10); }
};

class SVGalleyTextEmbedsTest : public GalleyEngineFixture {
protected:
    std::shared_ptr<SVGalleyText> text = std::make_shared<SVGalleyText>();

    std::vector<std::pair<int, int>> Visit(int direction, SVGenericRange<int> range, int stopAfter = 100)
    {
        std::vector<std::pair<int, int>> seen;
        text->VisitEmbeddedRefsWithStatus(direction, range, [&](SVEmbeddedRef& object, int offset) {
            seen.emplace_back(object.GetKind(), offset);
            return int(seen.size()) >= stopAfter ? kVisitorStop : kVisitorContinue;
        });
        return seen;
    }

    // Six objects in twenty characters with a bold run: side by side, at both ends and inside
    // and at the edges of the styled run.
    void InsertObjectsAmongStyledRuns()
    {
        Insert(*text, u"0123456789abcdefghij");
        text->SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(3, 9), false);
        int kind = 1;
        for (const int at : {20, 14, 14, 9, 4, 0})
            text->InsertEmbeddedRef(SVEmbeddedRef(kind++, 0, 0), SVPositionSpec(at));
    }
};

TEST_F(SVGalleyTextEmbedsTest, InsertedObjectsAreFoundWithTheirValues)
{
    Insert(*text, u"abcdef");
    const memory_ref record = text->InsertEmbeddedRef(Named(7, 41, 42), SVPositionSpec(2));
    ASSERT_NE(record, nullptr);
    text->InsertEmbeddedRef(SVEmbeddedRef(4, 0, 0), SVPositionSpec(6));
    EXPECT_EQ(TextOf(*text), u"ab[]cd[]ef");

    const auto* raw = static_cast<const gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    EXPECT_EQ(raw->type_flags & gal_embed_type_mask, gal_embed_data_block);
    EXPECT_EQ(raw->refcon, 41);
    EXPECT_EQ(raw->width, 20);
    EXPECT_EQ(raw->height, 10);
    EXPECT_EQ(raw->descent, 2);
    EXPECT_EQ(raw->type_flags & gal_embed_copy_record, 0);

    for (int offset : {2, 3}) {
        const SVEmbeddedRef at = text->GetEmbeddedRef(offset);
        EXPECT_EQ(at.GetKind(), 7);
        EXPECT_EQ(at.GetFirstValue(), 41);
        EXPECT_EQ(at.GetSecondValue(), 42);
        EXPECT_EQ(at.GetRecord(), record);
    }
    EXPECT_EQ(text->GetEmbeddedRef(1).GetKind(), 0);
    EXPECT_EQ(text->GetEmbeddedRef(10).GetKind(), 0);
    EXPECT_EQ(text->GetEmbedRecordAt(10), nullptr);
    EXPECT_EQ(text->GetEmbedRecordAt(-1), nullptr);
    EXPECT_EQ(text->GetEmbedRecordAt(3), record);

    // A copy of the text copies the record when asked to.
    const memory_ref copied = text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(0), true, false);
    EXPECT_NE(static_cast<const gal_embed_rec*>(gal_get_memory_record(copied, 0, false))->type_flags &
                  gal_embed_copy_record,
              0);
}

TEST_F(SVGalleyTextEmbedsTest, SearchesAndVisitsFollowKindRefconAndDirection)
{
    Insert(*text, u"0123456789");
    text->InsertEmbeddedRef(SVEmbeddedRef(4, 0, 0), SVPositionSpec(8));
    text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 99), SVPositionSpec(5));
    text->InsertEmbeddedRef(SVEmbeddedRef(4, 0, 0), SVPositionSpec(1));
    // "0[]1234[]567[]89": objects at 1 (kind 4), 7 (kind 7, style refcon 99), 12 (kind 4).
    ASSERT_EQ(TextOf(*text), u"0[]1234[]567[]89");

    int offset = 0;
    EXPECT_EQ(text->FindEmbeddedRef(offset, 4).GetKind(), 4);
    EXPECT_EQ(offset, 1);
    offset = 2; // inside the first object: the search goes on after it
    EXPECT_EQ(text->FindEmbeddedRef(offset, kEmbeddedAny).GetKind(), 7);
    EXPECT_EQ(offset, 7);
    offset = 2;
    EXPECT_EQ(text->FindEmbeddedRef(offset, 4).GetKind(), 4);
    EXPECT_EQ(offset, 12);
    offset = 0;
    EXPECT_EQ(text->FindNextEmbeddedRef(offset, kEmbeddedAny, 99).GetKind(), 7);
    EXPECT_EQ(offset, 7);
    offset = 0;
    EXPECT_EQ(text->FindNextEmbeddedRef(offset, 4, 99).GetKind(), 0);
    EXPECT_EQ(offset, text->GetTextSize());
    offset = 13;
    EXPECT_FALSE(text->FindEmbeddedRef(offset, kEmbeddedAny).IsValid());
    EXPECT_EQ(offset, text->GetTextSize());

    using Seen = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Visit(0, {0, 16}), (Seen{{4, 1}, {7, 7}, {4, 12}}));
    EXPECT_EQ(Visit(1, {0, 16}), (Seen{{4, 12}, {7, 7}, {4, 1}}));
    EXPECT_EQ(Visit(0, {16, 0}, 2), (Seen{{4, 1}, {7, 7}}));
    EXPECT_EQ(Visit(1, {2, 13}), (Seen{{4, 12}, {7, 7}})) << "objects that start before the range are not in it";
    EXPECT_EQ(Visit(0, {-5, 500}).size(), 3u);
    EXPECT_TRUE(Visit(2, {0, 16}).empty());

    // A visitor that deletes the objects it meets.
    int visits = 0;
    text->VisitEmbeddedRefs(0, {0, 16}, [&](SVEmbeddedRef&, int at) {
        ++visits;
        text->DeleteText(SVRangeSpec(at, at + 2), 0);
    });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(TextOf(*text), u"0123456789");
}

// Two roads to one answer: a visit finds, in either direction, the objects that start in the
// range as a walk over every offset of the text finds them, with objects side by side, at both
// ends of the text, among styled runs, and ranges that start or end inside an object.
TEST_F(SVGalleyTextEmbedsTest, AVisitFindsTheObjectsAWalkOverEveryOffsetFinds)
{
    InsertObjectsAmongStyledRuns();
    const int size = text->GetTextSize();
    std::vector<std::pair<int, int>> starts;
    for (int at = 0; at < size; ++at) {
        const memory_ref record = text->GetEmbedRecordAt(at);
        if (record && (at == 0 || text->GetEmbedRecordAt(at - 1) != record))
            starts.emplace_back(text->GetEmbeddedRef(at).GetKind(), at);
    }
    ASSERT_EQ(starts.size(), 6u);
    for (int from = -1; from <= size + 1; ++from) {
        for (int to = from; to <= size + 1; to += 3) {
            std::vector<std::pair<int, int>> expected;
            for (const auto& start : starts) {
                if (start.second >= std::max(from, 0) && start.second < to)
                    expected.push_back(start);
            }
            EXPECT_EQ(Visit(0, {from, to}), expected) << from << ".." << to;
            const std::vector<std::pair<int, int>> backwards(expected.rbegin(), expected.rend());
            EXPECT_EQ(Visit(1, {from, to}), backwards) << from << ".." << to;
        }
    }
}

// The look at one format against the walk for objects: no object is found where the format is
// no object's, over objects side by side, at both ends, among styled runs and past the ends.
TEST_F(SVGalleyTextEmbedsTest, NoObjectIsFoundWhereTheFormatIsNoObjects)
{
    InsertObjectsAmongStyledRuns();
    const int size = text->GetTextSize();
    int objects = 0;
    for (int at = -1; at <= size + 1; ++at) {
        const bool found = text->GetEmbedRecordAt(at) != nullptr;
        EXPECT_EQ(text->HasObjectFormatAt(at), found) << at;
        objects += found ? 1 : 0;
    }
    EXPECT_EQ(objects, 12);
}

// The look at a range's runs against the look at each of its formats and the visit: a range
// answers that it holds an object format exactly when one of its characters' formats does, and
// one that holds none is visited without finding an object, over every range of objects side by
// side, at both ends, among styled runs and past the ends.
TEST_F(SVGalleyTextEmbedsTest, ARangeWithoutObjectFormatsIsVisitedWithoutFindingAnObject)
{
    InsertObjectsAmongStyledRuns();
    const int size = text->GetTextSize();
    int plain = 0;
    for (int from = -1; from <= size + 1; ++from) {
        for (int to = -1; to <= size + 1; ++to) {
            bool any = false;
            for (int at = std::clamp(std::min(from, to), 0, size); at < std::clamp(std::max(from, to), 0, size); ++at)
                any = any || text->HasObjectFormatAt(at);
            const bool held = text->HasObjectFormatIn({from, to});
            EXPECT_EQ(held, any) << from << ".." << to;
            if (!held) {
                EXPECT_TRUE(Visit(0, {from, to}).empty()) << from << ".." << to;
                EXPECT_TRUE(Visit(1, {from, to}).empty()) << from << ".." << to;
                plain += from < to ? 1 : 0;
            }
        }
    }
    EXPECT_GT(plain, 0);
}

// Text put in place of a range is plain text wherever the range began, next to an object or
// not, and the objects outside the range stay where they were.
TEST_F(SVGalleyTextEmbedsTest, TextPutInPlaceOfARangeIsPlainText)
{
    const struct {
        int from;
        int to;
    } cases[] = {{0, 0}, {0, 2}, {0, 3}, {2, 2}, {2, 4}, {3, 4}, {4, 4}, {4, 6}, {6, 8}, {7, 9}, {8, 9}, {9, 9}, {9, 11}, {11, 11}, {0, 11}};
    for (const auto& c : cases) {
        auto fresh = std::make_shared<SVGalleyText>();
        Insert(*fresh, u"abcde");
        // Objects at the start, inside and at the end: "[]ab[]cde[]", each two units.
        for (const int at : {5, 2, 0})
            fresh->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(at));
        std::vector<int> before;
        for (int at = 0; at < fresh->GetTextSize(); ++at)
            before.push_back(fresh->GetEmbeddedRef(at).GetKind());
        fresh->SetText("xy", SVRangeSpec(c.from, c.to), false, false);
        std::vector<int> expected(before.begin(), before.begin() + c.from);
        expected.insert(expected.end(), {0, 0});
        expected.insert(expected.end(), before.begin() + c.to, before.end());
        std::vector<int> after;
        for (int at = 0; at < fresh->GetTextSize(); ++at)
            after.push_back(fresh->GetEmbeddedRef(at).GetKind());
        EXPECT_EQ(after, expected) << c.from << ".." << c.to;
        EXPECT_FALSE(fresh->HasObjectFormatAt(c.from)) << c.from << ".." << c.to;
    }
}

// Text appended to a text emptied of the object it began with is plain text, as text put in
// place of the object is.
TEST_F(SVGalleyTextEmbedsTest, TextAppendedAfterAnEmptiedObjectIsPlainText)
{
    Insert(*text, u"abc");
    text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(0));
    text->SetText("", SVRangeSpec(0, text->GetTextSize()), false, false);
    ASSERT_EQ(text->GetTextSize(), 0);
    text->AppendTextAtEnd(std::u16string_view(u"xy"));
    EXPECT_EQ(TextOf(*text), u"xy");
    for (int offset = 0; offset < text->GetTextSize(); ++offset) {
        EXPECT_EQ(text->GetEmbeddedRef(offset).GetKind(), 0) << offset;
        EXPECT_FALSE(text->HasObjectFormatAt(offset)) << offset;
    }
}

TEST_F(SVGalleyTextEmbedsTest, InsertingAtTheSelectionReplacesIt)
{
    Insert(*text, u"abcdef");
    Select(*text, 1, 3);
    text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(1));
    EXPECT_EQ(TextOf(*text), u"a[]bcdef") << "InsertEmbeddedRef leaves the selection's text";

    Select(*text, 3, 5);
    text->InsertEmbeddedRefAtSelection(SVEmbeddedRef(7, 0, 0));
    EXPECT_EQ(TextOf(*text), u"a[][]def");

    // A position after the selection moves with the deletion.
    Select(*text, 0, 1);
    text->InsertEmbeddedRefAt(SVEmbeddedRef(4, 0, 0), SVPositionSpec(6));
    EXPECT_EQ(TextOf(*text), u"[][]d[]ef");
    EXPECT_EQ(text->GetEmbeddedRef(5).GetKind(), 4);
}

TEST_F(SVGalleyTextEmbedsTest, ALinkedTextGetsTheObjectToo)
{
    auto linked = std::make_shared<SVGalleyText>();
    Insert(*text, u"xy");
    Insert(*linked, u"xy");
    text->SetLinkedText(linked);
    text->InsertEmbeddedRef(SVEmbeddedRef(7, 5, 6), SVPositionSpec(1));
    EXPECT_EQ(TextOf(*linked), u"x[]y");
    EXPECT_EQ(linked->GetEmbeddedRef(1).GetFirstValue(), 5);
    text->SetLinkedText(nullptr);
}

TEST_F(SVGalleyTextEmbedsTest, ReadingTextExpandsOrDropsObjects)
{
    SVEmbeddedRef::SetKindReader(7, [](memory_ref record) { return std::make_unique<Named>(record); });
    Insert(*text, u"ab");
    text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(1));
    // Kind 6 has no reader: it reads as the base.
    text->InsertEmbeddedRef(SVEmbeddedRef(6, 0, 0), SVPositionSpec(4));
    const SVDocumentRangeSpec all;
    EXPECT_EQ(text->GetText(all, 0, 0, 0, 0), "a[]b[]");
    EXPECT_EQ(text->GetText(all, 0, 1, 0, 0), "ab");
    EXPECT_EQ(text->GetText(all, 0, 0, 0, 1), "a<0>bhidden");
    EXPECT_EQ(text->GetText(all, 0, 1, 0, 3), "a<2>bhidden");
    // Half an object: only the one whose first character is read expands.
    EXPECT_EQ(text->GetText(SVRangeSpec(2, 5), 0, 0, 0, 1), "bhidden");
    SVEmbeddedRef::SetKindReader(7, nullptr);
    EXPECT_EQ(text->GetText(all, 0, 0, 0, 1), "ahiddenbhidden");
    // Kind 4, the omitted scene, has its reader from the engine's start-up: it reads "omitted" in
    // form 0 and the base's "hidden" in form 2.
    text->InsertEmbeddedRef(SVEmbeddedRef(4, 0, 0), SVPositionSpec(0));
    EXPECT_EQ(text->GetText(SVRangeSpec(0, 2), 0, 0, 0, 1), "omitted");
    EXPECT_EQ(text->GetText(SVRangeSpec(0, 2), 0, 0, 0, 3), "hidden");
}

TEST_F(SVGalleyTextEmbedsTest, TextPutInPlaceOfAnObjectIsPlainText)
{
    struct Case {
        const char* what;
        int start;
        int end;
        std::u16string after;
    };
    for (const Case& c : std::vector<Case>{{"the whole text", 0, 5, u"xy"},
                                           {"the object and a character after it", 0, 3, u"xybc"},
                                           {"the object alone", 0, 2, u"xyabc"}}) {
        text = std::make_shared<SVGalleyText>();
        Insert(*text, u"abc");
        text->InsertEmbeddedRef(SVEmbeddedRef(7, 0, 0), SVPositionSpec(0));
        ASSERT_EQ(TextOf(*text), u"[]abc") << c.what;
        text->SetText("xy", SVRangeSpec(c.start, c.end), false, false);
        EXPECT_EQ(TextOf(*text), c.after) << c.what;
        for (int offset = 0; offset < text->GetTextSize(); ++offset)
            EXPECT_EQ(text->GetEmbeddedRef(offset).GetKind(), 0) << c.what << " at " << offset;
    }
}

TEST_F(SVGalleyTextEmbedsTest, PicturesRegisterTheirDataForTheTextAndTheProcess)
{
    SVLinkedDataRegistry& registry = SVLinkedDataRegistry::GetInstance();
    const SVUUID id = SVUUID::Generate();
    std::weak_ptr<SVLinkedDataBase> item = registry.Add(id, std::make_shared<Picture>());
    SVEmbeddedData picture(kEmbeddedImage, 0, 0);
    picture.SetDataId(id);

    Insert(*text, u"ab");
    const memory_ref record = text->InsertEmbeddedRef(picture, SVPositionSpec(1));
    EXPECT_EQ(registry.CountUses(text->GetUUID(), id), 1);
    EXPECT_EQ(registry.CountUses(SVEmbeddedData::GetProcessOwner(), id), 1);
    EXPECT_EQ(SVEmbeddedData(record).GetDataId(), id);

    const gal_embed_rec& raw = *static_cast<const gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    text->UnregisterEmbeddedData(raw);
    EXPECT_EQ(registry.CountUses(text->GetUUID(), id), 0);
    text->RegisterEmbeddedData(raw);
    EXPECT_EQ(registry.GetUseCount(id), 3);

    // The text's uses end with it; the process keeps its own.
    const SVUUID owner = text->GetUUID();
    text.reset();
    EXPECT_EQ(registry.CountUses(owner, id), 0);
    EXPECT_EQ(registry.GetUseCount(id), 2);
    EXPECT_FALSE(item.expired());
}

TEST_F(SVGalleyTextEmbedsTest, AnObjectSurvivesTheTextsStreamForm)
{
    const SVUUID id = SVUUID::Generate();
    SVEmbeddedData picture(kEmbeddedImage, 3, 0);
    picture.SetDataId(id);
    Insert(*text, u"one two");
    text->InsertEmbeddedRef(picture, SVPositionSpec(3));
    text->InsertEmbeddedRef(SVEmbeddedRef(7, -8, 9), SVPositionSpec(0));

    SVMemObject bytes;
    {
        SVOStream out(bytes);
        text->Write(out);
    }
    SVGalleyText back;
    {
        SVIStream in(bytes);
        back.Read(in);
    }
    EXPECT_EQ(TextOf(back), u"[]one[] two");
    const SVEmbeddedData read(back.GetEmbedRecordAt(5));
    EXPECT_EQ(read.GetKind(), kEmbeddedImage);
    EXPECT_EQ(read.GetFirstValue(), 3);
    EXPECT_EQ(read.GetDataId(), id);
    const SVEmbeddedRef first = back.GetEmbeddedRef(0);
    EXPECT_EQ(first.GetKind(), 7);
    EXPECT_EQ(first.GetFirstValue(), -8);
    EXPECT_EQ(first.GetSecondValue(), 9);
    EXPECT_EQ(back.GetText(SVDocumentRangeSpec(), 0, 1, 0, 0), "one two");
}

} // namespace
