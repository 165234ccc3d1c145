/*
 * Draws, measures and edits the cells of a table view, with the column's kind choosing between a
 * text editor, an editable combo box, a pop-up menu and the base class. An editor or menu carries
 * its row key, column id and kind as Qt properties. Commits look the row up again by that key,
 * because a write can rebuild or resort the rows. Return and Tab end an edit here, and the next
 * cell is then entered through the table's click handling. Row heights come from the same text
 * layout as the drawing. The Qt entry points run most of their work inside Guarded.
 */
#include "ui/tables/SCDynamicTableDelegate.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "platform/convert/SCAttributedConversion.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/tables/SCCellTextEditor.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>

#include <cmath>
#include <exception>
#include <vector>

namespace {

// The row is remembered by key and not by index, so a commit still finds it after a sort has moved
// it.
constexpr char kKeyProperty[] = "cellRowKey";
constexpr char kColumnProperty[] = "cellColumnId";
// Also the mark by which eventFilter tells the editors made here from other widgets; without it
// the keys go to the base class.
constexpr char kKindProperty[] = "cellKind";
// The column index at the time the editor opened; Tab steps on from it, and the delegate's style
// flags are asked for with it.
constexpr char kViewColumnProperty[] = "cellViewColumn";
// Set by the first setEditorData; later calls see it and leave the editor's content alone.
constexpr char kLoadedProperty[] = "cellLoaded";
// Columns with this id are left out of the wrapped height. Drawing goes by the kind kColor
// instead, so the two tests are independent.
constexpr char kColorColumnId[] = "Color";
// Compared with the text of a choice: the matching entry of a choice menu configures the column
// and is no value for the cell.
constexpr char kConfigureTitle[] = "Configure...";
// The item data of the pop-up entries that are no choice.
constexpr int kCustomChoice = -2;
// Negative, like the custom entry, so that neither can collide with a choice's position, which
// counts from 0.
constexpr int kConfigureChoice = -3;

// Compared with the plain int from GetColumnKind, so the numbers must agree with what the table
// returns. Kinds 0, 4 and 8 open an editor, 3 and 7 a menu, 1 and 2 are drawn by the base class; 5
// and 6 are drawn as text and open nothing here.
enum CellKind : int {
    kText = 0,
    kIconToggle = 1,
    kCheckBox = 2,
    kColor = 3,
    kCombo = 4,
    kReadOnlyText = 5,
    kWrappingReadOnlyText = 6,
    kChoiceMenu = 7,
    kRichText = 8
};

std::string EditorString(const QWidget* editor, const char* property)
{
    return editor->property(property).toString().toStdString();
}

SVColor ChoiceColor(const SVAttributedString& text) { return SVColor::FromName(text.GetText()); }

} // namespace

SCDynamicTableDelegate::SCDynamicTableDelegate(SCDynamicTable& table)
    : SCTableViewDelegate(nullptr), mTable(&table), mView(&table.GetView())
{
}

// An exception ends here as a log entry and does not travel on through Qt's event handling. A
// return inside the body leaves only the body, so callers pass results out through captured
// variables set up beforehand, which keep their last value after a failure.
void SCDynamicTableDelegate::Guarded(const char* what, const std::function<void()>& body) const
{
    try {
        body();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(what, error.what());
    } catch (...) {
        SVErrorHandler().LogError(what, "unknown failure");
    }
}

// Decides where Alt+Return puts a line break into the text; in other columns the key is swallowed.
bool SCDynamicTableDelegate::AllowsLineBreaks(const std::string& columnId)
{
    return columnId == "Note" || columnId == "Summary";
}

// The id comes from the model's role, so it holds whatever position the column has. An index
// without an id gives an empty string, which CellAt answers with null.
std::string SCDynamicTableDelegate::ColumnIdOf(const QModelIndex& index)
{
    return index.data(SCDynamicController::kColumnIdRole).toString().toStdString();
}

