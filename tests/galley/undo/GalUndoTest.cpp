/*
 * Exercises the undo records of the galley engine: an edit is prepared with gal_prepare_undo,
 * carried out, reversed with gal_undo and compared with snapshots of the document. The record has
 * to be prepared before the edit, since it saves what the edit is about to remove or change.
 * gal_undo answers a further record that reverses the undo, and the caller disposes of each record
 * itself. A table of single edits, a set of paragraph deletions and seeded random sequences share
 * the snapshot and typing helpers. Further tests cover the notification hook, record lifetime and
 * running out of memory.
 */
#include "galley/copying/GalCopyFixture.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// These two code units are what the literals \b and \x7f in the tests stand for; type_recorded
// chooses the undo verb by comparing keys with them.
constexpr char16_t backspace = 8;
constexpr char16_t del = 127;

// Passing -1 in place of an offset puts the keys at the current selection; the calls below that
// pass 0 or 4 name a fixed place instead.
void type(SelectionDocument& doc, const std::u16string& keys)
{
    gal_insert(doc.ref(), keys.data(), int64_t(keys.size()), -1, gal_insert_key, 0, 0);
}

// Keys typed one by one, each after preparing the typing record for it; answers the record.
memory_ref type_recorded(SelectionDocument& doc, const std::u16string& keys, memory_ref record)
{
    // The record answered for one key is handed in for the next, so a run at one place can grow a
    // single record. Callers keep only the last answer.
    for (char16_t key : keys) {
        // Verb 2 is a backspace, 4 a forward delete and 1 plain typing. The keys "\b\x7fa" would
        // thus be prepared as 2, 4 and 1.
        const int64_t verb = key == backspace ? 2 : key == del ? 4 : 1;
        // This has to come before the key is typed: afterwards the character a backspace or
        // forward delete takes away could no longer be saved.
        record = gal_prepare_undo(doc.ref(), verb, record);
        type(doc, std::u16string(1, key));
    }
    return record;
}

// Text, the format of every character and paragraph, and the selection.
struct Snapshot {
    std::u16string text;
    std::vector<CharFormat> chars;
    std::vector<std::pair<int16_t, int64_t>> pars;
    // Holds -1, -1 when the snapshot was taken without the selection.
    std::pair<int64_t, int64_t> selection;
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup when a comparison of snapshots
// fails, so it has to stay in the same namespace as Snapshot.
void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "text ";
    // Paragraph ends are shown as a bar, so the sample prints as "Abc de|Fgh ij|Kl". The cast to
    // char suits the plain ASCII texts used here.
    for (char16_t c : s.text)
        *out << (c == u'\r' ? '|' : char(c));
    *out << " selection " << s.selection.first << "-" << s.selection.second << " slots";
    for (const CharFormat& f : s.chars) {
        *out << ' ';
        // Each character gets four columns, a digit for a slot that is set and a dot for one that
        // is not: slots 0 and 2 alone print as "0.2.".
        for (int k = 0; k < 4; ++k)
            *out << (f.slots[size_t(k)] ? char('0' + k) : '.');
    }
    *out << " pars";
    for (const auto& p : s.pars)
        *out << ' ' << p.first << '/' << p.second;
}

// Without the selection both snapshots hold the same -1, -1 pair, so they can be equal even though
// an edit and its redo leave the caret in different places. Compare such a snapshot with another
// taken the same way.
Snapshot snapshot(SelectionDocument& doc, bool with_selection = true)
{
    return {doc.text(), char_formats(doc.ref()), par_formats(doc.ref()),
        with_selection ? doc.range() : std::pair<int64_t, int64_t>{-1, -1}};
}

// "Abc de\rFgh ij\rKl" with four character formats and a centred, indented middle paragraph.
void format_sample(SelectionDocument& doc)
{
    // Offsets count the paragraph ends: "Abc de\r" fills 0 to 7, "Fgh ij\r" 7 to 14 and "Kl" 14 to
    // 16. The third style runs from 5 to 8, across the first paragraph end into the "F"; the
    // characters left alone supply the fourth format.
    doc.format_as(1, 3, doc.style_with(0));
    doc.format_as(3, 5, doc.style_with(1));
    doc.format_as(5, 8, doc.style_with(2));
    par_info middle = doc.plain_par();
    middle.justification = 1;
    middle.left_indent = 36;
    // The range 7 to 9 covers just "Fg", yet the format applies to the whole paragraph that holds
    // it.
    doc.format_pars_as(7, 9, middle);
}

