#pragma once

#include "platform/views/SCTableViewDelegate.h"

#include <functional>
#include <string>

class QMenu;
class QTextLayout;
class SCDynamicTable;
class SCDynamicTableView;
struct SCFormattedText;

namespace SVTableTypes {
struct Cell;
}

// The cell delegate of a navigator table's view: it draws every cell from the model's row (text cells with
// the formats of their text, indented by 10 points a level, wrapped when the table wraps; colour cells as a
// pill), sizes wrapped rows, and opens the editor of a cell by its column's kind: the rich-text editor for
// text (kinds 0 and 8), an editable combo for kind 4. A click on a colour cell (kind 3) of the selected row
// opens the colour pop-up with its pills and "Custom...", on a choice cell (kind 7) the choice pop-up.
// Read-only kinds, icon and check cells, and every cell of a script that forbids editing open no editor and
// no pop-up.
//
// An editor remembers the key of the row it was opened on; its edit is written to that row through the model,
// wherever a rebuild has moved it meanwhile, and is dropped when the row is gone. Return and Shift+Return
// commit and go on to the same column of the next or previous row (from the last row to the first and back);
// Tab and Shift+Tab commit and go on to the next or previous editable column; Alt+Return starts a new line in
// the "Note" and "Summary" columns and does nothing elsewhere. Nothing a model call throws leaves one of its
// handlers.
class SCDynamicTableDelegate : public SCTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kWrapPadding = 15;
    static constexpr int kIndentPerLevel = 10;

    // The delegate of the table's view; the table owns it.
    explicit SCDynamicTableDelegate(SCDynamicTable& table);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of the row's text laid out in its columns' widths (the "Color" column does not count), plus
    // the padding when it is taller than a row or the table's delegate pads rows.
    int GetWrappedRowHeight(int row) const;
    // The row's height: the wrapped height when the table wraps and it is taller than a row, else one row
    // (three for the selected row of a table that grows it).
    int GetRowHeight(int row) const;

    // A click on a colour or choice cell of the selected row opens its pop-up menu.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The pop-up menu of a colour cell (each choice with its pill, the cell's colour checked, then
    // "Custom...", whose action it sets) or of a choice cell (the choices, "Configure..." after a separator);
    // null out of range. The caller owns it.
    QMenu* BuildChoiceMenu(const QModelIndex& index);
    // Runs the entry of the menu's item data: a choice is written to the row the menu was built on (nothing
    // when the cell holds it already or the row is gone), "Custom..." runs the custom colour, "Configure..."
    // the table delegate's configuration of the column.
    void RunChoice(const QMenu& menu, int choice);

    // Runs the custom colour of the colour pop-up built last, once; nothing when there is none.
    void SetCustomColor();
    bool HasCustomColorAction() const { return static_cast<bool>(mCustomColorAction); }

    // Whether Alt+Return starts a new line in the column.
    static bool AllowsLineBreaks(const std::string& columnId);
    // The column identifier of a view column.
    static std::string ColumnIdOf(const QModelIndex& index);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    enum class Movement { kNextRow, kPreviousRow, kNextColumn, kPreviousColumn };

    // The cell of the display row and column, or null out of range.
    const SVTableTypes::Cell* CellAt(int row, const std::string& columnId) const;
    void ShowChoiceMenu(const QModelIndex& index, const QRect& cell);
    // Commits the editor, closes it and opens the cell the movement leads to.
    void FinishAndMove(QWidget* editor, Movement movement);
    // The display row of the key now; -1 when it is gone.
    int RowOfKey(const std::string& key) const;
    // Lays the cell's text out at the width; answers the height.
    static qreal LayoutText(QTextLayout& layout, const SCFormattedText& text, const QFont& font, qreal width, bool wrap,
                            int indent);
    static SCFormattedText CellText(const SVTableTypes::Cell& cell);
    // With text wrap on, the edited row is fitted to its new text and the group outline follows.
    void FitRowAfterEdit(const std::string& key) const;
    void WriteColor(const std::string& key, const std::string& columnId, const std::string& hex) const;
    bool IsReadOnly() const;
    int BaseRowHeight() const;
    void Guarded(const char* what, const std::function<void()>& body) const;

    SCDynamicTable* mTable;
    SCDynamicTableView* mView;
    mutable std::function<void()> mCustomColorAction;
};
