// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of the hand-edited INI files: what it hands on and what it refuses.
#include "common/IniFile.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>

using namespace vsm;

namespace {

// Every line handed on, as "number section key=value" or "number [section]".
struct Recorder {
    // Each line handed on to a rule, in the order the reader calls the rules, so comparing the
    // list whole checks both order and content.
    QStringList seen;
    IniRules rules;
    Recorder() {
        // A section rule returns an empty QString to accept the header; the non-empty text for
        // Refused is what the test expects to find in a warning.
        rules.section = [this](const IniLine& h) {
            seen << QStringLiteral("%1 [%2]").arg(h.number).arg(h.section);
            return h.section == QLatin1String("Refused") ? QStringLiteral("no such section")
                                                         : QString();
        };
        // A value rule sees the section it sits in; Bad is refused, so its line is still recorded
        // here but also yields a warning.
        rules.value = [this](const IniLine& e) {
            seen << QStringLiteral("%1 %2 %3=%4").arg(e.number).arg(e.section, e.key, e.value);
            return e.key == QLatin1String("Bad") ? QStringLiteral("bad value") : QString();
        };
    }
};

}  // namespace

TEST(IniFile, HandsOnHeadersAndValuesAndWarnsAboutTheRest) {
    test::TempAppFolder dir(false);
    dir.write("/x.ini", "; note\r\n# note\r\n\r\n  Top = 1 \r\n[ One ]\r\nA=b=c\r\n"
                        "[Refused]\r\nBad=2\r\nloose\r\n");
    Recorder r;
    QStringList warnings;
    readIniFile(dir.path("/x.ini"), r.rules, &warnings);
    // Comments and the blank line are not handed on. Top comes before any section, so its section
    // is empty, hence two spaces in "4  Top=1". Names and values are trimmed, and only the first =
    // splits, so A gets "b=c". After the refused header the current section stays One, so Bad is
    // read as part of One.
    EXPECT_EQ(r.seen, (QStringList{"4  Top=1", "5 [One]", "6 One A=b=c", "7 [Refused]",
                                   "8 One Bad=2"}));
    const QString at = dir.path("/x.ini");
    // Each warning is path:line: reason, ignored; the line without = is warned about but never
    // handed on.
    EXPECT_EQ(warnings, (QStringList{at + ":7: no such section, ignored",
                                     at + ":8: bad value, ignored",
                                     at + ":9: \"loose\" is not a key=value line, ignored"}));
}

TEST(IniFile, AMissingFileIsEmptyAndAFolderIsNotAFile) {
    test::TempAppFolder dir(false);
    Recorder r;
    QStringList warnings;
    readIniFile(dir.path("/none.ini"), r.rules, &warnings);
    // dir.path("") names the folder itself, which is passed over with no rule called and no
    // warning, as the missing file is.
    readIniFile(dir.path(""), r.rules, &warnings);
    EXPECT_TRUE(r.seen.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}
