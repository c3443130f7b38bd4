#pragma once

#include "sportmatch.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The cards of the sports hub, in the order the loader gave them.
class SportMatchListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sports hub's view-model owns its list of matches")

public:
    enum Role { IdRole = Qt::UserRole + 1, HomeRole, AwayRole, LeagueRole, TimeRole, BroadcasterRole, LiveRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<SportMatch> &rows() const { return m_rows; }
    // Replaces every card at once.
    void setRows(QList<SportMatch> rows);

private:
    QList<SportMatch> m_rows;
};
