// The replay of element, format, colour and view commands.
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVChangePanelTypeCommand.h"
#include "model/windows/SVSplitView.h"

#include "core/services/display/SVDisplayMgr.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

namespace {

using Range = SVGenericRange<int>;

// The display modes a panel may be asked for.
constexpr std::int32_t kLastPanelMode = 16;

// A Parenthetical applied by another writer while changes are tracked: its parentheses are that
// writer's additions. Only a paragraph of at least two characters (its break not counted) that
// opens with "(" and closes with ")" is marked.
void MarkParentheses(SVSPTextCollabCommandDelegate& d, SVSPText& text, const Range& range)
{
    // A negative index means that there is no writer to credit the additions to, so the text stays
    // unmarked.
    const std::int16_t writer = d.GetOriginatorWriterIndex();
    if (writer < 0)
        return;
    // Looked up afresh from the start alone, because applying the element may have changed the
    // paragraph's length and the old end no longer counts.
    const Range paragraph = SVParagraphRangeSpec::ParagraphAt(&text, range.start, 1);
    if (paragraph.end - paragraph.start < 2)
        return;
    // The string is measured again after the range was, so front() and back() are never called on
    // an empty one. A lone "(" is also turned away here, as it cannot be both parentheses.
    const std::u16string body = text.GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
    if (body.size() < 2 || body.front() != u'(' || body.back() != u')')
        return;
    SVFontDesc mark;
    mark.SetTrackedAdditionNumber(writer);
    // Each mark covers one character. For "(beat)" at 200 to 206 they are 200 to 201 and 205 to
    // 206, and the words between keep their state.
    text.SetFontDesc(mark, SVRangeSpec(paragraph.start, paragraph.start + 1), false, true);
    text.SetFontDesc(mark, SVRangeSpec(paragraph.end - 1, paragraph.end), false, true);
}

} // namespace

// Handlers that take a range pass it through Mapped before touching the text. Those that set one
// value for the whole text have no range and apply their argument directly.
void SVCollabReplayHandlers::InstallFormats(SVSPTextCollabCommandDelegate& d)
{
    SVSPText& text = d.mText;

    d.Register(kRemoteCommandApplyElement, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVElement sent;
        // Serves only to carry the name: the element applied is the document's own one of that
        // name, so differing settings in the sent copy have no effect.
        args.Object(sent);
        const Range range = Mapped(d, args.Range());
        const bool flag = args.OptionalBool(false);
        // Only an element of the document's own list is applied.
        const SVElement* element = text.GetElementList().FindElement(sent.GetName());
        // Thrown before the first change, so a rejected command leaves the text as it was.
        if (!element)
            throw SVCollabCommandRejected("an element the document does not have");
        text.DoApplyElement(element, SVRangeSpec(range.start, range.end), flag, true, false);
        // The sender's copy takes the selection left by the operation as its direct selection and
        // then applies it. It returns here, so parentheses are marked only in the copies of the
        // other writers.
        if (d.IsOwnCommand()) {
            d.SetDirectSelectionRange(text.GetRange(sv::textinterface::range::SELECTION));
            d.ApplyOwnSelection();
            return;
        }
        // Has to follow DoApplyElement, since the marking looks for parentheses in the text as the
        // element left it.
        const SVChangeTracker* tracker = text.GetChangeTracker();
        if (tracker && tracker->GetState() == SVChangeTracker::kTrackingOn &&
            element->GetClassType() == SVElement::kParenthetical)
            MarkParentheses(d, text, range);
    });

    d.Register(kRemoteCommandParagraphDesc, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVParagraphDesc desc;
        args.Object(desc);
        const Range range = Mapped(d, args.Range());
        text.SetParagraphDesc(desc, SVRangeSpec(range.start, range.end));
    });

    d.Register(kRemoteCommandFontDesc, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVFontDesc desc;
        args.Object(desc);
        // Values from a peer are brought within limits before the description reaches the text;
        // the other font command does the same.
        sv::collab::ClampFontDesc(desc);
        const Range range = Mapped(d, args.Range());
        // A command that ends after its range counts as true here, unlike an applied element,
        // where a missing flag counts as false.
        const bool flag = args.OptionalBool(true);
        text.SetFontDesc(desc, SVRangeSpec(range.start, range.end), flag, true);
    });

    d.Register(kRemoteCommandTheFontDesc, [&d, &text] {
        SVCollabCommandArgs args = Args(d);
        SVFontDesc desc;
        args.Object(desc);
        sv::collab::ClampFontDesc(desc);
        const Range range = Mapped(d, args.Range());
        const bool flag = args.OptionalBool(true);
        // Applied without the operation's own token: this one relays it.
        sv::sptext::FontDescToken token(&text, kRemoteCommandTheFontDesc, true, desc, range, flag);
        // When the token is refused the command ends with the text unchanged. An acquired token
        // lives to the end of the handler, so it spans the whole operation.
        if (token.TryAcquire())
            text.DoSetFontDesc(desc, SVRangeSpec(range.start, range.end), flag);
    });

    // This and the next few commands read a single argument from a temporary reader; with no range
    // in them, there is nothing to map or check.
    d.Register(kRemoteCommandBackgroundColor, [&d, &text] { text.SetBackgroundColor(Args(d).Colour()); });
    d.Register(kRemoteCommandForegroundColor, [&d, &text] { text.SetForegroundColor(Args(d).Colour()); });
    d.Register(kRemoteCommandInvisiblesColor, [&d, &text] { text.SetInvisiblesColor(Args(d).Colour()); });
    d.Register(kRemoteCommandSmartQuotes, [&d, &text] { text.SetSmartQuotes(Args(d).Bool()); });
    d.Register(kRemoteCommandShowInvisibles, [&d, &text] { text.SetShowInvisibles(Args(d).Bool()); });
    // A sent true selects kShow and false selects kHide.
    d.Register(kRemoteCommandHideOutlineInScript, [&d, &text] {
        text.SetShouldDisplayHiddenText(Args(d).Bool() ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide);
    });

    d.Register(kRemoteCommandChangePanelType, [&d] {
        const std::shared_ptr<SVCollabController> controller = d.GetController();
        // Without a session, or without an object under lock 0, there is no document whose window
        // could change, so the command is passed over quietly and not rejected.
        if (!controller || !controller->GetLockedObject(0))
            return;
        SVCollabCommandArgs args = Args(d);
        const std::int16_t type = args.Short();
        const std::int32_t mode = args.Int();
        // Both ends are allowed: modes 0 and 16 pass, -1 and 17 are rejected. Testing before the
        // display lookup means that a bad value is rejected even in a copy with no window.
        if (type < SVView::kScriptPanel || type > SVView::kPlotwallPanel || mode < 0 || mode > kLastPanelMode)
            throw SVCollabCommandRejected("a panel type the window does not know");
        // The instance may be empty, and a document may have no split view; either way the command
        // has no effect here.
        const std::unique_ptr<SVDisplayMgr>& displays = SVDisplayMgr::GetInstance();
        if (!displays)
            return;
        if (SVSplitView* split = displays->GetSplitViewForDocument(controller->GetLockedObject(0)))
            ChangePanelType(*split, type, mode);
    });
}
