/*
 * Lets the writer set goals for pages, words and time, and moves them between the fields and the
 * persona. Showing the page fills the fields, either with suggestions or with the saved goals,
 * depending on the persona's mGoalsEdited. Choices and finished entries only set that flag; the
 * values themselves are copied by SaveProductivityValues when the writer leaves with Next, or with
 * Back after an edit.
 */
#include "ui/onboarding/SCOnboardingPersonaProductivityViewController.h"

#include "ui/onboarding/SCPersona.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* NumberField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The field owns the validator. It holds typed input to whole numbers from 0 to 1000000.
    field->setValidator(new QIntValidator(0, 1000000, field));
    field->setMaximumWidth(90);
    return field;
}

QComboBox* Periods(QWidget* parent, const char* name) {
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QString::fromLatin1(name));
    // The index is stored in the persona as the goal's frequency, from 0 for a day to 3 for a
    // year, so the order must stay.
    popUp->addItems({QStringLiteral("a day"), QStringLiteral("a week"), QStringLiteral("a month"), QStringLiteral("a year")});
    return popUp;
}

// The integer value of a field's text, as a number cell reads it (0 when it is none).
int IntegerValue(const QLineEdit& field) {
    bool ok = false;
    // Empty text fails the conversion, so a field left blank is saved as a goal of 0.
    const int value = field.text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

SCOnboardingPersonaProductivityViewController::SCOnboardingPersonaProductivityViewController(SCPersona& persona)
    : SCOnboardingPersonaViewController(persona, QStringLiteral("Productivity"), QString(), {}) {
    // The scene title is created empty because its text depends on the writer's experience, which
    // ViewWillAppear reads.
    GetSceneTitle()->setObjectName(QStringLiteral("titleDescription"));
    mPrompt = new QLabel(this);
    mPrompt->setObjectName(QStringLiteral("promptDescription"));
    mPrompt->setWordWrap(true);
    GetContent()->addWidget(mPrompt);
    mPages = NumberField(this, "pagesCell");
    mWords = NumberField(this, "wordsCell");
    mTime = NumberField(this, "timeCell");
    mPagesPeriod = Periods(this, "pagesPopUp");
    mWordsPeriod = Periods(this, "wordsPopUp");
    mTimePeriod = Periods(this, "timePopUp");
    // Despite its object name, this pop-up holds the unit of the time goal (0 minutes, 1 hours);
    // its period is in "timePopUp".
    mTimeUnit = new QComboBox(this);
    mTimeUnit->setObjectName(QStringLiteral("timeFrequencyPopUp"));
    mTimeUnit->addItems({QStringLiteral("minutes"), QStringLiteral("hours")});
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Write"), this), 0, 0);
    grid->addWidget(mPages, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("pages"), this), 0, 2);
    grid->addWidget(mPagesPeriod, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Write"), this), 1, 0);
    grid->addWidget(mWords, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("words"), this), 1, 2);
    grid->addWidget(mWordsPeriod, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Write for"), this), 2, 0);
    grid->addWidget(mTime, 2, 1);
    grid->addWidget(mTimeUnit, 2, 2);
    grid->addWidget(mTimePeriod, 2, 3);
    // The fields fill columns 0 to 3; the empty column 4 takes the spare width and keeps them
    // together at the left.
    grid->setColumnStretch(4, 1);
    GetContent()->addLayout(grid);
    GetContent()->addStretch(1);
    for (QLineEdit* field : {mPages, mWords, mTime})
        connect(field, &QLineEdit::editingFinished, this, [this] { MarkEdited(); });
    // Picking the item that is already selected also emits activated, so it counts as an edit too.
    for (QComboBox* popUp : {mPagesPeriod, mWordsPeriod, mTimePeriod, mTimeUnit})
        connect(popUp, &QComboBox::activated, this, [this] { MarkEdited(); });
}

void SCOnboardingPersonaProductivityViewController::MarkEdited() { GetPersona().mGoalsEdited = true; }

void SCOnboardingPersonaProductivityViewController::ViewWillAppear() {
    SCPersona& persona = GetPersona();
    GetSceneTitle()->setText(QString::fromStdString(SVPersona::GetGoalsHeadline(persona.mWritingExperience)));
    mPrompt->setText(QString::fromStdString(SVPersona::GetGoalsSuggestion(persona.mWritingExperience)));
    SetStepText(3);
    // Filling the fields finishes no entry of the writer's.
    const QSignalBlocker pages(mPages), words(mWords), time(mTime);
    // Until something is edited, the suggestions are worked out anew at each showing, so they
    // follow a changed answer on the first page: going from experience 2 to 1 turns 3 pages and 45
    // minutes into 1 page and 25 minutes. The words field and the pop-ups are left as they are; on
    // a first showing that means no words goal, and each period at "a day".
    if (!persona.mGoalsEdited) {
        const bool experienced = persona.mWritingExperience == 2;
        mPages->setText(experienced ? QStringLiteral("3") : QStringLiteral("1"));
        mTime->setText(experienced ? QStringLiteral("45") : QStringLiteral("25"));
    } else {
        mPages->setText(QString::number(persona.mPagesGoal));
        mPagesPeriod->setCurrentIndex(persona.mPagesFrequency);
        mWords->setText(QString::number(persona.mWordsGoal));
        mWordsPeriod->setCurrentIndex(persona.mWordsFrequency);
        mTime->setText(QString::number(persona.mTimeGoal));
        mTimeUnit->setCurrentIndex(persona.mTimeUnit);
        mTimePeriod->setCurrentIndex(persona.mTimeFrequency);
    }
    SCOnboardingPersonaViewController::ViewWillAppear();
}

void SCOnboardingPersonaProductivityViewController::SaveProductivityValues() {
    SCPersona& persona = GetPersona();
    persona.mPagesGoal = IntegerValue(*mPages);
    persona.mPagesFrequency = mPagesPeriod->currentIndex();
    persona.mWordsGoal = IntegerValue(*mWords);
    persona.mWordsFrequency = mWordsPeriod->currentIndex();
    persona.mTimeGoal = IntegerValue(*mTime);
    persona.mTimeUnit = mTimeUnit->currentIndex();
    persona.mTimeFrequency = mTimePeriod->currentIndex();
}

// Saves untouched suggestions as well, but does not mark them as edited, so coming back to the
// page offers suggestions again.
void SCOnboardingPersonaProductivityViewController::ProcessNextCommand() { SaveProductivityValues(); }

void SCOnboardingPersonaProductivityViewController::ProcessBackCommand() {
    // Edited fields are refilled from the persona at the next showing, so without this save the
    // writer's entries would be replaced by older values. Unedited ones need no saving, since they
    // are suggested again.
    if (GetPersona().mGoalsEdited)
        SaveProductivityValues();
}
