#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"

#include <string>

class SVScene;
class SVScript;

// The drawable picture of one scene in a scene pane, made for one drawing or one geometry question
// and thrown away after it: it reads the scene's number, heading, page, title, summary, colour and
// paragraphs from the script each time and lays them out with the pane's font through its
// graphics. The rectangles it computes are also the hit areas and editor frames of the in-place
// edits. Coordinates are in the graphics' units.
class SVSceneItemImp {
public:
    struct Flags {
        bool hasFocus = false;
        bool isSelected = false;
        bool isFirstSelected = false;
        bool framed = false;
    };

    static constexpr char kHeadingPlaceholder[] = "Add Scene Heading";
    static constexpr char kTitlePlaceholder[] = "Add Scene Title";

    SVSceneItemImp(int sceneIndex, SVScript* script, const SVGraphics& graphics, const SVFontSpec& font, Flags flags);
    SVSceneItemImp(const SVSceneItemImp&) = delete;
    SVSceneItemImp& operator=(const SVSceneItemImp&) = delete;
    virtual ~SVSceneItemImp() = default;

    virtual SVGenericRect<int> GetTitleRect() const = 0;
    virtual SVGenericRect<int> GetSummaryTextRect() const = 0;
    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual void DrawBody() = 0;
    virtual void DrawDecoration() {}
    virtual std::string GetSummaryPlaceholder() const = 0;
    virtual SVGenericRect<int> GetRect() const = 0;
    // The summary box of a card; the summary line of a row.
    virtual SVGenericRect<int> GetBodyRect() const = 0;

    // Frame, number, page, heading, body, decoration, in this order.
    void Draw();
    SVGenericRect<int> GetHeadingLineRect() const;
    SVGenericRect<int> GetSceneNumberRect() const;
    SVGenericRect<int> GetPageNumberRect() const;
    SVGenericRect<int> GetHeadingTextRect() const;
    // White for the reserved no-colour value.
    SVColor GetSceneColor() const;
    std::string GetSceneNumberText() const;
    std::string GetPageNumberText() const;
    std::string GetSceneTitle() const;
    std::string GetTruncatedHeading() const;
    SVGraphics& GetGraphics() { return mGraphics; }
    SVScript* GetScript() const { return mScript; }
    int GetSceneIndex() const { return mSceneIndex; }
    const SVFontSpec& GetFont() const { return mFont; }
    const Flags& GetFlags() const { return mFlags; }

    // The line height of a font: ascent, descent and leading as the graphics measure them.
    int GetLineHeight(const SVFontSpec& font) const;

protected:
    SVScene GetScene() const;
    void DrawFrame();
    // The summary in the rectangle on the scene colour, or the placeholder on the first selected
    // item when it has none.
    void DrawSummary(const SVGenericRect<int>& rect);

private:
    Flags mFlags;
    SVFontSpec mFont;
    mutable SVGraphics mGraphics;
    SVScript* mScript;
    int mSceneIndex;
};

namespace sv::sceneitem {
// The colours of the scene items (the same in every theme).
SVColor DarkGrey();
SVColor LightGrey();
SVColor CardRulePink();
} // namespace sv::sceneitem
