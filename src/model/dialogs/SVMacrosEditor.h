#pragma once

#include "model/macros/SVMacroObject.h"

#include <string>
#include <vector>

class SVElementList;

// The macros window's working copy of a script's twenty text macros, apart from its widgets: the
// row labels by the keys that run them (Alt with a digit for the first ten, Alt+Shift with a digit
// for the others), the element menus' items, and the shortcut codes given on OK.
class SVMacrosEditor {
public:
    // The stored name of the no-element menu item.
    static constexpr char kNoElement[] = "None";
    // The count of macros that gets the Alt+digit codes on OK.
    static constexpr int kMacroCount = 20;

    explicit SVMacrosEditor(std::vector<SVMacroObject> macros) : mMacros(std::move(macros)) {}

    // "Alt+1" to "Alt+9", "Alt+0", then "Alt+Shift+1" to "Alt+Shift+0", ": " and the name, or ":"
    // alone for an empty name. Throws std::out_of_range for an index past the working copy.
    std::string GetRowLabel(int index) const;
    // The same label for the macro's row with the name the writer is typing.
    std::string GetRowLabel(int index, const std::string& name) const;

    // The title of the menu item that shows a stored element name: the display name of the
    // script's element of that name, else the stored text itself (no item then has the title,
    // and the menu shows the no-element item).
    static std::string GetElementTitle(const SVElementList& elements, const std::string& stored);
    // What an element menu's item stores: "None" for the no-element item (an empty title), else
    // the name of the element with that display name ("None" when none has it).
    static std::string GetStoredElement(const SVElementList& elements, const std::string& title);

    // With exactly twenty macros, macro i gets "011" (Ctrl and Alt) below ten, "111" (with Shift)
    // from ten, then the digit of its key; with any other count the codes stay as they are.
    void AssignShortcutCodes();

    std::vector<SVMacroObject>& GetMacros() { return mMacros; }
    const std::vector<SVMacroObject>& GetMacros() const { return mMacros; }

private:
    std::vector<SVMacroObject> mMacros;
};
