/*
 * Runs the check loop behind the panel's buttons and keeps the spelling options in step with the
 * engine. A button changes the walk through Act or StartSkip, SpellCheck then asks for the next
 * finding, and UpdateControls shows it or, when there is none, resets the panel and starts a new
 * walk. mState holds what the widgets show, and the setters write both together. mChecking is
 * raised while the walk is being changed or searched, so that selection moves made meanwhile do
 * not count as the writer's. Without a dialog the buttons do nothing, but the options still work.
 */
#include "ui/spelling/SCSpellingController.h"

#include "core/strings/SVSpellCheckEngine.h"
#include "core/strings/SVSpellResult.h"
#include "core/text/languages/SVLocale.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "platform/views/SCNSWindowNoContextMenuDelegate.h"
#include "ui/spelling/SCSpellingTitles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A repeated word or a capitalization finding gets neither Replace All nor Ignore All.
bool OffersAllButtons(int kind) { return kind != kSpellRepeatedWord && kind != kSpellCapitalization; }

// Raises the first character only and keeps the rest: "paris" gives "Paris". The test for empty
// text is needed because at(0) requires a character.
std::string Capitalized(const std::string& word) {
    QString text = Q(word);
    if (!text.isEmpty())
        text.replace(0, 1, text.at(0).toUpper());
    return text.toStdString();
}

} // namespace

SCSpellingController::SCSpellingController(QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("Spelling"));
    auto* layout = new QVBoxLayout(this);
    mTabs = new QTabWidget(this);
    mTabs->addTab(BuildSpellingTab(), tr("Spelling"));
    mTabs->addTab(BuildOptionsTab(), tr("Options"));
    layout->addWidget(mTabs);
    // The signal gives only the new index, so mShowingOptions remembers which tab is being left.
    // Going from 0 to 1 just sets it; going from 1 to 0 saves and clears it. Index 1 is Options
    // because that tab is added second.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Leaving the options saves them.
        if (mShowingOptions && index != 1)
            SaveOptions();
        mShowingOptions = index == 1;
    });
    mNoContextMenu = new SCNSWindowNoContextMenuDelegate(this);
    mNoContextMenu->Attach(*this);
    // The language names are still empty here, so this first showing selects no language;
    // RebuildLanguageMenu fills the list and shows the options again. Reset comes last because it
    // writes to widgets of the Spelling tab.
    ReadOptions();
    RebuildLanguageMenu();
    Reset();
}

SCSpellingController::~SCSpellingController() = default;

QWidget* SCSpellingController::BuildSpellingTab() {
    auto* tab = new QWidget(mTabs);
    auto* grid = new QGridLayout(tab);
    mProblemLabel = new QLabel(tab);
    mProblemLabel->setObjectName("problemLabel");
    mErrorWord = new QLineEdit(tab);
    mErrorWord->setObjectName("errorWord");
    mErrorWord->setReadOnly(true);
    mChangeTo = new QLineEdit(tab);
    mChangeTo->setObjectName("changeTo");
    mGuesses = new QListWidget(tab);
    mGuesses->setObjectName("guesses");
    mGuesses->setSelectionMode(QAbstractItemView::SingleSelection);

    const auto button = [this, tab](const char* name, const QString& title, void (SCSpellingController::*action)()) {
        auto* made = new QPushButton(title, tab);
        made->setObjectName(name);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    mReplace = button("replace", Q(sv::ui::spelling::ReplaceTitle(kSpellMisspelled)), &SCSpellingController::Replace);
    mReplaceAll = button("replaceAll", tr("Replace All"), &SCSpellingController::ReplaceAll);
    mSkipAll = button("skipAll", tr("Ignore All"), &SCSpellingController::SkipAll);
    mStartSkip = button("startSkip", Q(sv::ui::spelling::StartSkipTitle({})), &SCSpellingController::StartSkip);
    mLearn = button("learn", tr("Learn"), &SCSpellingController::Learn);

    grid->addWidget(mProblemLabel, 0, 0, 1, 2);
    grid->addWidget(mErrorWord, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Change to:"), tab), 2, 0, 1, 2);
    grid->addWidget(mChangeTo, 3, 0, 1, 2);
    grid->addWidget(mGuesses, 4, 0, 5, 1);
    // The five buttons take rows 4 to 8 of the second column, beside the guess list that spans the
    // same five rows. Another button needs a larger span there.
    int row = 4;
    for (QPushButton* made : {mReplace, mReplaceAll, mSkipAll, mStartSkip, mLearn})
        grid->addWidget(made, row++, 1);

    // textEdited reports typing only, not setText, so SetChangeTo has to store the replacement
    // itself.
    connect(mChangeTo, &QLineEdit::textEdited, this,
            [this](const QString& text) { mState.replacement = text.toStdString(); });
    connect(mGuesses, &QListWidget::itemSelectionChanged, this, [this] { GuessToReplace(); });
    // The click has already selected the guess and GuessToReplace has copied it into the
    // replacement, so Replace uses the guess that was double-clicked.
    connect(mGuesses, &QListWidget::itemDoubleClicked, this, [this] { Replace(); });
    return tab;
}

QWidget* SCSpellingController::BuildOptionsTab() {
    auto* tab = new QWidget(mTabs);
    auto* layout = new QVBoxLayout(tab);
    mCheckCap = new QCheckBox(tr("Check capitalization"), tab);
    mCheckCap->setObjectName("checkCap");
    mCheckRepeat = new QCheckBox(tr("Check repeated words"), tab);
    mCheckRepeat->setObjectName("checkRepeat");
    mAutoCheck = new QCheckBox(tr("Check spelling as you type"), tab);
    mAutoCheck->setObjectName("autoCheck");
    mLanguage = new QComboBox(tab);
    mLanguage->setObjectName("language");
    // Each box is paired with the state field it sets, so one handler serves all three. A toggle
    // saves the whole set of options at once, without waiting for the tab to be left.
    for (auto [box, field] : {std::pair{mCheckCap, &SCSpellingState::checkCap},
                              std::pair{mCheckRepeat, &SCSpellingState::checkRepeat},
                              std::pair{mAutoCheck, &SCSpellingState::autoCheck}}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            mState.*field = on;
            SaveOptions();
        });
    }
    auto* language = new QHBoxLayout;
    language->addWidget(new QLabel(tr("Language:"), tab));
    language->addWidget(mLanguage, 1);
    layout->addLayout(language);
    layout->addStretch();
    // activated comes only from a choice by the user, so filling the list or setting its index in
    // ShowOptions does not change the engine's language.
    connect(mLanguage, &QComboBox::activated, this, [this](int index) { SetCurrentLanguage(index); });
    return tab;
}

