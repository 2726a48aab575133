// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectFile.h"
#include "support/FakePlatform.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"
#include "ui/Form1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace vsm::test {

// The main window over a temporary program folder and the fakes, loaded. Files a
// test needs before the start go in through `before`.
struct MainWindow {
    struct Start {
        QString commandLine;
        bool show = false;
        std::function<void(TempAppFolder&)> before;
        std::function<void(Platform&)> platform;  // changes to the fakes' services
    };

    TempAppFolder dir;
    FakePlatform fakes;
    Platform services;
    Form1 form;
    bool loaded = false;

    MainWindow() : MainWindow(Start{}) {}
    explicit MainWindow(const Start& start)
        : services(servicesFor(fakes, start)), form(services, dir.folder(), start.commandLine) {
        if (start.before) start.before(dir);
        loaded = form.load();
        // A project named at the start opens with its pictures.
        if (loaded) waitForPictures();
        if (start.show) {
            form.show();
            QCoreApplication::processEvents();
        }
    }

    template <typename T>
    T* child(const char* name) const {
        return form.findChild<T*>(QLatin1String(name));
    }

    // Lands the pictures still decoding, as printing does.
    void waitForPictures() { form.projectCommands().waitForPictures(); }
    // Lets the event loop land them, as it does while the user works on.
    bool landPictures(int timeoutMs = 30000) {
        QDeadlineTimer deadline(timeoutMs);
        while (anyLoading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return !anyLoading();
    }
    bool anyLoading() {
        for (int slot = 1; slot <= 3; ++slot)
            if (form.projectCommands().isLoading(slot)) return true;
        return false;
    }

    // The shipped language files, and one of them chosen as the user does it
    // (Tools > Language).
    QStringList languageFiles() const { return QDir(dir.path("/Files/Lang")).entryList({"*.lng"}); }
    void chooseLanguage(const QString& file) {
        fakes.fileDialogs.nextAnswer = {dir.path("/Files/Lang/") + file};
        form.ChooseLanguage();
    }

    // A project file in the program folder: the composition shown, with this cover
    // title; its path.
    QString savedProject(const QString& name, const QString& coverTitle) {
        Composition c = form.session().composition();
        c.titles.coverTitleText = coverTitle;
        const QString path = dir.path("/" + name);
        QString error;
        EXPECT_TRUE(ProjectFile::WriteProject(c, path, &error)) << error.toStdString();
        return path;
    }

    // A settings file that turns the sounds on, written before the start.
    static Start withSoundsOn(bool show = true) {
        return Start{QString(), show, [](TempAppFolder& dir) {
                         dir.write("/Files/Vessomar.ini", "English.lng\r\n0\r\n\r\n\r\n0\r\n0\r\n");
                     }};
    }

    // A one-colour picture saved in the program folder; its path.
    QString picture(const QString& relativePath, QColor colour, QSize size = QSize(30, 20),
                    const char* format = "PNG") {
        const QString path = dir.path("/" + relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        solidPicture(size.width(), size.height(), colour).save(path, format);
        return path;
    }

private:
    static Platform servicesFor(FakePlatform& fakes, const Start& start) {
        Platform p = fakes.services();
        if (start.platform) start.platform(p);
        return p;
    }
};

}  // namespace vsm::test
