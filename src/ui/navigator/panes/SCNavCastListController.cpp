/*
 * Builds the cast-list pane and carries data between its widgets and the pane model it inherits
 * from. A refresh splits the scene's cast into the two table sources, runs the model's own refresh
 * and then selects the current character again. In the other direction, button clicks, selection
 * changes and the end of arc beat editing call the model's methods, which work on the widgets
 * through the overrides here. Selection and rows, as the model sees them, concern the non-speaking
 * table alone.
 */
#include "ui/navigator/panes/SCNavCastListController.h"

#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCSceneSummaryEditView.h"
#include "ui/navigator/panes/SCCastListPaneIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// A table whose rows go into editing only where the pane allows it (a non-speaking character of
// the scene).
class CastListTable : public QTableView {
public:
    using EditRule = std::function<bool(int row)>;
    CastListTable(QWidget* parent, EditRule rule) : QTableView(parent), mRule(std::move(rule)) {}

protected:
    // Both the edit triggers and a call of edit(index) from code pass through this override, so
    // the rule holds for either. With an empty rule the decision is left to QTableView.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (index.isValid() && mRule && !mRule(index.row()))
            return false;
        return QTableView::edit(index, trigger, event);
    }

private:
    EditRule mRule;
};

// Gives a table its header, source and behaviour. The speaking flag picks the picture and switches
// off the edit triggers; the other table opens its editor on a double click or the edit key.
QTableView* PrepareTable(QTableView* table, SCCastListTableViewController* source, const char* name, bool speaking)
{
    table->setObjectName(QString::fromUtf8(name));
    auto* header = new SCNoClickTableHeaderView(table);
    header->SetPicture(speaking ? sv::ui::castlist::SpeakingCharImage() : sv::ui::castlist::NonSpeakingCharImage());
    table->setHorizontalHeader(header);
    table->setModel(source);
    header->setStretchLastSection(true);
    // A resize mode can be set only for a section that exists, so the model, which supplies the
    // column, must be in place by now.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(speaking ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->setDragEnabled(false);
    table->setAcceptDrops(false);
    table->setShowGrid(false);
    return table;
}

} // namespace

void SCNoClickTableHeaderView::SetPicture(QImage picture)
{
    mPicture = std::move(picture);
    // The size hint depends on the picture's height, so the layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

QSize SCNoClickTableHeaderView::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    // Leaves two pixels above and below the picture: one of 16 pixels needs a header at least 20
    // high.
    hint.setHeight(std::max(hint.height(), mPicture.height() + 4));
    return hint;
}

void SCNoClickTableHeaderView::paintEvent(QPaintEvent* event)
{
    // The base paints first; otherwise the sections would cover the picture. In a header 28 high,
    // a picture of 16 starts at y = (28 - 16) / 2 = 6.
    QHeaderView::paintEvent(event);
    if (mPicture.isNull())
        return;
    QPainter painter(viewport());
    painter.drawImage(QPoint(kPictureInset, (viewport()->height() - mPicture.height()) / 2), mPicture);
}

// The three mouse handlers accept the event without calling QHeaderView, so no section is pressed,
// sorted or resized, and the event does not travel on to the parent.
void SCNoClickTableHeaderView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void SCNoClickTableHeaderView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void SCNoClickTableHeaderView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

SCNavCastListController::SCNavCastListController() : mCastListView(new QWidget)
{
    AdoptTopLevel(mCastListView);
    // The refresh fills the sources and selects in the tables, so Build has to run before it.
    Build();
    RefreshData();
}

SCNavCastListController::~SCNavCastListController()
{
    // The controls go first: an editor or the arc beat losing the focus saves into this pane.
    delete mCastListView;
}

