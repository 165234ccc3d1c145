/*
 * Connects the galley text editor to a Qt view: it sorts incoming keys, passes on mouse events,
 * draws through the view's port and takes its size from the view. Spell checking runs only between
 * BeginEditing and EndEditing, with a checker obtained from the provider for the shared text. The
 * view is held weakly, so the methods that use it first test whether it is still there.
 */
#include "ui/fields/SCCocoaGalleyTextEdit.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVAutoSpellCheckerProvider.h"
#include "platform/graphics/SCCocoaPaintSurface.h"
#include "ui/fields/SCSceneSummaryEditView.h"

#include <memory>

namespace {

constexpr char16_t kEscapeCharacter = 27;
constexpr char16_t kTabCharacter = 9;

// Relies on SVKey numbering the arrows without a gap, and likewise the keys from kHome to
// kPageDown.
bool IsCaretKey(std::uint32_t code)
{
    return (code >= SVKey::kUpArrow && code <= SVKey::kRightArrow) || (code >= SVKey::kHome && code <= SVKey::kPageDown);
}

} // namespace

SCCocoaGalleyTextEdit::SCCocoaGalleyTextEdit(SCSceneSummaryEditView* view, SVAutoSpellCheckerProvider* spellingProvider)
    : SVGalleyTextEdit(0), mView(view), mSpellingProvider(spellingProvider)
{
    SetKeyHandlerFactory(std::make_unique<SVKeyHandlerFactory>(std::make_unique<SCNavigationKeyHandlerFactory>()));
}

SCCocoaGalleyTextEdit::~SCCocoaGalleyTextEdit() { ReleaseAutoSpellChecker(); }

void SCCocoaGalleyTextEdit::BeginEditing()
{
    SVGalleyTextEdit::BeginEditing();
    StartSpellChecking();
}

void SCCocoaGalleyTextEdit::EndEditing()
{
    SVGalleyTextEdit::EndEditing();
    StopSpellChecking();
}

void SCCocoaGalleyTextEdit::StartSpellChecking()
{
    if (!mSpellingProvider)
        return;
    // Without a provider or a checker, editing goes on with no spell checking.
    std::shared_ptr<SVAutoSpellChecker> checker = mSpellingProvider->GetChecker(GetSharedText());
    if (!checker)
        return;
    SetAutoSpellChecker(checker);
    checker->SetEnabled(true);
    // Text already in the field when editing starts is checked too, not just what is typed
    // afterwards.
    checker->ProcessWholeText();
}

void SCCocoaGalleyTextEdit::StopSpellChecking()
{
    if (!mSpellingProvider)
        return;
    if (const std::shared_ptr<SVAutoSpellChecker> checker = mSpellingProvider->GetChecker(GetSharedText())) {
        checker->SetEnabled(false);
        // The range covers the whole text, so that no misspelling marks stay behind once editing
        // has ended.
        checker->ClearMisspelledWords(SVGenericRange<int>(0, GetGalleyText()->GetTextSize()));
    }
    ReleaseAutoSpellChecker();
}

void SCCocoaGalleyTextEdit::Invalidate()
{
    if (mView)
        mView->update();
}

void SCCocoaGalleyTextEdit::UpdateLayout(const SVGenericRect<int>&, bool)
{
    // Both arguments are ignored: the layout follows the view's current size, and the visible part
    // is that area less the margins.
    const SVGenericRect<int> bounds = GetViewRect();
    Relayout(bounds);
    GetGalleyText()->SetVisibleRect(InsetByMargins(bounds));
}

void SCCocoaGalleyTextEdit::TypeKey(const SVKey& key)
{
    if (!IsMultiLine()) {
        SVGalleyTextEdit::TypeKey(key);
        return;
    }
    // Multi-line text gets the key directly, past the base class's TypeKey, so the modification
    // has to be announced here.
    const SVKeyEvent event(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false, key);
    GetGalleyText()->HandleKeyEvent(event);
    SendEditModified();
}

SVGraphics SCCocoaGalleyTextEdit::CreateGraphics()
{
    // The shared pointer is built on an empty owner, so it points to the port without ever
    // deleting it; the graphics must not be kept beyond the port's life.
    if (SVGraphicsImp* port = mView ? mView->GetPort() : nullptr)
        return SVGraphics(std::shared_ptr<SVGraphicsImp>(std::shared_ptr<void>(), port));
    return SVGraphics();
}

SVPaintSurface SCCocoaGalleyTextEdit::GetPaintSurface()
{
    if (!mView)
        return SVPaintSurface();
    // The callback holds its own weak pointer, so a surface that outlives the view gets a null
    // port instead of a dangling one.
    const QPointer<SCSceneSummaryEditView> view = mView;
    return SVPaintSurface(std::make_unique<SCCocoaPaintSurface>(
        mView.data(), GetViewRect(), SVGenericPoint<int>{0, 0}, 1.0,
        [view]() -> SVGraphicsImp* { return view ? view->GetPort() : nullptr; }));
}

SVGenericRect<int> SCCocoaGalleyTextEdit::GetViewRect() const
{
    if (!mView)
        return SVGenericRect<int>();
    return SVGenericRect<int>(0, 0, mView->width(), mView->height());
}

void SCCocoaGalleyTextEdit::TakeAction()
{
    // Idle work needs all of these: idling enabled, editing under way, and a living view that has
    // the focus.
    if (!mIdleEnabled || !IsEditing() || !mView || !mView->hasFocus())
        return;
    GetGalleyText()->Idle();
    mView->update();
}

void SCCocoaGalleyTextEdit::RouteKey(const SVKeyEvent& event)
{
    const SVKey key = event.GetKey();
    // 0xFFFF stands for "no character" and matches neither the escape nor the tab character below.
    const char16_t character = key.IsCharacter() ? key.GetCharacter() : char16_t(0xFFFF);
    // The order decides what Command affects: caret, escape and tab keys are handled whether or
    // not it is down, while other keys pressed with it are dropped. Escape and tab are recognised
    // either by key code or by character, 27 and 9.
    if (IsCaretKey(key.GetCode())) {
        RunNavigationKey(key);
        Invalidate();
    } else if (key.GetCode() == SVKey::kEsc || character == kEscapeCharacter) {
        PostEscapeKey();
    } else if (key.GetCode() == SVKey::kTab || character == kTabCharacter) {
        PostTabKey(event.IsShiftDown());
    } else if (!event.IsCommandDown()) {
        TypeKey(key);
    }
}

void SCCocoaGalleyTextEdit::MouseDownAt(const SVMouseEvent& event) { GetMouseListener().MouseDown(event); }

void SCCocoaGalleyTextEdit::MouseUpAt(const SVMouseEvent& event) { GetMouseListener().MouseUp(event); }

void SCCocoaGalleyTextEdit::DrawInView(bool full)
{
    // Without a port there is nothing to draw on, so the call does nothing.
    if (!mView || !mView->GetPort())
        return;
    SVGraphics graphics = CreateGraphics();
    Draw(graphics, full);
}

bool SCCocoaGalleyTextEdit::SetIdleEnabled(bool enabled)
{
    // The earlier setting is returned so that a caller can switch idling off for a while and then
    // restore it.
    const bool previous = mIdleEnabled;
    mIdleEnabled = enabled;
    return previous;
}
