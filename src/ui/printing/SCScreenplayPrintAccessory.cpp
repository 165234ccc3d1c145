/*
 * Builds the script's pane in the print dialog and carries its choices to and from the shared
 * SCPrintOptions. The constructor creates and connects the controls, then loadFromPrefs fills the
 * lists and sets the controls from the options. While the pane is open, the slots keep dependent
 * controls in step without touching the options. On save the range goes into the print spec and
 * the other choices into the options, which are then written out.
 */
#include "ui/printing/SCScreenplayPrintAccessory.h"

#include "core/services/print/SVPrintSpec.h"
#include "model/pagination/printing/SVSceneRanges.h"
#include "platform/print/SCPrintOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QCheckBox* NewCheckBox(const char* text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

QComboBox* NewPopup(const char* name, const QStringList& items, QWidget* parent) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromUtf8(name));
    popup->addItems(items);
    return popup;
}

// An index outside the list gives an empty string: with 3 items, 0 to 2 name an item, while -1 and
// 3 do not.
std::string ItemAt(const QComboBox& popup, int index) {
    return index >= 0 && index < popup.count() ? popup.itemText(index).toStdString() : std::string();
}

} // namespace

// The names are moved into members first, as loadFromPrefs, called last, fills the popups from
// them and needs the widgets to exist.
SCScreenplayPrintAccessory::SCScreenplayPrintAccessory(std::vector<std::string> characters,
                                                       std::vector<std::string> revisions,
                                                       std::string selectedRevision, QWidget* parent)
    : QWidget(parent), mCharacters(std::move(characters)), mRevisions(std::move(revisions)),
      mInitialSelectedRevision(std::move(selectedRevision)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("SPPrintAccessory"));

    // The tags kPages and kScenes serve as button ids, so checkedId can be compared with them and
    // button(tag) finds the radio button.
    mPagesOrScenes = new QButtonGroup(this);
    auto* pages = new QRadioButton(tr("Pages:"), this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* scenes = new QRadioButton(tr("Scenes:"), this);
    scenes->setObjectName(QStringLiteral("scenes"));
    mPagesOrScenes->addButton(pages, kPages);
    mPagesOrScenes->addButton(scenes, kScenes);
    // The pane opens on pages with both fields empty: loadFromPrefs restores neither the range nor
    // its kind.
    pages->setChecked(true);
    mCustomPageRange = new QLineEdit(this);
    mCustomPageRange->setObjectName(QStringLiteral("customPageRange"));
    mCustomPageRange->setPlaceholderText(tr("All pages (for example 1-3, 5, 7A)"));
    mCustomSceneRange = new QLineEdit(this);
    mCustomSceneRange->setObjectName(QStringLiteral("customSceneRange"));
    mCustomSceneRange->setPlaceholderText(tr("For example 2-4, 9"));
    auto* range = new QGridLayout;
    range->addWidget(pages, 0, 0);
    range->addWidget(mCustomPageRange, 0, 1);
    range->addWidget(scenes, 1, 0);
    range->addWidget(mCustomSceneRange, 1, 1);

    mOddOrEvenPages = NewPopup("oddOrEvenPages", {tr("All Pages"), tr("Odd Pages Only"), tr("Even Pages Only")}, this);
    // The index of an entry is stored as options.revisionSet, and printOptionChanged relies on
    // "Revision Set" being index 1, so reordering changes what stored options mean.
    mPrintOptionPopup = NewPopup("printOptionPopup",
                                 {tr("All Pages"), tr("Revision Set"), tr("Revised Pages"), tr("Unrevised Pages")}, this);
    mRevisionPopup = NewPopup("revisionPopup", {}, this);
    // "None" holds index 0, so the characters start at 1; characterSide and characterSideCharacter
    // depend on it.
    mCharacterPopup = NewPopup("characterPopup", {tr("None")}, this);
    mTopOfPage = NewCheckBox("Character's name at the top of each page", "topOfPage", this);
    mTitlePage = NewCheckBox("Title Page", "titlePage", this);
    mBackToFront = NewCheckBox("Back to Front", "backToFront", this);
    mFormatScan = NewCheckBox("Run the Format Assistant before printing", "formatScan", this);
    mPreserveColors = NewCheckBox("Keep Colors", "preserveColors", this);
    mPreserveTextColors = NewCheckBox("Text Colors", "preserveTextColors", this);
    mPreserveBGColors = NewCheckBox("Background Colors", "preserveBGColors", this);
    mPreserveRevisionTextColors = NewCheckBox("Revision Text Colors", "preserveRevisionTextColors", this);
    mPreserveRevisionPageColors = NewCheckBox("Revision Page Colors", "preserveRevisionPageColors", this);

    auto* form = new QFormLayout;
    form->addRow(tr("Print:"), mOddOrEvenPages);
    form->addRow(tr("Filter:"), mPrintOptionPopup);
    form->addRow(tr("Revision:"), mRevisionPopup);
    form->addRow(tr("Character Sides:"), mCharacterPopup);
    form->addRow(QString(), mTopOfPage);
    auto* colours = new QGroupBox(tr("Colors"), this);
    auto* colourBoxes = new QVBoxLayout(colours);
    for (QCheckBox* box : {mPreserveColors, mPreserveTextColors, mPreserveBGColors, mPreserveRevisionTextColors,
                           mPreserveRevisionPageColors})
        colourBoxes->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(form);
    for (QCheckBox* box : {mTitlePage, mBackToFront, mFormatScan})
        layout->addWidget(box);
    layout->addWidget(colours);
    layout->addStretch();

    // Typing in a range field chooses it and empties the other.
    connect(mCustomPageRange, &QLineEdit::textEdited, this, [this] { rangeEdited(kPages); });
    // textEdited is emitted for the user's typing but not for clear(), so emptying the other field
    // does not bounce the choice back.
    connect(mCustomSceneRange, &QLineEdit::textEdited, this, [this] { rangeEdited(kScenes); });
    connect(mPagesOrScenes, &QButtonGroup::idClicked, this, [this] { pagesOrScenesChange(); });
    // currentIndexChanged also fires for changes made by code, so this slot and the next already
    // run while the lists are loaded.
    connect(mCharacterPopup, &QComboBox::currentIndexChanged, this, [this] { characterSide(); });
    connect(mPrintOptionPopup, &QComboBox::currentIndexChanged, this, [this] { printOptionChanged(); });
    // clicked, unlike toggled, is not emitted by setChecked; the slot can therefore set these
    // boxes without calling itself again.
    for (QCheckBox* box : {mPreserveColors, mPreserveTextColors, mPreserveBGColors})
        connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxStateChange(box); });

    loadFromPrefs();
}

