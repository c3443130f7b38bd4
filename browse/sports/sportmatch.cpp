/*
 * Compares and hashes match records so that texts differing only in Unicode composition count as
 * the same; the comparison and the hash must cover the same fields and normalize alike, or equal
 * matches could get different hashes.
 */
#include "sportmatch.h"

#include <QHashFunctions>

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Identical texts pass on the cheap comparison; only texts that differ are normalized.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

size_t mixText(size_t state, const QString &text, size_t seed)
{
    return QtPrivate::QHashCombine{}(state, qHash(text.normalized(QString::NormalizationForm_C), seed));
}

} // namespace

bool operator==(const SportMatch &a, const SportMatch &b)
{
    return sameText(a.id, b.id) && sameText(a.home, b.home) && sameText(a.away, b.away)
        && sameText(a.league, b.league) && sameText(a.time, b.time) && sameText(a.broadcaster, b.broadcaster)
        && sameText(a.sport, b.sport) && a.live == b.live;
}

size_t qHash(const SportMatch &value, size_t seed)
{
    size_t state = 0;
    for (const QString *text : {&value.id, &value.home, &value.away, &value.league, &value.time,
                                &value.broadcaster, &value.sport})
        state = mixText(state, *text, seed);
    return QtPrivate::QHashCombine{}(state, qHash(value.live, seed));
}
