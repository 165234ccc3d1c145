#pragma once

struct SVRTFText;
class SVElement;
class SVGalleyText;
class SVSPText;

// Puts text that the RTF reader read into a text object at the end of its selection, in one
// change batch whose layout is left for the first time the text is shown, printed or asked about,
// as for a text read from a file. In a script text each paragraph takes its element (the element
// the annotation or the style named when the script's element list has it, else the list's first
// element of the paragraph's class type, else the default element, General without one), which
// gives it its font; the character runs then add their style bits (bold, italic, underlines, ...).
// Any other text takes the characters with their whole formats, and its paragraphs their left and
// right indents. The alignment comes last, in both.
class SVRTFTextApplier {
public:
    struct Options {
        // The element of paragraphs whose style names none; null: General.
        const SVElement* defaultElement = nullptr;
        // Whether a script's paragraphs take their right indents too.
        bool rightIndentsInScript = false;
    };

    SVRTFTextApplier(SVGalleyText& target, Options options);

    void Apply(const SVRTFText& text);

private:
    void ApplyToText(const SVRTFText& text, int at);
    void ApplyToScript(SVSPText& script, const SVRTFText& text, int at);

    SVGalleyText& mTarget;
    Options mOptions;
};
