// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>

namespace vsm {

class ProjectCommands;
class UiText;

// The projects last opened or saved, newest first, kept in a file beside the
// settings. Each change is written at once; when the file cannot be written (a
// read-only portable folder) the list still serves this session and nobody is told.
class RecentProjects {
public:
    static constexpr int kMostKept = 8;

    // Reads the list the file holds; a missing or damaged file is an empty list.
    explicit RecentProjects(QString file);

    const QStringList& paths() const { return paths_; }
    // The project goes to the top, once, and the oldest past the bound drop off.
    void add(const QString& path);
    void remove(const QString& path);

    // The file's lines for a list, and a list from any lines: blank, repeated and
    // surplus entries are left out.
    static QStringList lines(const QStringList& paths);
    static QStringList pathsFrom(const QStringList& lines);

private:
    void write() const;

    QString file_;
    QStringList paths_;
};

// Opens a project chosen from the list. One that has gone is taken off the list
// and named in a message; otherwise the save question, then the project.
void openRecentProject(const QString& path, RecentProjects& recent, ProjectCommands& commands,
                       const Platform& platform, const UiText& text, QWidget* owner);

}  // namespace vsm
