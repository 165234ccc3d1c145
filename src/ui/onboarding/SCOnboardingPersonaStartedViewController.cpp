/*
 * Offers the ways to begin and records the chosen one in the persona as its start action. One
 * number serves as the index into the table, the boxes and the radio buttons, as the button's id
 * in the group, and as the action itself. ViewWillAppear picks the default from the experience
 * answers, SelectCommand changes it on a click, and ProcessNextCommand completes the persona's
 * flow.
 */
#include "ui/onboarding/SCOnboardingPersonaStartedViewController.h"

#include "ui/onboarding/SCPersona.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The first two strings are object names, the last two the text shown. All are read as Latin-1, so
// other characters would come out wrong.
struct StartBox {
    const char* box;
    const char* button;
    const char* title;
    const char* description;
};

// In the order of the start actions.
const std::array<StartBox, 6>& StartBoxes() {
    // Moving a row changes which action its button stores. Rows 0 to 2 must stay the three
    // alternatives that share one place in the grid.
    static const std::array<StartBox, 6> boxes{{
        {"ideaToScript", "helpButton", "Idea to Draft", "A tutorial takes you from a story idea to your first scenes."},
        {"quickStart", "quickButton", "Quick Start", "A new document from your format's template, with the quick-start page."},
        {"coolNewStuff", "coolButton", "What's New", "A new document from your format's template, with what's new in this version."},
        {"templateBox", "startButton", "Choose a Template", "Pick the template you want to begin with."},
        {"brainstormPW", "brainstormButton", "Brainstorm", "A new document with the Plotwall open beside it."},
        {"openFile", "openButton", "Open a Document", "Open something you have already written."},
    }};
    return boxes;
}

} // namespace

SCOnboardingPersonaStartedViewController::SCOnboardingPersonaStartedViewController(SCPersona& persona)
    : SCOnboardingPersonaViewController(persona, QStringLiteral("Started"), QStringLiteral("How would you like to begin?"),
                                        {}) {
    mGroup = new QButtonGroup(this);
    // The radio buttons sit in different frames, so they do not exclude each other as siblings
    // would. The group is not exclusive either: the page clears and sets the checks itself.
    mGroup->setExclusive(false);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const StartBox& start = StartBoxes()[static_cast<std::size_t>(i)];
        auto* box = new QFrame(this);
        box->setObjectName(QString::fromLatin1(start.box));
        box->setFrameShape(QFrame::StyledPanel);
        box->setMinimumSize(280, 140);
        auto* inside = new QVBoxLayout(box);
        auto* radio = new QRadioButton(QString::fromLatin1(start.title), box);
        radio->setObjectName(QString::fromLatin1(start.button));
        auto* description = new QLabel(QString::fromLatin1(start.description), box);
        description->setWordWrap(true);
        // The description is a separate label, so it is also given to the button for screen
        // readers.
        radio->setAccessibleDescription(description->text());
        inside->addWidget(radio);
        inside->addWidget(description);
        inside->addStretch(1);
        mGroup->addButton(radio, i);
        mBoxes[static_cast<std::size_t>(i)] = box;
        mRadios[static_cast<std::size_t>(i)] = radio;
    }
    // The first three share the first place: only one of them shows.
    for (int i = 0; i < 3; ++i)
        grid->addWidget(mBoxes[static_cast<std::size_t>(i)], 0, 0);
    grid->addWidget(mBoxes[3], 0, 1);
    grid->addWidget(mBoxes[4], 1, 0);
    grid->addWidget(mBoxes[5], 1, 1);
    GetContent()->addLayout(grid);
    GetContent()->addStretch(1);
    GetNextButton()->setText(QStringLiteral("Get Started"));
    connect(mGroup, &QButtonGroup::idClicked, this, [this](int id) { SelectCommand(id); });
}

QFrame* SCOnboardingPersonaStartedViewController::GetBox(int action) const {
    if (action >= 0 && action <= 2) {
        // Asks isHidden, not isVisible: a box that is due to show still counts while the page
        // itself is not on screen. With quick start offered, actions 0, 1 and 2 all give box 1.
        for (int i = 0; i < 3; ++i)
            if (!mBoxes[static_cast<std::size_t>(i)]->isHidden())
                return mBoxes[static_cast<std::size_t>(i)];
        return nullptr;
    }
    return action >= 3 && action < 6 ? mBoxes[static_cast<std::size_t>(action)] : nullptr;
}

QRadioButton* SCOnboardingPersonaStartedViewController::GetRadioButton(int action) const {
    return action >= 0 && action < 6 ? mRadios[static_cast<std::size_t>(action)] : nullptr;
}

void SCOnboardingPersonaStartedViewController::ViewWillAppear() {
    SCPersona& persona = GetPersona();
    for (QRadioButton* radio : mRadios)
        radio->setChecked(false);
    // Experience 2 is "Experienced". For example, writer 2 and product 1 give quick start, so box
    // 1 shows, its button is checked and the start action becomes 1.
    const bool writer = persona.mWritingExperience >= 2;
    const bool product = persona.mProductExperience >= 2;
    const int offered = writer && product ? SCPersona::kWhatsNew : writer || product ? SCPersona::kQuickStart
                                                                                      : SCPersona::kIdeaToScript;
    for (int i = 0; i < 3; ++i)
        mBoxes[static_cast<std::size_t>(i)]->setHidden(i != offered);
    // Stored at once, so Next has an action even when the writer clicks nothing. This also
    // replaces a choice made at an earlier showing of the page.
    persona.mStartAction = offered;
    mRadios[static_cast<std::size_t>(offered)]->setChecked(true);
    mRadios[0]->setFocusPolicy(Qt::NoFocus);
    SetStepText(4);
    SCOnboardingPersonaViewController::ViewWillAppear();
}

void SCOnboardingPersonaStartedViewController::SelectCommand(int action) {
    if (action < 0 || action > 5)
        return;
    // Sets all six, including a hidden one, so exactly the chosen button ends up checked. The
    // setChecked calls emit no idClicked and so do not lead back here.
    for (int i = 0; i < 6; ++i)
        mRadios[static_cast<std::size_t>(i)]->setChecked(i == action);
    GetPersona().mStartAction = action;
}

void SCOnboardingPersonaStartedViewController::ProcessNextCommand() { GetPersona().CompleteFlow(); }

bool SCOnboardingPersonaStartedViewController::ReturnOnButton(QAbstractButton& button) {
    // Clicks whichever button is passed, not just the radio buttons; for one of those the click
    // reaches SelectCommand through the group's idClicked.
    button.click();
    return true;
}
