/*
 * Turns a symbol name into a tinted picture: the name is looked up in a fixed table, the matching
 * SVG is read from the resources, drawn at a settled size and then recoloured. The provider keeps
 * no state between requests, and the table is only read after it is built, so Qt may ask for
 * images from a loader thread without locking.
 */
#include "symbols.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace {
// Symbol name -> icon file name (without "-symbolic.svg").
const QHash<QString, QString> &table()
{
    // Built on the first call and shared afterwards. Names match exactly, case included, and two
    // names may share an icon, as "play.circle" and "play.fill" do.
    static const QHash<QString, QString> map{
        {QStringLiteral("eye"), QStringLiteral("view-reveal")},
        {QStringLiteral("eye.slash"), QStringLiteral("view-conceal")},
        {QStringLiteral("chevron.left"), QStringLiteral("go-previous")},
        {QStringLiteral("chevron.right"), QStringLiteral("go-next")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down")},
        {QStringLiteral("list.bullet.rectangle"), QStringLiteral("view-list")},
        {QStringLiteral("list.bullet"), QStringLiteral("view-list-bullet")},
        {QStringLiteral("person"), QStringLiteral("avatar-default")},
        {QStringLiteral("person.2"), QStringLiteral("system-users")},
        {QStringLiteral("play.circle"), QStringLiteral("media-playback-start")},
        {QStringLiteral("play.fill"), QStringLiteral("media-playback-start")},
        {QStringLiteral("pause.fill"), QStringLiteral("media-playback-pause")},
        {QStringLiteral("lock"), QStringLiteral("changes-prevent")},
        {QStringLiteral("globe"), QStringLiteral("preferences-desktop-locale")},
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("phone"), QStringLiteral("call-start")},
        {QStringLiteral("hand.raised"), QStringLiteral("security-high")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select")},
        {QStringLiteral("star"), QStringLiteral("non-starred")},
        {QStringLiteral("star.fill"), QStringLiteral("starred")},
        {QStringLiteral("waveform"), QStringLiteral("audio-x-generic")},
        {QStringLiteral("aspectratio"), QStringLiteral("zoom-fit-best")},
        {QStringLiteral("speaker.slash.fill"), QStringLiteral("audio-volume-muted")},
        {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
        {QStringLiteral("xmark"), QStringLiteral("window-close")},
        {QStringLiteral("gobackward.10"), QStringLiteral("media-seek-backward")},
        {QStringLiteral("goforward.10"), QStringLiteral("media-seek-forward")},
        {QStringLiteral("captions.bubble"), QStringLiteral("media-view-subtitles")},
        {QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("network-wireless")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system")},
        {QStringLiteral("film"), QStringLiteral("video-x-generic")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-app-grid")},
        {QStringLiteral("sportscourt"), QStringLiteral("emoji-activities")},
    };
    return map;
}

QString fileFor(const QString &icon)
{
    // "eye" maps to "view-reveal", which gives ":/zelvane/icons/view-reveal-symbolic.svg". The
    // ":/" form is needed because the SVG renderer opens a file path, not a qrc URL.
    return QStringLiteral(":/zelvane/icons/%1-symbolic.svg").arg(icon);
}
} // namespace

namespace Symbols {
QString iconPath(const QString &symbol)
{
    return fileFor(table().value(symbol, QStringLiteral("image-missing")));
}

bool isKnown(const QString &symbol)
{
    // Checks the table only, not that the icon file exists. iconPath cannot answer this, since it
    // returns a path for unknown names too.
    return table().contains(symbol);
}
} // namespace Symbols

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id arrives with its query still attached, so it is split by hand: "eye?color=ff0000"
    // gives the name "eye".
    const int q = id.indexOf(QLatin1Char('?'));
    const QString name = q < 0 ? id : id.left(q);
    QColor color(Qt::white);
    if (q >= 0) {
        QString value = QUrlQuery(id.mid(q + 1)).queryItemValue(QStringLiteral("color"));
        // The "#" may be left out, as a bare one would start a URL's fragment. A colour name such
        // as "red" becomes the invalid "#red" and leaves the icon white.
        if (!value.startsWith(QLatin1Char('#')))
            value.prepend(QLatin1Char('#'));
        const QColor asked(value);
        if (asked.isValid())
            color = asked;
    }

    QSvgRenderer renderer(Symbols::iconPath(name));
    // A missing side copies the other, so 0x24 becomes 24x24. With both missing the icon's own
    // size is used, or 16x16 if the SVG did not load.
    QSize target = requestedSize;
    if (target.width() <= 0 && target.height() <= 0)
        target = renderer.defaultSize().isValid() ? renderer.defaultSize() : QSize(16, 16);
    else if (target.width() <= 0)
        target.setWidth(target.height());
    else if (target.height() <= 0)
        target.setHeight(target.width());
    // Caps each side separately to bound memory: 2000x500 becomes 1024x500, not a scaled-down
    // copy.
    target = target.boundedTo(QSize(1024, 1024));

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // If the SVG did not load, the image stays fully transparent, and the tint below leaves it
        // so.
        if (renderer.isValid())
            renderer.render(&painter);
        // One colour for every layer: keep the icon's coverage, replace its colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Needs the transparent fill above: a half-covered edge pixel stays half transparent in
        // the new colour, and untouched background stays clear.
        painter.fillRect(image.rect(), color);
    }
    if (size)
        *size = image.size();
    return image;
}
