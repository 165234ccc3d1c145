/*
 * Lets the writer edit page, word and time goals in a sheet and hands the result to a delegate.
 * SetGoals stores the current goals and shows them in the fields, while mShown remembers what was
 * shown. Edits decide whether OK is enabled. On OK, CollectGoals joins the stored goals, the
 * remembered values and the present fields into a new map for the delegate; Cancel hands on
 * nothing.
 */
#include "ui/productivity/SCProductivityGoalsWindowController.h"

#include "model/productivity/sprints/SVSprintValues.h"
#include "ui/productivity/SCProductivityWCDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keys of the goals map, which ShowGoals looks up. They do not follow the rows of the grid, where
// pages come before words.
constexpr int kWords = 0;
constexpr int kPages = 1;
constexpr int kTime = 2;

// A string view need not end in a null character, so its size is passed along.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

void FillFrequencies(QComboBox& popup) {
    popup.clear();
    // ShowGoals selects a frequency by its index, so the order of this list must agree with the
    // index in the shown goal.
    for (const SVTimeSpan span : sv::sprints::AllTimeSpans())
        popup.addItem(Text(sv::sprints::TimeSpanTitle(static_cast<int>(span))));
    popup.setCurrentIndex(0);
}

// The choice is read back by its title, not by its position in the list.
int FrequencyOf(const QComboBox& popup) { return sv::sprints::TimeSpanOfTitle(popup.currentText().toStdString()); }

} // namespace

QValidator::State SCGoalNumberValidator::validate(QString& input, int&) const {
    // An empty field is accepted so that the writer can clear it before typing another number.
    if (input.isEmpty())
        return Acceptable;
    const std::optional<double> value = sv::sprints::ParseGoalNumber(input.toStdString());
    const int point = input.indexOf(QLatin1Char('.'));
    // In 12.34 the point is at 2 and the size is 5, so 5 - 2 - 1 gives 2 decimals and passes;
    // 12.345 gives 3 and is refused.
    const bool decimalsFit = point < 0 || input.size() - point - 1 <= 2;
    // 999999 is the largest value accepted. Without decimals allowed, the point itself is refused,
    // whatever follows it.
    if (value && *value <= 999999.0 && decimalsFit && (mAllowDecimals || point < 0))
        return Acceptable;
    QApplication::beep();
    return Invalid;
}

SCProductivityGoalsWindowController* SCProductivityGoalsWindowController::ShowGoalsSheet(QWidget* parent) {
    auto* sheet = new SCProductivityGoalsWindowController(parent);
    // The sheet deletes itself once closed, so the returned pointer is good only until then. show
    // does not block, which lets the caller set the goals afterwards.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    return sheet;
}

