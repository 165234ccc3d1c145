/*
 * Turns macro indexes into row labels and shortcut codes, and translates between an element's
 * stored name and its menu title. Labels and codes take their digit from the same helper, so the
 * key a row names is the key its code holds.
 */
#include "model/dialogs/SVMacrosEditor.h"

#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <stdexcept>

namespace {

constexpr int kPlainRows = 10;

// The digit of the key that runs macro i: 1 to 9, then 0, for each set of ten.
char KeyDigit(int index) { return static_cast<char>('0' + (index % kPlainRows + 1) % kPlainRows); }

} // namespace

std::string SVMacrosEditor::GetRowLabel(int index) const { return GetRowLabel(index, mMacros.at(index).GetName()); }

std::string SVMacrosEditor::GetRowLabel(int index, const std::string& name) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mMacros.size())
        throw std::out_of_range("no macro at the row");
    // Index 12 is past the plain rows and its digit is (12 % 10 + 1) % 10 = 3, so the label starts
    // "Alt+Shift+3".
    std::string label = index < kPlainRows ? "Alt+" : "Alt+Shift+";
    label += KeyDigit(index);
    label += name.empty() ? ":" : ": " + name;
    return label;
}

std::string SVMacrosEditor::GetElementTitle(const SVElementList& elements, const std::string& stored) {
    const SVElement* element = elements.FindElement(stored);
    return element ? element->GetDisplayName() : stored;
}

std::string SVMacrosEditor::GetStoredElement(const SVElementList& elements, const std::string& title) {
    const SVElement* element = title.empty() ? nullptr : elements.FindElementByDisplayName(title);
    return element ? element->GetName() : std::string(kNoElement);
}

void SVMacrosEditor::AssignShortcutCodes() {
    if (mMacros.size() != static_cast<std::size_t>(kMacroCount))
        return;
    // Macro 9 gets "0110" and macro 10 gets "1111".
    for (int i = 0; i < kMacroCount; ++i)
        mMacros[i].SetShortcutCode(std::string(i < kPlainRows ? "011" : "111") + KeyDigit(i));
}
