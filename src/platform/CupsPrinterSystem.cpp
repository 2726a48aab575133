// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CupsPrinterSystem.h"

#include "platform/PrintSurface.h"

#include <cups/cups.h>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace vsm {

namespace {

// IPP print-quality values: draft, normal and high.
constexpr int kIppDraft = 3;
constexpr int kIppNormal = 4;
constexpr int kIppHigh = 5;
// Quality codes run from -4, the highest, to -1, the lowest; cupsQualityFor refuses anything
// outside this range.
constexpr int kHighestCode = -4;
constexpr int kLowestCode = -1;

// Qt's CUPS print engine takes extra job options as a flat list of name, value.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Qt lists a CUPS instance as "name/instance".
QString destId(const cups_dest_t& dest) {
    QString id = QString::fromUtf8(dest.name);
    if (dest.instance) id += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return id;
}

// The user's destinations (lpoptions included), freed when it goes.
struct DestList {
    cups_dest_t* dests = nullptr;
    int count = 0;
    // The count is held at zero or more, so begin, end and cupsFreeDests never see a negative
    // count.
    DestList() { count = std::max(0, cupsGetDests(&dests)); }
    ~DestList() { cupsFreeDests(count, dests); }
    // Copying is deleted so the list is freed exactly once.
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    cups_dest_t* begin() const { return dests; }
    cups_dest_t* end() const { return dests + count; }
};

std::vector<int> integersOf(ipp_attribute_t* attr) {
    std::vector<int> values;
    // A null attribute, meaning the destination does not list the option, gives an empty list;
    // cupsQualityFor reads that as not supported.
    for (int i = 0; attr && i < ippGetCount(attr); ++i) values.push_back(ippGetInteger(attr, i));
    return values;
}

QSize toDotsPerInch(int x, int y, ipp_res_t units) {
    if (units != IPP_RES_PER_CM) return {x, y};
    // Dots per centimetre become dots per inch, rounded: 118 per cm gives 299.72, which rounds to
    // 300.
    return {int(x * 2.54 + 0.5), int(y * 2.54 + 0.5)};
}

// Distinct resolutions, the finest first.
std::vector<QSize> resolutionsOf(ipp_attribute_t* attr) {
    std::vector<QSize> sizes;
    for (int i = 0; attr && i < ippGetCount(attr); ++i) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attr, i, &y, &units);
        // Entries whose dimensions are not both positive are dropped.
        if (x > 0 && y > 0) sizes.push_back(toDotsPerInch(x, y, units));
    }
    // Resolutions are ordered by dot area, larger first, and ties go to the wider one first. For
    // example, 1200x600 (720000) comes before 600x600 (360000), and 1200x600 comes before
    // 600x1200.
    const auto finer = [](QSize a, QSize b) {
        const qint64 areaA = qint64(a.width()) * a.height(), areaB = qint64(b.width()) * b.height();
        return areaA != areaB ? areaA > areaB : a.width() > b.width();
    };
    std::sort(sizes.begin(), sizes.end(), finer);
    // Equal sizes tie on both area and width, so the sort places them next to each other and
    // unique removes every duplicate.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

// Runs ask with the scheduler's description of a destination ("queue" or
// "queue/instance"); nothing when it cannot describe it.
void askDestination(const QString& name,
                    const std::function<void(cups_dest_t*, cups_dinfo_t*)>& ask) {
    const QStringList parts = name.split(QLatin1Char('/'));
    const QByteArray queue = parts.value(0).toUtf8();
    // A name without an instance gives an empty part, which is passed as null so the queue itself
    // is looked up.
    const QByteArray instance = parts.value(1).toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    // For an unknown destination, ask never runs and the caller keeps its empty result.
    if (!dest) return;
    // ask runs only when both the destination and its description exist; the description is freed
    // before the destination.
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        ask(dest, info);
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
}