const std::u16string sample = u"Abc de\rFgh ij\rKl";

struct UndoPhase {
    void* data;
    int64_t phase;
};
// The list is static because record_phase is a free function with no test object to write to. It
// lives for the whole process, so a test that installs the hook clears it first.
std::vector<UndoPhase>& phases()
{
    static std::vector<UndoPhase> calls;
    return calls;
}
void record_phase(galley_rec*, void* data, int64_t phase) { phases().push_back({data, phase}); }

// The undo of a typing record answers verb -1, and undoing that one answers 1 again: the sign
// flips with each reversal.
TEST(GalUndoTest, TypingAtOnePlaceIsOneRecordAndAMovedCaretStartsAFreshOne)
{
    SelectionDocument doc(u"");
    memory_ref record = type_recorded(doc, u"abc", nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(gal_get_undo_verb(record), 1);
    EXPECT_EQ(galley_record<gal_undo_rec>(record)->begin, 0);
    EXPECT_EQ(galley_record<gal_undo_rec>(record)->end, 3);

    // The third argument, 1, asks for a record that reverses this undo; with 0 the answer is null,
    // as the table test checks.
    memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
    EXPECT_EQ(doc.text(), u"");
    EXPECT_EQ(gal_get_undo_verb(redo), -1);
    memory_ref again = gal_undo(doc.ref(), redo, 1, 0);
    EXPECT_EQ(doc.text(), u"abc");
    EXPECT_EQ(gal_get_undo_verb(again), 1);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

    // The caret moves before the next key: the record is cleared and used again.
    gal_set_selection(doc.ref(), 1, 1, 0, 0);
    // The same pointer comes back, now covering 1 to 2 instead of 0 to 3. The record must
    // therefore be disposed of once, not once for each prepare.
    EXPECT_EQ(type_recorded(doc, u"x", record), record);
    EXPECT_EQ(galley_record<gal_undo_rec>(record)->begin, 1);
    EXPECT_EQ(galley_record<gal_undo_rec>(record)->end, 2);
    for (memory_ref r : {record, redo, again})
        gal_dispose_undo(r);
}

// A key that can remove nothing must neither create a record nor touch the one passed in, so that
// a caller's typing record survives it.
TEST(GalUndoTest, BackspaceAtTheStartAnswersTheGivenRecordUnchanged)
{
    SelectionDocument doc(u"abc");
    doc->hooks.undo_notify = record_phase;
    phases().clear();
    doc.set_caret(0);
    EXPECT_EQ(gal_prepare_undo(doc.ref(), 2, nullptr), nullptr);
    doc.set_caret(3);
    memory_ref record = gal_prepare_undo(doc.ref(), 1, nullptr);
    // A copy of the record's contents, not of the reference, so that the comparison below notices
    // a field changed in place.
    const gal_undo_rec before = *galley_record<gal_undo_rec>(record);
    doc.set_caret(0);
    EXPECT_EQ(gal_prepare_undo(doc.ref(), 2, record), record);
    doc.set_caret(3);
    // The caret stands at 3, the end of "abc", where a forward delete has nothing to remove.
    EXPECT_EQ(gal_prepare_undo(doc.ref(), 4, record), record);
    EXPECT_EQ(std::memcmp(&before, galley_record<gal_undo_rec>(record), sizeof(before)), 0);
    // The single call comes from the typing record prepared at offset 3; the three prepares that
    // had nothing to do did not reach the hook.
    EXPECT_EQ(phases().size(), 1u);
    gal_dispose_undo(record);
}

TEST(GalUndoTest, BackspaceOverThreeFormatsComesBackInOrder)
{
    SelectionDocument doc(sample);
    format_sample(doc);
    // From offset 6 the four backspaces take "e", "d", the space and "c", in that order, so the
    // saved text has to be put together back to front. The characters lie in three styles: "e" in
    // the third, "d" and the space in the second, "c" in the first.
    doc.set_caret(6);
    const Snapshot original = snapshot(doc);
    memory_ref record = type_recorded(doc, u"\b\b\b\b", nullptr);
    EXPECT_EQ(doc.text(), u"Ab\rFgh ij\rKl");
    EXPECT_EQ(gal_get_memory_size(galley_record<gal_undo_rec>(record)->removed_chars), 4);
    memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
    EXPECT_EQ(snapshot(doc), original);
    EXPECT_EQ(gal_get_undo_verb(redo), -2);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    gal_dispose_undo(record);
    gal_dispose_undo(redo);
}

TEST(GalUndoTest, UndoingAPasteBringsBackWhatItReplacedAndItsRedoPastesAgain)
{
    SelectionDocument doc(u"hello world");
    // "world" gets a format of its own, so the undo has to bring back formatting as well as
    // letters.
    doc.format_as(6, 11, doc.style_with(0));
    OwnedDocument pasted(gal_new_default(doc.globals()));
    gal_insert(pasted.get(), u"there", 5, 0, gal_insert_data, 0, 0);
    doc.select(6, 11);
    const Snapshot original = snapshot(doc);

    // For verb 5 the data argument is the document about to be pasted, and it must be the one that
    // gal_paste_doc then receives.
    memory_ref record = gal_prepare_undo(doc.ref(), 5, pasted.get());
    gal_paste_doc(doc.ref(), pasted.get(), -1, 0, 0);
    // Taken without the selection, because after the redo only text and formats are compared.
    const Snapshot edited = snapshot(doc, false);
    EXPECT_EQ(edited.text, u"hello there");
    memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
    EXPECT_EQ(snapshot(doc), original);
    EXPECT_EQ(gal_get_undo_verb(redo), -5);
    memory_ref again = gal_undo(doc.ref(), redo, 1, 0);
    EXPECT_EQ(snapshot(doc, false), edited);
    EXPECT_EQ(gal_get_undo_verb(again), 5);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    for (memory_ref r : {record, redo, again})
        gal_dispose_undo(r);
}

// An edit: the selection it starts from, the record it prepares and the edit itself.
struct Edit {
    const char* name;
    std::pair<int64_t, int64_t> selection;
    // Receives the list that owns copied documents, so that one made here is still alive when run
    // pastes it. The typing entries do their whole edit here, since each key must be prepared just
    // before it is typed.
    std::function<memory_ref(SelectionDocument&, std::vector<OwnedDocument>&)> prepare;
    std::function<void(SelectionDocument&, std::vector<OwnedDocument>&)> run;
    // The verb the record answered by the undo must report. It is the prepared verb negated,
    // except that an insertion prepared with verb 13 comes back as -7.
    int64_t redo_verb;
    // Where the undo leaves the selection, when not where the edit began.
    std::pair<int64_t, int64_t> selected_after_undo{-1, -1};
};

std::vector<Edit> edits()
{
    const auto keys = [](std::u16string k) {
        // The keys are captured by value because the closure is called after edits() has returned
        // and its locals are gone.
        return [k](SelectionDocument& doc, std::vector<OwnedDocument>&) { return type_recorded(doc, k, nullptr); };
    };
    const auto nothing = [](SelectionDocument&, std::vector<OwnedDocument>&) {};
    const int64_t count = 3;
    // Offset and number of characters, matching the "QQ" inserted at 4. The array and the count
    // above are copied into the closures, so the pointers handed to gal_prepare_undo stay valid as
    // long as the Edit does.
    const int64_t at[2] = {4, 2};
    return {
        {"typing", {3, 3}, keys(u"xyz"), nothing, -1},
        {"typing over a selection", {2, 5}, keys(u"x"), nothing, -1},
        {"backspace over a paragraph end", {8, 8}, keys(u"\b\b\b"), nothing, -2},
        {"forward delete", {5, 5}, keys(u"\x7f\x7f\x7f"), nothing, -4},
        {"forward delete of the paragraph end before the centred paragraph", {6, 6}, keys(u"\x7f"), nothing, -4},
        {"backspace over a selection", {2, 9}, keys(u"\b"), nothing, -2},
        {"deleting two ranges", {0, 0},
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                return gal_prepare_undo(doc.ref(), 3, PairList(doc.globals()->manager, {{1, 4}, {6, 9}}).get());
            },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                // The later range goes first. Removing 1 to 4 before it would move the characters
                // at 6 to 9 down to 3 to 6, and the second call would delete the wrong text.
                const gal_select_pair second{6, 9};
                const gal_select_pair first{1, 4};
                gal_delete(doc.ref(), &second, 0);
                gal_delete(doc.ref(), &first, 0);
            },
            -3, {1, 9}},
        // A deletion that ends where a paragraph begins: the paragraph gets its own format back.
        {"deleting the paragraph end before the centred paragraph", {6, 7},
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) { return gal_prepare_undo(doc.ref(), 3, nullptr); },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                const gal_select_pair end{6, 7};
                gal_delete(doc.ref(), &end, 0);
            },
            -3, {6, 7}},
        {"deleting the centred paragraph", {7, 14},
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) { return gal_prepare_undo(doc.ref(), 3, nullptr); },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                // Takes "Fgh ij" together with its own paragraph end, so the paragraph's format
                // disappears from the document and has to come from the record.
                const gal_select_pair middle{7, 14};
                gal_delete(doc.ref(), &middle, 0);
            },
            -3, {7, 14}},
        {"pasting over a selection", {4, 10},
            [](SelectionDocument& doc, std::vector<OwnedDocument>& keep) {
                // Copies "Abc" and, from 12 to 15, "j", a paragraph end and "K", so the paste
                // brings several formats and a paragraph break. It replaces "de\rFgh", which holds
                // a paragraph end too.
                keep.emplace_back(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{0, 3}, {12, 15}}).get()));
                return gal_prepare_undo(doc.ref(), 5, keep.back().get());
            },
            [](SelectionDocument& doc, std::vector<OwnedDocument>& keep) { gal_paste_doc(doc.ref(), keep.back().get(), -1, 0, 0); },
            -5},
        {"inserting characters", {5, 8},
            [count](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                return gal_prepare_undo(doc.ref(), 7, const_cast<int64_t*>(&count));
            },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) { gal_insert(doc.ref(), u"XYZ", 3, -1, gal_insert_data, 0, 0); },
            -7},
        {"inserting at an offset", {4, 4},
            [at](SelectionDocument& doc, std::vector<OwnedDocument>&) { return gal_prepare_undo(doc.ref(), 13, const_cast<int64_t*>(at)); },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) { gal_insert(doc.ref(), u"QQ", 2, 4, gal_insert_data, 0, 0); },
            -7},
        {"changing formats", {2, 9},
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) { return gal_prepare_undo(doc.ref(), 6, nullptr); },
            [](SelectionDocument& doc, std::vector<OwnedDocument>&) {
                // Character and paragraph formats change under one record, so a single undo must
                // reverse both.
                doc.format_as(2, 9, doc.style_with(3));
                par_info right = doc.plain_par();
                right.justification = 2;
                doc.format_pars_as(2, 9, right);
            },
            -6},
    };
}

