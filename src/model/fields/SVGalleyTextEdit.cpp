/*
 * Runs a small edit field by forwarding nearly all work to one shared SVGalleyText and keeping
 * only look, layout mode and editing state itself. The setters put text in and then scan it for
 * addresses; a click on a resulting link comes back through LinkProcedure to OnLinkEvent. That
 * route works while the text's draw-prep manager is this field, which BeginEditing sets and
 * EndEditing clears. The mouse listener and command handler are built over the current text, so
 * replacing mText means rebuilding both. Typing runs through TypeInCaretFont, page sizing through
 * RecalcPageRect.
 */
#include "model/fields/SVGalleyTextEdit.h"

#include "core/resources/SVStringResourceMgr.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVStringID.h"
#include "core/services/app/SVApplicationLauncher.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "core/graphics/SVGraphics.h"
#include "galley/records/gal_engine.h"
#include "model/fields/SVLinkDetector.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SVGalleyMouseListener.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <cmath>
#include <mutex>

namespace range = sv::textinterface::range;

namespace {

// Positions in sv::strings::kCore of the titles UpdateCommand gives the disabled Undo and Redo
// items; they must follow that table's order.
constexpr int kCantUndoTitle = 13;
constexpr int kCantRedoTitle = 14;
constexpr int kPlaceholderGrey = 0xA4A4;

// The engine calls a link's procedure with its document; the field that edits that text (its
// drawing queue while it edits) decides.
void LinkProcedure(galley_rec* doc, link_rec* link, int64_t verb, int64_t, const char16_t* name)
{
    // Each lookup may yield null: no wrapper for the document, no draw-prep manager on its text,
    // or a manager that is not a field of this class. A click in a text that no field is editing
    // is dropped here.
    SVGalleyWrapper* wrapper = SVGalleyWrapper::GetHostWrapper(doc);
    SVGalleyText* text = wrapper ? wrapper->AsGalleyText() : nullptr;
    auto* field = text ? dynamic_cast<SVGalleyTextEdit*>(text->GetDrawPrepMgr()) : nullptr;
    if (!field || !link || !name)
        return;
    field->OnLinkEvent(static_cast<int>(link->start), static_cast<int>(link->end), static_cast<int>(verb),
                       sv::ToUTF8(name));
}

SVFontSpec DefaultFieldFont()
{
    return SVFontSpec(SVFontSpec::GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor(0xFFFF, 0xFFFF, 0xFFFF), 0, 0,
                      0, 0, 0, 0, 0, std::string());
}

} // namespace

SVGalleyTextEdit::SVGalleyTextEdit(std::uint8_t flag)
    : mText(std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true)), mFlag(flag), mFont(DefaultFieldFont())
{
    SetMouseListener(std::make_unique<SVGalleyMouseListener>(*mText));
    // Built directly and not through CreateCommandHandler, since a virtual call in a constructor
    // does not reach a derived class's override.
    mCommandHandler = std::make_unique<SVGalleyCmdHandler>(mText.get());
}

SVGalleyTextEdit::~SVGalleyTextEdit()
{
    // The text is shared and may outlive the field, so its pointer back is cleared, but only while
    // it still names this field: another one may have taken the text over.
    if (mText && mText->GetDrawPrepMgr() == this)
        mText->SetDrawPrepMgr(nullptr);
    // The listener refers to *mText but is handed to the base class, which is destroyed after the
    // members; dropping it here keeps it from outliving the text.
    SetMouseListener(nullptr);
}

std::string SVGalleyTextEdit::GetTextUTF8() const { return mText->GetText(range::DOCUMENT, 0, 0, 0, 0); }

void SVGalleyTextEdit::SetText(const std::string& text)
{
    mText->SetText(text, range::DOCUMENT, false, false);
    mText->SetSelection(SVRangeSpec(0), false);
    DetectLinks(text);
}

