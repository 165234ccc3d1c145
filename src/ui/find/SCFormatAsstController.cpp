/*
 * Drives a proofreading pass from a tool window and mirrors its state in labels and buttons.
 * Activation leads to Reload, which makes a new SVProofreader; Next copies the rule boxes into it,
 * asks it for a problem and hands texts and flags to SetProblem, which stores them and updates the
 * widgets. Fix and Ignore act on the pass and then go through Next, so the following problem
 * appears at once. Without a pass these steps return early. The event filter ties the pass and the
 * tag mode toggle to the window being activated, hidden or closed.
 */
#include "ui/find/SCFormatAsstController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/documents/SVSPDocument.h"
#include "model/formatassistant/SVFormatAssistant.h"
#include "model/formatassistant/SVProofreader.h"
#include "model/tags/SVTagMode.h"
#include "platform/windows/SCNSWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The model's texts of a problem without an automatic fix and of a pass without problems left.
constexpr int kNoAutomaticFix = 521;
constexpr int kFinished = 522;
constexpr int kNoProblem = 523;

// Matched by index with kRuleKeys, mRules and the setter calls in UpdateRules: index 2 is
// "charHaveDlg", this third title and SetCharHaveDlg. A change of order has to be made in all of
// them.
constexpr std::array<const char*, 5> kRuleTitles = {"No space at the start of a paragraph", "No empty elements",
                                                    "A character has dialogue", "No consecutive dialogue",
                                                    "A character precedes dialogue"};

SVDocument* FrontDocument() {
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    return displays ? displays->GetFrontDocument() : nullptr;
}

// The cast gives null both for no document and for one of another type, so either counts as having
// no script.
bool HasScript(const SVDocument* document) {
    const auto* script = dynamic_cast<const SVSPDocument*>(document);
    return script && script->GetScript();
}

QPushButton* Button(const char* title, const char* name, QWidget& parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), &parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

} // namespace

SCFormatAsstController::SCFormatAsstController() {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FormatAssistantPanel"));
    window->setWindowTitle(QString::fromUtf8(kWindowName));
    auto* layout = new QVBoxLayout(window.get());
    mViolation = new QLabel(window.get());
    mViolation->setObjectName(QStringLiteral("violation"));
    mViolation->setWordWrap(true);
    mCorrection = new QLabel(window.get());
    mCorrection->setObjectName(QStringLiteral("correction"));
    mCorrection->setWordWrap(true);
    layout->addWidget(mViolation);
    layout->addWidget(mCorrection);
    auto* rules = new QGroupBox(QStringLiteral("Rules"), window.get());
    auto* rulesLayout = new QVBoxLayout(rules);
    const SVPreferences prefs;
    // The first rule's key stands for all five, and it must be looked up before ActivateAllRules
    // writes the keys.
    const bool firstUse = !prefs.HasKey(RulePreferenceKey(kRuleKeys[0]));
    for (std::size_t i = 0; i < kRuleKeys.size(); ++i) {
        mRules[i] = new QCheckBox(QString::fromUtf8(kRuleTitles[i]), rules);
        mRules[i]->setObjectName(QString::fromUtf8(kRuleKeys[i]));
        bool on = true;
        prefs.GetBool(RulePreferenceKey(kRuleKeys[i]), on);
        mRules[i]->setChecked(on);
        rulesLayout->addWidget(mRules[i]);
    }
    layout->addWidget(rules);
    auto* buttons = new QHBoxLayout;
    QPushButton* options = Button("Options…", "optionsButton", *window);
    mIgnore = Button("Ignore", "ignoreButton", *window);
    mFix = Button("Fix", "fixButton", *window);
    mNext = Button("Next", "nextButton", *window);
    mNext->setDefault(true);
    buttons->addWidget(options);
    buttons->addStretch();
    buttons->addWidget(mIgnore);
    buttons->addWidget(mFix);
    buttons->addWidget(mNext);
    layout->addLayout(buttons);

    QObject::connect(options, &QPushButton::clicked, this, [this] { ShowOptions(); });
    QObject::connect(mIgnore, &QPushButton::clicked, this, [this] { Ignore(); });
    QObject::connect(mFix, &QPushButton::clicked, this, [this] { Fix(); });
    QObject::connect(mNext, &QPushButton::clicked, this, [this] { Next(); });
    // The window takes over the widget here. The labels, boxes and buttons belong to that widget
    // through Qt parenthood, so the raw member pointers are valid just as long as mWindow holds
    // it.
    mWindow = std::make_unique<SCNSWindow>(kWindowName, std::move(window), SCNSWindow::Kind::kPalette);
    mWindow->GetWindow()->installEventFilter(this);
    // Done before the boxes are connected below, so checking them here does not run RuleChanged.
    if (firstUse)
        ActivateAllRules();
    for (std::size_t i = 0; i < mRules.size(); ++i)
        QObject::connect(mRules[i], &QCheckBox::toggled, this, [this, i] { RuleChanged(static_cast<int>(i)); });
    // A default problem has empty texts and its flags false, so Fix, Ignore and Next start out
    // disabled.
    SetProblem(Problem());
}

// The filter is removed first so that events sent while the window is torn down cannot reach
// Deactivate, which writes to the window's labels. The pass then ends before the toggle that holds
// tag mode off.
SCFormatAsstController::~SCFormatAsstController() {
    mWindow->GetWindow()->removeEventFilter(this);
    mWindow.reset();
    mProofreader.reset();
    mToggle.reset();
}

