// The text view's end of dictation: the interim words stand in the text as they grow, the final
// phrase replaces them, and spoken commands at the end of what was said run instead of being
// typed.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVKey.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/dictation/SCSpokenCommandSearch.h"

#include <QChar>

#include <algorithm>

// With no preferences holder, spoken commands count as switched on; otherwise the preference
// decides.
bool SCGalleyTextView::ShouldProcessSpokenText() const
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return !prefs || prefs->GetUseSpeechCommands();
}

// True means the words are still text; false means a command ran, or there was no text or nothing
// said. The offset is where the words begin in the whole phrase: a command that ends at 4 in words
// beginning at 6 puts mLastCommand at 10, and the next result is read from there.
bool SCGalleyTextView::ProcessVoiceCommand(const std::u16string& spoken, int offset, bool includeLastWord)
{
    SVGalleyText* text = GetGalleyText();
    if (!text || spoken.empty())
        return false;
    const bool commands = ShouldProcessSpokenText();
    const int end = SCSpokenCommandSearch::Run(
        *text, spoken, includeLastWord,
        [this, commands](const std::string& phrase, const std::string& sentence) {
            return commands && ProcessSpokenText(phrase, sentence);
        });
    if (end < 0)
        return true;
    mLastCommand = offset + end;
    return false;
}

// Sets offset to where the remaining words begin, blanks skipped: for "cut  hello" with
// mLastCommand 3 it becomes 5 and the result is "hello". A phrase that has shrunk to that place or
// below gives an empty string.
std::u16string SCGalleyTextView::AfterLastCommand(const std::u16string& dictated, int& offset) const
{
    // The place is kept inside the words, however they changed since.
    offset = mLastCommand ? std::clamp(*mLastCommand, 0, static_cast<int>(dictated.size())) : 0;
    while (offset < static_cast<int>(dictated.size()) && dictated[static_cast<std::size_t>(offset)] == u' ')
        ++offset;
    return dictated.substr(static_cast<std::size_t>(offset));
}

void SCGalleyTextView::DictationInterim(const std::string& text)
{
    if (!GetGalleyText())
        return;
    RunTextAction("Dictation", [this, &text] {
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        int offset = 0;
        std::u16string words = AfterLastCommand(sv::ToUTF16(text), offset);
        // One UTF-16 unit replaces one, so the length PlaceInterim counts with stays the same. A
        // single character keeps its case.
        if (words.size() >= 2)
            words[0] = QChar(words[0]).toUpper().unicode();
        PlaceInterim(words, offset);
    });
}

void SCGalleyTextView::PlaceInterim(const std::u16string& words, int offset)
{
    SVGalleyText* text = GetGalleyText();
    const int size = text->GetTextSize();
    // The first result takes the selection, later ones the range the previous result filled. It
    // must be read before ProcessVoiceCommand, whose search moves the selection.
    SVGenericRange<int> place = mDictatedRange ? *mDictatedRange : text->GetRange(sv::textinterface::range::SELECTION);
    place.start = std::clamp(place.start, 0, size);
    place.end = std::clamp(place.end, place.start, size);
    if (!ProcessVoiceCommand(words, offset, false)) {
        UnmarkText();
        return;
    }
    // The search moved the selection over the words it tried: the words go where they stood.
    text->SetSelection(SVRangeSpec(place.start, place.end), false);
    const std::string placed = sv::ToUTF8(words);
    if (place.end > place.start) {
        text->SetText(placed, SVRangeSpec(place.start, place.end), false, false);
        text->SetSelection(SVRangeSpec(place.start + static_cast<int>(words.size())), false);
        mPane->DisplayInView();
    } else {
        mPane->HandleKey(SVKey::FromText(placed));
    }
    // Counted in UTF-16 units, not in the UTF-8 bytes of placed: five letters put at 10 give 10 to
    // 15, the range the next result replaces.
    mDictatedRange = SVGenericRange<int>(place.start, place.start + static_cast<int>(words.size()), false);
    SCGalleyTextPP& pane = *mPane;
    SVAccessibilityNotifier::Tell([&pane, &placed](SVAccessibilityNotifier& notifier) { notifier.ReadKeyTyped(pane, placed); });
}

void SCGalleyTextView::DictationFinal(const std::string& text, bool dictated)
{
    SVGalleyText* galley = GetGalleyText();
    if (!galley)
        return;
    RunTextAction("Dictation", [this, galley, &text, dictated] {
        const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
        std::string typed = text;
        // Set when an interim result already ran a command; without one the whole phrase is typed
        // with no further search.
        if (mLastCommand) {
            // Only what was said after the command counts; it may be one more command.
            int offset = 0;
            const std::u16string rest = AfterLastCommand(sv::ToUTF16(text), offset);
            // Saved because the search moves the selection; it is put back below if the words turn
            // out to be text.
            const SVGenericRange<int> selection = galley->GetRange(sv::textinterface::range::SELECTION);
            const bool isText = !rest.empty() && ProcessVoiceCommand(rest, offset, true);
            // Cleared after the search, which may have set it again, so that the next phrase is
            // read from its start.
            mLastCommand.reset();
            if (!isText) {
                // Read anew, as a command may have moved the selection.
                const int end = galley->GetRange(sv::textinterface::range::SELECTION).end;
                galley->SetSelection(SVRangeSpec(end, end), false);
                UnmarkText();
                return;
            }
            galley->SetSelection(SVRangeSpec(selection.start, selection.end), false);
            typed = sv::ToUTF8(rest);
        }
        if (typed.empty())
            return;
        // The double blank's full stop is its two characters.
        if (typed == ". ") {
            // InsertTextHelper adds a blank to dictated phrases of two or more characters that end
            // in punctuation. A lone "." is too short for that, so the blank comes from the second
            // call.
            InsertTextHelper(".", std::nullopt, dictated);
            InsertTextHelper(" ", std::nullopt, dictated);
        } else {
            InsertTextHelper(typed, std::nullopt, dictated);
        }
        SCGalleyTextPP& pane = *mPane;
        SVAccessibilityNotifier::Tell([&pane, &typed](SVAccessibilityNotifier& notifier) { notifier.ReadKeyTyped(pane, typed); });
    });
}
