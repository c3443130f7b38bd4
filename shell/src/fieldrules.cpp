/*
 * Derives a field's masking and its reveal button's looks from the arguments alone.
 */
#include "fieldrules.h"

#include "localization.h"

bool FieldRules::hasRevealButton(bool secret, int kind)
{
    return secret || kind == Pass;
}

bool FieldRules::masks(bool secret, int kind, bool revealed)
{
    // A field without the button is never masked, so hidden text can always be revealed.
    return hasRevealButton(secret, kind) && !revealed;
}

QString FieldRules::revealSymbol(bool revealed)
{
    return revealed ? QStringLiteral("eye.slash") : QStringLiteral("eye");
}

QString FieldRules::revealLabel(bool revealed)
{
    return localized(revealed ? QStringLiteral("hide_password") : QStringLiteral("show_password"));
}