TEST(GalUndoTest, UndoGivesBackTheDocumentAndRedoTheEditedOne)
{
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.name);
        SelectionDocument doc(sample);
        format_sample(doc);
        doc.select(edit.selection.first, edit.selection.second);
        // Not const: some edits leave a different selection after their undo, and it is
        // overwritten before the comparison. For the two deleted ranges it becomes 1 to 9,
        // spanning both.
        Snapshot original = snapshot(doc);
        std::vector<OwnedDocument> keep;
        memory_ref record = edit.prepare(doc, keep);
        ASSERT_NE(record, nullptr);
        edit.run(doc, keep);
        const Snapshot edited = snapshot(doc, false);
        const uint64_t revised = gal_get_revision(doc.ref());
        ASSERT_NE(edited, original);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());

        const int64_t changes = gal_get_change_count(doc.ref());
        memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
        if (edit.selected_after_undo.first >= 0)
            original.selection = edit.selected_after_undo;
        EXPECT_EQ(snapshot(doc), original);
        // One undo takes back exactly one change, however many calls the edit itself made.
        EXPECT_EQ(gal_get_change_count(doc.ref()), changes - 1);
        // The change count steps back; the revision never does.
        const uint64_t undone = gal_get_revision(doc.ref());
        EXPECT_GT(undone, revised);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        ASSERT_NE(redo, nullptr);
        EXPECT_EQ(gal_get_undo_verb(redo), edit.redo_verb);

        memory_ref again = gal_undo(doc.ref(), redo, 1, 0);
        EXPECT_EQ(snapshot(doc, false), edited);
        EXPECT_GT(gal_get_revision(doc.ref()), undone);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        // And back once more.
        memory_ref third = gal_undo(doc.ref(), again, 0, 0);
        EXPECT_EQ(third, nullptr);
        EXPECT_EQ(snapshot(doc, false).text, original.text);
        for (memory_ref r : {record, redo, again})
            gal_dispose_undo(r);
    }
}