// The lists are filled before the indexes are set, since an index needs its item to be there.
void SCScreenplayPrintAccessory::loadFromPrefs() {
    loadCharacters();
    loadRevisions();
    loadPrintOptions();
    SCPrintOptions& options = SCPrintOptions::GetInstance();
    // The choices kept only in memory outlive the reload from the preferences.
    const bool topOfPage = options.topOfPage;
    std::string revisionName = options.revisionName;
    options.Load();
    options.topOfPage = topOfPage;
    options.revisionName = std::move(revisionName);
    setBGandTextCheckboxes(options);
    mTitlePage->setChecked(options.titlePage);
    mBackToFront->setChecked(options.printBackwards);
    mFormatScan->setChecked(SCPrintOptions::GetRunFormatAssistant());
    mTopOfPage->setChecked(options.topOfPage);
    // The same mapping turns the stored value into a menu index here and the menu index into the
    // stored value in save, so it has to be its own inverse.
    mOddOrEvenPages->setCurrentIndex(SCPrintOptions::WhichPagesFromMenuIndex(options.whichPages));
    // A stored filter outside the menu falls back to "All Pages": with four entries, 4 or -1
    // selects 0.
    mPrintOptionPopup->setCurrentIndex(options.revisionSet >= 0 && options.revisionSet < mPrintOptionPopup->count()
                                           ? options.revisionSet
                                           : 0);
    // Called outright because setCurrentIndex emits nothing when the index stays the same, which
    // would leave the enabled states unset.
    printOptionChanged();
    characterSide();
    // Nothing here changes an option, so the preferences already hold what was just read (a key
    // that is absent reads as the value it would be written with): the pane writes nothing until
    // the writer presses Print.
}

