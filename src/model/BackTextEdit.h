// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Composition.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vsm {

class UiText;

// The cover title becomes the album and the spine title "Artist – Album" (the album
// alone without an artist), both shown. False when they already were.
bool setTitlesFromAlbum(Composition& composition, const QString& album, const QString& artist);

// The back text dialog without its window. It edits the composition's back text in
// place, so the window's preview follows every keystroke through the refresh, and
// puts back the back text and titles it started with on cancel.
class BackTextEdit {
public:
    BackTextEdit(Composition& composition, std::function<void()> refresh);

    const BackText& backText() const { return composition_.backText; }

    // The composition takes the edited back text; the refresh runs when it changed.
    void change(const BackText& edited);

    struct Import {
        bool anyTracks = false;
        QString text;          // the tracks' lines, for the editor
        QStringList problems;  // "NAME: reason", in the texts' language
    };
    // Reads a track list from files, folders or CUE sheets. With titlesFromAlbum and
    // an album the import knows, the cover title becomes the album and the spine
    // title "Artist – Album" (the album alone without an artist), both shown.
    Import import(const QStringList& paths, const UiText& texts, bool titlesFromAlbum);

    // Back to the back text and titles the edit started with.
    void restore();

private:
    Composition& composition_;
    std::function<void()> refresh_;
    const Composition start_;
};

}  // namespace vsm