// Null without a table, for a row outside the shown rows or for an empty id. The pointer leads
// into the table's own row, so use it before anything is written: a commit may rebuild the rows.
const SVTableTypes::Cell* SCDynamicTableDelegate::CellAt(int row, const std::string& columnId) const
{
    if (!mTable || row < 0 || row >= mTable->GetRowCountShown() || columnId.empty())
        return nullptr;
    return &mTable->GetRowRef(row).GetCell(columnId);
}

// Goes from the key to the stored row and from there to its place on screen, which differ when the
// table is sorted. An empty or unknown key gives -1, and callers must test for it.
int SCDynamicTableDelegate::RowOfKey(const std::string& key) const
{
    if (!mTable || key.empty())
        return -1;
    const int stored = mTable->GetRows().FindKey(key);
    return stored < 0 ? -1 : mTable->DisplayIndexOf(stored);
}

bool SCDynamicTableDelegate::IsReadOnly() const { return !mTable || mTable->IsReadOnly(); }

int SCDynamicTableDelegate::BaseRowHeight() const { return mView->GetRowHeight(); }

// ---- editors ----

QWidget* SCDynamicTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    // Stays null when the table is read-only, the cell is missing or the kind has no editor; Qt
    // then opens none.
    QWidget* made = nullptr;
    Guarded("Table cell editor", [&] {
        if (!mTable || IsReadOnly())
            return;
        const int row = index.row();
        const std::string id = ColumnIdOf(index);
        if (!CellAt(row, id))
            return;
        const int kind = mTable->GetColumnKind(id);
        switch (kind) {
        case kText:
        case kRichText: {
            auto* editor = new SCCellTextEditor(parent);
            editor->setFont(option.font);
            editor->SetRowKey(mTable->GetRowRef(row).GetIdentifier());
            editor->SetColumnId(id);
            made = editor;
            break;
        }
        case kCombo: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setFont(option.font);
            for (const SVAttributedString& choice : mTable->GetCellChoices(id))
                combo->addItem(QString::fromStdString(choice.GetText()));
            // A choice taken from the list ends the edit at once.
            connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo](int) {
                // Commit comes before close, since closing gives the editor up. The signal
                // activated fires only for a user's choice, so filling the combo in setEditorData
                // does not end the edit. The cast is needed because createEditor is const and the
                // signals are not.
                Q_EMIT const_cast<SCDynamicTableDelegate*>(this)->commitData(combo);
                Q_EMIT const_cast<SCDynamicTableDelegate*>(this)->closeEditor(combo, NoHint);
            });
            made = combo;
            break;
        }
        default:
            return;
        }
        // setModelData, eventFilter and FinishAndMove work from these properties, so an editor
        // kind added above must reach this point too.
        made->setProperty(kKeyProperty, QString::fromStdString(mTable->GetRowRef(row).GetIdentifier()));
        made->setProperty(kColumnProperty, QString::fromStdString(id));
        made->setProperty(kKindProperty, kind);
        made->setProperty(kViewColumnProperty, index.column());
    });
    return made;
}

void SCDynamicTableDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    Guarded("Table cell editor", [&] {
        // The editor takes the cell once: a redisplay while it is open never replaces what was typed, nor
        // shows another row's text after a rebuild.
        if (!editor || editor->property(kLoadedProperty).toBool())
            return;
        // Marked before the cell is looked up, so even an editor whose row was not found is not
        // filled later.
        editor->setProperty(kLoadedProperty, true);
        const int row = RowOfKey(EditorString(editor, kKeyProperty));
        const std::string id = EditorString(editor, kColumnProperty);
        const SVTableTypes::Cell* cell = CellAt(row, id);
        if (!cell)
            return;
        if (auto* text = qobject_cast<SCCellTextEditor*>(editor)) {
            text->SetCellText(cell->mText);
            SVDynamicTableDelegate* delegate = mTable->GetDelegate();
            const int column = editor->property(kViewColumnProperty).toInt();
            // A value of 0 or more from the table's delegate replaces the styles of the text; -1,
            // also used when there is no delegate, falls back to the styles of each run.
            const int bits = delegate ? delegate->GetCellStyleFlags(*mTable, row, column) : -1;
            if (bits >= 0) {
                text->MarkStyles(static_cast<std::uint64_t>(bits));
            } else {
                for (const SVAttributeRun& run : cell->mText.GetRuns())
                    text->MarkStyles(run.desc.GetStyle());
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable()) {
            // Deselects the first entry, which Qt makes current when items are added, so that the
            // edit line can show a cell text that is none of the choices.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString::fromStdString(cell->mText.GetText()));
        }
    });
}

void SCDynamicTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    Guarded("Table cell edit", [&] {
        if (!editor || !mTable)
            return;
        // Set before the commit so that the table makes no move of its own; FinishAndMove does the
        // moving after the editor has closed.
        mTable->SetEditEndMovement(SVDynamicTable::kNoMovement);
        const std::string key = EditorString(editor, kKeyProperty);
        const std::string id = EditorString(editor, kColumnProperty);
        // The edit belongs to the row it began on; when that row is gone it is dropped.
        const int row = RowOfKey(key);
        const SVTableTypes::Cell* cell = CellAt(row, id);
        if (!cell)
            return;
        const int kind = editor->property(kKindProperty).toInt();
        if (auto* text = qobject_cast<SCCellTextEditor*>(editor)) {
            mTable->GetController().CommitText(key, id, text->GetCellText());
            FitRowAfterEdit(key);
            return;
        }
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo)
            return;
        if (kind == kCombo) {
            const std::string typed = combo->currentText().toStdString();
            // Unchanged text writes nothing, so merely opening and leaving a combo does not touch
            // the cell.
            if (typed == cell->mText.GetText())
                return;
            // Typed text equal to a choice counts as choosing it: the choice goes in as stored,
            // with its attributes. Other text is written as a plain string, and only then is the
            // row fitted again.
            for (const SVAttributedString& choice : mTable->GetCellChoices(id)) {
                if (choice.GetText() == typed) {
                    mTable->ChooseCellOption(row, id, choice);
                    return;
                }
            }
            mTable->SetCellText(row, id, SVAttributedString(typed));
            FitRowAfterEdit(key);
        }
    });
}

bool SCDynamicTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    bool handled = false;
    Guarded("Table cell click", [&] {
        if (event->type() != QEvent::MouseButtonRelease || !mTable)
            return;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left release inside the cell of the row that is selected at that moment opens a
        // menu; other clicks go on to the base class.
        if (mouse->button() != Qt::LeftButton || index.row() != mTable->GetSelectedRow() ||
            !option.rect.contains(mouse->position().toPoint()))
            return;
        const int kind = mTable->GetColumnKind(ColumnIdOf(index));
        if (kind != kColor && kind != kChoiceMenu)
            return;
        // Set before the read-only test: on a read-only table the click is consumed although no
        // menu opens.
        handled = true;
        if (!IsReadOnly())
            ShowChoiceMenu(index, option.rect);
    });
    return handled || SCTableViewDelegate::editorEvent(event, model, option, index);
}

