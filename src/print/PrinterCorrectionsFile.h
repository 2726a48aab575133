// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrinterCorrection.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vsm {

// The corrections of every printer, by CUPS queue name, as kept in Printers.ini
// (AppFolder).
class PrinterCalibrations {
public:
    // A missing file reads as no corrections. A value that is not a number or is
    // out of range is skipped and described in warnings; the rest is kept.
    static PrinterCalibrations read(const QString& path, QStringList* warnings);
    // Atomically; false when the file cannot be written.
    bool write(const QString& path) const;

    std::optional<PrinterCorrection> find(const QString& queue) const;
    // The queue's correction, or the one that changes nothing.
    PrinterCorrection forQueue(const QString& queue) const;
    // False, leaving the store as it was, for a correction out of range.
    bool set(const QString& queue, const PrinterCorrection& correction);
    void reset(const QString& queue);

private:
    QString setFigure(const QString& queue, const QString& key, const QString& value);

    QMap<QString, PrinterCorrection> byQueue_;
};

}  // namespace vsm