std::u16string SVGalleyTextEdit::GetText16(int caseStyles, int removePlaceholders) const
{
    return mText->ImpGetText16(range::DOCUMENT, caseStyles, removePlaceholders, 0, 0);
}

void SVGalleyTextEdit::GetAttributedText(SVAttributedString& out) const { mText->GetAttributedText(out); }

void SVGalleyTextEdit::SetAttributedText(const SVAttributedString& text)
{
    mText->SetAttributedText(text);
    DetectLinks(text.GetText());
}

void SVGalleyTextEdit::SetTextFrom(const SVGalleyText* source)
{
    if (source) {
        source->CopyRangeInto(*mText, range::DOCUMENT, false);
        DetectLinks(source->GetText(range::DOCUMENT, 0, 0, 0, 0));
        return;
    }
    mText->SetText(std::string(), range::SELECTION, false, false);
    mText->SetSelection(SVRangeSpec(0), false);
}

void SVGalleyTextEdit::DetectLinks(const std::string& text)
{
    // Find gives UTF-16 offsets with an exclusive end, which go to the engine unconverted although
    // the text given here is UTF-8. The scan runs before the lock is taken, so the lock covers
    // only the engine calls.
    const std::vector<SVLinkDetector::Link> links = SVLinkDetector::Find(text);
    if (links.empty())
        return;
    std::scoped_lock lock(mText->GetMutex());
    for (const SVLinkDetector::Link& link : links) {
        const std::u16string url = sv::ToUTF16(link.url);
        const gal_select_pair pair{link.start, link.end};
        gal_new_source_link(mText->GetGalleyRef(), &pair, url.c_str(), nullptr, &LinkProcedure, 0, 0, 0, false);
    }
}

void SVGalleyTextEdit::OnLinkEvent(int linkStart, int linkEnd, int verb, const std::string& url)
{
    if (verb != gal_link_up || SVEvent::GetLastEventType() == 2)
        return;
    const SVGenericRange<int> selection = GetSelection();
    // Both ends of the link are excluded: for a link from 4 to 20, a caret at 5 to 19 opens it,
    // while one at 4 or 20 does not. A non-empty selection never opens it.
    if (selection.start != selection.end || selection.start <= linkStart || selection.start >= linkEnd)
        return;
    if (!SVApplicationLauncher::IsURLAllowed(url))
        return;
    if (SVApplicationLauncher* launcher = SVApplicationLauncher::GetExisting())
        launcher->OpenURL(url);
}

// Null leaves the field on its current text, listener and handler. A new text gets this field as
// draw-prep manager only at BeginEditing, and, unlike in the setters, its addresses are not
// searched for.
void SVGalleyTextEdit::Adopt(std::shared_ptr<SVGalleyText> text)
{
    if (!text)
        return;
    if (mText && mText->GetDrawPrepMgr() == this)
        mText->SetDrawPrepMgr(nullptr);
    mText = std::move(text);
    mFont = mText->GetFontSpec(range::SELECTION);
    SetMouseListener(std::make_unique<SVGalleyMouseListener>(*mText));
    // The old handler was built over the previous text. The virtual call lets a derived field
    // supply its own kind of handler; one set through SetCommandHandler is replaced too.
    CreateCommandHandler();
}

void SVGalleyTextEdit::Initialize(const SVGenericRect<int>& bounds, const std::string& text, bool multiLine, bool flag)
{
    // RecalcPageRect and the typing methods branch on mMultiLine, so it is stored before the text
    // goes in and the layout starts.
    mMultiLine = multiLine;
    SetText(text);
    UpdateLayout(bounds, flag);
}

void SVGalleyTextEdit::Initialize(const SVGenericRect<int>& bounds, const SVAttributedString& text, bool multiLine,
                                  bool flag)
{
    mMultiLine = multiLine;
    SetAttributedText(text);
    UpdateLayout(bounds, flag);
}

