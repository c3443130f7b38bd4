#pragma once

#include "apperror.h"
#include "failure.h"
#include "sportmatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>

// The sports-events service as the loaders reach it. The defaults are the product's:
// the address and key of the endpoint settings and the real clock; tests point it at
// a local server, shorten the waits and fix the clock.
struct SportsService
{
    QString base;                          // scheme and host
    QString key;                           // a path segment of the events address
    std::chrono::milliseconds idle{25000}; // no byte moved for this long ends a request
    // Bounds what a request may cost in all: a page trickling in forever, or one far
    // beyond any real listings page, only removes matches.
    std::chrono::milliseconds total{60000};
    qint64 maxBodyBytes = qint64(8) << 20;
    std::function<QDateTime()> clock;      // the current moment; the real clock when unset

    [[nodiscard]] static SportsService fromSettings();
    [[nodiscard]] QDateTime now() const;
};

namespace Sports {

// An answer of the service as sent.
struct SportsAnswer
{
    QByteArray body;
    QByteArray contentType; // the Content-Type header; empty without one
};

// The matches of a sport in a country: the country's listings page when it yields
// any, else the country's events of today and tomorrow merged by sides and time.
// A source that fails only removes matches; but when nothing is found and some
// source could not be read, the load fails: "no matches" would be a guess. Call
// from the main thread; the reading runs on the worker pool.
[[nodiscard]] QCoro::Task<Outcome<QList<SportMatch>>> loadMatches(QString country, QString sport,
                                                                  SportsService service = SportsService::fromSettings());
// GET with the service's headers: a 2xx (or non-HTTP) answer; any other status, a
// transfer failure, a time-out or a body over the bound fail.
[[nodiscard]] QCoro::Task<Result<SportsAnswer>> sportsGet(QUrl url, QByteArray accept, SportsService service);
// The events of the UTC day "yyyy-MM-dd", in the answer's order.
[[nodiscard]] QCoro::Task<Outcome<QList<SportMatch>>> fetchEvents(QString date, QString sport,
                                                                  SportsService service);
// The listings page of a country slug; fails when the page cannot be fetched, and
// is empty when the page holds no match of the sport.
[[nodiscard]] QCoro::Task<Outcome<QList<SportMatch>>> fetchListings(QString slug, QString sport,
                                                                    SportsService service);

} // namespace Sports