QMenu* SCDynamicTableDelegate::BuildChoiceMenu(const QModelIndex& index)
{
    const int row = index.row();
    const std::string id = ColumnIdOf(index);
    const SVTableTypes::Cell* cell = CellAt(row, id);
    if (!cell)
        return nullptr;
    const int kind = mTable->GetColumnKind(id);
    auto* menu = new QMenu(mView);
    // The menu keeps the key and the id because its event loop runs while it is open, and the rows
    // may change before RunChoice reads them.
    menu->setProperty(kKeyProperty, QString::fromStdString(mTable->GetRowRef(row).GetIdentifier()));
    menu->setProperty(kColumnProperty, QString::fromStdString(id));
    menu->setProperty(kKindProperty, kind);
    int position = 0;
    if (kind == kColor) {
        const std::string key = mTable->GetRowRef(row).GetIdentifier();
        const SVColor current = SVColor::FromName(cell->mText.GetText());
        bool currentIsChoice = false;
        for (const SVAttributedString& choice : mTable->GetCellChoices(id)) {
            const SVColor color = ChoiceColor(choice);
            QAction* item = menu->addAction(sv::platform::ColorName(color));
            if (!(color == SVColor::NoColor()))
                item->setIcon(QIcon(QPixmap::fromImage(sv::platform::PillForColor(color))));
            // The entry's data is the position of the choice in GetCellChoices, which is what
            // CommitChoice receives: the third colour carries 2.
            item->setData(position++);
            item->setCheckable(true);
            item->setChecked(color == current);
            currentIsChoice = currentIsChoice || color == current;
        }
        // "Custom..." shows the cell's colour when it is none of the choices.
        const SVColor custom = currentIsChoice ? SVColor::InvalidColor() : current;
        QAction* item = menu->addAction(QIcon(QPixmap::fromImage(sv::platform::PillForColor(custom))),
                                        QString::fromLatin1(SVColorMenuMgr::kCustomTitle));
        item->setData(kCustomChoice);
        // The colour panel starts from the cell's colour and writes to the row of the key.
        mCustomColorAction = [this, key, id, current] {
            // Runs only after the menu has closed, through SetCustomColor, which is why key, id
            // and colour are captured by value. Without a factory or a manager, or when the dialog
            // returns false, nothing is written.
            const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
            if (!factory)
                return;
            const std::unique_ptr<SVColorMenuMgr> manager = factory->CreateColorMenuMgr();
            SVColor chosen = current;
            if (manager && manager->GetCustomColorFromDialog(current, chosen))
                WriteColor(key, id, chosen.ToHexString());
        };
        return menu;
    }
    for (const SVAttributedString& choice : mTable->GetCellChoices(id)) {
        const QString title = QString::fromStdString(choice.GetText());
        if (title == QLatin1String(kConfigureTitle)) {
            menu->addSeparator();
            menu->addAction(title)->setData(kConfigureChoice);
            // The configure entry takes up a position too. With the choices "A", "Configure...",
            // "B", the entry for "B" carries 2, its true place in the list; without this step it
            // would carry 1 and commit the wrong choice.
            ++position;
            continue;
        }
        QAction* item = menu->addAction(title);
        item->setData(position++);
        item->setCheckable(true);
        item->setChecked(choice.GetText() == cell->mText.GetText());
    }
    return menu;
}

void SCDynamicTableDelegate::ShowChoiceMenu(const QModelIndex& index, const QRect& cell)
{
    const std::unique_ptr<QMenu> menu(BuildChoiceMenu(index));
    if (!menu)
        return;
    // exec blocks until the menu closes, and the handler only notes the action. The choice
    // therefore runs after the menu is gone from the screen but while its properties can still be
    // read. Dismissing the menu leaves this null and changes nothing.
    QAction* chosen = nullptr;
    connect(menu.get(), &QMenu::triggered, menu.get(), [&chosen](QAction* action) { chosen = action; });
    menu->exec(mView->viewport()->mapToGlobal(cell.bottomLeft()));
    if (chosen)
        RunChoice(*menu, chosen->data().toInt());
}

// The negative values are dealt with first, so CommitChoice sees only positions in the choice
// list.
void SCDynamicTableDelegate::RunChoice(const QMenu& menu, int choice)
{
    const std::string key = menu.property(kKeyProperty).toString().toStdString();
    const std::string id = menu.property(kColumnProperty).toString().toStdString();
    if (choice == kCustomChoice) {
        SetCustomColor();
        return;
    }
    if (choice == kConfigureChoice) {
        if (mTable->GetDelegate())
            mTable->GetDelegate()->ConfigureColumn(*mTable, id);
        return;
    }
    // The choice goes to the row the menu was opened on, wherever it is now; the choice the cell holds
    // already writes nothing, and a colour is written as its hex text.
    mTable->GetController().CommitChoice(key, id, choice);
}

