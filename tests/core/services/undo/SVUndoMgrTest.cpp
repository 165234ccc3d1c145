/*
 * Tests the undo manager through a small text model that records its own edits. A recording scope
 * opens a step, Append reports the added characters to it, and closing the outermost scope pushes
 * the step, merges it or drops it. Undo and redo perform the top step and keep the inverse it
 * returns on the other history. Logging delegates, an observer and a manager subclass capture the
 * order of questions, posts and failure handling. Around this core the tests check stack limits,
 * titles, step ownership, refusals and steps that throw.
 */
#include "core/services/undo/SVUndoMgr.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr int kTyping = 1;   // typed characters: merge into the newest typing step
constexpr int kPasting = 4;  // every paste is a step of its own
// Change code under which Append reports; the data that goes with it is a pointer to a
// std::string.
constexpr int kAppended = 1028;

class FakeText;

// A step of FakeText: it knows which text it put in (the edit appended it) or took out (the
// edit removed it), and performing it does the opposite. FailAfter makes Perform give up after
// changing that many characters.
class FakeTextStep : public SVUndoObject {
public:
    FakeTextStep(FakeText& text, bool removes, bool typing, std::string name = std::string())
        : SVUndoObject(std::move(name)), mText(text), mRemoves(removes), mTyping(typing) {}

    // The characters are copied because the pointer refers to a parameter of Append and is valid
    // only during the call. Several reports in one recording add up: "ab", "cd" and "e" make
    // "abcde".
    void Notify(int typeCode, void* data) override {
        if (typeCode == kAppended)
            mChars += *static_cast<const std::string*>(data);
    }
    void SetUndoData(int kind, std::int64_t value) override { undoData.emplace_back(kind, value); }
    // A step without characters counts as empty, and the manager drops it at the close instead of
    // pushing it.
    bool IsEmpty() const override { return mChars.empty(); }
    bool CanMerge(int actionID, SVUndoable* undoable) const override;

    std::vector<std::pair<int, std::int64_t>> undoData;
    std::unique_ptr<SVUndoObject> Perform() override;

    const std::string& GetChars() const { return mChars; }
    void SetChars(std::string chars) { mChars = std::move(chars); }

private:
    FakeText& mText;
    bool mRemoves;
    bool mTyping;
    std::string mChars;
};

// An editable text that records its edits into a manager, and observes the manager's state
// while its steps perform.
class FakeText : public SVUndoable, public SVSubject {
public:
    explicit FakeText(SVUndoMgr* manager) : mManager(manager) {}

    SVUndoMgr* GetUndoMgr() const override { return mManager; }
    // Only the two actions known here get a FakeTextStep; other numbers go to the base class, and
    // the recording then fails to open.
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override {
        if (actionID == kTyping || actionID == kPasting)
            return std::make_unique<FakeTextStep>(*this, false, actionID == kTyping, "Typing");
        return SVUndoable::CreateUndoObject(actionID);
    }

    // Appends inside a recording of the action, as an editing model does.
    void Type(const std::string& chars, int actionID = kTyping, bool merge = false) {
        SVUndoRecordingScope scope(this, actionID, merge);
        Append(chars);
    }
    // Taken by value so that there is a non-const string whose address can be passed on as void*.
    void Append(std::string chars) {
        text += chars;
        NotifyUndoStep(kAppended, &chars);
    }

    std::string text;
    std::vector<int> statesSeen;
    int failAfter = -1; // characters a step changes before it throws; -1: never throws

private:
    SVUndoMgr* mManager;
};

// The step's own typing flag matters as well as the new action. Inverses are made with the flag
// off, so typing after an undo and redo starts a new step.
bool FakeTextStep::CanMerge(int actionID, SVUndoable* undoable) const {
    return mTyping && actionID == kTyping && undoable == &mText;
}

