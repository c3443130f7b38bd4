#pragma once

#include "models.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <variant>

// One value pushed on the signed-in app's navigation stack. The kind of value
// decides the screen: a catalogue kind, a live launch, a movie, a series, or a
// page named by text ("settings", "profiles", "sports"; any other text is an
// empty screen).
class Destination
{
public:
    using Value = std::variant<CatalogKind, LiveLaunch, VodItem, SeriesItem, QString>;

    Destination() = default;
    Destination(Value value) : m_value(std::move(value)) { }

    // The screen that shows this value: "catalog", "live", "movie", "series",
    // "settings", "profiles", "sports" or "empty".
    [[nodiscard]] QString screen() const;
    [[nodiscard]] const Value &value() const { return m_value; }

    // Pointers into this value, or null for another kind. Not on a temporary:
    // the pointer would outlive what it points into.
    [[nodiscard]] const CatalogKind *catalogKind() const & { return std::get_if<CatalogKind>(&m_value); }
    [[nodiscard]] const LiveLaunch *liveLaunch() const & { return std::get_if<LiveLaunch>(&m_value); }
    [[nodiscard]] const VodItem *movie() const & { return std::get_if<VodItem>(&m_value); }
    [[nodiscard]] const SeriesItem *series() const & { return std::get_if<SeriesItem>(&m_value); }
    [[nodiscard]] const QString *page() const & { return std::get_if<QString>(&m_value); }
    const CatalogKind *catalogKind() const && = delete;
    const LiveLaunch *liveLaunch() const && = delete;
    const VodItem *movie() const && = delete;
    const SeriesItem *series() const && = delete;
    const QString *page() const && = delete;

    // The value a screen was given as its `destination` property; empty when the
    // variant holds no destination.
    [[nodiscard]] static Destination from(const QVariant &variant);

    friend bool operator==(const Destination &, const Destination &) = default;

private:
    Value m_value = QString();
};
Q_DECLARE_METATYPE(Destination)

// The stack of screens pushed over the home screen, as typed values. QML's
// StackView follows it through `pushed` and `popped`; screens receive their
// value as an opaque `destination` and this model as `navigation`.
class NavigationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Number of values on the stack (0 at the root).
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    // Screen name of the top value, "" at the root.
    Q_PROPERTY(QString topScreen READ topScreen NOTIFY depthChanged)

public:
    using QObject::QObject;

    [[nodiscard]] int depth() const { return int(m_stack.size()); }
    [[nodiscard]] QString topScreen() const;
    [[nodiscard]] const QList<Destination> &stack() const { return m_stack; }

    void push(const Destination &destination);

    // A catalogue by its raw kind text ("live", "movies", "series"); other texts push nothing.
    Q_INVOKABLE void openCatalog(const QString &kind);
    // The live-TV screen; an empty channel id lets it pick its default channel.
    Q_INVOKABLE void openLive(bool radio, const QString &channelId = QString());
    // A page by text: "settings", "profiles", "sports", anything else an empty screen.
    Q_INVOKABLE void openPage(const QString &page);
    // Pushes a value a screen holds as `destination` (or any QVariant holding one).
    Q_INVOKABLE void openDestination(const QVariant &destination);
    Q_INVOKABLE void pop();
    // Back to the root.
    Q_INVOKABLE void popToRoot();

    // Opens the screen a screenshot launch names ("movies", "series", "live",
    // "player", "settings"); any other text opens nothing. True when it opened one.
    Q_INVOKABLE bool pushScreenshotTarget(const QString &target);

    // The value of the catalogue of a raw kind text, wrapped for QML, for a
    // catalogue screen made without being pushed; empty for other texts.
    Q_INVOKABLE [[nodiscard]] QVariant catalogDestination(const QString &kind) const;

    // The value at a stack level (0 = first pushed) wrapped for QML.
    Q_INVOKABLE [[nodiscard]] QVariant destinationAt(int level) const;

signals:
    // A value was pushed: show `screen` with `destination` on top.
    void pushed(const QString &screen, const QVariant &destination);
    // `count` values were removed from the top.
    void popped(int count);
    void depthChanged();

private:
    QList<Destination> m_stack;
};