void SCDynamicTableDelegate::FitRowAfterEdit(const std::string& key) const
{
    // Without wrapping a row's height does not depend on its text, so there is nothing to fit.
    if (!mTable->IsTextWrap())
        return;
    // The edited row, wherever the edit moved it, takes the height of its new text.
    const int row = RowOfKey(key);
    // Asks sizeHint for the new height and thus ends up in GetRowHeight.
    if (row >= 0)
        mView->resizeRowToContents(row);
    mView->UpdateHierarchyRect();
}

void SCDynamicTableDelegate::WriteColor(const std::string& key, const std::string& columnId,
                                        const std::string& hex) const
{
    // Looked up only now, because the colour dialog may have been open for long; if the row has
    // gone, the colour is dropped.
    const int row = RowOfKey(key);
    if (row >= 0)
        mTable->ChooseCellOption(row, columnId, SVAttributedString(hex));
}

void SCDynamicTableDelegate::SetCustomColor()
{
    std::function<void()> action;
    // Emptied before it runs, so one menu's action runs at most once and a second call finds
    // nothing to do.
    action.swap(mCustomColorAction);
    if (action)
        Guarded("Custom colour", action);
}

void SCDynamicTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    if (!qobject_cast<SCCellTextEditor*>(editor)) {
        SCTableViewDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The text editor covers the cell, and grows downwards when its text needs more lines.
    QRect area = option.rect;
    const auto* text = static_cast<SCCellTextEditor*>(editor);
    const int needed = static_cast<int>(std::ceil(text->document()->size().height()));
    // With a cell 20 high and a text of 50.4, needed is 51 and the editor covers the cells below;
    // a short text keeps the full 20.
    area.setHeight(std::max(area.height(), needed));
    editor->setGeometry(area);
}

// ---- moving on ----

bool SCDynamicTableDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || event->type() != QEvent::KeyPress || !editor->property(kKindProperty).isValid())
        return SCTableViewDelegate::eventFilter(object, event);
    bool handled = false;
    Guarded("Table cell key", [&] {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift reverses the direction for both Return and Tab.
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers().testFlag(Qt::AltModifier)) {
                // A new line only where the column holds running text; swallowed elsewhere.
                auto* text = qobject_cast<SCCellTextEditor*>(editor);
                if (text && AllowsLineBreaks(text->GetColumnId()))
                    text->textCursor().insertText(QStringLiteral("\n"));
                handled = true;
                return;
            }
            FinishAndMove(editor, shift ? Movement::kPreviousRow : Movement::kNextRow);
            handled = true;
            return;
        case Qt::Key_Tab:
            FinishAndMove(editor, shift ? Movement::kPreviousColumn : Movement::kNextColumn);
            handled = true;
            return;
        // Qt usually reports Shift+Tab as this key of its own, so it goes backwards without
        // looking at the modifier.
        case Qt::Key_Backtab:
            FinishAndMove(editor, Movement::kPreviousColumn);
            handled = true;
            return;
        default:
            return;
        }
    });
    return handled || SCTableViewDelegate::eventFilter(object, event);
}

