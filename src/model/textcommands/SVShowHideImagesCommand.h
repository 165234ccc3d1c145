#pragma once

#include "core/services/commands/SVCommand.h"

class SVGalleyText;

// Shows or hides the images of a Galley text: hidden images (and the blank that would be left
// where one stood alone) are marked with the text's image-hidden style, which the text leaves out
// while it hides its images. On a script text the dual dialogues' columns and the alternate
// wordings follow. The text outlives the command; without one the item is disabled.
class SVShowHideImagesCommand : public SVCommandImp {
public:
    static constexpr char kHideTitle[] = "Hide Ima&ges";
    static constexpr char kShowTitle[] = "Show Ima&ges";
    static constexpr char kImageHidingChanged[] = "Image Hiding Changed";

    explicit SVShowHideImagesCommand(SVGalleyText* text) : mText(text) {}

    // Flips whether the text shows its images, restyles them in one change batch, posts "Text
    // Changed" from the text and "Image Hiding Changed" with "true" when the images are now
    // hidden ("false" otherwise). False, changing nothing, without a text.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    // Marks (show false) or unmarks the images of the whole text; dialogueSeen starts the walk as
    // though a Dialogue paragraph's image had been met, after which an image that stands alone
    // between two paragraph marks hides only itself.
    void SetHiddenStyle(bool show, bool dialogueSeen);
    // Restyles the images for the shown state given (SetHiddenStyle) and updates the scroll
    // extent. It leaves the text's own shown state alone: callers set it first, or pass
    // AreImagesShown to restyle paragraphs that changed.
    void SetImagesShown(bool show);

private:
    SVGalleyText* mText;
};
