/*
 * Runs the engine's format procedures against real documents, partly by calling them directly and
 * partly through the edits, pastes, undos and sheet changes that trigger them. IdentityText owns
 * the document and reads or sets paragraph identities through engine calls, so a test can compare
 * three things: the text, the identity stored in each format, and the set of registered identities
 * the wrapper keeps. That set has to follow the formats as they come and go, which is why most
 * cases check both the format and the registration. The last tests leave identities and cover
 * sheet spacing and the typing format.
 */
#include "model/galleytext/procs/SVFormatProcs.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// A list of one range.
memory_ref RangeList(int64_t start, int64_t end)
{
    // The block belongs to the caller, who releases it with gal_dispose_memory once the engine
    // call that takes it has returned.
    memory_ref list = gal_alloc_memory(GalleyEngine::GetMemoryManager(), sizeof(gal_select_pair), 1, 0, true);
    *static_cast<gal_select_pair*>(gal_get_memory_record(list, 0, false)) = {start, end};
    return list;
}

// A text of paragraphs over a real engine document, with the paragraph identities at hand.
class IdentityText {
public:
    // The default text has 14 units, with paragraphs starting at 0, 4 and 8; the offsets written
    // out in the tests below rely on this.
    explicit IdentityText(const std::u16string& text = u"one\rtwo\rthree\r")
    {
        gal_insert(ref(), text.data(), int64_t(text.size()), 0, gal_insert_data, 0, 0);
    }

    memory_ref ref() const { return mText.GetGalleyRef(); }
    SVGalleyWrapper& wrapper() { return mText; }
    galley_rec* doc() { return static_cast<galley_rec*>(gal_get_memory_record(ref(), 0, false)); }

    // Offsets where the paragraphs start.
    std::vector<int64_t> paragraphStarts()
    {
        // Offset 0 is a start even in an empty text, so the result has at least one entry.
        std::vector<int64_t> starts{0};
        const std::u16string all = text();
        // The last unit is left out, because a break there ends the final paragraph and starts
        // none. In the default text the breaks at 3 and 7 give the starts 4 and 8, while the one
        // at 13 gives nothing.
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i] == u'\r')
                starts.push_back(int64_t(i) + 1);
        return starts;
    }

    std::u16string text()
    {
        memory_ref ranges = RangeList(0, mText.GetTextSize());
        memory_ref units = gal_copy_text(ref(), ranges, 0);
        // The units are copied into the string while the block is locked, and only then are the
        // copy and the range list released.
        std::u16string all(static_cast<const char16_t*>(gal_lock_memory(units)), size_t(gal_get_memory_size(units)));
        gal_unlock_memory(units);
        gal_dispose_memory(units);
        gal_dispose_memory(ranges);
        return all;
    }

    SVUUID identityAt(int64_t offset)
    {
        galley_rec* record = static_cast<galley_rec*>(gal_lock_memory(ref()));
        // The identity is copied out before the unlocks, since the format it comes from lies in
        // the document's own list. That list is reached through the record, so pars has to be
        // unlocked before the document itself.
        const SVUUID id = SVGalleyWrapper::GetParagraphID(*gal_par_info_at(record, offset));
        gal_unlock_memory(record->pars);
        gal_unlock_memory(ref());
        return id;
    }

    std::vector<SVUUID> identities()
    {
        std::vector<SVUUID> ids;
        for (int64_t start : paragraphStarts())
            ids.push_back(identityAt(start));
        return ids;
    }

    // Gives the paragraph at an offset the identity through the engine's format change.
    void setIdentity(int64_t offset, const SVUUID& id)
    {
        par_info value{};
        par_info mask{};
        SVGalleyWrapper::SetParagraphID(value, id);
        // The mask picks the fields the change touches. The identity is held in par_values8, so
        // that whole array is masked in, and the rest of the format stays as it was because its
        // mask is zero.
        std::fill(std::begin(mask.par_values8), std::end(mask.par_values8), int16_t(-1));
        // An empty range is enough: a paragraph change applies to the whole paragraph around the
        // offset.
        const gal_select_pair range{offset, offset};
        gal_set_par_info(ref(), &range, &value, &mask, 0);
    }

    // A fresh identity for every paragraph.
    std::vector<SVUUID> identifyAll()
    {
        for (int64_t start : paragraphStarts())
            setIdentity(start, SVUUID::Generate());
        // Read back from the engine rather than collected in the loop, so the result is what the
        // formats really hold after the changes.
        return identities();
    }

    void setJustification(int64_t offset, int16_t justification)
    {
        par_info value{};
        par_info mask{};
        // The value carries no identity and the mask does not select one, so this is the plain
        // format change that must leave the identity alone.
        value.justification = justification;
        mask.justification = -1;
        const gal_select_pair range{offset, offset};
        gal_set_par_info(ref(), &range, &value, &mask, 0);
    }

