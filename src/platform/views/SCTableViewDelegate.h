#pragma once

#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

// The base delegate of the program's outline tables: each column is aligned by the alignment
// stored under its header title (the core's codes: 0 left, 1 centre, 2 right, 3 justified); a
// column without one is aligned left. The navigator's tables derive their delegates from it.
class SCTableViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SCTableViewDelegate(QObject* parent = nullptr);

    void SetAlignment(int alignment, const QString& columnTitle);

protected:
    // Text cells take the column's alignment; cells that show only an image place the image
    // left, right or (for centred and justified columns) in the middle.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QHash<QString, int> mColumnAlignments;
};