// Appends behind "None" without clearing, so a second call would list the names twice.
void SCScreenplayPrintAccessory::loadCharacters() {
    for (const std::string& name : mCharacters)
        mCharacterPopup->addItem(QString::fromStdString(name));
    mCharacterPopup->setCurrentIndex(0);
}

void SCScreenplayPrintAccessory::loadRevisions() {
    for (const std::string& name : mRevisions)
        mRevisionPopup->addItem(QString::fromStdString(name));
    // Qt selects the first item as soon as one is added to an empty popup. This replaces it by the
    // set given to the constructor, or by no selection when findText returns -1;
    // options.revisionName plays no part.
    mRevisionPopup->setCurrentIndex(mRevisionPopup->findText(QString::fromStdString(mInitialSelectedRevision)));
}

void SCScreenplayPrintAccessory::loadPrintOptions() { printOptionChanged(); }

// Keep Colors stands for text and background colors together; the two revision boxes are
// independent of it.
void SCScreenplayPrintAccessory::setBGandTextCheckboxes(const SCPrintOptions& options) {
    for (QCheckBox* box : {mPreserveColors, mPreserveTextColors, mPreserveBGColors, mPreserveRevisionTextColors,
                           mPreserveRevisionPageColors})
        box->setEnabled(true);
    // Remembered as stored, even if Keep Colors ticks both boxes below. With text false and
    // background true stored, clearing Keep Colors later brings back exactly that pair.
    mTextColorBtnCheckedState = options.colouredText;
    mBGColorBtnCheckedState = options.colouredBackground;
    mPreserveColors->setChecked(options.preserveColors);
    if (options.preserveColors) {
        mPreserveTextColors->setChecked(true);
        mPreserveBGColors->setChecked(true);
    } else {
        mPreserveTextColors->setChecked(mTextColorBtnCheckedState);
        mPreserveBGColors->setChecked(mBGColorBtnCheckedState);
        // Both single colors on amounts to Keep Colors, so it is ticked even though it was stored
        // as off.
        mPreserveColors->setChecked(mPreserveTextColors->isChecked() && mPreserveBGColors->isChecked());
    }
    mPreserveRevisionTextColors->setChecked(options.colouredRevisionText);
    mPreserveRevisionPageColors->setChecked(options.colouredRevisionPages);
}

// Runs after Qt has changed the clicked box, so isChecked is the new state. With text on and
// background off, ticking Keep Colors turns both on, and clearing it returns to on and off.
void SCScreenplayPrintAccessory::checkBoxStateChange(QCheckBox* sender) {
    if (sender == mPreserveColors) {
        if (mPreserveColors->isChecked()) {
            // The two states must be read before the boxes are ticked below, or there would be
            // nothing to go back to.
            mTextColorBtnCheckedState = mPreserveTextColors->isChecked();
            mBGColorBtnCheckedState = mPreserveBGColors->isChecked();
            mPreserveTextColors->setChecked(true);
            mPreserveBGColors->setChecked(true);
        } else {
            mPreserveTextColors->setChecked(mTextColorBtnCheckedState);
            mPreserveBGColors->setChecked(mBGColorBtnCheckedState);
        }
        return;
    }
    // A single color was clicked: Keep Colors follows, ticked just when both are.
    mPreserveColors->setChecked(mPreserveTextColors->isChecked() && mPreserveBGColors->isChecked());
}

// tag names the field typed in. Its radio button is chosen first, then the other field is emptied,
// so at most one range is left to read.
void SCScreenplayPrintAccessory::rangeEdited(int tag) {
    updatePagesOrScenesRadio(tag);
    (tag == kPages ? mCustomSceneRange : mCustomPageRange)->clear();
}

void SCScreenplayPrintAccessory::updatePagesOrScenesRadio(int tag) {
    // From the second typed character on the choice already stands, and the focus need not be set
    // again.
    if (mPagesOrScenes->checkedId() == tag)
        return;
    // The exclusive group unchecks the other button. A change by code emits no idClicked, so the
    // slot is called by hand.
    mPagesOrScenes->button(tag)->setChecked(true);
    pagesOrScenesChange();
}