// Verb 9 goes with the visible area, 10 with the exclusion area, 8 with the page area, and 11 with
// the page area plus the document info.
TEST(GalUndoTest, AreasAndDocumentInfoComeBack)
{
    const rectangle wide{{0, 0}, {500, 300}};
    for (const int64_t verb : {int64_t(8), int64_t(9), int64_t(10), int64_t(11)}) {
        SCOPED_TRACE(verb);
        SelectionDocument doc(sample);
        // Taken before the edit and read again after the undo and the redo: the areas change in
        // place behind the same reference.
        memory_ref area = verb == 9 ? doc->visible_area : verb == 10 ? doc->exclusion_area : doc->page_area;
        rectangle before;
        gal_shape_bounds(area, &before);
        const int64_t flags = doc->doc_info.info_flags;
        memory_ref record = gal_prepare_undo(doc.ref(), verb, nullptr);
        memory_ref shape = gal_rect_to_shape(doc.globals()->manager, &wide);
        gal_set_areas(doc.ref(), verb == 9 ? shape : nullptr, verb == 8 || verb == 11 ? shape : nullptr,
            verb == 10 ? shape : nullptr);
        // The shape is disposed of straight after the call, yet the redo must still bring back its
        // bounds, so nothing may depend on this reference.
        gal_dispose_memory(shape);
        // The flag is flipped for all four verbs, but only a record of verb 11 covers the document
        // info. For the other three the undo must leave the flip alone.
        doc->doc_info.info_flags = flags ^ 0x20;

        memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
        rectangle after;
        gal_shape_bounds(area, &after);
        EXPECT_EQ(std::memcmp(&after, &before, sizeof(after)), 0);
        EXPECT_EQ(doc->doc_info.info_flags, verb == 11 ? flags : flags ^ 0x20);
        EXPECT_EQ(gal_get_undo_verb(redo), -verb);
        // Undoing without a redo record answers null, which gal_dispose_undo accepts.
        gal_dispose_undo(gal_undo(doc.ref(), redo, 0, 0));
        gal_shape_bounds(area, &after);
        // The right edge of the wide rectangle, whose points are given as vertical then
        // horizontal: 500 down, 300 across.
        EXPECT_EQ(after.bot_right.h, 300);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        gal_dispose_undo(record);
        gal_dispose_undo(redo);
    }
}

