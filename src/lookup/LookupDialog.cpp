// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/LookupDialog.h"

#include "lookup/LookupTexts.h"
#include "settings/UiText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vsm {

namespace {

// Side in pixels of every row's square icon; it also sets the list's minimum height, 4 × (96 + 8)
// = 416 pixels, so about four rows show at once.
constexpr int kThumbnailSide = 96;
// Each row keeps its release's MBID under this role, and it is the only link from a row back to a
// release: the art requests, the art replies and the chosen release all find their row through it.
constexpr int kIdRole = Qt::UserRole;

// A grey square is shown until a row's art arrives, and it stays as the background under a
// thumbnail, so a cover that is not square gets grey bands.
QPixmap emptyThumbnail() {
    QPixmap pixmap(kThumbnailSide, kThumbnailSide);
    pixmap.fill(QColor(0xe8, 0xe8, 0xe8));
    return pixmap;
}

}  // namespace

// build() runs before the connections because the progress and fetched handlers use progress_ and
// setTitles_, which it creates.
LookupDialog::LookupDialog(const UiText& texts, std::function<FillZones()> zones,
                           QString coversFolder, Take take, QWidget* parent)
    : QDialog(parent), texts_(texts), zones_(std::move(zones)),
      coversFolder_(std::move(coversFolder)), take_(std::move(take)) {
    setObjectName(QStringLiteral("lookupDialog"));
    setWindowTitle(dialogTitle(texts[TextId::FindCoverArtTitle]));
    build();
    connect(&lookup_, &ReleaseLookup::found, this, &LookupDialog::showResults);
    connect(&lookup_, &ReleaseLookup::artFound, this, &LookupDialog::showArt);
    connect(&lookup_, &ReleaseLookup::failed, this, &LookupDialog::showFailure);
    connect(&lookup_, &ReleaseLookup::progress, this, [this](qint64 received, qint64 total) {
        // With an unknown total (zero or less), the range 0..0 shows a busy bar; otherwise the
        // value is per mille, e.g. 300 of 1200 bytes gives 250.
        progress_->setRange(0, total > 0 ? 1000 : 0);
        if (total > 0) progress_->setValue(int(received * 1000 / total));
    });
    connect(&lookup_, &ReleaseLookup::fetched, this, [this](const ReleaseFill& fill) {
        // Idle first, then the fill goes out with the check box's state; accept() hides the
        // dialog, which also runs hideEvent's cancel.
        setIdle({});
        take_(fill, setTitles_->isChecked());
        accept();
    });
}

void LookupDialog::build() {
    // Names a widget and hands back the same typed pointer, so a widget is created and named in
    // one expression.
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    query_ = named(new QLineEdit(this), "lookupQuery");
    query_->setMinimumWidth(360);
    search_ = named(new QPushButton(texts_[TextId::SearchButton], this), "lookupSearch");
    search_->setDefault(true);
    results_ = named(new QListWidget(this), "lookupResults");
    results_->setIconSize({kThumbnailSide, kThumbnailSide});
    results_->setUniformItemSizes(true);
    results_->setMinimumHeight(4 * (kThumbnailSide + 8));
    status_ = named(new QLabel(this), "lookupStatus");
    status_->setWordWrap(true);
    progress_ = named(new QProgressBar(this), "lookupProgress");
    progress_->hide();
    cancel_ = named(new QPushButton(texts_[TextId::Cancel], this), "lookupCancel");
    cancel_->hide();
    setTitles_ = named(new QCheckBox(texts_[TextId::TitlesFromAlbum], this), "lookupSetTitles");
    setTitles_->setChecked(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(texts_[TextId::Close], QDialogButtonBox::RejectRole);
    use_ = named(buttons->addButton(texts_[TextId::UseThisRelease], QDialogButtonBox::ActionRole),
                 "lookupUse");
    // It stays off until a row is current; the currentRowChanged handler and setIdle turn it on.
    use_->setEnabled(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(query_, 1);
    searchRow->addWidget(search_);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    statusRow->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts_[TextId::FindCoverArtPrompt], this));
    layout->addLayout(searchRow);
    layout->addWidget(results_, 1);
    layout->addLayout(statusRow);
    layout->addWidget(setTitles_);
    layout->addWidget(buttons);

    connect(search_, &QPushButton::clicked, this, &LookupDialog::startSearch);
    connect(query_, &QLineEdit::returnPressed, this, &LookupDialog::startSearch);
    connect(cancel_, &QPushButton::clicked, this, &LookupDialog::cancel);
    connect(use_, &QPushButton::clicked, this, &LookupDialog::useChosenRelease);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Use is offered only while a row is current and no release fetch is running; setIdle applies
    // the same rule.
    connect(results_, &QListWidget::currentRowChanged, this,
            [this](int row) { use_->setEnabled(row >= 0 && !lookup_.fetching()); });
    connect(results_, &QListWidget::itemActivated, this, &LookupDialog::useChosenRelease);
    // Scrolling brings new rows into view, so their art is asked for then.
    connect(results_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LookupDialog::askArtOfVisibleRows);
}