void SCNavCastListController::Build()
{
    mCastListView->setObjectName(QStringLiteral("NavCastListPanel"));
    mCastListView->setAutoFillBackground(true);
    mHeadingTextField = new QLineEdit(mCastListView);
    mHeadingTextField->setObjectName(QStringLiteral("headingTextField"));
    mHeadingTextField->setReadOnly(true);
    mHeadingTextField->setFrame(false);
    mCastListTable = new QWidget(mCastListView);
    mSpeakingSource = new SCCastListTableViewController(
        {QString::fromUtf8(SCCastListTableViewController::kSpeakingTitle)}, mCastListTable);
    mNonSpeakingSource = new SCCastListTableViewController(
        {QString::fromUtf8(SCCastListTableViewController::kNonSpeakingTitle)}, mCastListTable);
    mSpeakingCastList = PrepareTable(new CastListTable(mCastListTable, {}), mSpeakingSource, "speakingCastList", true);
    // The rule looks up the name at the moment of editing, so it follows the source's current
    // rows. A row may be edited exactly when the model says its character can be removed.
    mNonSpeakingCastList = PrepareTable(
        new CastListTable(mCastListTable, [this](int row) { return CanRemoveCharacter(GetStringAtRow(row)); }),
        mNonSpeakingSource, "nonSpeakingCastList", false);
    mAddButton = new QToolButton(mCastListView);
    mAddButton->setText(QStringLiteral("+"));
    mAddButton->setObjectName(QStringLiteral("addButton"));
    mRemoveButton = new QToolButton(mCastListView);
    mRemoveButton->setText(QStringLiteral("-"));
    mRemoveButton->setObjectName(QStringLiteral("removeButton"));
    mCharacterArcBeatTextView = new SCSceneSummaryEditView(mCastListView);
    mCharacterArcBeatTextView->setObjectName(QStringLiteral("characterArcBeatTextView"));
    mCharacterArcBeatTextView->setMinimumHeight(40);

    auto* tables = new QHBoxLayout(mCastListTable);
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(mSpeakingCastList);
    tables->addWidget(mNonSpeakingCastList);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mAddButton);
    buttons->addWidget(mRemoveButton);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(mCastListView);
    column->addWidget(mHeadingTextField);
    column->addWidget(mCastListTable, 1);
    column->addLayout(buttons);
    column->addWidget(mCharacterArcBeatTextView);

    mNonSpeakingSource->SetRowMovedHandler({});
    // The selection model comes with setModel, called in PrepareTable. Giving the table another
    // model later would replace it and lose this connection.
    QObject::connect(mNonSpeakingCastList->selectionModel(), &QItemSelectionModel::selectionChanged, mCastListView,
                     [this] { UpdateRemoveButton(); });
    QObject::connect(mAddButton, &QToolButton::clicked, mCastListView, [this] { ClickAddButton(); });
    QObject::connect(mRemoveButton, &QToolButton::clicked, mCastListView, [this] { ClickRemoveButton(); });
    QObject::connect(mCharacterArcBeatTextView, &SCSceneSummaryEditView::editingFinished, mCastListView,
                     [this] { SaveEverything(); });
}

// Deals the scene's cast out to the two tables, keeping its order within each. With Ann speaking,
// Bob silent and Cy speaking, the first source gets Ann and Cy, the second Bob. Names and the
// speaking flag are copied; the text argument is passed empty.
void SCNavCastListController::SetCastList()
{
    const SVCastList castList = GetSceneCastList();
    SVCastList speaking;
    SVCastList nonSpeaking;
    for (int index = 0; index < castList.Size(); ++index) {
        const SVCastMember& member = castList.At(index);
        SVCastList& into = member.IsSpeaking() ? speaking : nonSpeaking;
        into.AddName(member.GetName(), SVAttributedString(std::string()), member.IsSpeaking(),
                     SVCastList::kCustomOrder);
    }
    mSpeakingSource->SetData(speaking, this);
    mNonSpeakingSource->SetData(nonSpeaking, this);
}

void SCNavCastListController::RefreshData()
{
    // Until Build has made the sources there are no tables to fill.
    if (!mNonSpeakingSource)
        return;
    SetCastList();
    SVNavCastListController::RefreshData();
    // Selecting a character that the scene lacks refreshes again: that refresh stops here.
    if (mRefreshing)
        return;
    // The flag covers just the selection. A refresh that SelectCharacter causes still refills the
    // tables and runs the model's refresh, but does not select again, which ends the recursion.
    mRefreshing = true;
    SelectCharacter(GetCurrentCharacter());
    mRefreshing = false;
}

