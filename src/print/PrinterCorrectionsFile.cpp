// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCorrectionsFile.h"

#include "common/IniFile.h"
#include "common/TextFile.h"

#include <QLocale>
#include <algorithm>

namespace vsm {

namespace {

// The figures' names in the file, in correctionFigure's order.
const char* const kKeys[] = {"OffsetX", "OffsetY", "ScaleX", "ScaleY"};

}  // namespace

// read starts from an empty store and lets readIniFile drive two callbacks. A section header opens
// a queue, and each key=value line goes through setFigure. A non-empty string returned from either
// callback is the reason that line was refused.
PrinterCalibrations PrinterCalibrations::read(const QString& path, QStringList* warnings) {
    PrinterCalibrations store;
    IniRules rules;
    rules.notKeyValue = QStringLiteral("\"%1\" is not a key=value line of a printer's section");
    // A header with an empty name opens nothing. A repeated header keeps the figures already read
    // for that queue instead of resetting them to the neutral correction.
    rules.section = [&](const IniLine& header) {
        if (!header.section.isEmpty() && !store.byQueue_.contains(header.section))
            store.byQueue_.insert(header.section, PrinterCorrection{});
        return QString();
    };
    rules.value = [&](const IniLine& entry) {
        // A key=value line before any header has no queue to belong to, so it is refused with the
        // notKeyValue text.
        if (entry.section.isEmpty()) return rules.notKeyValue.arg(entry.text);
        return store.setFigure(entry.section, entry.key, entry.value);
    };
    readIniFile(path, rules, warnings);
    return store;
}

// One figure of a queue's correction from its text; why it was refused, or empty.
QString PrinterCalibrations::setFigure(const QString& queue, const QString& key,
                                       const QString& value) {
    // Keys match kKeys exactly and case-sensitively, and the match's position becomes the figure
    // index: "ScaleX" gives 2.
    const auto known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const char* k) { return key == QLatin1String(k); });
    if (known == std::end(kKeys)) return QStringLiteral("unknown key \"%1\"").arg(key);
    bool ok = false;
    // QLocale::c() reads "1.5" but refuses "1,5" whatever the user's locale is, so the file reads
    // the same on every machine.
    const double v = QLocale::c().toDouble(value, &ok);
    if (!ok)
        return QStringLiteral("%1 \"%2\" is not a number with a \".\" decimal point").arg(key, value);
    const int index = int(known - std::begin(kKeys));
    const QString problem = correctionFigureProblem(index, v);
    // A refused value leaves the queue's earlier figure as it was. During read, the section
    // callback has already opened the queue that byQueue_[queue] reaches.
    if (problem.isEmpty()) correctionFigure(byQueue_[queue], index) = v;
    return problem;
}

// Sections come out in QMap order, sorted by queue name, with a blank line between sections. Every
// figure is written, neutral ones included, with up to 12 significant digits and a "." decimal
// point, so read gets back what was written.
bool PrinterCalibrations::write(const QString& path) const {
    QStringList lines;
    for (auto it = byQueue_.cbegin(); it != byQueue_.cend(); ++it) {
        if (!lines.isEmpty()) lines << QString();
        lines << QLatin1Char('[') + it.key() + QLatin1Char(']');
        PrinterCorrection c = it.value();
        for (int key = 0; key < kCorrectionFigures; ++key)
            lines << QLatin1String(kKeys[key]) + QLatin1Char('=') +
                         QLocale::c().toString(correctionFigure(c, key), 'g', 12);
    }
    return TextFile::writeLines(path, lines);
}

std::optional<PrinterCorrection> PrinterCalibrations::find(const QString& queue) const {
    const auto it = byQueue_.constFind(queue);
    if (it == byQueue_.cend()) return std::nullopt;
    return *it;
}

PrinterCorrection PrinterCalibrations::forQueue(const QString& queue) const {
    return find(queue).value_or(PrinterCorrection{});
}

bool PrinterCalibrations::set(const QString& queue, const PrinterCorrection& correction) {
    if (queue.isEmpty() || !correctionProblem(correction).isEmpty()) return false;
    byQueue_.insert(queue, correction);
    return true;
}

void PrinterCalibrations::reset(const QString& queue) { byQueue_.remove(queue); }

}  // namespace vsm
