// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CoverBackText.h"

#include "model/Composition.h"
#include "model/Workspace.h"
#include "model/Zones.h"

namespace vsm {

std::optional<CoverBackText> coverBackText(const Composition& c, const Workspace& w, int model) {
    // An empty back text gives nothing before any zone is looked at, whatever room the model has.
    if (c.backText.isEmpty()) return std::nullopt;
    // Zones are tried in the order zonesOf gives them; the first whose back-text area, reckoned
    // with the output's hole size, exists carries the text, and later zones are never looked at.
    for (const Zone& zone : zonesOf(w.catalogue, model)) {
        const auto area = zone.backTextAreaMm(w.output.holeMm);
        if (!area) continue;
        return CoverBackText{zone.slot,
                             layOutBackText(c.backText, *area, w.uiText[TextId::TotalTime])};
    }
    // Reached only when no zone of the model has a back-text area.
    return std::nullopt;
}

TextStyle backTextStyle(const BackText& text, double pointSize, TextAlignment alignment) {
    TextStyle style;
    style.font = backTextFont(text, pointSize);
    style.colour = toQColor(text.colour);
    switch (alignment) {
        case TextAlignment::Left: style.alignment = Qt::AlignLeft; break;
        case TextAlignment::Centre: style.alignment = Qt::AlignHCenter; break;
        case TextAlignment::Right: style.alignment = Qt::AlignRight; break;
    }
    return style;
}

namespace {

QStringList overflow(const UiText& texts, const BackTextLayout& layout) {
    // A layout that fits warns of nothing; otherwise the single warning carries the count of lines
    // that do not fit.
    if (layout.fits()) return {};
    return {texts[TextId::BackTextLinesDoNotFit].arg(layout.linesNotFitting)};
}

}  // namespace

QStringList backTextWarnings(const Composition& c, const Workspace& w, int model) {
    const auto placed = coverBackText(c, w, model);
    return placed ? overflow(w.uiText, placed->layout) : QStringList();
}

QStringList backTextHints(const UiText& texts, const BackTextLayout& layout) {
    // The size line always comes first, with at most three significant digits, so 12.34 points
    // shows as 12.3; the overflow warning, if any, follows it.
    return QStringList{texts[TextId::BackTextPrintsAt].arg(layout.pointSize, 0, 'g', 3)} +
           overflow(texts, layout);
}

QStringList backTextHints(const Composition& c, const Workspace& w, int model) {
    const auto placed = coverBackText(c, w, model);
    return placed ? backTextHints(w.uiText, placed->layout) : QStringList();
}

}  // namespace vsm
