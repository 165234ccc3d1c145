// The edit protocol of one typed character, outside a collaboration session: a delegate token
// for "CharTyped", an undo recording that joins the newest typing step, and the text's
// notification.
//   BM_TypedCharacter: token plus recording. Target: 2 us median.
//   BM_TypedCharacterWithNotification: the same and a post of "Text Changed" that 10 observers
//   receive.
//   BM_AddStepAtTheLimit/N: a new step pushed on a full undo stack held to N steps; the oldest
//   step goes. Its cost must not grow with N.

#include "BenchCountingObserver.h"
#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/tokens/SVObjectDelegateToken.h"
#include "core/services/tokens/SVTokenCommandDelegate.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTyping = 1;
constexpr int kCharTyped = 1030;

class Text;

// The step of a run of typing: it counts the characters typed into it.
class TypingStep : public SVUndoObject {
public:
    explicit TypingStep(const Text& text) : SVUndoObject("Typing"), mText(text) {}
    void Notify(int typeCode, void*) override {
        if (typeCode == kCharTyped)
            ++mCharacters;
    }
    bool IsEmpty() const override { return mCharacters == 0; }
    bool CanMerge(int actionID, SVUndoable* undoable) const override;

private:
    const Text& mText;
    long mCharacters = 0;
};

class Text : public SVUndoable, public SVSubject {
public:
    explicit Text(SVUndoMgr& manager) : mManager(manager) {}

    SVUndoMgr* GetUndoMgr() const override { return &mManager; }
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override {
        if (actionID == kTyping)
            return std::make_unique<TypingStep>(*this);
        return SVUndoable::CreateUndoObject(actionID);
    }
    // The local command delegate of a text outside a session: it grants every token.
    SVTokenCommandDelegate<Text>* GetCommandDelegate() const { return &mDelegate; }

    void Type(char c) {
        SVUndoRecordingScope scope(this, kTyping);
        NotifyUndoStep(kCharTyped, &c);
    }

private:
    SVUndoMgr& mManager;
    mutable SVTokenCommandDelegate<Text> mDelegate;
};

bool TypingStep::CanMerge(int actionID, SVUndoable* undoable) const {
    return actionID == kTyping && undoable == &mText;
}

using CharTypedToken = SVObjectDelegateToken<Text, std::string, const SVGenericRange<int>&, bool>;

void TypeCharacters(benchmark::State& state, bool notify) {
    SVUndoMgr manager;
    Text text(manager);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    std::vector<BenchCountingObserver> observers(notify ? 10 : 0);
    for (BenchCountingObserver& observer : observers)
        centre.AddObserver(&observer, "Text Changed");
    text.Type('a'); // the typing step the characters join

    const std::string typed = "e";
    SVGenericRange<int> range(120, 120);
    for (auto _ : state) {
        CharTypedToken token(&text, "CharTyped", true, typed, range, true);
        if (token.TryAcquire()) {
            text.Type('e');
            if (notify)
                centre.PostNotification("Text Changed", &text);
        }
        benchmark::ClobberMemory();
    }
    if (manager.GetUndoCount() != 1)
        state.SkipWithError("the characters did not join one step");
    for (BenchCountingObserver& observer : observers)
        centre.RemoveObserver(&observer, "");
}

void BM_TypedCharacter(benchmark::State& state) { TypeCharacters(state, false); }
void BM_TypedCharacterWithNotification(benchmark::State& state) { TypeCharacters(state, true); }

void BM_AddStepAtTheLimit(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    SVUndoMgr manager;
    manager.SetUndoLimit(limit);
    for (int i = 0; i < limit; ++i)
        manager.AddUndoObject(std::make_shared<SVUndoObject>());
    for (auto _ : state)
        manager.AddUndoObject(std::make_shared<SVUndoObject>());
    if (manager.GetUndoCount() != static_cast<std::size_t>(limit))
        state.SkipWithError("the stack left its limit");
}

BENCHMARK(BM_TypedCharacter)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypedCharacterWithNotification)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AddStepAtTheLimit)->Arg(10)->Arg(50)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
