/*
 * Builds the widgets of a tabbed settings dialog and moves values between them and mForm, which
 * does the loading, checking and saving. The constructor creates the pages, binds the check boxes
 * to fields of the form's values, loads the form and calls Fill. OK goes through accept and
 * Confirm, which calls Collect to copy the controls back and then saves. Autocorrect edits, the
 * backup folder and the default template skip Collect, because their handlers pass them to the
 * form as they happen. The writer's colour is kept in mWriterColor, since the pop-up's text cannot
 * describe a custom colour.
 */
#include "ui/app/preferences/SCAppPreferencesDialogController.h"

#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVColorPicker.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/app/SVWebLinks.h"
#include "platform/display/SCColorMenuMgr.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The two numbers are link identifiers for SVWebLinks::OpenWebLinkOrLog, used by the link buttons
// at the foot of the General page.
constexpr int kTermsOfService = 1662;
constexpr int kPrivacyPolicy = 1663;
// The title of the entry that Fill takes out of the writer colour pop-up. It has to match the text
// in the pop-up exactly, or the entry stays.
constexpr char kNoneTitle[] = "None";
constexpr char kListedMisspelling[] = "This misspelling is already in the list.";

// Text crosses between Qt and the form as UTF-8 in both directions, so names and paths with
// non-ASCII characters survive the round trip.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Qt answers a null string when the user cancels, which becomes an empty std::string here. The
// callers read that as "nothing chosen".
std::string ChooseFolder(QWidget* parent, const std::string& title, const std::string& start) {
    return S(QFileDialog::getExistingDirectory(parent, Q(title), Q(start), QFileDialog::ShowDirsOnly));
}

std::string ChooseTemplate(QWidget* parent, const std::string& title, const std::string& start) {
    return S(QFileDialog::getOpenFileName(parent, Q(title), Q(start), QStringLiteral("Templates (*.svxt)")));
}

// Answers a reference to a function-local static, so SetFolderChooser can assign through it and
// every dialog in the process sees the change. The static is created on first use and starts with
// the native dialog.
SCAppPreferencesDialogController::Chooser& FolderChooser() {
    static SCAppPreferencesDialogController::Chooser chooser = &ChooseFolder;
    return chooser;
}

SCAppPreferencesDialogController::Chooser& TemplateChooser() {
    static SCAppPreferencesDialogController::Chooser chooser = &ChooseTemplate;
    return chooser;
}

// The parent widget owns the box, so the raw pointer answered here stays good as long as the page
// does. The object name is the handle by which findChild can reach the box.
QCheckBox* Check(QWidget* parent, const char* name, const char* title, QLayout* layout) {
    auto* box = new QCheckBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// A pop-up of numbers, each titled as "%d".
QComboBox* NumberPopUp(QWidget* parent, const char* name, const auto& numbers) {
    // Each number is stored twice, as the title and as the item's data. SelectNumber searches the
    // data and Collect reads it back, so a title is never parsed into a number.
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QString::fromLatin1(name));
    for (const std::int32_t number : numbers)
        popUp->addItem(QString::number(number), number);
    return popUp;
}

void SelectNumber(QComboBox* popUp, std::int32_t number) {
    // A number that is not in the list gives -1 and leaves the selection alone. On a newly filled
    // pop-up that is the first entry, because Qt selects the first item added to an empty combo
    // box.
    const int index = popUp->findData(number);
    if (index >= 0)
        popUp->setCurrentIndex(index);
}

QLineEdit* Field(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// The label takes the control text colour when its controls are on, the disabled one when off.
void ShowEnabled(QLabel* label, bool on) {
    // Works on a copy of the label's palette and sets the colour for all its colour groups. The
    // label itself is never disabled; only its text colour follows the controls beside it.
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText,
                    QApplication::palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    label->setPalette(colors);
}

} // namespace

// The desktop's recent-documents list, as the form sees it.
class SCAppPreferencesDialogController::Recent : public SVAppPreferencesForm::RecentList {
public:
    // Keeps a reference and owns nothing, so the manager must outlive the dialog.
    explicit Recent(SCRecentOpenedMgr& manager) : mManager(manager) {}
    std::int32_t GetMaxCount() const override { return mManager.GetMaxCount(); }
    void SetMaxCount(std::int32_t count) override { mManager.SetMaxCount(count); }

private:
    SCRecentOpenedMgr& mManager;
};

