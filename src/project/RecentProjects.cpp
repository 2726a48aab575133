// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/RecentProjects.h"

#include "common/TextFile.h"
#include "project/ProjectCommands.h"
#include "settings/UiText.h"

#include <QDir>
#include <QFileInfo>

namespace vsm {

namespace {

const QString kSection = QStringLiteral("[Recent]");
const QString kKey = QStringLiteral("File");

// One spelling for one file, so that "a/../b.vsm" and "b.vsm" are one entry.
QString absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

RecentProjects::RecentProjects(QString file) : file_(std::move(file)) {
    if (const auto read = TextFile::readLines(file_)) paths_ = pathsFrom(*read);
}

void RecentProjects::add(const QString& path) {
    // Prepending and then passing the list through lines and pathsFrom reuses the file's own
    // clean-up. The first copy of a path is kept, so the new entry at the top wins over its older
    // copy lower down. The list is then cut at kMostKept. For example, with 8 paths a new one
    // pushes the 8th off, and adding the 3rd again moves it to the top and leaves 8.
    paths_.prepend(absolute(path));
    paths_ = pathsFrom(lines(paths_));
    write();
}

void RecentProjects::remove(const QString& path) {
    // Paths are stored in their absolute spelling, so the one given is spelled the same way before
    // it is compared. The file is rewritten only when something was actually taken out.
    if (paths_.removeAll(absolute(path)) > 0) write();
}

QStringList RecentProjects::lines(const QStringList& paths) {
    QStringList out{kSection};
    // Keys are numbered from 1 in list order: "File1=newest", "File2=...".
    for (int i = 0; i < paths.size(); ++i)
        out << kKey + QString::number(i + 1) + QLatin1Char('=') + paths[i];
    return out;
}

// "FileN=path" lines in the order they come; the number only names the line.
QStringList RecentProjects::pathsFrom(const QStringList& lines) {
    QStringList paths;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The key is matched as a prefix in any case, so "file3=x" and "FileX=x" both count. The
        // "[Recent]" header and lines with no '=' are skipped.
        if (!line.startsWith(kKey, Qt::CaseInsensitive) || equals < 0) continue;
        const QString path = line.mid(equals + 1).trimmed();
        if (path.isEmpty() || paths.contains(absolute(path))) continue;
        paths << absolute(path);
        // Reading stops at the bound, so a longer file yields at most kMostKept paths, the first
        // ones it holds.
        if (paths.size() == kMostKept) break;
    }
    return paths;
}

void RecentProjects::write() const { TextFile::writeLines(file_, lines(paths_)); }

void openRecentProject(const QString& path, RecentProjects& recent, ProjectCommands& commands,
                       const Platform& platform, const UiText& text, QWidget* owner) {
    // Anything that is no longer a regular file, whether deleted or now a folder, is taken off the
    // list before the message, so the menu does not offer it again.
    if (!TextFile::isRegularFile(path)) {
        recent.remove(path);
        platform.prompts->message(owner, dialogTitle(text[TextId::RecentProjects]),
                                  text[TextId::RecentProjectGone] + QStringLiteral("\n\n") +
                                      QDir::toNativeSeparators(path),
                                  MessagePrompts::Icon::Exclamation);
        return;
    }
    // When offerToSave returns false, the project is not opened and stays on the list.
    if (commands.offerToSave()) commands.OpenProject(path);
}

}  // namespace vsm