void SCDynamicTableDelegate::FinishAndMove(QWidget* editor, Movement movement)
{
    // Key and column are read first, because the editor must not be relied on once closeEditor has
    // been sent. NoHint keeps Qt from opening a neighbouring cell itself, which would compete with
    // the move below.
    const std::string key = EditorString(editor, kKeyProperty);
    int column = editor->property(kViewColumnProperty).toInt();
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, NoHint);
    // From the edited row's place after the commit (a rebuild may have moved it).
    int row = RowOfKey(key);
    const int count = mTable ? mTable->GetRowCountShown() : 0;
    if (row < 0 || count == 0)
        return;
    switch (movement) {
    case Movement::kNextRow:
        // Rows go round: of 3 rows, the next after 2 is 0 and the one before 0 is 2. The column
        // stays the same.
        row = row + 1 < count ? row + 1 : 0;
        break;
    case Movement::kPreviousRow:
        row = row > 0 ? row - 1 : count - 1;
        break;
    case Movement::kNextColumn:
    case Movement::kPreviousColumn:
        // Changes both column and row, as a step past the last editable column goes on in another
        // row. When it finds no editable column, the edit simply ends.
        if (!mTable->StepToEditableColumn(column, row, movement == Movement::kPreviousColumn))
            return;
        break;
    }
    // Goes the way of a mouse click, so selecting the row and opening the editor follow the same
    // rules.
    if (row >= 0 && row < count && column >= 0)
        mTable->ClickCell(row, column);
}

// ---- drawing and sizes ----