TEST(GalUndoTest, HookPhasesVerbsAndRefcon)
{
    SelectionDocument doc(u"abcdef");
    doc->hooks.undo_notify = record_phase;
    phases().clear();
    doc.select(1, 3);
    memory_ref record = gal_prepare_undo(doc.ref(), 3, nullptr);
    gal_set_undo_refcon(record, 77);
    EXPECT_EQ(gal_get_undo_refcon(record), 77);
    EXPECT_EQ(gal_get_undo_verb(record), 3);
    // A null range deletes the current selection, 1 to 3, the same range the record was prepared
    // for.
    gal_delete(doc.ref(), nullptr, 0);
    memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
    // One call for the prepare, with phase 0 and null data, and one for the undo, with phase 1 and
    // the record. Building the redo record inside gal_undo adds no call of its own.
    ASSERT_EQ(phases().size(), 2u);
    EXPECT_EQ(phases()[0].data, nullptr);
    EXPECT_EQ(phases()[0].phase, 0);
    EXPECT_EQ(phases()[1].data, record);
    EXPECT_EQ(phases()[1].phase, 1);
    // The redo is a new record and does not take over the 77 set on the first one.
    EXPECT_EQ(gal_get_undo_refcon(redo), 0);
    EXPECT_EQ(gal_get_undo_verb(nullptr), 0);
    EXPECT_EQ(gal_get_undo_refcon(nullptr), 0);
    gal_set_undo_refcon(nullptr, 1);
    gal_dispose_undo(nullptr);
    gal_dispose_undo(record);
    gal_dispose_undo(redo);
}

TEST(GalUndoTest, RecordsOutliveTheirDocument)
{
    GalleyTestEngine engine;
    gal_install_test_procs(engine.globals());
    // Counted before the document exists, so the comparison at the end catches references left
    // behind by the document as well as by the record.
    const int64_t refs = engine.live_refs();
    memory_ref doc = gal_new_default(engine.globals());
    gal_insert(doc, u"abcdef", 6, 0, gal_insert_data, 0, 0);
    gal_set_selection(doc, 1, 4, 0, 0);
    memory_ref record = gal_prepare_undo(doc, 3, nullptr);
    // The document goes first on purpose of the check: the record has to keep alive whatever it
    // shares with it, and disposing of the record must not need the document.
    gal_dispose(doc);
    EXPECT_EQ(gal_get_undo_verb(record), 3);
    gal_dispose_undo(record);
    EXPECT_EQ(engine.live_refs(), refs);
}

