/*
 * Chooses the handler for a key pressed in the script pane. CreateKeyHandler pairs the key with
 * the element at the caret, lets IsKeyIgnored drop it, then tests for a step through alternates,
 * then for particular key codes and last for a space. The order matters, since the first match
 * wins. The handlers for alternates, navigation and space own the base factory's handler as their
 * fallback.
 */
#include "model/keys/SVScriptPaneKeyHandlerFactory.h"

#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/keys/SVNavigationKeyHandlerFactory.h"
#include "model/keys/SVScriptPaneKeyHandlers.h"
#include "model/keys/SVScriptPaneNavAltsHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

SVScriptPaneKeyHandlerFactory::SVScriptPaneKeyHandlerFactory(SVSPText* text,
                                                             std::unique_ptr<SVNavigationKeyHandlerFactory> navigation)
    : SVKeyHandlerFactory(std::move(navigation)), mText(text)
{
}

bool SVScriptPaneKeyHandlerFactory::IsKeyIgnored(const SVTextKeyEvent& event) const
{
    if (!mText)
        return false;
    // Without an element the type is 0, which stands for no element type in the tests below.
    const int type = event.GetElement() ? static_cast<int>(event.GetElement()->GetClassType()) : 0;
    const int caret = mText->GetRange(SVSelectionRangeSpec()).start;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(mText, caret, 1);
    int end = paragraph.end;
    const SVKey key = event.GetKey();
    // Enter at the very start of the paragraph does not count, so it goes on to the normal
    // handling.
    const bool enterCounts = key.Equals(SVKey(SVKey::kEnter)) &&
                             (type == SVElement::kSceneHeading || type == SVElement::kCharacter ||
                              type == SVElement::kParenthetical || type == SVElement::kTransition) &&
                             caret > paragraph.start;
    // Shift+Tab counts in every element type; the exception for two of them covers the plain Tab
    // only.
    const bool tabCounts = key.GetCode() == SVKey::kTab &&
                           ((type != SVElement::kSceneHeading && type != SVElement::kAction) || event.IsShiftDown());
    // The position before the closing ")" is treated as the end. For "(beat)" at 10 to 16 the end
    // becomes 15: a Tab at 12 is ignored, one at 15 goes through and is a Tab position for
    // SVScriptPaneTabKeyHandler too.
    if (type == SVElement::kParenthetical && end > 0 && mText->GetCharacterAt(end - 1) == u')')
        --end;
    return !mText->IsEmptyParagraph() && (enterCounts || tabCounts) && caret < end;
}

std::unique_ptr<SVKeyHandler> SVScriptPaneKeyHandlerFactory::CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event)
{
    SVElement* element = mText ? mText->GetElementPtrAt(SVRangeSpec(mText->GetRange(SVSelectionRangeSpec()).start))
                               : nullptr;
    const SVTextKeyEvent textEvent(event, mText, element);
    if (IsKeyIgnored(textEvent))
        return std::make_unique<SVNullKeyHandler>();
    // Both Shift+Control (Meta) and Ctrl+Shift: desktops often keep the Super key for themselves.
    if (sv::AlternateStepOf(event) != 0)
        return std::make_unique<SVScriptPaneNavAltsHandler>(event, SVKeyHandlerFactory::CreateKeyHandler(pane, event),
                                                            pane, mText);
    const SVKey key = event.GetKey();
    switch (key.GetCode()) {
    case SVKey::kRightArrow:
        return std::make_unique<SVScriptPaneRightArrowKeyHandler>(
            event, SVKeyHandlerFactory::CreateKeyHandler(pane, event), pane, mText);
    // Left Arrow gets the general handler directly, without the Cuewise steps that the other
    // arrows pass through.
    case SVKey::kLeftArrow:
        return SVKeyHandlerFactory::CreateKeyHandler(pane, event);
    case SVKey::kTab:
        // Tab gets no fallback, as its handler consumes the key on every path.
        return std::make_unique<SVScriptPaneTabKeyHandler>(event, pane, mText);
    case SVKey::kHome:
    case SVKey::kEnd:
    case SVKey::kPageUp:
    case SVKey::kPageDown:
    case SVKey::kUpArrow:
    case SVKey::kDownArrow:
        return std::make_unique<SVScriptPaneNavKeyHandler>(event, SVKeyHandlerFactory::CreateKeyHandler(pane, event),
                                                           pane, mText);
    default:
        break;
    }
    // The space handler takes the text event, not the plain one, because it passes it straight to
    // Cuewise.
    if (key.IsCharacter() && key.GetText() == " ")
        return std::make_unique<SVScriptPaneSpaceKeyHandler>(mText, textEvent,
                                                             SVKeyHandlerFactory::CreateKeyHandler(pane, event));
    return SVKeyHandlerFactory::CreateKeyHandler(pane, event);
}
