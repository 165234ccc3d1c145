#pragma once

#include <QAbstractTableModel>
#include <QImage>

class SVNavTagsController;

// One of the tags pane's three tables over the pane model: the categories ("All", then one row a
// category, none at all without categories), the tags of the current scene, or the second tag
// list. Each row's text is in its category's display style; a tag that links others shows the
// link picture with its links as tooltip.
class SCTagsTableModel : public QAbstractTableModel {
public:
    enum class Kind { kCategories, kSceneTags, kScriptTags };

    SCTagsTableModel(SVNavTagsController& pane, Kind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetTitle(const QString& title);
    void SetHeaderToolTip(const QString& tip) { mHeaderToolTip = tip; }
    // The indicator picture of the header.
    void SetHeaderImage(const QImage& image) { mHeaderImage = image; }
    // Reads the rows again.
    void Reload();
    Kind GetKind() const { return mKind; }

private:
    SVNavTagsController& mPane;
    Kind mKind;
    QString mTitle;
    QString mHeaderToolTip;
    QImage mHeaderImage;
};
