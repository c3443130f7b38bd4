#include "enginebackend.h"

#include "enginedefaults.h"

EngineBackend *createEngineBackend(EngineKind, QObject *)
{
    return nullptr;
}
