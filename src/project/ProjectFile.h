// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Composition.h"
#include "picture/PictureLoader.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vsm {


// A project file keeps one composition in 15 lines: the three picture paths, the
// outline switch, the two titles with their font, size, styles and colour, the two
// title switches and the model. Pictures are stored by path only. Optional lines
// 16 to 18 hold the slots' fit modes, written only when one of them is not
// Stretch, so a composition that never uses them keeps its 15 lines. A back text
// comes after line 18 (see kBackTextStyleLines). When a slot is framed (panned,
// zoomed or turned), three lines follow the back text, one per slot: pan across,
// pan down, zoom and quarter turns ("0.5 -1 2 1"); the modes and the back text
// block, empty if need be, are then written too. Damaged framing lines open as no
// framing.
namespace ProjectFile {

constexpr int kLines = 15;
constexpr int kLinesWithModes = 18;
// A back text follows the modes: its font, size, bold, italic, colour, alignment,
// columns, shrink-to-fit and total-time switches, then the number of its lines
// and the lines themselves. Written only when there is a back text.
constexpr int kBackTextStyleLines = 9;

// The lines for the composition.
QStringList lines(const Composition& composition);

// Writes the file atomically; on failure error says why.
bool WriteProject(const Composition& composition, const QString& path, QString* error);

struct ReadOutcome {
    bool ok = false;
    QString error;  // why reading stopped
    // The composition read over the one given: all of the file's when ok (its
    // model included), else the lines before the failure.
    Composition composition;
    QStringList damagedPictures;  // pictures that loaded only partly
};

// Reads a composition over `from`, line by line. Each line is applied as it is
// read, so a failure gives back what came before it; a slot whose picture loaded
// keeps that picture with its path. A model outside the modelCount models of the
// list is refused. picturesAtLeast: pictures need no more pixels than this
// (empty: as many as printing can use).
ReadOutcome read(const QString& path, const Composition& from, int modelCount,
                 const QSize& picturesAtLeast = {});
ReadOutcome readLines(const QStringList& lines, const Composition& from, int modelCount,
                      const QSize& picturesAtLeast = {});
// The same, taking each picture the lines name from `pictures` (decoded ahead).
using PictureSource = std::function<std::optional<LoadedPicture>(const QString& path)>;
ReadOutcome readLines(const QStringList& lines, const Composition& from, int modelCount,
                      const PictureSource& pictures);
// The pictures the lines name, slot 1 first: what readLines will ask for (an empty
// path for a slot without a picture).
QStringList picturePaths(const QStringList& lines);
// A number as the file stores it: " 1 ", "-1 ".
QString numberItem(qint64 value);

}  // namespace ProjectFile

}  // namespace vsm
