// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vsm {

// One line of a hand-edited INI file as the reader hands it on.
struct IniLine {
    int number = 0;  // from 1
    QString text;     // trimmed
    QString section;  // a header's new name, or the section a key=value line is in
    QString key;
    QString value;
};

// What a file makes of its lines. Each rule answers why it refuses a line, or
// nothing to take it; a refused header does not start a section.
struct IniRules {
    std::function<QString(const IniLine& header)> section;
    std::function<QString(const IniLine& entry)> value;
    // Why a line that is neither a header nor key=value is refused; %1 is the line.
    QString notKeyValue = QStringLiteral("\"%1\" is not a key=value line");
};

// Reads a hand-edited INI file: blank lines and lines starting with ';' or '#' are
// skipped, "[name]" is a header, the rest is key=value, all trimmed. A missing
// file reads as nothing. Each refused line goes to warnings as "path:line: why,
// ignored"; a file that cannot be read as line 0.
void readIniFile(const QString& path, const IniRules& rules, QStringList* warnings);

}  // namespace vsm