// The autocorrect table over the form's working copy: "Misspelling" and "Correction", edits
// through the form's rules (an empty text restores the cell, a misspelling already listed is
// refused with an alert).
class SCAppPreferencesDialogController::AutocorrectModel : public QAbstractTableModel {
public:
    // Keeps no rows of its own: every count and text is read from the form on demand. Whoever
    // changes the form's list must therefore tell the view through Reload, Inserted or
    // dataChanged.
    explicit AutocorrectModel(SVAppPreferencesForm& form, QObject* parent) : QAbstractTableModel(parent), mForm(form) {}

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent means a cell, and cells have no children in a flat table, so the answer
        // is 0. Qt's model rules ask for this, and columnCount does the same.
        return parent.isValid() ? 0 : mForm.GetAutocorrectionCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The display and edit roles share one text, so an editor opens with exactly what the cell
        // shows. Other roles get an empty QVariant, which leaves the view its defaults.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Q(mForm.GetCellText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == SVAppPreferencesForm::kMisspellingColumn ? QStringLiteral("Misspelling")
                                                                   : QStringLiteral("Correction");
    }
    // Without the editable flag the view would refuse to open an editor, both on a double click
    // and for the edit call in AddCorrection.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // The form decides what becomes of the text. Only Changed reports success to the view;
        // with any other answer the cell goes on showing what the form holds, and RefusedListed
        // also raises an alert.
        const SVAppPreferencesForm::CellEdit edit = mForm.EditCell(index.row(), index.column(), S(value.toString()));
        if (edit == SVAppPreferencesForm::CellEdit::RefusedListed)
            ShowAlert(kListedMisspelling, std::string(), 0);
        if (edit != SVAppPreferencesForm::CellEdit::Changed)
            return false;
        // Both cells of the row are announced, whichever was edited. The explicit "this->" is
        // needed because the parameter named index hides the member function index.
        Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
        return true;
    }
    // The form's list has already changed when this runs, so nothing happens between the two
    // calls. A reset makes the view read everything again and drops its selection and current
    // cell.
    void Reload() {
        beginResetModel();
        endResetModel();
    }
    // Announces one row that the form has already added, at the position the form gave for it.
    // Unlike Reload, this keeps the view's state for the other rows.
    void Inserted(int row) {
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    }

private:
    SVAppPreferencesForm& mForm;
};

// mRecent is declared before mForm in the class, so it is built first and mRecent.get() is ready
// for the form. It is also destroyed after the form that holds the pointer. Swapping the two
// declarations would break both. With a null manager the form receives a null list.
SCAppPreferencesDialogController::SCAppPreferencesDialogController(const std::string& title, SCRecentOpenedMgr* recent,
                                                                   QWidget* parent)
    : QDialog(parent), mRecent(recent ? std::make_unique<Recent>(*recent) : nullptr), mForm(mRecent.get()) {
    setObjectName(QStringLiteral("Preference"));
    setWindowTitle(Q(TitleWithoutEllipsis(title)));
    auto* column = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabView"));
    column->addWidget(tabs);
    // The pages must be built before mChecks is filled, because that table copies the box pointers
    // and they are null until then. The order of the calls is also the order of the tabs.
    BuildGeneral(tabs);
    BuildAutosave(tabs);
    BuildAutocorrect(tabs);
    BuildSpelling(tabs);
    BuildSpeech(tabs);
    BuildAccessibility(tabs);
    BuildAdvanced(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    column->addWidget(buttons);
    // QDialog::accept is virtual, so this connection reaches the override below and OK passes
    // through Confirm. Cancel goes straight to QDialog::reject and collects nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ties each box to one bool in the form's values. Fill reads through the pointer and Collect
    // writes through it, so a new check box needs only a line here to be both shown and saved. The
    // "+" turns each captureless lambda into the plain function pointer that CheckBinding stores.
    // mMagnification is absent on purpose of its direct write: listing it would need a field in
    // Values.
    mChecks = {
        {mSpeechCommands, +[](SVAppPreferencesForm::Values& v) { return &v.general.speechCommands; }},
        {mMimic, +[](SVAppPreferencesForm::Values& v) { return &v.general.mimicWord; }},
        {mCapitalize, +[](SVAppPreferencesForm::Values& v) { return &v.general.capitalize; }},
        {mTrackStats, +[](SVAppPreferencesForm::Values& v) { return &v.general.trackWritingStats; }},
        {mFlowLines, +[](SVAppPreferencesForm::Values& v) { return &v.general.autoCreateFlowLines; }},
        {mCheckUpdates, +[](SVAppPreferencesForm::Values& v) { return &v.general.checkForUpdates; }},
        {mAnalytics, +[](SVAppPreferencesForm::Values& v) { return &v.general.optIn; }},
        {mWorkspace, +[](SVAppPreferencesForm::Values& v) { return &v.general.workspace; }},
        {mFunctionKeys, +[](SVAppPreferencesForm::Values& v) { return &v.general.functionKeyShortcuts; }},
        {mSaveEvery, +[](SVAppPreferencesForm::Values& v) { return &v.autosave.on; }},
        {mAskBeforeSave, +[](SVAppPreferencesForm::Values& v) { return &v.autosave.askBefore; }},
        {mBackupActive, +[](SVAppPreferencesForm::Values& v) { return &v.autosave.backupActive; }},
        {mAutocorrect, +[](SVAppPreferencesForm::Values& v) { return &v.autocorrect.on; }},
        {mScan, +[](SVAppPreferencesForm::Values& v) { return &v.autocorrect.scanBeforePrint; }},
        {mAsk, +[](SVAppPreferencesForm::Values& v) { return &v.autocorrect.askBeforeScan; }},
        {mAsYouType, +[](SVAppPreferencesForm::Values& v) { return &v.spelling.asYouType; }},
        {mRepeats, +[](SVAppPreferencesForm::Values& v) { return &v.spelling.repeats; }},
        {mCapitals, +[](SVAppPreferencesForm::Values& v) { return &v.spelling.capitals; }},
        {mAccessRunning, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.isRunning; }},
        {mAccessSpellcheck, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.spellcheck; }},
        {mAccessNotes, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.scriptNotes; }},
        {mAccessViews, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.otherScriptViews; }},
        {mAccessAlts, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.alts; }},
        {mAccessOutline, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.outlineEditor; }},
        {mAccessRecent, +[](SVAppPreferencesForm::Values& v) { return &v.accessibility.launchRecentFiles; }},
        {mLogging, +[](SVAppPreferencesForm::Values& v) { return &v.advanced.logging; }},
        {mCrashReports, +[](SVAppPreferencesForm::Values& v) { return &v.advanced.crashReports; }},
        {mOffline, +[](SVAppPreferencesForm::Values& v) { return &v.advanced.offlineMode; }},
    };
    // Load comes first because Fill only copies what the form already holds. Both come after
    // mChecks, or no check box would be set.
    mForm.Load();
    Fill();
}

