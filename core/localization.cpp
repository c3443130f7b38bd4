#include "localization.h"

// Placeholder until the translation tables land: every key reads as itself.
QString localized(const QString &key)
{
    return key;
}
