// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/IniFile.h"

#include "common/TextFile.h"

#include <optional>

namespace vsm {

namespace {

// The text is already trimmed, so an indented ';' or '#' comment is skipped as well.
bool skipped(const QString& line) {
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

// A header needs both brackets: "[name" falls through to the key=value case, or to notKeyValue
// when it has no '='.
bool isHeader(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

}  // namespace

void readIniFile(const QString& path, const IniRules& rules, QStringList* warnings) {
    if (!TextFile::isRegularFile(path)) return;
    const auto warn = [&](int lineNo, const QString& what) {
        if (warnings) *warnings << QStringLiteral("%1:%2: %3, ignored").arg(path).arg(lineNo).arg(what);
    };
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines) {
        warn(0, QStringLiteral("cannot be read"));
        return;
    }
    // The current section starts empty, so keys before the first header carry an empty section. A
    // refused header leaves the previous section in force for the keys after it.
    QString section;
    for (int i = 0; i < lines->size(); ++i) {
        IniLine line;
        line.number = i + 1;
        line.text = lines->at(i).trimmed();
        if (skipped(line.text)) continue;
        QString problem;
        const int eq = line.text.indexOf(QLatin1Char('='));
        // The header test comes before the '=' test, so "[a=b]" is a header named "a=b" and not a
        // key.
        if (isHeader(line.text)) {
            line.section = line.text.mid(1, line.text.size() - 2).trimmed();
            problem = rules.section(line);
            if (problem.isEmpty()) section = line.section;
        } else if (eq < 0) {
            problem = rules.notKeyValue.arg(line.text);
        } else {
            line.section = section;
            // The split is at the first '=' only: "k = a=b" gives key "k" and value "a=b".
            line.key = line.text.left(eq).trimmed();
            line.value = line.text.mid(eq + 1).trimmed();
            problem = rules.value(line);
        }
        if (!problem.isEmpty()) warn(line.number, problem);
    }
}

}  // namespace vsm