// Defined here rather than in the header because unique_ptr<Recent> needs the complete type to
// delete it, and Recent is complete only in this file.
SCAppPreferencesDialogController::~SCAppPreferencesDialogController() = default;

int SCAppPreferencesDialogController::DoPreferencesDialog(const std::string& title, SCRecentOpenedMgr* recent,
                                                          QWidget* parent) {
    // The dialog lives on the stack, so its widgets and its form are gone when this returns.
    // Whatever was not saved by OK goes with them.
    SCAppPreferencesDialogController controller(title, recent, parent);
    return sv::platform::RunModal(controller) == QDialog::Accepted ? 1 : 0;
}

std::string SCAppPreferencesDialogController::TitleWithoutEllipsis(const std::string& title) {
    // The three bytes are the single character "…" in UTF-8. A title such as "Preferences…" is cut
    // where they begin, and anything after them is lost as well.
    const std::string ellipsis = "\xE2\x80\xA6";
    if (const auto at = title.find(ellipsis); at != std::string::npos)
        return title.substr(0, at);
    // "Preferences..." has 14 characters and becomes the first 11, "Preferences". "Ab..." has
    // exactly 5 and becomes "Ab", while "A..." has 4 and stays whole. The size test also keeps
    // size() - 3 from wrapping below zero.
    if (title.size() >= 5 && title.compare(title.size() - 3, 3, "...") == 0)
        return title.substr(0, title.size() - 3);
    return title;
}

void SCAppPreferencesDialogController::SetFolderChooser(Chooser chooser) {
    // An empty chooser brings the native dialog back, so the stored function can always be called.
    // The replacement holds for the whole process until the next call.
    FolderChooser() = chooser ? std::move(chooser) : Chooser(&ChooseFolder);
}

void SCAppPreferencesDialogController::SetTemplateChooser(Chooser chooser) {
    TemplateChooser() = chooser ? std::move(chooser) : Chooser(&ChooseTemplate);
}

// ---- building ----

