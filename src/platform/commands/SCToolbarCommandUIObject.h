#pragma once

#include "core/services/commands/SVCommand.h"

#include <QIcon>
#include <QString>

#include <functional>

class QAction;

// A toolbar item under validation: a QAction in a toolbar whose data is its command id. An item
// with id -1 whose object name is "Print" stands for the print command (9). Titles are kept in
// the object, not shown. A checkable item shows its state as its check; any other shows it
// through its image: the action's property "imageName" names the current image, and an enabled
// item set on takes the image "<name>Selected", set off again the image of the name without
// "Selected" (validators set the enabled flag before the state). An image that does not exist
// changes nothing. Lives for one validation and does not own the action.
class SCToolbarCommandUIObject : public SVCommandUIObjectImp {
public:
    // The image of a name; a null icon when there is none.
    using ImageLookup = std::function<QIcon(const QString& name)>;

    static constexpr char kImageNameProperty[] = "imageName";
    static constexpr int kPrintCommand = 9;

    explicit SCToolbarCommandUIObject(QAction* action, ImageLookup lookup = ResourceImage);

    void SetTitle(const std::string& title) override { mTitle = title; }
    std::string GetTitle() const override { return mTitle; }
    void SetEnabled(bool) override {}
    void SetState(int state) override;
    int GetCommandID() const override;
    bool IsToolbarItem() const override { return true; }

    // The image of the name in the resources' "Images" folder.
    static QIcon ResourceImage(const QString& name);

private:
    QAction* mAction;
    ImageLookup mLookup;
    std::string mTitle;
};
