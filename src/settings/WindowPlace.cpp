// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WindowPlace.h"

#include "common/IniFile.h"
#include "common/TextFile.h"

#include <QMap>

namespace vsm::WindowPlace {

namespace {

// Far beyond any desktop, near enough to keep every sum in range.
constexpr int kLimit = 100000;

// The order matters: indexes 0 to 3 are the QRect's left, top, width and height, both when the
// file is read and when it is written.
const QStringList kKeys = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                           QStringLiteral("Height")};

}  // namespace

std::optional<QRect> read(const QString& path) {
    QMap<QString, int> figures;
    IniRules rules;
    rules.section = [](const IniLine&) { return QString(); };
    // A line is kept only for one of the four keys with a whole number within ±100000; any other
    // line returns a complaint. If a key appears twice, its last value is kept.
    rules.value = [&figures](const IniLine& entry) {
        bool ok = false;
        const int n = entry.value.toInt(&ok);
        if (!kKeys.contains(entry.key) || !ok || n < -kLimit || n > kLimit)
            return QStringLiteral("not a window figure");
        figures[entry.key] = n;
        return QString();
    };
    QStringList warnings;
    readIniFile(path, rules, &warnings);
    // All four keys must have been kept and both sizes must be positive; Width=0, for example,
    // gives nothing.
    if (figures.size() != kKeys.size() || figures[kKeys[2]] <= 0 || figures[kKeys[3]] <= 0)
        return std::nullopt;
    return QRect(figures[kKeys[0]], figures[kKeys[1]], figures[kKeys[2]], figures[kKeys[3]]);
}

// QRect(10, 20, 800, 600) gives "[Window]", "Left=10", "Top=20", "Width=800", "Height=600".
QStringList lines(const QRect& place) {
    const int figures[] = {place.left(), place.top(), place.width(), place.height()};
    QStringList out{QStringLiteral("[Window]")};
    for (int i = 0; i < 4; ++i) out << kKeys[i] + QLatin1Char('=') + QString::number(figures[i]);
    return out;
}

bool write(const QString& path, const QRect& place) { return TextFile::writeLines(path, lines(place)); }

}  // namespace vsm::WindowPlace
