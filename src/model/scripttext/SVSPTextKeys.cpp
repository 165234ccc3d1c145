/*
 * Turns key presses in the script text into element changes, paragraph breaks and deletions.
 * HandleKeyDown offers each event to a chain of handlers, where the first to answer true ends the
 * chain; a key they leave goes to SVMultiPageText, and typed macros see it last. Enter, Tab and
 * the element shortcuts put in a break where one is needed, move the selection and then apply an
 * element to the paragraph found there, so that order matters. Deletion spans two calls: the
 * element noted in mElementBeforeDeletion at key down is put back by AfterCharTyped. ParagraphAt
 * ranges leave out the paragraph's closing break.
 */
#include "model/scripttext/SVSPText.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/macros/SVMacroParser.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVListPrefix.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kUndoElementChange = 1012;
constexpr int kUndoTyping = 1;
constexpr int kUndoDeleteRules = 11;
// PromptUnomitScene records the return of an omitted scene under this number too.
constexpr int kUndoTransitionTyped = 17;
constexpr std::uint8_t kKeysRedraw = 1;
constexpr std::uint64_t kHiddenStyle = 0x400;
constexpr char16_t kReturn = u'\r';
// The engine's soft line break.
constexpr char16_t kLineBreak = u'\n';
constexpr char kSayPageNumber[] = "Say Page Number";
// The string resources of the alert shown when Delete would remove a locked page break, and of
// the prompt of Enter on an omitted scene (its message and three buttons).
constexpr int kLockedBreakAlert = 65100;
constexpr int kUnomitPromptMessage = 65101;
constexpr int kUnomitRestore = 65102;
constexpr int kUnomitOpen = 65103;
constexpr int kUnomitCancel = 65104;

// The soft line break counts as blank, so a caret with nothing but such units after it is treated
// by Enter as standing at the paragraph's end.
bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == 0xA0 || unit == u'\n'; }

// The paragraph's text matches one of the scene intros, ignoring case.
bool IsSceneIntro(const std::u16string& text) {
    // The test runs before the typed "." or ":" enters the text, so the paragraph must hold the
    // three units alone: "Int" passes, " int" and "int." do not.
    if (text.size() != 3)
        return false;
    std::u16string lower;
    for (char16_t unit : text)
        lower.push_back(unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit);
    return lower == u"int" || lower == u"ext" || lower == u"i/e";
}

bool EndsWith(const std::u16string& text, std::u16string_view end) {
    // The sizes are compared first: for a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= end.size() && std::u16string_view(text).substr(text.size() - end.size()) == end;
}

std::u16string UpperASCII(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return text;
}

// Units above 0xBF pass without a closer look, so a transition may begin with an accented letter,
// which UpperASCII leaves as it is. Digits and spaces fail.
bool IsLetter(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || unit > 0xBF; }

} // namespace

// The prefix is taken with the spaces on both sides of its mark, so that a new item lines up with
// the last. A mark is a run of "-" and "*", one bullet, or three or more dots: "  -- milk" gives "
// -- ", and "...and" gives "...". A line without a mark gives an empty string, which callers read
// as no list.
std::u16string sv::sptext::MatchListPrefix(std::u16string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] == u' ')
        ++at;
    if (at < line.size() && (line[at] == u'-' || line[at] == u'*')) {
        while (at < line.size() && (line[at] == u'-' || line[at] == u'*'))
            ++at;
    } else if (at < line.size() && line[at] == u'\u2022') {
        ++at;
    } else {
        std::size_t dots = 0;
        while (at + dots < line.size() && line[at + dots] == u'.')
            ++dots;
        // One or two dots are ordinary text, and the leading spaces already passed are dropped
        // with them: " ..a" gives an empty prefix.
        if (dots < 3)
            return {};
        at += dots;
    }
    while (at < line.size() && line[at] == u' ')
        ++at;
    return std::u16string(line.substr(0, at));
}

// ---- the key chain ----

bool SVSPText::HandleKeyDown(const SVKeyEvent& event) {
    if (event.IsHandled())
        return false;
    // Cleared at each key, so that AfterCharTyped can't put back an element noted for an earlier
    // deletion.
    mElementBeforeDeletion = nullptr;
    const auto* typed = dynamic_cast<const SVTextKeyEvent*>(&event);
    // The element at the selection is looked up once, before a handler changes the text; the
    // handlers judge the key by this element even after they have moved the caret.
    const SVTextKeyEvent keyEvent(event, this, GetElementPtrAt(SVRangeSpec(GetSelectionRange().start)),
                                  typed ? typed->GetReplayIdentity() : std::string());
    // A read-only text swallows the key: true keeps it from the base class as well.
    if (IsReadOnly())
        return true;
    // No macro runs in a collaboration session: its expansion would stay in one copy.
    const bool transforms = !mCommandDelegate || mCommandDelegate->AllowsMacros();
    // The order is part of the behaviour. Shortcuts come before the keys that edit, so a macro
    // bound to a chord wins over the deletion and page number chords. A handler may also act and
    // still answer false, as HandlePunctuationKey does for ".", to have the base class type the
    // character.
    if (HandleElementShortcutKey(keyEvent) || (transforms && HandleMacroShortcutKey(keyEvent)) ||
        DoCharTypedEnterKey(keyEvent) ||
        HandleDeleteKey(keyEvent) || HandlePunctuationKey(keyEvent) || HandleSayPageNumberKey(keyEvent))
        return true;
    if (SVMultiPageText::HandleKeyDown(event))
        return true;
    return transforms && HandleMacroTyping(keyEvent);
}

