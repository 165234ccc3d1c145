/*
 * Builds the palette window with the Find and Go To tabs and keeps its widgets in step with mData,
 * the values both tabs work on. Control runs both ways: a user's edit arrives through the signals
 * wired in Connect and is stored in mData, while the setters store a value and then write it to
 * the widget. Either way dataChanged is emitted. Searching and jumping are passed on, to the
 * dialog pages behind FindPage and GotoPage and to mFinders. While code fills widgets it raises
 * mFilling, so that most of the resulting signals are not taken for user edits. The dialog may be
 * absent, so its pages are tested for null before use.
 */
#include "ui/find/SCFindController.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/find/SVFindDialog.h"
#include "model/find/SVGotoDialog.h"
#include "platform/views/SCNSWindowNoContextMenuDelegate.h"
#include "platform/windows/SCNSWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

std::string ToStd(const QString& text) { return text.toStdString(); }

// Auto-default is off so that a button does not become the default by taking the focus; the
// default is chosen explicitly, in BuildFindTab and UpdateDefaultButton.
QPushButton* PanelButton(const char* title, const char* name, QWidget& parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), &parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
}

QComboBox* HistoryField(const char* name, QWidget& parent) {
    auto* field = new QComboBox(&parent);
    field->setObjectName(QString::fromUtf8(name));
    field->setEditable(true);
    // The histories are the controller's: Return searches, it adds nothing by itself.
    field->setInsertPolicy(QComboBox::NoInsert);
    // A width hint of 24 characters, so the field does not shrink to fit a short or empty history;
    // longer text can still be typed.
    field->setMinimumContentsLength(24);
    return field;
}

QCheckBox* PanelBox(const char* title, const char* name, QWidget& parent) {
    auto* box = new QCheckBox(QString::fromUtf8(title), &parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

// Removes the text from the history and puts it first.
void MoveToTop(QComboBox& history, const std::string& text) {
    // An empty search text is never recorded.
    if (text.empty())
        return;
    const QString entry = ToQ(text);
    // Taken before the entries change, because removing the current entry or resetting the index
    // also changes the text in the edit line.
    const QString edited = history.currentText();
    // Runs from the end so that a removal does not shift the entries still to be checked. With
    // "dog", "cat" and the text "cat", index 1 is removed, index 0 stays, and the insertion gives
    // "cat", "dog". The comparison is case-sensitive, so "Cat" and "cat" are separate entries.
    for (int i = history.count() - 1; i >= 0; --i)
        if (history.itemText(i) == entry)
            history.removeItem(i);
    history.insertItem(0, entry);
    // No entry stays current, which empties the edit line; setEditText then restores what the
    // writer had typed. The find and replace fields send these passing texts to mData as well, and
    // the last one leaves it equal to the restored text.
    history.setCurrentIndex(-1);
    history.setEditText(edited);
}

// The entries in display order, which for a history kept by MoveToTop is the latest first.
std::vector<std::string> Items(const QComboBox& history) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(history.count()));
    for (int i = 0; i < history.count(); ++i)
        items.push_back(ToStd(history.itemText(i)));
    return items;
}

// Replaces the entries of an editable field and keeps what it shows.
void Refill(QComboBox& field, const std::vector<std::string>& entries) {
    const QString shown = field.currentText();
    field.clear();
    for (const std::string& entry : entries)
        field.addItem(ToQ(entry));
    // Qt makes the first entry added to an empty combo box current and shows it, so the choice is
    // undone here. Otherwise filling with "1", "2", "3" would replace a typed "2" by "1".
    field.setCurrentIndex(-1);
    field.setEditText(shown);
}

// False both without a display manager and without a front document.
bool FrontHasDocument() {
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    return display && display->GetFrontDocument();
}

} // namespace

