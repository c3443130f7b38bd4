/*
 * Takes two settings from the engine defaults in force at construction and merges in request
 * headers.
 */
#include "engineoptions.h"

#include "enginedefaults.h"

EngineOptions::EngineOptions()
    : secondOpen(engineDefaults().secondOpen)
    , hardwareDecoding(engineDefaults().hardwareDecoding)
{
}

void EngineOptions::appendHttpHeaders(const QMap<QString, QString> &headers)
{
    // insert() overwrites the value under an equal key.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        httpHeaders.insert(it.key(), it.value());
}
