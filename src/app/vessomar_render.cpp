// SPDX-License-Identifier: GPL-3.0-or-later
// vessomar-render PROJECT.vsm OUT.pdf|OUT.png [options]: the cover as it would
// print, into a file or onto a printer. Needs no display.
#include "common/Version.h"
#include "platform/CupsPrinterSystem.h"
#include "app/LookupCommandLine.h"
#include "app/RenderCommandLine.h"
#include "print/PainterPrintSurface.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// The message handler that was in place before quietRuntimeFolder. Every message other than the
// runtime-folder warning is passed on to it, so it must be set before Qt can send any message.
QtMessageHandler qtHandler = nullptr;

// Without a desktop session there is no runtime folder; Qt says so on every run
// although nothing here needs one.
void quietRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only a Qt warning that starts with the QStandardPaths prefix and names XDG_RUNTIME_DIR is
    // dropped; any other text, or the same text at another level, still reaches the earlier
    // handler.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: ")) &&
        text.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, text);
}

// Every message for the user goes to standard error behind the program's name. That leaves
// standard output for the help text, the version and the printed job id.
void say(const QString& text) { std::fprintf(stderr, "vessomar-render: %s\n", qPrintable(text)); }

}  // namespace

int main(int argc, char* argv[]) {
    // The handler is installed before the application object is built, because that object's
    // start-up already produces the runtime-folder warning.
    qtHandler = qInstallMessageHandler(quietRuntimeFolder);
    // The offscreen platform lets covers render with no display. A platform the caller chose is
    // kept, and the variable must be set before QGuiApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vsm::RenderCommand command;
    QString error;
    // A command line that cannot be parsed ends with status 2 and the parser's reason.
    if (!vsm::parseRenderArguments(app.arguments().mid(1), command, &error)) {
        say(error);
        return 2;
    }
    vsm::RenderRequest& request = command.request;
    if (command.help) {
        std::printf("%s", qPrintable(vsm::renderUsage()));
        return 0;
    }
    if (command.version) {
        std::printf("vessomar-render %s\n", qPrintable(vsm::Version::caption()));
        return 0;
    }
    // A search lists the releases it finds and stops there. Only status 4 is reported with the
    // reason in error; every other status is returned with no message.
    if (!command.search.isEmpty()) {
        const int result = vsm::printReleaseSearch(
            command.search, vsm::interfaceTexts(QCoreApplication::applicationDirPath()), &error);
        if (result == 4) say(error);
        return result;
    }
    if (!command.release.isEmpty())
        request.fill = vsm::fillFromRelease(command.release, command.saveProject);
    // A CUPS printer system is opened only when a printer was named; otherwise renderCover gets
    // nullPrinterSystem.
    std::unique_ptr<vsm::CupsPrinterSystem> printers;
    if (!request.printer.isEmpty())
        printers = std::make_unique<vsm::CupsPrinterSystem>(&vsm::PainterPrintSurface::on);
    QStringList notes;
    int result = vsm::renderCover(request, QCoreApplication::applicationDirPath(), &error,
                                  printers ? *printers : vsm::nullPrinterSystem(), &notes);
    // Notes are printed whatever the result, before any error.
    for (const QString& note : notes) say(note);
    // A render that returned 0 is checked against the printer's last job. No job, or a job with a
    // problem, turns the run into status 3; otherwise the job is printed as the printer and id,
    // for example "job Office-42".
    if (result == 0 && printers) {
        const auto job = printers->lastJob();
        if (!job || !job->problem.isEmpty()) {
            error = QStringLiteral("the printer %1 refused the job: %2")
                        .arg(request.printer, job ? job->problem : QStringLiteral("nothing was sent"));
            result = 3;
        } else {
            std::printf("job %s-%d\n", qPrintable(request.printer), job->id);
        }
    }
    if (result != 0) say(error);
    return result;
}