void SCAppPreferencesDialogController::BuildGeneral(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mSpeechCommands = Check(page, "speechCommandsCheckbox", "Use speech commands", column);
    mMimic = Check(page, "mimicCheckbox", "Navigation keys behave as in word processors", column);
    mCapitalize = Check(page, "capitalizeCheckbox", "Capitalize the first letter of sentences", column);
    mTrackStats = Check(page, "trackWritingStats", "Track writing statistics", column);
    mFlowLines = Check(page, "autoCreateFlowLines", "Create Plotwall flow lines automatically", column);
    mCheckUpdates = Check(page, "checkForUpdates", "Check for updates automatically", column);
    mAnalytics = Check(page, "automaticallySendAnalytics", "Send usage analytics", column);
    mWorkspace = Check(page, "workspace", "Reopen the open documents at the next launch", column);
    mFunctionKeys = Check(page, "functionKeyShortcuts", "Function keys as element shortcuts", column);
    mMagnification = Check(page, "magnificationDisabled", "Turn off trackpad magnification", column);
    // Written at once, without OK.
    connect(mMagnification, &QCheckBox::toggled, this,
            [](bool on) { SVAppPreferencesForm::SetMagnificationDisabled(on); });

    auto* form = new QFormLayout;
    column->addLayout(form);
    mMode = new QComboBox(page);
    mMode->setObjectName(QStringLiteral("modePreferencePopUp"));
    form->addRow(QStringLiteral("Appearance:"), mMode);
    // The counts on offer come from the form's own list, so the pop-up cannot propose a number the
    // form does not know.
    mRecentItems = NumberPopUp(page, "recentItemsPopUp", SVAppPreferencesForm::kRecentCounts);
    form->addRow(QStringLiteral("Recent documents:"), mRecentItems);
    mWriterName = Field(page, "writerNameTextField");
    form->addRow(QStringLiteral("Writer name:"), mWriterName);
    mWriterColorPopUp = new QComboBox(page);
    mWriterColorPopUp->setObjectName(QStringLiteral("writerColorPopUp"));
    form->addRow(QStringLiteral("Writer color:"), mWriterColorPopUp);
    // The activated signal fires only for a choice by the user, so filling the pop-up or selecting
    // an entry in code does not end up in ChooseWriterColor. It also fires when the same entry is
    // picked again, which lets the user reopen the picker from the custom entry.
    connect(mWriterColorPopUp, &QComboBox::activated, this, &SCAppPreferencesDialogController::ChooseWriterColor);
    mTimeOut = new QSpinBox(page);
    mTimeOut->setObjectName(QStringLiteral("productivityTimeOut"));
    // From one second to one day, 86400 seconds. A spin box clamps what it is given, so a stored 0
    // would show as 1, and OK would then collect 1.
    mTimeOut->setRange(1, 24 * 60 * 60);
    mTimeOut->setSuffix(QStringLiteral(" s"));
    form->addRow(QStringLiteral("Productivity time-out:"), mTimeOut);
    auto* templateRow = new QHBoxLayout;
    mDefaultTemplate = Field(page, "defaultTemplate");
    mDefaultTemplate->setReadOnly(true);
    auto* chooseTemplate = new QPushButton(QStringLiteral("Choose..."), page);
    chooseTemplate->setObjectName(QStringLiteral("chooseTemplateButton"));
    connect(chooseTemplate, &QPushButton::clicked, this, &SCAppPreferencesDialogController::ChooseDefaultTemplate);
    templateRow->addWidget(mDefaultTemplate);
    templateRow->addWidget(chooseTemplate);
    form->addRow(QStringLiteral("Default template:"), templateRow);

    auto* links = new QHBoxLayout;
    auto* terms = new QPushButton(QStringLiteral("Terms of Service"), page);
    auto* privacy = new QPushButton(QStringLiteral("Privacy Policy"), page);
    connect(terms, &QPushButton::clicked, this, [] { SVWebLinks::OpenWebLinkOrLog(kTermsOfService); });
    connect(privacy, &QPushButton::clicked, this, [] { SVWebLinks::OpenWebLinkOrLog(kPrivacyPolicy); });
    links->addWidget(terms);
    links->addWidget(privacy);
    column->addLayout(links);
    column->addStretch();
    tabs->addTab(page, QStringLiteral("General"));
}

// Makes the page whose controls depend on two switches, autosave and backups. The labels are kept
// in members because UpdateEnabledStates recolours them with their controls. The Open button is a
// local and stays enabled whatever the switches say.
void SCAppPreferencesDialogController::BuildAutosave(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mSaveEvery = Check(page, "saveEveryCheckbox", "Autosave", column);
    mAskBeforeSave = Check(page, "askBeforeSaveCheckbox", "Ask before autosaving", column);
    auto* minutesRow = new QHBoxLayout;
    mMinutesLabel = new QLabel(QStringLiteral("Every (minutes):"), page);
    mMinutes = NumberPopUp(page, "minutesPopUp", SVAutoSaveMgr::kIntervals);
    minutesRow->addWidget(mMinutesLabel);
    minutesRow->addWidget(mMinutes);
    column->addLayout(minutesRow);
    mBackupActive = Check(page, "autoBackupEnabled", "Keep backups", column);
    auto* countRow = new QHBoxLayout;
    mFileCountLabel = new QLabel(QStringLiteral("Maximum backups:"), page);
    mFileCount = Field(page, "fileCountField");
    countRow->addWidget(mFileCountLabel);
    countRow->addWidget(mFileCount);
    column->addLayout(countRow);
    auto* folderRow = new QHBoxLayout;
    mFilePath = Field(page, "filePathField");
    // The folder comes from the chooser only.
    mFilePath->setReadOnly(true);
    mSelectFolder = new QPushButton(QStringLiteral("Choose..."), page);
    mSelectFolder->setObjectName(QStringLiteral("selectNewFolderButton"));
    auto* open = new QPushButton(QStringLiteral("Open"), page);
    open->setObjectName(QStringLiteral("openBackupFolderButton"));
    folderRow->addWidget(mFilePath);
    folderRow->addWidget(mSelectFolder);
    folderRow->addWidget(open);
    column->addLayout(folderRow);
    column->addStretch();
    // Both switches lead to the same slot, which works out every state anew. It can also run in
    // the middle of Fill, when a box changes there; the call at the end of Fill settles the
    // result.
    connect(mSaveEvery, &QCheckBox::toggled, this, &SCAppPreferencesDialogController::UpdateEnabledStates);
    connect(mBackupActive, &QCheckBox::toggled, this, &SCAppPreferencesDialogController::UpdateEnabledStates);
    connect(mSelectFolder, &QPushButton::clicked, this, &SCAppPreferencesDialogController::ChooseBackupFolder);
    // The stored folder, not the field's text.
    connect(open, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(Q(sv::backup::GetBackupFolder().GetPath())));
    });
    tabs->addTab(page, QStringLiteral("Autosave and Backup"));
}

