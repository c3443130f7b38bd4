/*
 * Makes the backend for an engine kind under `parent`; a value outside the enum gives null.
 */
#include "enginebackend.h"

#include "enginedefaults.h"
#include "mpvbackend.h"
#include "qtmediabackend.h"

EngineBackend *createEngineBackend(EngineKind kind, QObject *parent)
{
    switch (kind) {
    case EngineKind::QtMultimedia: return new QtMediaBackend(parent);
    case EngineKind::Mpv: return new MpvBackend(parent);
    }
    return nullptr;
}