private:
    SVGalleyWrapper mText;
};

// An empty list passes, so callers check the number of identities first. A duplicate shows up as a
// failed insert into the set.
bool AllDistinctAndSet(const std::vector<SVUUID>& ids)
{
    std::set<std::string> seen;
    for (const SVUUID& id : ids)
        if (id.is_nil() || !seen.insert(id.ToString()).second)
            return false;
    return true;
}

class SVFormatProcsTest : public GalleyEngineFixture {};

// The procedure is called directly with each reason. It registers the identity only when the
// reason is one that adds a format and the list handed over is the document's own pars; failing
// either leaves the set alone. In all these cases the identity in the format stays as given,
// because no format of the text uses it yet.
TEST_F(SVFormatProcsTest, DuplicateRegistersForTheReasonsThatAddAFormatOfTheText)
{
    struct Case {
        int64_t reason;
        bool ownList;
        bool registered;
    };
    const Case cases[] = {
        {1, true, true},    // the text's lists replaced by copies (undo of a format change)
        {1, false, false},  // a copy of the lists elsewhere
        {2, false, false},  // kept in an undo record
        {5, true, true},    // copied in
        {7, true, false},   // typing format
        {8, true, false},   // a new sheet
        {9, true, true},    // produced by a change
        {14, true, false},  // a new document: identities untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new text for each case, so an identity registered by one reason cannot be seen by the
        // next.
        IdentityText text;
        const SVUUID id = SVUUID::Generate();
        par_info par{};
        SVGalleyWrapper::SetParagraphID(par, id);
        // Any list other than the document's pars serves here; only which list it is matters, not
        // what it holds.
        memory_ref other = RangeList(0, 0);
        SVParDuplicateProc(nullptr, text.doc(), c.reason, c.ownList ? text.doc()->pars : other, &par);
        gal_dispose_memory(other);
        EXPECT_EQ(text.wrapper().IsParagraphIDRegistered(id), c.registered);
        EXPECT_EQ(SVGalleyWrapper::GetParagraphID(par), id);
    }
}

TEST_F(SVFormatProcsTest, ANewDocumentsParagraphHasNoIdentity)
{
    // An empty text still has one paragraph with a format. Its identity is nil, and nil must never
    // count as registered, or paragraphs without an identity would seem to share one.
    IdentityText text(u"");
    EXPECT_TRUE(text.identityAt(0).is_nil());
    EXPECT_FALSE(text.wrapper().IsParagraphIDRegistered(SVUUID::Nil()));
}

// Pasting back into the source would give two paragraphs one identity, so the pasted one is
// renewed there. In a text that does not know the identity there is no clash, and it is kept.
TEST_F(SVFormatProcsTest, APastedParagraphGetsANewIdentityOnlyWithinItsOwnText)
{
    for (const bool sameText : {true, false}) {
        SCOPED_TRACE(sameText ? "same text" : "other text");
        IdentityText source;
        IdentityText other(u"");
        const std::vector<SVUUID> before = source.identifyAll();
        memory_ref ranges = RangeList(4, 8); // "two\r"
        memory_ref copy = gal_copy(source.ref(), nullptr, ranges);
        gal_dispose_memory(ranges);
        ASSERT_NE(copy, nullptr);
        IdentityText& target = sameText ? source : other;
        gal_paste_doc(target.ref(), copy, 0, 0, 0);
        gal_dispose(copy);

        const SVUUID pasted = target.identityAt(0);
        if (sameText) {
            const std::vector<SVUUID> after = source.identities();
            ASSERT_EQ(after.size(), 4u);
            EXPECT_TRUE(AllDistinctAndSet(after));
            // The paste at offset 0 puts the new paragraph first, so the three original ones move
            // up by one place and must still have their old identities in the old order.
            EXPECT_EQ(std::vector<SVUUID>(after.begin() + 1, after.end()), before);
        } else {
            EXPECT_EQ(pasted, before[1]);
        }
        EXPECT_TRUE(target.wrapper().IsParagraphIDRegistered(pasted));
    }
}