void SCAppPreferencesDialogController::BuildAutocorrect(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mAutocorrect = Check(page, "autocorrectFlag", "Autocorrect while typing", column);
    mScan = Check(page, "scanCheckbox", "Run the format assistant before printing", column);
    mAsk = Check(page, "askCheckbox", "Ask before running it", column);
    // The model is made before the form has loaded, so the view may first see an older row count.
    // The Reload in Fill brings it up to date.
    mAutocorrectModel = new AutocorrectModel(mForm, this);
    mAutocorrections = new QTableView(page);
    mAutocorrections->setObjectName(QStringLiteral("autocorrectionsView"));
    mAutocorrections->setModel(mAutocorrectModel);
    // One whole row at a time matches RemoveCorrection, which removes the row of the current cell.
    mAutocorrections->setSelectionBehavior(QAbstractItemView::SelectRows);
    mAutocorrections->setSelectionMode(QAbstractItemView::SingleSelection);
    mAutocorrections->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mAutocorrections->verticalHeader()->hide();
    // Rows of one height: the view measures none of them.
    mAutocorrections->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    column->addWidget(mAutocorrections);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+"), page);
    add->setObjectName(QStringLiteral("addNewCorrection"));
    auto* remove = new QPushButton(QStringLiteral("-"), page);
    remove->setObjectName(QStringLiteral("removeCorrection"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &SCAppPreferencesDialogController::AddCorrection);
    connect(remove, &QPushButton::clicked, this, &SCAppPreferencesDialogController::RemoveCorrection);
    tabs->addTab(page, QStringLiteral("Autocorrect"));
}

void SCAppPreferencesDialogController::BuildSpelling(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mAsYouType = Check(page, "checkAsYouType", "Check spelling as you type", column);
    mRepeats = Check(page, "checkRepeatedWords", "Check repeated words", column);
    mCapitals = Check(page, "checkCapitalization", "Check capitalization", column);
    auto* form = new QFormLayout;
    column->addLayout(form);
    // Offers the languages the spelling engine reports. Fill adds the stored one when it is not
    // among them.
    mLanguage = new QComboBox(page);
    mLanguage->setObjectName(QStringLiteral("spellingLanguage"));
    for (const std::string& language : SVSpellCheckEngine().GetLanguages())
        mLanguage->addItem(Q(language));
    form->addRow(QStringLiteral("Language:"), mLanguage);
    auto* folderRow = new QHBoxLayout;
    mDictionaryFolder = Field(page, "dictionaryFolder");
    mDictionaryFolder->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("Choose..."), page);
    auto* clear = new QPushButton(QStringLiteral("System"), page);
    connect(choose, &QPushButton::clicked, this, &SCAppPreferencesDialogController::ChooseDictionaryFolder);
    // The button only empties the field. The empty text reaches the form in Collect, like any
    // other folder. Being read-only stops typing, not a clear from code.
    connect(clear, &QPushButton::clicked, mDictionaryFolder, &QLineEdit::clear);
    folderRow->addWidget(mDictionaryFolder);
    folderRow->addWidget(choose);
    folderRow->addWidget(clear);
    form->addRow(QStringLiteral("Dictionary folder:"), folderRow);
    column->addStretch();
    tabs->addTab(page, QStringLiteral("Spelling"));
}

