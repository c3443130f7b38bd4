/*
 * Drives the sports hub screen: a change of sport or country, an appearance or a retry starts
 * reload(), which clears the cards, awaits the loader and then shows either cards with a count or
 * a centred message. Loads are not cancelled; after the wait, reload() compares the selection and
 * the appearance it started with against the current ones and drops an outdated answer. Texts are
 * kept as translation keys where possible and translated when read. A tap looks up a channel for
 * the match and pushes it on the navigation stack.
 */
#include "sportshubviewmodel.h"

#include "channelmatching.h"
#include "localization.h"

namespace {

// The id goes to the loader as the selection, and shortLabel() compares sport ids literally, so a
// renamed id must change there too; the label is only for display.
struct Chip
{
    const char *id;
    const char *label;
};

// Chip labels are the same in every language.
constexpr Chip kSports[] = {
    {"Soccer", "⚽ Football"},
    {"Basketball", "🏀 Basketball"},
    {"Tennis", "🎾 Tennis"},
    {"Motorsport", "🏎️ F1"},
    {"Ice Hockey", "🏒 NHL"},
};

constexpr Chip kCountries[] = {
    {"RO", "🇷🇴 România"},
    {"ES", "🇪🇸 España"},
    {"IT", "🇮🇹 Italia"},
    {"FR", "🇫🇷 France"},
    {"DE", "🇩🇪 Germany"},
    {"UK", "🇬🇧 UK"},
};

template <std::size_t N>
QVariantList chips(const Chip (&table)[N])
{
    QVariantList list;
    for (const Chip &chip : table) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromUtf8(chip.id)},
                                {QStringLiteral("label"), QString::fromUtf8(chip.label)}});
    }
    return list;
}

} // namespace

SportsHubViewModel::SportsHubViewModel(QObject *parent)
    : QObject(parent)
{
}

void SportsHubViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this, a replaced model that lives on would still trigger updates here.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (app) {
        // The texts are translated in their getters, so a new language needs only the signals;
        // statusChanged also covers the centred message.
        connect(app, &AppModel::langTickChanged, this, [this] {
            emit statusChanged();
            emit toastChanged();
        });
    }
    emit appModelChanged();
}

void SportsHubViewModel::setNavigation(NavigationModel *navigation)
{
    if (m_navigation == navigation)
        return;
    m_navigation = navigation;
    emit navigationChanged();
}

QString SportsHubViewModel::status() const
{
    // A key takes precedence over the fixed text.
    return m_statusKey.isEmpty() ? m_statusText : localized(m_statusKey);
}

QString SportsHubViewModel::message() const
{
    return m_messageKey.isEmpty() ? QString() : localized(m_messageKey);
}

QString SportsHubViewModel::toast() const
{
    return m_toastKey.isEmpty() ? QString() : localized(m_toastKey);
}

QVariantList SportsHubViewModel::sports()
{
    return chips(kSports);
}

QVariantList SportsHubViewModel::countries()
{
    return chips(kCountries);
}

QString SportsHubViewModel::shortLabel(const QString &sport)
{
    if (sport == QLatin1String("Soccer"))
        return QStringLiteral("Football");
    if (sport == QLatin1String("Motorsport"))
        return QStringLiteral("F1");
    if (sport == QLatin1String("Ice Hockey"))
        return QStringLiteral("NHL");
    // An id without a shorter name, such as "Tennis", is shown as it is.
    return sport;
}

void SportsHubViewModel::setSport(const QString &sport)
{
    if (m_sport == sport)
        return;
    m_sport = sport;
    emit sportChanged();
    // The coroutine starts at once and goes on when the returned task is dropped, so nothing has
    // to await it.
    reload();
}

void SportsHubViewModel::setCountry(const QString &country)
{
    if (m_country == country)
        return;
    m_country = country;
    emit countryChanged();
    reload();
}

void SportsHubViewModel::appeared()
{
    appear();
}

QCoro::Task<> SportsHubViewModel::appear()
{
    m_shown = true;
    return reload(true);
}

