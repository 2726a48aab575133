// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMenu;

namespace vsm {

class RecentProjects;
class UiText;

// File > Recent projects: one entry a project, newest first, filled each time the
// menu opens; a disabled entry says when there is none.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(QMenu* menu, const RecentProjects& recent, const UiText& text,
               std::function<void(const QString&)> chosen);

    void fill();

private:
    QMenu* menu_;
    const RecentProjects& recent_;
    const UiText& text_;
    std::function<void(const QString&)> chosen_;
};

}  // namespace vsm
