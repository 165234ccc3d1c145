/*
 * Turns a navigation key event into the handler that will carry it out, without touching the text
 * itself. CreateKeyHandler picks a creator by key code. The creator reads the modifier flags and
 * the preference, then returns a new handler bound to the pane, which the caller runs later
 * through HandleKey. Within a creator the tests run from the most specific modifier combination to
 * the least, and the first match returns, so their order is part of the key table. Plain and
 * Shift-only arrows fall through to the text engine's own movement.
 */
#include "model/keys/SCNavigationKeyHandlerFactory.h"

#include "core/services/events/SVEvent.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SVDocNavigators.h"
#include "model/keys/SVGalleyKeyHandler.h"
#include "model/keys/SVLineNavigators.h"
#include "model/keys/SVPageUpDownNavigator.h"
#include "model/keys/SVParagraphNavigators.h"
#include "model/keys/SVTextPane.h"
#include "model/keys/SVWordNavigators.h"

namespace {

// Serves the handlers built from the pane alone. Those that also take the event or a scroll kind
// are constructed directly in the creators.
template <class Handler>
std::unique_ptr<SVKeyHandler> Make(SVTextPane* pane)
{
    return std::make_unique<Handler>(pane);
}

// The engine handler works on a galley text, not on a pane. With a null pane, a pane without text
// or a text of another type, the cast gives null, and the handler then consumes the key and does
// nothing. The arrow creators come here only with Command and Option up, so Shift is the one
// modifier left for the engine to act on.
std::unique_ptr<SVKeyHandler> Engine(SVTextPane* pane, const SVKeyEvent& event)
{
    SVGalleyText* text = pane ? dynamic_cast<SVGalleyText*>(pane->GetText()) : nullptr;
    return std::make_unique<SVGalleyKeyHandler>(text, event);
}

// The kind is one of SCDocScroller's constants and is passed on unchanged to the pane's Scroll
// when the handler runs.
std::unique_ptr<SVKeyHandler> Scroller(SVTextPane* pane, int kind)
{
    return std::make_unique<SCDocScroller>(pane, kind);
}

struct Modifiers {
    bool cmd;
    bool opt;
    bool shift;
};

// The braces fill the struct by position, so the order here must follow the order of its fields:
// Command, Option, Shift.
Modifiers Of(const SVKeyEvent& event)
{
    return {event.IsCommandDown(), event.IsOptionDown(), event.IsShiftDown()};
}

} // namespace

bool SCNavigationKeyHandlerFactory::MimicsWord() const
{
    // Starts as true because GetBool's result is not looked at: if the call leaves the variable
    // alone, the word-processor table applies.
    bool mimics = true;
    SVPreferences().GetBool(kMimicWordPreference, mimics);
    return mimics;
}

std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event)
{
    switch (event.GetKey().GetCode()) {
    case SVKey::kRightArrow:
        return CreateRightArrowHandler(event, pane);
    case SVKey::kLeftArrow:
        return CreateLeftArrowHandler(event, pane);
    case SVKey::kUpArrow:
        return CreateUpArrowHandler(event, pane);
    case SVKey::kDownArrow:
        return CreateDownArrowHandler(event, pane);
    case SVKey::kHome:
        return CreateHomeHandler(event, pane);
    case SVKey::kEnd:
        return CreateEndHandler(event, pane);
    case SVKey::kPageUp:
        return CreatePageUpHandler(event, pane);
    case SVKey::kPageDown:
        return CreatePageDownHandler(event, pane);
    // Callers get a handler object for other keys too, never a null pointer.
    default:
        return Make<SVNullNavigator>(pane);
    }
}

// The two tables differ in more than modifiers: by word, the word-processor table goes to the
// start of the next word, the platform table to the end of the next word. Command means a word in
// the first and the line end in the second.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateRightArrowHandler(const SVKeyEvent& event,
                                                                                     SVTextPane* pane)
{
    const Modifiers m = Of(event);
    if (MimicsWord()) {
        // Must come before the test without Shift, which would also match Shift+Command and would
        // move the caret instead of extending the selection.
        if (m.shift && (m.cmd || m.opt))
            return Make<SVNextWordStartSelectionExtender>(pane);
        if (m.cmd || m.opt)
            return Make<SVNextWordStartNavigator>(pane);
        return Engine(pane, event);
    }
    // Command is tested before Option, so with Shift, Command and Option all down the selection
    // extends to the line end, not by a word.
    if (m.shift && m.cmd)
        return std::make_unique<SVEndOfLineSelectionExtender>(pane, event);
    if (m.shift && m.opt)
        return Make<SVNextWordEndSelectionExtender>(pane);
    if (m.cmd)
        return Make<SVLineEndNavigator>(pane);
    if (m.opt)
        return Make<SVNextWordEndNavigator>(pane);
    return Engine(pane, event);
}

// Mirrors the right arrow, except that both tables share the same previous-word handlers. Only
// Command differs: a word in the word-processor table, the line start in the platform table.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateLeftArrowHandler(const SVKeyEvent& event,
                                                                                    SVTextPane* pane)
{
    const Modifiers m = Of(event);
    if (MimicsWord()) {
        if (m.shift && (m.cmd || m.opt))
            return Make<SVPreviousWordSelectionExtender>(pane);
        if (m.cmd || m.opt)
            return Make<SVPreviousWordNavigator>(pane);
        return Engine(pane, event);
    }
    if (m.shift && m.cmd)
        return std::make_unique<SVStartOfLineSelectionExtender>(pane, event);
    if (m.shift && m.opt)
        return Make<SVPreviousWordSelectionExtender>(pane);
    if (m.cmd)
        return Make<SVLineStartNavigator>(pane);
    if (m.opt)
        return Make<SVPreviousWordNavigator>(pane);
    return Engine(pane, event);
}

