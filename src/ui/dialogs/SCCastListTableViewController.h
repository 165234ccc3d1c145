#pragma once

#include "model/cast/SVCastList.h"
#include "platform/views/SCTableViewController.h"

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class SVCastListRenamer;

// The rows of a cast-list table: one per member of its cast list. A column whose header title is
// "Character", "       Speaking Characters" or "       Non-Speaking Characters" shows the name;
// every other column shows the speaking or non-speaking icon. Names typed in go to the renamer
// (when there is one), which renames the character and refreshes the lists; the row stays.
//
// Rows move by dragging them between rows of the same table: the dragged rows travel as
// "application/x-scrivora-castlist-rows" (a big-endian u32 count, then as many u32 rows), and a
// drop moves only the first of them. A drop onto a row, a payload of another shape or with a row
// outside the list changes nothing.
class SCCastListTableViewController : public SCTableViewController {
    Q_OBJECT
public:
    static constexpr char kRowsMimeType[] = "application/x-scrivora-castlist-rows";
    static constexpr char kCharacterTitle[] = "Character";
    static constexpr char kSpeakingTitle[] = "       Speaking Characters";
    static constexpr char kNonSpeakingTitle[] = "       Non-Speaking Characters";

    // The table's columns by their header titles.
    explicit SCCastListTableViewController(QStringList columnTitles, QObject* parent = nullptr);
    ~SCCastListTableViewController() override;

    // Replaces the rows by a copy of the list; renames go to the renamer from now on (none: null).
    void SetData(const SVCastList& castList, SVCastListRenamer* renamer);
    SVCastList GetCastList() const { return mCastList; }
    // The name at the row, which lies inside the list.
    std::string NameAtRow(int row) const;
    // The first row whose name equals the text byte for byte; -1 when none does.
    int FindRowWithName(const std::string& name) const;
    virtual bool SupportsDragAndDrop() const { return true; }
    // Runs after a drop or a step moved a row.
    void SetRowMovedHandler(std::function<void()> handler) { mRowMoved = std::move(handler); }

    // The payload for the rows: each row once, ascending.
    static QByteArray EncodeRows(std::vector<int> rows);
    // The rows of a payload, each inside the row count; nothing for any other payload.
    static std::optional<std::vector<int>> DecodeRows(const QByteArray& bytes, int rowCount);
    // Moves the first dragged row before the row (the end at the row count); false, and nothing
    // moved, for a payload DecodeRows refuses or a row outside 0..row count.
    bool MoveDraggedRows(const QMimeData& data, int row);
    // Moves the row one place up (step -1) or down (step 1); false, and nothing moved, when it
    // would leave the list.
    bool MoveRowBy(int row, int step);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    bool IsNameColumn(int column) const;
    // Moves the member at from to just before the one at to, and tells the handler.
    void MoveRow(int from, int to);

    QStringList mColumnTitles;
    SVCastListRenamer* mRenamer = nullptr;
    SVCastList mCastList;
    // The members by row (the list itself walks from its front).
    std::vector<const SVCastMember*> mRows;
    QImage mSpeakingIcon;
    QImage mNonSpeakingIcon;
    std::function<void()> mRowMoved;
    bool mIsSettingData = false;
};