// Opens the name editor on a non-speaking character; a name missing from that table, such as a
// speaking one, changes nothing.
void SCNavCastListController::EditCharacter(const std::string& name)
{
    const int row = mNonSpeakingSource->FindRowWithName(name);
    if (row == -1)
        return;
    mNonSpeakingCastList->window()->activateWindow();
    SelectRow(row);
    mNonSpeakingCastList->edit(mNonSpeakingSource->index(row, 0));
    // Comes after SelectRow, because a changed selection runs UpdateRemoveButton, which could
    // otherwise set the button's state after this line.
    SetRemoveEnabled(false);
}

// Looks at the non-speaking table only; -1 means that nothing is selected there.
int SCNavCastListController::GetSelectedRow() const
{
    const QModelIndexList rows = mNonSpeakingCastList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::string SCNavCastListController::GetStringAtRow(int row) const
{
    // The -1 that GetSelectedRow returns for no selection lands here too and gives an empty name.
    if (row < 0 || row >= mNonSpeakingSource->rowCount())
        return {};
    return mNonSpeakingSource->NameAtRow(row);
}

void SCNavCastListController::SelectRow(int row)
{
    // A row out of range leaves the present selection as it is.
    if (row < 0 || row >= mNonSpeakingSource->rowCount())
        return;
    mNonSpeakingCastList->selectionModel()->select(mNonSpeakingSource->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Acts on the container, so both tables follow together while the buttons, heading and arc beat
// keep their own state.
void SCNavCastListController::SetCastListEnabled(bool enabled) { mCastListTable->setEnabled(enabled); }
void SCNavCastListController::SetAddEnabled(bool enabled) { mAddButton->setEnabled(enabled); }
void SCNavCastListController::SetRemoveEnabled(bool enabled) { mRemoveButton->setEnabled(enabled); }
void SCNavCastListController::EnableArcBeat() { mCharacterArcBeatTextView->setEnabledForInput(true); }
void SCNavCastListController::DisableArcBeat() { mCharacterArcBeatTextView->setEnabledForInput(false); }

// Clearing a selected non-speaking row also fires selectionChanged, and so UpdateRemoveButton.
void SCNavCastListController::DeselectAll()
{
    mSpeakingCastList->clearSelection();
    mNonSpeakingCastList->clearSelection();
}

// Null until Build has made the arc beat view. The pointer comes from the view's own handle, so
// the caller must not delete it.
SVGalleyTextEdit* SCNavCastListController::GetArcEditor()
{
    return mCharacterArcBeatTextView ? mCharacterArcBeatTextView->galleyTextEdit().get() : nullptr;
}

void SCNavCastListController::FocusArcEditor()
{
    if (!mCharacterArcBeatTextView->isEnabledForInput())
        return;
    mCharacterArcBeatTextView->window()->activateWindow();
    mCharacterArcBeatTextView->setFocus(Qt::OtherFocusReason);
}

void SCNavCastListController::SetHeadingEnabled(bool enabled)
{
    mHeadingTextField->setEnabled(enabled);
}

std::string SCNavCastListController::GetHeadingText() const { return mHeadingTextField->text().toStdString(); }

void SCNavCastListController::SetHeadingText(const std::string& text)
{
    mHeadingTextField->setText(QString::fromStdString(text));
    // The tool tip repeats the heading, so a text wider than the field can still be read in full.
    mHeadingTextField->setToolTip(QString::fromStdString(text));
}

void SCNavCastListController::ClickAddButton()
{
    // Whatever is being edited ends first.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    AddCharacter();
}

void SCNavCastListController::ClickRemoveButton()
{
    // Taking the focus from the arc beat or an open name editor makes it save while its character
    // is still in the list; removing first would turn that order round.
    mCastListTable->setFocus();
    RemoveSelectedCharacter();
}
