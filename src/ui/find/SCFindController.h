#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/find/SVDocFindReplace.h"
#include "model/find/SVFindReplaceDialog.h"
#include "model/find/SVGotoFinders.h"
#include "model/find/SVGotoValues.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class SCNSWindow;
class SCNSWindowNoContextMenuDelegate;
class SVFindDialog;
class SVNotification;

// The controller of the floating "Find" window with its Find and Go To tabs: it holds the
// window's values, the find and replace histories (most recent first, without limit), the element
// rows, the go-to lists, the script walker and the go-to finders for the window's lifetime, and
// turns the buttons into calls on the find window's two models. The find text it holds is the
// one find text of the program. A Plotwall pane has no walker yet: while one is in front, the
// find buttons stay disabled. Main thread only.
class SCFindController : public QObject, public SVObserver {
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "Find";
    enum Tab : int { kFindTab = 0, kGotoTab = 1 };

    // The values the window's controls show.
    struct Data {
        bool findBackwards = false;
        bool matchCase = false;
        bool wholeWords = false;
        // Whether the go-to controls apply to the front window.
        bool isTextPaneActive = false;
        int findGoToTab = kFindTab;
        int goToType = SVGotoDialog::kPage;
        std::string goToParStart;
        std::string goToPage;
        std::string goToScene;
        std::string goToParElement;
        std::string findText;
        std::string replaceText;
        std::string result;
    };
    using ElementRow = SVFindReplaceDialog::ElementRow;

    SCFindController();
    ~SCFindController() override;
    SCFindController(const SCFindController&) = delete;
    SCFindController& operator=(const SCFindController&) = delete;

    // The find window object whose models the buttons drive (not owned; null for none).
    void SetFindDialog(SVFindDialog* dialog) { mFindDialog = dialog; }
    SVFindDialog* GetFindDialog() const { return mFindDialog; }
    SCNSWindow& GetWindow() const { return *mWindow; }
    const Data& GetData() const { return mData; }

    // "Active Document Changed": the script walker starts again from the selection; without a
    // front document the paragraph element choice is emptied.
    void Notify(const SVNotification& notification) override;

    // ---- the Find tab ----
    void SetFindText(const std::string& text);
    void SetReplaceText(const std::string& text);
    void SetMatchCase(bool on);
    void SetWholeWords(bool on);
    void SetFindBackwards(bool on);
    const std::string& FindStdString() const { return mData.findText; }
    const std::string& ReplaceStdString() const { return mData.replaceText; }
    bool MatchCase() const { return mData.matchCase; }
    bool WholeWords() const { return mData.wholeWords; }
    bool FindBackwards() const { return mData.findBackwards; }
    // The script walker and the go-to finders start again from the selection.
    void SetupFindReplace();
    // A non-empty text moves to the top of its history (once in it).
    void AddToFindHistory(const std::string& text);
    void AddToReplaceHistory(const std::string& text);
    void UpdateFindHistory() { AddToFindHistory(mData.findText); }
    void UpdateReplaceHistory() { AddToReplaceHistory(mData.replaceText); }
    std::vector<std::string> GetFindHistory() const;
    std::vector<std::string> GetReplaceHistory() const;
    // The Find tab, its find field focused, the result line emptied.
    void SelectFind();
    void SetResultsLabel(const std::string& text);
    bool IsTextPane() const { return mIsTextPane; }
    void EnableButtons(bool enable);
    void Find();
    void Replace();
    void ReplaceAll();
    // Every element row ticked, or none; the element set follows.
    void SelectAll();
    void DeselectAll();
    std::vector<ElementRow> GetElementRows() const;
    // Shows the rows without taking them as the writer's choice.
    void SetElementRows(const std::vector<ElementRow>& rows);