// Replays the characters one at a time so that it can stop half-way. Removal uses pop_back and so
// relies on the step's characters being the last ones in the text, which holds when steps are
// undone newest first. If it throws, the text keeps the partial change and the unfinished inverse
// is destroyed.
std::unique_ptr<SVUndoObject> FakeTextStep::Perform() {
    mText.statesSeen.push_back(mText.GetUndoMgr()->GetState());
    // The inverse works in the other direction and takes over the name, so "Undo Typing" turns
    // into "Redo Typing".
    auto inverse = std::make_unique<FakeTextStep>(mText, !mRemoves, false, GetName());
    for (std::size_t i = 0; i < mChars.size(); ++i) {
        // Checked before the character is changed: with failAfter 1, one character has changed
        // when the exception leaves.
        if (mText.failAfter >= 0 && static_cast<int>(i) == mText.failAfter)
            throw std::runtime_error("the text moved away");
        if (mRemoves)
            mText.text += mChars[i];
        else
            mText.text.pop_back();
    }
    inverse->SetChars(mChars);
    return inverse;
}

// A delegate that logs what it is told and refuses what it is told to refuse.
class LoggingDelegate : public SVUndoMgrDelegate {
public:
    explicit LoggingDelegate(Calls& calls) : mCalls(calls) {}

    bool CanRecord(SVUndoMgr&, SVUndoable*) override {
        mCalls.push_back("CanRecord");
        return allowRecord;
    }
    void DidBeginRecording(SVUndoMgr&, int actionID, bool merge, SVUndoable*) override {
        mCalls.push_back("Begin " + std::to_string(actionID) + (merge ? " merge" : ""));
    }
    bool CanEndRecording(SVUndoMgr&, SVUndoable*) override {
        mCalls.push_back("CanEnd");
        return allowEnd;
    }
    void DidAddUndoObject(SVUndoMgr&) override { mCalls.push_back("Added"); }
    void DidUndo(SVUndoMgr&) override { mCalls.push_back("DidUndo"); }
    void DidRedo(SVUndoMgr&) override { mCalls.push_back("DidRedo"); }
    // The two permission questions are not logged, so a refused undo or redo leaves no entry in
    // the calls.
    bool CanUndo(SVUndoMgr&) override { return allowUndo; }
    bool CanRedo(SVUndoMgr&) override { return allowRedo; }

    bool allowRecord = true;
    bool allowEnd = true;
    bool allowUndo = true;
    bool allowRedo = true;

private:
    Calls& mCalls;
};

// A manager that records, in order, the report of a failed step and the modified mark, with the
// history counts it saw at each moment.
class OwnerMgr : public SVUndoMgr {
public:
    // Logs first and then calls the base class, which shows the alert; the counts are therefore
    // those at the moment of the report.
    void ReportFailedStep(bool undoing, const std::string& reason) override {
        calls.push_back(std::string(undoing ? "report undo: " : "report redo: ") + reason + Counts());
        SVUndoMgr::ReportFailedStep(undoing, reason);
    }
    // Only logs. Having the counts in the entry proves that the histories had not been cleared
    // yet.
    void MarkModifiedAfterFailedStep() override { calls.push_back("modified" + Counts()); }

    std::string Counts() const {
        return " (" + std::to_string(GetUndoCount()) + "/" + std::to_string(GetRedoCount()) + ", state " +
               std::to_string(GetState()) + ")";
    }

    Calls calls;
};

// The alerts shown, one line each: message | informative | button set.
Calls Formatted(const std::vector<SVRecordedAlert>& recorded) {
    Calls lines;
    for (const SVRecordedAlert& alert : recorded)
        lines.push_back(alert.message + " | " + alert.informative + " | " + std::to_string(alert.buttonSet));
    return lines;
}

class SVUndoMgrTest : public testing::Test {
protected:
    // The observer writes into posts and the text points to the manager, so the members must keep
    // this order: manager, text, posts, observer.
    SVUndoMgrTest() : observer("observer", &posts) {
        SVNotificationCenter::GetInstance().AddObserver(&observer, kUndoRedoChanged);
    }
    // The notification centre is shared by the whole process, so the observer must be removed
    // before it is destroyed.
    ~SVUndoMgrTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    SVUndoMgr manager;
    FakeText text{&manager};
    SVRecordingObserver::Log posts;
    SVRecordingObserver observer;
};

} // namespace

