/*
 * Builds the page with the three experience questions and keeps it in step with the persona.
 * ViewWillAppear carries the stored answers into the pop-ups, and PopUpSelectionDidChange carries
 * the selections back after a choice. The item index is the stored number in both directions, so
 * the order of the items is part of the data.
 */
#include "ui/onboarding/SCOnboardingPersonaExperienceViewController.h"

#include "ui/onboarding/SCPersona.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* PopUp(QWidget* parent, const char* name, const QStringList& items) {
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QString::fromLatin1(name));
    popUp->addItems(items);
    popUp->setMinimumWidth(260);
    return popUp;
}

} // namespace

SCOnboardingPersonaExperienceViewController::SCOnboardingPersonaExperienceViewController(SCPersona& persona)
    : SCOnboardingPersonaViewController(persona, QStringLiteral("Experience"),
                                        QStringLiteral("Tell us a little about yourself."), {true, false}) {
    // Index 0 is the placeholder and means no answer. Later pages compare these numbers, with 2 as
    // experienced, so new items must not shift the existing ones.
    const QStringList experience{QStringLiteral("Choose one"), QStringLiteral("Beginner"), QStringLiteral("Experienced")};
    mWriter = PopUp(this, "writerExperience", experience);
    mProduct = PopUp(this, "svExperience", experience);
    mFormat = PopUp(this, "formatExperience",
                    {QStringLiteral("Choose one"), QStringLiteral("Screenplay"), QStringLiteral("Series"),
                     QStringLiteral("Stage"), QStringLiteral("Manuscript"), QStringLiteral("Graphic Novel"),
                     QStringLiteral("Podcast")});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("How experienced a writer are you?"), mWriter);
    form->addRow(QStringLiteral("How experienced are you with Scrivora?"), mProduct);
    form->addRow(QStringLiteral("What do you write?"), mFormat);
    GetContent()->addLayout(form);
    GetContent()->addStretch(1);
    // The activated signal comes from the writer's choice only, so the setCurrentIndex calls in
    // ViewWillAppear do not write half-filled selections back into the persona.
    for (QComboBox* popUp : {mWriter, mProduct, mFormat})
        connect(popUp, &QComboBox::activated, this, [this] { PopUpSelectionDidChange(); });
}

void SCOnboardingPersonaExperienceViewController::ViewWillAppear() {
    SCPersona& persona = GetPersona();
    mWriter->setCurrentIndex(persona.mWritingExperience);
    mProduct->setCurrentIndex(persona.mProductExperience);
    mFormat->setCurrentIndex(persona.mWritingFormat);
    GetNextButton()->setEnabled(persona.mWritingExperience != 0 && persona.mProductExperience != 0 &&
                                persona.mWritingFormat != 0);
    SetStepText(1);
    SCOnboardingPersonaViewController::ViewWillAppear();
}

// All three answers are copied at each choice, even while some are missing: with selections 2, 0
// and 1 the persona holds exactly those and Next stays disabled because of the 0.
void SCOnboardingPersonaExperienceViewController::PopUpSelectionDidChange() {
    SCPersona& persona = GetPersona();
    persona.mWritingExperience = mWriter->currentIndex();
    persona.mProductExperience = mProduct->currentIndex();
    persona.mWritingFormat = mFormat->currentIndex();
    GetNextButton()->setEnabled(persona.mWritingExperience > 0 && persona.mProductExperience > 0 &&
                                persona.mWritingFormat > 0);
}