// Leaves mWalkFinished alone, because StartSkip reads it after a check that may have ended in this
// method.
void SCSpellingController::Reset() {
    EnableLearnButton(false);
    EnableStartButton(true);
    SetErrorWord({});
    SetChangeTo({});
    SetGuesses({});
    SetProblem(kSpellNoProblem);
    GiveReturnTo(mStartSkip);
    if (mDialog)
        mDialog->StartCheck();
    // Comes after StartCheck so that both buttons end up disabled whatever the start of the walk
    // asks of the controls.
    EnableSkipAndReplaceAllButtons(false);
}

// One button with two uses, told apart by the error word: with "teh" shown it ignores that finding
// and goes on, with no word it starts the walk. SetErrorWord changes the title by the same word,
// so title and action agree.
void SCSpellingController::StartSkip() {
    if (!mDialog)
        return;
    {
        const QScopedValueRollback own(mChecking, true);
        if (!mState.errorWord.empty())
            mDialog->Ignore();
        else
            mDialog->StartCheck();
    }
    SpellCheck(false);
    // Showing "nothing found" starts the walk again, so the end is the one the check reported.
    if (mWalkFinished)
        window()->close();
}

void SCSpellingController::SpellCheck(bool afterReplace) {
    if (!mDialog)
        return;
    // After a replacement the walk may refuse to go on; then the buttons are disabled, nothing is
    // searched and the finding stays shown.
    if (afterReplace && !mDialog->MayContinueAfterChange()) {
        mDialog->EnableControls(false);
        return;
    }
    mChangeTo->setFocus();
    mChecking = true;
    const SVSpellResult result = mDialog->FindNextProblem();
    // Must be read before UpdateControls: with no finding that call resets the panel and starts a
    // new walk, and IsDone would then speak of the new one.
    mWalkFinished = mDialog->IsDone();
    mChecking = false;
    UpdateControls(result);
}

// Shows a finding in an order that matters: the error word is stored before the guesses are built,
// since BuildGuessListForCap reads it from the state.
void SCSpellingController::UpdateControls(const SVSpellResult& result) {
    if (result.kind == kSpellNoProblem) {
        Reset();
        return;
    }
    SetProblem(result.kind);
    EnableLearnButton(result.kind == kSpellMisspelled);
    EnableSkipAndReplaceAllButtons(OffersAllButtons(result.kind));
    // A null dialog gives a null text too, so past the return below mDialog can be used without
    // another test.
    SVGalleyText* text = mDialog ? mDialog->GetCheckedText() : nullptr;
    if (!text)
        return;
    const std::string word = text->GetText(SVRangeSpec(result.start, result.end), 0, 0, 0, 0);
    SetErrorWord(word);
    // The replacement starts as the word itself, so until the writer types or picks a guess,
    // Replace puts the same word back.
    SetChangeTo(word);
    mDialog->SelectFinding(result.GetRange());
    if (result.kind == kSpellMisspelled || result.kind == kSpellCapitalization)
        BuildGuessListForCap(result.kind == kSpellCapitalization);
    else
        SetGuesses({});
    GiveReturnTo(mReplace);
}