CupsQualitySupport askQualitySupport(const QString& name) {
    CupsQualitySupport support;
    askDestination(name, [&](cups_dest_t* dest, cups_dinfo_t* info) {
        // Both lists are read from one description, and either may come back empty.
        support.printQualities =
            integersOf(cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_PRINT_QUALITY));
        support.resolutions = resolutionsOf(
            cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution"));
    });
    return support;
}

// CUPS gives media sizes and margins in hundredths of a millimetre.
NamedPaper paperOf(const cups_size_t& size, const QString& name) {
    // For example, a width of 21000 gives 210 mm. The printable area starts at the left and top
    // margins, and its width and height have both margins taken off.
    const double w = size.width / 100.0, h = size.length / 100.0;
    const double left = size.left / 100.0, top = size.top / 100.0;
    return {name, PaperArea{QSizeF(w, h), QRectF(left, top, w - left - size.right / 100.0,
                                                 h - top - size.bottom / 100.0)}};
}

std::vector<NamedPaper> askPapers(const QString& name) {
    std::vector<NamedPaper> papers;
    askDestination(name, [&](cups_dest_t* dest, cups_dinfo_t* info) {
        const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            // An index the scheduler cannot describe is skipped, so the list may be shorter than
            // count.
            if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                continue;
            const char* shown = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest, info,
                                                      CUPS_MEDIA_FLAGS_DEFAULT, &size);
            // The localised name is used when there is one; otherwise the media keyword.
            papers.push_back(paperOf(size, QString::fromUtf8(shown ? shown : size.media)));
        }
    });
    return papers;
}

std::optional<CupsQualityChoice> byPrintQuality(int code, const std::vector<int>& supported) {
    // -4 maps to high, -3 to normal, and -2 or -1 to draft. A value the printer does not list is
    // refused rather than replaced by another quality.
    const int wanted = code == -4 ? kIppHigh : code == -3 ? kIppNormal : kIppDraft;
    if (std::find(supported.begin(), supported.end(), wanted) == supported.end())
        return std::nullopt;
    return CupsQualityChoice{wanted, {}};
}

std::optional<CupsQualityChoice> byResolution(int code, const std::vector<QSize>& finestFirst) {
    // The lowest code always takes the coarsest resolution; cupsQualityFor calls this only with a
    // non-empty list.
    if (code == kLowestCode) return CupsQualityChoice{0, finestFirst.back()};
    const size_t rank = size_t(code - kHighestCode);  // -4 -> 0, -3 -> 1, -2 -> 2
    // When there are fewer resolutions than ranks, the code is refused: with two resolutions, -2
    // gives rank 2 and nothing is returned.
    if (rank >= finestFirst.size()) return std::nullopt;
    return CupsQualityChoice{0, finestFirst[rank]};
}

