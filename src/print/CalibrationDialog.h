// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "print/CalibrationEdit.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace vsm {

struct Workspace;

// The modal printer calibration dialog over a CalibrationEdit: the measured
// figures, the calibration page, and OK, Reset or Cancel.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(const Platform& platform, const Workspace& workspace, QWidget* parent = nullptr);

    const CalibrationEdit& edit() const { return edit_; }

private:
    void printPage();
    void ok();
    void resetCorrection();
    void tell(const QString& text, MessagePrompts::Icon icon);

    const Platform& platform_;
    const Workspace& workspace_;
    CalibrationEdit edit_;
    std::array<QLineEdit*, CalibrationEdit::kFields> fields_{};
};

}  // namespace vsm
