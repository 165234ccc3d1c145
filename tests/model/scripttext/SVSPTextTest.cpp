/*
 * Tests the script text together with what hangs on it: command delegates and their tokens, change
 * notices and timed refreshes, scale and margins, the linked second view, the bookkeeping that
 * follows insertions and deletions, and dropped images. Most tests build a small script with
 * ScriptBuilder, change its text and read the state back through the text or the script. Timed
 * behaviour runs on a manual clock that SPTextAdvance moves on. Delegates made on a test's stack
 * are attached by pointer, so tests put the local delegate back before theirs goes out of scope.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/EmbedsTestSupport.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/events/SVTimeHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVHeaderFooterTimeHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// A command delegate that refuses every token while asked to, counts the selection notices and
// may throw when told that its text goes away.
class SPTextTestDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override
    {
        // While refusing, the base class is not asked at all, so it makes no token current.
        return !refuse && SVSPTextCommandDelegate::AllowTokenRequest(text);
    }
    void SelectionChanged(SVSPTextTokenPublisher* text) override
    {
        // Counted only when the notice gets this far; a refused token shows up as a count that
        // stays put.
        ++selectionNotices;
        SVSPTextCommandDelegate::SelectionChanged(text);
    }
    void TextWillBeDestroyed(SVSPTextTokenPublisher*) override
    {
        // The base class is not called here, so a test sees nothing but the throw.
        if (throwOnDestruction)
            throw std::runtime_error("gone");
    }
    bool refuse = false;
    bool throwOnDestruction = false;
    int selectionNotices = 0;
};

// Runs the due time handlers after moving the manual clock on.
void SPTextAdvance(SVScopedManualClock& clock, std::chrono::microseconds by)
{
    // Time moves relative to the clock's present value, so successive calls add up. The clock has
    // to move before the handlers run, since they become due by its time.
    clock->Set(clock->Now() + by);
    SVTimeHandler::RunTimeHandlers();
}

// The aliases below give this one class several suite names, which groups the tests by subject
// while they share the same set-up.
class SPTextFixture : public GalleyEngineFixture {
protected:
    SVScopedTypingState typing;
    ScopedManualPeriodicActionFactory timers;
};

using SPTextDelegates = SPTextFixture;
using SPTextNotices = SPTextFixture;
using SPTextGeometry = SPTextFixture;
using SPTextEdits = SPTextFixture;

std::string SPTextContent(const SVGalleyText& text)
{
    // The document range takes in the whole text, so callers can compare complete contents without
    // knowing the size.
    return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

} // namespace

// ---- delegates and tokens ----

TEST_F(SPTextDelegates, TheLocalDelegateIsActiveAndTheSlotsExchangeTheirObjects)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one two three"}});
    SVSPText& text = built.Text();
    ASSERT_NE(text.GetCommandDelegate(), nullptr);
    EXPECT_EQ(text.GetCommandDelegate(), &text.GetLocalCommandDelegate());
    EXPECT_EQ(&text.GetPublisherText(), static_cast<SVGalleyText*>(&text));

    // A refusing delegate stops a deletion; without a delegate every token passes.
    SPTextTestDelegate refusing(text);
    refusing.refuse = true;
    text.SetCommandDelegate(&refusing);
    // The return value is the number of characters removed: 0 when the token is refused, 4 for
    // "one " once no delegate stands in the way.
    EXPECT_EQ(text.DeleteText(SVRangeSpec(0, 4), 0), 0);
    EXPECT_EQ(SPTextContent(text), "one two three");
    text.SetCommandDelegate(nullptr);
    EXPECT_EQ(text.DeleteText(SVRangeSpec(0, 4), 0), 4);
    EXPECT_EQ(SPTextContent(text), "two three");
    // The refusing delegate is declared after the script and dies before it, so the text must not
    // be left pointing to it.
    text.SetCommandDelegate(&text.GetLocalCommandDelegate());

    EXPECT_EQ(text.GetUndoMgrDelegate(), nullptr);
    auto undo = std::make_unique<SVUndoMgrDelegate>();
    // The swap empties the unique_ptr, so the raw pointer is kept to recognise the object in the
    // slot.
    SVUndoMgrDelegate* given = undo.get();
    // The slot was empty, so the exchange leaves null in the test's hands; the second swap brings
    // the object, and its ownership, back.
    text.SwapUndoMgrDelegate(undo);
    EXPECT_EQ(text.GetUndoMgrDelegate(), given);
    EXPECT_EQ(undo, nullptr);
    text.SwapUndoMgrDelegate(undo);
    EXPECT_EQ(undo.get(), given);
    // The script gives its text both note managers.
    EXPECT_NE(text.GetScriptNoteMgr(), nullptr);
    EXPECT_NE(text.GetScriptNoteRunsMgr(), nullptr);
    EXPECT_NE(text.GetNoteHooks(), nullptr);
}

TEST_F(SPTextDelegates, TheTextAsksItsActiveDelegateForTokensAndHandsThemBack)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one"}});
    SVSPText& text = built.Text();
    // The two tokens differ in their last argument: the outer one is flagged, the inner one is
    // not, and that decides which stays current when they nest.
    sv::sptext::PlainToken outer(&text, "AcceptTrackedChanges", true);
    sv::sptext::PlainToken inner(&text, "CharTyped", false);

    ASSERT_TRUE(text.AcquireToken(outer));
    EXPECT_EQ(text.GetLocalCommandDelegate().GetCurrentToken(), &outer);
    ASSERT_TRUE(text.AcquireToken(inner)); // the flagged outer token stays current
    EXPECT_EQ(text.GetLocalCommandDelegate().GetCurrentToken(), &outer);
    // Tokens go back in reverse order. Handing back the inner one must not clear the current
    // token, because the outer one is still held.
    text.ReleaseToken(inner);
    EXPECT_EQ(text.GetLocalCommandDelegate().GetCurrentToken(), &outer);
    text.ReleaseToken(outer);
    EXPECT_EQ(text.GetLocalCommandDelegate().GetCurrentToken(), nullptr);

    SPTextTestDelegate refusing(text);
    refusing.refuse = true;
    text.SetCommandDelegate(&refusing);
    EXPECT_FALSE(text.AcquireToken(outer));
    EXPECT_EQ(refusing.GetCurrentToken(), nullptr);
    text.SetCommandDelegate(nullptr);
    // Differs from the edits in the test above: without a delegate DeleteText goes ahead, but
    // asking for a token directly yields false.
    EXPECT_FALSE(text.AcquireToken(outer)); // no delegate, nobody to grant it
    text.ReleaseToken(outer);               // and nothing to hand back to
    text.SetCommandDelegate(&text.GetLocalCommandDelegate());
}

TEST_F(SPTextDelegates, EditsMoveTheDelegatesRangesAsTheShiftRuleDoes)
{
    // The 31 characters are not reset between the cases, so the text grows to 37 and ends at 30. A
    // new case has to keep its positions inside the text as it then stands.
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "0123456789012345678901234567890"}});
    SVSPText& text = built.Text();
    text.SetSelection(SVRangeSpec(0), false);
    SVSPTextCommandDelegate& delegate = text.GetLocalCommandDelegate();
    struct ShiftCase {
        const char* what;
        int position;
        int delta; // inserted (> 0) or deleted (< 0) at the position
    };
    for (const ShiftCase& c : std::vector<ShiftCase>{
             {"insert before", 2, 3}, {"insert inside", 12, 2}, {"insert after", 25, 1},
             {"delete before", 1, -2}, {"delete across the start", 8, -4}, {"delete inside", 11, -1}}) {
        // Both ranges start from {10, 15} again in each case, so the cases do not build on one
        // another's shifts.
        const Range stored(10, 15, false);
        delegate.SetDirectSelectionRange(stored);
        delegate.SetRemoteSelectionRange(stored);
        if (c.delta > 0)
            text.InsertText(std::string(static_cast<std::size_t>(c.delta), 'x'), SVRangeSpec(c.position), false, false);
        else
            text.DeleteText(SVRangeSpec(c.position, c.position - c.delta), 0);
        // The expectation comes from the delegate's own rule. The test thus proves that edits
        // apply ShiftRange with the right position and delta, not that the rule itself is right. A
        // deletion of 4 at 8 covers 8 to 12 and is passed as delta -4.
        const Range expected = SVSPTextCommandDelegate::ShiftRange(stored, c.position, c.delta);
        EXPECT_EQ(delegate.GetDirectSelectionRange().start, expected.start) << c.what;
        EXPECT_EQ(delegate.GetDirectSelectionRange().end, expected.end) << c.what;
        EXPECT_EQ(delegate.GetRemoteSelectionRange().start, expected.start) << c.what;
    }
}

TEST_F(SPTextDelegates, DestructionCompletesWhenTheDelegateThrowsAndCopyingIsRefused)
{
    // Held by pointer so that the test can destroy the script at a chosen moment, while the
    // throwing delegate still exists.
    auto built = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", "kept"}});
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "other"}});
    SVSPText& text = built->Text();
    // The refusal comes before anything is copied: both texts must read as they did.
    EXPECT_THROW(text.CopyFrom(other.Text()), SVAssert);
    EXPECT_EQ(SPTextContent(text), "kept");
    EXPECT_EQ(SPTextContent(other.Text()), "other");

    SPTextTestDelegate throwing(text);
    throwing.throwOnDestruction = true;
    text.SetCommandDelegate(&throwing);
    // Destructors are noexcept by default, so an exception that escaped one would end the whole
    // program; the text has to catch it itself. The reference to the text is dead after this line.
    EXPECT_NO_THROW(built.reset());
}

// ---- notifications ----

TEST_F(SPTextNotices, SelectionNoticesPassTheTokenAndOtherNoticesChangeNothingElse)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one"}});
    SVSPText& text = built.Text();
    SPTextTestDelegate delegate(text);
    text.SetCommandDelegate(&delegate);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The notice names its sender, and that is what ties it to this text; the same notice sent for
    // another text below leaves the count at 1.
    centre.PostNotification("Selection Changed", &text);
    EXPECT_EQ(delegate.selectionNotices, 1);
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "other"}});
    centre.PostNotification("Selection Changed", &other.Text()); // another text's: not this one's
    EXPECT_EQ(delegate.selectionNotices, 1);
    // With the token refused the notice is still posted, but the delegate's SelectionChanged is
    // not reached, so the count stays.
    delegate.refuse = true;
    centre.PostNotification("Selection Changed", &text);
    EXPECT_EQ(delegate.selectionNotices, 1);
    delegate.refuse = false;

    // The flag is cleared first so that a redisplay asked for by either of the two notices would
    // show.
    text.SetNeedsRedisplay(false);
    centre.PostNotification("Theme changed", nullptr);
    centre.PostNotification("Board Item Selection Changed", nullptr);
    EXPECT_FALSE(text.GetNeedsRedisplay());
    EXPECT_EQ(SPTextContent(text), "one");
    text.SetCommandDelegate(&text.GetLocalCommandDelegate());
}

TEST_F(SPTextNotices, TheHeaderFooterRefreshStartsOnceForTextAndLayoutChangesAndFiresOnTheSteadyClock)
{
    // Declared before the script, so that it outlives the script and the handlers started while
    // building already use it.
    SVScopedManualClock clock;
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one"}});
    SVSPText& text = built.Text();
    SVHeaderFooterTimeHandler& handler = text.GetHeaderFooterTimeHandler();
    SPTextAdvance(clock, std::chrono::milliseconds(10)); // whatever building started has run
    ASSERT_FALSE(handler.IsRunning());

    struct KindCase {
        int kind;
        bool starts;
    };
    // The kinds act as bits: 1 and 4 start the handler, alone or combined, as in 5 = 4 + 1 and 65
    // = 64 + 1, while 2, 8 and 16 on their own do not.
    for (const KindCase& c : std::vector<KindCase>{{1, true}, {2, false}, {4, true}, {5, true}, {8, false},
                                                   {16, false}, {65, true}}) {
        text.ChangeNotice(c.kind, false);
        EXPECT_EQ(handler.IsRunning(), c.starts) << c.kind;
        // Five milliseconds are well past the delay, so the next case begins with the handler at
        // rest.
        SPTextAdvance(clock, std::chrono::milliseconds(5));
        EXPECT_FALSE(handler.IsRunning()) << c.kind;
    }

    // Several notices start it once; it fires 2.5 ms after the first, not before.
    text.ChangeNotice(1, false);
    // Worked in microseconds: the second notice comes at 1000, the check at 1900 still finds the
    // handler waiting, and by 3000 it has fired, since 2500 is past. Had the second notice started
    // it anew, it would be due at 3500 and still be running at the last check.
    const auto started = handler.GetStartTime();
    SPTextAdvance(clock, std::chrono::microseconds(1000));
    text.ChangeNotice(4, false);
    EXPECT_EQ(handler.GetStartTime(), started);
    SPTextAdvance(clock, std::chrono::microseconds(900));
    EXPECT_TRUE(handler.IsRunning());
    SPTextAdvance(clock, std::chrono::microseconds(1100));
    EXPECT_FALSE(handler.IsRunning());

    // The pending pages are refreshed only while the text is active.
    struct ActiveCase {
        bool active;
        int pendingAfter;
    };
    // The handler fires and stops in both cases; only the active text takes up the pages, which
    // then read -1. The inactive one leaves them at 2, so the request is not lost.
    for (const ActiveCase& c : std::vector<ActiveCase>{{false, 2}, {true, -1}}) {
        text.SetActive(c.active);
        // Set again in each case, so that the result does not depend on the case before.
        text.SetPendingHeaderPage(2);
        text.SetPendingFooterPage(2);
        text.ChangeNotice(1, false);
        SPTextAdvance(clock, std::chrono::milliseconds(3));
        EXPECT_EQ(text.GetPendingHeaderPage(), c.pendingAfter) << c.active;
        EXPECT_EQ(text.GetPendingFooterPage(), c.pendingAfter) << c.active;
        EXPECT_FALSE(handler.IsRunning());
    }
    text.SetActive(false);
}

TEST_F(SPTextNotices, ATextChangeGivesALastParagraphWithoutElementTheGeneralElement)
{
    ScriptBuilder built({{"A", "one"}, {"?", "loose"}});
    EXPECT_EQ(built.Dump(), "A|one / ?|loose");
    // The edit is at the start of the first paragraph, yet it is the last one that gets the
    // element: the repair follows from the text having changed, not from where.
    built.Text().InsertText("x", SVRangeSpec(0), false, false);
    EXPECT_EQ(built.Dump(), "A|xone / G|loose");
    // A layout notice changes nothing.
    built.SetRows({{"A", "one"}, {"?", "loose"}});
    // Kind 4 stands for layout only, so the loose paragraph set up again above has to remain
    // without an element.
    built.Text().ChangeNotice(4, false);
    EXPECT_EQ(built.Dump(), "A|one / ?|loose");
}

// ---- walks and outline updates ----

TEST_F(SPTextEdits, TheWalksUseTheScriptsElementsAndOutlineUpdatesWaitForTheLoadedScriptWithoutDelegate)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"?", "none"}, {"A", "He sits."}});
    SVSPText& text = built.Text();
    std::vector<std::string> seen;
    // Returning kVisitorContinue keeps the walk going; the names gathered show both the order and
    // what was passed over.
    const auto collect = [&seen](const Range&, SVElement::ClassType, const SVElement& element) {
        seen.push_back(ScriptBuilder::Abbreviation(element.GetName()));
        return kVisitorContinue;
    };
    text.VisitElements(SV::kBackward, Range(0, text.GetTextSize()), collect);
    text.VisitElementParagraphs(SV::kForward, Range(0, text.GetTextSize()), collect);
    // The backward walk gives A, SH and the forward one SH, A. The middle paragraph has no element
    // and is missing from both.
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "SH", "SH", "A"}));

    // The scene heading's run links a list item; an edit in the action queues it once the script is
    // loaded, no delegate is set and a syncer takes it; the link-scope drawer goes with it.
    const SVUUID item = SVUUID::Repeated('d');
    // The link sits on the run at position 0, while the edit below is made in the third paragraph:
    // the item is found through its scene, not through the edited paragraph.
    static_cast<SVSPParagraphRun&>(text.GetScriptParagraphDataMgr()->NewParagraphRun(SVPositionSpec(0)))
        .AddLink(item, {}, 1);
    struct GateCase {
        const char* what;
        bool loaded;
        bool delegate;
        bool syncer;
        bool drawerKept;
        std::size_t queued;
    };
    // The loading case has to come first, because the loop marks the script as loaded and does not
    // take that back. The third case separates the two effects: without a syncer nothing is
    // queued, but the drawer still goes.
    for (const GateCase& c : std::vector<GateCase>{{"loading", false, false, true, true, 0},
                                                   {"loaded, delegate installed", true, true, true, true, 0},
                                                   {"loaded, no syncer", true, false, false, false, 0},
                                                   {"loaded", true, false, true, false, 1}}) {
        if (c.loaded)
            built.Script().SetScriptLoaded();
        // The text is given the delegate as a weak pointer, so this shared pointer has to live
        // through the edit.
        const auto delegate = std::make_shared<SVGalleyTextDelegate>();
        if (c.delegate)
            text.SetDelegate(delegate);
        std::vector<SVUUID> queued;
        if (c.syncer)
            text.SetListItemSync([&queued](const SVUUID& id) { queued.push_back(id); });
        else
            text.SetListItemSync(nullptr);
        text.SetSelection(SVRangeSpec(0), false);
        // Installed again for each case, since an earlier case may have removed it.
        text.SetLinkScopeDrawer([](SVGraphics&, const SVGenericRect<int>&) {});
        text.InsertText("x", SVRangeSpec(built.ParagraphStart(2) + 1), false, false);
        EXPECT_EQ(text.HasLinkScopeDrawer(), c.drawerKept) << c.what;
        // An ASSERT, because the identity is read from the front of the list next.
        ASSERT_EQ(queued.size(), c.queued) << c.what;
        if (!queued.empty()) {
            EXPECT_EQ(queued.front(), item) << c.what;
        }
        // Puts the text back without a delegate for the next case. The syncer is taken off as
        // well, since it refers to this pass's local list.
        text.SetDelegate(std::weak_ptr<SVGalleyTextDelegate>());
        text.SetListItemSync(nullptr);
    }
}

// ---- scale and page geometry ----

TEST_F(SPTextGeometry, TheScaleIsShownInScreenUnitsAndTheMarksAddTheirLinesToTheMargins)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "one"}});
    SVSPText& text = built.Text();
    EXPECT_EQ(text.GetScale(), 1000);
    EXPECT_EQ(text.GetEngineScale(), 1333);
    struct ScaleCase {
        int shown;
        int engine;
    };
    // Shown and engine scale stand in the ratio 3 to 4: 1500 gives 2000 and 750 gives 1000, while
    // 1000 gives 1333 after dropping the fraction. On the way back 1333 * 3 / 4 is 999.75, so
    // simply cutting that off would show 999 where 1000 is expected.
    for (const ScaleCase& c : std::vector<ScaleCase>{{1500, 2000}, {750, 1000}, {1000, 1333}}) {
        text.SetScale(c.shown);
        EXPECT_EQ(text.GetEngineScale(), c.engine) << c.shown;
        EXPECT_EQ(text.GetScale(), c.shown) << c.shown;
    }
    text.SetEngineScale(1400);
    const int shown = text.GetScale();
    text.SetScale(shown);
    EXPECT_EQ(text.GetEngineScale(), 1400); // the scale it already shows changes nothing

    text.SetPageView();
    SVMoreContinued& marks = *built.Script().GetMoreContinued();
    // The height depends on the marks' font, so the test only brackets it between one and two font
    // sizes rather than fixing a number.
    const int line = text.GetMoreContinuedLineHeight();
    const int markSize = static_cast<int>(marks.GetFont().GetSize());
    EXPECT_GE(line, markSize) << "one line of the marks' font";
    EXPECT_LT(line, 2 * markSize);
    struct MarkCase {
        bool flags[4]; // dialogue bottom, dialogue top, scene bottom, scene top
        bool top;
        bool bottom;
    };
    // Either flag of an edge is enough to reserve its line, and both together still reserve just
    // one, as the last case shows.
    for (const MarkCase& c : std::vector<MarkCase>{{{false, false, false, false}, false, false},
                                                   {{true, false, false, false}, false, true},
                                                   {{false, true, false, false}, true, false},
                                                   {{false, false, true, false}, false, true},
                                                   {{false, false, false, true}, true, false},
                                                   {{true, true, true, true}, true, true}}) {
        // All four flags are written in each case, so none is left over from the case before.
        for (int i = 0; i < 4; ++i)
            marks.SetFlag(i, c.flags[i]);
        const SVSPText::HeaderFooterExtents extents = text.GetHeaderFooterExtents();
        EXPECT_EQ(extents.topExtra, c.top ? line : 0);
        EXPECT_EQ(extents.bottomExtra, c.bottom ? line : 0);
        // The larger of two values wins: the page's own margin, or the header with its extra line
        // and the header margin. A generous margin can therefore swallow the extra line without
        // moving the text.
        EXPECT_EQ(text.GetTopMarginExtent(),
                  std::max(text.GetTopMargin(), extents.header + extents.topExtra + text.GetHeaderMargin()));
        EXPECT_EQ(text.GetBottomMarginExtent(),
                  std::max(text.GetBottomMargin(), extents.footer + extents.bottomExtra + text.GetFooterMargin()));
    }
    {
        const SVScopedPreferences preferences;
        // The text must look the preference up when asked, since the answer changes right after
        // the setting does.
        EXPECT_FALSE(text.ShouldPrintColoredText());
        SVPreferences().SetBool("Print Colored Text", true);
        EXPECT_TRUE(text.ShouldPrintColoredText());
    }

    // A header and margins tall enough make the lines count.
    text.SetTopMargin(0);
    const SVSPText::HeaderFooterExtents extents = text.GetHeaderFooterExtents();
    EXPECT_EQ(text.GetTopMarginExtent(), extents.header + line + text.GetHeaderMargin());
}

// ---- the linked second view ----

TEST_F(SPTextGeometry, ASecondViewSharesRevisionsAndLockedPagesUntilUnlinked)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "He sits."}});
    SVSPText& text = built.Text();
    text.SetPageView();
    text.CreateLinkedText();
    // Holding a shared pointer keeps the second view alive past UnlinkText, so that its state can
    // still be examined afterwards.
    const auto linked = std::dynamic_pointer_cast<SVSPText>(text.GetLinkedText());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetScript(), text.GetScript());
    // The contents are compared only after this call; the edit further down reaches the second
    // view without another one.
    text.SyncLinkedText();
    EXPECT_EQ(SPTextContent(*linked), SPTextContent(text));
    EXPECT_EQ(linked->GetElementTypeAt(SVRangeSpec(0)), SVElement::kSceneHeading);
    EXPECT_EQ(&linked->GetLockedPageMgr(), &text.GetLockedPageMgr());
    EXPECT_EQ(text.GetRevisionMgr().GetLinkedManager(), &linked->GetRevisionMgr());
    EXPECT_EQ(linked->GetTopMargin(), text.GetTopMargin());

    // Edits reach the second view; what the script keeps moves once.
    built.Script().GetDeletionMgr()->SetRuns({SVDeletionRun(5, 1)});
    text.InsertText("x", SVRangeSpec(0), false, false);
    EXPECT_EQ(SPTextContent(*linked), SPTextContent(text));
    ASSERT_EQ(built.Script().GetDeletionMgr()->GetRuns().size(), 1u);
    EXPECT_EQ(built.Script().GetDeletionMgr()->GetRuns()[0].GetPosition(), 6);

    text.UnlinkText();
    EXPECT_EQ(text.GetLinkedText(), nullptr);
    // Once unlinked, the second view must have a locked page manager of its own instead of the one
    // it shared.
    EXPECT_NE(&linked->GetLockedPageMgr(), &text.GetLockedPageMgr());
    EXPECT_EQ(linked->GetLinkedUnder(), nullptr);
    EXPECT_EQ(text.GetRevisionMgr().GetLinkedManager(), nullptr);
}

// ---- insertion and deletion bookkeeping ----

TEST_F(SPTextEdits, EveryEditMovesRunsLockedPagesDeletionsTheDualDialogueInEditAndThePendingRange)
{
    // Paragraph starts: 0 "0123456789" / 11 "abcdefghij" / 22 "ABCDEFGHIJ" (text end 32).
    ScriptBuilder built({{"A", "0123456789"}, {"A", "abcdefghij"}, {"A", "ABCDEFGHIJ"}});
    SVSPText& text = built.Text();
    SVScript& script = built.Script();
    // Only shifted: these paragraphs hold no speaker blocks to search again.
    text.PushRescanDDInEditRange(false);
    struct ShiftCase {
        const char* what;
        int position;
        int delta;
        int runStart;     // the run of the third paragraph (22)
        int lockedStart;  // the second locked page (11)
        int deletion;     // a tracked deletion (15)
        int ddStart;      // the dual dialogue in edit ({16, 18}); -1 when it is gone
        int pendingStart; // the pending cast-list range ({25, 25}) after the edit
        int pendingEnd;
    };
    // Take the insertion of 3 at 13: the run goes from 22 to 25, the deletion from 15 to 18 and
    // the dialogue from 16 to 19, while the locked page at 11 lies before it and stays. The
    // pending range widens instead of just shifting: {25, 25} becomes {13, 28}, reaching from the
    // edit to the old end plus 3. Deleting 15 to 19 swallows the dialogue at {16, 18}, so its
    // record disappears.
    for (const ShiftCase& c : std::vector<ShiftCase>{
             {"insert at the start", 0, 2, 24, 13, 17, 18, 0, 27},
             {"insert inside the second paragraph", 13, 3, 25, 11, 18, 19, 13, 28},
             {"insert behind everything", 30, 1, 22, 11, 15, 16, 25, 31},
             {"delete in the first paragraph", 2, -3, 19, 8, 12, 13, 2, 22},
             {"delete over the dual dialogue", 15, -4, 18, 11, 15, -1, 15, 21},
             {"delete at the paragraph's start", 22, -1, 22, 11, 15, 16, 22, 24}}) {
        // Everything is set up again in each case, since the expected numbers count from the
        // untouched text.
        built.SetRows({{"A", "0123456789"}, {"A", "abcdefghij"}, {"A", "ABCDEFGHIJ"}});
        // The caret must be at 25 before the notices below, because the pending range is taken
        // from it.
        text.SetSelection(SVRangeSpec(25), false);
        // Gives the third paragraph, which starts at 22, a run of its own to follow through the
        // edit.
        script.GetText()->GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), 22);
        text.GetLockedPageMgr().SetLockedPages({SVPageRun(0, 0, 0, "1"), SVPageRun(11, 1, 0, "2")});
        SVDeletionMgr& deletions = *script.GetDeletionMgr();
        deletions.SetRuns({SVDeletionRun(15, 1)});
        SVSPText::DualDialogueInEdit record;
        record.range = Range(16, 18, false);
        text.SetDDInEdit(record);
        // The pending range {25, 25} as a change at the caret and the idle pass after it record it.
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        centre.PostNotification("build scene list at idle", &script);
        // What resetting the rows left pending is dealt with before the change is posted, so that
        // the recorded range covers that change alone. The two asserts below confirm the starting
        // point of {25, 25}.
        script.RefreshPendingCastLists();
        centre.PostNotification("Text Changed", &text);
        centre.PostNotification("build scene list at idle", &script);
        ASSERT_EQ(script.GetPendingRange().start, 25) << c.what;
        ASSERT_EQ(script.GetPendingRange().end, 25) << c.what;

        if (c.delta > 0)
            text.InsertText(std::string(static_cast<std::size_t>(c.delta), 'x'), SVRangeSpec(c.position), false, false);
        else
            text.DeleteText(SVRangeSpec(c.position, c.position - c.delta), 0);

        // The run is looked up at the place it should have moved to, and its own start is compared
        // as well, since a lookup alone could return a run that merely covers the position.
        SVSPParagraphRun* run = text.GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(c.runStart));
        ASSERT_NE(run, nullptr) << c.what;
        EXPECT_EQ(run->GetRange().start, c.runStart) << c.what;
        // At least two locked pages must remain before the second is read.
        ASSERT_GE(text.GetLockedPageMgr().GetRuns().size(), 2u) << c.what;
        EXPECT_EQ(text.GetLockedPageMgr().GetRuns()[1].GetStart(), c.lockedStart) << c.what;
        ASSERT_EQ(deletions.GetRuns().size(), 1u) << c.what;
        EXPECT_EQ(deletions.GetRuns()[0].GetPosition(), c.deletion) << c.what;
        if (c.ddStart < 0) {
            EXPECT_FALSE(text.HasDDInEdit()) << c.what;
        } else {
            ASSERT_TRUE(text.HasDDInEdit()) << c.what;
            EXPECT_EQ(text.GetDDInEdit().range.start, c.ddStart) << c.what;
        }
        EXPECT_EQ(script.GetPendingRange().start, c.pendingStart) << c.what;
        EXPECT_EQ(script.GetPendingRange().end, c.pendingEnd) << c.what;
        EXPECT_EQ(text.GetFirstBreakOffset(), -1) << c.what;
    }
}

TEST_F(SPTextEdits, DeletingTheWholeTextInstallsAFreshDelegateWhoseRunTestTakesOnlyFreeRunsInside)
{
    ScriptBuilder built({{"A", "one"}, {"A", "two"}});
    SVSPText& text = built.Text();
    text.SetSelection(SVRangeSpec(0), false);
    text.InsertText("x", SVRangeSpec(1), false, false);
    // An ordinary edit installs no delegate of the text's own; only the deletion of the whole text
    // below does.
    EXPECT_EQ(text.GetOwnTextDelegate(), nullptr);
    text.DeleteText(sv::textinterface::range::DOCUMENT, 0);
    ASSERT_EQ(text.GetTextSize(), 0);
    const std::shared_ptr<SVGalleyTextDelegate> delegate = text.GetDelegate();
    ASSERT_NE(delegate, nullptr);
    // The delegate in use and the text's own one must be the same object, not two equal ones.
    EXPECT_EQ(delegate, text.GetOwnTextDelegate());

    struct RunCase {
        const char* what;
        Range run;
        bool flagged;
        bool taken;
    };
    const Range range(10, 20, false);
    // Both ends count as inside: a run equal to the range {10, 20} is taken, while one that sticks
    // out on either side, like {8, 15}, is not. A state flag rules out even a run that fits.
    for (const RunCase& c : std::vector<RunCase>{{"inside", {12, 18}, false, true},
                                                 {"the whole range", {10, 20}, false, true},
                                                 {"starting before", {8, 15}, false, false},
                                                 {"ending after", {15, 22}, false, false},
                                                 {"inside but flagged", {12, 18}, true, false}}) {
        SVSPParagraphRun run(c.run);
        run.SetStateFlag(c.flagged ? 1 : 0);
        EXPECT_EQ(delegate->FilterRun(run, 0, range), c.taken) << c.what;
    }
}

TEST_F(SPTextEdits, ATrackedDeletionIsRecordedAndAnEditAcrossRevisionMarksRedrawsOnTheSteadyClock)
{
    SVScopedManualClock clock;
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "0123456789"}});
    SVSPText& text = built.Text();
    text.SetSelection(SVRangeSpec(0), false);
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    // A revision has to exist before the active one can be asked for its ID.
    revisions.EnsureDefaultRevision();
    const int id = revisions.GetActiveRevision().GetID();
    // Marks the second half of the ten characters with the revision, whose ID doubles as the
    // custom style number.
    text.SetFontDesc(SVFontDesc::OnlyCustomStyle(id), SVRangeSpec(5, 10), false);
    ASSERT_EQ(revisions.GetHighestRevisionIndexInRange(text, Range(5, 6)), 0);

    // Without revision mode nothing is recorded and nothing waits.
    text.DeleteText(SVRangeSpec(4, 6), 0);
    EXPECT_TRUE(built.Script().GetDeletionMgr()->GetRuns().empty());
    EXPECT_FALSE(text.IsRevisionRedrawPending());

    revisions.SetRevisionMode(true);
    text.DeleteText(SVRangeSpec(1, 2), 0); // inside unmarked text: recorded, no redraw
    ASSERT_EQ(built.Script().GetDeletionMgr()->GetRuns().size(), 1u);
    EXPECT_EQ(built.Script().GetDeletionMgr()->GetRuns()[0].GetPosition(), 1);
    EXPECT_FALSE(text.IsRevisionRedrawPending());
    // The positions count in the text as it now stands: 10 characters less the 2 and the 1 removed
    // above.
    text.DeleteText(SVRangeSpec(3, 5), 0); // reaches from unmarked into marked text
    EXPECT_TRUE(text.IsRevisionRedrawPending());
    SPTextAdvance(clock, std::chrono::microseconds(2000));
    // Still waiting after 2 ms and done after 3 ms in all, which places the delay between the two.
    EXPECT_TRUE(text.IsRevisionRedrawPending());
    SPTextAdvance(clock, std::chrono::microseconds(1000));
    EXPECT_FALSE(text.IsRevisionRedrawPending());
    revisions.SetRevisionMode(false);
}

TEST_F(SPTextEdits, ThePasteSnapshotRemembersTheSelectionItsParagraphAndElement)
{
    ScriptBuilder built({{"A", "one"}, {"D", "Hello there."}});
    SVSPText& text = built.Text();
    // Before a first snapshot the paragraph range starts at the largest 32-bit int, a value that
    // no real offset in this text could be confused with, and the element type is 0.
    EXPECT_EQ(text.GetSnapshotParagraphRange().start, 0x7fffffff);
    EXPECT_EQ(text.GetSnapshotElementType(), 0);
    const int start = built.ParagraphStart(1);
    struct SnapshotCase {
        const char* what;
        int from;
        int to;
        bool atStart;
        bool atEnd;
        bool inside;
    };
    // The second paragraph starts at 4 and the text ends at 16, so the selections are 6 to 9, 4 to
    // 9 and 7 to 16. Touching either edge of the paragraph is enough for it no longer to count as
    // inside.
    for (const SnapshotCase& c : std::vector<SnapshotCase>{{"inside", start + 2, start + 5, false, false, true},
                                                           {"from the start", start, start + 5, true, false, false},
                                                           {"to the end", start + 3, text.GetTextSize(), false, true,
                                                            false}}) {
        text.SetSelection(SVRangeSpec(c.from, c.to), false);
        // Reads the selection at the moment of the call, so it has to follow SetSelection.
        text.TakePasteSnapshot();
        EXPECT_EQ(text.GetSnapshotSelectionRange().start, c.from) << c.what;
        EXPECT_EQ(text.GetSnapshotParagraphRange().start, start) << c.what;
        EXPECT_EQ(text.GetSnapshotElementType(), SVElement::kDialogue) << c.what;
        EXPECT_EQ(text.SnapshotStartsAtParagraphStart(), c.atStart) << c.what;
        EXPECT_EQ(text.SnapshotEndsAtParagraphEnd(), c.atEnd) << c.what;
        EXPECT_EQ(text.SnapshotIsInsideParagraph(), c.inside) << c.what;
    }
    text.DropPasteSnapshot();
    EXPECT_FALSE(text.HasPasteSnapshot());
}

TEST_F(SPTextEdits, AnEditTouchingTheDualDialogueInEditSearchesItsSpeakerBlocksAgainWhileTheReScanStackSaysSo)
{
    // Paragraph starts: 0 A "Intro" / 6 C "JOHN" / 11 D "Hi." / 15 C "MARY" / 20 D "Yo." / 24 A "Out";
    // the two blocks make the range {6, 23} (the second block's mark stays out).
    const std::vector<ScriptRow> rows{{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."},
                                      {"C", "MARY"},  {"D", "Yo."},  {"A", "Out"}};
    ScriptBuilder built(rows);
    SVSPText& text = built.Text();
    struct RescanCase {
        const char* what;
        bool push;
        bool rescan;
        int position;
        int delta; // > 0: that many characters inserted, < 0: removed
        int start;
        int end; // -1: the state is cleared
    };
    // The cases at 23 show what the search adds. Shifting alone leaves {6, 23}, because text
    // inserted at the end does not belong to the range; searching the blocks again finds "Yo.xx"
    // and gives {6, 25}. Removing 15 to 20 takes out "MARY" with its mark, so only one speaker is
    // left. Removing 4 to 25 covers the range completely and clears it even with the search
    // switched off.
    for (const RescanCase& c : std::vector<RescanCase>{
             {"before the range: both ends move", false, false, 2, 2, 8, 25},
             {"after the range: nothing", false, false, 25, 2, 6, 23},
             {"at its end, bottom entry: the blocks are searched again", false, false, 23, 2, 6, 25},
             {"at its end, pushed false: only shifted", true, false, 23, 2, 6, 23},
             {"at its end, pushed true: searched again", true, true, 23, 2, 6, 25},
             {"the second cue removed: no second block, cleared", false, false, 15, -5, 0, -1},
             {"a removal over all of it: cleared", true, false, 4, -21, 0, -1}}) {
        built.SetRows(rows);
        text.SetSelection(SVRangeSpec(0), false);
        // Cases that push nothing run on the bottom entry of the stack, which says true.
        if (c.push)
            text.PushRescanDDInEditRange(c.rescan);
        // Set after the rows are back in place, so that {6, 23} really delimits the two speaker
        // blocks of the fresh text.
        text.SetDualDialogueInEdit(Range(6, 23, false));
        if (c.delta > 0)
            text.InsertText(std::string(static_cast<std::size_t>(c.delta), 'x'), SVRangeSpec(c.position), false, false);
        else
            text.DeleteText(SVRangeSpec(c.position, c.position - c.delta), 0);
        if (c.end < 0) {
            EXPECT_FALSE(text.HasDDInEdit()) << c.what;
        } else {
            ASSERT_TRUE(text.HasDDInEdit()) << c.what;
            EXPECT_EQ(text.GetDDInEdit().range.start, c.start) << c.what;
            EXPECT_EQ(text.GetDDInEdit().range.end, c.end) << c.what;
        }
        // Each push is matched by a pop, or the next case would run on this one's setting.
        if (c.push)
            text.PopRescanDDInEditRange();
    }
    // Nothing of the test's own is left on the stack here, so this is one pop too many on purpose.
    text.PopRescanDDInEditRange();
    EXPECT_TRUE(text.IsRescanDDInEditRange()); // the bottom entry stays
}

// ---- dropped images ----

namespace {

class SPTextDroppedImages : public embedstest::EmbedsFixture {
protected:
    // This fixture does not derive from the one the other tests use, so it has to see to the
    // engine's start itself before any text is made.
    SPTextDroppedImages() { GalleyEngineTestStartUp::Ensure(); }

    // The drop of the named files of the folder (the path list of a file drop).
    SVTextInterface::DropData Drop(const std::vector<std::string>& names) const
    {
        // The paths are written one after another, so their order is the order of the drop. The
        // files need not exist.
        auto paths = std::make_unique<SVMemObject>();
        SVOStream out(*paths);
        for (const std::string& name : names)
            out.WriteString(folder.File(name));
        SVTextInterface::DropData data;
        data[sv::pasteboard::kFileNames.GetText()] = std::move(paths);
        return data;
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        // Binary mode keeps the bytes as they are; text mode may translate line ends on some
        // platforms and spoil an image.
        std::ofstream(folder.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The characters of the text, a picture's two as its file name in brackets.
    static std::string Pieces(const SVGalleyText& text)
    {
        std::string pieces;
        for (int offset = 0; offset < text.GetTextSize(); ++offset) {
            // For an ordinary character the cast yields null and the character itself is appended.
            // A picture spans two offsets, so the loop skips one more; otherwise its second half
            // would be read as text.
            const std::unique_ptr<SVEmbeddedRef> object = SVEmbeddedRef::FromRecord(text.GetEmbedRecordAt(offset));
            const auto* picture = dynamic_cast<const SVEmbeddedImage*>(object.get());
            if (picture) {
                // The file name alone is kept, because the folder's path is not known when the
                // expectations are written.
                pieces += "[" + std::filesystem::path(picture->GetImagePath()).filename().string() + "]";
                ++offset; // the object's second character
            } else {
                pieces += text.GetText(SVRangeSpec(offset, offset + 1), 0, 0, 0, 0);
            }
        }
        return pieces;
    }

    SVTempFolder folder;
};

} // namespace

// A plain text and a script text take the acceptable files of a drop in their order from the
// offset; a file that is no image, or that is gone, is left out, and an offset past the end drops
// at the end. A script text whose delegate refuses the image insertion takes none.
TEST_F(SPTextDroppedImages, BothTextsTakeTheImageFilesOneAfterAnotherFromTheOffset)
{
    Write("a.png", embedstest::Encode(20, 10));
    Write("b.jpg", embedstest::Encode(8, 6, "JPEG"));
    // Has an image's extension but only five letters of text in it, so a check by name alone would
    // wrongly accept it. The file "gone.png" in the drop is not written at all.
    Write("notes.png", {'w', 'o', 'r', 'd', 's'});
    const SVTextInterface::DropData drop = Drop({"a.png", "notes.png", "gone.png", "b.jpg"});
    struct Case {
        int offset;
        std::string expected;
    };
    // The text has three characters, so offset 99 means 3. Both pictures end up next to each other
    // in the order of the drop, which requires the second to go in behind the two characters of
    // the first.
    const std::vector<Case> cases{{1, "x[a.png][b.jpg]yz"}, {0, "[a.png][b.jpg]xyz"}, {99, "xyz[a.png][b.jpg]"}};
    for (const Case& test : cases) {
        SVGalleyText plain;
        plain.SetText("xyz", SVDocumentRangeSpec(), false, false);
        plain.DropImages(drop, test.offset);
        EXPECT_EQ(Pieces(plain), test.expected) << "plain text, offset " << test.offset;

        ScriptBuilder built(std::vector<ScriptRow>{{"A", "xyz"}});
        built.Text().DropImages(drop, test.offset);
        // Only as many characters as expected are compared, so whatever the script text may hold
        // behind them is left open. If the text is shorter, substr returns what there is and the
        // comparison fails normally.
        EXPECT_EQ(Pieces(built.Text()).substr(0, test.expected.size()), test.expected)
            << "script text, offset " << test.offset;
    }

    ScriptBuilder refused(std::vector<ScriptRow>{{"A", "xyz"}});
    SPTextTestDelegate refusing(refused.Text());
    refusing.refuse = true;
    refused.Text().SetCommandDelegate(&refusing);
    // Taken before the drop and compared whole afterwards, so even a stray character from a
    // refused insertion would be noticed.
    const std::string before = SPTextContent(refused.Text());
    refused.Text().DropImages(drop, 1);
    EXPECT_EQ(SPTextContent(refused.Text()), before);
    // The refusing delegate dies before the script does, so the text goes back to its local one
    // first.
    refused.Text().SetCommandDelegate(&refused.Text().GetLocalCommandDelegate());
}