SCFormattedText SCDynamicTableDelegate::CellText(const SVTableTypes::Cell& cell)
{
    // QTextLayout breaks lines at the line separator and not at a newline character. Each
    // replacement is one character for one, so the format ranges keep their positions.
    SCFormattedText text = sv::platform::ToFormattedText(cell.mText, false);
    text.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// Shared by drawing and measuring, so that wrapped text gets the height it is drawn with. The
// caller owns the layout and can draw it afterwards; the answer is the sum of the line heights.
qreal SCDynamicTableDelegate::LayoutText(QTextLayout& layout, const SCFormattedText& text, const QFont& font,
                                         qreal width, bool wrap, int indent)
{
    QList<QTextLayout::FormatRange> formats = text.formats;
    for (QTextLayout::FormatRange& range : formats) {
        // Every cell draws at the table's size, whatever size its text was stored with.
        range.format.clearProperty(QTextFormat::FontPointSize);
        range.format.clearProperty(QTextFormat::FontPixelSize);
    }
    layout.setText(text.text);
    layout.setFont(font);
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    const qreal first = indent * static_cast<qreal>(kIndentPerLevel);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Only the first line is indented. With a width of 200 and an indent of 30, the first line
        // gets 170 from x = 30 and the later ones 200 from x = 0. The minimum of 1 covers a column
        // narrower than its indent.
        const qreal x = line.lineNumber() == 0 ? first : 0;
        if (wrap)
            line.setLineWidth(std::max<qreal>(1, width - x));
        line.setPosition(QPointF(x, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

void SCDynamicTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    Guarded("Table cell drawing", [&] {
        const std::string id = ColumnIdOf(index);
        const SVTableTypes::Cell* cell = CellAt(index.row(), id);
        const int kind = cell ? mTable->GetColumnKind(id) : -1;
        if (!cell || kind == kIconToggle || kind == kCheckBox) {
            SCTableViewDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        // Text and icon are taken out so that the style draws just the background, selection and
        // focus; the content is drawn below by our own layout.
        panel.text.clear();
        panel.icon = QIcon();
        panel.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        QStyle* style = panel.widget ? panel.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, panel.widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &panel, panel.widget);
        painter->save();
        // Keeps long unwrapped text out of the neighbouring cells; the restore on both ways out
        // takes the clip off again.
        painter->setClipRect(option.rect);
        if (kind == kColor) {
            const SVColor color = SVColor::FromName(cell->mText.GetText());
            // An empty cell, an unknown colour name and "no colour" leave the cell with its
            // background alone.
            if (!cell->mText.IsEmpty() && color.IsValid() && !(color == SVColor::NoColor())) {
                const QImage pill = sv::platform::PillForColor(color);
                const QSize size = pill.deviceIndependentSize().toSize();
                const QRect place = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
                painter->drawImage(place, pill);
            }
            painter->restore();
            return;
        }
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        QTextLayout layout;
        const bool wrap = mTable->IsTextWrap();
        const qreal height = LayoutText(layout, CellText(*cell), option.font, area.width(), wrap, cell->mIndent);
        // One line sits in the middle of the row; wrapped text starts at its top.
        const qreal top = wrap ? area.top() : area.top() + std::max<qreal>(0, (area.height() - height) / 2);
        qreal left = area.left();
        const Qt::Alignment horizontal = panel.displayAlignment & Qt::AlignHorizontal_Mask;
        if (!wrap && layout.lineCount() == 1 && !(horizontal & Qt::AlignLeft)) {
            const qreal natural = layout.lineAt(0).naturalTextWidth();
            // In an area 100 wide, text of 40 moves by 60 when right-aligned and by 30 when
            // centred. Text of 140 gives -40 or -20, so it runs out to the left and the clip cuts
            // it.
            left += horizontal & Qt::AlignRight ? area.width() - natural : (area.width() - natural) / 2;
        }
        layout.draw(painter, QPointF(left, top));
        painter->restore();
    });
}

// Lays out every visible column but the colour one at its present width and takes the tallest, so
// the result is out of date once a column is resized. A row outside the table gives 0, which
// GetRowHeight turns into the base height.
int SCDynamicTableDelegate::GetWrappedRowHeight(int row) const
{
    if (!mTable || row < 0 || row >= mTable->GetRowCountShown())
        return 0;
    const QFont font = mView->font();
    qreal tallest = 0;
    const std::vector<SCDynamicController::Column>& columns = mTable->GetController().GetColumns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const std::string& id = columns[static_cast<std::size_t>(column)].id;
        if (id == kColorColumnId || mView->isColumnHidden(column))
            continue;
        QTextLayout layout;
        const SVTableTypes::Cell& cell = mTable->GetRowRef(row).GetCell(id);
        const qreal height = LayoutText(layout, CellText(cell), font, mView->columnWidth(column), true, cell.mIndent);
        tallest = std::max(tallest, height);
    }
    const int measured = static_cast<int>(std::ceil(tallest));
    // Text taller than the base row gets the padding in any case; the table's delegate can refuse
    // it only for text that fits the base height.
    if (measured > BaseRowHeight())
        return measured + kWrapPadding;
    SVDynamicTableDelegate* delegate = mTable->GetDelegate();
    return delegate && !delegate->PadsRowHeight(*mTable) ? measured : measured + kWrapPadding;
}

int SCDynamicTableDelegate::GetRowHeight(int row) const
{
    const int base = BaseRowHeight();
    if (!mTable)
        return base;
    if (mTable->IsTextWrap()) {
        const int wrapped = GetWrappedRowHeight(row);
        // A tall wrapped row returns here, so the growth of the selected row below applies only to
        // rows whose wrapped height does not exceed the base.
        if (wrapped > base)
            return wrapped;
    }
    SVDynamicTableDelegate* delegate = mTable->GetDelegate();
    const bool grows = delegate && delegate->GetSelectedRowGrowth(*mTable) == 1;
    // With a base of 20, the selected row becomes 60 when the delegate answers exactly 1; other
    // rows stay at 20. The height thus depends on the selection and has to be asked for again when
    // that changes.
    return grows && row >= 0 && row == mTable->GetSelectedRow() ? 3 * base : base;
}

QSize SCDynamicTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = SCTableViewDelegate::sizeHint(option, index);
    // The view adds the grid line to the tallest cell of a row.
    const int grid = mView->showGrid() ? 1 : 0;
    // A row of 20 is reported as 19 with the grid shown, and the view's extra pixel brings it back
    // to 20. Only the height is replaced; after a failure the base class's size stands.
    Guarded("Table row height", [&] { size.setHeight(GetRowHeight(index.row()) - grid); });
    return size;
}