bool SVSPText::HandleElementShortcutKey(const SVTextKeyEvent& event) {
    const SVKey key = event.GetKey();
    if (!event.IsCommandDown() && !key.IsFunctionKey())
        return false;
    // The whole event goes into the search, with its modifiers; a chord that belongs to no element
    // is left for the macros.
    const SVElement* element = GetElementList().FindElementByShortcut(event);
    if (!element)
        return false;
    SVTextUpdateGuard update(this, kKeysRedraw);
    SVUndoRecordingScope step(this, kUndoElementChange);
    // With Option down, or in an empty paragraph, the element is applied in place. Otherwise the
    // paragraph keeps its element and the new one goes to an empty paragraph made at the caret.
    if (!event.IsOptionDown() && !IsEmptyParagraph()) {
        const int caret = InsertEmptyParagraphAtSelection(SVPositionSpec(GetSelectionRange().start), nullptr);
        SetSelection(SVRangeSpec(caret, caret), false);
        const SVElement::ClassType type = element->GetClassType();
        const bool speechElement =
            type == SVElement::kCharacter || type == SVElement::kParenthetical || type == SVElement::kDialogue;
        // This range takes in the closing break, so here.start - 1 lies in the paragraph before
        // and here.end in the one after. Both must be dialogue for the new element to stand inside
        // a speech.
        const SVGenericRange<int> here = GetParagraphRange(caret);
        if (caret < GetTextSize() && !speechElement && here.start > 0 && here.end < GetTextSize() &&
            GetEffectiveElementTypeAt(SVRangeSpec(here.start - 1)) == SVElement::kDialogue &&
            GetEffectiveElementTypeAt(SVRangeSpec(here.end)) == SVElement::kDialogue) {
            // An element put inside a speech: the rest of the speech gets its cue back.
            InsertText("\r", SVRangeSpec(caret, caret), true, false);
            SetSelection(SVRangeSpec(caret, caret), false);
            // The second break gives two empty paragraphs: the one at caret is for the chosen
            // element, the one at caret + 1 for the cue that ContinueSpeechAt writes. The caret is
            // set back afterwards because the paragraph to format is looked up from the selection.
            ContinueSpeechAt(caret);
            SetSelection(SVRangeSpec(caret, caret), false);
        }
    }
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    DoApplyElement(element, SVRangeSpec(paragraph.start, paragraph.end), false, true, false);
    if (mOwner)
        mOwner->ForceBuildSceneList();
    return true;
}

// Answers the offset of the empty paragraph, or of the pasted scrap. With "abcd" at 10..14, a
// caret at 12 takes two breaks and gives 13, between "ab" and "cd"; a caret at 10 takes one and
// gives 10, ahead of the text; a caret at 14 takes one and gives 15. An empty paragraph is used as
// it stands.
int SVSPText::InsertEmptyParagraphAtSelection(const SVPositionSpec& position, SVGalleyScrapText* scrap) {
    const int at = GetPosition(position);
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, at, 1);
    if (paragraph.end > paragraph.start) {
        if (scrap) {
            const SVGenericRange<int> pasted = ScrapPaste(*scrap, SVRangeSpec(at, at), true, true);
            // A paste that yields no range falls back on the offset asked for, so the caller still
            // gets a position in the text.
            return pasted.start == kUnresolvedRangeStart ? at : pasted.start;
        }
        InsertText("\r", SVRangeSpec(at, at), true, false);
        if (at > paragraph.start && at < paragraph.end)
            InsertText("\r", SVRangeSpec(at, at), true, false);
        return at > paragraph.start ? at + 1 : at;
    }
    if (scrap)
        ScrapPaste(*scrap, SVRangeSpec(at, at), true, true);
    return at;
}

// Writes a cue into the paragraph that starts after position. The name is that paragraph's own
// text if it is a cue already, else the speaker the owner finds for the place before it. Without a
// speaker or a character element nothing is changed and the answer is false.
bool SVSPText::ContinueSpeechAt(int position) {
    // The bound keeps the lookup inside the text when position is its last offset.
    const SVGenericRange<int> next = GetParagraphRange(std::min(position + 1, GetTextSize()));
    const SVElement* element = GetElementPtrAt(SVRangeSpec(next.start));
    std::string name;
    if (element && element->GetEffectiveClassType() == SVElement::kCharacter) {
        const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(this, next.start, 1);
        name = GetText(SVRangeSpec(bare.start, bare.end), 0, 0, 0, 0);
    } else if (!mOwner || mOwner->FindSpeakerAt(name, next.start - 1) < 0) {
        return false;
    }
    const SVElement* character = GetElementList().GetCharacterElement();
    if (!character)
        return false;
    ApplyCharacterCue(*character, name, position + 1);
    return true;
}

