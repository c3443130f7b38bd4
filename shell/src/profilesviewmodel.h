#pragma once

#include "appmodel.h"
#include "profilelistmodel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The saved-profiles screen: the list of the provider's saved profiles, a
// click that switches to one, and the way to the sign-in screen for another.
// No state of its own beyond the rows it mirrors. Main thread only.
class ProfilesViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The application state it reads and drives: the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    Q_PROPERTY(ProfileListModel *profiles READ profiles CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    explicit ProfilesViewModel(QObject *parent = nullptr);

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);
    [[nodiscard]] ProfileListModel *profiles() { return &m_profiles; }
    [[nodiscard]] bool empty() const { return m_profiles.rowCount() == 0; }

    // A click on a row: that profile's account becomes the current one.
    Q_INVOKABLE void useProfileTapped(int row);
    // The add-profile button: on to the sign-in screen.
    Q_INVOKABLE void addProfileTapped();

    // The row's flow, awaitable (tests await it).
    QCoro::Task<> useProfile(int row);

signals:
    void appModelChanged();
    void emptyChanged();

private:
    void reload();

    QPointer<AppModel> m_app;
    ProfileListModel m_profiles;
};
