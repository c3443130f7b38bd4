#pragma once

// Drives the detail screens and the player over them in the app's window, as a
// user does: open, wait for the load, play, close.
#include "appharness.h"
#include "navigationmodel.h"
#include "playerengine.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <optional>

namespace DetailDriver {

inline PlayerEngine *engineOf(QQuickItem *player)
{
    return player ? player->property("engine").value<PlayerEngine *>() : nullptr;
}

// Share of the picture's middle that is lit (the test pattern is bright and
// colourful; an empty video area is black).
double litShare(const QImage &picture)
{
    const QRect middle(picture.width() / 4, picture.height() / 3, picture.width() / 2, picture.height() / 3);
    int lit = 0;
    int all = 0;
    for (int y = middle.top(); y < middle.bottom(); y += 4) {
        for (int x = middle.left(); x < middle.right(); x += 4) {
            ++all;
            if (qGray(picture.pixel(x, y)) > 40)
                ++lit;
        }
    }
    return all ? double(lit) / all : 0;
}

// Waits for the detail screen on top and the end of its load.
inline QQuickItem *waitDetail(AppHarness &app, const QString &screen)
{
    QQuickItem *detail = app.waitScreen(screen);
    if (!detail)
        return nullptr;
    QQuickItem *busy = app.ui().find(QStringLiteral("detailBusy"), detail);
    QDeadlineTimer deadline(15000);
    while (busy && busy->isVisible() && !deadline.hasExpired())
        QTest::qWait(20);
    return busy && !busy->isVisible() ? detail : nullptr;
}

// Pushes the value and waits for its detail screen.
inline QQuickItem *openDetail(AppHarness &app, const std::optional<Destination> &destination)
{
    if (!destination)
        return nullptr;
    app.navigation()->push(*destination);
    return waitDetail(app, destination->movie() ? QStringLiteral("MovieDetailView")
                                                : QStringLiteral("SeriesDetailView"));
}

// Opens the catalogue of that kind ("movies", "series") and taps the card of the item.
inline QQuickItem *openFromCatalogue(AppHarness &app, const QString &kind, const QString &itemId)
{
    app.navigation()->openCatalog(kind);
    QQuickItem *catalogue = app.waitScreen(QStringLiteral("CatalogView"));
    if (!catalogue)
        return nullptr;
    QQuickItem *card = nullptr;
    QDeadlineTimer deadline(15000);
    while (!((card = app.ui().find(QStringLiteral("card_") + itemId, catalogue)) && ScreenDriver::shown(card))
           && !deadline.hasExpired())
        QTest::qWait(20);
    if (!card || !app.ui().click(card))
        return nullptr;
    return waitDetail(app, kind == u"movies" ? QStringLiteral("MovieDetailView") : QStringLiteral("SeriesDetailView"));
}

// Waits for the player over `detail` to play past `from` + 1 s; its engine.
inline PlayerEngine *waitPlaying(AppHarness &app, QQuickItem *detail, double from)
{
    QQuickItem *player = nullptr;
    QDeadlineTimer deadline(30000);
    while (!(player = app.ui().find(QStringLiteral("PlayerScreen"), detail)) && !deadline.hasExpired())
        QTest::qWait(20);
    PlayerEngine *engine = engineOf(player);
    if (!engine)
        return nullptr;
    while (!(engine->playing() && engine->position() > from + 1) && !deadline.hasExpired())
        QTest::qWait(50);
    return engine->playing() && engine->position() > from + 1 ? engine : nullptr;
}

// Brings the player's HUD up (a click on the video) unless it shows already.
inline bool showHud(AppHarness &app, QQuickItem *player)
{
    QQuickItem *hud = app.ui().find(QStringLiteral("playerHud"), player);
    auto *model = player ? player->property("model").value<QObject *>() : nullptr;
    if (!hud || !model)
        return false;
    // Judge by what the screen wants, not by the opacity of the moment: a HUD
    // still fading in would be hidden again by a click.
    const auto wanted = [&] { return model->property("hud").toBool(); };
    const auto done = [&] { return wanted() && ScreenDriver::shown(hud) && hud->opacity() > 0.99; };
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        if (!wanted())
            QTest::mouseClick(app.window(), Qt::LeftButton, {},
                              QPoint(app.window()->width() / 2, app.window()->height() / 2));
        QTest::qWait(20);
    }
    return done();
}

// Closes the player with its own close button.
inline bool closePlayer(AppHarness &app, QQuickItem *detail)
{
    QQuickItem *player = app.ui().find(QStringLiteral("PlayerScreen"), detail);
    QQuickItem *close = app.ui().find(QStringLiteral("closeButton"), player);
    if (!close || !showHud(app, player) || !app.ui().click(close))
        return false;
    QDeadlineTimer deadline(10000);
    while (app.ui().find(QStringLiteral("PlayerScreen"), detail) && !deadline.hasExpired())
        QTest::qWait(20);
    return !app.ui().find(QStringLiteral("PlayerScreen"), detail);
}

} // namespace DetailDriver