void SVSPText::ApplyCharacterCue(const SVElement& character, const std::string& name, int position) {
    ApplyElement(&character, SVRangeSpec(position, position), false, true, false);
    // The bounds are read after the element is applied, since that step may change the paragraph;
    // the name then replaces whatever text stands there.
    const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(this, position, 1);
    InsertText(name, SVRangeSpec(bare.start, bare.end), true, false);
}

bool SVSPText::HandleMacroShortcutKey(const SVTextKeyEvent& event) {
    const SVKey key = event.GetKey();
    if (!key.IsFunctionKey() && !event.IsCommandDown() && !event.IsOptionDown())
        return false;
    // Qt names Shift+1 by "!": the key's character without Shift is tried too.
    const SVKey unshifted = event.GetUnshiftedKey();
    for (const SVMacroObject& macro : mMacros) {
        if (macro.MatchesKey(key, event.IsShiftDown(), event.IsCommandDown(), event.IsOptionDown()) ||
            macro.MatchesKey(unshifted, event.IsShiftDown(), event.IsCommandDown(), event.IsOptionDown())) {
            // A copy, because the macro's run may change mMacros while the loop still refers into
            // it.
            const SVMacroObject chosen = macro;
            RunMacro(chosen, std::string());
            return true;
        }
    }
    return false;
}

bool SVSPText::HandleMacroTyping(const SVTextKeyEvent& event) {
    const SVKey key = event.GetKey();
    if (!key.IsCharacter() || event.IsCommandDown() || event.IsControlDown())
        return false;
    const std::string& typed = event.GetCharacters().empty() ? key.GetText() : event.GetCharacters();
    if (typed.empty())
        return false;
    // 0xFFFF is taken as a key without a character of its own; the first UTF-16 unit of the typed
    // text stands in for it.
    const char16_t unit = key.GetCharacter() != 0xFFFF ? key.GetCharacter() : sv::UTF16UnitAt(typed, 0);
    return SVMacroParser::GetInstance().OnCharTyped(*this, unit);
}

bool SVSPText::HandleSayPageNumberKey(const SVTextKeyEvent& event) {
    const std::string text = event.GetKey().GetText();
    // A typed inverted question mark asks on its own; otherwise Ctrl+Shift with the key that types
    // "?" (on the US layout "/" without Shift), which every layout reaches.
    const bool inverted = text == "\xC2\xBF";
    const bool chord = event.IsCommandDown() && event.IsShiftDown() &&
                       (text == "?" || event.GetUnshiftedText() == "/");
    if (!inverted && !chord)
        return false;
    // The key only posts the notification. True ends the chain, so no question mark enters the
    // text.
    PostNotification(kSayPageNumber);
    return true;
}

// ---- Enter ----

SVElement* SVSPText::GetTransitionElement(const SVElement* element) const {
    if (!element || !mOwner)
        return nullptr;
    SVElementList& elements = GetElementList();
    // The successor is stored by name and looked up at the end, so a name the element list lacks
    // gives null, and ApplyTransitionElement then types a soft break instead of a new paragraph.
    std::string name = element->GetReturnKey();
    if (element->GetClassType() == SVElement::kGeneral) {
        const SVGenericRange<int> paragraph = GetParagraphRange(GetSelectionRange().start);
        bool holdsDualDialogue = false;
        // A general paragraph that holds a dual dialogue is followed by action, whatever its own
        // Return setting says. The paragraph is the one at the selection, so the caret must still
        // be in it when this runs.
        VisitEmbeddedRefs(0, paragraph, [&holdsDualDialogue](SVEmbeddedRef& object, int) {
            holdsDualDialogue = holdsDualDialogue || object.GetKind() == kEmbeddedDualDialogue;
        });
        if (holdsDualDialogue) {
            if (const SVElement* action = elements.GetActionElement())
                name = action->GetName();
        }
    }
    return elements.FindElement(name);
}

void SVSPText::ApplyTransitionElement(const SVElement* element) {
    const SVElement* next = GetTransitionElement(element);
    if (!next) {
        ReplaceSelection(std::u16string(1, kLineBreak));
        return;
    }
    SVTextUpdateGuard update(this, kKeysRedraw);
    // The range of a dual dialogue in edit is only shifted while the break goes in.
    PushRescanDDInEditRange(false);
    // Pops on each way out. Being declared after the update guard, it is destroyed first, so the
    // rescan setting is back before the guard ends.
    struct Restore {
        SVSPText& text;
        ~Restore() { text.PopRescanDDInEditRange(); }
    } restore{*this};
    // ReplaceSelection leaves the caret behind the break, so the selection spec on the next line
    // names the new paragraph. Applied before the break, the element would change the old one.
    ReplaceSelection(std::u16string(1, kReturn));
    DoApplyElement(next, SVSelectionRangeSpec(), false, true, false, false);
}