// The user's newest job on a queue with that title; 0 when there is none.
int newestJob(const QString& queue, const QString& title) {
    cups_job_t* jobs = nullptr;
    // Jobs belong to the queue, so any instance part is dropped. The arguments ask for the user's
    // own jobs in every state, completed ones included.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        if (title.isEmpty() || QString::fromUtf8(jobs[i].title) == title)
            newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

// Hands a job's drawing on, and tells the printer system when the job was sent.
class JobSurface : public PrintSurface {
public:
    JobSurface(std::unique_ptr<PrintSurface> to, std::function<void()> sending,
               std::function<void()> ended)
        : to_(std::move(to)), sending_(std::move(sending)), ended_(std::move(ended)) {}
    bool setScaleToMillimetres() override { return to_->setScaleToMillimetres(); }
    bool paintPicture(const ComposedPicture& p, const MmRect& r) override {
        return to_->paintPicture(p, r);
    }
    bool lineBox(const MmRect& r) override { return to_->lineBox(r); }
    bool circle(const QPointF& c, double r) override { return to_->circle(c, r); }
    bool ellipse(const MmRect& bounds) override { return to_->ellipse(bounds); }
    bool line(const QPointF& a, const QPointF& b, double w) override { return to_->line(a, b, w); }
    std::optional<double> scaleWidth() override { return to_->scaleWidth(); }
    std::optional<double> scaleHeight() override { return to_->scaleHeight(); }
    std::optional<double> textWidth(const QString& t) override { return to_->textWidth(t); }
    std::optional<double> textHeight(const QString& t) override { return to_->textHeight(t); }
    bool setCurrentPosition(const QPointF& mm) override { return to_->setCurrentPosition(mm); }
    bool print(const QString& t) override { return to_->print(t); }
    bool text(const MmRect& b, const QString& t, const TextStyle& s) override {
        return to_->text(b, t, s);
    }
    // Qt hands the spool file to the scheduler as the painter ends and keeps
    // quiet about a refusal; the scheduler's last answer tells.
    bool endDoc() override {
        // The order matters: the true-size options go on before Qt spools the job, endDoc sends
        // it, and only then is the scheduler's answer read.
        sending_();
        const bool ended = to_->endDoc();
        ended_();
        return ended;
    }

private:
    std::unique_ptr<PrintSurface> to_;
    std::function<void()> sending_;
    std::function<void()> ended_;
};

QString resolutionOption(QSize dpi) {
    // Equal resolutions give "600dpi"; unequal ones give "1200x600dpi".
    if (dpi.width() == dpi.height()) return QStringLiteral("%1dpi").arg(dpi.width());
    return QStringLiteral("%1x%2dpi").arg(dpi.width()).arg(dpi.height());
}

}  // namespace

std::optional<CupsQualityChoice> cupsQualityFor(int code, const CupsQualitySupport& support) {
    // A code outside -4..-1 is refused. A printer listing print qualities is matched by those,
    // otherwise by its resolutions. A printer listing neither accepts every code, but with an
    // empty choice that adds no option.
    if (code < kHighestCode || code > kLowestCode) return std::nullopt;
    if (!support.printQualities.empty()) return byPrintQuality(code, support.printQualities);
    if (!support.resolutions.empty()) return byResolution(code, support.resolutions);
    return CupsQualityChoice{};
}

CupsPrinterSystem::CupsPrinterSystem(SurfaceMaker makeSurface)
    : makeSurface_(std::move(makeSurface)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setDocName(QStringLiteral("Vessomar cover"));  // the job's title in the queue
    // Without any printer Qt starts on its PDF writer, which is no printer of ours.
    if (printer_->outputFormat() == QPrinter::NativeFormat) current_ = printer_->printerName();
}

CupsPrinterSystem::~CupsPrinterSystem() = default;

QStringList CupsPrinterSystem::printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString CupsPrinterSystem::defaultPrinterName() {
    const DestList dests;
    // With a null name, cupsGetDest picks the default from the list, which includes the user's
    // lpoptions.
    const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, dests.count, dests.dests);
    return chosen ? destId(*chosen) : QString();
}

bool CupsPrinterSystem::setCurrentPrinter(const QString& name) {
    if (name.isEmpty() || !printerNames().contains(name)) return false;
    printer_->setPrinterName(name);
    // Qt can keep another printer or output format when it does not take the name; current_ then
    // stays as it was.
    if (printer_->outputFormat() != QPrinter::NativeFormat || printer_->printerName() != name)
        return false;
    current_ = name;
    startOnA4OrDefault();
    // The cached support is dropped, so the next qualitySupport call asks the new printer.
    support_.reset();
    return true;
}

QString CupsPrinterSystem::currentPrinterName() {
    return current_;
}

// Marks the one destination as the default in the user's lpoptions.
bool CupsPrinterSystem::makeDefault(const QString& name) {
    const DestList dests;
    bool found = false;
    for (cups_dest_t& dest : dests) {
        // Only the first case-insensitive match is marked and every other destination is cleared,
        // so at most one default is written.
        dest.is_default = !found && destId(dest).compare(name, Qt::CaseInsensitive) == 0;
        found = found || dest.is_default;
    }
    // Nothing is written when no destination matched; cupsSetDests2 returns 0 on success.
    return found && cupsSetDests2(CUPS_HTTP_DEFAULT, dests.count, dests.dests) == 0;
}

