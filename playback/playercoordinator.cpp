#include "playercoordinator.h"

#include "enginecoordinator.h"
#include "playerlayer.h"

#include <QMetaObject>

namespace {
PlayerCoordinator::Factory &factory()
{
    static PlayerCoordinator::Factory value;
    return value;
}
}

PlayerCoordinator::PlayerCoordinator(QObject *parent)
    : QObject(parent)
{
}

PlayerCoordinator::~PlayerCoordinator() = default;

std::unique_ptr<PlayerCoordinator> PlayerCoordinator::make()
{
    if (factory())
        return factory()();
    return std::make_unique<EngineCoordinator>();
}

void PlayerCoordinator::setFactory(Factory value)
{
    factory() = std::move(value);
}

void PlayerCoordinator::resetPlayer()
{
    m_state = nullptr;
    m_progress = nullptr;
    m_finish = nullptr;
    dropLayer();
}

// Queued so that a callback never runs inside a call of the application; the
// layer and its open serial are checked again at delivery, so a stale event
// (a layer replaced, reopened or dropped meanwhile) is not delivered.
template<typename F>
void PlayerCoordinator::post(PlayerLayer *layer, F &&deliver)
{
    QPointer<PlayerLayer> guard(layer);
    const quint64 serial = layer ? layer->openSerial() : 0;
    QMetaObject::invokeMethod(
        this,
        [this, guard, serial, deliver = std::forward<F>(deliver)]() {
            if (!guard || guard != playerLayer() || guard->openSerial() != serial)
                return;
            deliver(guard.data());
        },
        Qt::QueuedConnection);
}

void PlayerCoordinator::deliverState(PlayerLayer *layer, PlayerState state)
{
    post(layer, [this, state](PlayerLayer *l) {
        if (auto cb = m_state)
            cb(l, state);
    });
}

void PlayerCoordinator::deliverProgress(PlayerLayer *layer, double current, double total)
{
    post(layer, [this, current, total](PlayerLayer *) {
        if (auto cb = m_progress)
            cb(current, total);
    });
}

void PlayerCoordinator::deliverFinish(PlayerLayer *layer, std::optional<EngineError> error)
{
    post(layer, [this, error](PlayerLayer *l) {
        if (auto cb = m_finish)
            cb(l, error);
    });
}
