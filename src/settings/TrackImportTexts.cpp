// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TrackImportTexts.h"

namespace vsm {

namespace {

// Maps each import reason to the language-file line that words it; a value the switch does not
// name falls through to the unreadable-file text, so the function always returns a text.
TextId textOf(ImportProblem::Reason reason) {
    using R = ImportProblem::Reason;
    switch (reason) {
        case R::Missing: return TextId::ImportFileMissing;
        case R::Unreadable: return TextId::ImportFileUnreadable;
        case R::NotMusic: return TextId::ImportNotMusic;
        case R::Damaged: return TextId::ImportFileDamaged;
        case R::TooLarge: return TextId::ImportSheetTooLarge;
        case R::LineNotUnderstood: return TextId::ImportLineNotUnderstood;
        case R::MoreLines: return TextId::ImportMoreLines;
        case R::NoTracks: return TextId::ImportNoTracks;
        case R::TooManyTracks: return TextId::ImportTooManyTracks;
        case R::NoLength: return TextId::ImportNoAudioLength;
    }
    return TextId::ImportFileUnreadable;
}

// Fills the reason's placeholders. A too-large sheet shows the byte limit shifted right by 20,
// which is whole mebibytes rounded down (3,145,728 bytes gives 3). A line not understood gets its
// number as %1 and the line's own text as %2 in a single pass, so a "%1" inside that text is not
// substituted again. MoreLines gets the problem's line figure, and TooManyTracks gets the track
// limit.
QString reasonText(const ImportProblem& p, const UiText& texts) {
    const QString words = texts[textOf(p.reason)];
    switch (p.reason) {
        case ImportProblem::Reason::TooLarge:
            return words.arg(ImportLimits::kMaxCueSheetBytes >> 20);
        case ImportProblem::Reason::LineNotUnderstood: return words.arg(QString::number(p.line), p.text);
        case ImportProblem::Reason::MoreLines: return words.arg(p.line);
        case ImportProblem::Reason::TooManyTracks: return words.arg(ImportLimits::kMaxTracks);
        default: return words;
    }
}

}  // namespace

// The file or line name comes first, then the worded reason, for example "NAME: reason".
QString importProblemText(const ImportProblem& problem, const UiText& texts) {
    return problem.name + QStringLiteral(": ") + reasonText(problem, texts);
}

// Gives one text per problem, in the order the import recorded them. An import with no problems
// gives an empty list.
QStringList importProblemTexts(const ImportedTracks& imported, const UiText& texts) {
    QStringList out;
    for (const ImportProblem& p : imported.problems) out << importProblemText(p, texts);
    return out;
}

// Passes the disc heading in the user's language; how the heading is placed among the lines is
// decided by ImportedTracks::lines.
QStringList importedTrackLines(const ImportedTracks& imported, const UiText& texts) {
    return imported.lines(texts[TextId::DiscHeading]);
}

}  // namespace vsm