TEST(GalUndoTest, FailuresFreeWhatWasBuiltAndAreNeverTakenForNoRedo)
{
    int64_t prepare_failures = 0;
    int64_t undo_failures = 0;
    // Moves the point of failure through 59 positions, with a new document each round so that one
    // failure cannot colour the next. The two counters show at the end that both operations were
    // really made to fail.
    for (int64_t from = 1; from < 60; ++from) {
        SelectionDocument doc(sample);
        format_sample(doc);
        OwnedDocument pasted(gal_new_default(doc.globals()));
        gal_insert(pasted.get(), u"PASTE", 5, 0, gal_insert_data, 0, 0);
        doc.select(2, 9);
        const std::u16string original = doc.text();

        const int64_t refs = doc.engine().live_refs();
        doc.engine().failing(from);
        memory_ref record = gal_prepare_undo(doc.ref(), 5, pasted.get());
        doc.engine().not_failing();
        if (!record) {
            ++prepare_failures;
            // A failed prepare must release all it had built, down to the same number of live
            // references.
            EXPECT_EQ(doc.engine().live_refs(), refs) << from;
            // The undo below fails at the same point of its own work, whichever of the two makes
            // more allocations: it takes a record prepared without a failure.
            record = gal_prepare_undo(doc.ref(), 5, pasted.get());
            ASSERT_NE(record, nullptr) << from;
        }
        gal_paste_doc(doc.ref(), pasted.get(), -1, 0, 0);
        const std::u16string done = doc.text();

        memory_ref redo = nullptr;
        int64_t raised = 0;
        {
            // A failed gal_undo raises its error into this outer frame instead of answering null,
            // since null already means that no redo was asked for. The inner block closes the
            // frame before the checks run.
            gal_frame outer(doc.globals()->manager);
            doc.engine().failing(from);
            try {
                redo = gal_undo(doc.ref(), record, 1, 0);
            } catch (const gal_error& error) {
                raised = error.code();
            }
            doc.engine().not_failing();
        }
        if (raised) {
            ++undo_failures;
            EXPECT_EQ(raised, gal_err_out_of_memory);
            EXPECT_EQ(redo, nullptr);
            // No text is lost: the failed undo leaves the pasted text or the text it gave back.
            EXPECT_TRUE(doc.text() == done || doc.text() == original) << from;
        } else {
            EXPECT_NE(redo, nullptr) << from;
            EXPECT_EQ(doc.text(), original) << from;
        }
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        // A failed undo does not consume the record, so it is disposed of here in either case;
        // redo may be null.
        gal_dispose_undo(record);
        gal_dispose_undo(redo);
    }
    EXPECT_GT(prepare_failures, 0);
    EXPECT_GT(undo_failures, 0);
}

TEST(GalUndoTest, AFailedPrepareLeavesAGivenRecordEmptyButUsable)
{
    SelectionDocument doc(sample);
    memory_ref record = gal_prepare_undo(doc.ref(), 1, nullptr);
    doc.select(2, 6);
    int64_t failed = 0;
    // Stops at the first failure, because the checks are about the state that one failure leaves
    // in the record passed in.
    for (int64_t from = 1; from < 30 && !failed; ++from) {
        doc.engine().failing(from);
        memory_ref answer = gal_prepare_undo(doc.ref(), 2, record);
        doc.engine().not_failing();
        if (!answer) {
            failed = from;
            // Both fields must be null: a reference to something already freed would be freed
            // again when the record is disposed of or reused.
            EXPECT_EQ(galley_record<gal_undo_rec>(record)->saved_text, nullptr);
            EXPECT_EQ(galley_record<gal_undo_rec>(record)->selection_ranges, nullptr);
        }
    }
    EXPECT_GT(failed, 0);
    gal_dispose_undo(record);
}

