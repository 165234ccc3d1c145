#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"

#include <functional>
#include <memory>
#include <string>

class SVDocument;
class SVElement;
class SVElementList;
class SVGalleyText;
class SVScript;

// How the font dialog's rows reach their targets: never through a reference kept from when the
// rows were made, but found again at each read or write, so that a row, or an undo step holding
// a copy of it, outlives a target that has gone (a text closed, a script replaced, an element
// list replaced) and then leaves it alone.
class SVFontDialogTargets {
public:
    // The document weakly when something owns it shared, else as it is.
    explicit SVFontDialogTargets(SVDocument* document);

    SVDocument* GetDocument() const;
    // The script of the document when it is a script document; null otherwise or once it is gone.
    SVScript* GetScript() const;
    bool IsScript() const { return GetScript() != nullptr; }

    // The scene numbers' font, every field defined; the default format without a script.
    SVFontDesc GetSceneNumberFont() const;
    void SetSceneNumberFont(const SVFontDesc& desc) const;
    SVFontDesc GetMoreContinuedFont() const;
    // The fields the format defines go into the MORE and CONT'D font.
    void SetMoreContinuedFont(const SVFontDesc& desc) const;

    // A text, weakly when something owns it shared.
    struct TextRef {
        std::weak_ptr<SVGalleyText> weak;
        SVGalleyText* plain = nullptr;
        static TextRef To(SVGalleyText& text);
        SVGalleyText* Find() const { return plain ? plain : weak.lock().get(); }
    };

    // An element of a list, found again by its style sheet (when it has one) or by its name; the
    // list comes from the resolver, and a script to restyle its text when one is given.
    struct ElementRef {
        std::function<SVElementList*()> list;
        std::function<SVScript*()> script;
        SVStyleSheetID styleSheet;
        std::string name;
        SVElement* Find() const;
        SVFontDesc GetFont() const;
        // The format's font fields, defined or not, become the element's font; the script's text
        // takes the element's style at once.
        void SetFont(const SVFontDesc& desc) const;
    };
    // An element of the document's own element list.
    ElementRef MakeElementRef(const SVElement& element) const;

private:
    std::weak_ptr<SVDocument> mWeak;
    SVDocument* mPlain = nullptr;
};
