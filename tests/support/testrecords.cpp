/*
 * Each builder starts from a default record, copies its arguments in without checking or
 * converting them, and returns it by value, so fields not set here keep the defaults of their
 * type.
 */
#include "testrecords.h"

namespace TestRecords {

LiveChannel channel(const QString &id, const QString &name, const QString &category, const QString &type)
{
    LiveChannel c;
    c.streamId = id;
    c.name = name;
    c.categoryId = category;
    c.streamType = type;
    // channel("7", "News") has "7" as both streamId and num.
    c.num = id;
    return c;
}

VodItem movie(const QString &id, const QString &name, const QString &category, const QString &added,
              const QString &rating)
{
    VodItem m;
    m.streamId = id;
    m.name = name;
    m.categoryId = category;
    m.added = added;
    m.rating = rating;
    return m;
}

XtreamSession session(const QString &server, const QString &user, const QString &password)
{
    XtreamSession s;
    s.server = server;
    s.username = user;
    s.password = password;
    return s;
}

} // namespace TestRecords
