// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RenderCommandLine.h"

#include "lookup/LookupQuery.h"
#include "settings/OutputOptions.h"

#include <QCommandLineParser>
#include <cmath>

namespace vsm {

namespace {

// Every option of vessomar-render. renderUsage and parseRenderArguments each build one of these
// and add it to a fresh parser, so the help text and the parsing always share the same names and
// descriptions. Error messages name an option by the last of its names.
struct Options {
    QCommandLineOption model{QStringLiteral("model"), QStringLiteral("Print as case model N instead of the project's."), QStringLiteral("N")};
    QCommandLineOption outline{QStringLiteral("outline"), QStringLiteral("Draw the cut outlines.")};
    QCommandLineOption dpi{QStringLiteral("dpi"), QStringLiteral("Resolution of a PNG page and of the pictures in a PDF (10-2400, default 300)."), QStringLiteral("N")};
    QCommandLineOption margins{QStringLiteral("margins"), QStringLiteral("In a file, start the printable area MM from the paper's edges, as a printer does."), QStringLiteral("MM")};
    QCommandLineOption paper{QStringLiteral("paper"), QStringLiteral("The sheet: a4 (default), letter, legal, a3 or tabloid. On a sheet other than A4 the cover is centred. With --printer: print on that paper of the queue; a queue that does not take it is an error naming the papers it takes."), QStringLiteral("NAME")};
    QCommandLineOption printer{QStringLiteral("printer"), QStringLiteral("Print on the CUPS queue QUEUE, with its stored calibration, instead of writing a file. Without A4 the cover is centred on the queue's paper; one that leaves the printable area is named with the edge, the distance and a paper of the queue that would hold it."), QStringLiteral("QUEUE")};
    QCommandLineOption copies{QStringLiteral("copies"), QStringLiteral("With --printer: number of copies (default 1)."), QStringLiteral("N")};
    QCommandLineOption quality{QStringLiteral("quality"), QStringLiteral("With --printer: -4 high, -3 medium, -2 low, -1 draft."), QStringLiteral("CODE")};
    QCommandLineOption orientation{QStringLiteral("orientation"), QStringLiteral("With --printer: portrait or landscape (default: the case model's)."), QStringLiteral("portrait|landscape")};
    QCommandLineOption bleed{QStringLiteral("bleed"), QStringLiteral("Print each picture MM (0-5) past its trim line, for cutting; default: Output.ini's."), QStringLiteral("MM")};
    QCommandLineOption cropMarks{QStringLiteral("crop-marks"), QStringLiteral("Draw crop marks at every zone's trim corners.")};
    QCommandLineOption noCropMarks{QStringLiteral("no-crop-marks"), QStringLiteral("Draw no crop marks, whatever Output.ini says.")};
    QCommandLineOption clipDiscs{QStringLiteral("clip-discs"), QStringLiteral("Print disc faces only on the disc, the centre hole left white.")};
    QCommandLineOption noClipDiscs{QStringLiteral("no-clip-discs"), QStringLiteral("Print disc faces whole, whatever Output.ini says.")};
    QCommandLineOption hole{QStringLiteral("hole"), QStringLiteral("With disc clipping: the centre hole's diameter, MM (15-46, default: Output.ini's, else 41)."), QStringLiteral("MM")};
    QCommandLineOption backText{QStringLiteral("back-text"), QStringLiteral("Print the lines of the UTF-8 text FILE as the back text, instead of the project's; a line that ends in a duration (3:45) is a track."), QStringLiteral("FILE")};
    QCommandLineOption tracksFrom{QStringLiteral("tracks-from"), QStringLiteral("Print the track list read from PATH, a folder of music files (FLAC, MP3, Ogg, Opus, M4A, WAV) or a CUE sheet, as the back text, instead of the project's. Files that cannot be read are named; the rest print."), QStringLiteral("PATH")};
    QCommandLineOption backFont{QStringLiteral("back-font"), QStringLiteral("The back text's font family (default: the project's, else Liberation Sans)."), QStringLiteral("NAME")};
    QCommandLineOption backSize{QStringLiteral("back-size"), QStringLiteral("The back text's size in points (5-72, default: the project's, else 10); with shrink to fit, the largest it prints at."), QStringLiteral("PT")};
    QCommandLineOption backBold{QStringLiteral("back-bold"), QStringLiteral("The back text in bold.")};
    QCommandLineOption backItalic{QStringLiteral("back-italic"), QStringLiteral("The back text in italics.")};
    QCommandLineOption backColour{QStringLiteral("back-colour"), QStringLiteral("The back text's colour, as #RRGGBB."), QStringLiteral("#RRGGBB")};
    QCommandLineOption backAlign{QStringLiteral("back-align"), QStringLiteral("Where the lines that are not tracks stand: left, centre or right. Tracks always span their column, durations at its right."), QStringLiteral("left|centre|right")};
    QCommandLineOption backColumns{QStringLiteral("back-columns"), QStringLiteral("The back text in 1, 2 or 3 columns, or auto (the fewest that let it print largest)."), QStringLiteral("1|2|3|auto")};
    QCommandLineOption noShrink{QStringLiteral("no-shrink"), QStringLiteral("Keep the back text's size even when it does not fit; a note says how many lines do not fit.")};
    QCommandLineOption totalTime{QStringLiteral("total-time"), QStringLiteral("End the track list with its total time.")};
    QCommandLineOption search{QStringLiteral("search"), QStringLiteral("List the MusicBrainz releases found for QUERY (artist and album, a 12- or 13-digit bar code, or a release address or id), one a line: id, artist, title, year, country, format, tracks, and the cover art it has (front, back). Renders nothing."), QStringLiteral("QUERY")};
    QCommandLineOption release{QStringLiteral("release"), QStringLiteral("Fill the cover from MusicBrainz release ID (an id or its address): its front picture into picture 1, its back into picture 2 when the model has a second zone, its track list into the back text, the album and \"Artist \u2013 Album\" into the titles; on PROJECT.vsm when given, else on an empty project. The pictures are saved under the Pictures folder in \"Vessomar covers\"."), QStringLiteral("ID")};
    QCommandLineOption saveProject{QStringLiteral("save-project"), QStringLiteral("With --release: also write the filled project to FILE.vsm, naming the downloaded pictures."), QStringLiteral("FILE.vsm")};
    QCommandLineOption calibration{QStringLiteral("calibration-page"), QStringLiteral("Write or print the printer calibration page instead of a cover; takes no project.")};
    // The short name comes first, so names().constLast() yields the long name "help" in any
    // message.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")};

