// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TrackImportTexts.h"

namespace vsm {

namespace {

constexpr int kDiscHeading = 167;

int textOf(ImportProblem::Reason reason) {
    using R = ImportProblem::Reason;
    switch (reason) {
        case R::Missing: return 168;
        case R::Unreadable: return 169;
        case R::NotMusic: return 170;
        case R::Damaged: return 171;
        case R::TooLarge: return 172;
        case R::LineNotUnderstood: return 173;
        case R::MoreLines: return 174;
        case R::NoTracks: return 175;
        case R::TooManyTracks: return 176;
        case R::NoLength: return 177;
    }
    return 169;
}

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

QString importProblemText(const ImportProblem& problem, const UiText& texts) {
    return problem.name + QStringLiteral(": ") + reasonText(problem, texts);
}

QStringList importProblemTexts(const ImportedTracks& imported, const UiText& texts) {
    QStringList out;
    for (const ImportProblem& p : imported.problems) out << importProblemText(p, texts);
    return out;
}

QStringList importedTrackLines(const ImportedTracks& imported, const UiText& texts) {
    return imported.lines(texts[kDiscHeading]);
}

}  // namespace vsm