// A pasted format whose identity the text has not registered keeps it unless a paragraph run
// uses a format carrying it: the answer is the walk over every run, whether or not a format of
// the list, used or not, carries the identity.
TEST_F(SVFormatProcsTest, APastedIdentityNotRegisteredIsReplacedOnlyWhenARunUsesIt)
{
    enum class Where { nowhere, usedFormat, unusedFormat };
    const Where cases[] = {Where::nowhere, Where::usedFormat, Where::unusedFormat};
    for (const Where where : cases) {
        SCOPED_TRACE(int(where));
        IdentityText text;
        const std::vector<SVUUID> before = text.identifyAll();
        SVUUID id = SVUUID::Generate();
        if (where == Where::usedFormat) {
            id = before[1];
            // The paragraph's run goes on using the format while the set no longer knows the
            // identity. This is the state in which the set alone would give the wrong answer and
            // the runs have to be looked at.
            text.wrapper().UnregisterParagraphID(id);
        } else if (where == Where::unusedFormat) {
            // A record no run names, as a removal not yet made leaves one.
            galley_rec* doc = text.doc();
            // Copied by value, so nothing here depends on where the records lie once the list has
            // grown.
            const par_info copy = *static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
            auto* added = static_cast<par_info*>(gal_append_memory(doc->pars, 1, false));
            *added = copy;
            // A zero use count, together with the absence of a run naming its index, makes this an
            // unused format even though it sits in the list with the identity.
            added->par_used_ctr = 0;
            SVGalleyWrapper::SetParagraphID(*added, id);
        }
        ASSERT_FALSE(text.wrapper().IsParagraphIDRegistered(id));
        // The walk over every run the answer must equal.
        galley_rec* doc = text.doc();
        const auto* runs = static_cast<const style_run*>(gal_get_memory_record(doc->par_runs, 0, false));
        const auto* formats = static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
        bool used = false;
        // The loop stops one short because the last record of par_runs closes the list and is not
        // a run of its own.
        for (int64_t i = 0; i + 1 < gal_get_memory_size(doc->par_runs); ++i)
            used = used || SVGalleyWrapper::GetParagraphID(formats[runs[i].index]) == id;
        // Checks the set-up itself: only the case built on a paragraph's own format may find the
        // identity in a run.
        EXPECT_EQ(used, where == Where::usedFormat);

        par_info par = formats[0];
        SVGalleyWrapper::SetParagraphID(par, id);
        SVParDuplicateProc(nullptr, doc, 6, doc->pars, &par);
        // The identity survives exactly when no run uses it. A replaced one must be a real
        // identity, not nil, which the next check covers.
        EXPECT_EQ(SVGalleyWrapper::GetParagraphID(par) == id, !used);
        EXPECT_FALSE(SVGalleyWrapper::GetParagraphID(par).is_nil());
    }
}

// The identities must come back with the text, and be registered again, although the deletion took
// the formats that carried them out of use.
TEST_F(SVFormatProcsTest, UndoingADeletionPutsBackTheIdentitiesTheParagraphsHad)
{
    const gal_select_pair deletions[] = {
        {4, 8},  // the whole second paragraph
        {2, 6},  // the end of the first into the second: the two merge
        {0, 14}, // everything
    };
    for (const gal_select_pair& deleted : deletions) {
        SCOPED_TRACE(deleted.start * 100 + deleted.end);
        IdentityText text;
        const std::vector<SVUUID> before = text.identifyAll();
        memory_ref ranges = RangeList(deleted.start, deleted.end);
        // The undo record must be made before the deletion, while the text and formats it has to
        // bring back are still there.
        memory_ref undo = gal_prepare_undo(text.ref(), 3, ranges);
        ASSERT_NE(undo, nullptr);
        gal_delete(text.ref(), &deleted, 0);
        gal_dispose_memory(ranges);

        EXPECT_EQ(gal_undo(text.ref(), undo, 0, 0), nullptr);
        gal_dispose_undo(undo);
        EXPECT_EQ(text.text(), u"one\rtwo\rthree\r");
        EXPECT_EQ(text.identities(), before);
        for (const SVUUID& id : before)
            EXPECT_TRUE(text.wrapper().IsParagraphIDRegistered(id));
    }
}

