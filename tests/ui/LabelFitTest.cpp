// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of the main window and the dialogs shows whole, in every shipped
// language: a label's text is measured against the room the label gives it.
#include "print/CalibrationDialog.h"
#include "print/frmStampa.h"
#include "settings/UiText.h"
#include "settings/frmOpzioni.h"
#include "support/MainWindow.h"
#include "lookup/LookupDialog.h"
#include "title/BackTextDialog.h"
#include "title/TitleFit.h"
#include "title/frmTitolo.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// The text as the label draws it: a buddied label turns "&" marks into access keys.
QString shownText(const QLabel* label) {
    return label->buddy() ? dialogTitle(label->text()) : label->text();
}

// Why the label's text does not fit its room; empty when it fits.
QString cutOff(const QLabel* label) {
    const QString text = shownText(label);
    if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText) return {};
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin() + std::max(0, label->indent()), label->margin(), label->margin(),
                 label->margin()));
    if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
        return QStringLiteral("needs %1 x %2 in %3 x %4")
            .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
    }
    const int width = metrics.horizontalAdvance(text);
    if (width <= room.width() && metrics.height() <= room.height() + 2) return {};
    return QStringLiteral("needs %1 x %2 in %3 x %4")
        .arg(width).arg(metrics.height()).arg(room.width()).arg(room.height());
}

// Each label and check box of the window that is cut off, with what it needs.
QStringList cutCaptions(QWidget* window) {
    window->show();  // its layout, if it has one, places the labels
    QCoreApplication::processEvents();
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || !label->pixmap().isNull()) continue;
        const QString why = cutOff(label);
        if (!why.isEmpty())
            cut << QStringLiteral("%1 '%2' %3").arg(label->objectName(), label->text(), why);
    }
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(box) && !qobject_cast<QRadioButton*>(box)) continue;
        if (!box->isVisibleTo(window) || box->text().isEmpty()) continue;
        if (box->sizeHint().width() > box->width())
            cut << QStringLiteral("%1 '%2' needs %3 in %4")
                       .arg(box->objectName(), box->text())
                       .arg(box->sizeHint().width())
                       .arg(box->width());
    }
    return cut;
}

}  // namespace

TEST(LabelsFit, EveryCaptionShowsWholeInEveryLanguage) {
    test::MainWindow w;
    ASSERT_EQ(w.languageFiles().size(), 11);
    Session& session = w.form.session();
    for (const QString& file : w.languageFiles()) {
        SCOPED_TRACE(file.toStdString());
        w.chooseLanguage(file);
        ASSERT_EQ(session.settings.languageName, file);
        EXPECT_EQ(cutCaptions(&w.form).join("; ").toStdString(), "") << "main window";
        for (int model : {0, 10, 14}) {  // a box, a disc face, the three-zone sheet
            frmOpzioni options(w.services, session, model, [] {}, [] {}, &w.form);
            EXPECT_EQ(cutCaptions(&options).join("; ").toStdString(), "") << "options, model " << model;
        }
        PrintDialogState state;
        frmStampa print(w.services, session, state, [] {}, &w.form);
        EXPECT_EQ(cutCaptions(&print).join("; ").toStdString(), "") << "print";
        frmTitolo titles(w.services, session, session, [] {}, &w.form);
        // The note line at its longest: both titles drawn smaller, to four digits.
        titles.showFitNotes([&session](const Composition&) {
            return titleFitNotes(session.uiText, {TitleSize{1637, true}, TitleSize{1637, true}});
        });
        EXPECT_EQ(cutCaptions(&titles).join("; ").toStdString(), "") << "titles";
        CalibrationDialog calibration(w.services, session, &w.form);
        EXPECT_EQ(cutCaptions(&calibration).join("; ").toStdString(), "") << "calibration";
        BackTextDialog backText(w.services, session, session, [] {}, &w.form);
        EXPECT_EQ(cutCaptions(&backText).join("; ").toStdString(), "") << "back text";
        LookupDialog lookup(session.uiText, [] { return FillZones{}; }, QString(),
                            [](const ReleaseFill&, bool) {}, &w.form);
        EXPECT_EQ(cutCaptions(&lookup).join("; ").toStdString(), "") << "lookup";
    }
}