// Deletions that end where a paragraph begins whose format equals the one before it: the undo
// gives every paragraph its format again, the one after the deleted text too.
TEST(GalUndoTest, UndoingADeletionGivesBackAFormatEqualToTheOneBeforeIt)
{
    struct Case {
        const char16_t* text;
        std::vector<int16_t> justification; // of each paragraph
        int64_t from, to;
    };
    // In "first\rsecond\rthird" the paragraphs begin at 0, 6 and 13, and a fourth would begin at
    // 19, so each deletion ends exactly where a paragraph begins. The starts vary between the
    // middle of a paragraph and, in the second case, its beginning.
    const Case cases[] = {
        {u"first\rsecond\rthird", {0, 1, 1}, 2, 13},
        {u"first\rsecond\rthird", {0, 1, 1}, 6, 13},
        {u"first\rsecond\rthird\rfourth", {0, 1, 1, 1}, 3, 19},
        {u"first\rsecond\rthird\rfourth", {2, 1, 1, 2}, 1, 13},
        {u"first\rsecond\rthird", {1, 1, 1}, 2, 13},
    };
    for (const Case& c : cases) {
        SelectionDocument doc(c.text);
        const std::u16string text = c.text;
        int64_t start = 0;
        for (const int16_t justification : c.justification) {
            const size_t mark = text.find(u'\r', size_t(start));
            // The end lies just past the paragraph mark, or at the end of the text for the last
            // paragraph, which has no mark. For "first\rsecond\rthird" the ends are 6, 13 and 18.
            const int64_t end = mark == std::u16string::npos ? int64_t(text.size()) : int64_t(mark) + 1;
            par_info par = doc.plain_par();
            par.justification = justification;
            doc.format_pars_as(start, end, par);
            start = end;
        }
        const std::string what = "deleting " + std::to_string(c.from) + ".." + std::to_string(c.to);
        const Snapshot before = snapshot(doc, false);
        doc.select(c.from, c.to);
        memory_ref record = gal_prepare_undo(doc.ref(), 3, nullptr);
        gal_delete(doc.ref(), nullptr, 0);
        ASSERT_NE(record, nullptr) << what;
        memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
        EXPECT_EQ(snapshot(doc, false), before) << what;
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        gal_dispose_undo(record);
        gal_dispose_undo(redo);
    }
}

} // namespace