// Follows one paragraph through a change of identity, a change without one and its deletion, using
// only engine edits, so the procedures run in the order the engine calls them.
TEST_F(SVFormatProcsTest, TheIdentitySetFollowsTheFormatsTheEngineAddsAndRemoves)
{
    IdentityText text;
    const SVUUID first = SVUUID::Generate();
    text.setIdentity(0, first);
    EXPECT_TRUE(text.wrapper().IsParagraphIDRegistered(first));

    // A change that brings no identity keeps the paragraph's, and it stays registered although
    // the old format goes after the new one came.
    text.setJustification(0, 1);
    EXPECT_EQ(text.identityAt(0), first);
    EXPECT_TRUE(text.wrapper().IsParagraphIDRegistered(first));

    const SVUUID second = SVUUID::Generate();
    text.setIdentity(0, second);
    // No format carries the first identity once the second has replaced it, so it has to leave the
    // set; otherwise a later paste of it would be taken for a duplicate.
    EXPECT_FALSE(text.wrapper().IsParagraphIDRegistered(first));
    EXPECT_TRUE(text.wrapper().IsParagraphIDRegistered(second));

    // Covers "one" and its break, the whole paragraph, so its format falls out of use and its
    // identity goes with it.
    const gal_select_pair paragraph{0, 4};
    gal_delete(text.ref(), &paragraph, 0);
    EXPECT_FALSE(text.wrapper().IsParagraphIDRegistered(second));
}