bool SVSPText::DoCharTypedEnterKey(const SVTextKeyEvent& event) {
    if (event.GetKey().NotEquals(SVKey(SVKey::kEnter)))
        return false;
    // A macro waiting for Enter takes the key before any rule for breaks is tried, Shift+Enter
    // included.
    if (RunPendingMacro())
        return true;
    if (event.IsShiftDown()) {
        SVUndoRecordingScope step(this, kUndoTyping);
        ReplaceSelection(std::u16string(1, kLineBreak));
        ScrollToSelection();
        SetNeedsRedisplay(true);
        return true;
    }
    SVGenericRange<int> selection = GetSelectionRange();
    const SVElement* element = event.GetElement();
    // An omitted scene counts as selected when the selection is exactly two units long and begins
    // with its reference; Enter then asks what to do instead of replacing it.
    if (selection.GetLength() == 2 && GetEmbeddedRef(selection.start).GetKind() == kEmbeddedOmittedScene) {
        PromptUnomitScene(selection.start);
        SetNeedsRedisplay(true);
        return true;
    }
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, selection.start, 1);
    const int type = element ? static_cast<int>(element->GetEffectiveClassType()) : 0;
    // Two results steer the rest: textAfter tells that text follows the caret in its paragraph,
    // and hideAt, when set, is where the break goes instead of the paragraph's end. A selection
    // that isn't empty counts as having no text after it.
    std::optional<int> hideAt;
    bool textAfter = false;
    if (!selection.IsEmpty()) {
        textAfter = false;
    } else if (selection.start >= paragraph.end) {
        // The paragraphs after the caret may be hidden from view. The break then goes behind them,
        // so that they stay with the paragraph they follow.
        if (element && !ShouldDisplayHiddenText() && selection.start < GetTextSize())
            hideAt = FindHiddenRunEnd(selection.start);
    } else if (selection.start == paragraph.end - 1 &&
               (type == SVElement::kCharacter || type == SVElement::kParenthetical) &&
               GetCharacterAt(selection.start) == u')') {
        textAfter = false;
    } else {
        // Trailing blanks don't count as text: in "Hello  " with the caret at 5 the loop finds
        // only spaces, and the break goes to 7 instead of carrying them into the next paragraph.
        for (int at = selection.start; at < paragraph.end && !textAfter; ++at)
            textAfter = !IsBlank(GetCharacterAt(at));
    }
    // True for a paragraph selected whole, and for a caret in an empty one, where start and end
    // are equal. Enter only beeps there, so it can't stack up empty paragraphs.
    if (selection.start == paragraph.start && selection.end >= paragraph.end) {
        if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
            liaison->Beep(0);
        SetNeedsRedisplay(true);
        return true;
    }
    // A list prefix on the paragraph's first line is carried on; the line that holds the caret
    // decides whether the item is bare.
    std::u16string prefix;
    SVGenericRange<int> caretLine;
    // Lists are carried on only where Enter keeps the same element; a prefix would make no sense
    // in a different successor.
    if (element && element->GetReturnKey() == element->GetName()) {
        SVGenericRange<int> firstLine = GetLineRange(paragraph.start);
        firstLine.end = std::min(firstLine.end, paragraph.end);
        prefix = MatchListPrefix(firstLine);
        // Read before the break goes in, since afterwards the caret is on another line.
        // ContinueListPrefix needs the line the caret came from.
        caretLine = GetRange(SVLineRangeSpec(SVRangeSpec(selection.start)));
    }
    // A plain split in mid-paragraph is left to the base class. A list item goes on from here,
    // because its second half needs the prefix as well.
    if (textAfter && prefix.empty())
        return false;
    if (!textAfter) {
        // Moving to the end takes the caret past a closing ")" or trailing blanks; a selection
        // collapses there too, so its text isn't replaced by the break.
        const int end = hideAt ? *hideAt : paragraph.end;
        SetSelection(SVRangeSpec(end, end), false);
    }
    if (!element)
        return false;
    {
        // The break, the element and the list prefix form one undo step. The scope ends before
        // FinishEnter, which keeps the closing of dual dialogues out of it.
        SVUndoRecordingScope step(this, kUndoElementChange);
        ApplyTransitionElement(element);
        if (hideAt) {
            const int at = *hideAt + 1 == GetTextSize() ? *hideAt + 1 : *hideAt;
            ApplyFontDescDirect(SVFontDesc::StylesOn(static_cast<std::int32_t>(kHiddenStyle)), SVRangeSpec(at, at + 1),
                                false);
        }
        // Told only after the new paragraph has its element, as it is handed the whole text and
        // not the change.
        if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
            cuewise->ElementChanged(*this);
        ScrollToSelection();
        if (!prefix.empty())
            ContinueListPrefix(prefix, caretLine, paragraph);
    }
    FinishEnter();
    SetNeedsRedisplay(true);
    return true;
}

