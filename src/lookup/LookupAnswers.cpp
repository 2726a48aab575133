// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/LookupAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vsm {
namespace {

// A refusal carries its description up to the reader that was asked.
struct Refusal {
    // The text that reaches the caller's problem string.
    QString problem;
};

// With no problem string, the reason is dropped and the caller sees only the missing result.
void tell(QString* problem, const QString& text) {
    if (problem) *problem = text;
}

// Whole numbers the answers may give as JSON numbers or as digits in text.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
    // A JSON number counts only when it is finite, whole and no larger than 9e15 in size. That is
    // below 2^53, so the double holds the integer exactly. For example, 3.0 gives 3, while 3.5 and
    // 1e16 give nothing.
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
        return value.toInteger(qint64(d));
    }
    // Text counts when, once trimmed, it is a decimal whole number: " 12 " gives 12, and "12a"
    // gives nothing. Every other JSON type gives nothing.
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

// A count or position within [low, high], else nothing.
std::optional<int> numberWithin(const QJsonValue& value, qint64 low, qint64 high) {
    const std::optional<qint64> n = wholeNumber(value);
    // Both bounds are inclusive: with 0 and 100, the value 100 is kept and 101 gives nothing.
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

// The text cut to AnswerLimits::kMaxTextLength (never within a character), its
// control characters and line breaks made spaces: a title is one line of the back text.
QString oneLine(QString text) {
    // The text is cut first. A high surrogate left alone at the end is then dropped, so no half of
    // a pair remains, and the result may be one character shorter than the limit.
    if (text.size() > AnswerLimits::kMaxTextLength) {
        text.truncate(AnswerLimits::kMaxTextLength);
        if (text.back().isHighSurrogate()) text.chop(1);
    }
    // Tabs, newlines and the Unicode line and paragraph separators each become one space, so the
    // length does not change.
    for (QChar& c : text) {
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return text;
}

// Text as the answer gives it (a whole number written out, anything else empty),
// on one line and trimmed.
QString textOf(const QJsonValue& value) {
    QString text;
    if (value.isString()) {
        text = value.toString();
    } else if (const std::optional<qint64> n = wholeNumber(value); n && value.isDouble()) {
        text = QString::number(*n);
    }
    return oneLine(text).trimmed();
}

bool flagOf(const QJsonValue& value) {
    // Only JSON true, or the text "true" in any letter case, counts; 1, "yes" and a missing value
    // are false.
    if (value.isBool()) return value.toBool();
    return value.isString() &&
           value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// An array's entries up to a bound; anything but an array has none.
QJsonArray arrayOf(const QJsonValue& value, int most) {
    // toArray gives an empty array for anything that is not an array. A longer array keeps only
    // its first most entries.
    const QJsonArray all = value.toArray();
    if (all.size() <= most) return all;
    QJsonArray first;
    for (int i = 0; i < most; ++i) first.append(all.at(i));
    return first;
}

bool isMbid(const QString& id) {
    // The 8-4-4-4-12 hexadecimal form, in either letter case, with nothing before or after it.
    static const QRegularExpression form(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return form.match(id).hasMatch();
}

// "A feat. B": each credited name (the artist's own when the credit gives none)
// followed by its join phrase.
QString creditOf(const QJsonValue& credit) {
    QString written;
    for (const QJsonValue& part : arrayOf(credit, AnswerLimits::kMaxCreditParts)) {
        const QJsonObject name = part.toObject();
        QString shown = textOf(name.value(QLatin1String("name")));
        // Each part uses its own credited name, else its artist's name.
        if (shown.isEmpty())
            shown =
                textOf(name.value(QLatin1String("artist")).toObject().value(QLatin1String("name")));
        written += shown;
        // The join phrase keeps its spaces: " feat. " is written as given.
        written += oneLine(name.value(QLatin1String("joinphrase")).toString());
    }
    return oneLine(written).trimmed();
}

// "CD", "2×CD", "CD + DVD-Video": each format once, in the order first met, with
// its number of media when more than one. Media without a format are left out.
QString formatOf(const QJsonArray& media) {
    QStringList formats;
    QList<int> counts;
    for (const QJsonValue& medium : media) {
        const QString format = textOf(medium.toObject().value(QLatin1String("format")));
        if (format.isEmpty()) continue;
        // Formats are compared exactly, so "CD" and "cd" count as two formats.
        const int at = int(formats.indexOf(format));
        if (at >= 0) {
            ++counts[at];
        } else {
            formats << format;
            counts << 1;
        }
    }
    QStringList parts;
    // For example, media CD, CD and DVD-Video give "2×CD + DVD-Video".
    for (int i = 0; i < formats.size(); ++i)
        parts << (counts[i] > 1 ? QStringLiteral("%1×%2").arg(counts[i]).arg(formats[i])
                                : formats[i]);
    return parts.join(QLatin1String(" + "));
}

// The release's own track count, else the sum of its media's.
int trackCountOf(const QJsonObject& release, const QJsonArray& media) {
    // The release's own count wins, even when it is 0; releaseOf later replaces a 0 with the
    // number of tracks it read. Otherwise each medium's count outside 0..kMaxTracks counts as 0,
    // and the sum is capped at kMaxTrackCount.
    if (const std::optional<int> own = numberWithin(release.value(QLatin1String("track-count")), 0,
                                                    AnswerLimits::kMaxTrackCount))
        return *own;
    int sum = 0;
    for (const QJsonValue& medium : media)
        sum += numberWithin(medium.toObject().value(QLatin1String("track-count")), 0,
                            AnswerLimits::kMaxTracks)
                   .value_or(0);
    return std::min(sum, AnswerLimits::kMaxTrackCount);
}

QString labelOf(const QJsonValue& labelInfo) {
    // The first label-info entry that names a label gives the label; at most kMaxMedia entries are
    // looked at.
    for (const QJsonValue& info : arrayOf(labelInfo, AnswerLimits::kMaxMedia)) {
        const QString name = textOf(
            info.toObject().value(QLatin1String("label")).toObject().value(QLatin1String("name")));
        if (!name.isEmpty()) return name;
    }
    return {};
}

ReleaseSummary summaryOf(const QJsonValue& value) {
    // A refusal here ends the whole read, not just this entry: in readReleaseSearch, one bad
    // release makes the whole answer fail.
    if (!value.isObject()) throw Refusal{QStringLiteral("a release is not a JSON object")};
    const QJsonObject release = value.toObject();
    ReleaseSummary summary;
    summary.id = textOf(release.value(QLatin1String("id")));
    if (summary.id.isEmpty()) throw Refusal{QStringLiteral("a release has no id")};
    if (!isMbid(summary.id))
        throw Refusal{
            // The message shows at most the first 40 characters of a malformed id.
            QStringLiteral("a release's id is not a MusicBrainz id: %1").arg(summary.id.left(40))};
    summary.title = textOf(release.value(QLatin1String("title")));
    if (summary.title.isEmpty())
        throw Refusal{QStringLiteral("the release %1 has no title").arg(summary.id)};
    summary.artist = creditOf(release.value(QLatin1String("artist-credit")));
    summary.date = textOf(release.value(QLatin1String("date")));
    summary.country = textOf(release.value(QLatin1String("country")));
    const QJsonArray media =
        arrayOf(release.value(QLatin1String("media")), AnswerLimits::kMaxMedia);
    summary.format = formatOf(media);
    summary.trackCount = trackCountOf(release, media);
    summary.label = labelOf(release.value(QLatin1String("label-info")));
    summary.barcode = textOf(release.value(QLatin1String("barcode")));
    // A missing score, or one outside 0..100, reads as 0.
    summary.score = numberWithin(release.value(QLatin1String("score")), 0, 100).value_or(0);
    return summary;
}

// The root object of an answer, or a refusal saying why there is none.
QJsonObject rootOf(const QByteArray& json) {
    // The size is checked before any parsing, and the message states the limit in MiB by shifting
    // right 20 bits.
    if (json.size() > AnswerLimits::kMaxAnswerBytes)
        throw Refusal{QStringLiteral("the answer is larger than %1 MiB")
                          .arg(AnswerLimits::kMaxAnswerBytes >> 20)};
    // An answer of white space only counts as empty.
    if (json.trimmed().isEmpty()) throw Refusal{QStringLiteral("the answer is empty")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw Refusal{QStringLiteral("the answer is not JSON: %1 at byte %2")
                          .arg(error.errorString())
                          .arg(error.offset)};
    if (!document.isObject()) throw Refusal{QStringLiteral("the answer is not a JSON object")};
    return document.object();
}

QJsonArray listIn(const QJsonObject& root, const char* name, int most) {
    const QJsonValue list = root.value(QLatin1String(name));
    // A missing list and a value that is not a list are refused with different messages; a longer
    // list is cut to most entries.
    if (list.isUndefined())
        throw Refusal{QStringLiteral("the answer has no \"%1\" list").arg(QLatin1String(name))};
    if (!list.isArray())
        throw Refusal{QStringLiteral("the answer's \"%1\" is not a list").arg(QLatin1String(name))};
    return arrayOf(list, most);
}

// A medium's tracks, numbered by their position (else their number, else their
// place in the list).
void readTracksOf(const QJsonObject& medium, int disc, std::vector<ReleaseTrack>& tracks) {
    const QJsonArray list =
        arrayOf(medium.value(QLatin1String("tracks")), AnswerLimits::kMaxTracks);
    // The bound counts tracks across all discs, because every disc appends to the same vector.
    // Once kMaxTracks tracks have been read, later discs add none.
    for (int i = 0; i < list.size() && int(tracks.size()) < AnswerLimits::kMaxTracks; ++i) {
        const QJsonObject track = list.at(i).toObject();
        const QJsonObject recording = track.value(QLatin1String("recording")).toObject();
        ReleaseTrack out;
        out.disc = disc;
        // The track's position comes first, then its number, then its place in the list. For
        // example, position "3" gives 3, and a track with neither gives i + 1. A value outside
        // 1..kMaxTracks also falls back to the next choice.
        out.number =
            numberWithin(track.value(QLatin1String("position")), 1, AnswerLimits::kMaxTracks)
                .value_or(
                    numberWithin(track.value(QLatin1String("number")), 1, AnswerLimits::kMaxTracks)
                        .value_or(i + 1));
        out.title = textOf(track.value(QLatin1String("title")));
        if (out.title.isEmpty()) out.title = textOf(recording.value(QLatin1String("title")));
        // A track with no title of its own and no recording title refuses the whole release.
        if (out.title.isEmpty())
            throw Refusal{
                QStringLiteral("track %1 of disc %2 has no title").arg(out.number).arg(disc)};
        out.artist = creditOf(track.value(QLatin1String("artist-credit")));
        if (out.artist.isEmpty())
            out.artist = creditOf(recording.value(QLatin1String("artist-credit")));
        // The length is in milliseconds, taken from the track, else from its recording. Zero, a
        // missing value or one beyond kLongestTrackMs leaves lengthMs as ReleaseTrack sets it.
        std::optional<int> length =
            numberWithin(track.value(QLatin1String("length")), 1, AnswerLimits::kLongestTrackMs);
        if (!length)
            length = numberWithin(recording.value(QLatin1String("length")), 1,
                                  AnswerLimits::kLongestTrackMs);
        if (length) out.lengthMs = *length;
        tracks.push_back(out);
    }
}

// Discs in the order of their positions; media without a usable position follow,
// in the list's order, numbered on from the last.
std::vector<std::pair<int, QJsonObject>> discsOf(const QJsonArray& media) {
    std::vector<std::pair<int, QJsonObject>> discs;
    for (int i = 0; i < media.size(); ++i) {
        const QJsonObject medium = media.at(i).toObject();
        // Position 0 marks a medium whose position is missing or outside 1..kMaxMedia.
        const int position =
            numberWithin(medium.value(QLatin1String("position")), 1, AnswerLimits::kMaxMedia)
                .value_or(0);
        discs.emplace_back(position, medium);
    }
    // The sort is stable: numbered discs come first by position, then unnumbered ones in list
    // order.
    std::stable_sort(discs.begin(), discs.end(), [](const auto& a, const auto& b) {
        if ((a.first == 0) != (b.first == 0)) return b.first == 0;
        return a.first < b.first;
    });
    // For example, positions 2, none and 1 sort to 1, 2, none, and the unnumbered disc becomes 3.
    // Duplicate positions are kept as they are.
    int last = 0;
    for (auto& disc : discs) {
        if (disc.first == 0) disc.first = last + 1;
        last = disc.first;
    }
    return discs;
}

Release releaseOf(const QJsonObject& root) {
    Release release;
    // The root object is the release itself, so summaryOf reads the same media list, under the
    // same bound, as the track reading below.
    release.summary = summaryOf(root);
    const QJsonArray media = arrayOf(root.value(QLatin1String("media")), AnswerLimits::kMaxMedia);
    for (const auto& [disc, medium] : discsOf(media)) readTracksOf(medium, disc, release.tracks);
    // A track count of 0 from the summary, whether given as 0 or found nowhere, is replaced by the
    // number of tracks actually read.
    if (release.summary.trackCount == 0) release.summary.trackCount = int(release.tracks.size());
    // A missing cover-art-archive gives an empty object, so both flags read false.
    const QJsonObject art = root.value(QLatin1String("cover-art-archive")).toObject();
    release.hasFront = flagOf(art.value(QLatin1String("front")));
    release.hasBack = flagOf(art.value(QLatin1String("back")));
    return release;
}

// A picture's address: an absolute http or https URL, else empty.
QUrl addressOf(const QJsonValue& value) {
    // A value that is not a string, text longer than the limit, an invalid URL, a URL with no
    // host, or any scheme but http or https gives an empty URL. The scheme is compared in lower
    // case, so "HTTPS" passes.
    if (!value.isString()) return {};
    const QString text = value.toString().trimmed();
    if (text.size() > AnswerLimits::kMaxAddressLength) return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

std::optional<CoverArtImage> imageOf(const QJsonValue& value) {
    const QJsonObject image = value.toObject();
    CoverArtImage out;
    out.image = addressOf(image.value(QLatin1String("image")));
    // readCoverArtIndex skips an entry with no usable image, instead of refusing the whole answer.
    if (out.image.isEmpty()) return std::nullopt;  // nothing to download
    out.id = textOf(image.value(QLatin1String("id")));
    out.front = flagOf(image.value(QLatin1String("front")));
    out.back = flagOf(image.value(QLatin1String("back")));
    for (const QJsonValue& type :
         arrayOf(image.value(QLatin1String("types")), AnswerLimits::kMaxImageTypes)) {
        // Type entries that are not strings are skipped, and so are empty ones.
        const QString name = type.isString() ? textOf(type) : QString();
        if (!name.isEmpty()) out.types << name;
    }
    // Old answers name only "small" (250 pixels) and "large" (500 pixels).
    const QJsonObject thumbnails = image.value(QLatin1String("thumbnails")).toObject();
    // The numbered size is tried first, and the old name is used when the numbered one is missing
    // or unusable. The 1200 size has no old name.
    const auto thumbnail = [&thumbnails](const char* size, const char* oldName) {
        const QUrl url = addressOf(thumbnails.value(QLatin1String(size)));
        return url.isEmpty() && oldName ? addressOf(thumbnails.value(QLatin1String(oldName))) : url;
    };
    out.thumbnail250 = thumbnail("250", "small");
    out.thumbnail500 = thumbnail("500", "large");
    out.thumbnail1200 = thumbnail("1200", nullptr);
    return out;
}

}  // namespace

std::optional<std::vector<ReleaseSummary>> readReleaseSearch(const QByteArray& json,
                                                             QString* problem) {
    try {
        std::vector<ReleaseSummary> results;
        // Every listed release must pass summaryOf. The first refusal makes the whole result
        // nothing, with its reason in problem.
        for (const QJsonValue& release :
             listIn(rootOf(json), "releases", AnswerLimits::kMaxResults))
            results.push_back(summaryOf(release));
        return results;
    } catch (const Refusal& refusal) {
        tell(problem, refusal.problem);
        return std::nullopt;
    }
}

std::optional<Release> readRelease(const QByteArray& json, QString* problem) {
    try {
        // A refusal from reading the root or from any part of the release makes the result
        // nothing.
        return releaseOf(rootOf(json));
    } catch (const Refusal& refusal) {
        tell(problem, refusal.problem);
        return std::nullopt;
    }
}

std::optional<std::vector<CoverArtImage>> readCoverArtIndex(const QByteArray& json,
                                                            QString* problem) {
    try {
        std::vector<CoverArtImage> images;
        // Images are handled unlike releases: an entry without an address is dropped quietly, and
        // the rest of the list is kept.
        for (const QJsonValue& image : listIn(rootOf(json), "images", AnswerLimits::kMaxImages))
            if (std::optional<CoverArtImage> read = imageOf(image)) images.push_back(*read);
        return images;
    } catch (const Refusal& refusal) {
        tell(problem, refusal.problem);
        return std::nullopt;
    }
}

}  // namespace vsm