TEST_F(SVUndoMgrTest, NestedRecordingsMakeOneStepPostedOnceAtTheOutermostClose) {
    {
        SVUndoRecordingScope outer(&text, kPasting);
        text.Append("ab");
        {
            SVUndoRecordingScope inner(&text, kPasting);
            text.Append("cd");
        }
        EXPECT_TRUE(manager.IsRecording());
        // Closing the inner scope pushes nothing; its characters have joined the step that the
        // outer scope still holds open.
        EXPECT_EQ(manager.GetUndoCount(), 0u);
        EXPECT_TRUE(posts.empty());
        text.Append("e");
    }
    EXPECT_FALSE(manager.IsRecording());
    ASSERT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(static_cast<FakeTextStep*>(manager.GetTopUndoObject())->GetChars(), "abcde");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].sender, static_cast<SVSubject*>(&text));

    manager.Undo();
    EXPECT_EQ(text.text, "");
    manager.Redo();
    EXPECT_EQ(text.text, "abcde");
    // Each step saw the manager's state while it performed, which is how a model can tell a replay
    // from a fresh edit.
    EXPECT_EQ(text.statesSeen, (std::vector<int>{SVUndoMgr::kUndoing, SVUndoMgr::kRedoing}));
    EXPECT_EQ(manager.GetState(), SVUndoMgr::kIdle);
    EXPECT_EQ(posts.size(), 1u) << "undo and redo post nothing themselves";
}

TEST_F(SVUndoMgrTest, AnEmptyStepLeavesBothHistoriesAlone) {
    text.Type("a", kPasting);
    text.Type("b", kPasting);
    manager.Undo();
    // Drops the posts of the two real edits above, so that any later post could only come from the
    // empty scopes.
    posts.clear();

    { SVUndoRecordingScope scope(&text, kPasting); }
    { SVUndoRecordingScope scope(&text, std::string("Named but empty")); }
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(manager.GetRedoCount(), 1u);
    EXPECT_TRUE(posts.empty());
}

TEST_F(SVUndoMgrTest, MergingJoinsTheNewestStepAndEmptiesTheRedoStack) {
    // The text still gains its "x", but no step covers it, so it is what remains after everything
    // has been undone at the end.
    text.Type("x", kTyping, true); // merge flag with an empty stack: nothing is recorded
    EXPECT_EQ(manager.GetUndoCount(), 0u);
    EXPECT_FALSE(manager.IsRecording());

    text.Type("a", kPasting);
    text.Type("b", kPasting);
    manager.Undo();
    ASSERT_EQ(manager.GetRedoCount(), 1u);
    posts.clear();

    // The merge flag overrides CanMerge, which would refuse here because "a" was pasted. The
    // joined step now holds "ac".
    text.Type("c", kPasting, true); // merge flag: joins "a"
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(manager.GetRedoCount(), 0u);
    EXPECT_TRUE(posts.empty());

    // Typing steps accept further typing (CanMerge) but not a paste.
    for (const char* c : {"h", "e", "y"})
        text.Type(c);
    // Three steps now stand: "ac", "hey" and "!". "h" could not join the pasted "ac" and opened a
    // step, "e" and "y" joined it, and the paste opened another. Only the two new steps posted.
    text.Type("!", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 3u);
    EXPECT_EQ(posts.size(), 2u);
    manager.Undo();
    manager.Undo();
    EXPECT_EQ(text.text, "xac");
    manager.Undo();
    EXPECT_EQ(text.text, "x");
}

TEST_F(SVUndoMgrTest, TheUndoStackGrowsTo105OnceAndIsThenHeldTo100) {
    for (int i = 1; i <= 105; ++i)
        text.Type("s", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 105u);
    EXPECT_EQ(manager.GetUndoLimit(), 0u);

    // The 106th step passes the mark: the stack is cut to its newest 100 and the limit, 0 until
    // now, becomes 100.
    text.Type("s", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 100u);
    EXPECT_EQ(manager.GetUndoLimit(), 100u);
    for (int i = 0; i < 50; ++i) {
        text.Type("t", kPasting);
        ASSERT_EQ(manager.GetUndoCount(), 100u);
    }
    // The oldest steps went: undoing everything leaves the first 56 characters.
    while (manager.CanUndo())
        manager.Undo();
    // 105 + 1 + 50 = 156 characters were typed; undoing the 100 steps still held leaves 56.
    EXPECT_EQ(text.text.size(), 56u);
    EXPECT_EQ(manager.GetRedoCount(), 100u);

    // Setting a limit trims the redo history at once, and a negative limit is stored as 0.
    manager.SetUndoLimit(10);
    EXPECT_EQ(manager.GetRedoCount(), 10u);
    manager.SetUndoLimit(-3);
    EXPECT_EQ(manager.GetUndoLimit(), 0u);
}