int SVSPText::FindHiddenRunEnd(int caret) const {
    std::optional<int> last;
    // Each visited range that can hide, at outline level 1 or below, moves the result to its last
    // offset; the first one that doesn't qualify ends the walk. Ranges ending at 30 and 45 before
    // such a one give 44.
    VisitElements(0, SVGenericRange<int>(std::min(caret + 1, GetTextSize()), GetTextSize()),
                  [&last](const SVGenericRange<int>& range, SVElement::ClassType, const SVElement& element) {
                      const SVParagraphSpec* spec = element.GetParagraphSpec();
                      if (!spec || !spec->GetCanHide() || spec->GetOutlineLevel() > 1)
                          return kVisitorStop;
                      last = range.end - 1;
                      return kVisitorContinue;
                  });
    return last ? *last : -1;
}

std::u16string SVSPText::MatchListPrefix(const SVGenericRange<int>& line) const {
    if (line.IsEmpty())
        return {};
    return sv::sptext::MatchListPrefix(GetText16(SVRangeSpec(line.start, line.end), 0, 0, 0, 0));
}

void SVSPText::ContinueListPrefix(const std::u16string& prefix, const SVGenericRange<int>& line,
                                  const SVGenericRange<int>& paragraph) {
    // The line that held the caret, within its paragraph.
    const SVGenericRange<int> caretLine(std::max(line.start, paragraph.start), std::min(line.end, paragraph.end));
    std::u16string lineText = GetText16(SVRangeSpec(caretLine.start, caretLine.end), 0, 0, 0, 0);
    while (!lineText.empty() && (lineText.back() == kReturn || lineText.back() == kLineBreak))
        lineText.pop_back();
    // A line with more than the prefix is a real item, and the new paragraph starts with the same
    // prefix. The offsets were taken before the break, which went in at or after the caret, so the
    // line's start still holds.
    if (lineText != prefix) {
        ReplaceSelection(prefix);
        return;
    }
    // Enter on a bare item ends the list: the item's line goes with the break after it.
    const int caret = GetSelectionRange().start;
    // With "- " at 0..2 the break has moved the caret to 3, so 0..3 goes: the prefix and the new
    // break. What stays is the one paragraph, now empty, with the caret at 0.
    DeleteText(SVRangeSpec(caretLine.start, caret), 0);
    SetSelection(SVRangeSpec(caretLine.start, caretLine.start), false);
}

void SVSPText::FinishEnter() {
    // The dual dialogues in edit close as a caret leaving them at their end does.
    CloseDDsInEditWithMode(2);
}

void SVSPText::ReplaceSelection(const std::u16string& text) {
    const SVGenericRange<int> selection = GetSelectionRange();
    InsertText(sv::ToUTF8(text), SVRangeSpec(selection.start, selection.end), true, false);
    // Offsets count UTF-16 units, so the length is that of the text before its conversion to
    // UTF-8. With 5..8 selected, "- " leaves the caret at 7.
    const int caret = selection.start + static_cast<int>(text.size());
    SetSelection(SVRangeSpec(caret, caret), false);
    PostNotification("Text Changed");
}

// ---- Delete ----

bool SVSPText::HandleDeleteKey(const SVTextKeyEvent& event) {
    const std::uint32_t code = event.GetKey().GetCode();
    if (code != SVKey::kDelete && code != SVKey::kFwdDelete)
        return false;
    // Both refusals come before the element is noted and answer true, so a refused deletion
    // changes nothing and gives AfterCharTyped nothing to restore.
    if (WouldMergeDifferentElements(event.GetKey())) {
        if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
            liaison->Beep(0);
        return true;
    }
    if (HasLockedPages() && GetLockedPageMgr().IsDeletionBlocked(event)) {
        ShowAlert(GetStringResourceText(kLockedBreakAlert), std::string(), 0);
        return true;
    }
    mElementBeforeDeletion = event.GetElement();
    return HandleDeleteKeyLogic(event);
}

// Asks whether the key would join two paragraphs with text whose style sheets differ. Only a bare
// caret at the paragraph's edge can do so; a selection is never refused.
bool SVSPText::WouldMergeDifferentElements(const SVKey& key) const {
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!selection.IsEmpty())
        return false;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, selection.start, 1);
    if (paragraph.IsEmpty()) {
        SVSPParagraphDataMgr* runs = GetScriptParagraphDataMgr();
        // An empty paragraph has no text to merge and may go, unless its run carries alternate
        // ids; then it is held to the same test as one with text.
        const SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(paragraph.start)) : nullptr;
        if (!run || run->GetAltIds().empty())
            return false;
    }
    const auto styleAt = [this](int offset) { return GetStyleSheetID(SVRangeSpec(offset)); };
    if (key.GetCode() == SVKey::kDelete && selection.start == paragraph.start && paragraph.start > 0) {
        const SVGenericRange<int> previous = SVParagraphRangeSpec::ParagraphAt(this, paragraph.start - 1, 1);
        if (!previous.IsEmpty())
            return !(styleAt(paragraph.start) == styleAt(paragraph.start - 1));
    }
    // paragraph.end is the break itself and the next paragraph starts one further on: for text at
    // 10..14 the next begins at 15, which must lie inside the text.
    if (key.GetCode() == SVKey::kFwdDelete && selection.start == paragraph.end && paragraph.end + 1 < GetTextSize()) {
        const SVGenericRange<int> next = SVParagraphRangeSpec::ParagraphAt(this, paragraph.end + 1, 1);
        if (!next.IsEmpty())
            return !(styleAt(selection.start) == styleAt(next.start));
    }
    return false;
}