// Ignored while the panel is hidden or is itself working on the walk. Otherwise a selection that
// has left the finding resets the panel, which also starts the walk again.
void SCSpellingController::SelectionChanged() {
    if (!isVisible() || mChecking || !mDialog)
        return;
    if (mDialog->SelectionLeftFinding(mDialog->GetCheckedText()))
        Reset();
}

// Switching on does not enable everything: the kind of the current finding decides. For a repeated
// word only Replace and Start/Ignore come back.
void SCSpellingController::EnableControls(bool on) {
    if (!on) {
        for (QPushButton* button : {mReplace, mReplaceAll, mSkipAll, mLearn, mStartSkip})
            button->setEnabled(false);
        return;
    }
    mReplace->setEnabled(true);
    mStartSkip->setEnabled(true);
    EnableSkipAndReplaceAllButtons(OffersAllButtons(mState.problem));
    EnableLearnButton(mState.problem == kSpellMisspelled);
}

void SCSpellingController::SetSpellingProblem(int kind) { SetProblem(kind); }

void SCSpellingController::SetErrorWord(const std::string& word) {
    mState.errorWord = word;
    mErrorWord->setText(Q(word));
    mStartSkip->setText(Q(sv::ui::spelling::StartSkipTitle(word)));
}

void SCSpellingController::SetChangeTo(const std::string& text) {
    mState.replacement = text;
    mChangeTo->setText(Q(text));
}

void SCSpellingController::ClearSuggestions() { SetGuesses({}); }
void SCSpellingController::EnableStartButton(bool on) { mStartSkip->setEnabled(on); }
void SCSpellingController::EnableLearnButton(bool on) { mLearn->setEnabled(on); }

void SCSpellingController::EnableSkipAndReplaceAllButtons(bool on) {
    mSkipAll->setEnabled(on);
    mReplaceAll->setEnabled(on);
}

void SCSpellingController::EnableChangeToField(bool on) { mChangeTo->setEnabled(on); }
void SCSpellingController::EnableGuessTable(bool on) { mGuesses->setEnabled(on); }

// For a repeated word the replacement text is not used; the word is deleted. The kind is read
// before Act runs, so a change of the state during the action cannot alter the choice.
void SCSpellingController::Replace() {
    const bool repeated = mState.problem == kSpellRepeatedWord;
    Act([this, repeated](SVSpellCheckDialog& dialog) {
        if (repeated)
            dialog.DeleteWord(true);
        else
            dialog.Change(mState.replacement);
    }, true);
}

void SCSpellingController::ReplaceAll() {
    Act([this](SVSpellCheckDialog& dialog) { dialog.ChangeAll(mState.replacement); }, true);
}

// Ignoring and learning leave the text as it is, so the next check does not ask whether it may
// continue after a change.
void SCSpellingController::SkipAll() {
    Act([](SVSpellCheckDialog& dialog) { dialog.IgnoreAll(); }, false);
}

void SCSpellingController::Learn() {
    Act([](SVSpellCheckDialog& dialog) { dialog.Learn(); }, false);
}

void SCSpellingController::Act(const std::function<void(SVSpellCheckDialog&)>& change, bool afterReplace) {
    if (!mDialog)
        return;
    {
        // Without this a selection moved by the change could reach SelectionChanged and reset the
        // panel, emptying the replacement in the middle of the action. The old value is back
        // before SpellCheck raises the flag for its own search.
        const QScopedValueRollback own(mChecking, true);
        change(*mDialog);
    }
    SpellCheck(afterReplace);
}

void SCSpellingController::ReadOptions() {
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    mState.checkCap = engine->GetCheckCapitalization();
    mState.checkRepeat = engine->GetCheckRepeatedWords();
    mState.autoCheck = engine->GetCheckAsYouType();
    FollowSpellingLanguage(engine->GetLanguages());
    ShowOptions();
}

// Writes all the options, whichever one changed. The language is written only when the index fits
// the engine's list: with two codes, index 1 sets the second, while -1 or 2 leaves the engine's
// language alone.
void SCSpellingController::SaveOptions() {
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    engine->SetCheckCapitalization(mState.checkCap);
    engine->SetCheckRepeatedWords(mState.checkRepeat);
    engine->SetCheckAsYouType(mState.autoCheck);
    const std::vector<std::string> codes = engine->GetLanguages();
    if (mState.currentLanguage >= 0 && mState.currentLanguage < static_cast<int>(codes.size()))
        engine->SetSpellingLanguage(codes[static_cast<std::size_t>(mState.currentLanguage)]);
}

