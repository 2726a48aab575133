// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vsm {

// Where downloaded pictures are kept, so that a project file can name them:
// "Vessomar covers" under the user's Pictures folder.
QString downloadedCoversFolder();

// "ARTIST - ALBUM (front)": a file name any file system takes (no path
// separators, control characters or leading dots; at most kMaxBaseLength
// characters), without its extension. An empty artist leaves "ALBUM (front)".
QString coverFileBaseName(const QString& artist, const QString& album, const QString& side);

// ".jpg", ".png", ".gif" or ".webp" from the picture's first bytes; ".jpg" when
// unknown (the loader then says what is wrong with it).
QString pictureExtension(const QByteArray& bytes);

struct SavedCover {
    QString path;
    bool created = false;  // false: a file with the same bytes was already there
};

// Writes the bytes atomically as FOLDER/BASE.EXT, never over a different file: a
// file with other bytes gets " (2)", " (3)"… added to the new name, and one with the
// same bytes is used as it is. The folder is made when missing. Nothing on failure.
std::optional<SavedCover> saveCover(const QString& folder, const QString& baseName,
                                    const QByteArray& bytes);

constexpr int kMaxBaseLength = 120;

}  // namespace vsm