// The order matters: the tabs are built before Connect, which uses their widgets, and mWindow
// exists before the event filter is installed on it. The first tab selection happens before
// Connect and so does not reach mData. The window starts with its find and Go To controls
// disabled, until EnableButtons and SetTextPaneActive are called with true.
SCFindController::SCFindController() {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FindPanel"));
    window->setWindowTitle(QString::fromUtf8(kWindowName));
    auto* layout = new QVBoxLayout(window.get());
    mTabs = new QTabWidget(window.get());
    mTabs->setObjectName(QStringLiteral("tabView"));
    mTabs->addTab(BuildFindTab(), QStringLiteral("Find"));
    mTabs->addTab(BuildGotoTab(), QStringLiteral("Go To"));
    layout->addWidget(mTabs);
    mNoContextMenu = new SCNSWindowNoContextMenuDelegate(this);
    mNoContextMenu->Attach(*window);
    mWindow = std::make_unique<SCNSWindow>(kWindowName, std::move(window), SCNSWindow::Kind::kPalette);
    mWindow->GetWindow()->installEventFilter(this);
    Connect();
    SetGoToKinds(SVGotoDialog::BuildKindList());
    EnableButtons(false);
    SetTextPaneActive(false);
    SVNotificationCenter::GetInstance().AddObserver(this, kActiveDocumentChanged);
}

SCFindController::~SCFindController() {
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    // The filter goes first so that closing events of the window no longer reach this object.
    mWindow->GetWindow()->removeEventFilter(this);
    // Destroys the widgets here, while the members their signal handlers use, such as mData, are
    // still alive; members are destroyed only after this body ends.
    mWindow.reset();
}

