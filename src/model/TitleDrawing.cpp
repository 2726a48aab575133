// SPDX-License-Identifier: GPL-3.0-or-later
// The cover and spine titles are drawn into the zones' pictures, so that the
// print, which stretches the same pictures, carries them too. Font sizes follow
// the picture's height: 311 pixels is the reference height. A title that does not
// fit the panel it is drawn on is drawn smaller (titleSizeInRoom); one that fits
// is drawn where and as it always was.
#include "model/TitleDrawing.h"

#include "common/Rounding.h"
#include "model/CaseKinds.h"
#include "model/Session.h"
#include "model/Zones.h"

#include <cmath>
#include <functional>

namespace vsm {

namespace {

constexpr double kReferenceHeight = 311;
constexpr int kSpineOffset = 0;    // size offset d of the spine title
constexpr int kCoverOffset = 2;    // the cover title is drawn a little larger
constexpr double kEndSpareMm = 2;  // a title that must be made smaller keeps this from its ends

int rounded(double v) { return toIntegerHalfEven<std::int32_t>(v).value_or(0); }

// A panel on a picture that shows it, in the picture's pixels: its columns, the
// picture's height and the spare at a title's ends across (a cover title) and
// down (a spine title).
struct Strip {
    double left = 0, width = 0, height = 0;
    double spareAcross = 0, spareDown = 0;

    bool holds(double x, double textWidth) const {
        return x >= left + spareAcross && x + textWidth <= left + width - spareAcross;
    }
    TitleRoom coverRoom() const { return {width - 2 * spareAcross}; }
    TitleRoom spineRoom(double across) const { return {height - 2 * spareDown, across}; }
};

// The panel on a picture that shows a zone zoneMm large; nothing without sizes.
std::optional<Strip> stripOf(const Panel& panel, QSizeF zoneMm, QSize picture) {
    if (zoneMm.isEmpty() || picture.isEmpty()) return std::nullopt;
    const double x = picture.width() / zoneMm.width(), y = picture.height() / zoneMm.height();
    return Strip{panel.leftMm * x, panel.widthMm * x, double(picture.height()), kEndSpareMm * x,
                 kEndSpareMm * y};
}

// A picture that shows one whole panel, wide as it and tall as the zone.
std::optional<Strip> wholeStrip(double widthMm, double heightMm, QSize picture) {
    return stripOf(Panel{PanelKind::Front, 0, widthMm}, QSizeF(widthMm, heightMm), picture);
}

std::vector<const Panel*> panelsOf(const std::optional<Zone>& zone, PanelKind kind) {
    std::vector<const Panel*> found;
    if (zone)
        for (const Panel& p : zone->panels)
            if (p.kind == kind) found.push_back(&p);
    return found;
}

// A zone's front panel; a zone without panels is its own front.
std::optional<Panel> frontOf(const std::optional<Zone>& zone) {
    if (!zone) return std::nullopt;
    if (zone->panels.empty()) return Panel{PanelKind::Front, 0, zone->sizeMm.width()};
    const auto fronts = panelsOf(zone, PanelKind::Front);
    return fronts.empty() ? std::nullopt : std::optional<Panel>(*fronts.front());
}

struct TitleJob {
    const TitleSettings& titles;
    bool coverOn = false;
    bool spineOn = false;
};

class TitlePainter {
public:
    TitlePainter(const TitleJob& job, ImagingEngine& engine) : job_(job), e_(engine) {
        const TitleSettings& t = job.titles;
        cover_ = t.coverTitleText.isEmpty() ? QStringLiteral(" ") : t.coverTitleText;
        spine_ = t.spineTitleText.isEmpty() ? QStringLiteral(" ") : t.spineTitleText;
    }

    bool load(const ComposedPicture& picture) { return e_.loadPicture(picture); }
    ComposedPicture result() const { return e_.getPicture(); }
    const TitleFits& fits() const { return fits_; }
    void angle(int degrees) { e_.setTextAngle(degrees); }
    bool spineOn() const { return job_.spineOn; }
    int W() const { return e_.width(); }
    int H() const { return e_.height(); }
    int spineTW() const { return e_.textWidth(spine_); }
    int spineTH() const { return e_.textHeight(spine_); }
    void drawSpine(double x, double y) { draw(spine_, x, y); }

    // The cover title `top` pixels down: where usualLeft puts it when it lies on the
    // front there, else centred on the front and as large as fits.
    void drawCover(const std::optional<Strip>& front, double top,
                   const std::function<double(int)>& usualLeft) {
        if (!job_.coverOn) return;
        setFont(ownSize(), kCoverOffset);
        const double x = usualLeft(coverTW());
        if (!front || blank(cover_) || front->holds(x, coverTW())) return draw(cover_, x, top);
        fitInto(cover_, kCoverOffset, front->coverRoom(), fits_.cover);
        draw(cover_, front->left + (front->width - coverTW()) / 2.0, top);
    }

