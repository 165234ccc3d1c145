#pragma once

#include <QCheckBox>

namespace sv::ui::reports {
// A check box of a report dialog counts as on whenever it is not off.
inline bool IsOn(const QCheckBox& box) { return box.checkState() != Qt::Unchecked; }
inline void SetOn(QCheckBox& box, bool on) { box.setCheckState(on ? Qt::Checked : Qt::Unchecked); }
} // namespace sv::ui::reports