SCProductivityGoalsWindowController::SCProductivityGoalsWindowController(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("productivityGoals"));
    setWindowTitle(QStringLiteral("Productivity Goals"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Set your writing goals"), this));
    auto* grid = new QGridLayout;
    mPageGoal = new QLineEdit(this);
    mPageFrequency = new QComboBox(this);
    mWordGoal = new QLineEdit(this);
    mWordFrequency = new QComboBox(this);
    mTimeGoal = new QLineEdit(this);
    mTimeUnit = new QComboBox(this);
    mTimeFrequency = new QComboBox(this);
    const auto row = [&](int at, const char* title, QLineEdit* field, QWidget* unit, QComboBox* frequency) {
        grid->addWidget(new QLabel(QString::fromUtf8(title), this), at, 0);
        grid->addWidget(field, at, 1);
        grid->addWidget(unit, at, 2);
        grid->addWidget(new QLabel(QStringLiteral("per"), this), at, 3);
        grid->addWidget(frequency, at, 4);
    };
    row(0, "Pages", mPageGoal, new QLabel(QStringLiteral("pages"), this), mPageFrequency);
    row(1, "Words", mWordGoal, new QLabel(QStringLiteral("words"), this), mWordFrequency);
    row(2, "Time", mTimeGoal, mTimeUnit, mTimeFrequency);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    mOK = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(mOK, &QPushButton::clicked, this, &SCProductivityGoalsWindowController::OnOK);
    connect(cancel, &QPushButton::clicked, this, &SCProductivityGoalsWindowController::OnCancel);
    // Runs last because it works on the fields and popups made above, and its connections use the
    // OK button.
    SetUpControls();
}

void SCProductivityGoalsWindowController::SetUpControls() {
    // Each validator is a child of its field and is deleted with it. Pages and time take decimals,
    // words whole numbers.
    mPageGoal->setValidator(new SCGoalNumberValidator(true, mPageGoal));
    mWordGoal->setValidator(new SCGoalNumberValidator(false, mWordGoal));
    mTimeGoal->setValidator(new SCGoalNumberValidator(true, mTimeGoal));
    for (QComboBox* popup : {mPageFrequency, mWordFrequency, mTimeFrequency})
        FillFrequencies(*popup);
    mTimeUnit->clear();
    for (const TimeGoalType type : sv::sprints::AllTimeGoalTypes())
        mTimeUnit->addItem(Text(sv::sprints::RawValue(type)));
    mTimeUnit->setCurrentIndex(0);
    for (QLineEdit* field : {mPageGoal, mWordGoal, mTimeGoal})
        connect(field, &QLineEdit::textChanged, this, &SCProductivityGoalsWindowController::ValidateFields);
    // activated is emitted for the writer's choice and not for setCurrentIndex, so filling the
    // popups from the goals does not enable OK. A new frequency enables it even when no number was
    // typed.
    for (QComboBox* popup : {mPageFrequency, mWordFrequency, mTimeFrequency})
        connect(popup, QOverload<int>::of(&QComboBox::activated), this, [this] { mOK->setEnabled(true); });
    mShown = {};
    // Both units start as the popup's first item, so the unit counts as unchanged until a goal or
    // the writer sets another.
    mShown.timeUnit = mShown.shownTimeUnit = mTimeUnit->currentText().toStdString();
}

void SCProductivityGoalsWindowController::SetGoals(std::map<int, SVProductivityGoal> goals) {
    mGoals = std::move(goals);
    ShowGoals();
}

void SCProductivityGoalsWindowController::ShowGoals() {
    const auto show = [&](int type, QLineEdit& field, QComboBox& frequency, sv::sprints::SVGoalField& shown) {
        const auto found = mGoals.find(type);
        // A type without a goal keeps its field, its frequency and its remembered text as they
        // were.
        if (found == mGoals.end())
            return false;
        const sv::sprints::SVShownGoal goal = sv::sprints::ShowGoal(found->second);
        field.setText(QString::fromStdString(goal.text));
        // Puts the cursor behind the text without selecting it.
        field.end(false);
        frequency.setCurrentIndex(goal.frequency);
        // The text is remembered as shown, so that CollectGoals can pass on both this and what the
        // field holds later.
        shown.shown = goal.text;
        if (type == kTime) {
            // The popup is not editable, so this selects the item with that title and changes
            // nothing when there is none.
            mTimeUnit->setCurrentText(QString::fromStdString(goal.unit));
            mShown.shownTimeUnit = goal.unit;
        }
        return true;
    };
    show(kPages, *mPageGoal, *mPageFrequency, mShown.pages);
    show(kWords, *mWordGoal, *mWordFrequency, mShown.words);
    show(kTime, *mTimeGoal, *mTimeFrequency, mShown.time);
    // Called directly as well, since textChanged is not emitted when no field's text changed.
    ValidateFields();
}

void SCProductivityGoalsWindowController::ValidateFields() {
    for (QLineEdit* field : {mPageGoal, mWordGoal, mTimeGoal}) {
        const std::optional<double> value = sv::sprints::ParseGoalNumber(field->text().toStdString());
        // One field with a number of zero or more is enough: with pages empty and words at 500,
        // the second round enables OK. A 0 counts as a number here.
        if (value && *value >= 0.0) {
            mOK->setEnabled(true);
            return;
        }
    }
    mOK->setEnabled(false);
}

std::map<int, SVProductivityGoal> SCProductivityGoalsWindowController::CollectGoals() const {
    // Starting from a copy keeps the remembered values beside the new ones and leaves mShown as it
    // was.
    sv::sprints::SVGoalEdits edits = mShown;
    edits.pages.text = mPageGoal->text().toStdString();
    edits.pages.frequency = FrequencyOf(*mPageFrequency);
    edits.words.text = mWordGoal->text().toStdString();
    edits.words.frequency = FrequencyOf(*mWordFrequency);
    edits.time.text = mTimeGoal->text().toStdString();
    edits.time.frequency = FrequencyOf(*mTimeFrequency);
    edits.timeUnit = mTimeUnit->currentText().toStdString();
    // The stored goals go in with the edits and the result is a separate map, so mGoals stays
    // unchanged.
    return sv::sprints::ApplyGoalEdits(mGoals, edits);
}

void SCProductivityGoalsWindowController::OnOK() {
    // The fields are read and the goals handed over before accept closes the sheet. Without a
    // delegate the sheet still closes, but nothing is passed on.
    const std::map<int, SVProductivityGoal> goals = CollectGoals();
    if (mDelegate)
        mDelegate->UpdateProductivityGoalsInDB(goals);
    accept();
}

void SCProductivityGoalsWindowController::OnCancel() { reject(); }
