// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CalibrationDialog.h"

#include "model/Workspace.h"
#include "print/StampaCopertina.h"
#include "settings/UiText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vsm {

// The platform and workspace are kept by reference and must outlive the dialog. edit_ dereferences
// platform.printers, so the platform must have a printer system.
CalibrationDialog::CalibrationDialog(const Platform& platform, const Workspace& workspace, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      workspace_(workspace),
      edit_(*platform.printers, platform.locale, workspace.folder, workspace.uiText) {
    const UiText& t = workspace.uiText;
    setObjectName(QStringLiteral("calibrationDialog"));
    setWindowTitle(dialogTitle(t[TextId::PrinterCalibration]));

    // An empty queue name here also marks that there is no printer, which disables the buttons
    // below.
    auto* printer = new QLabel(edit_.queue(), this);
    printer->setObjectName(QStringLiteral("printerName"));
    auto* grid = new QGridLayout;
    // Object names in Field order; the array length is kFields.
    const char* names[CalibrationEdit::kFields] = {"cross1Left", "cross1Top", "cross2Left",
                                                   "cross2Top", "rulerX", "rulerY"};
    for (int i = 0; i < CalibrationEdit::kFields; ++i) {
        // Each field starts with the edit's current text for that figure.
        fields_[i] = new QLineEdit(edit_.startText(CalibrationEdit::Field(i)), this);
        fields_[i]->setObjectName(QLatin1String(names[i]));
    }
    using F = CalibrationEdit::Field;
    const auto row = [&](int at, const QString& caption, QLineEdit* a, QLineEdit* b) {
        grid->addWidget(new QLabel(caption, this), at, 0);
        grid->addWidget(a, at, 1);
        // Ruler rows pass a null second field and get one line edit.
        if (b) grid->addWidget(b, at, 2);
    };
    row(0, t[TextId::CrossFromEdges].arg(1), fields_[F::Cross1Left], fields_[F::Cross1Top]);
    row(1, t[TextId::CrossFromEdges].arg(2), fields_[F::Cross2Left], fields_[F::Cross2Top]);
    row(2, t[TextId::RulerLength].arg(QStringLiteral("X")), fields_[F::RulerX], nullptr);
    row(3, t[TextId::RulerLength].arg(QStringLiteral("Y")), fields_[F::RulerY], nullptr);

    // Builds a button named for lookup and connects its click to a member slot.
    const auto button = [this](const QString& caption, const char* name, void (CalibrationDialog::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    const bool hasPrinter = !edit_.queue().isEmpty();
    QPushButton* printPage =
        button(t[TextId::PrintCalibrationPage], "printPageButton", &CalibrationDialog::printPage);
    QPushButton* ok = button(t[TextId::Ok], "okButton", &CalibrationDialog::ok);
    QPushButton* reset =
        button(t[TextId::Reset], "resetButton", &CalibrationDialog::resetCorrection);
    QPushButton* cancel = button(t[TextId::Cancel], "cancelButton", &QDialog::reject);
    // Without a printer queue, only Cancel is enabled.
    for (QPushButton* b : {printPage, ok, reset}) b->setEnabled(hasPrinter);
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printPage);
    buttons->addStretch();
    for (QPushButton* b : {ok, reset, cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printer);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CalibrationDialog::tell(const QString& text, MessagePrompts::Icon icon) {
    // Without a message prompt service, the text is not shown.
    if (platform_.prompts) platform_.prompts->message(this, windowTitle(), text, icon);
}

void CalibrationDialog::printPage() {
    // Any result other than Printed shows the same print-failure message.
    if (edit_.printPage(workspace_.uiText) != CalibrationPageResult::Printed && platform_.prompts)
        platform_.prompts->message(this, printFailureTitle(), printFailureText(),
                                   MessagePrompts::Icon::Exclamation);
}

void CalibrationDialog::ok() {
    CalibrationEdit::Texts texts;
    // Texts are collected in field order, so each index matches its Field.
    for (int i = 0; i < CalibrationEdit::kFields; ++i) texts[i] = fields_[i]->text();
    const CalibrationEdit::Outcome outcome = edit_.accept(texts);
    // When the figures are refused, the dialog stays open and shows the edit's reason under the
    // refusal text.
    if (!outcome.accepted) {
        tell(workspace_.uiText[TextId::FiguresRefused] + QLatin1Char('\n') + outcome.problem,
             MessagePrompts::Icon::Exclamation);
        return;
    }
    accept();
}

void CalibrationDialog::resetCorrection() {
    // An empty problem means the reset worked, and the dialog closes as accepted.
    const QString problem = edit_.reset();
    if (!problem.isEmpty()) {
        tell(problem, MessagePrompts::Icon::Exclamation);
        return;
    }
    accept();
}

}  // namespace vsm
