/*
 * Builds the frame that the persona pages share and turns its buttons and the Return key into
 * moves of the flow. A derived page fills the content layout in its constructor, reads the persona
 * in ViewWillAppear and saves in the Process hooks. A click and a Return press end in the same
 * NextPressed, BackPressed or SkipPressed, which call the persona; the persona then swaps the page
 * or closes the window. MakePersonaPage maps a step number to the page class.
 */
#include "ui/onboarding/SCOnboardingPersonaViewController.h"

#include "ui/onboarding/SCOnboardingPersonaExperienceViewController.h"
#include "ui/onboarding/SCOnboardingPersonaProductivityViewController.h"
#include "ui/onboarding/SCOnboardingPersonaStartedViewController.h"
#include "ui/onboarding/SCOnboardingPersonaThemeViewController.h"
#include "ui/onboarding/SCPersona.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SCOnboardingPersonaViewController::SCOnboardingPersonaViewController(SCPersona& persona, const QString& sceneName,
                                                                     const QString& title, Buttons buttons)
    : mPersona(persona) {
    setObjectName(sceneName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 40, 60, 30);
    mSceneTitle = new QLabel(title, this);
    mSceneTitle->setObjectName(QStringLiteral("sceneTitle"));
    QFont big = mSceneTitle->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    mSceneTitle->setFont(big);
    mSceneTitle->setWordWrap(true);
    layout->addWidget(mSceneTitle);
    mContent = new QVBoxLayout;
    layout->addLayout(mContent, 1);
    auto* bar = new QHBoxLayout;
    mStepText = new QLabel(this);
    mStepText->setObjectName(QStringLiteral("stepText"));
    bar->addWidget(mStepText);
    bar->addStretch(1);
    // Without the flag the button is not created and its pointer stays null, so GetSkipButton can
    // return null; the same holds for Back below.
    if (buttons.skip) {
        mSkip = new QPushButton(QStringLiteral("Skip"), this);
        mSkip->setObjectName(QStringLiteral("skipButton"));
        connect(mSkip, &QPushButton::clicked, this, [this] { SkipPressed(); });
        bar->addWidget(mSkip);
    }
    if (buttons.back) {
        mBack = new QPushButton(QStringLiteral("Back"), this);
        mBack->setObjectName(QStringLiteral("backButton"));
        connect(mBack, &QPushButton::clicked, this, [this] { BackPressed(); });
        bar->addWidget(mBack);
    }
    mNext = new QPushButton(QStringLiteral("Next"), this);
    mNext->setObjectName(QStringLiteral("nextButton"));
    connect(mNext, &QPushButton::clicked, this, [this] { NextPressed(); });
    bar->addWidget(mNext);
    // Inside a dialog, push buttons are auto-default, and Return would click one even when the
    // focus is elsewhere. With both properties off, a button ignores Return and the key travels up
    // to keyPressEvent below.
    for (QPushButton* button : {mSkip, mBack, mNext})
        if (button) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    layout->addLayout(bar);
}

void SCOnboardingPersonaViewController::ViewWillAppear() {
    // No spoken announcement: the title names the page and its window for assistive technology.
    setAccessibleName(mSceneTitle->text());
    // A page that is not inside another window is its own window() and was named just above.
    if (QWidget* top = window(); top && top != this)
        top->setAccessibleName(mSceneTitle->text());
}

void SCOnboardingPersonaViewController::SetStepText(int step) {
    mStepText->setText(QStringLiteral("Step %1 of %2").arg(step).arg(SCPersona::kStepCount));
}

void SCOnboardingPersonaViewController::NextPressed() {
    // The save hook must come first: NextStep replaces this page and schedules its deletion, so
    // the controls have to be read before it.
    ProcessNextCommand();
    mPersona.NextStep();
}

void SCOnboardingPersonaViewController::BackPressed() {
    ProcessBackCommand();
    mPersona.PreviousStep();
}

// Neither Process hook runs here, so a page that saves only in ProcessNextCommand loses its
// unsaved input on Skip.
void SCOnboardingPersonaViewController::SkipPressed() { mPersona.Skip(); }

bool SCOnboardingPersonaViewController::ReturnOnButton(QAbstractButton&) { return false; }

void SCOnboardingPersonaViewController::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    // The focus widget must be a button inside this page. A null mSkip or mBack can't match below,
    // because focused is not null here.
    if (focused && isAncestorOf(focused)) {
        if (focused == mSkip)
            return SkipPressed();
        if (focused == mNext) {
            // With Next disabled the key is still used up, so Return neither advances nor reaches
            // the dialog.
            if (mNext->isEnabled())
                NextPressed();
            return;
        }
        if (focused == mBack)
            return BackPressed();
        if (ReturnOnButton(*focused))
            return;
    }
    // The base class ignores the key, which lets it go on to the parent widget.
    QWidget::keyPressEvent(event);
}

SCOnboardingPersonaViewController* sv::onboarding::MakePersonaPage(int step, SCPersona& persona) {
    switch (step) {
    case 0: return new SCOnboardingPersonaExperienceViewController(persona);
    case 1: return new SCOnboardingPersonaThemeViewController(persona);
    case 2: return new SCOnboardingPersonaProductivityViewController(persona);
    // Steps outside 0 to 2 all get this last page; SCPersona::ShowCurrentStep checks the range
    // before it calls.
    default: return new SCOnboardingPersonaStartedViewController(persona);
    }
}
