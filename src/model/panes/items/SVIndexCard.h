#pragma once

#include "model/panes/items/SVSceneItemImp.h"

// A scene as an index card: the heading line on top with a pink rule under it, and below it the
// summary, or the scene's script text when the card pane shows script text.
class SVIndexCard : public SVSceneItemImp {
public:
    static constexpr char kSummaryPlaceholder[] = "Add Scene Summary";

    struct Options {
        bool showSceneText = false;
        bool hideOutlineParagraphs = false;
    };

    SVIndexCard(int sceneIndex, const SVGenericRect<int>& rect, SVScript* script, const SVGraphics& graphics,
                const SVFontSpec& font, Flags flags, Options options);
    // The card of the scene with default font and graphics and a zero rectangle: for its colour.
    explicit SVIndexCard(const SVScene& scene);

    SVGenericRect<int> GetRect() const override { return mRect; }
    SVGenericRect<int> GetTitleRect() const override { return {0, 0, 0, 0}; }
    SVGenericRect<int> GetSummaryTextRect() const override;
    SVGenericRect<int> GetBodyRect() const override;
    int GetTopMargin() const override { return 12; }
    int GetBottomMargin() const override { return 6; }
    void DrawBody() override;
    void DrawDecoration() override;
    std::string GetSummaryPlaceholder() const override { return kSummaryPlaceholder; }

private:
    void DrawSceneText(const SVGenericRect<int>& rect);

    SVGenericRect<int> mRect;
    Options mOptions;
};
