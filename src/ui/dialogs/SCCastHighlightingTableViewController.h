#pragma once

#include "model/cast/SVCharacterHighlightList.h"
#include "platform/views/SCTableViewController.h"

#include <QImage>
#include <QPoint>

#include <functional>

class QCheckBox;
class SVScript;

// The rows of the Highlight Characters table, one per speaking character of the script: the
// columns "CheckBox" (whether the highlighting is on), "Color" (the colour's swatch) and
// "Character" (the name). The rows are a copy of the script's list, edited here and stored by the
// sheet. The Display All box follows the rows: on when every row is on, else off.
class SCCastHighlightingTableViewController : public SCTableViewController {
    Q_OBJECT
public:
    static constexpr char kCheckBoxTitle[] = "CheckBox";
    // The header role that answers a column's title, also where the header shows none.
    static constexpr int kColumnTitleRole = Qt::UserRole;
    static constexpr char kColorTitle[] = "Color";
    static constexpr char kCharacterTitle[] = "Character";
    static constexpr int kCheckBoxColumn = 0;
    static constexpr int kColorColumn = 1;
    static constexpr int kCharacterColumn = 2;

    // Asks for a colour at the point (global coordinates) starting from the row's colour; answers
    // the chosen colour, or the given one when the writer chose none.
    using ColorChooser = std::function<SVColor(const SVColor& current, const QPoint& at)>;

    explicit SCCastHighlightingTableViewController(QObject* parent = nullptr);
    ~SCCastHighlightingTableViewController() override;

    // The rows become the script's highlighting entries; the Display All box (when there is one)
    // follows them.
    void SetData(SVScript& script);
    const SVCharacterHighlightList& GetCharacterHighlight() const { return mCharacterHighlight; }
    // The row's entry, which lies inside the list.
    CharacterHighlightInfo NameAtRow(int row) const { return mCharacterHighlight.At(row); }
    // The first row whose name equals the text byte for byte; -1 when none does.
    int FindRowWithName(const std::string& name) const;

    void SetDisplayAllCheckBox(QCheckBox* box) { mDisplayAllCheckBox = box; }
    // Runs whenever the rows were changed by the writer.
    void SetChangedHandler(std::function<void()> handler) { mChanged = std::move(handler); }
    // Replaces the colour menu (tests answer it).
    void SetColorChooser(ColorChooser chooser) { mChooser = std::move(chooser); }

    // A click on the cell at the point: on a colour cell it asks for a colour; another colour
    // than the row's switches the row on with it.
    void Click(const QModelIndex& index, const QPoint& at);
    // The Display All box was clicked to the state: on shows every row, off hides every row, a
    // mixed state changes nothing.
    void DisplayAll(Qt::CheckState state);

    // The swatch of a colour: an image of the pill's size filled with the colour, the pill drawn
    // over it, the result cut out by the mask.
    static QImage MakeSwatch(const SVColor& color, const QImage& pill, const QImage& mask);
    // Commands' colour menu at the point: the palette's colours and a custom one.
    static SVColor PopUpColorMenu(const SVColor& current, const QPoint& at);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void ShowDisplayAll();
    void Changed();

    SVCharacterHighlightList mCharacterHighlight;
    QImage mPill;
    QImage mMask;
    QCheckBox* mDisplayAllCheckBox = nullptr;
    ColorChooser mChooser;
    std::function<void()> mChanged;
};