void SVGalleyTextEdit::Initialize(const SVGenericRect<int>& bounds, std::shared_ptr<SVGalleyText> text, bool multiLine,
                                  bool flag)
{
    mMultiLine = multiLine;
    Adopt(std::move(text));
    UpdateLayout(bounds, flag);
}

void SVGalleyTextEdit::Relayout(const SVGenericRect<int>& bounds)
{
    // Held over all three steps so that the page and scroll state change as one for whoever takes
    // the same mutex. RecalcPageRect locks it again, so it must be a mutex that its owner may
    // re-enter.
    std::scoped_lock lock(mText->GetMutex());
    PrepareLayout(bounds);
    RecalcPageRect(bounds);
    UpdateViewRect();
}

void SVGalleyTextEdit::SetFont(const SVFontSpec& font, const SVRangeSpec& where)
{
    mFont = font;
    mFont.SetSize(font.GetSize());
    mText->SetFontDesc(SVFontDesc(mFont), where, false);
}

void SVGalleyTextEdit::SetMargins(int left, int top, int right, int bottom)
{
    // The extras hold how far right and bottom differ from left and top, and InsetByMargins takes
    // them off once beside twice the left or top. With left 3 and right 5 the extra is 2, and a
    // width of 100 becomes 100 - 2 - 6 = 92.
    mMargins = Margins{left, top, right - left, bottom - top};
}

void SVGalleyTextEdit::SetMargins(int value) { mMargins = Margins{value, value, 0, 0}; }

SVColor SVGalleyTextEdit::GetPlaceholderColor() const
{
    if (mPlaceholderColor == SVColor::NoColor())
        return SVColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey);
    return mPlaceholderColor;
}

void SVGalleyTextEdit::SetBackgroundColor(const SVColor& color) { mText->SetBackgroundColor(color); }

SVColor SVGalleyTextEdit::GetBackgroundColor() const { return mText->GetBackgroundColor(); }

SVGenericRect<int> SVGalleyTextEdit::InsetByMargins(const SVGenericRect<int>& rect) const
{
    return SVGenericRect<int>(rect.x + mMargins.left, rect.y + mMargins.top,
                              rect.width - mMargins.widthExtra - 2 * mMargins.left,
                              rect.height - mMargins.heightExtra - 2 * mMargins.top);
}

int SVGalleyTextEdit::MeasureText(const SVFontSpec& font)
{
    SVGraphics graphics = CreateGraphics();
    return graphics.MeasureText(GetTextUTF8(), font).width;
}

void SVGalleyTextEdit::RecalcPageRect(const SVGenericRect<int>& bounds)
{
    SVGenericRect<int> page = InsetByMargins(bounds);
    {
        std::scoped_lock lock(mText->GetMutex());
        if (mMultiLine) {
            // The scale is in thousandths, and 0 or less counts as 1000. At 1500, an inset width
            // of 300 gives a page of 300 / 1.5 = 200.
            const int scale = GetZoomScale() > 0 ? GetZoomScale() : 1000;
            page.width = static_cast<int>(std::lround(page.width / (scale / 1000.0)));
        } else {
            // The view's width does not count for a single line: a text measured at 640 gets a
            // page of 1000, one at 1240 a page of 1240.
            const int measured = MeasureText(mText->GetFontSpec(range::DOCUMENT));
            page.width = measured > kMinimumLineWidth ? measured : kMinimumLineWidth;
        }
        AdjustPageRect(page);
        mText->SetPageRect(page);
        mText->SetPaintSurface(GetPaintSurface(), false);
    }
    // Posted outside the inner scope, so this method's own lock is released by then.
    SVNotificationCenter::GetInstance().PostNotification(kMaxScrollCheck, mText.get());
}

void SVGalleyTextEdit::UpdateViewRect() { mText->UpdateScrollExtent(); }

