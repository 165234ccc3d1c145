/*
 * Turns a category record into an item model entry that cannot be edited in place, with the title
 * as its text.
 */
#include "ui/dialogs/SCTemplateControlItem.h"

#include "model/dialogs/SVTemplateCatalogue.h"
#include "ui/dialogs/SCTemplateImages.h"

#include <QIcon>
#include <QPixmap>

SCTemplateControlItem::SCTemplateControlItem() { setEditable(false); }

SCTemplateControlItem::SCTemplateControlItem(const SVTemplateCategory& category) : SCTemplateControlItem() {
    setIconName(QString::fromStdString(category.iconName));
    setFileName(QString::fromStdString(category.title));
    setFsRef(QString::fromStdString(category.folder));
    setSortDescriptor(category.sortDescriptor);
}

// The image is drawn here at 64 pixels, so a new name replaces the icon at once.
void SCTemplateControlItem::setIconName(const QString& name) {
    mIconName = name;
    setIcon(QIcon(QPixmap::fromImage(sv::ui::TemplateImage(name, kIconSide))));
}
