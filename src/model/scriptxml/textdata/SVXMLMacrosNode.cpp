/*
 * Stores the macro list as XML, including each macro's alias settings. Write turns the alias flag
 * bits into four booleans and splits the activation list, a single string with end bytes between
 * the names, into one ActivateIn per name; Read joins the names and adds up the bits again. Read
 * completes each macro before moving it into the list and climbs out of the elements it entered,
 * so that the next sibling search starts at the right level.
 */
#include "model/scriptxml/textdata/SVXMLMacrosNode.h"

#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/macros/SVMacroObject.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <string>

namespace {

constexpr char kNone[] = "None";

std::string MacroNoneIfEmpty(const std::string& text) {
    return text.empty() ? std::string(kNone) : text;
}

// The macro's activation list as element names: the pieces between the end bytes, empty pieces
// dropped.
std::vector<std::string> MacroActivationPieces(const std::string& list) {
    std::vector<std::string> pieces;
    std::string piece;
    // With | for the end byte, "Action|Dialogue|" and "Action||Dialogue" both give two pieces: a
    // doubled or closing end byte adds no empty name, and a last piece without its end byte is
    // still kept.
    for (const char c : list) {
        if (c == SVMacroObject::kElementEnd) {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

// A shortcut text as a code; false for no shortcut ("", "None", or a last character that is
// not ASCII).
bool MacroShortcutFromText(const std::string& text, SVMacroObject& macro) {
    if (text.empty() || text == kNone)
        return false;
    // The cast is needed because char may be signed; a byte from 0x80 up would then be negative
    // and pass as ASCII.
    if (static_cast<unsigned char>(text.back()) >= 0x80)
        return false;
    macro.SetShortcut(text);
    return true;
}

} // namespace

void SVXMLMacrosNode::Write() {
    SVXMLNewNode macros(mXML, "Macros");
    for (const SVMacroObject& macro : mMacros) {
        SVXMLNewNode node(mXML, "Macro");
        node.SetAttribute("Name", macro.GetName());
        node.SetAttribute("Shortcut", MacroNoneIfEmpty(macro.GetShortcutDisplay()));
        node.SetAttribute("Element", MacroNoneIfEmpty(macro.GetElement()));
        node.SetAttribute("Text", macro.GetText());
        node.SetAttribute("Transition", MacroNoneIfEmpty(macro.GetTransition()));
        // This node stays open until the end of the loop body, so the ActivateIn nodes made below
        // become its children, which is where Read looks for them.
        SVXMLNewNode alias(mXML, "Alias");
        const int flags = macro.GetAliasFlags();
        alias.SetAttribute("Text", macro.GetAliasText());
        alias.SetAttribute("SmartReplace", SVXMLBoolToString((flags & SVMacroObject::kSmartReplace) != 0));
        alias.SetAttribute("Confirm", SVXMLBoolToString((flags & SVMacroObject::kConfirm) != 0));
        alias.SetAttribute("WordOnly", SVXMLBoolToString((flags & SVMacroObject::kWordOnly) != 0));
        alias.SetAttribute("MatchCase", SVXMLBoolToString((flags & SVMacroObject::kMatchCase) != 0));
        const std::vector<std::string> pieces = MacroActivationPieces(macro.GetActivateIn());
        // An empty activation list is written as all elements spelled out, so it reads back as an
        // explicit list of their names.
        if (pieces.empty()) {
            for (int i = 0; i < mElements.GetCount(); ++i) {
                SVXMLNewNode activate(mXML, "ActivateIn");
                activate.SetAttribute("Element", mElements.GetElement(i)->GetName());
            }
        } else {
            for (const std::string& piece : pieces) {
                SVXMLNewNode activate(mXML, "ActivateIn");
                activate.SetAttribute("Element", piece);
            }
        }
    }
}

void SVXMLMacrosNode::Read() {
    if (!mXML.MoveToChild("Macros"))
        return;
    // Emptied as soon as Macros is found, so an empty Macros element clears the list.
    mMacros.clear();
    if (mXML.MoveToChild("Macro")) {
        do {
            SVMacroObject macro;
            macro.SetName(mXML.GetAttribute("Name"));
            // The result is not needed: when the text is refused, the new macro simply gets no
            // shortcut set.
            MacroShortcutFromText(mXML.GetAttribute("Shortcut"), macro);
            macro.SetElement(mXML.GetAttribute("Element"));
            macro.SetText(mXML.GetAttribute("Text"));
            macro.SetTransition(mXML.GetAttribute("Transition"));
            if (mXML.MoveToChild("Alias")) {
                // Starting from 0 and adding each constant at most once gives the same value as
                // joining the bits, as long as the constants share none.
                int flags = 0;
                if (SVXMLStringToBool(mXML.GetAttribute("SmartReplace"), false))
                    flags += SVMacroObject::kSmartReplace;
                if (SVXMLStringToBool(mXML.GetAttribute("Confirm"), false))
                    flags += SVMacroObject::kConfirm;
                if (SVXMLStringToBool(mXML.GetAttribute("WordOnly"), false))
                    flags += SVMacroObject::kWordOnly;
                if (SVXMLStringToBool(mXML.GetAttribute("MatchCase"), false))
                    flags += SVMacroObject::kMatchCase;
                macro.SetAliasFlags(flags);
                macro.SetAliasText(mXML.GetAttribute("Text"));
                std::string activateIn;
                if (mXML.MoveToChild("ActivateIn")) {
                    do {
                        activateIn += mXML.GetAttribute("Element");
                        activateIn += SVMacroObject::kElementEnd;
                    } while (mXML.MoveToNextSibling("ActivateIn"));
                    mXML.MoveToParent();
                }
                macro.SetActivateIn(std::move(activateIn));
                mXML.MoveToParent();
            }
            mMacros.push_back(std::move(macro));
        } while (mXML.MoveToNextSibling("Macro"));
        mXML.MoveToParent();
    }
    mXML.MoveToParent();
}
