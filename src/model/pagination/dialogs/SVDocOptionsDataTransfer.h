#pragma once

#include <cstdint>

class SVGalleyText;

// The options tab's record of the page layout window: smart quotes, the line spacing pop-up's
// index (the text's document leading + 1: 0 "Very Tight" to 3 "Loose"), whether the text is a
// script's and the script's sentence-break rule for dialogue and action, and the text itself.
struct SVDocOptionsDataTransfer {
    bool smartQuotes = true;
    std::int32_t lineSpacingIndex = 2;
    bool isScriptText = false;
    // Only a script text has the rule; false otherwise.
    bool breakDialogueAndActionAtSentences = false;
    SVGalleyText* text = nullptr;

    // The record of the text's current options.
    static SVDocOptionsDataTransfer FromText(SVGalleyText& text);
    // Applies the record to its text: smart quotes; a changed line spacing (for a script text with
    // its dual dialogues folded again, expanded and collapsed in one update); for a script text
    // the sentence-break rule. A rich text never takes the sentence-break value.
    void Apply() const;
};
