// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CommDlgs.h"

#include "settings/UiText.h"

#include <QDir>
#include <QFileInfo>

namespace vsm::CommDlgs {

namespace {

// The proposed name given to the open dialog is cut to this many characters; ShowFileDialog cuts
// its name to kFileNameLength instead.
constexpr int kOpenNameLength = 250;
constexpr int kFileNameLength = 256;

// "*.*" is the customary "all files" pattern, but here it would hide every file
// without an extension; "*" shows them all.
QString patternForAllFiles(const QString& pattern) {
    // The whole pattern is compared, so "*.*" becomes "*" while "*.jpg" or "*.jpg;*.*" pass
    // unchanged.
    return pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
}

}  // namespace

// NULs go only between parts, with none at the end; parseFilter reads the text with or without
// trailing NULs.
QString joinFilter(const QStringList& parts) { return parts.join(QChar(0)); }

QList<FileFilter> parseFilter(const QString& filter) {
    QString body = filter;
    while (body.endsWith(QChar(0))) body.chop(1);  // the terminating NULs
    // An empty body gives no parts, since splitting an empty text would give one empty part.
    const QStringList parts = body.isEmpty() ? QStringList() : body.split(QChar(0));
    // Example: "Pictures\0*.jpg\0All\0*.*\0\0" loses its trailing NULs, splits into four parts and
    // gives two filters, the second with pattern "*". An odd last part has no pattern and is
    // dropped, and so is a pair whose parts are both empty.
    QList<FileFilter> filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty() || !parts[i + 1].isEmpty())
            filters.append({parts[i], patternForAllFiles(parts[i + 1])});
    return filters;
}

QString ShowOpenDialog(FileDialogs& dialogs, QWidget* owner, int mode, const QString& title,
                       const QString& fileName, const QString& filter,
                       const QString& initialFolder, const QString& defaultExtension) {
    // Any mode but 1 returns before a dialog is shown.
    if (mode != 1) return {};
    FileDialogRequest request{owner, title, parseFilter(filter), 0, initialFolder,
                              fileName.left(kOpenNameLength), defaultExtension};
    return TrimAtNul(dialogs.openFile(request));
}

FileDialogChoice ShowFileDialog(FileDialogs& dialogs, const FileDialogArguments& a) {
    // With no flags pointer the flags count as 0, so multi-selection is off.
    const std::uint32_t flags = a.flags ? *a.flags : 0;
    FileDialogRequest request{a.owner,
                              a.title,
                              parseFilter(a.filter),
                              std::max(0, a.filterIndex - 1),
                              a.initialFolder.isEmpty() ? QDir::currentPath() : a.initialFolder,
                              a.fileName.left(kFileNameLength),
                              a.defaultExtension};
    FileDialogChoice choice;
    // Only the open dialog honours multi-selection; a save dialog ignores the flag.
    if (a.openMode && (flags & kAllowMultiSelect)) {
        const QStringList chosen = dialogs.openFiles(request);
        // A list is used only for two files or more; one file, or none after a cancel, goes into
        // text, since value(0) of an empty list is empty.
        if (chosen.size() > 1) {
            choice.list = chosen;
            choice.isList = true;
        } else {
            choice.text = chosen.value(0);
        }
        return choice;
    }
    choice.text = TrimAtNul(a.openMode ? dialogs.openFile(request) : dialogs.saveFile(request));
    return choice;
}

QString chooseFileToSave(FileDialogs& dialogs, QuestionPrompts& questions,
                         const FileDialogArguments& arguments, const UiText& texts) {
    const QString path = ShowFileDialog(dialogs, arguments).text;
    // A cancel gives an empty path and a file that is not there yet needs no question; both return
    // at once.
    if (path.isEmpty() || !QFileInfo::exists(path)) return path;
    const bool replace =
        questions.askYesNo(arguments.owner, dialogTitle(texts[TextId::Warning]),
                           texts[TextId::FileAlreadyExists] + QStringLiteral("\n\n") +
                               texts[TextId::ReplaceFileQuestion]);
    // Answering no gives the same empty result as a cancel.
    return replace ? path : QString();
}

QString TrovaPath(const QString& path) {
    // Only "/" counts as a separator: "/a/b.vsm" gives "/a", "/b.vsm" gives "/", and "b.vsm" gives
    // an empty text.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString existingFolderOr(const QString& folder, const QString& fallback) {
    // A folder of only spaces, or a path to a file, counts as no folder.
    return !folder.trimmed().isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

QString AddTrailingBackslash(const QString& text) {
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

QString TrimAtNul(const QString& text) {
    // Without a NUL the text comes back whole.
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace vsm::CommDlgs
