// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RegOCX.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <exception>

namespace vsm::RegOCX {

// Portable mode runs its setup instead of registering the file type. The desktop helpers the
// registration asks for are only collected while it runs, and they start after the main window has
// been shown, with the home folder as their working folder. Any std::exception is shown in a
// message box and the routine returns false.
bool entryRoutine(const Platform& platform, const AppFolder& folder,
                  const std::function<void(const HelperRunner&)>& registerFileType,
                  const std::function<bool()>& showMainWindow) {
    // Wayland gives a window the icon of the desktop entry named by this id.
    QGuiApplication::setDesktopFileName(desktopId());
    // Registration gets this runner instead of the launcher, so no helper program starts before
    // the window is up.
    DeferredHelpers helpers;
    try {
        if (PortableMode::isPortable(folder))
            PortableMode::runSetup(*platform.launcher, folder);
        else
            registerFileType(helpers.runner());
        const bool shown = showMainWindow();
        // The helpers start even when showMainWindow returns false.
        helpers.startAll(*platform.launcher, QDir::homePath());
        return shown;
    } catch (const std::exception& error) {
        platform.prompts->message(nullptr, QStringLiteral("Error"),
                                  QString::fromLocal8Bit(error.what()),
                                  MessagePrompts::Icon::Exclamation);
        return false;
    }
}

}  // namespace vsm::RegOCX