TEST_F(SVUndoMgrTest, ANewEditAfterUndoEmptiesTheRedoStack) {
    text.Type("a", kPasting);
    text.Type("b", kPasting);
    manager.Undo();
    EXPECT_TRUE(manager.CanRedo());
    text.Type("c", kPasting);
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(text.text, "ac");
}

TEST_F(SVUndoMgrTest, TitlesNameTheNewestStep) {
    EXPECT_EQ(manager.GetUndoTitle(), "");
    EXPECT_EQ(manager.GetRedoTitle(), "");

    std::unique_ptr<SVUndoObject> unnamed = std::make_unique<FakeTextStep>(text, false, false);
    {
        // The scope takes the pointer by reference and empties it only if the manager really takes
        // the step.
        SVUndoRecordingScope scope(&text, unnamed);
        text.Append("a");
    }
    EXPECT_EQ(unnamed, nullptr) << "the manager took the caller's step";
    EXPECT_EQ(manager.GetUndoTitle(), "Undo");
    // Opens a second step: the unnamed one was made with its typing flag off and does not accept
    // further typing.
    text.Type("b");
    EXPECT_EQ(manager.GetUndoTitle(), "Undo Typing");
    manager.Undo();
    EXPECT_EQ(manager.GetRedoTitle(), "Redo Typing");
    EXPECT_EQ(manager.GetUndoTitle(), "Undo");
}

TEST_F(SVUndoMgrTest, ACallersStepThatIsNotTakenStaysWithTheCaller) {
    text.Type("a", kPasting);
    auto step = std::make_unique<FakeTextStep>(text, false, false, "Mine");
    // A plain pointer kept for comparison, to show that the slot still holds the very same object
    // afterwards.
    SVUndoObject* const mine = step.get();
    std::unique_ptr<SVUndoObject> slot = std::move(step);
    {
        // Merging into "a" needs no new step, so the one offered is left in the slot.
        SVUndoRecordingScope scope(&text, slot, true); // merged into "a"
        text.Append("b");
    }
    EXPECT_EQ(slot.get(), mine);
    EXPECT_EQ(manager.GetUndoCount(), 1u);
}

TEST_F(SVUndoMgrTest, AnUnknownActionCannotOpenARecording) {
    // When a constructor throws, the destructor of that object never runs. The failed opening must
    // therefore leave the manager idle by itself, or the paste below would not become a step.
    EXPECT_THROW(SVUndoRecordingScope(&text, 99), std::runtime_error);
    EXPECT_FALSE(manager.IsRecording());
    text.Type("a", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 1u);

    try {
        SVUndoRecordingScope scope(&text, 99);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Undo object could not be created.");
    }
}

// A (kind, value) pair reaches the recording step's SetUndoData only, never its change channel:
// the kind here is the number of the text's "appended" change code, whose data is a string.
TEST_F(SVUndoMgrTest, UndoDataGoesToTheRecordingStepApartFromItsChanges) {
    text.NotifyUndoDelegate(kAppended, 5); // no recording: nothing happens
    {
        SVUndoRecordingScope scope(&text, kPasting);
        text.Append("ab");
        text.NotifyUndoDelegate(kAppended, 41);
        text.NotifyUndoDelegate(1030, -2);
        auto* step = dynamic_cast<FakeTextStep*>(manager.GetCurrentUndoObject());
        ASSERT_NE(step, nullptr);
        // Had the pair been delivered through Notify, FakeTextStep would have treated it as a
        // pointer to a string; the unchanged characters show that it was not.
        EXPECT_EQ(step->GetChars(), "ab");
        const std::vector<std::pair<int, std::int64_t>> expected{{kAppended, 41}, {1030, -2}};
        EXPECT_EQ(step->undoData, expected);
    }
    manager.SetCurrentUndoData(kAppended, 1); // after the recording closed: nothing
    auto* pushed = dynamic_cast<FakeTextStep*>(manager.GetTopUndoObject());
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->undoData.size(), 2u);
}

