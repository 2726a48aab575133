// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CalibrationEdit.h"

#include "common/AppFolder.h"
#include "platform/Platform.h"
#include "settings/UiText.h"

#include <QLocale>
#include <cmath>

namespace vsm {

// The corrections file path is fixed here, and every read and write below uses it.
CalibrationEdit::CalibrationEdit(PrinterSystem& printers, const LocaleSource* locale,
                                 const AppFolder& folder, const UiText& texts)
    : printers_(printers), locale_(locale), texts_(texts), file_(folder.printerCorrectionsFile()) {}

QString CalibrationEdit::queue() const {
    return printers_.currentPrinterName();
}

// The array follows the Field enum's order, so values[field] picks that field's figure. Both ruler
// fields start at the ruler's nominal length, since a perfect printer prints 100 mm as 100 mm.
// With 'g' and 6 significant digits, 30 shows as "30", and 12.5 shows as "12,5" in a comma-decimal
// locale.
QString CalibrationEdit::startText(Field field) const {
    const double values[kFields] = {layout_.cross1.x(), layout_.cross1.y(), layout_.cross2.x(),
                                    layout_.cross2.y(), layout_.rulerLengthMm,
                                    layout_.rulerLengthMm};
    const QLocale locale = locale_ ? locale_->userLocale() : QLocale();
    return locale.toString(values[field], 'g', 6);
}

// Parses in the same locale that startText writes in, after trimming spaces. Text that does not
// parse gives nullopt, and so does an infinite or NaN result. In a comma-decimal locale "12,5"
// reads as 12.5, while "abc" is refused.
std::optional<double> CalibrationEdit::number(const QString& text) const {
    const QLocale locale = locale_ ? locale_->userLocale() : QLocale();
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The steps run in order and stop at the first refusal: no queue, then the first of the six texts
// that is not a number, then a correction the measurement cannot give, then one the store rejects,
// then a failed write. The refused text is quoted trimmed in the message.
CalibrationEdit::Outcome CalibrationEdit::accept(const Texts& texts) {
    const QString name = queue();
    if (name.isEmpty()) return {false, texts_[TextId::NoPrinterChosen]};
    double v[kFields];
    for (int i = 0; i < kFields; ++i) {
        const std::optional<double> n = number(texts[i]);
        if (!n) return {false, texts_[TextId::NotANumber].arg(texts[i].trimmed())};
        v[i] = *n;
    }
    const CalibrationMeasurement measured{{v[Cross1Left], v[Cross1Top]},
                                          {v[Cross2Left], v[Cross2Top]}, v[RulerX], v[RulerY]};
    // The page was printed upright: its printable area starts the measurement.
    const std::optional<PaperArea> page = printers_.paperArea(PageOrientation::Portrait);
    const QPointF origin = page ? page->printableMm.topLeft() : QPointF();
    const CorrectionResult result = correctionFromMeasurement(measured, origin, layout_, &texts_);
    if (!result.correction) return {false, result.problem};
    // The store is read fresh from disk so that entries for other queues are written back as they
    // are in the file. Read warnings are dropped.
    PrinterCalibrations store = PrinterCalibrations::read(file_, nullptr);
    if (!store.set(name, *result.correction))
        return {false, correctionProblem(*result.correction, &texts_)};
    const QString problem = write(store);
    // Accepted only when the file was written, and the problem text is then empty.
    return {problem.isEmpty(), problem};
}

QString CalibrationEdit::write(const PrinterCalibrations& store) const {
    return store.write(file_) ? QString() : texts_[TextId::CannotBeWritten].arg(file_);
}

QString CalibrationEdit::reset() {
    PrinterCalibrations store = PrinterCalibrations::read(file_, nullptr);
    // When the queue has no stored correction, nothing is written and the result is empty, the
    // same as on success.
    if (!store.find(queue())) return {};
    store.reset(queue());
    return write(store);
}

std::optional<PrinterCorrection> CalibrationEdit::stored() const {
    return PrinterCalibrations::read(file_, nullptr).find(queue());
}

// Refuses with NoPage before touching the printer when no queue is chosen. The page is set upright
// with one copy, because accept measures from the portrait page's printable area.
CalibrationPageResult CalibrationEdit::printPage(const UiText& texts) {
    if (queue().isEmpty()) return CalibrationPageResult::NoPage;
    printers_.setOrientation(PageOrientation::Portrait);
    printers_.setCopies(1);
    return printCalibrationPage(printers_, texts);
}

}  // namespace vsm