void SCSpellingController::RebuildLanguageMenu() {
    SVSpellCheckEngine* engine = GetSpellCheckEngine();
    const std::vector<std::string> codes = engine->GetLanguages();
    const SVLocale::Holder& locale = SVLocale::GetInstance();
    // Names are added in the order of the codes, one for each, so an index in the menu is also an
    // index in the engine's list. Without a locale the code itself is shown.
    mState.languages.clear();
    for (const std::string& code : codes)
        mState.languages.push_back(locale ? locale->GetDisplayNameForCountryCode(code) : code);
    FollowSpellingLanguage(codes);
    // An index kept from a longer list may no longer fit: 4 becomes -1 when only three languages
    // are left.
    if (!ValidLanguage(mState.currentLanguage))
        mState.currentLanguage = -1;
    ShowOptions();
}

void SCSpellingController::SetCurrentLanguage(int index) {
    const std::vector<std::string> codes = GetSpellCheckEngine()->GetLanguages();
    if (index < 0 || index >= static_cast<int>(codes.size()) || codes[static_cast<std::size_t>(index)].empty()) {
        // The list box already shows the refused choice, so the options are shown again to bring
        // back the language in the state.
        ShowOptions();
        return;
    }
    mState.currentLanguage = index;
    GetSpellCheckEngine()->SetSpellingLanguage(codes[static_cast<std::size_t>(index)]);
    ShowOptions();
}

// This is a plain widget, not a QDialog, so the default button has to be pressed from here. If
// that button is disabled, the key goes on to the base class.
void SCSpellingController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton* button : {mReplace, mStartSkip})
            if (button->isDefault() && button->isEnabled()) {
                button->click();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}

void SCSpellingController::BuildGuessListForCap(bool cap) {
    if (mState.errorWord.empty())
        SetGuesses({});
    else if (cap)
        SetGuesses({Capitalized(mState.errorWord)});
    else
        SetGuesses(GetSpellCheckEngine()->GetGuesses(mState.errorWord, 0));
}

// Losing the selection empties the replacement as well.
void SCSpellingController::GuessToReplace() {
    const QList<QListWidgetItem*> selected = mGuesses->selectedItems();
    SetChangeTo(selected.isEmpty() ? std::string() : selected.front()->text().toStdString());
}

void SCSpellingController::SetGuesses(std::vector<std::string> guesses) {
    mState.guesses = std::move(guesses);
    // Clearing a list with a selected guess would otherwise call GuessToReplace and wipe the
    // replacement that UpdateControls has just set.
    const QSignalBlocker quiet(mGuesses);
    mGuesses->clear();
    for (const std::string& guess : mState.guesses)
        mGuesses->addItem(Q(guess));
}

void SCSpellingController::SetProblem(int kind) {
    mState.problem = kind;
    mProblemLabel->setText(Q(sv::ui::spelling::ProblemLabel(kind)));
    mReplace->setText(Q(sv::ui::spelling::ReplaceTitle(kind)));
}

void SCSpellingController::GiveReturnTo(QPushButton* button) {
    mReplace->setDefault(button == mReplace);
    mStartSkip->setDefault(button == mStartSkip);
}

// The blockers keep showing from turning into saving: each setChecked that changes a box would
// otherwise run SaveOptions.
void SCSpellingController::ShowOptions() {
    const QSignalBlocker cap(mCheckCap);
    const QSignalBlocker repeat(mCheckRepeat);
    const QSignalBlocker autoCheck(mAutoCheck);
    const QSignalBlocker language(mLanguage);
    mCheckCap->setChecked(mState.checkCap);
    mCheckRepeat->setChecked(mState.checkRepeat);
    mAutoCheck->setChecked(mState.autoCheck);
    mLanguage->clear();
    for (const std::string& name : mState.languages)
        mLanguage->addItem(Q(name));
    // Without languages there is nothing to choose.
    mLanguage->setEnabled(!mState.languages.empty());
    // A combo box selects its first item when filled, so -1 has to be set explicitly to show that
    // no language is chosen.
    mLanguage->setCurrentIndex(ValidLanguage(mState.currentLanguage) ? mState.currentLanguage : -1);
}

// With the codes en, de, fr and the language de the index becomes 1. If a code occurs twice, the
// last one wins.
void SCSpellingController::FollowSpellingLanguage(const std::vector<std::string>& codes) {
    const std::string language = GetSpellCheckEngine()->GetSpellingLanguage();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == language)
            mState.currentLanguage = static_cast<int>(i);
}

// Tests against the names in the menu, not the engine's codes, so no index is valid until
// RebuildLanguageMenu has run.
bool SCSpellingController::ValidLanguage(int index) const {
    return index >= 0 && index < static_cast<int>(mState.languages.size());
}