TEST_F(SVUndoMgrTest, ModelsWithoutAManagerRecordNothing) {
    // With a null manager the scope opens nothing, yet the edit itself still goes through.
    FakeText loose(nullptr);
    loose.Type("a");
    EXPECT_EQ(loose.text, "a");
    EXPECT_EQ(manager.GetUndoCount(), 0u);
}

// A step that fails half-way: the writer is told, the document is marked modified while the
// histories still stand, and only then are they cleared.
TEST_F(SVUndoMgrTest, AFailedStepIsReportedMarksTheOwnerModifiedThenClearsTheHistories) {
    for (const bool undoing : {true, false}) {
        SCOPED_TRACE(undoing ? "undo" : "redo");
        SVScopedDialogFactory<> dialogs;
        OwnerMgr owner;
        Calls delegateCalls;
        LoggingDelegate delegate(delegateCalls);
        owner.PushDelegate(&delegate);
        FakeText model(&owner);
        model.Type("ab", kPasting);
        model.Type("cd", kPasting);
        model.Type("ef", kPasting);
        // Redo needs something to fail on: after two undos the text is "ab" and "cd" is the next
        // step to redo.
        if (!undoing) {
            owner.Undo();
            owner.Undo();
        }
        delegateCalls.clear();

        // Set only now, so that the undos used as preparation above run to their end.
        model.failAfter = 1;
        Calls logged;
        SVRecordingObserver logObserver;
        logObserver.SetReaction([&logged](const SVNotification& notification) {
            const auto* message = dynamic_cast<const SVLogErrorMessage*>(notification.GetMessage());
            ASSERT_NE(message, nullptr);
            logged.push_back(message->GetTitle() + ": " + message->GetText());
        });
        SVNotificationCenter::GetInstance().AddObserver(&logObserver, "Log Error");
        EXPECT_NO_THROW(undoing ? owner.Undo() : owner.Redo());
        SVNotificationCenter::GetInstance().RemoveObserver(&logObserver, "");

        // Undo took only "f" off "abcdef"; redo added only "c" to "ab". The half-done change stays
        // in the text, which is why the owner has to be marked modified.
        EXPECT_EQ(model.text, undoing ? "abcde" : "abc");
        // The failed step has already left its stack: three undo steps leave 2/0, and one undo
        // step with two redo steps leaves 1/1. The state is already idle when the report is made.
        const std::string counts = undoing ? " (2/0, state 0)" : " (1/1, state 0)";
        EXPECT_EQ(owner.calls, (Calls{std::string(undoing ? "report undo: " : "report redo: ") +
                                          "the text moved away" + counts,
                                      "modified" + counts}));
        const Calls alerts = Formatted(dialogs->alerts);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], std::string(undoing ? "The change could not be undone." : "The change could not be redone.") +
                                 " | the text moved away\nThe undo history has been cleared. | 0");
        EXPECT_EQ(logged, (Calls{std::string(undoing ? "Undo failed" : "Redo failed") + ": the text moved away"}));
        EXPECT_FALSE(owner.CanUndo());
        EXPECT_FALSE(owner.CanRedo());
        EXPECT_EQ(owner.GetState(), SVUndoMgr::kIdle);
        EXPECT_TRUE(delegateCalls.empty()) << "no DidUndo or DidRedo after a failure";
    }
}

