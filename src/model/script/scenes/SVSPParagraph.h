#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/elements/SVElement.h"

#include <string>

class SVScript;
class SVSPParagraphRun;
class SVSPText;

// A handle on one paragraph of a script's text, by the offset of its start: its element (by its
// paragraph style), text, range and paragraph run. The handle after the last paragraph of a scene
// (or of the text before the first scene, or of the text) is the end mark, which holds no
// paragraph and equals every other end mark. Main thread only; the text must outlive it.
class SVSPParagraph {
public:
    // The end mark.
    SVSPParagraph() = default;
    // The paragraph that holds the offset.
    SVSPParagraph(SVScript& script, int offset);

    bool IsEnd() const { return mOffset < 0; }
    // The paragraph's start; -1 for the end mark.
    int GetOffset() const { return mOffset; }
    SVScript* GetScript() const { return mScript; }

    // With its paragraph mark; {0, 0} for the end mark.
    SVGenericRange<int> GetRange() const;
    // The element of the paragraph's style; null when it has none.
    const SVElement* GetElement() const;
    SVElement::ClassType GetClassType() const;
    SVElement::ClassType GetEffectiveClassType() const;
    // Without its paragraph mark.
    std::string GetText() const;
    // The paragraph's run; null when it has none.
    SVSPParagraphRun* GetParagraphRun() const;
    // The selection starts within the paragraph.
    bool ContainsCaret() const;
    // The next paragraph of the same scene (or of the same stretch before the first scene); the
    // end mark after the last one.
    SVSPParagraph Next() const;

    bool operator==(const SVSPParagraph& other) const
    {
        return mOffset == other.mOffset && (mOffset < 0 || mScript == other.mScript);
    }
    bool operator!=(const SVSPParagraph& other) const { return !(*this == other); }

private:
    SVSPText* Text() const;

    SVScript* mScript = nullptr;
    int mOffset = -1;
};
