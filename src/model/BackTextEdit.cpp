// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BackTextEdit.h"

#include "settings/TrackImportTexts.h"
#include "tracks/TrackImport.h"

namespace vsm {

// start_ is a full copy of the composition taken when the edit begins, and restore() compares
// against it and copies from it. Only the back text, the titles and the two title switches are
// ever read back from it.
BackTextEdit::BackTextEdit(Composition& composition, std::function<void()> refresh)
    : composition_(composition), refresh_(std::move(refresh)), start_(composition) {}

void BackTextEdit::change(const BackText& edited) {
    // An edit equal to the current back text returns before the refresh, so a keystroke that
    // changes nothing does not redraw the preview.
    if (edited == composition_.backText) return;
    composition_.backText = edited;
    refresh_();
}

BackTextEdit::Import BackTextEdit::import(const QStringList& paths, const UiText& texts,
                                          bool titlesFromAlbum) {
    const ImportedTracks imported = importTracks(paths);
    Import result;
    result.anyTracks = !imported.tracks.empty();
    // Problems are collected even when no track was read, so an import of only unreadable files
    // still reports why.
    result.problems = importProblemTexts(imported, texts);
    if (result.anyTracks) result.text = importedTrackLines(imported, texts).join(QLatin1Char('\n'));
    // Album and artist are trimmed first, so an album of only spaces counts as none; the refresh
    // runs only when setTitlesFromAlbum reports a change.
    if (titlesFromAlbum && !imported.album.trimmed().isEmpty())
        if (setTitlesFromAlbum(composition_, imported.album.trimmed(), imported.albumArtist.trimmed()))
            refresh_();
    return result;
}

bool setTitlesFromAlbum(Composition& composition, const QString& album, const QString& artist) {
    TitleSettings& titles = composition.titles;
    // Example: artist "X" and album "Y" give the spine "X – Y" with an en dash; an empty artist
    // gives just "Y".
    const QString spine = artist.isEmpty() ? album : artist + QStringLiteral(" \u2013 ") + album;
    if (titles.coverTitleText == album && titles.spineTitleText == spine &&
        composition.coverTitleOn == 1 && composition.spineTitleOn == 1)
        return false;
    titles.coverTitleText = album;
    titles.spineTitleText = spine;
    composition.coverTitleOn = 1;
    composition.spineTitleOn = 1;
    return true;
}

void BackTextEdit::restore() {
    Composition& c = composition_;
    // Pictures, model and outline are left as they are; when the four restored parts already match
    // the start, nothing is copied and no refresh runs.
    if (c.backText == start_.backText && c.titles == start_.titles &&
        c.coverTitleOn == start_.coverTitleOn && c.spineTitleOn == start_.spineTitleOn)
        return;
    c.backText = start_.backText;
    c.titles = start_.titles;
    c.coverTitleOn = start_.coverTitleOn;
    c.spineTitleOn = start_.spineTitleOn;
    refresh_();
}

}  // namespace vsm