// Creates the tab without a parent; addTab in the constructor hands it to the tab widget, which
// then owns it along with its children.
QWidget* SCFindController::BuildFindTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    mFindField = HistoryField("findField", *tab);
    mReplaceField = HistoryField("replaceField", *tab);
    grid->addWidget(new QLabel(QStringLiteral("Find:"), tab), 0, 0);
    grid->addWidget(mFindField, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Replace with:"), tab), 1, 0);
    grid->addWidget(mReplaceField, 1, 1, 1, 2);
    mMatchCase = PanelBox("Match case", "matchCase", *tab);
    mWholeWords = PanelBox("Whole words", "wholeWords", *tab);
    mBackwards = PanelBox("Find backwards", "findBackwards", *tab);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(mMatchCase);
    boxes->addWidget(mWholeWords);
    boxes->addWidget(mBackwards);
    boxes->addStretch();
    grid->addLayout(boxes, 2, 0, 1, 2);
    mElements = new QTableWidget(0, 1, tab);
    mElements->setObjectName(QStringLiteral("elements"));
    mElements->setHorizontalHeaderLabels({QStringLiteral("Search in")});
    mElements->horizontalHeader()->setStretchLastSection(true);
    mElements->verticalHeader()->hide();
    // The rows can be neither edited nor selected, so the check box is what the writer can change
    // in them.
    mElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mElements->setSelectionMode(QAbstractItemView::NoSelection);
    auto* elements = new QVBoxLayout;
    elements->addWidget(mElements);
    auto* elementButtons = new QHBoxLayout;
    mSelectAllButton = PanelButton("Select All", "selectAllButton", *tab);
    mDeselectAllButton = PanelButton("Deselect All", "deselectAllButton", *tab);
    elementButtons->addWidget(mSelectAllButton);
    elementButtons->addWidget(mDeselectAllButton);
    elements->addLayout(elementButtons);
    grid->addLayout(elements, 2, 2);
    mResult = new QLabel(tab);
    mResult->setObjectName(QStringLiteral("result"));
    grid->addWidget(mResult, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    mReplaceAllButton = PanelButton("Replace All", "replaceAllButton", *tab);
    mReplaceButton = PanelButton("Replace", "replaceButton", *tab);
    mFindButton = PanelButton("Find", "findButton", *tab);
    mFindButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(mReplaceAllButton);
    buttons->addWidget(mReplaceButton);
    buttons->addWidget(mFindButton);
    grid->addLayout(buttons, 4, 0, 1, 3);
    return tab;
}

// Builds the stack with one page per kind, added in the order of the kind numbers. SetGoToType
// relies on this when it uses the kind as the stack index. Page, scene and paragraph get typed
// entries; the other kinds get a table, stored with its model under the kind's number.
QWidget* SCFindController::BuildGotoTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* kindRow = new QHBoxLayout;
    mGoToKind = new QComboBox(tab);
    mGoToKind->setObjectName(QStringLiteral("goToTypeCombo"));
    kindRow->addWidget(new QLabel(QStringLiteral("Go to:"), tab));
    kindRow->addWidget(mGoToKind, 1);
    layout->addLayout(kindRow);
    mGoToStack = new QStackedWidget(tab);
    // Page and scene: a typed entry over the front script's labels or numbers.
    mPageField = HistoryField("goToPageField", *tab);
    mSceneField = HistoryField("goToSceneField", *tab);
    auto* paragraph = new QWidget(tab);
    auto* paragraphLayout = new QGridLayout(paragraph);
    mParElement = new QComboBox(paragraph);
    mParElement->setObjectName(QStringLiteral("elementsCombo"));
    mParStart = new QLineEdit(paragraph);
    mParStart->setObjectName(QStringLiteral("goToParStart"));
    paragraphLayout->addWidget(new QLabel(QStringLiteral("Element:"), paragraph), 0, 0);
    paragraphLayout->addWidget(mParElement, 0, 1);
    paragraphLayout->addWidget(new QLabel(QStringLiteral("Starting with:"), paragraph), 1, 0);
    paragraphLayout->addWidget(mParStart, 1, 1);
    paragraphLayout->setRowStretch(2, 1);
    // Wraps a single field in a page with a stretch below it, so the field stays at the top
    // instead of being centred in the stack's height.
    const auto entry = [tab](QWidget* field) {
        auto* page = new QWidget(tab);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(field);
        pageLayout->addStretch();
        return page;
    };
    // A new kind without a case of its own falls to the default branch and gets a list page.
    // Skipping a kind here would shift the later pages away from their numbers.
    for (int kind = 0; kind < SVGotoDialog::kKindCount; ++kind) {
        switch (kind) {
        case SVGotoDialog::kPage:
            mGoToStack->addWidget(entry(mPageField));
            break;
        case SVGotoDialog::kScene:
            mGoToStack->addWidget(entry(mSceneField));
            break;
        case SVGotoDialog::kParagraph:
            mGoToStack->addWidget(paragraph);
            break;
        default: {
            // The controller is the model's parent, since setModel does not take ownership. The
            // model therefore outlives its table, which goes with the window.
            auto* model = new QStandardItemModel(0, 1, this);
            model->setHorizontalHeaderLabels({QString::fromUtf8(SVGotoDialog::kKindNames[static_cast<std::size_t>(kind)])});
            auto* table = new QTableView(tab);
            table->setObjectName(QStringLiteral("goToList%1").arg(kind));
            // Must come before Connect: setModel gives the view a new selection model, and Connect
            // attaches to that one. Setting another model later would lose the connection that
            // updates the Go button.
            table->setModel(model);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->setSelectionMode(QAbstractItemView::SingleSelection);
            table->horizontalHeader()->setStretchLastSection(true);
            table->verticalHeader()->hide();
            mLists[static_cast<std::size_t>(kind)] = table;
            mListModels[static_cast<std::size_t>(kind)] = model;
            mGoToStack->addWidget(table);
            break;
        }
        }
    }
    layout->addWidget(mGoToStack, 1);
    auto* buttons = new QHBoxLayout;
    mPreviousButton = PanelButton("Previous", "previousButton", *tab);
    mNextButton = PanelButton("Next", "nextButton", *tab);
    mGoButton = PanelButton("Go", "goButton", *tab);
    buttons->addStretch();
    buttons->addWidget(mPreviousButton);
    buttons->addWidget(mNextButton);
    buttons->addWidget(mGoButton);
    layout->addLayout(buttons);
    return tab;
}