void SVGalleyTextEdit::WidenToText(const SVFontSpec& font)
{
    const int measured = MeasureText(font);
    SVGenericRect<int> page = mText->GetPageRect();
    // Only ever grows the page. After deletions it keeps its width until RecalcPageRect measures
    // the text afresh.
    if (page.width < measured) {
        page.width = measured;
        mText->SetPageRect(page);
    }
}

void SVGalleyTextEdit::SendEditModified() { Dispatch(SVGenericMessage(kEditModified)); }

void SVGalleyTextEdit::TypeKey(const SVKey& key)
{
    // A refused Enter returns before TypeInCaretFont, so it sends no "Edit Modified".
    if (!mMultiLine && key.GetCode() == SVKey::kEnter)
        return;
    const SVKeyEvent event(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false, key);
    TypeInCaretFont([&] { mText->HandleKeyEvent(event); });
}

void SVGalleyTextEdit::TypeInCaretFont(const std::function<void()>& type)
{
    // Has to be read before type() runs: afterwards the selection is the new caret, which may
    // report another font.
    const SVFontSpec font = mText->GetFontSpec(range::SELECTION);
    type();
    mText->SetFontDesc(SVFontDesc(font), range::SELECTION, false);
    if (!mMultiLine)
        WidenToText(font);
    SendEditModified();
}

void SVGalleyTextEdit::TypeText(const std::string& text)
{
    if (!text.empty())
        TypeInCaretFont([&] { mText->TypeText(text); });
}

void SVGalleyTextEdit::ClickAt(const SVGenericPoint<int>& point)
{
    mText->TrackClick(point, 0, 0);
    mText->TrackClick(point, 2, 0);
}

void SVGalleyTextEdit::SelectWordAt(const SVGenericPoint<int>& point)
{
    const SVRangeSpec caret(mText->GetOffsetAtViewPoint(point));
    mText->SetSelection(SVWordRangeSpec(caret), true);
}

void SVGalleyTextEdit::DragTo(const SVMouseEvent& event)
{
    GetMouseListener().MouseDragged(event);
    NotifyScrolled();
}

void SVGalleyTextEdit::RunNavigationKey(const SVKey& key)
{
    if (GetKeyHandlerFactory())
        HandleKeyEvent(SVKeyEvent(key));
}

void SVGalleyTextEdit::SelectRange(const SVRangeSpec& where, bool redraw) { mText->SetSelection(where, redraw); }

SVGenericRange<int> SVGalleyTextEdit::GetSelection() const { return mText->GetRange(range::SELECTION); }

void SVGalleyTextEdit::BeginEditing()
{
    mEditing = true;
    mText->SetActive(true);
    mText->SetDrawPrepMgr(this);
}

void SVGalleyTextEdit::EndEditing()
{
    // Caret and scroll position return to the start, so a field that is left shows its text from
    // the beginning. Clearing the manager below also ends link clicks, as LinkProcedure then finds
    // no field.
    mText->SetSelection(SVRangeSpec(0), false);
    if (GetScroller())
        SetScrollPosition(SVGenericPoint<int>(0, 0));
    mText->SetDrawPrepMgr(nullptr);
    mText->SetActive(false);
    mEditing = false;
}

bool SVGalleyTextEdit::ExecuteCommand(int commandID)
{
    if (commandID == kPasteCommand) {
        Paste();
        return true;
    }
    const SVCommand command = GetCommandFactory().Create(commandID, *this);
    if (command.IsEmpty())
        return false;
    command.SetOrigin(mCommandContext);
    return command.Execute();
}

bool SVGalleyTextEdit::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    // Answered before the factory is asked. True means the item was dealt with, though disabled;
    // an id that yields an empty command is also disabled but answers false.
    if (id == kUndoCommand || id == kRedoCommand) {
        item.SetEnabled(false);
        item.SetTitle(sv::GetString(sv::strings::kCore[id == kUndoCommand ? kCantUndoTitle : kCantRedoTitle]));
        return true;
    }
    const SVCommand command = GetCommandFactory().Create(id, *this);
    if (command.IsEmpty()) {
        item.SetEnabled(false);
        return false;
    }
    return command.Update(item);
}

