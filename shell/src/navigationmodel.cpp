/*
 * Keeps the pushed destinations and tells the view what changed. The open methods turn texts,
 * channel ids or variants into a Destination and hand it to push; an unknown catalogue kind or a
 * foreign variant stops before that. The stack is changed first, then depthChanged is emitted,
 * then pushed or popped, so handlers already read the new depth and top screen.
 */
#include "navigationmodel.h"

namespace {
const QString settingsPage = QStringLiteral("settings");
const QString profilesPage = QStringLiteral("profiles");
const QString sportsPage = QStringLiteral("sports");
} // namespace

QString Destination::screen() const
{
    struct Visitor
    {
        QString operator()(CatalogKind) const { return QStringLiteral("catalog"); }
        QString operator()(const LiveLaunch &) const { return QStringLiteral("live"); }
        QString operator()(const VodItem &) const { return QStringLiteral("movie"); }
        QString operator()(const SeriesItem &) const { return QStringLiteral("series"); }
        QString operator()(const QString &text) const
        {
            // Exact comparison: "Settings" is no page.
            if (text == settingsPage || text == profilesPage || text == sportsPage)
                return text;
            return QStringLiteral("empty");
        }
    };
    // std::visit needs an overload for each alternative, so a type added to Value will not compile
    // until it gets a screen name here.
    return std::visit(Visitor{}, m_value);
}

Destination Destination::from(const QVariant &variant)
{
    // The exact type is compared, so a variant holding a plain text is not converted into a page.
    if (variant.metaType() == QMetaType::fromType<Destination>())
        return variant.value<Destination>();
    return {};
}

QString NavigationModel::topScreen() const
{
    return m_stack.isEmpty() ? QString() : m_stack.constLast().screen();
}

void NavigationModel::push(const Destination &destination)
{
    m_stack.append(destination);
    emit depthChanged();
    // The value travels as a copy inside the variant, independent of later changes to the stack.
    emit pushed(destination.screen(), QVariant::fromValue(destination));
}

void NavigationModel::openCatalog(const QString &kind)
{
    if (const auto value = fromRawText<CatalogKind>(kind))
        push(Destination(*value));
}

void NavigationModel::openLive(bool radio, const QString &channelId)
{
    push(Destination(LiveLaunch{channelId, radio}));
}

void NavigationModel::openPage(const QString &page)
{
    push(Destination(page));
}

void NavigationModel::openDestination(const QVariant &destination)
{
    if (destination.metaType() == QMetaType::fromType<Destination>())
        push(destination.value<Destination>());
}

void NavigationModel::pop()
{
    // At the root nothing is removed and no signal is sent, so the view is never told to pop a
    // screen that is not there.
    if (m_stack.isEmpty())
        return;
    m_stack.removeLast();
    emit depthChanged();
    emit popped(1);
}

void NavigationModel::popToRoot()
{
    // Counted before the clear: with three values pushed, one popped(3) goes out rather than three
    // single pops.
    const int count = depth();
    if (count == 0)
        return;
    m_stack.clear();
    emit depthChanged();
    emit popped(count);
}

bool NavigationModel::pushScreenshotTarget(const QString &target)
{
    if (target == QLatin1String("movies"))
        push(Destination(CatalogKind::movies));
    else if (target == QLatin1String("series"))
        push(Destination(CatalogKind::series));
    else if (target == QLatin1String("live"))
        push(Destination(CatalogKind::live));
    else if (target == QLatin1String("player"))
        push(Destination(LiveLaunch{QString(), false}));
    else if (target == settingsPage)
        push(Destination(settingsPage));
    else
        return false;
    return true;
}

QVariant NavigationModel::catalogDestination(const QString &kind) const
{
    if (const auto value = fromRawText<CatalogKind>(kind))
        return QVariant::fromValue(Destination(*value));
    return {};
}

QVariant NavigationModel::destinationAt(int level) const
{
    // With two values pushed, levels 0 and 1 are valid; -1 and 2 give an empty variant.
    if (level < 0 || level >= m_stack.size())
        return {};
    return QVariant::fromValue(m_stack.at(level));
}