int CupsPrinterSystem::printQuality() {
    return quality_;
}

bool CupsPrinterSystem::setPrintQuality(int code) {
    // A code is kept only if it resolves against the current printer's support; on refusal the
    // previous quality stays.
    if (current_.isEmpty() || !cupsQualityFor(code, qualitySupport())) return false;
    quality_ = code;
    return true;
}

void CupsPrinterSystem::setOrientation(PageOrientation orientation) {
    printer_->setPageOrientation(orientation == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape);
}

void CupsPrinterSystem::setCopies(int copies) {
    printer_->setCopyCount(copies);
}

std::unique_ptr<PrintSurface> CupsPrinterSystem::beginJob() {
    if (current_.isEmpty()) return nullptr;
    // Options go on the engine before the surface is made.
    applyJobOptions();
    std::unique_ptr<PrintSurface> surface = makeSurface_(printer_.get());
    if (!surface) return nullptr;
    lastJob_.reset();
    // The newest id of any title is recorded before the job, so jobEnded can tell whether a new
    // one appeared.
    newestJobBefore_ = newestJob(current_, QString());
    // Both callbacks capture this, so the returned surface must end before this system is
    // destroyed.
    return std::make_unique<JobSurface>(
        std::move(surface), [this] { addTrueSizeOptions(); }, [this] { jobEnded(); });
}

std::optional<PageOrientation> CupsPrinterSystem::jobOrientation() {
    return printer_->pageLayout().orientation() == QPageLayout::Portrait
               ? PageOrientation::Portrait
               : PageOrientation::Landscape;
}

// CUPS gives the margins; the names the driver shows (as in the print dialogs)
// and its default come from its page sizes, matched by size.
std::vector<NamedPaper> CupsPrinterSystem::papers() {
    if (current_.isEmpty()) return {};
    // CUPS gives sizes and margins; Qt's names and default are matched onto them below.
    std::vector<NamedPaper> papers = askPapers(current_);
    const QPrinterInfo info = QPrinterInfo::printerInfo(current_);
    const QList<QPageSize> sizes = info.supportedPageSizes();
    const QPageSize byDefault = info.defaultPageSize();
    for (NamedPaper& paper : papers) {
        const auto same = std::find_if(sizes.begin(), sizes.end(), [&](const QPageSize& s) {
            return sameSheetSize(s.size(QPageSize::Millimeter), paper.upright.paperMm);
        });
        // Without a size match, the CUPS localised name stays.
        if (same != sizes.end()) paper.name = same->name();
        // An invalid Qt default marks no paper as the default.
        paper.isDefault = byDefault.isValid() &&
                          sameSheetSize(byDefault.size(QPageSize::Millimeter), paper.upright.paperMm);
    }
    return papers;
}

// Covers are laid out on A4; a queue without it starts on its own default paper.
void CupsPrinterSystem::startOnA4OrDefault() {
    // Cleared first, so it names a paper only when A4 had to be replaced.
    paperInsteadOfA4_.clear();
    const QPrinterInfo info = QPrinterInfo::printerInfo(current_);
    const QList<QPageSize> sizes = info.supportedPageSizes();
    // A printer that lists no sizes is taken to accept A4.
    const bool takesA4 = sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [](const QPageSize& s) {
        return s.id() == QPageSize::A4;
    });
    if (takesA4) {
        printer_->setPageSize(QPageSize(QPageSize::A4));
        return;
    }
    // When A4 is missing, the size list is not empty, so first() has an entry when there is no
    // valid default.
    const QPageSize paper = info.defaultPageSize().isValid() ? info.defaultPageSize() : sizes.first();
    printer_->setPageSize(paper);
    paperInsteadOfA4_ = paper.name();
}