void SportsHubViewModel::disappeared()
{
    // Only the first call after an appearance counts up. A reload that noted 0 then finds 1 and
    // drops its answer; reloads from a retry or a new selection are not tied to this number.
    if (!m_shown)
        return;
    m_shown = false;
    ++m_appearance;
}

QCoro::Task<> SportsHubViewModel::reload(bool appearance)
{
    // Everything up to the co_await runs before the caller continues, so the old cards and
    // messages are gone as soon as a reload starts.
    setLoading(true);
    setFailed(false);
    setToastKey({});
    setStatus(QStringLiteral("sport_loading"));
    m_matches.setRows({});

    // Copied because the members can change during the wait. The test afterwards compares values,
    // not loads: going from Soccer to Tennis and back lets both Soccer answers through, and the
    // one arriving last stays.
    const QString sport = m_sport;
    const QString country = m_country;
    const quint64 shownAs = m_appearance;
    QPointer<SportsHubViewModel> self(this);
    QCoro::Task<Outcome<QList<SportMatch>>> loading = Sports::loadMatches(country, sport, m_service);
    Outcome<QList<SportMatch>> found = co_await std::move(loading);
    // The view-model may be destroyed during the wait, so this test must come before any member is
    // touched.
    if (!self)
        co_return;
    if (appearance && shownAs != m_appearance)
        co_return; // its appearance has ended
    // Answers may come back out of order: only one for the current selection counts.
    if (m_sport != sport || m_country != country)
        co_return;

    if (!found.ok()) {
        setStatus({}, {}, QStringLiteral("sport_error"));
        setFailed(true);
        setLoading(false);
        co_return;
    }
    // Counted before the list is moved out of the result on the next line.
    const qsizetype count = found.value().size();
    m_matches.setRows(std::move(found).value());
    if (count > 0) {
        const QString separator = QStringLiteral(" · ");
        // Twelve football matches in Romania read "12 · Football · RO".
        setStatus({}, QString::number(count) + separator + shortLabel(sport) + separator + country);
    } else {
        // Said once, in the middle of the results; the status line stays empty.
        setStatus({}, {}, QStringLiteral("sport_empty"));
    }
    setLoading(false);
}

void SportsHubViewModel::openMatch(int row)
{
    // The row comes from the screen and must lie within the present list, which a reload empties.
    if (row < 0 || row >= m_matches.rowCount())
        return;
    const SportMatch match = m_matches.rows().at(row);
    // Gives the reference below an object that outlives the call when there is no app model.
    static const QList<LiveChannel> none;
    const QList<LiveChannel> &channels = m_app ? m_app->catalogService()->live() : none;
    // The selected sport, not the match's own: both are the same for a loaded list.
    std::optional<LiveChannel> channel = Sports::findChannel(channels, match.broadcaster, m_sport);
    if (!channel) {
        // When the broadcaster leads to no channel, the first one suited to the sport is opened
        // instead; the toast appears only if there is none either.
        const QList<LiveChannel> suited = Sports::channelsForSport(channels, m_sport, 1);
        if (suited.isEmpty()) {
            setToastKey(QStringLiteral("sport_no_channel"));
            return;
        }
        channel = suited.first();
    }
    // Removes the message an earlier tap may have left.
    setToastKey({});
    if (m_navigation)
        m_navigation->push(Destination(LiveLaunch{channel->streamId, false}));
}

void SportsHubViewModel::retry()
{
    reload();
}

void SportsHubViewModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void SportsHubViewModel::setStatus(const QString &key, const QString &text, const QString &messageKey)
{
    // The three parts share one signal and are all stored before it is emitted, so a listener
    // never reads a mix of old and new.
    if (m_statusKey == key && m_statusText == text && m_messageKey == messageKey)
        return;
    m_statusKey = key;
    m_statusText = text;
    m_messageKey = messageKey;
    emit statusChanged();
}

void SportsHubViewModel::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged();
}

void SportsHubViewModel::setToastKey(const QString &key)
{
    if (m_toastKey == key)
        return;
    m_toastKey = key;
    emit toastChanged();
}
