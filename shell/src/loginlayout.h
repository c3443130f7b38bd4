#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Sizes of the sign-in screen for the area it gets (the window less its top
// margin). The area is compact below 520 high and narrow below 760 wide.
struct LoginLayout
{
    Q_GADGET
    QML_VALUE_TYPE(loginLayout)
    Q_PROPERTY(bool compact MEMBER compact)
    Q_PROPERTY(bool narrow MEMBER narrow)
    Q_PROPERTY(qreal spacing MEMBER spacing)
    Q_PROPERTY(qreal padding MEMBER padding)
    Q_PROPERTY(qreal leftWidth MEMBER leftWidth)
    Q_PROPERTY(qreal columnHeight MEMBER columnHeight)
    Q_PROPERTY(qreal logoHeight MEMBER logoHeight)
    Q_PROPERTY(qreal logoWidth MEMBER logoWidth)
    Q_PROPERTY(qreal titleSize MEMBER titleSize)
    Q_PROPERTY(qreal titleMaxWidth MEMBER titleMaxWidth)
    Q_PROPERTY(qreal formWidth MEMBER formWidth)
    Q_PROPERTY(qreal leftSpacing MEMBER leftSpacing)
    Q_PROPERTY(QString headingStyle MEMBER headingStyle)
    Q_PROPERTY(qreal headingBottom MEMBER headingBottom)
    Q_PROPERTY(qreal formSpacing MEMBER formSpacing)
    Q_PROPERTY(qreal cardPadding MEMBER cardPadding)

public:
    bool compact = false;
    bool narrow = false;
    qreal spacing = 0;       // between the left column and the card
    qreal padding = 0;       // around the row
    qreal leftWidth = 0;     // left column
    qreal columnHeight = 0;  // both columns
    qreal logoHeight = 0;
    qreal logoWidth = 0;
    qreal titleSize = 0;
    qreal titleMaxWidth = 0;
    qreal formWidth = 0;     // the card
    qreal leftSpacing = 0;   // between logo and title
    QString headingStyle;    // text style of the card's heading
    qreal headingBottom = 0; // gap under the heading
    qreal formSpacing = 0;   // between form rows
    qreal cardPadding = 0;

    [[nodiscard]] static LoginLayout forArea(qreal width, qreal height);

    bool operator==(const LoginLayout &) const = default;
};