void SCAppPreferencesDialogController::BuildSpeech(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    column->addLayout(form);
    mVoiceLevel = new QComboBox(page);
    mVoiceLevel->setObjectName(QStringLiteral("voiceLevel"));
    // The constant behind each title is the item's data, and that is what Fill looks up and
    // Collect stores. The visible titles can be reworded without touching saved settings.
    mVoiceLevel->addItem(QStringLiteral("System voices"), QString::fromLatin1(SVAppPreferencesForm::kStandardVoices));
    mVoiceLevel->addItem(QStringLiteral("Premium voices"), QString::fromLatin1(SVAppPreferencesForm::kPremiumVoices));
    form->addRow(QStringLiteral("Voices:"), mVoiceLevel);
    mGateway = Field(page, "premiumGateway");
    mGateway->setPlaceholderText(QStringLiteral("host name (https)"));
    form->addRow(QStringLiteral("Speech gateway:"), mGateway);
    mService = Field(page, "premiumService");
    form->addRow(QStringLiteral("Service:"), mService);
    mSampleHosts = Field(page, "sampleHosts");
    mSampleHosts->setPlaceholderText(QStringLiteral("host names, separated by commas (https)"));
    form->addRow(QStringLiteral("Sample hosts:"), mSampleHosts);
    auto* notice = new QLabel(QString::fromLatin1(SVAppPreferencesForm::kPremiumVoicesNotice), page);
    notice->setObjectName(QStringLiteral("premiumVoicesNotice"));
    notice->setWordWrap(true);
    column->addWidget(notice);
    column->addStretch();
    tabs->addTab(page, QStringLiteral("Speech"));
}

// These boxes are handled entirely through mChecks. None depends on another here: the later ones
// stay enabled when accessibility mode itself is off.
void SCAppPreferencesDialogController::BuildAccessibility(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mAccessRunning = Check(page, "accessibilityIsRunning", "Accessibility mode", column);
    mAccessSpellcheck = Check(page, "accessibilitySpellcheck", "Spelling in accessibility mode", column);
    mAccessNotes = Check(page, "accessibilityScriptNotes", "Script notes in accessibility mode", column);
    mAccessViews = Check(page, "accessibilityOtherScriptViews", "Other script views in accessibility mode", column);
    mAccessAlts = Check(page, "accessibilityAlts", "Alternates in accessibility mode", column);
    mAccessOutline = Check(page, "accessibilityOutlineEditor", "Arcway in accessibility mode", column);
    mAccessRecent = Check(page, "accessibilityLaunchRecentFiles", "Open recent files at launch in accessibility mode",
                          column);
    column->addStretch();
    tabs->addTab(page, QStringLiteral("Accessibility"));
}

void SCAppPreferencesDialogController::BuildAdvanced(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    mLogging = Check(page, "logging", "Write a diagnostic log", column);
    auto* levelRow = new QHBoxLayout;
    mLogLevel = new QSpinBox(page);
    mLogLevel->setObjectName(QStringLiteral("logLevel"));
    // Fill's setValue is clamped to 0 through 9, so a stored 12 would show as 9. The level can be
    // changed whether or not logging is ticked.
    mLogLevel->setRange(0, 9);
    levelRow->addWidget(new QLabel(QStringLiteral("Log level:"), page));
    levelRow->addWidget(mLogLevel);
    levelRow->addStretch();
    column->addLayout(levelRow);
    mCrashReports = Check(page, "crashReports", "Send crash reports", column);
    mOffline = Check(page, "offlineMode", "Offline mode (no connections)", column);
    auto* reset = new QPushButton(QStringLiteral("Reset Warnings"), page);
    reset->setObjectName(QStringLiteral("resetWarnings"));
    connect(reset, &QPushButton::clicked, this, [] { SVAppPreferencesForm::ResetWarnings(); });
    column->addWidget(reset);
    column->addStretch();
    tabs->addTab(page, QStringLiteral("Advanced"));
}

// ---- values ----