// Handlers that could start a circle are stopped in one of two ways: they test mFilling, or the
// setter they call changes nothing in a widget that already shows the value, so Qt sends no second
// signal.
void SCFindController::Connect() {
    connect(mFindButton, &QPushButton::clicked, this, [this] { Find(); });
    connect(mReplaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    connect(mReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(mSelectAllButton, &QPushButton::clicked, this, [this] { SelectAll(); });
    connect(mDeselectAllButton, &QPushButton::clicked, this, [this] { DeselectAll(); });
    // Stores the text directly instead of calling SetFindText, as the field already shows it. When
    // SetFindText changes the field, this handler runs inside it, so dataChanged is emitted twice
    // for one call.
    connect(mFindField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        mData.findText = ToStd(text);
        Changed();
    });
    connect(mReplaceField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        mData.replaceText = ToStd(text);
        Changed();
    });
    connect(mFindField->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Find does not test whether searching is allowed, so the button's state is checked before
        // Return starts one.
        if (mFindButton->isEnabled())
            Find();
    });
    connect(mMatchCase, &QCheckBox::toggled, this, [this](bool on) { SetMatchCase(on); });
    connect(mWholeWords, &QCheckBox::toggled, this, [this](bool on) { SetWholeWords(on); });
    connect(mBackwards, &QCheckBox::toggled, this, [this](bool on) { SetFindBackwards(on); });
    // Qt reports an item change for each row that is filled in. Without the test, SetElementRows
    // would have the page read a half-filled table.
    connect(mElements, &QTableWidget::itemChanged, this, [this] {
        if (!mFilling)
            ElementRowsEdited();
    });
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int tab) {
        mData.findGoToTab = tab;
        Changed();
    });

    // The index is -1 when the box is emptied, which is not a kind.
    connect(mGoToKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        if (!mFilling && kind >= 0)
            SetGoToType(kind);
    });
    connect(mPageField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!mFilling)
            SetGoToPage(ToStd(text));
    });
    connect(mSceneField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!mFilling)
            SetGoToScene(ToStd(text));
    });
    connect(mParStart, &QLineEdit::textChanged, this, [this](const QString& text) {
        mData.goToParStart = ToStd(text);
        Changed();
    });
    // This handler does not test mFilling, which is why SetElements blocks the box's signals while
    // it refills it.
    connect(mParElement, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        mData.goToParElement = ToStd(text);
        Changed();
    });
    for (QComboBox* field : {mPageField, mSceneField})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            // Return jumps to the typed label when that is possible, and otherwise moves on to the
            // next item of the kind.
            if (mGoButton->isEnabled())
                Go();
            else if (mNextButton->isEnabled())
                Next();
        });
    for (int kind = 0; kind < SVGotoDialog::kKindCount; ++kind) {
        QTableView* table = mLists[static_cast<std::size_t>(kind)];
        // The kinds with a typed entry have no table.
        if (!table)
            continue;
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateCanGo(); });
        connect(table, &QTableView::doubleClicked, this, [this] {
            if (CanGo())
                Go();
        });
    }
    connect(mGoButton, &QPushButton::clicked, this, [this] { Go(); });
    connect(mNextButton, &QPushButton::clicked, this, [this] { Next(); });
    connect(mPreviousButton, &QPushButton::clicked, this, [this] { Previous(); });
    // Coming back to the program shows the find text it holds.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && mFindField->currentText() != ToQ(mData.findText))
            mFindField->setEditText(ToQ(mData.findText));
    });
}

// Null until the controller has a dialog; callers then skip the page's part and still update their
// own widgets.
SVFindReplaceDialog* SCFindController::FindPage() const {
    return mFindDialog ? mFindDialog->GetFindReplaceDialog() : nullptr;
}