    void addTo(QCommandLineParser& p) const {
        p.setApplicationDescription(QStringLiteral(
            "Prints a Vessomar project's cover at true size into a PDF or PNG file, or onto a "
            "printer.\n\n"
            "  vessomar-render PROJECT.vsm OUT.pdf|OUT.png [options]\n"
            "  vessomar-render PROJECT.vsm --printer QUEUE [options]\n"
            "  vessomar-render --calibration-page OUT.pdf|OUT.png | --printer QUEUE\n"
            "  vessomar-render --search QUERY\n"
            "  vessomar-render --release ID [PROJECT.vsm] OUT.pdf|OUT.png [--save-project FILE.vsm] [options]\n\n"
            "The back text (--back-text, --tracks-from) prints on the case's back panel, 6 mm "
            "in from its edges: a box's back, a tray card's panel between its side strips, a CD "
            "inlay whole, a booklet's inside page, a disc's band below the hole. It shrinks to "
            "fit down to 5 pt unless --no-shrink is given.\n\n"
            "Notes that do not stop the job go to the error output: a picture that may print "
            "soft, a title drawn smaller to fit its panel and the size it is drawn at, the size "
            "the back text prints at and how many of its lines do not fit.\n\n"
            "Exit codes: 0 done, 1 the project, a picture, the back text or the track list "
            "cannot be read, 2 wrong usage, "
            "unknown model or printer, or an option the printer refuses, 3 the output cannot "
            "be written, a print step failed or the printer refused the job, 4 a lookup "
            "(--search, --release) failed: no network, no answer within 10 seconds, an "
            "error from the service, an answer that cannot be read, or a release without "
            "cover art or tracks. --search exits 1 when it finds nothing.\n\n"
            "Nothing is sent to MusicBrainz or the Cover Art Archive unless --search or "
            "--release is given. VESSOMAR_MUSICBRAINZ_URL and VESSOMAR_COVERART_URL set "
            "other addresses for the two services (a mirror)."));
        // A single dash is read as a long option, so "-dpi 300" works like "--dpi 300" rather than
        // as the flags d, p and i.
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // The options are added in this order, which is the order the help text lists them in.
        for (const QCommandLineOption* o :
             {&model, &outline, &bleed, &cropMarks, &noCropMarks, &clipDiscs, &noClipDiscs, &hole,
              &backText, &tracksFrom, &backFont, &backSize, &backBold, &backItalic, &backColour,
              &backAlign, &backColumns, &noShrink, &totalTime, &dpi, &margins, &paper, &printer,
              &copies, &quality, &orientation, &calibration, &search, &release, &saveProject,
              &help, &version})
            p.addOption(*o);
        // These two only describe the usage; how many file names a job needs varies, and
        // parseRenderArguments checks the count itself.
        p.addPositionalArgument(QStringLiteral("PROJECT.vsm"), QStringLiteral("The project to print."));
        p.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The PDF or PNG file to write."));
    }
};

bool numberOption(const QCommandLineParser& p, const QCommandLineOption& o, double& out,
                  QString* error) {
    if (!p.isSet(o)) return true;
    bool ok = false;
    out = p.value(o).toDouble(&ok);
    if (!ok || !std::isfinite(out))
        *error = QStringLiteral("--%1 needs a number, not \"%2\"").arg(o.names().constLast(), p.value(o));
    return ok && std::isfinite(out);
}

// A millimetre option within the output options' range; error says why not.
bool outputMm(const QCommandLineParser& p, const QCommandLineOption& o,
              QString (*problem)(double), std::optional<double>& out, QString* error) {
    // An absent option leaves out empty, so the value from Output.ini applies later.
    if (!p.isSet(o)) return true;
    double mm = 0;
    if (!numberOption(p, o, mm, error)) return false;
    // The output options return an empty text for a value they accept, or the reason for refusing
    // it, which is added after the option's name, as in "--bleed: ...".
    if (const QString why = problem(mm); !why.isEmpty()) {
        *error = QStringLiteral("--%1: %2").arg(o.names().constLast(), why);
        return false;
    }
    out = mm;
    return true;
}

// A switch and its "no-" twin: on, off or Output.ini's; error when both are given.
bool switchOption(const QCommandLineParser& p, const QCommandLineOption& on,
                  const QCommandLineOption& off, std::optional<bool>& out, QString* error) {
    // Giving both at once is refused rather than letting one of them win.
    if (p.isSet(on) && p.isSet(off)) {
        *error = QStringLiteral("--%1 and --%2 cannot both be given")
                     .arg(on.names().constLast(), off.names().constLast());
        return false;
    }
    // For example, "--no-crop-marks" alone sets out to false; with neither switch out stays empty
    // and Output.ini decides.
    if (p.isSet(on) || p.isSet(off)) out = p.isSet(on);
    return true;
}

bool parseOutputOptions(const QCommandLineParser& p, const Options& o, RenderRequest& r,
                        QString* error) {
    // The checks run one after another and stop at the first failure, so error holds only that
    // failure's message.
    return switchOption(p, o.cropMarks, o.noCropMarks, r.cropMarks, error) &&
           switchOption(p, o.clipDiscs, o.noClipDiscs, r.clipDiscs, error) &&
           outputMm(p, o.bleed, &OutputOptions::bleedProblem, r.bleedMm, error) &&
           outputMm(p, o.hole, &OutputOptions::holeProblem, r.holeMm, error);
}

// One of the words an option takes, as its index; error names the choices.
std::optional<int> choiceOption(const QCommandLineParser& p, const QCommandLineOption& o,
                                const QStringList& words, QString* error) {
    // Matching ignores letter case, so "Centre" gives index 1; the callers turn that index into
    // their own value, so the order of the words is part of the meaning.
    const int index = words.indexOf(p.value(o).toLower());
    if (index < 0)
        *error = QStringLiteral("--%1 must be %2, not \"%3\"")
                     .arg(o.names().constLast(), words.join(QStringLiteral(", ")), p.value(o));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

// --paper: one of the sheets by its key, in any letter case.
bool parsePaper(const QCommandLineParser& p, const Options& o, RenderRequest& r, QString* error) {
    if (!p.isSet(o.paper)) return true;
    // A null result means no sheet has that name; the message then lists the keys that exist.
    const PaperSheet* sheet = paperSheetNamed(p.value(o.paper));
    if (!sheet) {
        *error = QStringLiteral("--paper must be %1, not \"%2\"").arg(paperSheetKeys(), p.value(o.paper));
        return false;
    }
    r.paper = *sheet;
    return true;
}

bool parseBackTextStyle(const QCommandLineParser& p, const Options& o, BackTextOptions& b,
                        QString* error) {
    // The flags can only switch bold, italics and total time on and shrinking off; an option that
    // is not given leaves the field in b as the caller set it.
    if (p.isSet(o.backFont)) b.fontName = p.value(o.backFont);
    if (p.isSet(o.backBold)) b.bold = true;
    if (p.isSet(o.backItalic)) b.italic = true;
    if (p.isSet(o.noShrink)) b.shrinkToFit = false;
    if (p.isSet(o.totalTime)) b.totalTime = true;
    if (p.isSet(o.backSize)) {
        double size = 0;
        if (!numberOption(p, o.backSize, size, error)) return false;
        // The lower bound is BackText::kSmallestPointSize and the upper is 72 points; fractional
        // sizes such as 9.5 are kept as given.
        if (size < BackText::kSmallestPointSize || size > 72) {
            *error = QStringLiteral("--back-size must lie between 5 and 72 points");
            return false;
        }
        b.pointSize = size;
    }
    if (p.isSet(o.backColour)) {
        // QColor's string constructor also accepts other forms it knows, such as #RGB or a colour
        // name; only a string it cannot read is refused.
        const QColor colour(p.value(o.backColour));
        if (!colour.isValid()) {
            *error = QStringLiteral("--back-colour must be #RRGGBB, not \"%1\"").arg(p.value(o.backColour));
            return false;
        }
        b.colour = fromQColor(colour);
    }
    if (p.isSet(o.backAlign)) {
        const auto index = choiceOption(p, o.backAlign, {"left", "centre", "right"}, error);
        if (!index) return false;
        // The index is cast straight to TextAlignment, so the words must stay in the same order as
        // that enum's values.
        b.alignment = static_cast<TextAlignment>(*index);
    }
    if (p.isSet(o.backColumns)) {
        // "auto" is index 0, so the index equals the number of columns for "1" to "3", and 0
        // stands for auto.
        const auto index = choiceOption(p, o.backColumns, {"auto", "1", "2", "3"}, error);
        if (!index) return false;
        b.columns = *index;
    }
    return true;
}

// --search stands alone; --release goes with a render, --save-project with --release.
bool parseLookup(const QCommandLineParser& p, const Options& o, RenderCommand& command,
                 QString* error) {
    // An option that is not given has an empty value, so these three can be read without checking
    // isSet first.
    command.search = p.value(o.search).trimmed();
    command.release = p.value(o.release).trimmed();
    command.saveProject = p.value(o.saveProject);
    // A query made only of spaces trims to empty and is refused here, before any request could be
    // sent.
    if (p.isSet(o.search) && command.search.isEmpty()) {
        *error = QStringLiteral("--search needs a query");
        return false;
    }
    // The same conversion is used when the lookup runs, so only ids or addresses that pass here
    // ever reach fillFromRelease.
    if (p.isSet(o.release) &&
        LookupQuery::from(command.release).kind != LookupQuery::Kind::ReleaseId) {
        *error = QStringLiteral("--release needs a MusicBrainz release id or address, not \"%1\"")
                     .arg(command.release);
        return false;
    }
    // A search renders nothing, so any file name, --release, --printer or --calibration-page given
    // with it is refused rather than ignored.
    if (!command.search.isEmpty() &&
        (!p.positionalArguments().isEmpty() || p.isSet(o.release) || p.isSet(o.printer) ||
         p.isSet(o.calibration))) {
        *error = QStringLiteral("--search takes no files and no other job; see --help");
        return false;
    }
    if (p.isSet(o.saveProject) && command.release.isEmpty()) {
        *error = QStringLiteral("--save-project goes with --release");
        return false;
    }
    if (!command.release.isEmpty() && p.isSet(o.calibration)) {
        *error = QStringLiteral("--release and --calibration-page cannot both be given");
        return false;
    }
    return true;
}

}  // namespace

// Builds the help text from the same options as the parser, so the two cannot drift apart.
QString renderUsage() {
    QCommandLineParser parser;
    Options().addTo(parser);
    QString text = parser.helpText();
    // Qt names the program as it was started; the usage names it as installed.
    const int options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
        text.replace(7, options - 7, QStringLiteral("vessomar-render"));
    return text;
}

// Checks happen in this order: parse errors, help and version, the numbers and styles, the lookup
// options, the number of file names, and then the ranges and the printer-only options. The first
// problem found fills error and returns false, and the fields set up to that point stay in
// command.
bool parseRenderArguments(const QStringList& args, RenderCommand& command, QString* error) {
    RenderRequest& r = command.request;
    QCommandLineParser p;
    const Options o;
    o.addTo(p);
    // QCommandLineParser takes the first entry as the program's name, so one is added in front of
    // the user's arguments.
    if (!p.parse(QStringList{QStringLiteral("vessomar-render")} + args)) {
        *error = p.errorText();
        return false;
    }
    command.help = p.isSet(o.help);
    command.version = p.isSet(o.version);
    // With --help or --version no other option is checked, so "--help --dpi x" still shows the
    // help; only errors from parse() itself come first.
    if (command.help || command.version) return true;
    // Numbers are read as doubles first, so fractions and out-of-range values can be checked
    // before they become ints; each default is taken from the request, so an option that is not
    // given passes the checks below. quality's 0 is only a placeholder, because r.quality is set
    // only when --quality is given.
    double model = r.model, dpi = r.dpi, copies = r.copies, quality = 0;
    if (!numberOption(p, o.model, model, error) || !numberOption(p, o.dpi, dpi, error) ||
        !numberOption(p, o.margins, r.marginsMm, error) ||
        !numberOption(p, o.copies, copies, error) || !numberOption(p, o.quality, quality, error))
        return false;
    if (!parseOutputOptions(p, o, r, error) || !parsePaper(p, o, r, error) ||
        !parseBackTextStyle(p, o, r.backText, error))
        return false;
    r.backTextFile = p.value(o.backText);
    r.tracksFrom = p.value(o.tracksFrom);
    if (!r.backTextFile.isEmpty() && !r.tracksFrom.isEmpty()) {
        *error = QStringLiteral("--back-text and --tracks-from cannot both be given");
        return false;
    }
    // int() drops the fraction, so "--model 3.7" selects model 3.
    r.model = int(model);
    // The fraction is dropped before the range check, so "--dpi 9.9" becomes 9 and is refused,
    // while "10.9" passes as 10.
    r.dpi = int(dpi);
    r.outline = p.isSet(o.outline);
    r.printer = p.value(o.printer);
    r.calibrationPage = p.isSet(o.calibration);
    const QStringList files = p.positionalArguments();
    // A search returns before the file count, the dpi range and the printer options are checked.
    if (!parseLookup(p, o, command, error)) return false;
    if (!command.search.isEmpty()) return true;
    // The number of file names each job needs: a project to a file needs 2 (PROJECT and OUT), a
    // project to a printer needs 1, a calibration page to a file needs 1 (OUT), and a calibration
    // page to a printer needs 0.
    const int wanted = (r.calibrationPage ? 0 : 1) + (r.printer.isEmpty() ? 1 : 0);
    // "--printer" with an empty value counts as set, but leaves r.printer empty, so it would
    // otherwise be taken as a file job.
    if (p.isSet(o.printer) && r.printer.isEmpty()) {
        *error = QStringLiteral("--printer needs a queue name");
        return false;
    }
    // With a release the project is optional: without one, an empty project.
    const bool releaseWithoutProject = !command.release.isEmpty() && files.size() == wanted - 1;
    if (releaseWithoutProject) {
        if (r.printer.isEmpty()) r.output = files.constLast();
    } else if (files.size() != wanted) {
        *error = QStringLiteral("expected %1 but got %2 file names; see --help")
                     .arg(r.calibrationPage ? (r.printer.isEmpty() ? "OUT" : "none")
                                            : (r.printer.isEmpty() ? "PROJECT.vsm and OUT" : "PROJECT.vsm"))
                     .arg(files.size());
        return false;
    }
    // The first file name is the project only when one is expected; with --calibration-page the
    // only name is the output.
    if (!r.calibrationPage && !releaseWithoutProject) r.project = files.value(0);
    // The output is always the last file name, so with a project and a file it is the second name.
    if (r.printer.isEmpty() && !releaseWithoutProject) r.output = files.constLast();
    if (r.dpi < 10 || r.dpi > 2400) {
        *error = QStringLiteral("--dpi must lie between 10 and 2400");
        return false;
    }
    // These three only mean something when printing, so giving them for a file job is an error
    // rather than being ignored.
    const bool printerOnly = p.isSet(o.copies) || p.isSet(o.quality) || p.isSet(o.orientation);
    if (printerOnly && r.printer.isEmpty()) {
        *error = QStringLiteral("--copies, --quality and --orientation go with --printer");
        return false;
    }
    // The default from the request passes when none is given; "2.5" or "0" are refused because the
    // count must be a whole number from 1 to 999.
    if (copies < 1 || copies > 999 || copies != int(copies)) {
        *error = QStringLiteral("--copies must be a whole number from 1 to 999");
        return false;
    }
    r.copies = int(copies);
    if (p.isSet(o.quality)) {
        // Only the four codes from -4 (high) to -1 (draft) are accepted; "-2.5" fails the
        // whole-number test.
        if (quality < -4 || quality > -1 || quality != int(quality)) {
            *error = QStringLiteral("--quality must be -4 (high), -3 (medium), -2 (low) or -1 (draft)");
            return false;
        }
        r.quality = int(quality);
    }
    if (p.isSet(o.orientation)) {
        // The word is compared without regard to letter case; when --orientation is not given,
        // r.orientation keeps the value it had, which the help calls the case model's.
        const QString v = p.value(o.orientation).toLower();
        if (v == QLatin1String("portrait")) r.orientation = PageOrientation::Portrait;
        else if (v == QLatin1String("landscape")) r.orientation = PageOrientation::Landscape;
        else {
            *error = QStringLiteral("--orientation must be portrait or landscape, not \"%1\"")
                         .arg(p.value(o.orientation));
            return false;
        }
    }
    return true;
}

}  // namespace vsm