// Answers -1 while changes aren't tracked. A replayed key is charged to the writer it carries, not
// to the one working in this copy.
short SVSPText::DeletingWriter(const SVTextKeyEvent& event) const {
    if (!IsTrackingChanges() || !GetChangeTracker())
        return -1;
    const SVWriterManager& writers = GetChangeTracker()->GetWriterManager();
    if (!event.GetReplayIdentity().empty())
        return writers.FindWriterNumber(event.GetReplayIdentity());
    return writers.GetCurrentWriterNumber();
}

// True means the deletion is done; false hands it to the base class, which covers the ordinary
// cases such as a character inside a paragraph or a selection within the text.
bool SVSPText::HandleDeleteKeyLogic(const SVTextKeyEvent& event) {
    const SVElement* element = event.GetElement() ? event.GetElement() : GetElementList().GetDefaultElement();
    const short writer = DeletingWriter(event);
    const bool forward = event.GetKey().GetCode() == SVKey::kFwdDelete;
    const SVGenericRange<int> selection = GetSelectionRange();
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, selection.start, 1);
    const int type = element ? static_cast<int>(element->GetEffectiveClassType()) : 0;
    const auto deleteRange = [this, writer](int start, int end) {
        SVUndoRecordingScope step(this, kUndoDeleteRules);
        DeleteText(SVRangeSpec(start, end), writer);
    };

    // Either delete key with this chord clears the paragraph's text. The range stops before the
    // break, so the paragraph itself stays.
    if (event.IsCommandDown() && event.IsShiftDown()) {
        deleteRange(paragraph.start, paragraph.end);
        return true;
    }
    if (type == SVElement::kParenthetical && paragraph.GetLength() == 2 && selection.IsEmpty() &&
        selection.start == paragraph.start + 1 && GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0) == u"()") {
        // The empty pair goes together with one break, so no blank paragraph is left. "()" at
        // 20..22 deletes 19..22 and puts the caret at 19; at the start of the text there is no
        // break before it, so the one after it goes.
        deleteRange(paragraph.start > 0 ? paragraph.start - 1 : paragraph.start,
                    paragraph.start > 0 ? paragraph.end : std::min(paragraph.end + 1, GetTextSize()));
        SetSelection(SVRangeSpec(std::max(0, paragraph.start - 1), std::max(0, paragraph.start - 1)), false);
        return true;
    }
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    if (spec && spec->GetCanHide() && !ShouldDisplayHiddenText()) {
        // In a paragraph that can hide, while hidden text isn't shown, the key deletes nothing.
        // The caret moves on to the first paragraph that can't hide, and the key is used up even
        // if none follows.
        VisitElements(0, SVGenericRange<int>(selection.start, GetTextSize()),
                      [this](const SVGenericRange<int>& range, SVElement::ClassType, const SVElement& next) {
                          const SVParagraphSpec* nextSpec = next.GetParagraphSpec();
                          if (nextSpec && nextSpec->GetCanHide())
                              return kVisitorContinue;
                          SetSelection(SVRangeSpec(range.start, range.start), false);
                          SVMultiPageText::SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
                          return kVisitorStop;
                      });
        return true;
    }
    const bool joins = selection.IsEmpty() || (selection.start == paragraph.start && selection.end >= GetTextSize());
    if (joins) {
        const bool empty = paragraph.IsEmpty();
        // What passes this test is an empty paragraph with either key, or Delete at the start of
        // one with text: the cases where a whole break is removed.
        if (!empty && (selection.start != paragraph.start || forward))
            return HandleDeleteInEmptyText(event);
        if (selection.start > 0) {
            const SVGenericRange<int> previous = SVParagraphRangeSpec::ParagraphAt(this, paragraph.start - 1, 1);
            const bool previousEmpty = previous.IsEmpty();
            int start = selection.start;
            int end = std::max(selection.end, selection.start);
            if (!previousEmpty) {
                // The break before the caret goes. In "Hi", an empty paragraph and "Yo", with the
                // caret at 3, the range is 2..3.
                start -= 1;
            } else {
                if (end >= GetTextSize())
                    return HandleDeleteInEmptyText(event);
                if (!empty)
                    start -= 1;
                else
                    end += 1;
            }
            deleteRange(start, end);
            // The caret is read again after the deletion. If it stands at 2, the end of "Hi",
            // Delete leaves it there, while forward delete moves it to 3, the start of "Yo", so
            // that each key ends on its own side of the join.
            const int caret = GetSelectionRange().start;
            if (!previousEmpty && forward)
                SetSelection(SVRangeSpec(caret + 1, caret + 1), false);
            else if (previousEmpty && !forward && caret > 0)
                SetSelection(SVRangeSpec(caret - 1, caret - 1), false);
            return true;
        }
    }
    return HandleDeleteInEmptyText(event);
}