SVGotoDialog* SCFindController::GotoPage() const { return mFindDialog ? mFindDialog->GetGotoDialog() : nullptr; }

void SCFindController::Changed() { Q_EMIT dataChanged(); }

void SCFindController::Notify(const SVNotification& notification) {
    if (notification.GetName() != kActiveDocumentChanged)
        return;
    // The find state belongs to the document that was in front, so it is dropped on every change
    // of document. The paragraph element is cleared only when no document is left.
    mFindReplace.Reset();
    if (!FrontHasDocument())
        SetGoToParElement(std::string());
}

// ---- the Find tab ------------------------------------------------------------------------------

void SCFindController::SetFindText(const std::string& text) {
    // The field is written only when it differs, so a text that came from typing does not move the
    // writer's caret.
    mData.findText = text;
    if (mFindField->currentText() != ToQ(text))
        mFindField->setEditText(ToQ(text));
    Changed();
}

void SCFindController::SetReplaceText(const std::string& text) {
    mData.replaceText = text;
    if (mReplaceField->currentText() != ToQ(text))
        mReplaceField->setEditText(ToQ(text));
    Changed();
}

// Also the handler of the box's own signal. Setting a box to the state it has sends no signal, so
// the circle ends after one nested call.
void SCFindController::SetMatchCase(bool on) {
    mData.matchCase = on;
    mMatchCase->setChecked(on);
    Changed();
}

void SCFindController::SetWholeWords(bool on) {
    mData.wholeWords = on;
    mWholeWords->setChecked(on);
    Changed();
}

void SCFindController::SetFindBackwards(bool on) {
    mData.findBackwards = on;
    mBackwards->setChecked(on);
    Changed();
}

void SCFindController::SetupFindReplace() {
    mFindReplace.Reset();
    mFinders.Reset();
}

void SCFindController::AddToFindHistory(const std::string& text) { MoveToTop(*mFindField, text); }

void SCFindController::AddToReplaceHistory(const std::string& text) { MoveToTop(*mReplaceField, text); }

std::vector<std::string> SCFindController::GetFindHistory() const { return Items(*mFindField); }

std::vector<std::string> SCFindController::GetReplaceHistory() const { return Items(*mReplaceField); }

// Used when the panel is called up for a search: the elements are brought up to date, the old find
// text is selected so that typing replaces it, and the result of the previous search is cleared.
void SCFindController::SelectFind() {
    mTabs->setCurrentIndex(kFindTab);
    if (SVFindReplaceDialog* page = FindPage())
        page->UpdateElements();
    mFindField->setFocus(Qt::OtherFocusReason);
    mFindField->lineEdit()->selectAll();
    SetResultsLabel(std::string());
}

void SCFindController::SetResultsLabel(const std::string& text) {
    mData.result = text;
    mResult->setText(ToQ(text));
    Changed();
}

void SCFindController::EnableButtons(bool enable) {
    mIsTextPane = enable;
    for (QPushButton* button : {mFindButton, mReplaceButton, mReplaceAllButton})
        button->setEnabled(enable);
    Changed();
}

void SCFindController::Find() {
    // Brings mData up to what the fields show before the page runs, here and in the two replace
    // methods.
    TakeFieldTexts();
    if (SVFindReplaceDialog* page = FindPage())
        page->Find();
}

void SCFindController::Replace() {
    TakeFieldTexts();
    if (SVFindReplaceDialog* page = FindPage())
        page->Replace();
}

void SCFindController::ReplaceAll() {
    TakeFieldTexts();
    if (SVFindReplaceDialog* page = FindPage())
        page->ReplaceAll();
}

// Changes all rows on a copy and writes them back under mFilling, so the page reads the elements
// once at the end and not once per row.
void SCFindController::SelectAll() {
    std::vector<ElementRow> rows = GetElementRows();
    for (ElementRow& row : rows)
        row.find = true;
    SetElementRows(rows);
    ElementRowsEdited();
}