// A format that goes leaves its identity registered exactly while another used format of the
// list carries it, wherever that one lies (before or after it, or only itself for a format given
// from outside the list), as a walk over every format finds.
TEST_F(SVFormatProcsTest, AFormatThatGoesLeavesItsIdentityRegisteredWhileAnotherUsedFormatCarriesIt)
{
    constexpr int kFormats = 5;
    struct Case {
        int carries[kFormats]; // 1 carries the identity, 2 carries it and is used
    };
    // Take {1, 2, 0, 0, 0}. If the first goes, the second is used and keeps the identity
    // registered. If the second goes from the list, only an unused format is left and the identity
    // is dropped. If a copy of the second goes, the one in the list still counts and the identity
    // stays.
    const Case cases[] = {
        {{1, 2, 0, 0, 0}}, {{2, 1, 0, 0, 0}}, {{1, 1, 0, 2, 0}}, {{2, 0, 0, 0, 1}}, {{1, 0, 1, 0, 1}},
        {{2, 2, 2, 2, 2}}, {{0, 0, 1, 0, 0}}, {{0, 0, 2, 0, 0}}, {{1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int gone = 0; gone < kFormats; ++gone) {
            // A format with another identity says nothing about this one, so only carriers are
            // removed.
            if (c.carries[gone] == 0)
                continue;
            for (const bool fromList : {true, false}) {
                SCOPED_TRACE(std::to_string(gone) + (fromList ? " in the list" : " a copy"));
                IdentityText text;
                galley_rec* doc = text.doc();
                // The size before the test formats are added: it is the index of the first of
                // them, and the size the list is cut back to afterwards.
                const int64_t before = gal_get_memory_size(doc->pars);
                const SVUUID id = SVUUID::Generate();
                for (int i = 0; i < kFormats; ++i) {
                    par_info format = *static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
                    // The formats that do not carry the identity get one of their own each, so
                    // they cannot match by accident.
                    SVGalleyWrapper::SetParagraphID(format, c.carries[i] ? id : SVUUID::Generate());
                    format.par_used_ctr = c.carries[i] == 2 ? 1 : 0;
                    *static_cast<par_info*>(gal_append_memory(doc->pars, 1, false)) = format;
                    gal_unlock_memory(doc->pars);
                }
                // Fetched only after the last append, so the pointer stays good for the call
                // below.
                auto* const list = static_cast<par_info*>(gal_get_memory_record(doc->pars, before, false));
                par_info copy = list[gone];
                bool carried = false;
                for (int i = 0; i < kFormats; ++i)
                    carried |= (i != gone || !fromList) && c.carries[i] == 2;
                // The formats were put into the list by hand, without the procedures that would
                // have registered the identity, so it is registered here for the deletion to act
                // on.
                text.wrapper().RegisterParagraphID(id);
                SVParDeleteProc(doc, 10, doc->pars, fromList ? &list[gone] : &copy);
                EXPECT_EQ(text.wrapper().IsParagraphIDRegistered(id), carried);
                // The list was changed without the engine knowing. Its old size is restored and
                // the format index dropped, so that the text is destroyed with only the formats it
                // began with.
                gal_set_memory_size(doc->pars, before);
                gal_forget_format_index(doc);
            }
        }
    }
}

// Works on two loose formats, so the result depends on nothing but the pair: a nil identity in the
// new format is filled from the old one, and an identity already there wins.
TEST_F(SVFormatProcsTest, AlterKeepsTheOldIdentityOnlyWhenTheNewFormatHasNone)
{
    IdentityText text;
    const SVUUID oldId = SVUUID::Generate();
    for (const bool newHasOne : {false, true}) {
        SCOPED_TRACE(newHasOne);
        par_info oldPar{};
        par_info newPar{};
        SVGalleyWrapper::SetParagraphID(oldPar, oldId);
        const SVUUID newId = newHasOne ? SVUUID::Generate() : SVUUID::Nil();
        SVGalleyWrapper::SetParagraphID(newPar, newId);
        SVParAlterProc(text.doc(), &oldPar, &newPar, nullptr);
        EXPECT_EQ(SVGalleyWrapper::GetParagraphID(newPar), newHasOne ? newId : oldId);
    }
}

TEST_F(SVFormatProcsTest, ASheetAppliedByNumberGivesEachParagraphAnIdentityOfItsOwn)
{
    // 19 units with paragraphs at 0, 4, 8 and 14. Only the first and third are given an identity,
    // so one call meets both kinds.
    IdentityText text(u"one\rtwo\rthree\rfour\r");
    const SVUUID first = SVUUID::Generate();
    const SVUUID third = SVUUID::Generate();
    text.setIdentity(0, first);
    text.setIdentity(8, third);
    par_info sheet{};
    sheet.spacing_before = 12;
    const int64_t id = gal_add_par_style(text.ref(), &sheet);
    const gal_select_pair all{0, 19};
    // One sheet goes to four paragraphs at once. Were the identity taken from the sheet's format,
    // they would all share it; it has to be decided for each paragraph.
    gal_apply_par_style_number(text.ref(), &all, id, 0);

    // The paragraphs that had one keep theirs; the two without get one each.
    const std::vector<SVUUID> ids = text.identities();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], first);
    EXPECT_EQ(ids[2], third);
    EXPECT_TRUE(AllDistinctAndSet(ids));
    for (const SVUUID& each : ids)
        EXPECT_TRUE(text.wrapper().IsParagraphIDRegistered(each));

    // The copy about to be applied gets one only when it has none.
    const SVUUID kept = SVUUID::Generate();
    for (const bool identified : {false, true}) {
        par_info copy{};
        if (identified)
            SVGalleyWrapper::SetParagraphID(copy, kept);
        SVParAdjustProc(text.doc(), &copy);
        const SVUUID given = SVGalleyWrapper::GetParagraphID(copy);
        EXPECT_EQ(given == kept, identified);
        EXPECT_FALSE(given.is_nil());
    }
}

// The space is counted in units of pair.from and paid out in units of pair.to: 24 is 2 units of
// 12, giving 2 * 14 = 28. As 20 is no multiple of 12, the sheet's own count is used: 36 / 12 = 3,
// giving 42. A zero from leaves the space unchanged, as there is nothing to divide by.
TEST_F(SVFormatProcsTest, SheetSpacingScalesByThePairTheSheetCarries)
{
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t dependent;
        int64_t sheet;
        SVSheetSpacingPair pair;
        int64_t expected;
    };
    const Case cases[] = {
        {24, 36, {12, 14}, 28},          // whole units of u keep their count
        {20, 36, {12, 14}, 42},          // otherwise the sheet's count (36 / 12)
        {20, 40, {12, 14}, 42},          // integer division of the sheet's space
        {0, 36, {12, 14}, 0},            // no space before is 0 units
        {-24, 36, {12, 14}, -28},
        {24, 36, {-12, 14}, -28},
        {24, 36, {0, 14}, 24},           // no pair: unchanged
        {24, 36, {12, 0}, 0},
        {top - 1, 0, {1, 4}, top},       // saturated
        {std::numeric_limits<int64_t>::min(), 0, {-1, 1}, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dependent) + " " + std::to_string(c.pair.from));
        EXPECT_EQ(SheetScaledSpacing(c.dependent, c.sheet, c.pair), c.expected);

        // The pair is stored in the sheet's format beside its space before, and must come back
        // unchanged, zero and negative values included.
        par_info sheet{};
        sheet.spacing_before = c.sheet;
        SetSheetSpacingPair(sheet, c.pair);
        const SVSheetSpacingPair read = GetSheetSpacingPair(sheet);
        EXPECT_EQ(read.from, c.pair.from);
        EXPECT_EQ(read.to, c.pair.to);
    }
}

