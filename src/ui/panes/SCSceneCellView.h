#pragma once

#include "core/text/formats/SVFontSpec.h"
#include "model/script/scenes/SVScene.h"
#include "ui/panes/KWCollectionViewCell.h"

#include <optional>
#include <string>

class QFont;
class QLabel;
class QLineEdit;
class SVScenePane;

// The cell of one scene in a scene pane's grid: the scene number, the heading and the page number
// on its top row, over the scene's card colour, with the drop mark in the margin of the side a
// drop would land on. Its fields take clicks only while the cell is selected (else the grid
// takes them), and only the left button without Ctrl. It posts the card notifications of its
// fields on the notification centre, with the info "SceneIndex" and "CellIdentifier".
class SCSceneCellView : public KWCollectionViewCell {
    Q_OBJECT
public:
    static constexpr char kHeadingEditBegan[] = "SceneViewHeadingEditBegan";
    static constexpr char kHeadingEditEnded[] = "SceneViewHeadingEditEnded";
    static constexpr char kSummaryEditBegan[] = "SceneViewSummaryEditBegan";
    static constexpr char kSummaryEditEnded[] = "SceneViewSummaryEditEnded";
    static constexpr char kTitleEditBegan[] = "SceneViewTitleEditBegan";
    static constexpr char kTitleEditEnded[] = "SceneViewTitleEditEnded";
    static constexpr char kTab[] = "SceneViewTab";
    static constexpr char kBacktab[] = "SceneViewBacktab";

    // The info of a card notification, and its reading; none for any other text.
    struct CardInfo {
        int sceneIndex = -1;
        std::string cellIdentifier;
    };
    static std::string FormatCardInfo(const CardInfo& info);
    static std::optional<CardInfo> ParseCardInfo(const std::string& info);
    // Whether the name is one of the eight card notifications.
    static bool IsCardNotification(const std::string& name);

    SCSceneCellView(const std::string& identifier, QWidget* viewport);
    ~SCSceneCellView() override;

    // The bounds inset by 5 on every side.
    QRectF ContentBounds() const override;
    void SetSelected(bool selected) override;
    // Fills the cell; nothing in the base.
    virtual void SetScene(const SVScene& scene);
    const SVScene& GetScene() const { return mScene; }
    int GetDropIndicatorSide() const { return mDropIndicatorSide; }
    void SetDropIndicatorSide(int side) { mDropIndicatorSide = side; }
    // Stores a changed side and redraws at once.
    void SetDrawDropIndicatorOnSide(int side);
    int GetDisplayMode() const { return mDisplayMode; }
    void SetDisplayMode(int mode) { mDisplayMode = mode; }
    QLabel* GetSceneNumber() const { return mSceneNumber; }
    QLineEdit* GetSceneHeading() const { return mSceneHeading; }
    QLabel* GetPageNumber() const { return mPageNumber; }
    // Fills the top row from the scene (the heading read only in a protected document and for an
    // omitted scene) and lays it out.
    void FillTopRow(const SVScene& scene, bool writable);
    // Lays out the top row: the number as wide as its text and "M", the page number right-aligned
    // as wide as "M" and its text, the heading between them.
    void AdjustPositionsForSceneHeading();
    // "Doc Modified" from the scene's script text.
    void SetDocumentModified();
    // Posts the card notification of the name for this cell.
    void SendMessage(const char* name);
    // Whether a field of the cell has the keyboard focus.
    bool HasFocusedField() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The fields of the top row (made by the subclass), placed at their starting positions.
    void SetTopRow(QLabel* number, QLineEdit* heading, QLabel* page);
    // The card fonts and colours of the top row from the pane's card font: the heading bold in
    // capitals and the page number bold, both dark blue; the scene number bold, dark red.
    static void SetupTopRowFonts(QLabel& number, QLineEdit& heading, QLabel& page, const SVFontSpec& cardFont);
    // The card font with the style bits, at scale 1.
    static QFont CardFont(const SVFontSpec& cardFont, std::uint64_t style);
    // Whether the cell may write to its scene through the pane: a pane, a writable script, the
    // same scene at the cell's index as when the cell was filled.
    bool CanWriteBackTo(const SVScenePane* pane) const;
    // The text colour of a label or a field.
    static void SetTextColour(QWidget& field, const QColor& colour);
    // Makes a field of the cell take clicks only under the cell's rules.
    void WatchField(QWidget* field);
    void DrawSceneColor(QPainter& painter, const QRectF& rect);
    void DrawDropIndicator(QPainter& painter);
    void DrawSelection(QPainter& painter) override;
    SVScene mScene;

private:
    void UpdateFieldClicks();

    int mDropIndicatorSide = 0;
    int mDisplayMode = 0;
    int mSceneNumberPad = 0;
    QLabel* mSceneNumber = nullptr;
    QLineEdit* mSceneHeading = nullptr;
    QLabel* mPageNumber = nullptr;
    std::vector<QWidget*> mFields;
};