void SCFindController::DeselectAll() {
    std::vector<ElementRow> rows = GetElementRows();
    for (ElementRow& row : rows)
        row.find = false;
    SetElementRows(rows);
    ElementRowsEdited();
}

std::vector<SCFindController::ElementRow> SCFindController::GetElementRows() const {
    std::vector<ElementRow> rows;
    rows.reserve(static_cast<std::size_t>(mElements->rowCount()));
    for (int i = 0; i < mElements->rowCount(); ++i) {
        const QTableWidgetItem* item = mElements->item(i, 0);
        // A row without an item is left out, so the result can be shorter than the table.
        if (item)
            rows.push_back({ToStd(item->text()), item->checkState() == Qt::Checked});
    }
    return rows;
}

void SCFindController::SetElementRows(const std::vector<ElementRow>& rows) {
    // The rollback restores the previous value and not plain false, so a fill inside another fill
    // does not end the outer one early.
    const QScopedValueRollback<bool> filling(mFilling, true);
    mElements->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTableWidgetItem(ToQ(rows[i].description));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(rows[i].find ? Qt::Checked : Qt::Unchecked);
        // The table takes ownership of the new item and deletes the one it replaces.
        mElements->setItem(static_cast<int>(i), 0, item);
    }
}

void SCFindController::ElementRowsEdited() {
    if (SVFindReplaceDialog* page = FindPage())
        page->ReadElements();
}

// Copies without emitting dataChanged; a caller that needs the signal sends it, as eventFilter
// does.
void SCFindController::TakeFieldTexts() {
    if (mFindField->currentText() != ToQ(mData.findText))
        mData.findText = ToStd(mFindField->currentText());
    if (mReplaceField->currentText() != ToQ(mData.replaceText))
        mData.replaceText = ToStd(mReplaceField->currentText());
}

// ---- the Go To tab -----------------------------------------------------------------------------

void SCFindController::SelectGoto() {
    mTabs->setCurrentIndex(kGotoTab);
    if (SVGotoDialog* page = GotoPage()) {
        page->RefreshLists();
        page->UpdateTextPaneState();
    }
    // Runs after the refresh, so the Go button is judged by the new lists.
    UpdateCanGo();
}

void SCFindController::SelectGotoPane(int kind) {
    mTabs->setCurrentIndex(kGotoTab);
    SetGoToType(kind);
}

// Also the handler of the kind box. A number outside the kinds is ignored and leaves the current
// kind in place.
void SCFindController::SetGoToType(int kind, bool refreshLists) {
    if (kind < 0 || kind >= SVGotoDialog::kKindCount)
        return;
    mData.goToType = kind;
    // The kind box may hold fewer names than there are kinds, for instance before it is filled.
    // The kind is stored anyway, and SetGoToKinds selects it once the names are there.
    if (mGoToKind->currentIndex() != kind && kind < mGoToKind->count()) {
        // Without this the box's signal would call SetGoToType again, with the default for
        // refreshLists instead of the caller's choice.
        const QScopedValueRollback<bool> filling(mFilling, true);
        mGoToKind->setCurrentIndex(kind);
    }
    mGoToStack->setCurrentIndex(kind);
    GotoValuesChanged(refreshLists);
}

void SCFindController::SetGoToPage(const std::string& label) { SetGoToEntry(*mPageField, mData.goToPage, label); }

void SCFindController::SetGoToScene(const std::string& number) { SetGoToEntry(*mSceneField, mData.goToScene, number); }

// Shared by page and scene; value is the matching member of mData. It is stored before the field
// is touched, and mFilling keeps the field's signal from starting a second refresh.
void SCFindController::SetGoToEntry(QComboBox& field, std::string& value, const std::string& text) {
    value = text;
    if (field.currentText() != ToQ(text)) {
        const QScopedValueRollback<bool> filling(mFilling, true);
        field.setEditText(ToQ(text));
    }
    GotoValuesChanged(true);
}

