#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Translated interface texts for QML: every user-visible word goes through here.
// Bindings pass `Texts.tick` as the second argument so that they are evaluated
// again when the language changes.
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Follows AppModel.langTick.
    Q_PROPERTY(int tick READ tick NOTIFY tickChanged)

public:
    explicit Texts(QObject *parent = nullptr);

    [[nodiscard]] int tick() const;
    Q_INVOKABLE [[nodiscard]] static QString get(const QString &key, int tick = 0);
    // The text of a key with its "%1" replaced by the value.
    Q_INVOKABLE [[nodiscard]] static QString format(const QString &key, const QString &value, int tick = 0);

signals:
    void tickChanged();
};