bool SVSPText::HandleDeleteInEmptyText(const SVTextKeyEvent& event) {
    // The usual way out of the delete rules. Only Delete in a document with no text at all is
    // handled here; any other case answers false and goes to the base class.
    if (event.GetKey().GetCode() == SVKey::kDelete && GetTextSize() == 0) {
        InsertDelete(0, 0);
        return true;
    }
    return false;
}

void SVSPText::AfterCharTyped(const SVKeyEvent& event) {
    SVMultiPageText::AfterCharTyped(event);
    RestoreTypingFormat();
    RedrawSpeechBlock();
    const SVElement* before = mElementBeforeDeletion;
    // Taken over and cleared before the early returns, so the noted element serves for one key
    // only.
    mElementBeforeDeletion = nullptr;
    if (!before)
        return;
    const SVElement* now = GetElementPtrAt(SVRangeSpec(GetSelectionRange().start));
    // Compared by pointer and then by value, so a different object that describes an equal element
    // doesn't cause a needless change and undo step.
    if (now == before || (now && *now == *before))
        return;
    SVUndoRecordingScope step(this, 0);
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    // After a join the paragraph may have taken its neighbour's element; it gets back the one the
    // caret was in when the key went down.
    DoApplyElement(before, SVRangeSpec(paragraph.start, paragraph.end), false, false, true, true);
}

// ---- punctuation ----

bool SVSPText::HandlePunctuationKey(const SVTextKeyEvent& event) {
    const SVKey key = event.GetKey();
    if (!key.IsCharacter() || event.IsCommandDown())
        return false;
    const int type = event.GetElement() ? static_cast<int>(event.GetElement()->GetEffectiveClassType()) : 0;
    if (key.GetText() == ".") {
        // The result is ignored on purpose: heading or not, the period still has to be typed by
        // the base class.
        CheckSceneIntro(type);
        return false;
    }
    // After a scene intro the answer is false and the colon is typed as usual. CheckTransition
    // types the colon itself, so its true must end the chain, or the colon would appear twice.
    if (key.GetText() == ":")
        return !CheckSceneIntro(type) && CheckTransition(type, ":");
    return false;
}

bool SVSPText::CheckSceneIntro(int type) {
    if (type != SVElement::kAction && type != SVElement::kOutline && type != SVElement::kOutlineBody)
        return false;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    // The whole paragraph is compared, so "int" in the middle of a sentence never turns it into a
    // heading.
    if (!IsSceneIntro(GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0)))
        return false;
    SVUndoRecordingScope step(this, kUndoElementChange);
    ApplyElementByType(SVElement::kSceneHeading, SVSelectionRangeSpec(), false, true);
    // What is typed next continues the heading: the caret takes its format, not the action's.
    const SVGenericRange<int> caret = GetSelectionRange();
    SetSelection(SVRangeSpec(caret.start, caret.end), false);
    return true;
}

bool SVSPText::CheckTransition(int type, const std::string& character) {
    if (type != SVElement::kAction && type != SVElement::kSceneHeading)
        return false;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    const int length = paragraph.GetLength();
    // The colon isn't in the text yet, so "CUT TO" with 6 units is the shortest that passes. The
    // lower bound also guarantees that upper[0] exists.
    if (length < 6 || length > 16)
        return false;
    const std::u16string upper = UpperASCII(GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0));
    if (!IsLetter(upper[0]))
        return false;
    const bool fadeIn = upper == u"FADE IN";
    // The space in front of each ending asks for a whole word: "Smash cut to" passes, "Tomato"
    // does not.
    if (!fadeIn && !EndsWith(upper, u" TO") && !EndsWith(upper, u" IN") && !EndsWith(upper, u" OUT") &&
        !EndsWith(upper, u" BLACK"))
        return false;
    SVUndoRecordingScope step(this, kUndoTransitionTyped);
    // The colon goes in first, while the caret is still in the typed paragraph; the element
    // changes below then cover the complete text.
    ReplaceSelection(sv::ToUTF16(character));
    SVElementList& elements = GetElementList();
    const SVElement* transition = elements.GetTransitionElement();
    if (fadeIn) {
        const SVElement* action = elements.GetActionElement();
        ApplyElement(action, SVSelectionRangeSpec(), false, true, false);
        if (transition) {
            // FADE IN stays an action paragraph and only borrows the transition's font styles,
            // while the next paragraph follows the transition's Return setting.
            SVFontDesc style = SVFontDesc::OnlyStyles(static_cast<std::int32_t>(transition->GetFontSpec().GetStyle()));
            const SVGenericRange<int> typed = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
            SetFontDesc(style, SVRangeSpec(typed.start, typed.end), true, true);
        }
        ApplyElement(action, SVSelectionRangeSpec(), false, true, false);
        ApplyTransitionElement(transition);
        return true;
    }
    ApplyElementByType(SVElement::kTransition, SVSelectionRangeSpec(), false, true);
    if (transition)
        ApplyTransitionElement(transition);
    return true;
}

// ---- paragraphs ----

