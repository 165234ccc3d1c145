#pragma once

#include "model/panes/printing/SVScenePrinter.h"

class SVPrintCardsDialog;

// Prints scenes as index cards: one card to a sheet of card stock (layout 0), three cards down a
// sheet (layout 1) or a grid of cards (layout 2). The print-cards dialog sets it up.
class SVIndexCardPrinter : public SVScenePrinter {
public:
    static constexpr char kName[] = "Index Cards";

    struct Settings {
        bool frameCard = false;
        int layout = 1;
        bool paintGreyBackground = false;
        bool printSelectedOnly = false;
        int columns = 1;
        int rows = 3;
        // Shift of the card area in layout 1, in inches.
        double horizontalOffset = 0;
        double verticalOffset = 0;
        // Layout 0: 0 for 3 × 5 inch cards, anything else 4 × 6.
        int cardSize = 0;
    };

    SVIndexCardPrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document, const SVPrintContext& context,
                       const std::string& title, SVScript* script, std::set<int> selectedScenes, int cardOption);

    // Takes the dialog's settings; layout 0 prints one card on landscape paper of the card's size.
    void Configure(const Settings& settings);
    // The same from the print-cards dialog's choices.
    void Configure(const SVPrintCardsDialog& dialog);
    // The settings the dialog's choices stand for.
    static Settings SettingsOf(const SVPrintCardsDialog& dialog);

    std::string GetName() const override { return kName; }
    int GetItemsPerPage() override { return mSettings.rows * mSettings.columns; }
    bool DrawsFrame() const override { return mSettings.paintGreyBackground; }
    void PrintItem(SVGraphics& graphics, int sceneIndex, int position) override;
    SVGenericRect<int> GetCardArea(SVGraphics& graphics);
    // The cell of the position in the card area.
    SVGenericRect<int> GetCardRect(SVGraphics& graphics, int position);
    const Settings& GetSettings() const { return mSettings; }

private:
    Settings mSettings;
    int mCardOption;
};
