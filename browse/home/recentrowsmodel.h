#pragma once

#include "navigationmodel.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// One row of newest titles on the portal home layout (movies or series). Each
// row keeps the item it shows, so a tap opens its detail screen.
class RecentRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from HomeViewModel")

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, ImageRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void setMovies(const QList<VodItem> &movies);
    void setSeries(const QList<SeriesItem> &series);

    // The value that opens the item's detail screen; an empty page for a bad row.
    [[nodiscard]] Destination destinationAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        QString key;   // streamId or seriesId
        QString title; // the item's name
        QString image; // poster address
        Destination destination;
        bool operator==(const Row &) const = default;
    };
    void replace(QList<Row> rows);

    QList<Row> m_rows;
};
