// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/LookupQuery.h"

#include "lookup/WebClient.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace vsm {

namespace {

const QRegularExpression& mbidPattern() {
    // Matches 8-4-4-4-12 hex in any case, either as the whole text or right after "/release/", and
    // followed by the end or by "/", "?" or "#". An address with "/recording/" and an id does not
    // match.
    static const QRegularExpression pattern(QStringLiteral(
        "(?:^|/release/)([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})(?:$|[/?#])"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QUrl under(const QUrl& base, const QString& path) {
    // Joins the paths without a doubled slash: a base path "/ws/2/" with "/release" gives
    // "/ws/2/release". Only the path is set; the rest of the base stays.
    QUrl url = base;
    QString basePath = url.path();
    if (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}

// Lucene's special characters would change the query's meaning or make it fail.
QString searchTerms(const QString& text) {
    // Each special character becomes a space, and simplified() then merges the runs: "AC/DC:
    // Live!" gives "AC DC Live".
    static const QRegularExpression special(QStringLiteral(R"([+\-&|!(){}\[\]^"~*?:\\/=#%;])"));
    QString plain = text;
    plain.replace(special, QStringLiteral(" "));
    return plain.simplified();
}

}  // namespace

LookupQuery LookupQuery::from(const QString& typed) {
    const QString text = typed.trimmed();
    // An MBID is tested first and stored in lower case. Spaces are then removed before the barcode
    // test, so "5 012345 678900" counts as a 13-digit barcode.
    if (const auto match = mbidPattern().match(text); match.hasMatch())
        return {Kind::ReleaseId, match.captured(1).toLower()};
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    static const QRegularExpression barcode(QStringLiteral("^[0-9]{12,13}$"));
    if (barcode.match(digits).hasMatch()) return {Kind::Barcode, digits};
    return {Kind::Text, text.simplified()};
}

QUrl LookupAddresses::releaseSearch(const LookupQuery& query) {
    QUrl url = under(musicBrainzBase(), QStringLiteral("/release"));
    QUrlQuery q;
    // A barcode is sent as a field search of bare digits, which need no cleaning. Any other kind,
    // a ReleaseId among them, goes through searchTerms.
    const QString terms = query.kind == LookupQuery::Kind::Barcode
                              ? QStringLiteral("barcode:") + query.value
                              : searchTerms(query.value);
    q.addQueryItem(QStringLiteral("query"), terms);
    q.addQueryItem(QStringLiteral("limit"), QString::number(kSearchResults));
    q.addQueryItem(QStringLiteral("fmt"), QStringLiteral("json"));
    url.setQuery(q);
    return url;
}

QUrl LookupAddresses::release(const QString& id) {
    QUrl url = under(musicBrainzBase(), QStringLiteral("/release/") + id);
    url.setQuery(QStringLiteral("inc=recordings+artist-credits+labels&fmt=json"));
    return url;
}

QUrl LookupAddresses::coverArtIndex(const QString& id) {
    // The index address ends in a slash.
    return under(coverArtBase(), QStringLiteral("/release/") + id + QLatin1Char('/'));
}

}  // namespace vsm
