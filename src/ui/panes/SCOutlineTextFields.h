#pragma once

#include "ui/panes/SCSceneCellField.h"

class SCOutlineCellView;

// The editable one-line fields of an outline row, the heading (typed in capitals) and the title.
class SCOutlineSceneHeadingTextField : public SCSceneCellField {
    Q_OBJECT
public:
    explicit SCOutlineSceneHeadingTextField(SCOutlineCellView& parentCell);
};

class SCOutlineTitleTextField : public SCSceneCellField {
    Q_OBJECT
public:
    explicit SCOutlineTitleTextField(SCOutlineCellView& parentCell);
};