namespace {

// A seeded sequence of edits, each recorded, undone back to the start and redone to the end: text,
// character formats and paragraph formats are those of the start and of the end. The paragraphs
// take their formats in turn from `kinds` formats, or each one of its own when `kinds` is 0.
void undo_and_redo_random_edits(uint32_t seed, int kinds)
{
    SelectionDocument doc(u"INT. HOUSE - DAY\rShe looks up.\rBOB\rHello there.\rEXT. ROAD\rRain.\r");
    int64_t start_of = 0;
    for (int n = 0; start_of < int64_t(doc.text().size()); ++n) {
        // This relies on the text ending in a paragraph end: otherwise the search would give npos
        // for the last paragraph and the loop would not advance properly.
        const int64_t end_of = int64_t(doc.text().find(u'\r', size_t(start_of))) + 1;
        // With two kinds the six paragraphs get 0, 0, 1, 1, 0, 0, so neighbours come in equal
        // pairs; with 0 each paragraph gets its own number.
        const int kind = kinds > 0 ? (n / 2) % kinds : n;
        par_info own = doc.plain_par();
        own.justification = int16_t(kind % 3);
        // The indent keeps kinds apart whose justification repeats: kinds 0 and 3 both have
        // justification 0, but indents of 12 and 48.
        own.left_indent = 12 * (kind + 1);
        doc.format_pars_as(start_of, end_of, own);
        start_of = end_of;
    }
    // The standard fixes the sequence of mt19937, so a seed repeats its edits. Adding or dropping
    // a draw anywhere below changes all the later edits of that seed.
    std::mt19937 random(seed);
    // The limit itself can be drawn: pick(9) gives 0 to 9. A limit of zero or less gives 0 without
    // using up a draw.
    const auto pick = [&](int64_t limit) { return limit <= 0 ? int64_t(0) : int64_t(random() % uint64_t(limit + 1)); };
    const Snapshot start = snapshot(doc, false);
    // Keeps the copied documents alive until all the undoing and redoing is over, not just until
    // each paste.
    std::vector<OwnedDocument> keep;
    std::vector<memory_ref> records;
    for (int step = 0; step < 160; ++step) {
        SCOPED_TRACE(step);
        const int64_t size = doc.text().size();
        int64_t from = pick(size);
        int64_t to = std::min(size, from + pick(9));
        // Ranges often end just after a paragraph end, where the next paragraph begins: that of
        // the paragraph holding the range's start, or of the one after it.
        if (const uint32_t ends = random() % 6; ends < 2) {
            size_t end = doc.text().find(u'\r', size_t(from));
            if (ends == 1 && end != std::u16string::npos)
                end = doc.text().find(u'\r', end + 1);
            if (end != std::u16string::npos)
                to = int64_t(end) + 1;
        }
        doc.select(from, to);
        const Snapshot before = snapshot(doc, false);
        memory_ref record = nullptr;
        switch (random() % 6) {
        case 0:
            record = type_recorded(doc, random() % 2 ? u"ab\r" : u"x", nullptr);
            break;
        case 1:
            record = type_recorded(doc, random() % 2 ? u"\b" : u"\x7f", nullptr);
            break;
        case 2:
            // An empty selection leaves nothing to delete, so the step is skipped before a record
            // is prepared; otherwise the list would hold a record without an edit.
            if (from == to)
                continue;
            record = gal_prepare_undo(doc.ref(), 3, nullptr);
            gal_delete(doc.ref(), nullptr, 0);
            break;
        case 3: {
            const int64_t a = pick(size);
            // The copied piece is 1 to 13 characters long, cut off at the end of the text. If a
            // falls on the end itself, b equals it and the step is skipped.
            const int64_t b = std::min(size, a + 1 + pick(12));
            if (a >= b)
                continue;
            keep.emplace_back(gal_copy(doc.ref(), nullptr, PairList(doc.globals()->manager, {{a, b}}).get()));
            record = gal_prepare_undo(doc.ref(), 5, keep.back().get());
            gal_paste_doc(doc.ref(), keep.back().get(), -1, 0, 0);
            break;
        }
        case 4:
            if (from == to)
                continue;
            record = gal_prepare_undo(doc.ref(), 6, nullptr);
            doc.format_as(from, to, doc.style_with(int(random() % 4)));
            break;
        default: {
            record = gal_prepare_undo(doc.ref(), 6, nullptr);
            par_info par = doc.plain_par();
            par.justification = int16_t(random() % 3);
            par.left_indent = int64_t(random() % 4) * 18;
            doc.format_pars_as(from, to, par);
            break;
        }
        }
        // Backspace at the start and forward delete at the end change nothing and record nothing.
        if (!record) {
            ASSERT_EQ(snapshot(doc, false), before);
            continue;
        }
        records.push_back(record);
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "");
    }
    const Snapshot end = snapshot(doc, false);
    std::vector<memory_ref> redos;
    // Last record first: the offsets in a record fit the document as its own edit left it, which
    // holds again only once the later edits have been undone.
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        redos.push_back(gal_undo(doc.ref(), *r, 1, 0));
        ASSERT_NE(redos.back(), nullptr);
    }
    EXPECT_EQ(snapshot(doc, false), start);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    std::vector<memory_ref> agains;
    // The redo records were collected from the last edit to the first, so walking them backwards
    // repeats the edits in their first order.
    for (auto r = redos.rbegin(); r != redos.rend(); ++r)
        agains.push_back(gal_undo(doc.ref(), *r, 1, 0));
    EXPECT_EQ(snapshot(doc, false), end);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    for (const std::vector<memory_ref>* list : {&records, &redos, &agains})
        for (memory_ref r : *list)
            gal_dispose_undo(r);
}

} // namespace

// Every paragraph carries a format of its own, as every script paragraph carries its element.
TEST(GalUndoTest, RandomEditsUndoneToTheStartAndRedoneToTheEnd) { undo_and_redo_random_edits(4011, 0); }

// Pairs of paragraphs share a format, and the edits give neighbours equal formats often: a
// deletion ending where a paragraph begins whose format equals the one before it is undone too.
class GalUndoFewFormatsTest : public testing::TestWithParam<uint32_t> {};

// Each seed runs as its own test, with paragraph formats drawn from two kinds.
TEST_P(GalUndoFewFormatsTest, RandomEditsUndoneToTheStartAndRedoneToTheEnd) { undo_and_redo_random_edits(GetParam(), 2); }

INSTANTIATE_TEST_SUITE_P(Seeds, GalUndoFewFormatsTest, testing::Values(3u, 7u, 28u, 30u, 32u, 4011u));
