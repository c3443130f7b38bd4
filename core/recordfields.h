/*
 * Describes each record as a compile-time tuple of names and member pointers, and walks that tuple
 * to clear or convert a record. A Table specialization makes its type Tabled; forEach then passes
 * the fields one by one to a visitor, and clearSecrets and toVariantMap are built on it. toVariant
 * chooses the conversion by type and goes back to toVariantMap for nested records, so a branding
 * becomes a map that holds further maps and lists.
 */
#pragma once

#include "models.h"
#include "sessionstore.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <tuple>
#include <type_traits>

// One table of fields per stored record. The stored records read and write
// exactly these members under these names, and QML gets a map of them. A
// secret field (a password) is kept in the credential store, apart from its
// record, and is left out of the map QML reads.
namespace RecordFields {

// Ties a key to a member of R. Each field has its own type, since V follows the member, so a list
// of them must be a tuple and a visitor must be generic.
template <typename R, typename V>
struct Field
{
    const char *name;
    V R::*member;
    bool secret = false;

    using Record = R;
    using Value = V;
};

// Lets the tables write Field{"dns", &ResellerHost::dns} and have R and V deduced from the member
// pointer; without a third argument the field is not secret.
template <typename R, typename V>
Field(const char *, V R::*, bool = false) -> Field<R, V>;

// Gives the third argument a readable name in the tables below.
inline constexpr bool secret = true;

// `fields`: a tuple of Field, in the order of the record's declaration.
template <typename R>
struct Table;

// The names here are the keys of the resulting map, so renaming one changes what QML has to ask
// for, even if the member keeps its name.
template <>
struct Table<ResellerHost>
{
    static constexpr auto fields = std::tuple{Field{"name", &ResellerHost::name}, Field{"dns", &ResellerHost::dns}};
};

template <>
struct Table<ResellerLinks>
{
    static constexpr auto fields = std::tuple{
        Field{"phone", &ResellerLinks::phone},       Field{"email", &ResellerLinks::email},
        Field{"website", &ResellerLinks::website},   Field{"provider", &ResellerLinks::provider},
        Field{"whatsapp", &ResellerLinks::whatsapp}, Field{"telegram", &ResellerLinks::telegram},
    };
};

template <>
struct Table<UiPoster>
{
    static constexpr auto fields = std::tuple{
        Field{"posterImage", &UiPoster::posterImage},
        Field{"title", &UiPoster::title},
        Field{"rating", &UiPoster::rating},
    };
};

// hosts, links and uiPosters hold records with tables of their own: links becomes a nested map,
// the other two become lists of maps.
template <>
struct Table<ResellerBranding>
{
    static constexpr auto fields = std::tuple{
        Field{"name", &ResellerBranding::name},
        Field{"logo", &ResellerBranding::logo},
        Field{"splashLogo", &ResellerBranding::splashLogo},
        Field{"connectionCode", &ResellerBranding::connectionCode},
        Field{"dns", &ResellerBranding::dns},
        Field{"hosts", &ResellerBranding::hosts},
        Field{"links", &ResellerBranding::links},
        Field{"multiProfile", &ResellerBranding::multiProfile},
        Field{"uiTheme", &ResellerBranding::uiTheme},
        Field{"uiPosters", &ResellerBranding::uiPosters},
        Field{"info", &ResellerBranding::info},
    };
};

// Marking password as secret is what keeps it out of toVariantMap and lets clearSecrets empty it;
// a new credential member needs the same mark.
template <>
struct Table<XtreamSession>
{
    static constexpr auto fields = std::tuple{
        Field{"server", &XtreamSession::server},
        Field{"username", &XtreamSession::username},
        Field{"password", &XtreamSession::password, secret},
        Field{"displayName", &XtreamSession::displayName},
        Field{"status", &XtreamSession::status},
        Field{"expDate", &XtreamSession::expDate},
        Field{"maxConnections", &XtreamSession::maxConnections},
        Field{"activeCons", &XtreamSession::activeCons},
        Field{"isTrial", &XtreamSession::isTrial},
        Field{"createdAt", &XtreamSession::createdAt},
        Field{"timezone", &XtreamSession::timezone},
    };
};

template <>
struct Table<SavedProfile>
{
    static constexpr auto fields = std::tuple{
        Field{"id", &SavedProfile::id},
        Field{"name", &SavedProfile::name},
        Field{"dns", &SavedProfile::dns},
        Field{"hostName", &SavedProfile::hostName},
        Field{"username", &SavedProfile::username},
        Field{"password", &SavedProfile::password, secret},
        Field{"lastOk", &SavedProfile::lastOk},
    };
};

// With pass marked secret, the map of a draft has just the keys "code" and "user".
template <>
struct Table<SessionStore::Draft>
{
    static constexpr auto fields = std::tuple{
        Field{"code", &SessionStore::Draft::code},
        Field{"user", &SessionStore::Draft::user},
        Field{"pass", &SessionStore::Draft::pass, secret},
    };
};

template <>
struct Table<SessionStore::HistoryItem>
{
    static constexpr auto fields = std::tuple{
        Field{"id", &SessionStore::HistoryItem::id},       Field{"kind", &SessionStore::HistoryItem::kind},
        Field{"title", &SessionStore::HistoryItem::title}, Field{"cover", &SessionStore::HistoryItem::cover},
        Field{"at", &SessionStore::HistoryItem::at},
    };
};

// Table is declared but not defined in general, so this holds only for types with a
// specialization. That specialization must be visible before the type is first tested.
template <typename R>
concept Tabled = requires { Table<R>::fields; };

// Matches QList alone; a member of another container type would go through QVariant::fromValue
// whole, without its elements being converted.
template <typename T>
struct ListOf : std::false_type
{
};
template <typename T>
struct ListOf<QList<T>> : std::true_type
{
    using Element = T;
};

// Calls `visit` with every field of R, in table order.
template <Tabled R, typename Visit>
void forEach(Visit &&visit)
{
    // The comma fold calls visit from the first field to the last, so the table order is the order
    // of the visits.
    std::apply([&](const auto &...field) { (visit(field), ...); }, Table<R>::fields);
}

// Empties every secret field of the record.
template <Tabled R>
void clearSecrets(R &record)
{
    // The test is an ordinary if, so the assignment is compiled for every field: each member type
    // in a table must accept {}, secret or not.
    forEach<R>([&](const auto &field) {
        if (field.secret)
            (record.*field.member) = {};
    });
}

// Declared ahead because toVariant and toVariantMap call each other.
template <Tabled R>
[[nodiscard]] QVariantMap toVariantMap(const R &record);

// A field's value as QML reads it: records as maps, lists as lists,
// enumerations as their raw text.
template <typename V>
[[nodiscard]] QVariant toVariant(const V &value)
{
    // The branches are tried in this order and the others are discarded at compile time, so
    // QVariant::fromValue is never instantiated for a record, a QList or an enumeration.
    if constexpr (Tabled<V>) {
        return toVariantMap(value);
    } else if constexpr (ListOf<V>::value) {
        QVariantList list;
        for (const auto &element : value)
            list.append(toVariant(element));
        return list;
    } else if constexpr (std::is_enum_v<V>) {
        return rawText(value);
    } else {
        return QVariant::fromValue(value);
    }
}

template <Tabled R>
QVariantMap toVariantMap(const R &record)
{
    QVariantMap map;
    // A secret field leaves no key at all, rather than an empty value. The map sorts by key, so
    // the table order does not show in the result.
    forEach<R>([&](const auto &field) {
        if (!field.secret)
            map.insert(QString::fromLatin1(field.name), toVariant(record.*field.member));
    });
    return map;
}

} // namespace RecordFields