void SCFindController::SetGoToParStart(const std::string& text) {
    mParStart->setText(ToQ(text));
    // Setting a text the field already shows sends no signal, so the value is stored here as well.
    mData.goToParStart = text;
}

void SCFindController::SetGoToParElement(const std::string& element) {
    // An empty name, or one that is not in the box, gives index -1. The value is then read back
    // from the box, so asking for an element the list lacks stores an empty text and not the
    // unknown name.
    mParElement->setCurrentIndex(element.empty() ? -1 : mParElement->findText(ToQ(element)));
    mData.goToParElement = ToStd(mParElement->currentText());
    Changed();
}

void SCFindController::SelectGotoRow(int row) {
    QTableView* table = ListOf(mData.goToType);
    if (!table)
        return;
    // A row outside the list clears the selection: with 3 rows, 0 to 2 select and -1 or 3 clear.
    if (row < 0 || row >= table->model()->rowCount())
        table->clearSelection();
    else
        table->selectRow(row);
    UpdateCanGo();
}

void SCFindController::GotoValuesChanged(bool refreshLists) {
    UpdateCanGo();
    if (refreshLists)
        if (SVGotoDialog* page = GotoPage())
            page->RefreshLists();
    Changed();
}

// Null for a number outside the kinds and for the kinds with a typed entry.
QTableView* SCFindController::ListOf(int kind) const {
    return kind >= 0 && kind < SVGotoDialog::kKindCount ? mLists[static_cast<std::size_t>(kind)] : nullptr;
}

// A snapshot of the whole tab for mFinders. The chosen row is passed as its text, not its
// position, so two rows with the same text cannot be told apart; it stays empty when nothing is
// selected.
SVGotoValues SCFindController::GetGotoValues() const {
    SVGotoValues values;
    values.kind = mData.goToType;
    values.page = mData.goToPage;
    values.scene = mData.goToScene;
    values.paragraphStart = mData.goToParStart;
    values.paragraphElement = mData.goToParElement;
    if (const QTableView* table = ListOf(mData.goToType)) {
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            values.selectedRow = ToStd(selected.front().data().toString());
    }
    return values;
}

bool SCFindController::CanGo() const { return mFinders.CanGo(GetGotoValues()); }

// Keeps the answer in mCanGo, which SetTextPaneActive combines with the pane's state without
// asking the finders again. Call it after any change of kind, entry, list or selection.
void SCFindController::UpdateCanGo() {
    mCanGo = CanGo();
    mGoButton->setEnabled(mCanGo && mData.isTextPaneActive);
    if (SVGotoDialog* page = GotoPage())
        page->UpdateTextPaneState();
}

void SCFindController::Go() {
    // Asked afresh instead of relying on mCanGo, since Go is also reached by ways other than its
    // button.
    if (!CanGo())
        return;
    mFinders.Go(GetGotoValues(), mFindReplace.GetPane());
}

// Next and Previous do not need CanGo: stepping depends on a valid kind, not on a complete entry.
void SCFindController::NextWithDirection(int direction) {
    if (mData.goToType < 0 || mData.goToType >= SVGotoDialog::kKindCount)
        return;
    mFinders.Step(GetGotoValues(), direction, mFindReplace.GetPane());
}

void SCFindController::SetGoToKinds(const std::vector<std::string>& names) {
    const QScopedValueRollback<bool> filling(mFilling, true);
    bool same = static_cast<int>(names.size()) == mGoToKind->count();
    // The test of same comes first, so names is not indexed when the counts differ. With equal
    // names the box is left untouched and does not flicker or lose its place.
    for (int i = 0; same && i < mGoToKind->count(); ++i)
        same = mGoToKind->itemText(i) == ToQ(names[static_cast<std::size_t>(i)]);
    if (!same) {
        mGoToKind->clear();
        for (const std::string& name : names)
            mGoToKind->addItem(ToQ(name));
    }
    // Refilling makes the first name current, so the stored kind is selected again. mFilling has
    // kept mData.goToType unchanged meanwhile.
    if (mData.goToType < mGoToKind->count())
        mGoToKind->setCurrentIndex(mData.goToType);
}