std::string SCFormatAsstController::RulePreferenceKey(const char* rule) {
    return std::string(kWindowName) + " " + rule;
}

void SCFormatAsstController::Show() {
    mWindow->Show();
    // Showing the window may already have delivered its activation, in which case the event filter
    // has set mActive and begun the pass. If activation arrives later, it finds mActive set and
    // does not begin a second one.
    if (!mActive) {
        mActive = true;
        Reload();
    }
    Next();
}

void SCFormatAsstController::Reload() {
    // An existing toggle is kept, so repeated passes while the panel stays open hold a single one.
    if (!mToggle)
        mToggle = std::make_unique<SVTagModeStackToggle>();
    Problem problem;
    SVDocument* document = FrontDocument();
    if (!document) {
        mProofreader.reset();
        SetProblem(problem);
        return;
    }
    // Reset on its own line because the assignment below builds the new proofreader before it
    // drops the old; without this, two passes would exist for a moment.
    mProofreader.reset();
    mProofreader = std::make_unique<SVProofreader>(false);
    problem.canNext = HasScript(document);
    SetProblem(problem);
}

void SCFormatAsstController::Next() {
    if (!mProofreader)
        return;
    // A pass made by Reload has not been given the boxes' state yet, so the rules are copied
    // before the search.
    UpdateRules();
    const SVGenericRect<int> frame = mWindow->GetFrame();
    Problem problem;
    problem.violation = mProofreader->FindNextProblem(false, frame);
    problem.correction = mProofreader->GetCorrection();
    // A problem without a correction (the pass ran out) has nothing to fix.
    problem.canFix = !problem.correction.empty() && problem.correction != SVProofreader::Text(kNoAutomaticFix);
    // Both closing texts count as no error. With the kFinished text hasError is false, hence
    // canNext is too, and Ignore and Next go disabled until a rule is switched on or a new pass
    // begins.
    problem.hasError = problem.violation != SVProofreader::Text(kFinished) &&
                       problem.violation != SVProofreader::Text(kNoProblem);
    problem.canNext = problem.hasError;
    SetProblem(problem);
}

void SCFormatAsstController::Fix() {
    if (!mProofreader)
        return;
    mProofreader->Fix();
    Next();
}

void SCFormatAsstController::Ignore() {
    if (!mProofreader)
        return;
    mProofreader->Ignore();
    Next();
}

void SCFormatAsstController::ShowOptions() { ShowFormatAssistantOptions(); }

// Once the boxes are connected, setChecked runs RuleChanged for a box that was off, but emits
// nothing for one already on. The explicit writes below store the keys in either case, and also
// during construction.
void SCFormatAsstController::ActivateAllRules() {
    for (QCheckBox* rule : mRules)
        rule->setChecked(true);
    SVPreferences prefs;
    for (const char* key : kRuleKeys)
        prefs.SetBool(RulePreferenceKey(key), true);
}

void SCFormatAsstController::UpdateRules() {
    if (!mProofreader)
        return;
    mProofreader->SetNoInitialSpace(mRules[0]->isChecked());
    mProofreader->SetNoEmptyElement(mRules[1]->isChecked());
    mProofreader->SetCharHaveDlg(mRules[2]->isChecked());
    mProofreader->SetNoConsecDlg(mRules[3]->isChecked());
    mProofreader->SetCharPrecedeDlg(mRules[4]->isChecked());
}

// Saves the box at once and passes it to a running pass. Switching a rule on makes Next available
// again even after the pass has ended, since the added rule may find more; switching one off
// leaves the display as it is.
void SCFormatAsstController::RuleChanged(int index) {
    const bool on = mRules[static_cast<std::size_t>(index)]->isChecked();
    SVPreferences().SetBool(RulePreferenceKey(kRuleKeys[static_cast<std::size_t>(index)]), on);
    UpdateRules();
    if (on) {
        Problem problem = mProblem;
        problem.canNext = true;
        SetProblem(problem);
    }
}

bool SCFormatAsstController::eventFilter(QObject* watched, QEvent* event) {
    if (mWindow && watched == mWindow->GetWindow()) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // A further activation while already active must not restart the pass and lose its
            // place.
            if (!mActive) {
                mActive = true;
                Reload();
            }
            break;
        case QEvent::WindowDeactivate:
            Deactivate();
            break;
        case QEvent::Close:
        case QEvent::Hide:
            Deactivate();
            // Tag mode is released when the window closes or hides, but not on mere deactivation,
            // so it stays off while the user works in the script beside the open panel.
            mToggle.reset();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The proofreader is kept here; clearing mActive is what makes the next activation replace it
// through Reload.
void SCFormatAsstController::Deactivate() {
    mActive = false;
    Problem problem = mProblem;
    problem.violation.clear();
    problem.correction.clear();
    problem.hasError = false;
    problem.canNext = false;
    SetProblem(problem);
}

// Stored problem and widgets change together here, so callers edit a copy of mProblem and pass it
// in rather than touch the member.
void SCFormatAsstController::SetProblem(Problem problem) {
    mProblem = std::move(problem);
    mViolation->setText(QString::fromStdString(mProblem.violation));
    mCorrection->setText(QString::fromStdString(mProblem.correction));
    mViolation->setEnabled(mProblem.hasError);
    mCorrection->setEnabled(mProblem.hasError);
    mFix->setEnabled(mProblem.canFix);
    mIgnore->setEnabled(mProblem.hasError);
    mNext->setEnabled(mProblem.canNext);
}