void SCAppPreferencesDialogController::Fill() {
    // Setting a box can emit toggled, which for the autosave and backup switches runs
    // UpdateEnabledStates early. That is harmless, as all the pages exist by now and the form is
    // loaded.
    for (const CheckBinding& check : mChecks)
        check.box->setChecked(*check.field(mForm.GetValues()));
    const SVAppPreferencesForm::Values& values = mForm.GetValues();
    const auto& general = values.general;
    // Clearing first keeps the titles from piling up if the window is filled again.
    mMode->clear();
    for (const std::string& title : mForm.GetModeTitles())
        mMode->addItem(Q(title));
    // On a combo box that cannot be typed in, this selects the entry with that text. When there is
    // none, the selection stays where it was, on the first entry.
    mMode->setCurrentText(Q(general.mode));
    SelectNumber(mRecentItems, general.recentCount);
    mWriterName->setText(Q(general.writerName));
    SCColorMenuMgr::FillColorPopUp(mWriterColorPopUp);
    // findText gives -1 when there is no such entry, and then nothing is removed. This has to
    // follow FillColorPopUp, which puts the entries in.
    if (const int none = mWriterColorPopUp->findText(QString::fromLatin1(kNoneTitle)); none >= 0)
        mWriterColorPopUp->removeItem(none);
    // The member is set before SelectWriterColor, which reads it to pick the entry.
    mWriterColor = general.writerColor;
    SelectWriterColor();
    const bool locked = SVAppPreferencesForm::AreWriterFieldsLocked();
    mWriterName->setEnabled(!locked);
    mWriterColorPopUp->setEnabled(!locked);
    {
        // This box writes its setting as soon as it is toggled, so showing the stored value must
        // not emit the signal. The braces end the blocking right after, and later clicks are
        // written again.
        const QSignalBlocker quiet(mMagnification);
        mMagnification->setChecked(SVAppPreferencesForm::GetMagnificationDisabled());
    }
    mDefaultTemplate->setText(Q(general.defaultTemplate));
    mTimeOut->setValue(general.productivityTimeOut);

    const auto& autosave = values.autosave;
    SelectNumber(mMinutes, autosave.interval);
    // Only this line decides whether the autosave switch itself can be used. UpdateEnabledStates
    // handles just the controls below it.
    mSaveEvery->setEnabled(autosave.available);
    mFileCount->setText(Q(autosave.backupCount));
    mFilePath->setText(Q(autosave.backupFolder));

    mAutocorrectModel->Reload();

    // A stored language the engine does not report is added to the list. Otherwise setCurrentText
    // would find no match, another language would stay selected, and OK would save that one
    // instead.
    if (mLanguage->findText(Q(values.spelling.language)) < 0 && !values.spelling.language.empty())
        mLanguage->addItem(Q(values.spelling.language));
    mLanguage->setCurrentText(Q(values.spelling.language));
    mDictionaryFolder->setText(Q(values.spelling.dictionaryFolder));

    // findData answers -1 for an unknown level, and max turns that into 0, the "System voices"
    // entry.
    mVoiceLevel->setCurrentIndex(std::max(0, mVoiceLevel->findData(Q(values.speech.voiceLevel))));
    mGateway->setText(Q(values.speech.gateway));
    mService->setText(Q(values.speech.service));
    mSampleHosts->setText(Q(values.speech.sampleHosts));

    mLogLevel->setValue(values.advanced.logLevel);
    // Needed even though the switches are connected to it: a box that starts unticked and stays
    // unticked emits no toggled signal, so its controls would stay enabled.
    UpdateEnabledStates();
}

// The reverse of Fill, without any checks: Save judges the values. The backup folder, the default
// template and the autocorrect list are left out because the form already has them. Disabled
// controls are collected too, so switching autosave off does not lose the chosen interval.
void SCAppPreferencesDialogController::Collect() {
    for (const CheckBinding& check : mChecks)
        *check.field(mForm.GetValues()) = check.box->isChecked();
    SVAppPreferencesForm::Values& values = mForm.GetValues();
    auto& general = values.general;
    general.mode = S(mMode->currentText());
    general.recentCount = mRecentItems->currentData().toInt();
    general.writerName = S(mWriterName->text());
    // Taken from the member and not from the pop-up, whose custom entry has a title but no colour.
    general.writerColor = mWriterColor;
    general.productivityTimeOut = mTimeOut->value();

    auto& autosave = values.autosave;
    autosave.interval = mMinutes->currentData().toInt();
    // Handed over as typed, without being turned into a number here.
    autosave.backupCount = S(mFileCount->text());

    values.spelling.language = S(mLanguage->currentText());
    values.spelling.dictionaryFolder = S(mDictionaryFolder->text());

    values.speech.voiceLevel = S(mVoiceLevel->currentData().toString());
    values.speech.gateway = S(mGateway->text());
    values.speech.service = S(mService->text());
    values.speech.sampleHosts = S(mSampleHosts->text());

    values.advanced.logLevel = mLogLevel->value();
}

void SCAppPreferencesDialogController::UpdateEnabledStates() {
    // Both conditions are needed: with the box ticked but autosave not available, the question box
    // and the minutes are still disabled.
    const bool autosave = mSaveEvery->isChecked() && mForm.GetValues().autosave.available;
    mAskBeforeSave->setEnabled(autosave);
    mMinutes->setEnabled(autosave);
    ShowEnabled(mMinutesLabel, autosave);
    const bool backups = mBackupActive->isChecked();
    mFileCount->setEnabled(backups);
    mSelectFolder->setEnabled(backups);
    ShowEnabled(mFileCountLabel, backups);
    mFilePath->setEnabled(backups);
}

void SCAppPreferencesDialogController::SelectWriterColor() {
    const QSignalBlocker quiet(mWriterColorPopUp);
    const std::string name = mWriterColor.GetName();
    // An empty name or one starting with "#" belongs to no named entry, so the search is skipped
    // and the custom entry is selected below. "#3366CC", for example, gives -1 and shows as
    // custom. A name the pop-up does not list ends the same way. The empty test must come first,
    // because front() on an empty string is undefined.
    const int index = name.empty() || name.front() == '#' ? -1 : mWriterColorPopUp->findText(Q(name));
    mWriterColorPopUp->setCurrentIndex(index >= 0 ? index
                                                  : mWriterColorPopUp->findText(QString::fromLatin1(SVColorMenuMgr::kCustomTitle)));
}

