/*
 * Moves the settings for the marks at dialogue and scene breaks between a script text and its XML.
 * Read builds a complete settings object from the document defaults, overlays what the element
 * carries, and hands it to the text in a single call at the end. Write takes the text's own
 * settings, or the defaults when it has none, and writes out every value. Both work through a
 * cursor that follows the scoped node objects, so the lifetime of each object decides which
 * element the next call touches.
 */
#include "model/scriptxml/settings/SVXMLMoresAndContinuedsNode.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <string>
#include <string_view>

namespace {

// Folds only the ASCII letters, so the result does not depend on the locale: 'Y' (89) becomes 89 -
// 65 + 97 = 121, 'y'.
bool MoresEqualIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes let one index serve both views in the loop; "yes" against "yesterday" ends here.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// "Yes" or "No" in any letter case sets the flag; anything else leaves it.
void ReadMoresFlag(SVXMLReadNode& node, const char* name, SVMoreContinued& settings, int flag) {
    const std::string value = node.GetAttribute(name);
    if (MoresEqualIgnoringCase(value, "yes"))
        settings.SetFlag(flag, true);
    else if (MoresEqualIgnoringCase(value, "no"))
        settings.SetFlag(flag, false);
}

// For settings that have a setter of their own instead of a flag number. The caller fills the
// value with the current setting first, so an unknown word hands the same setting back.
void ReadMoresFlag(SVXMLReadNode& node, const char* name, bool& value) {
    const std::string text = node.GetAttribute(name);
    if (MoresEqualIgnoringCase(text, "yes"))
        value = true;
    else if (MoresEqualIgnoringCase(text, "no"))
        value = false;
}

// A text the file carries replaces the default, also when the writer emptied it; only a
// missing attribute leaves the default.
void ReadMoresText(SVXMLReadNode& node, const char* name, SVMoreContinued& settings, int text) {
    if (node.HasAttribute(name))
        settings.SetText(text, node.GetAttribute(name));
}

} // namespace

void SVXMLMoresAndContinuedsNode::Read() {
    // Starts from the defaults and not from what the text holds now, so a read replaces earlier
    // settings completely, even when the element is missing.
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    const SVXMLReadNode node(mXML, "MoresAndContinueds");
    if (!node.Exists()) {
        mText.SetMoreContinued(settings);
        return;
    }
    // What "FontSpec" leaves out takes the application's default font at 12 points, black on
    // white, not the node's default font.
    SVFontDesc font{SVFontSpec(SVFontSpec::GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0,
                               0, 0, 0, 0, std::string())};
    // Has to run while node is alive, because the font is looked up below the element the cursor
    // is on.
    SVXMLReadFontSpec(mXML, font);
    settings.SetFontFrom(font);
    {
        // The block ends this node before "SceneBreaks" is looked for; otherwise the search would
        // start inside "DialogueBreaks" and not beside it.
        SVXMLReadNode dialogue(mXML, "DialogueBreaks");
        if (dialogue.Exists()) {
            ReadMoresText(dialogue, "DialogueBottom", settings, SVMoreContinued::kDialogueBottom);
            ReadMoresText(dialogue, "DialogueTop", settings, SVMoreContinued::kDialogueTop);
            // The same constant selects a text in SetText and a switch in SetFlag, so text and
            // switch of one mark are read independently.
            ReadMoresFlag(dialogue, "BottomOfPage", settings, SVMoreContinued::kDialogueBottom);
            ReadMoresFlag(dialogue, "TopOfNext", settings, SVMoreContinued::kDialogueTop);
            bool automatic = settings.GetAutomaticCharacterContinueds();
            ReadMoresFlag(dialogue, "AutomaticCharacterContinueds", automatic);
            settings.SetAutomaticCharacterContinueds(automatic);
        }
    }
    {
        SVXMLReadNode scene(mXML, "SceneBreaks");
        if (scene.Exists()) {
            ReadMoresFlag(scene, "SceneBottomOfPage", settings, SVMoreContinued::kSceneBottom);
            ReadMoresFlag(scene, "SceneTopOfNext", settings, SVMoreContinued::kSceneTop);
            bool number = settings.GetContinuedNumber();
            ReadMoresFlag(scene, "ContinuedNumber", number);
            settings.SetContinuedNumber(number);
            ReadMoresText(scene, "SceneBottom", settings, SVMoreContinued::kSceneBottom);
            ReadMoresText(scene, "SceneTop", settings, SVMoreContinued::kSceneTop);
        }
    }
    mText.SetMoreContinued(settings);
}

void SVXMLMoresAndContinuedsNode::Write() {
    // Null when the text has no settings of its own; the defaults are then written as plain
    // values.
    const SVMoreContinued* own = mText.GetMoreContinued();
    const SVMoreContinued settings = own ? *own : SVMoreContinued::DocumentDefaults();
    SVXMLNewNode node(mXML, "MoresAndContinueds");
    SVXMLWriteFontSpec(mXML, settings.GetFont());
    {
        SVXMLNewNode dialogue(mXML, "DialogueBreaks");
        // Texts are set without a test for empty, since Read tells an empty attribute from a
        // missing one and would bring the default back for the latter.
        dialogue.SetAttribute("DialogueBottom", settings.GetDialogueBottomText());
        dialogue.SetAttribute("DialogueTop", settings.GetDialogueTopText());
        dialogue.SetAttribute("BottomOfPage", SVXMLBoolToString(settings.GetDialogueBottom()));
        dialogue.SetAttribute("TopOfNext", SVXMLBoolToString(settings.GetDialogueTop()));
        dialogue.SetAttribute("AutomaticCharacterContinueds",
                              SVXMLBoolToString(settings.GetAutomaticCharacterContinueds()));
    }
    // Lives to the end of the method and is destroyed before node, so the elements close from the
    // inside out.
    SVXMLNewNode scene(mXML, "SceneBreaks");
    scene.SetAttribute("SceneBottomOfPage", SVXMLBoolToString(settings.GetSceneBottom()));
    scene.SetAttribute("SceneTopOfNext", SVXMLBoolToString(settings.GetSceneTop()));
    scene.SetAttribute("ContinuedNumber", SVXMLBoolToString(settings.GetContinuedNumber()));
    scene.SetAttribute("SceneBottom", settings.GetSceneBottomText());
    scene.SetAttribute("SceneTop", settings.GetSceneTopText());
}
