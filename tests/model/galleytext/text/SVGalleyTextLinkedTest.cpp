/*
 * Exercises what a galley text shares with objects attached to it: a linked text, an undo step, a
 * delegate, and paragraph runs with their data manager. Small types defined between the tests fill
 * in the virtual methods and record what reaches them. An undo step has to be current in the
 * manager before a delegate is set, and an observer has to be registered before runs are
 * announced. The notification center is one instance that outlives a test, so a local observer is
 * taken off it before its scope ends.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/recording/SVRecordingObserver.h"

#include <climits>
#include <stdexcept>

namespace {

using wrappertest::Insert;

class SVGalleyTextLinkedTest : public GalleyEngineFixture {};

TEST_F(SVGalleyTextLinkedTest, ALinkedTextSharesTheLockAndALinkBackIsRefused)
{
    auto root = std::make_shared<SVGalleyText>();
    auto linked = std::make_shared<SVGalleyText>();
    root->SetLinkedText(linked);
    EXPECT_EQ(root->GetLinkedText(), linked);
    // The addresses are compared, so this shows one mutex object serving both texts: locking
    // either text locks the other.
    EXPECT_EQ(&linked->GetMutex(), &root->GetMutex());
    // A link back would close a ring of two shared owners. The refusal comes as an exception and
    // leaves the linked text without a link.
    EXPECT_THROW(linked->SetLinkedText(root), std::invalid_argument);
    EXPECT_THROW(root->SetLinkedText(root), std::invalid_argument);
    EXPECT_EQ(linked->GetLinkedText(), nullptr);
    // With a link already in place, creating and syncing keep the same linked text instead of
    // putting a new one there.
    root->CreateLinkedText();
    root->SyncLinkedText();
    EXPECT_EQ(root->GetLinkedText(), linked);
    root->ReleaseLinkedText();
    EXPECT_EQ(root->GetLinkedText(), nullptr);
    // Without the link, the former linked text may link the other way.
    EXPECT_NO_THROW(linked->SetLinkedText(root));
    linked->SetLinkedText(nullptr);
}

TEST_F(SVGalleyTextLinkedTest, TheTypeListIsHandedOutAsACopy)
{
    SVGalleyText text;
    EXPECT_TRUE(text.GetList().empty());
    text.SetTypeList({"public.utf8-plain-text", "public.rtf"});
    std::list<std::string> copy = text.GetTypeList();
    copy.clear();
    EXPECT_EQ(text.GetList(), (std::list<std::string>{"public.utf8-plain-text", "public.rtf"}));
}

// An undo step that keeps what it is told.
class KeepingStep : public SVUndoObject {
public:
    // Only for code 1108 is data read as a pointer to a shared_ptr; the copy makes the step an
    // owner of the delegate. The code is stored on each call, so a code that remains 0 means no
    // call came.
    void Notify(int typeCode, void* data) override
    {
        code = typeCode;
        if (typeCode == 1108)
            kept = *static_cast<std::shared_ptr<SVGalleyTextDelegate>*>(data);
    }
    int code = 0;
    std::shared_ptr<SVGalleyTextDelegate> kept;
};

class TextWithUndo : public SVGalleyText {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const GetUndoMgr hands out a non-const pointer to it.
    mutable SVUndoMgr manager;
};

TEST_F(SVGalleyTextLinkedTest, ANewDelegateIsHandedToTheStepBeingRecorded)
{
    TextWithUndo text;
    auto step = std::make_shared<KeepingStep>();
    text.manager.SetCurrentUndoObject(step);
    auto delegate = std::make_shared<SVGalleyTextDelegate>();
    text.SetDelegate(delegate);
    EXPECT_EQ(text.GetDelegate(), delegate);
    EXPECT_EQ(step->code, 1108);
    EXPECT_EQ(step->kept, delegate);

    // A delegate that is gone is kept (weakly) but not handed on.
    step->code = 0;
    // The temporary shared_ptr is the sole owner and ends with this statement, so the weak pointer
    // has already expired when SetDelegate receives it.
    std::weak_ptr<SVGalleyTextDelegate> gone = std::make_shared<SVGalleyTextDelegate>();
    text.SetDelegate(gone);
    EXPECT_EQ(step->code, 0);
    EXPECT_EQ(text.GetDelegate(), nullptr);
    text.manager.SetCurrentUndoObject(nullptr);
}

TEST_F(SVGalleyTextLinkedTest, TheDelegateAnswersForCallablesThatAreNotSet)
{
    SVGalleyText text;
    struct Run : SVAbstractParagraphRun {};
    const Run run;
    const SVGalleyTextDelegate empty;
    SVGenericRange<int> range{1, 4};
    // Without callables the delegate falls back to neutral answers: the range stays 1 to 4, the
    // run passes the filter, and placing a run does nothing.
    empty.AdjustDeleteRange(text, range);
    EXPECT_EQ(range, (SVGenericRange<int>{1, 4}));
    EXPECT_TRUE(empty.FilterRun(run, 0, range));
    empty.RunPlaced(run, 0, range);

    int placed = 0;
    // The first callable gets the range by reference and may change it, here its end from 4 to 9.
    // The last one captures a local by reference, so the delegate must not be called after that
    // local is gone.
    const SVGalleyTextDelegate full([](SVGalleyText&, SVGenericRange<int>& r) { r.end = 9; },
        [](const SVAbstractParagraphRun& r, int, const SVGenericRange<int>&) { return r.GetStateFlag() == 0; },
        [&](const SVAbstractParagraphRun&, int value, const SVGenericRange<int>&) { placed = value; });
    full.AdjustDeleteRange(text, range);
    EXPECT_EQ(range.end, 9);
    EXPECT_TRUE(full.FilterRun(run, 0, range));
    full.RunPlaced(run, 7, range);
    EXPECT_EQ(placed, 7);
}

// Lookups find nothing and the two methods that must return a reference throw, so a test that
// reached them would fail instead of going on with an invalid run.
class RunsManager : public SVAbstractParagraphDataMgr {
public:
    using SVAbstractParagraphDataMgr::SVAbstractParagraphDataMgr;
    void TextChanged(int, const SVPositionSpec&) override {}
    SVAbstractParagraphRun* FindParagraphRun(const SVPositionSpec&) override { return nullptr; }
    std::vector<SVAbstractParagraphRun*> GetParagraphRunsInRange(const SVGenericRange<int>&) override { return {}; }
    SVAbstractParagraphRun& AddParagraphRun(const SVAbstractParagraphRun&, const SVPositionSpec&) override
    {
        throw std::logic_error("not used");
    }
    SVAbstractParagraphRun& NewParagraphRun(const SVPositionSpec&) override { throw std::logic_error("not used"); }
};

struct PlainRun : SVAbstractParagraphRun {
    using SVAbstractParagraphRun::SVAbstractParagraphRun;
};

TEST_F(SVGalleyTextLinkedTest, RunsAreFittedToTheirParagraphAndLoseTheirStateFlag)
{
    SVGalleyText text;
    Insert(text, u"one\rtwo\rthree");
    RunsManager manager(&text);
    // A run built without a range starts at INT_MAX and ends at 0, so no offset lies inside it.
    EXPECT_EQ(PlainRun().GetRange(), (SVGenericRange<int>{INT_MAX, 0, false}));
    struct Case {
        SVGenericRange<int> run;
        bool extend;
        int amount, offset;
        SVGenericRange<int> fitted;
    };
    // The paragraphs, breaks included, are 0 to 4, 4 to 8 and 8 to 13. In the third row the run
    // starts at 4 and the amount is 5, which gives offset 9 and so the last paragraph. Without
    // extend the given offset alone decides: 5 falls in 4 to 8.
    const std::vector<Case> cases = {
        {{0, 0}, false, 0, 5, {4, 8}},
        {{4, 8}, true, 0, 1, {4, 8}},   // extend: the run's own first offset
        {{4, 8}, true, 5, 4, {8, 13}},  // moved on by the amount at its first offset
        {{4, 4}, true, 5, 4, {4, 8}},   // an empty run is not moved on
        {{4, 8}, false, 0, 99, {8, 13}}, // beyond the text: its end
        {{4, 8}, false, 0, -4, {0, 4}},
    };
    for (const Case& c : cases) {
        PlainRun run(c.run);
        run.SetStateFlag(1);
        manager.ResetRunToParagraph(run, c.extend, c.amount, c.offset);
        EXPECT_EQ(run.GetRange(), c.fitted) << c.offset;
        EXPECT_EQ(run.GetStateFlag(), 0);
    }
    // Without a text nothing changes.
    RunsManager unbound;
    PlainRun run(SVGenericRange<int>{1, 2});
    run.SetStateFlag(1);
    unbound.ResetRunToParagraph(run, false, 0, 5);
    EXPECT_EQ(run.GetRange(), (SVGenericRange<int>{1, 2}));
    EXPECT_EQ(run.GetStateFlag(), 1);

    // The manager is a local object, so the shared_ptr gets a deleter that does nothing; the
    // default one would delete an object on the stack.
    text.SetParagraphDataMgr(std::shared_ptr<SVAbstractParagraphDataMgr>(&manager, [](auto*) {}));
    EXPECT_EQ(text.GetParagraphDataMgr().get(), &manager);
}

TEST_F(SVGalleyTextLinkedTest, RunChangesAreAnnouncedFromTheTextWhileAllowed)
{
    SVGalleyText text;
    RunsManager manager(&text);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kParagraphRunsChanged);
    manager.RunsChanged();
    // Notifying is switched off between two identical calls, so the single log entry below can
    // only come from the first.
    manager.SetNotify(0);
    manager.RunsChanged();
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    ASSERT_EQ(log.size(), 1u);
    // The sender is the text the manager was built on, not the manager, compared through its
    // SVSubject base.
    EXPECT_EQ(log[0].sender, static_cast<SVSubject*>(&text));
}

} // namespace