// In the word-processor table Command and Option both go to the previous paragraph. In the
// platform table Option keeps that meaning and Command goes to the document start.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateUpArrowHandler(const SVKeyEvent& event,
                                                                                  SVTextPane* pane)
{
    const Modifiers m = Of(event);
    if (MimicsWord()) {
        if (m.shift && (m.cmd || m.opt))
            return Make<SVPreviousParagraphSelectionExtender>(pane);
        // Shift with Command or Option has already returned, so this is Shift alone, which the
        // engine handles as a line movement that extends.
        if (m.shift)
            return Engine(pane, event);
        if (m.cmd || m.opt)
            return Make<SVPreviousParagraphNavigator>(pane);
        return Engine(pane, event);
    }
    if (m.shift && m.cmd)
        return Make<SVDocStartSelectionExtender>(pane);
    if (m.shift && m.opt)
        return Make<SVPreviousParagraphSelectionExtender>(pane);
    if (m.shift)
        return Engine(pane, event);
    if (m.cmd)
        return Make<SVDocStartNavigator>(pane);
    if (m.opt)
        return Make<SVPreviousParagraphNavigator>(pane);
    return Engine(pane, event);
}

// Unlike the up arrow, Command and Option differ here even in the word-processor table: Command
// goes to the next paragraph, Option to the end of a paragraph. Option means the same in both
// tables, so the preference is consulted only for Command.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateDownArrowHandler(const SVKeyEvent& event,
                                                                                    SVTextPane* pane)
{
    const Modifiers m = Of(event);
    const bool word = MimicsWord();
    if (m.shift && m.cmd)
        return word ? Make<SVNextParagraphSelectionExtender>(pane) : Make<SVDocEndSelectionExtender>(pane);
    if (m.shift && m.opt)
        return Make<SVNextParagraphEndSelectionExtender>(pane);
    if (m.shift)
        return Engine(pane, event);
    if (m.cmd)
        return word ? Make<SVNextParagraphNavigator>(pane) : Make<SVDocEndNavigator>(pane);
    if (m.opt)
        return Make<SVNextParagraphEndNavigator>(pane);
    return Engine(pane, event);
}

// Option plays no part in Home. The word-processor table stays on the line unless Command is down;
// the platform table works on the whole document and, without Shift, scrolls to the top while the
// caret stays.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateHomeHandler(const SVKeyEvent& event, SVTextPane* pane)
{
    const Modifiers m = Of(event);
    if (MimicsWord()) {
        if (m.shift && m.cmd)
            return Make<SVDocStartSelectionExtender>(pane);
        if (m.shift)
            return std::make_unique<SVStartOfLineSelectionExtender>(pane, event);
        if (m.cmd)
            return Make<SVDocStartNavigator>(pane);
        return Make<SVLineStartNavigator>(pane);
    }
    // Tested before Shift, so in the platform table Command+Shift+Home does nothing either, rather
    // than extending the selection.
    if (m.cmd)
        return Make<SVNullNavigator>(pane);
    if (m.shift)
        return Make<SVDocStartSelectionExtender>(pane);
    return Scroller(pane, SCDocScroller::kTop);
}

// Follows the same order of tests as Home, with the line end and the document end as targets.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreateEndHandler(const SVKeyEvent& event, SVTextPane* pane)
{
    const Modifiers m = Of(event);
    if (MimicsWord()) {
        if (m.shift && m.cmd)
            return Make<SVDocEndSelectionExtender>(pane);
        if (m.shift)
            return std::make_unique<SVEndOfLineSelectionExtender>(pane, event);
        if (m.cmd)
            return Make<SVDocEndNavigator>(pane);
        return Make<SVLineEndNavigator>(pane);
    }
    if (m.cmd)
        return Make<SVNullNavigator>(pane);
    if (m.shift)
        return Make<SVDocEndSelectionExtender>(pane);
    return Scroller(pane, SCDocScroller::kBottom);
}

// The platform table only scrolls, whatever the modifiers. In the word-processor table the caret
// travels with the page, and Shift extends the selection; Command and Option are ignored.
std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreatePageUpHandler(const SVKeyEvent& event,
                                                                                 SVTextPane* pane)
{
    if (!MimicsWord())
        return Scroller(pane, SCDocScroller::kPageUp);
    if (event.IsShiftDown())
        return Make<SVPreviousPageSelectionExtender>(pane);
    return Make<SVPreviousPageNavigator>(pane);
}

std::unique_ptr<SVKeyHandler> SCNavigationKeyHandlerFactory::CreatePageDownHandler(const SVKeyEvent& event,
                                                                                   SVTextPane* pane)
{
    if (!MimicsWord())
        return Scroller(pane, SCDocScroller::kPageDown);
    if (event.IsShiftDown())
        return Make<SVNextPageSelectionExtender>(pane);
    return Make<SVNextPageNavigator>(pane);
}
