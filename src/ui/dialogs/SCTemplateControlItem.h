#pragma once

#include <QStandardItem>
#include <QString>

#include <cstdint>

struct SVTemplateCategory;

// One category of the new-document dialog's category browser: its image name, its title (the
// folder's name, or the writer's category's title), its folder and its order key (-1 when not
// set). It shows its title under its named image.
class SCTemplateControlItem : public QStandardItem {
public:
    static constexpr int kIconSide = 64;

    SCTemplateControlItem();
    explicit SCTemplateControlItem(const SVTemplateCategory& category);

    const QString& iconName() const { return mIconName; }
    void setIconName(const QString& name);
    QString fileName() const { return text(); }
    void setFileName(const QString& name) { setText(name); }
    const QString& fsRef() const { return mFolder; }
    void setFsRef(const QString& folder) { mFolder = folder; }
    std::int64_t sortDescriptor() const { return mSortDescriptor; }
    void setSortDescriptor(std::int64_t key) { mSortDescriptor = key; }

private:
    QString mIconName;
    QString mFolder;
    std::int64_t mSortDescriptor = -1;
};