    // Sets the spine title's font: its own size, or the largest that fits the room.
    void fitSpine(const std::optional<TitleRoom>& room) {
        setFont(ownSize(), kSpineOffset);
        if (room && !blank(spine_) && !fitsRoom(QSizeF(spineTW(), spineTH()), *room))
            fitInto(spine_, kSpineOffset, *room, fits_.spine);
    }

private:
    // A title of spaces shows nothing that could overflow.
    static bool blank(const QString& text) { return text.trimmed().isEmpty(); }
    double ownSize() const { return job_.titles.fontSize; }
    int coverTW() const { return e_.textWidth(cover_); }

    int pixelSize(double size, int d) const {
        // The whole part, not rounded: a title never outgrows its reference size.
        return int(std::floor(e_.height() / kReferenceHeight * (size + d)));
    }
    void setFont(double size, int d) {
        const TitleSettings& t = job_.titles;
        e_.setFontName(t.fontName);
        e_.setFontSize(pixelSize(size, d));
        e_.setBold(t.bold);
        e_.setItalic(t.italic);
        e_.setUnderline(t.underline);
    }
    // A size too small to draw fits nowhere.
    QSizeF measured(const QString& text, double size, int d) {
        if (pixelSize(size, d) < 1) return QSizeF(qInf(), qInf());
        setFont(size, d);
        return QSizeF(e_.textWidth(text), e_.textHeight(text));
    }
    void fitInto(const QString& text, int d, const TitleRoom& room,
                 std::optional<TitleSize>& noted) {
        const TitleSize fitted =
            titleSizeInRoom(ownSize(), room, [&](double size) { return measured(text, size, d); });
        if (fitted.size < ownSize() || !fitted.fits) TitleFits::keepSmaller(noted, fitted);
        setFont(fitted.size, d);
    }
    void draw(const QString& text, double x, double y) {
        e_.drawText(text, rounded(x), rounded(y), job_.titles.colour);
    }

    const TitleJob& job_;
    ImagingEngine& e_;
    QString cover_, spine_;
    TitleFits fits_;
};

// Draws the titles where each case kind carries them, on the zones' pictures.
class TitleLayouts {
public:
    TitleLayouts(PreviewControls& p, const CoverCatalogue& catalogue, int model,
                 TitlePainter& painter)
        : p_(p), t_(painter), kind_(caseKind(model)) {
        for (Zone& zone : zonesOf(catalogue, model))
            if (zone.slot >= 1 && zone.slot <= 3) zones_[zone.slot - 1] = std::move(zone);
    }

    void draw() {
        p_.image8.visible = false;
        if (kind_.mirrorStrips) sideStrips();
        switch (kind_.titles) {
            case TitleLayout::FullCover: fullCover(true); break;
            case TitleLayout::FullCoverNoSpine: fullCover(false); break;
            case TitleLayout::DiscFaces:
                for (int slot = 1; slot <= 3; ++slot)
                    coverCentred(*pictureOfSlot(slot), zone(slot), 1.0 / 7.0);
                break;
            case TitleLayout::Front: coverCentred(p_.image1, zone(1), 1.0 / 5.0); break;
            case TitleLayout::Slim: slim(); break;
            case TitleLayout::None: break;
        }
    }

private:
    const std::optional<Zone>& zone(int slot) const { return zones_[slot - 1]; }
    ZoneControl* pictureOfSlot(int slot) {
        return slot == 1 ? &p_.image1 : slot == 2 ? &p_.image2 : &p_.image3;
    }
    QSize pictureSize() const { return QSize(t_.W(), t_.H()); }
    std::optional<Strip> frontStrip(const std::optional<Zone>& z) const {
        const auto front = frontOf(z);
        return front ? stripOf(*front, z->sizeMm, pictureSize()) : std::nullopt;
    }
    std::optional<TitleRoom> spineRoom(const std::optional<Strip>& spine, double across) const {
        return spine ? std::optional<TitleRoom>(spine->spineRoom(across)) : std::nullopt;
    }
    // Zone 1's first panel of a kind on its picture.
    std::optional<Strip> panelStrip(PanelKind kind) const {
        const auto found = panelsOf(zone(1), kind);
        if (found.empty()) return std::nullopt;
        return stripOf(*found.front(), zone(1)->sizeMm, pictureSize());
    }
    // A slim cover's piece, which shows the whole of zone 1's first panel of a kind.
    std::optional<Strip> pieceStrip(PanelKind kind) const {
        const auto found = panelsOf(zone(1), kind);
        if (found.empty()) return std::nullopt;
        return wholeStrip(found.front()->widthMm, zone(1)->sizeMm.height(), pictureSize());
    }