void SVGalleyTextEdit::Paste()
{
    mCommandHandler->Paste();
    UpdateViewRect();
}

void SVGalleyTextEdit::Copy() { mCommandHandler->Copy(); }

void SVGalleyTextEdit::Cut() { mCommandHandler->Cut(); }

void SVGalleyTextEdit::CreateCommandHandler() { mCommandHandler = std::make_unique<SVGalleyCmdHandler>(mText.get()); }

void SVGalleyTextEdit::PostLoseFocus() { Dispatch(SVGenericMessage(kLoseFocus)); }

void SVGalleyTextEdit::PostEscapeKey() { Dispatch(SVGenericMessage(kEscapeKeyPressed)); }

void SVGalleyTextEdit::PostTabKey(bool shift) { Dispatch(SVTabKeyMessage(shift)); }

void SVGalleyTextEdit::Draw(SVGraphics& graphics, bool full)
{
    SVGenericRect<int> rect = GetViewRect();
    if (full) {
        graphics.FillRect(rect, mText->GetBackgroundColor());
        mText->Draw(graphics);
        // The size test comes first and spares converting a longer text to UTF-8 at every draw. A
        // size of 1 still passes, and the converted text then decides whether the field is empty.
        if (mText->GetTextSize() <= 1 && GetTextUTF8().empty() && !mPlaceholder.empty()) {
            // A copy, so the placeholder's colour, style bit and scaled size never reach mFont. At
            // scale 1500 a size of 12 becomes 18.
            SVFontSpec font = mFont;
            font.SetTextColor(GetPlaceholderColor());
            font.SetStyle(font.GetStyle() | kPlaceholderStyle);
            const int scale = GetZoomScale() > 0 ? GetZoomScale() : 1000;
            font.SetSize(static_cast<std::int32_t>(std::lround(font.GetSize() * scale / 1000.0)));
            const SVGenericRect<int> page = mText->GetPageRect();
            const SVGenericDimension<int> size = graphics.MeasureText(mPlaceholder, font);
            graphics.DrawTextInRect(mPlaceholder, SVGenericRect<int>(page.x, page.y, size.width, size.height), 0, font,
                                    false);
        }
    }
    if (mFramed) {
        // The top moves down by one and both dimensions shrink by one: a view of 100 by 20 at y 0
        // is framed as 99 by 19 at y 1, with its bottom still at 20.
        rect.y += 1;
        rect.width -= 1;
        rect.height -= 1;
        graphics.FrameRect(rect, full);
    }
}

SVTextInterface* SVGalleyTextEdit::GetText() const { return mText.get(); }

SVGenericRect<int> SVGalleyTextEdit::GetContentRect() const { return GetViewRect(); }

SVGalleyTextScroller* SVGalleyTextEdit::GetScroller() const { return mText->GetScroller(); }

void SVGalleyTextEdit::HandleKey(SVKeyEvent& event)
{
    // Keys arriving here go straight to the text, without TypeKey's Enter filter, font restoring
    // and "Edit Modified". The event stays unhandled when the text does not use it.
    if (mText->HandleKeyEvent(event))
        event.SetHandled();
}

SVScrollable* SVGalleyTextEdit::GetScrollable() const { return mText.get(); }

SVGenericPoint<int> SVGalleyTextEdit::GetScrollPosition() const { return mText->GetScrollPosition(); }

void SVGalleyTextEdit::AttachGraphics() { mText->SetPaintSurface(GetPaintSurface(), false); }

SVUndoable* SVGalleyTextEdit::GetTextUndoable() const { return mText.get(); }

SVKeyListener* SVGalleyTextEdit::GetTextKeyListener() const { return mText.get(); }