TEST_F(SVUndoMgrTest, DelegatesSeeEveryRecordingAndMayRefuse) {
    Calls calls;
    LoggingDelegate delegate(calls);
    manager.PushDelegate(&delegate);
    // A null delegate is ignored rather than pushed, so the one before it stays on top.
    manager.PushDelegate(nullptr);
    EXPECT_EQ(manager.GetTopDelegate(), &delegate);

    text.Type("a", kPasting);
    text.Type("b", kTyping, true);
    // The merged recording passes the same questions but ends without "Added", because it pushes
    // no step.
    EXPECT_EQ(calls, (Calls{"CanRecord", "Begin 4", "CanEnd", "Added", "CanRecord", "Begin 1 merge", "CanEnd"}));

    calls.clear();
    delegate.allowEnd = false;
    // The delegate is asked about the close only after the text has changed, so "c" stays in the
    // text without a step that could undo it.
    text.Type("c", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 1u) << "a step refused at its close is dropped";
    delegate.allowEnd = true;

    delegate.allowRecord = false;
    text.Type("d", kPasting);
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    delegate.allowRecord = true;

    calls.clear();
    delegate.allowUndo = false;
    manager.Undo();
    EXPECT_EQ(manager.GetUndoCount(), 1u);
    delegate.allowUndo = true;
    manager.Undo();
    delegate.allowRedo = false;
    manager.Redo();
    EXPECT_EQ(manager.GetRedoCount(), 1u);
    delegate.allowRedo = true;
    manager.Redo();
    // The refused attempts left both histories as they were and told the delegate nothing; only
    // the two that ran are listed.
    EXPECT_EQ(calls, (Calls{"DidUndo", "DidRedo"}));

    manager.PopDelegate();
    SVUndoMgrDelegate* const own = manager.GetTopDelegate();
    EXPECT_NE(own, &delegate);
    manager.PopDelegate();
    EXPECT_EQ(manager.GetTopDelegate(), own) << "the manager's own delegate stays";
}

// An edit refused inside an open recording must not close the outer one: the rest of the outer
// edit still belongs to its step.
TEST_F(SVUndoMgrTest, ARefusedInnerRecordingLeavesTheOuterOneOpen) {
    Calls calls;
    LoggingDelegate delegate(calls);
    manager.PushDelegate(&delegate);
    {
        SVUndoRecordingScope outer(&text, kPasting);
        text.Append("a");
        delegate.allowRecord = false;
        {
            SVUndoRecordingScope inner(&text, kPasting);
            // A refused scope knows that it opened nothing, so its destructor must not close a
            // recording on behalf of the outer one.
            EXPECT_FALSE(inner.IsOpen());
            text.Append("b");
        }
        delegate.allowRecord = true;
        EXPECT_TRUE(manager.IsRecording());
        text.Append("c");
    }
    ASSERT_EQ(manager.GetUndoCount(), 1u);
    EXPECT_EQ(static_cast<FakeTextStep*>(manager.GetTopUndoObject())->GetChars(), "abc");
    // The refused inner scope appears only as the second "CanRecord"; no begin or end follows for
    // it.
    EXPECT_EQ(calls, (Calls{"CanRecord", "Begin 4", "CanRecord", "CanEnd", "Added"}));
    manager.Undo();
    EXPECT_EQ(text.text, "");
}

TEST_F(SVUndoMgrTest, APlainStepPerformsItsActionAndTheInversesAction) {
    int performed = 0;
    {
        SVUndoRecordingScope scope(&text, std::string("Plain"));
        // An action makes the step worth keeping even though no change was reported; the named
        // scope without one in the earlier test was dropped.
        text.SetUndoAction([&performed](SVUndoObject& step, SVUndoObject& inverse) {
            ++performed;
            // The action receives the inverse and gives it an action of its own. Since the step is
            // not empty here, the inverse gets the one that adds 10.
            inverse.SetAction(step.IsEmpty() ? SVUndoObject::Action() : [&performed](SVUndoObject&, SVUndoObject&) {
                performed += 10;
            });
        });
    }
    ASSERT_EQ(manager.GetUndoCount(), 1u);
    manager.Undo();
    EXPECT_EQ(manager.GetRedoTitle(), "Redo Plain");
    manager.Redo();
    // 1 from the undo plus 10 from the redo, so each action ran once.
    EXPECT_EQ(performed, 11);
}

TEST(SVUndoMgrDelegate, KeepsAStackOfUndoables) {
    SVUndoMgrDelegate delegate;
    SVUndoMgr manager;
    FakeText first(&manager);
    FakeText second(&manager);
    EXPECT_EQ(delegate.GetTopUndoable(), nullptr);
    // Popping an empty stack is allowed and does nothing.
    delegate.PopUndoable(); // nothing to pop
    delegate.PushUndoable(&first);
    delegate.PushUndoable(&second);
    EXPECT_EQ(delegate.GetTopUndoable(), &second);
    delegate.PopUndoable();
    EXPECT_EQ(delegate.GetTopUndoable(), &first);
}
