#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The live channel panel's sizes for a screen width: three columns, paddings,
// and the logo sizes of the rows and of the now-playing column. Windows under
// 720 pixels use the compact values.
class LivePanelMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(double firstWidth READ firstWidth NOTIFY changed)
    Q_PROPERTY(double secondWidth READ secondWidth NOTIFY changed)
    Q_PROPERTY(double thirdWidth READ thirdWidth NOTIFY changed)
    Q_PROPERTY(double padding READ padding NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing NOTIFY changed)
    Q_PROPERTY(double thirdPadding READ thirdPadding NOTIFY changed)
    Q_PROPERTY(double thirdSpacing READ thirdSpacing NOTIFY changed)
    Q_PROPERTY(double rowLogo READ rowLogo NOTIFY changed)
    Q_PROPERTY(double nowPlayingLogo READ nowPlayingLogo NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);

    [[nodiscard]] bool compact() const { return m_width < 720; }
    [[nodiscard]] double firstWidth() const { return (compact() ? 0.26 : 0.22) * m_width; }
    [[nodiscard]] double secondWidth() const { return (compact() ? 0.40 : 0.32) * m_width; }
    // Never under 80, even when the three columns then overflow the screen.
    [[nodiscard]] double thirdWidth() const;
    [[nodiscard]] double padding() const { return compact() ? 8 : 12; }
    [[nodiscard]] double spacing() const { return compact() ? 6 : 8; }
    [[nodiscard]] double thirdPadding() const { return compact() ? 10 : 16; }
    [[nodiscard]] double thirdSpacing() const { return compact() ? 8 : 10; }
    [[nodiscard]] double rowLogo() const;
    [[nodiscard]] double nowPlayingLogo() const;

signals:
    void changed();

private:
    double m_width = 0;
};
