#pragma once

// What the view's own source files share; nothing else includes it.
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/graphics/SVPaintSurface.h"
#include "platform/events/SCGuardedHandler.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewHost.h"

#include <QRect>

#include <memory>
#include <utility>

class SVDrawPrepMgr;
class SVGalleyText;

// Keeps the text engine from drawing a text's caret from Raise until it goes (when it was not
// kept from it already): the caret of a text shown in two views is the focused view's, and one
// drawn into the other view would neither blink nor go when the caret moves on.
class SCCaretOffScope {
public:
    SCCaretOffScope() = default;
    ~SCCaretOffScope();
    SCCaretOffScope(const SCCaretOffScope&) = delete;
    SCCaretOffScope& operator=(const SCCaretOffScope&) = delete;
    void Raise(const std::shared_ptr<SVGalleyText>& text);

private:
    std::weak_ptr<SVGalleyText> mText;
    bool mRaised = false;
};

// Gives the text this view's pane as its display, this view's paint surface (port and visible
// rectangle) and this view's scroll position for the length of the scope, all inside a change
// batch that draws nothing. Afterwards the text gets back the display and surface it had; a view
// that is not its window's focus gives the text back its scroll position too (the focused view's,
// which that view follows), keeping what it scrolled to as its own. While another view of the
// text is the text's display (it has the focus), no caret is drawn into this one.
class SCGalleyTextView::PaneSwap {
public:
    explicit PaneSwap(SCGalleyTextView& view);
    ~PaneSwap();
    PaneSwap(const PaneSwap&) = delete;
    PaneSwap& operator=(const PaneSwap&) = delete;

private:
    // First, so that it goes last, after the text has its own display and surface back.
    SCCaretOffScope mCaretOff;
    SCGalleyTextView& mView;
    SVGalleyText* mText = nullptr;
    SVDrawPrepMgr* mPreviousManager = nullptr;
    SVPaintSurface mPreviousSurface;
    SVGenericPoint<int> mPreviousScroll{0, 0};
    int mPreviousPageLeft = 0;
    bool mActive = false;
    bool mSwapped = false;
    bool mMovedPage = false;
};

// An event handler of the view, run so that a failure is logged (and beeps when asked) instead of
// reaching the event loop.
template <typename Handler>
void SCGalleyTextView::Guarded(const char* what, bool beep, Handler&& handler)
{
    SCRunGuarded(what, beep, std::forward<Handler>(handler));
}

// Brackets one key or commit: the redisplay the text asks for meanwhile (always the whole view)
// is narrowed to what the key changed: the paragraphs of the selection before and after, and
// everything below them when the lines after them moved; the whole view when it scrolled.
class SCGalleyTextView::KeyRepaint {
public:
    explicit KeyRepaint(SCGalleyTextView& view);
    ~KeyRepaint();
    KeyRepaint(const KeyRepaint&) = delete;
    KeyRepaint& operator=(const KeyRepaint&) = delete;

private:
    QRect Changed() const;

    SCGalleyTextView& mView;
    SVGalleyText* mText;
    int mSize = 0;
    SVGenericPoint<int> mScroll{0, 0};
    SVGenericRange<int> mSelection{0, 0, false};
    QRect mBand;
    int mNext = 0;
    int mNextTop = -1;
};