bool CupsPrinterSystem::choosePaper(QSizeF uprightMm) {
    if (current_.isEmpty()) return false;
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(current_).supportedPageSizes();
    const auto same = std::find_if(sizes.begin(), sizes.end(), [&](const QPageSize& s) {
        return sameSheetSize(s.size(QPageSize::Millimeter), uprightMm);
    });
    // A size Qt does not list for the printer is refused, and the page size stays unchanged.
    if (same == sizes.end()) return false;
    printer_->setPageSize(*same);
    // A paper chosen here ends any replacement of A4.
    paperInsteadOfA4_.clear();
    return true;
}

std::optional<NamedPaper> CupsPrinterSystem::chosenPaper() {
    const std::optional<PaperArea> upright = paperArea(PageOrientation::Portrait);
    if (!upright) return std::nullopt;
    // The size is the printable area of the upright page, named after the printer's current page
    // size.
    return NamedPaper{printer_->pageLayout().pageSize().name(), *upright};
}

// A cover prints at true size: neither the scheduler nor the driver may fit it
// to the paper. Added as the job is sent, after the chosen options.
void CupsPrinterSystem::addTrueSizeOptions() {
    // The options set by applyJobOptions are read back and added to, so the quality options
    // survive.
    QStringList options = printer_->printEngine()->property(kCupsOptions).toStringList();
    options << QStringLiteral("print-scaling") << QStringLiteral("none")
            << QStringLiteral("fit-to-page") << QStringLiteral("false");
    printer_->printEngine()->setProperty(kCupsOptions, options);
}

void CupsPrinterSystem::jobEnded() {
    // Read before any other call to the scheduler replaces the answer.
    const ipp_status_t status = cupsLastError();
    const QString said = QString::fromUtf8(cupsLastErrorString());
    JobOutcome outcome;
    // IPP statuses from the bad-request value upward are errors, and the scheduler's message
    // becomes the problem.
    if (status >= IPP_STATUS_ERROR_BAD_REQUEST) {
        outcome.problem = said;
    } else {
        // A success answer is not trusted alone: a job with this document's title must have an id
        // above the one recorded in beginJob.
        const int id = newestJob(current_, printer_->docName());
        if (id > newestJobBefore_) outcome.id = id;
        else outcome.problem = QStringLiteral("the scheduler reports no new job");
    }
    lastJob_ = outcome;
}

std::optional<PaperArea> CupsPrinterSystem::paperArea(PageOrientation orientation) {
    if (current_.isEmpty()) return std::nullopt;
    // The orientation is set on a copy, so the printer's own layout does not change.
    QPageLayout layout = printer_->pageLayout();
    layout.setOrientation(orientation == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape);
    return PaperArea{layout.fullRect(QPageLayout::Millimeter).size(),
                     layout.paintRect(QPageLayout::Millimeter)};
}

const CupsQualitySupport& CupsPrinterSystem::qualitySupport() {
    // Asked once per printer until setCurrentPrinter resets it.
    if (!support_) support_ = askQualitySupport(current_);
    return *support_;
}

// Qt may make a new print engine when the printer changes, so the options are
// put on just before each job.
void CupsPrinterSystem::applyJobOptions() {
    const std::optional<CupsQualityChoice> choice = cupsQualityFor(quality_, qualitySupport());
    // This list replaces any earlier engine options. A print quality of 0 or an empty resolution
    // adds nothing.
    QStringList options;
    if (choice && choice->printQuality)
        options << QStringLiteral(CUPS_PRINT_QUALITY) << QString::number(choice->printQuality);
    if (choice && !choice->resolution.isEmpty()) {
        options << QStringLiteral("printer-resolution") << resolutionOption(choice->resolution);
        // Qt takes a single value here, so only the horizontal resolution is set.
        printer_->setResolution(choice->resolution.width());
    }
    printer_->printEngine()->setProperty(kCupsOptions, options);
}

}  // namespace vsm
