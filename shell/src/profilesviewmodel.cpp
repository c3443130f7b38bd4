/*
 * Mirrors the session's saved profiles into the row model and passes clicks on to the app model.
 * Each change of the app model or of its profiles runs reload, while a language change refreshes
 * just the texts.
 */
#include "profilesviewmodel.h"

#include "appmodel.h"
#include "localization.h"

ProfilesViewModel::ProfilesViewModel(QObject *parent)
    : QObject(parent)
{
}

void ProfilesViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app) {
        disconnect(m_app, nullptr, this, nullptr);
        disconnect(m_app->sessionService(), nullptr, this, nullptr);
    }
    m_app = app;
    if (app) {
        connect(app->sessionService(), &SessionService::profilesChanged, this, &ProfilesViewModel::reload);
        connect(app, &AppModel::langTickChanged, this, [this] {
            m_profiles.refreshTexts();
        });
    }
    reload();
    emit appModelChanged();
}

void ProfilesViewModel::useProfileTapped(int row)
{
    useProfile(row);
}

void ProfilesViewModel::addProfileTapped()
{
    if (m_app)
        m_app->setRoute(AppRoute::login);
}

QCoro::Task<> ProfilesViewModel::useProfile(int row)
{
    // The row comes from QML and may be stale or out of range; such a click does nothing.
    if (!m_app || row < 0 || row >= m_profiles.rowCount())
        co_return;
    // Nothing of this object is touched once the flow starts: the route change
    // it makes destroys the screen.
    QPointer<AppModel> app = m_app;
    // A copy, since a reload during the flow replaces the list it came from.
    const SavedProfile profile = m_profiles.profiles().at(row);
    co_await app->useProfileTask(profile);
}

void ProfilesViewModel::reload()
{
    // empty() is computed from the rows, so it is read before and after the swap; going from two
    // profiles to three emits nothing.
    const bool wasEmpty = empty();
    m_profiles.setProfiles(m_app ? m_app->sessionService()->profiles() : QList<SavedProfile>{});
    if (wasEmpty != empty())
        emit emptyChanged();
}
