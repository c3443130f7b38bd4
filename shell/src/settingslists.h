#pragma once

#include "settingsrules.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The tiles of the settings grid, in order.
class SettingsTileListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { SectionRole = Qt::UserRole + 1, TitleKeyRole, SymbolRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<SettingsRules::Tile> &tiles() const { return m_rows; }
    void setTiles(const QList<SettingsRules::Tile> &tiles);

private:
    QList<SettingsRules::Tile> m_rows;
};

// The interface languages, each in its own name; one of them may be the
// selected one.
class SettingsLanguageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { CodeRole = Qt::UserRole + 1, NameRole, SelectedRole };

    explicit SettingsLanguageListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Marks the row whose code is exactly this one (none when no code matches).
    void setSelected(const QString &code);

private:
    QStringList m_codes;
    QString m_selected;
};

// The rows of the contact panel.
class SettingsContactListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // kind: a SettingsRules::ContactKind.
    enum Role { KindRole = Qt::UserRole + 1, LabelKeyRole, ValueRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<SettingsRules::ContactRow> &rows() const { return m_rows; }
    void setRows(const QList<SettingsRules::ContactRow> &rows);

private:
    QList<SettingsRules::ContactRow> m_rows;
};