    // ---- the Go To tab ----
    void SelectGoto();
    // The Go To tab with the go-to kind.
    void SelectGotoPane(int kind);
    int GoToType() const { return mData.goToType; }
    // Chooses the kind, then brings the Go button and (when asked) the lists up to date.
    void SetGoToType(int kind, bool refreshLists = true);
    void SetGoToPage(const std::string& label);
    void SetGoToScene(const std::string& number);
    void SetGoToParStart(const std::string& text);
    // Chooses the paragraph element by its name (none for an empty or unknown one).
    void SetGoToParElement(const std::string& element);
    // Selects the row of the kind's list (bookmarks, revisions, labels, notes); -1 for none.
    void SelectGotoRow(int row);
    bool CanGo() const;
    // The Go button follows CanGo, and the go-to controls the front window.
    void UpdateCanGo();
    void Go();
    void Next() { NextWithDirection(SVFinder::kNext); }
    void Previous() { NextWithDirection(SVFinder::kPrevious); }
    void NextWithDirection(int direction);
    // The tab's values that going depends on.
    SVGotoValues GetGotoValues() const;

    // What the Go To tab's model hands over.
    void SetGoToKinds(const std::vector<std::string>& names);
    void SetPages(const std::vector<std::string>& labels);
    void SetScenes(const std::vector<std::string>& numbers);
    void SetElements(const std::vector<std::string>& names);
    void SetBookmarks(const std::vector<std::string>& names) { SetList(SVGotoDialog::kBookmark, names); }
    void SetRevisions(const std::vector<std::string>& names) { SetList(SVGotoDialog::kRevision, names); }
    void SetHeaderLabels(const std::vector<std::string>& names) { SetList(SVGotoDialog::kHeaderLabel, names); }
    void SetScriptNoteTypes(const std::vector<std::string>& labels) { SetList(SVGotoDialog::kScriptNote, labels); }
    // The rows of the kind's list as shown.
    std::vector<std::string> GetListRows(int kind) const;
    void SetTextPaneActive(bool active);
    // The Go button is the default while it is enabled, else the Next button.
    void UpdateDefaultButton();

    SVDocFindReplace& GetFindReplace() { return mFindReplace; }
    SVGotoFinders& GetFinders() { return mFinders; }

Q_SIGNALS:
    // A value of GetData changed.
    void dataChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFindTab();
    QWidget* BuildGotoTab();
    void Connect();
    SVFindReplaceDialog* FindPage() const;
    SVGotoDialog* GotoPage() const;
    void SetList(int kind, const std::vector<std::string>& rows);
    // The table of the kind's list; null for the kinds without one.
    QTableView* ListOf(int kind) const;
    void ElementRowsEdited();
    void GotoValuesChanged(bool refreshLists);
    // The page or scene entry shows the text, which becomes the value.
    void SetGoToEntry(QComboBox& field, std::string& value, const std::string& text);
    void TakeFieldTexts();
    void Changed();

    std::unique_ptr<SCNSWindow> mWindow;
    Data mData;
    bool mIsTextPane = false;
    bool mCanGo = false;
    SVDocFindReplace mFindReplace;
    SVGotoFinders mFinders;
    SVFindDialog* mFindDialog = nullptr;
    SCNSWindowNoContextMenuDelegate* mNoContextMenu = nullptr;

    QTabWidget* mTabs = nullptr;
    QComboBox* mFindField = nullptr;
    QComboBox* mReplaceField = nullptr;
    QCheckBox* mMatchCase = nullptr;
    QCheckBox* mWholeWords = nullptr;
    QCheckBox* mBackwards = nullptr;
    QTableWidget* mElements = nullptr;
    QLabel* mResult = nullptr;
    QPushButton* mFindButton = nullptr;
    QPushButton* mReplaceButton = nullptr;
    QPushButton* mReplaceAllButton = nullptr;
    QPushButton* mSelectAllButton = nullptr;
    QPushButton* mDeselectAllButton = nullptr;

    QComboBox* mGoToKind = nullptr;
    QStackedWidget* mGoToStack = nullptr;
    QComboBox* mPageField = nullptr;
    QComboBox* mSceneField = nullptr;
    QComboBox* mParElement = nullptr;
    QLineEdit* mParStart = nullptr;
    // The lists of bookmarks, revisions, header labels and script notes, by kind.
    std::array<QTableView*, SVGotoDialog::kKindCount> mLists{};
    std::array<QStandardItemModel*, SVGotoDialog::kKindCount> mListModels{};
    QPushButton* mGoButton = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mPreviousButton = nullptr;
    // Set while the controller itself fills the controls, so their signals change nothing.
    bool mFilling = false;
};