void SCScreenplayPrintAccessory::pagesOrScenesChange() {
    (mPagesOrScenes->checkedId() == kScenes ? mCustomSceneRange : mCustomPageRange)->setFocus();
}

// A set can be picked under index 1, "Revision Set"; a disabled popup keeps its selection.
void SCScreenplayPrintAccessory::printOptionChanged() { mRevisionPopup->setEnabled(mPrintOptionPopup->currentIndex() == 1); }

// The name at the top of the page makes sense with a character chosen, so index 0, "None",
// disables the box but leaves its tick.
void SCScreenplayPrintAccessory::characterSide() { mTopOfPage->setEnabled(mCharacterPopup->currentIndex() != 0); }

// Returns whether the range was stored. The other choices are written even when it was not, so a
// refused scene range does not lose them.
bool SCScreenplayPrintAccessory::save(SVScript& script, SVPrintSpec& spec) {
    const bool stored = savePageOrSceneRange(spec, script);
    SCPrintOptions& options = SCPrintOptions::GetInstance();
    preserveBGandTextColors(options);
    options.titlePage = mTitlePage->isChecked();
    options.printBackwards = mBackToFront->isChecked();
    // Kept apart from the options object: a static setter takes it, as a static getter supplies it
    // in loadFromPrefs.
    SCPrintOptions::SetRunFormatAssistant(mFormatScan->isChecked());
    options.topOfPage = mTopOfPage->isChecked();
    options.SetCharacterSides(characterSideCharacter());
    options.revisionName = selectedRevisionName();
    options.whichPages = SCPrintOptions::WhichPagesFromMenuIndex(mOddOrEvenPages->currentIndex());
    options.revisionSet = mPrintOptionPopup->currentIndex();
    options.SetSceneRange(mPagesOrScenes->checkedId() == kScenes);
    options.Save();
    return stored;
}

// Reads just the field of the chosen kind and passes its text on unparsed; StorePrintRange decides
// whether it is a valid range.
bool SCScreenplayPrintAccessory::savePageOrSceneRange(SVPrintSpec& spec, SVScript& script) const {
    const bool scenes = mPagesOrScenes->checkedId() != kPages;
    const QLineEdit* field = scenes ? mCustomSceneRange : mCustomPageRange;
    return sv::StorePrintRange(spec, scenes, field->text().toStdString(), script);
}

// Takes the boxes as they show, so with Keep Colors on, text and background are stored as on too,
// not in their remembered states.
void SCScreenplayPrintAccessory::preserveBGandTextColors(SCPrintOptions& options) const {
    options.preserveColors = mPreserveColors->isChecked();
    options.colouredText = mPreserveTextColors->isChecked();
    options.colouredBackground = mPreserveBGColors->isChecked();
    options.colouredRevisionText = mPreserveRevisionTextColors->isChecked();
    options.colouredRevisionPages = mPreserveRevisionPageColors->isChecked();
}

// Gives the upper-cased name the pane was built with, or an empty string for "None" and for no
// selection.
std::string SCScreenplayPrintAccessory::characterSideCharacter() const {
    return mCharacterPopup->currentIndex() <= 0 ? std::string() : mCharacterPopup->currentText().toStdString();
}

// Unlike in the character popup, index 0 is a real set here and just -1 gives an empty name. The
// name is returned even while the popup is disabled.
std::string SCScreenplayPrintAccessory::selectedRevisionName() const {
    return mRevisionPopup->currentIndex() < 0 ? std::string() : mRevisionPopup->currentText().toStdString();
}

// Counts popup entries: 0 gives "None" and 1 the first character.
std::string SCScreenplayPrintAccessory::getCharacterAtIndex(int index) const { return ItemAt(*mCharacterPopup, index); }

// No leading entry here, so 0 is the first revision set.
std::string SCScreenplayPrintAccessory::getRevisionAtIndex(int index) const { return ItemAt(*mRevisionPopup, index); }
