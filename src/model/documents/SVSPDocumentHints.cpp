/*
 * Builds the status line's hints from the element list of the script's text. Each hint collects
 * its parts with two spaces between them, and most then add a tail that names the next keys to
 * hold. The texts are made anew on each call from the present selection and shortcuts, so nothing
 * here has to be kept up to date.
 */
#include "model/documents/SVSPDocument.h"

#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVElementShortcut.h"
#include "model/scripttext/SVSPText.h"

namespace {

// A letter key as it is printed on the keyboard; a shortcut keeps letters in lower case.
std::string KeyLabel(std::string key)
{
    // Only a single letter changes: "a" becomes "A", while a digit or a key name of several
    // characters stays as it is.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return key;
}

// "[key] element" for each element whose shortcut takes exactly these modifiers, in list order,
// one group after the other.
std::string ShortcutGroups(const SVElementList& elements, std::uint32_t modifiers)
{
    std::string groups;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        const SVElementShortcut shortcut = SVElementShortcut::FromText(element->GetShortcut());
        // The modifiers must match exactly, not merely include the ones asked for: an element on
        // Ctrl+Meta is missing from the Ctrl group and appears only when both are asked for.
        if (shortcut.IsEmpty() || shortcut.modifiers != modifiers)
            continue;
        if (!groups.empty())
            groups += "  ";
        groups += "[" + KeyLabel(shortcut.key) + "] " + element->GetDisplayName();
    }
    return groups;
}

// The comma is set only behind something. With "[1] Action" the result is "[1] Action, [Ctrl+Meta]
// hold for more Elements"; with empty groups it is the bracketed part alone.
std::string WithTail(std::string groups, const char* keys, const char* what)
{
    if (!groups.empty())
        groups += ", ";
    return groups + "[" + keys + "] " + what;
}

} // namespace

std::string SVSPDocument::GetElementHint() const
{
    std::string hint;
    if (const std::shared_ptr<SVSPText> text = GetScriptText()) {
        // The start of the selection decides, so a selection over several paragraphs shows the
        // element of the first.
        const SVElement* element = text->GetParagraphElementAt(text->GetSelectionRange().start);
        if (element) {
            const SVElementList& elements = text->GetElementList();
            hint = element->GetDisplayName();
            // An element whose Enter or Tab key leads to no element in the list simply lacks that
            // part of the hint.
            if (const SVElement* next = elements.FindElement(element->GetReturnKey()))
                hint += "  Enter: " + next->GetDisplayName();
            if (const SVElement* next = elements.FindElement(element->GetTabKey()))
                hint += "  Tab: " + next->GetDisplayName();
        }
    }
    return WithTail(std::move(hint), "Ctrl", "hold for Elements");
}

std::string SVSPDocument::GetCommandKeyHint() const
{
    const std::shared_ptr<SVSPText> text = GetScriptText();
    std::string groups = text ? ShortcutGroups(text->GetElementList(), SVElementShortcut::kCtrl) : std::string();
    return WithTail(std::move(groups), "Ctrl+Meta", "hold for more Elements");
}

std::string SVSPDocument::GetCommandControlKeyHint() const
{
    const std::shared_ptr<SVSPText> text = GetScriptText();
    // Unlike the other hints this one has no tail, so without a script it is empty.
    if (!text)
        return {};
    return ShortcutGroups(text->GetElementList(), SVElementShortcut::kCtrl | SVElementShortcut::kMeta);
}

std::string SVSPDocument::GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const
{
    const std::shared_ptr<SVSPText> text = GetScriptText();
    // Alt is always part of the set; Shift and Ctrl narrow it further, since ShortcutGroups wants
    // an exact match.
    std::uint32_t modifiers = SVElementShortcut::kAlt;
    if (shiftDown)
        modifiers |= SVElementShortcut::kShift;
    if (commandDown)
        modifiers |= SVElementShortcut::kCtrl;
    std::string groups = text ? ShortcutGroups(text->GetElementList(), modifiers) : std::string();
    if (flag && !shiftDown)
        return WithTail(std::move(groups), "Alt+Shift", "hold for more Elements");
    return groups;
}
