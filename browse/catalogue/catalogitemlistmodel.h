#pragma once

#include "models.h"
#include "rowindexmodel.h"

#include <QtQml/qqmlregistration.h>

class CatalogService;

// The cards of the catalogue grid: rows of one of the catalogue's item lists, read in
// place. The shown rows come from CatalogViewModel.
class CatalogItemListModel : public RowIndexModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CatalogViewModel")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1, // the item's name
        ImageRole,                    // logo, poster or cover address
        SubtitleRole,                 // channel number or rating
        ItemIdRole,                   // stream or series id
    };

    CatalogItemListModel(CatalogService *model, CatalogKind kind, QObject *parent = nullptr);

    void setSource(CatalogService *model, CatalogKind kind);
    [[nodiscard]] CatalogKind kind() const { return m_kind; }

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    CatalogService *m_model;
    CatalogKind m_kind;
};

// The sidebar entries: "all", the kind's two special entries, then its categories.
class CatalogFilterListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CatalogViewModel")

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1, // the id catId takes
        TitleKeyRole,                   // translation key of a fixed entry, "" for a category
        TitleRole,                      // category name as sent, "" for a fixed entry
    };

    struct Entry
    {
        QString id;
        QString titleKey;
        QString title;
    };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<Entry> entries);
    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Entry> m_entries;
};
