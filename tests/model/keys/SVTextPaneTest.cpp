#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/fakes/SVFakeText.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVMouseListener.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/keys/SVTextPane.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class IdleCountingText : public SVFakeText {
public:
    void Idle() override { ++idles; }
    int idles = 0;
};

class DragCounter : public SVMouseListener {
public:
    void MouseDragged(const SVMouseEvent&) override { ++drags; }
    int drags = 0;
};

// A pane over a fake text, with neither scroller nor view of its own.
class BarePane : public SVTextPane {
public:
    SVTextInterface* GetText() const override { return text; }
    SVGenericRect<int> GetContentRect() const override { return {}; }
    SVGalleyTextScroller* GetScroller() const override { return nullptr; }
    SVGenericRect<int> ConvertTextRect(const SVGenericRect<int>& rect) const override { return rect; }
    SVScriptInterface* GetScript() override { return nullptr; }

    IdleCountingText* text = nullptr;
};

} // namespace

// The pane ticks twice a second, also while the writer types, running its text's idle work; the
// tick stops with the pane.
TEST(SVTextPaneTest, ThePaneTicksTwiceASecondForItsTextsIdleWork)
{
    ScopedManualPeriodicActionFactory timers;
    SVScopedTypingState typing;
    IdleCountingText text;
    {
        BarePane pane;
        ASSERT_EQ(timers->GetInvokerCount(), 1u);
        EXPECT_EQ(timers->GetInvokers()[0]->GetRate(), 2.0);
        EXPECT_TRUE(timers->GetInvokers()[0]->IsRepeating());
        EXPECT_TRUE(pane.RunsWhileTyping());
        timers->FireAll();
        EXPECT_EQ(text.idles, 0) << "no text, nothing to do";
        pane.text = &text;
        timers->FireAll();
        EXPECT_EQ(text.idles, 1);
        // Without a scroller scrolling does nothing; without a text setting a selection is an error.
        pane.Scroll(0, 3);
        pane.ScrollSelectionIntoView();
        pane.text = nullptr;
        EXPECT_THROW(pane.SetSelection(SVRangeSpec(0, 0), true), std::logic_error);
    }
    // The notification centre, made on its first post inside the block when this test runs
    // alone, keeps its own tick.
    for (const ManualPeriodicActionInvoker* invoker : timers->GetInvokers())
        EXPECT_EQ(invoker->GetAction(), &SVNotificationCenter::GetInstance());
}

// Drags go to the installed listener, or to a shared one that does nothing; exchanging hands back
// the listener installed before and takes the new one over.
TEST(SVTextPaneTest, DragsGoToTheInstalledMouseListener)
{
    BarePane pane;
    SVMouseListener& idle = pane.GetMouseListener();
    EXPECT_EQ(&idle, &BarePane().GetMouseListener()) << "one shared listener";
    pane.MouseDragged(SVMouseEvent());

    auto first = std::make_shared<DragCounter>();
    std::shared_ptr<SVMouseListener> given = first;
    EXPECT_EQ(pane.ExchangeMouseListener(given), nullptr);
    EXPECT_EQ(given, nullptr);
    pane.MouseDragged(SVMouseEvent());
    EXPECT_EQ(first->drags, 1);

    auto second = std::make_unique<DragCounter>();
    DragCounter* installed = second.get();
    pane.SetMouseListener(std::move(second));
    pane.MouseDragged(SVMouseEvent());
    EXPECT_EQ(installed->drags, 1);
    EXPECT_EQ(first->drags, 1);
    std::shared_ptr<SVMouseListener> none;
    EXPECT_EQ(pane.ExchangeMouseListener(none).get(), installed);
    EXPECT_EQ(&pane.GetMouseListener(), &idle);
}