void SCFindController::SetPages(const std::vector<std::string>& labels) {
    // Refill passes through an empty text; unguarded, the field's handler would store it as the
    // page and ask for the lists again.
    const QScopedValueRollback<bool> filling(mFilling, true);
    Refill(*mPageField, labels);
}

void SCFindController::SetScenes(const std::vector<std::string>& numbers) {
    const QScopedValueRollback<bool> filling(mFilling, true);
    Refill(*mSceneField, numbers);
}

void SCFindController::SetElements(const std::vector<std::string>& names) {
    // Copied first, because SetGoToParElement overwrites the stored value. An element that is
    // still in the new list stays chosen; one that is gone leaves the box without a choice.
    const std::string chosen = mData.goToParElement;
    {
        const QScopedValueRollback<bool> filling(mFilling, true);
        // The box's handler would otherwise store an empty text on clear and then the first name
        // added. The block ends before SetGoToParElement, so that call's change is signalled as
        // usual.
        const QSignalBlocker blocker(mParElement);
        mParElement->clear();
        for (const std::string& name : names)
            mParElement->addItem(ToQ(name));
    }
    SetGoToParElement(chosen);
}

void SCFindController::SetList(int kind, const std::vector<std::string>& rows) {
    QStandardItemModel* model = kind >= 0 && kind < SVGotoDialog::kKindCount ? mListModels[static_cast<std::size_t>(kind)] : nullptr;
    if (!model)
        return;
    // Removing the rows keeps the column's header, which clear() would drop. The selection goes
    // with the rows, hence UpdateCanGo at the end.
    model->removeRows(0, model->rowCount());
    for (const std::string& row : rows) {
        auto* item = new QStandardItem(ToQ(row));
        item->setEditable(false);
        model->appendRow(item);
    }
    UpdateCanGo();
}

std::vector<std::string> SCFindController::GetListRows(int kind) const {
    std::vector<std::string> rows;
    switch (kind) {
    case SVGotoDialog::kPage:
        return Items(*mPageField);
    case SVGotoDialog::kScene:
        return Items(*mSceneField);
    case SVGotoDialog::kParagraph:
        return Items(*mParElement);
    default:
        break;
    }
    if (const QStandardItemModel* model =
            kind >= 0 && kind < SVGotoDialog::kKindCount ? mListModels[static_cast<std::size_t>(kind)] : nullptr)
        for (int i = 0; i < model->rowCount(); ++i)
            rows.push_back(ToStd(model->item(i)->text()));
    return rows;
}

// The Go button needs two things, an active text pane and values that can be reached; Next,
// Previous and the entries need just the pane. Disabling the stack disables the fields and tables
// in it.
void SCFindController::SetTextPaneActive(bool active) {
    mData.isTextPaneActive = active;
    // The list type is spelled out because the controls have different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{mGoToKind, mGoToStack, mNextButton, mPreviousButton})
        control->setEnabled(active);
    mGoButton->setEnabled(mCanGo && active);
    // Must follow the line that sets the Go button, whose state it reads.
    UpdateDefaultButton();
    Changed();
}

// Makes exactly one of the two buttons the default: Go when it is enabled, otherwise Next.
void SCFindController::UpdateDefaultButton() {
    const bool go = mGoButton->isEnabled();
    mGoButton->setDefault(go);
    mNextButton->setDefault(!go);
}

bool SCFindController::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the window keeps what the fields show as the program's find and replace texts.
    if (mWindow && watched == mWindow->GetWindow() && event->type() == QEvent::WindowDeactivate) {
        TakeFieldTexts();
        Changed();
    }
    // The base class returns false, so the deactivation still reaches the window.
    return QObject::eventFilter(watched, event);
}