    // The cover title centred across at the given fraction of the height.
    void coverCentred(ZoneControl& picture, const std::optional<Zone>& z, double heightFraction) {
        if (!t_.load(picture.picture)) return;
        t_.angle(0);
        const int w = t_.W();
        t_.drawCover(frontStrip(z), t_.H() * heightFraction,
                     [w](int tw) { return (w - tw) / 2.0; });
        picture.picture = t_.result();
    }

    // A back card whose edges are spine strips: the spine title goes into both,
    // on the mirror zone, while zone 2 stays undrawn.
    void sideStrips() {
        ZoneControl& mirror = p_.image8;
        mirror.picture = p_.image2.picture;
        const auto strips = panelsOf(zone(2), PanelKind::Spine);
        if (strips.empty() || !t_.load(mirror.picture)) return;
        const auto strip = stripOf(*strips.front(), zone(2)->sizeMm, pictureSize());
        if (!strip) return;
        t_.angle(270);
        const double m = roundHalfEven(strip->width);
        if (t_.spineOn()) {
            t_.fitSpine(spineRoom(strip, m));
            const double y = (t_.H() - t_.spineTW()) / 2.0;
            t_.drawSpine((m - t_.spineTH()) / 2.0 + t_.spineTH(), y);
            t_.drawSpine(t_.W() - (m - t_.spineTH()) / 2.0, y);
        }
        mirror.picture = t_.result();
        mirror.visible = true;  // the layout lays it over zone 2
    }

    // One picture holding back, spine and front: spine title on the middle line,
    // cover title centred in the right half.
    void fullCover(bool withSpine) {
        ZoneControl& picture = p_.image1;
        if (!t_.load(picture.picture)) return;
        if (withSpine && t_.spineOn()) {
            t_.angle(270);
            const auto spine = panelStrip(PanelKind::Spine);
            t_.fitSpine(spineRoom(spine, spine ? spine->width : 0));
            t_.drawSpine((t_.W() + t_.spineTH()) / 2.0, (t_.H() - t_.spineTW()) / 2.0);
        }
        t_.angle(0);
        const int w = t_.W();
        t_.drawCover(frontStrip(zone(1)), t_.H() / 7.0,
                     [w](int tw) { return w / 2.0 + (w / 2.0 - tw) / 2.0; });
        picture.picture = t_.result();
    }

    // The spine title on the spine piece, the cover title on the front piece.
    void slim() {
        ZoneControl& spine = p_.image6;
        if (t_.load(spine.picture)) {
            t_.angle(270);
            if (t_.spineOn()) {
                t_.fitSpine(spineRoom(pieceStrip(PanelKind::Spine), t_.W()));
                t_.drawSpine((t_.W() - t_.spineTH()) / 2.0 + t_.spineTH(),
                             (t_.H() - t_.spineTW()) / 2.0);
            }
            spine.picture = t_.result();
        }
        ZoneControl& front = p_.image7;
        if (!t_.load(front.picture)) return;
        t_.angle(0);
        const int w = t_.W();
        t_.drawCover(pieceStrip(PanelKind::Front), t_.H() / 7.0,
                     [w](int tw) { return (w - tw) / 2.0; });
        front.picture = t_.result();
    }

    PreviewControls& p_;
    TitlePainter& t_;
    const CaseKind& kind_;
    std::optional<Zone> zones_[3];
};

TitleFits drawTitlesOn(PreviewControls& pictures, ImagingEngine& engine,
                       const CoverCatalogue& catalogue, int model, const TitleJob& job) {
    TitlePainter painter(job, engine);
    TitleLayouts(pictures, catalogue, model, painter).draw();
    return painter.fits();
}

}  // namespace

void drawTitles(Session& s) {
    const TitleJob job{s.titles, s.coverTitleOn == 1, s.spineTitleOn == 1};
    s.titleFits = drawTitlesOn(s.preview, s.titleEngine, s.catalogue, s.currentModel, job);
}

TitleFits titleFitsWith(const Session& s, const Composition& edited) {
    PreviewControls pictures = s.preview;
    ImagingEngine engine;
    const TitleJob job{edited.titles, edited.coverTitleOn == 1, edited.spineTitleOn == 1};
    return drawTitlesOn(pictures, engine, s.catalogue, edited.currentModel, job);
}

}  // namespace vsm