TEST_F(SVFormatProcsTest, ChangingASheetRescalesOnlyTheParagraphsThatChangedTheirSpaceBefore)
{
    IdentityText text;
    par_info sheet{};
    sheet.spacing_before = 36;
    SetSheetSpacingPair(sheet, {12, 14});
    const int64_t id = gal_add_par_style(text.ref(), &sheet);
    const gal_select_pair all{0, 14};
    gal_apply_par_style_number(text.ref(), &all, id, 0);
    // The second paragraph gets its own space before on top of the sheet, a whole number of the
    // sheet's units, so the later change has to rescale it rather than overwrite it.
    par_info value{};
    par_info mask{};
    value.spacing_before = 24;
    mask.spacing_before = -1;
    const gal_select_pair second{4, 4};
    gal_set_par_info(text.ref(), &second, &value, &mask, 0);

    // The stored definition, with the procedures it carries, changed.
    par_info changed{};
    // The change takes a complete definition, so the stored one is fetched and altered; an empty
    // par_info would lose the spacing pair and the procedures.
    ASSERT_NE(gal_find_par_info(text.ref(), id, &changed), 0);
    changed.spacing_before = 42;
    gal_change_par_style(text.ref(), id, &changed, 0);
    // Reads the space before of the paragraph at an offset through an empty range. The engine also
    // fills in a mask, which is not needed for a single paragraph.
    const auto spacingAt = [&](int64_t offset) {
        par_info read{};
        par_info mask{};
        const gal_select_pair at{offset, offset};
        gal_get_par_info(text.ref(), &at, 0, &read, &mask);
        return read.spacing_before;
    };
    EXPECT_EQ(spacingAt(0), 42); // follows the sheet
    EXPECT_EQ(spacingAt(4), 28); // 24 = 2 units of 12, now 2 units of 14
}

TEST_F(SVFormatProcsTest, TheTypingFormatLosesItsAdornmentInATextObjectsDocument)
{
    IdentityText text;
    // A document made straight from the engine, with no text object behind it, to show which part
    // of the procedure depends on one.
    memory_ref bare = gal_new(GalleyEngine::GetGlobals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
    struct Case {
        bool owned;
        int16_t adornment;
        bool hiddenOn;
        int16_t adornmentAfter;
        int64_t changed;
    };
    // The return value tells whether the style was altered. An adornment of 3 is cleared and
    // reported with a text object, but kept and not reported without one; hidden text is cleared
    // and reported in both.
    const Case cases[] = {
        {true, 3, false, 0, 1},
        {true, 0, false, 0, 0},
        {false, 3, false, 3, 0}, // no text object: the engine's default only
        {true, 0, true, 0, 1},   // the default clears hidden text
        {false, 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        galley_rec* doc = c.owned ? text.doc() : static_cast<galley_rec*>(gal_get_memory_record(bare, 0, false));
        const int64_t attributes = doc->attributes;
        // Set for every case, because the clearing of hidden text is tested under this attribute.
        doc->attributes |= gal_attr_hide_hidden;
        style_info style{};
        style.styles[29] = c.adornment;
        style.styles[10] = c.hiddenOn ? 1 : 0;
        EXPECT_EQ(SVStyleInsertProc(doc, &style), c.changed);
        EXPECT_EQ(style.styles[29], c.adornmentAfter);
        EXPECT_EQ(style.styles[10], 0);
        // The bare document is shared by several cases, so its attributes are put back after each
        // one.
        doc->attributes = attributes;
    }
    // No text object owns this document, so the test has to release it itself.
    gal_dispose(bare);
}

} // namespace