void LookupDialog::startSearch() {
    // A blank query is ignored; otherwise the running lookup is cancelled. artAsked_ is emptied so
    // the new rows get their art asked for again.
    if (query_->text().trimmed().isEmpty()) return;
    lookup_.cancel();
    results_->clear();
    releases_.clear();
    artAsked_.clear();
    setWorking(texts_[TextId::Searching]);
    lookup_.search(query_->text());
}

void LookupDialog::showResults(const std::vector<ReleaseSummary>& releases) {
    releases_ = releases;
    const QPixmap empty = emptyThumbnail();
    for (const ReleaseSummary& r : releases) {
        // The row's text is the title line and the details line; showArt later adds a third line.
        auto* item = new QListWidgetItem(QIcon(empty), r.title + QLatin1Char('\n') +
                                                           releaseDetailsText(r, texts_),
                                         results_);
        item->setData(kIdRole, r.id);
    }
    setIdle(releases.empty() ? texts_[TextId::NoReleaseFound]
                             : texts_[TextId::ReleasesFound].arg(releases.size()));
    // Making row 0 current fires currentRowChanged, which enables Use.
    if (!releases.empty()) results_->setCurrentRow(0);
    // The rows are laid out after this event.
    QTimer::singleShot(0, this, &LookupDialog::askArtOfVisibleRows);
}

// Thumbnails are fetched for the rows the user can see, as they scroll into view.
void LookupDialog::askArtOfVisibleRows() {
    const QRect shown = results_->viewport()->rect();
    for (int row = 0; row < results_->count(); ++row) {
        QListWidgetItem* item = results_->item(row);
        const QString id = item->data(kIdRole).toString();
        // Each MBID is asked at most once per search, and only while its row overlaps the
        // viewport; rows still out of view wait for a scroll.
        if (artAsked_.contains(id) || !results_->visualItemRect(item).intersects(shown)) continue;
        artAsked_.insert(id);
        lookup_.fetchArt(id);
    }
}

void LookupDialog::showArt(const QString& id, bool front, bool back, const QImage& thumbnail) {
    // Every row with this id is updated, not only the first. A null thumbnail leaves the icon as
    // it is, but the cover text is still written.
    for (int row = 0; row < results_->count(); ++row) {
        QListWidgetItem* item = results_->item(row);
        if (item->data(kIdRole).toString() != id) continue;
        if (!thumbnail.isNull()) {
            QPixmap icon = emptyThumbnail();
            QPainter painter(&icon);
            // The image is fitted inside the square and centred, e.g. 500×250 becomes 96×48 and is
            // drawn at (0, 24).
            const QImage scaled = thumbnail.scaled(kThumbnailSide, kThumbnailSide,
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage((kThumbnailSide - scaled.width()) / 2,
                              (kThumbnailSide - scaled.height()) / 2, scaled);
            item->setIcon(QIcon(icon));
        }
        // Keeps only the title and details lines, so a later call replaces the cover line instead
        // of adding another.
        const QString text = item->text().section(QLatin1Char('\n'), 0, 1);
        item->setText(text + QLatin1Char('\n') + coverArtText(front, back, texts_));
    }
}

void LookupDialog::useChosenRelease() {
    const QListWidgetItem* item = results_->currentItem();
    // Nothing happens while a fetch is running. zones_() is called now, so it gives the zones of
    // the model shown at the moment of choosing.
    if (!item || lookup_.fetching()) return;
    use_->setEnabled(false);
    setWorking(texts_[TextId::FetchingRelease]);
    lookup_.fetchRelease(item->data(kIdRole).toString(), zones_(), coversFolder_);
}

void LookupDialog::showFailure(const LookupFailure& failure) {
    setIdle(lookupFailureText(failure, texts_));
    // setIdle has just cleared the style; the red stays until the next setWorking or setIdle.
    status_->setStyleSheet(QStringLiteral("color: #b00020"));
}

void LookupDialog::cancel() {
    lookup_.cancel();
    setIdle({});
}

void LookupDialog::setWorking(const QString& what) {
    status_->setStyleSheet({});
    status_->setText(what);
    // The bar is busy until a progress signal gives a total.
    progress_->setRange(0, 0);
    progress_->show();
    cancel_->show();
}

void LookupDialog::setIdle(const QString& status) {
    status_->setStyleSheet({});
    status_->setText(status);
    progress_->hide();
    cancel_->hide();
    use_->setEnabled(results_->currentRow() >= 0 && !lookup_.fetching());
}

void LookupDialog::hideEvent(QHideEvent* event) {
    // Every hide, whether by Close, accept() or the window's close, stops what is still running.
    lookup_.cancel();
    setIdle({});
    QDialog::hideEvent(event);
}

}  // namespace vsm
