#pragma once

#include "ui/onboarding/SCOnboardingPersonaViewController.h"

class QComboBox;

// Step 1: how experienced a writer the writer is, with this program, and what they write. The
// selected item of each pop-up is the stored number (0 no answer); Next is enabled only when all
// three are answered. No Back button.
class SCOnboardingPersonaExperienceViewController : public SCOnboardingPersonaViewController {
    Q_OBJECT
public:
    explicit SCOnboardingPersonaExperienceViewController(SCPersona& persona);

    void ViewWillAppear() override;
    // Copies the three selections into the persona and enables Next when all are given.
    void PopUpSelectionDidChange();

    QComboBox* GetWriterExperience() const { return mWriter; }
    QComboBox* GetProductExperience() const { return mProduct; }
    QComboBox* GetFormatExperience() const { return mFormat; }

private:
    QComboBox* mWriter;
    QComboBox* mProduct;
    QComboBox* mFormat;
};
