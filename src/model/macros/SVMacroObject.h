#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <string>
#include <vector>

class SVKey;

// One text macro: a stored text typed by a key shortcut or by typing its alias. The shortcut
// code is four characters (code points): "1" or "0" for Shift, Ctrl and Alt, then the key
// character as written; a shorter code means no shortcut. Ctrl is matched against the command
// key and Alt against the option key.
class SVMacroObject : public SVStreamObject {
public:
    // Bits of the alias flags.
    static constexpr int kWordOnly = 1;
    static constexpr int kConfirm = 2;
    static constexpr int kMatchCase = 4;
    static constexpr int kSmartReplace = 8;

    // The value of the activate-in list that makes an alias work in every element, and the byte
    // that ends each element name in the list.
    static constexpr char kAllElements[] = "All";
    static constexpr char kElementEnd = '\xFF';

    SVMacroObject() = default;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    // The element applied before the text is typed, and the one that follows it; empty: none.
    const std::string& GetElement() const { return mElement; }
    void SetElement(std::string element) { mElement = std::move(element); }
    const std::string& GetTransition() const { return mTransition; }
    void SetTransition(std::string transition) { mTransition = std::move(transition); }
    const std::string& GetAliasText() const { return mAliasText; }
    void SetAliasText(std::string alias) { mAliasText = std::move(alias); }
    const std::string& GetActivateIn() const { return mActivateIn; }
    void SetActivateIn(std::string activateIn) { mActivateIn = std::move(activateIn); }
    int GetAliasFlags() const { return mAliasFlags; }
    void SetAliasFlags(int flags) { mAliasFlags = flags; }

    const std::string& GetShortcutCode() const { return mShortcutCode; }
    // Stores the code unchanged.
    void SetShortcutCode(std::string code) { mShortcutCode = std::move(code); }
    // Builds the code from a shortcut text such as "Shift+Ctrl+X": the modifier words are found
    // case-sensitively anywhere in the text, the key is its last code point. An empty text
    // changes nothing.
    void SetShortcut(const std::string& shortcutText);
    // "Ctrl+Shift+Alt+X" order, a lower-case ASCII key shown in upper case; empty without a
    // shortcut.
    std::string GetShortcutDisplay() const;
    // The fourth code point of the code; empty without a shortcut.
    std::string GetKeyCharacter() const;
    bool HasShortcut() const;

    // With Alt held the stored Ctrl flag is not compared; without it Ctrl must agree and the
    // stored Alt flag must be clear. Shift must always agree.
    bool MatchesModifiers(bool shift, bool ctrl, bool alt) const;
    // The modifiers match and the key's text is exactly the key character (case-sensitive).
    bool MatchesKey(const SVKey& key, bool shift, bool ctrl, bool alt) const;

    // Whether the alias works in the element: everywhere with "All", else when the name is one
    // of the list's names.
    bool IsActiveIn(const std::string& elementName) const;

    // Name, text, element, transition, activate-in list, shortcut code, alias text, flags.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The first macro whose alias equals the text (ignoring case unless the macro matches case);
    // a macro without an alias, or an empty text, never matches.
    static const SVMacroObject* FindByAlias(const std::vector<SVMacroObject>& macros, const std::string& text);

    friend bool operator==(const SVMacroObject& a, const SVMacroObject& b) {
        return a.mName == b.mName && a.mText == b.mText && a.mElement == b.mElement &&
               a.mTransition == b.mTransition && a.mShortcutCode == b.mShortcutCode &&
               a.mAliasText == b.mAliasText && a.mActivateIn == b.mActivateIn && a.mAliasFlags == b.mAliasFlags;
    }

private:
    std::string mName;
    std::string mText;
    std::string mElement;
    std::string mTransition;
    std::string mShortcutCode;
    std::string mAliasText;
    std::string mActivateIn;
    int mAliasFlags = kSmartReplace;
};

namespace sv::macros {
// Renames an element in every macro's element and transition fields (an empty new name clears
// them); an empty old name changes nothing.
void RenameElement(std::vector<SVMacroObject>& macros, const std::string& oldName, const std::string& newName);
// The status-area hint while modifier keys are held: "[key] name " for every macro whose
// modifiers match, in order.
std::string ModifierHint(const std::vector<SVMacroObject>& macros, bool shift, bool ctrl, bool alt);
} // namespace sv::macros