bool SVSPText::IsEmptyParagraph() const {
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    if (paragraph.IsEmpty())
        return true;
    if (GetEffectiveElementTypeAt(SVRangeSpec(paragraph.start)) != SVElement::kParenthetical)
        return false;
    const std::u16string text = GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
    // A parenthetical that holds nothing but its own brackets counts as empty, so Tab and the
    // element shortcuts change it in place instead of adding a paragraph.
    return text == u"()" || text == u"(";
}

// ---- Cuewise switches ----

bool SVSPText::IsCuewiseEnabled(int classType) {
    sv::sptext::PlainToken token(this, "CuewiseEnabled", true);
    // A refused token or an inactive selection reads as switched off, so callers need no check of
    // their own.
    if (!token.TryAcquire() || !IsSelectionActive())
        return false;
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();
    if (!cuewise)
        return false;
    switch (classType) {
    case SVElement::kSceneHeading:
        return cuewise->IsSceneHeadingOn();
    case SVElement::kTransition:
        return cuewise->IsTransitionOn();
    case SVElement::kCharacter:
        return cuewise->IsCharacterOn();
    default:
        return false;
    }
}

void SVSPText::CuewiseElementChanged() {
    if (!IsCuewiseEnabled(SVElement::kCharacter))
        return;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    // Only a paragraph without any text is reported; unlike in IsEmptyParagraph, a parenthetical's
    // "()" counts as text here.
    if (paragraph.end > paragraph.start)
        return;
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->ElementChanged(*this);
}

// ---- the omitted-scene prompt ----

void SVSPText::PromptUnomitScene(int position) {
    // Restore answers 222, open 111, cancel 333; "&" marks a button's access key.
    std::string open = "&";
    open.append(GetStringResourceText(kUnomitOpen));
    std::string restore = "&";
    restore.append(GetStringResourceText(kUnomitRestore));
    const int answer = ShowSheetAlert("Unomit", GetStringResourceText(kUnomitPromptMessage), std::string(), open,
                                      restore, GetStringResourceText(kUnomitCancel), true, true, true);
    // The scene list is rebuilt before the scene comes back, and only the restore is put in an
    // undo step here. Cancel matches neither branch and changes nothing.
    if (answer == 222 && mOmittedSceneActions.restore) {
        if (mOwner)
            mOwner->ForceBuildSceneList();
        SVUndoRecordingScope step(this, kUndoTransitionTyped);
        mOmittedSceneActions.restore(position);
    } else if (answer == 111 && mOmittedSceneActions.open) {
        mOmittedSceneActions.open(position);
    }
}

void SVSPText::EditOmittedScene(int position) {
    // A collaborator's command may have brought the scene back since the click.
    if (GetEmbeddedRef(position).GetKind() == kEmbeddedOmittedScene && mOmittedSceneActions.open)
        mOmittedSceneActions.open(position);
}

// ---- Tab ----

bool SVSPText::ApplyTabTransition(bool shiftDown) {
    const SVGenericRange<int> selection = GetSelectionRange();
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, selection.start, 1);
    const bool empty = IsEmptyParagraph();
    const SVElement current = GetElementAt(SVRangeSpec(selection.start));
    // A Tab position: the end of the paragraph, or just before a parenthetical's closing ")".
    const bool beforeClose = current.GetEffectiveClassType() == SVElement::kParenthetical &&
                             paragraph.end == selection.start + 1 && GetCharacterAt(selection.start) == u')';
    // True is returned although nothing changes, so Tab in the middle of a text is used up and not
    // typed.
    if (!empty && selection.start != paragraph.end && !beforeClose)
        return true;
    // A successor the element list lacks changes nothing: no break is typed for it.
    const std::string target = current.GetTabTransition(shiftDown, empty);
    const SVElement* next = target.empty() ? nullptr : GetElementList().FindElement(target);
    if (!next)
        return true;
    SVUndoRecordingScope step(this, kUndoElementChange);
    // Moving the caret to the end of a paragraph could close a dual dialogue in edit, so closing
    // is held off until the element is applied. The flag makes the destructor pop only what was
    // pushed.
    const bool inEdit = HasDDInEdit();
    if (inEdit)
        PushCloseDDsInEditAllowed(false);
    struct Restore {
        SVSPText& text;
        bool active;
        ~Restore() {
            if (active)
                text.PopCloseDDsInEditAllowed();
        }
    } restore{*this, inEdit};
    bool inserted = false;
    if (!empty) {
        // The break goes behind the whole paragraph, a closing ")" included: for "(low)" at 10..15
        // with the caret at 14 it is typed at 15.
        SetSelection(SVRangeSpec(paragraph.end, paragraph.end), false);
        TypeText("\r", false);
        inserted = true;
        ScrollToSelection();
    }
    // Looked up again, since the typed break has moved the caret to the new paragraph; for an
    // empty one it is still the same paragraph, which is converted in place.
    const SVGenericRange<int> here = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
    if (inserted)
        DoApplyElement(next, SVRangeSpec(here.start, here.end), false, true, false, false);
    else
        ApplyElement(next, SVRangeSpec(here.start, here.end), false, true, false);
    CuewiseElementChanged();
    return true;
}
