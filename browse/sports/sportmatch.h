#pragma once

#include <QMetaType>
#include <QString>

// One televised sports event as the sports hub shows it. Made by the listings page
// reader or the events-of-the-day reader; never stored.
struct SportMatch
{
    QString id;          // identity within one answer; the hub's grid keys its cards by it
    QString home;        // home side, or the event's name when the source has no teams
    QString away;        // empty when the event has no second side
    QString league;
    QString time;        // start as shown on the card, normally a local "HH:MM"
    QString broadcaster; // the TV station that shows it
    QString sport;       // the sport id the source was asked for
    bool live = false;
};

// Every field takes part, in declaration order; texts compare by canonical
// equivalence like the other records, and hash in NFC to stay consistent with it.
bool operator==(const SportMatch &a, const SportMatch &b);
size_t qHash(const SportMatch &value, size_t seed = 0);

Q_DECLARE_METATYPE(SportMatch)
