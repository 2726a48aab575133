// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecentMenu.h"

#include "project/RecentProjects.h"
#include "settings/UiText.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace vsm {

namespace {

// "&1 /home/me/Covers/Album.vsm": the number is the access key; an "&" in the
// path is shown as itself.
QString entryCaption(int number, const QString& path) {
    // Shows the path with the platform's own separators, so on Windows forward slashes become
    // backslashes.
    QString shown = QDir::toNativeSeparators(path);
    // Qt reads a single "&" in a caption as the mark of the access key, so each one in the path is
    // doubled to be shown literally.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(number) + QLatin1Char(' ') + shown;
}

}  // namespace

// The menu is the parent, so this object is deleted along with the menu.
RecentMenu::RecentMenu(QMenu* menu, const RecentProjects& recent, const UiText& text,
                       std::function<void(const QString&)> chosen)
    : QObject(menu), menu_(menu), recent_(recent), text_(text), chosen_(std::move(chosen)) {
    // The entries are rebuilt just before each showing, so the list always matches the current
    // recent projects.
    connect(menu_, &QMenu::aboutToShow, this, &RecentMenu::fill);
}

void RecentMenu::fill() {
    // Removes the previous showing's entries before new ones are added.
    menu_->clear();
    const QStringList& paths = recent_.paths();
    if (paths.isEmpty()) {
        // The placeholder cannot be chosen. Its text has its "&" removed, so it has no access key.
        menu_->addAction(stripAmpersands(text_[TextId::NoRecentProjects]))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        // Numbering starts at 1, so the newest project is "&1".
        QAction* entry = menu_->addAction(entryCaption(i + 1, paths[i]));
        entry->setObjectName(QStringLiteral("mnuRecentProject"));
        // The path is captured by value, so a later change to the recent list does not change what
        // this entry opens.
        connect(entry, &QAction::triggered, this, [this, path = paths[i]] { chosen_(path); });
    }
}

}  // namespace vsm
