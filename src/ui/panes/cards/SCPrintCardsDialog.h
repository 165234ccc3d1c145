#pragma once

#include "model/panes/printing/SVPrintCardsDialog.h"

#include <QDialog>

#include <list>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class SVDocument;
class SVScript;

// The print-cards sheet of a script window: the layout (one card per sheet of card stock, three
// cards per sheet, a grid of cards across and down), the card size, frame and grey background,
// selected cards only, and the printer adjustment of the three-cards layout. Print makes the
// index-card printer over a fresh print spec, configures it from the sheet and prints through the
// print dialog; the sheet closes whatever the job did. The adjustments start at 0.0 each time and
// are never stored.
class SCPrintCardsDialog : public QDialog, public SVPrintCardsDialog {
    Q_OBJECT
public:
    static constexpr char kTitle[] = "Print Index Cards";

    // Over the script of the window's document; the selected cards in selection order; the card
    // option (1: the cards show script text) goes to the printer as it is.
    SCPrintCardsDialog(QWidget* window, SVDocument* document, SVScript* script, std::list<int> selectedCards,
                       int cardOption);
    ~SCPrintCardsDialog() override;

    // Opens the sheet window-modal on the window with its defaults and runs it to its end.
    static void Open(QWidget* window, SVDocument* document, SVScript* script, std::list<int> selectedCards,
                     int cardOption);

    // ---- the print-cards dialog ----
    bool GetFrameCards() const override;
    bool GetPaintGreyBackground() const override;
    bool GetPrintSelectedOnly() const override;
    bool GetLargeCards() const override;
    void SetOneCardOption(int /*option*/) override {}
    double GetVerticalAdjustment() const override { return mVerticalAdjustment; }
    double GetHorizontalAdjustment() const override { return mHorizontalAdjustment; }
    int GetCardsAcross() const override;
    int GetCardsDown() const override;
    void EnableCardSize(bool enabled) override;
    void EnableCardsAcross(bool enabled) override;
    void EnableCardsDown(bool enabled) override;
    void EnableFrameCards(bool enabled) override;
    void EnablePaintGreyBackground(bool enabled) override;
    void SetCardsAcrossText(const std::string& text) override;
    void SetCardsDownText(const std::string& text) override;
    bool IsThreeCardLayout() const override;

    // The layout button's choice: its preset, then that button checked.
    void SelectLayoutChoice(int id);
    // Opens the printer adjustment with the current values; OK there keeps its values.
    void LoadPrintCardAdjustment();
    void AdjustPrinterSettings(double horizontal, double vertical);
    // Prints, then closes the sheet, also when the job fails or its print dialog is cancelled.
    void Print();

    QButtonGroup* GetLayoutChoice() const { return mLayoutChoice; }
    QComboBox* GetCardSize() const { return mCardSize; }
    QComboBox* GetCardsAcrossPopUp() const { return mCardsAcross; }
    QComboBox* GetCardsDownPopUp() const { return mCardsDown; }
    QCheckBox* GetPrintSelectedCheck() const { return mPrintSelected; }
    QCheckBox* GetFrameCardCheck() const { return mFrameCards; }
    QCheckBox* GetPaintGreyBackGround() const { return mGreyBackground; }
    QAbstractButton* GetPrinterAdjustment() const { return mPrinterAdjustment; }
    const std::list<int>& GetSelectedCards() const { return mSelectedCards; }

private:
    QButtonGroup* mLayoutChoice;
    QComboBox* mCardSize;
    QComboBox* mCardsAcross;
    QComboBox* mCardsDown;
    QCheckBox* mPrintSelected;
    QCheckBox* mFrameCards;
    QCheckBox* mGreyBackground;
    QAbstractButton* mPrinterAdjustment;
    double mHorizontalAdjustment = 0.0;
    double mVerticalAdjustment = 0.0;
    QWidget* mWindow;
    SVDocument* mDocument;
    SVScript* mScript;
    std::list<int> mSelectedCards;
    int mCardOption;
};
