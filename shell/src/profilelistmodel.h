#pragma once

#include "models.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The saved profiles as rows for the saved-profiles screen, in stored order.
class ProfileListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ProfileIdRole = Qt::UserRole + 1, // SavedProfile.id
        NameRole,                         // the profile's name as stored
        ServerNameRole,                   // the server's name, or the "server" text when technical
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces every row.
    void setProfiles(const QList<SavedProfile> &profiles);
    // Server names follow the language of their fallback text.
    void refreshTexts();
    [[nodiscard]] const QList<SavedProfile> &profiles() const { return m_profiles; }

private:
    QList<SavedProfile> m_profiles;
};