void SCAppPreferencesDialogController::ChooseWriterColor(int index) {
    const std::string title = S(mWriterColorPopUp->itemText(index));
    // A named entry gives its colour at once. Only the custom entry goes on to the picker.
    if (title != SVColorMenuMgr::kCustomTitle) {
        mWriterColor = SVColorMenuMgr::GetColorForName(title);
        return;
    }
    const auto& factory = SVColorPickerFactory::GetInstance();
    const std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
    // With no factory or no picker the answer is InvalidColor, the same as a cancelled pick, so
    // one test below covers all these cases and the old colour is kept.
    const SVColor chosen = picker ? picker->PickColor(&mWriterColor) : SVColor::InvalidColor();
    if (chosen != SVColor::InvalidColor())
        mWriterColor = chosen;
    else
        SelectWriterColor(); // cancelled: the current colour again
}

void SCAppPreferencesDialogController::ChooseBackupFolder() {
    const std::string path = FolderChooser()(this, "Backup directory:", S(mFilePath->text()));
    if (path.empty())
        return;
    std::string error;
    // The form may refuse the folder. It then gives the reason in error, and the field keeps the
    // earlier path.
    if (!mForm.ChooseBackupFolder(path, error)) {
        ShowAlert(error, std::string(), 0);
        return;
    }
    // Shows the folder as the form now holds it, not the path from the chooser, so the field
    // cannot differ from what will be saved.
    mFilePath->setText(Q(mForm.GetValues().autosave.backupFolder));
}

void SCAppPreferencesDialogController::ChooseDefaultTemplate() {
    const std::string path = TemplateChooser()(this, "Default template:", S(mDefaultTemplate->text()));
    if (path.empty())
        return;
    std::string error;
    // The form takes the template at this point, so Collect has nothing to do for it. After a
    // refusal the field still shows the earlier one.
    if (!mForm.ChooseDefaultTemplate(path, error)) {
        ShowAlert(error, std::string(), 0);
        return;
    }
    mDefaultTemplate->setText(Q(path));
}

// Unlike the other two choosers, this one does not ask the form. The path waits in the field until
// Collect reads it.
void SCAppPreferencesDialogController::ChooseDictionaryFolder() {
    const std::string path = FolderChooser()(this, "Dictionary folder:", S(mDictionaryFolder->text()));
    if (!path.empty())
        mDictionaryFolder->setText(Q(path));
}

void SCAppPreferencesDialogController::AddCorrection() {
    const int before = mForm.GetAutocorrectionCount();
    const SVAppPreferencesForm::Cell cell = mForm.PressAdd();
    // PressAdd may answer a cell without adding a row, so the count before and after tells which
    // it was. Announcing a row that was not added would leave the view with one more row than the
    // form.
    if (mForm.GetAutocorrectionCount() != before) {
        mAutocorrectModel->Inserted(cell.row);
    }
    // From here on both cases are alike: the cell the form answered is selected, scrolled into
    // view and opened for typing. The view must have heard of a new row by now, or it could not
    // show the cell.
    const QModelIndex index = mAutocorrectModel->index(cell.row, cell.column);
    mAutocorrections->selectRow(cell.row);
    mAutocorrections->scrollTo(index);
    mAutocorrections->setCurrentIndex(index);
    mAutocorrections->edit(index);
}

void SCAppPreferencesDialogController::RemoveCorrection() {
    const QModelIndex current = mAutocorrections->currentIndex();
    // With no current cell there is nothing to remove. That is also the state just after a
    // removal, since Reload clears the current cell.
    if (!current.isValid())
        return;
    // The form drops the row first; the reset then makes the view read the shorter list.
    mForm.RemoveRow(current.row());
    mAutocorrectModel->Reload();
}

bool SCAppPreferencesDialogController::Confirm() {
    // A cell still being edited ends first.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    Collect();
    std::string message;
    // On a refusal the form explains why in message, and the collected values stay in it, so the
    // user can correct one entry and press OK again.
    if (!mForm.Save(message)) {
        ShowAlert(message, std::string(), 0);
        return false;
    }
    // Comes after the save because the appearance mode is among the values just written. It does
    // not run after a refusal.
    sv::ui::InitSystemAppearance();
    return true;
}

void SCAppPreferencesDialogController::accept() {
    // When Confirm answers false, QDialog::accept is not called, so the window stays open and the
    // modal loop goes on.
    if (Confirm())
        QDialog::accept();
}
