// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OutputOptions.h"

#include "common/IniFile.h"
#include "common/TextFile.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace vsm {

namespace {

QString number(double v) {
    return QLocale::c().toString(v, 'g', 12);
}

QString rangeProblem(const char* what, double mm, double low, double high) {
    // Both bounds are inclusive: a bleed of 0 or 5 is accepted, and 5.01 is refused. isfinite also
    // refuses NaN and infinity.
    if (std::isfinite(mm) && mm >= low && mm <= high) return {};
    return QStringLiteral("the %1 %2 mm is outside %3–%4 mm")
        .arg(QLatin1String(what), number(mm), number(low), number(high));
}

// Only 1, 0, true and false are taken, the words in any case. Other text, such as "yes", gives
// nullopt.
std::optional<bool> flag(const QString& v) {
    if (v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v == QLatin1String("0") || v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString paper(OutputOptions& o, const QString& value) {
    // An unknown sheet name leaves pdfPaper unchanged.
    const PaperSheet* sheet = paperSheetNamed(value);
    if (!sheet)
        return QStringLiteral("Paper \"%1\" is not one of %2").arg(value, paperSheetKeys());
    o.pdfPaper = *sheet;
    return {};
}

// Sets one key from its text; the reason when the value is refused.
QString apply(OutputOptions& o, const QString& key, const QString& value) {
    // The value is parsed with the C locale, so "2,5" is not a number here. A parsed value is
    // stored only when its range check gives no reason. For example, Hole=50 returns "the hole
    // diameter 50 mm is outside 15–46 mm" and holeMm keeps its value.
    const auto mm = [&](double* to, QString (*problem)(double)) {
        bool ok = false;
        const double v = QLocale::c().toDouble(value, &ok);
        if (!ok)
            return QStringLiteral("%1 \"%2\" is not a number with a \".\" decimal point")
                .arg(key, value);
        const QString p = problem(v);
        if (p.isEmpty()) *to = v;
        return p;
    };
    const auto onOff = [&](bool* to) {
        const auto v = flag(value);
        if (!v) return QStringLiteral("%1 \"%2\" is neither 1 nor 0").arg(key, value);
        *to = *v;
        return QString();
    };
    // Key names are compared case-sensitively, so "bleed" is an unknown key.
    if (key == QLatin1String("Bleed")) return mm(&o.bleedMm, &OutputOptions::bleedProblem);
    if (key == QLatin1String("CropMarks")) return onOff(&o.cropMarks);
    if (key == QLatin1String("ClipDiscs")) return onOff(&o.clipDiscs);
    if (key == QLatin1String("Hole")) return mm(&o.holeMm, &OutputOptions::holeProblem);
    if (key == QLatin1String("Paper")) return paper(o, value);
    return QStringLiteral("unknown key \"%1\"").arg(key);
}

}  // namespace

QString OutputOptions::bleedProblem(double mm) {
    return rangeProblem("bleed", mm, 0, kMaxBleedMm);
}

QString OutputOptions::holeProblem(double mm) {
    return rangeProblem("hole diameter", mm, kMinHoleMm, kMaxHoleMm);
}

OutputOptions OutputOptions::read(const QString& path, QStringList* warnings) {
    OutputOptions options;
    IniRules rules;
    // A header other than [Output] is reported through the rules' notKeyValue message with the
    // header's text.
    rules.section = [&](const IniLine& header) {
        return header.text == QLatin1String("[Output]") ? QString() : rules.notKeyValue.arg(header.text);
    };
    // Each value line is applied to `options` as it is read. A refused value returns its reason
    // and leaves that option at what it held before.
    rules.value = [&](const IniLine& entry) { return apply(options, entry.key, entry.value); };
    readIniFile(path, rules, warnings);
    return options;
}

bool OutputOptions::write(const QString& path) const {
    const auto onOff = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    // Every option is written with the key and spelling apply accepts: numbers with '.', switches
    // as 1 or 0, and the sheet by its key.
    return TextFile::writeLines(
        path, {QStringLiteral("[Output]"), QStringLiteral("Bleed=") + number(bleedMm),
               QStringLiteral("CropMarks=") + onOff(cropMarks),
               QStringLiteral("ClipDiscs=") + onOff(clipDiscs),
               QStringLiteral("Hole=") + number(holeMm),
               QStringLiteral("Paper=") + pdfPaper.key});
}

}  // namespace vsm
