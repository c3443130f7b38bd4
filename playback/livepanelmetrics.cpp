/*
 * Derives the panel's sizes from one width, signalling when it changes.
 */
#include "livepanelmetrics.h"

#include <algorithm>

void LivePanelMetrics::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit changed();
}

double LivePanelMetrics::thirdWidth() const
{
    return std::max(m_width - firstWidth() - secondWidth(), 80.0);
}

double LivePanelMetrics::rowLogo() const
{
    const double s = secondWidth();
    // At width 1000 the second column is 320, giving 89.6; at 600 it is 240, and 81.6 is capped at
    // 80.
    return compact() ? std::min(80.0, std::max(52.0, 0.34 * s)) : std::min(104.0, std::max(68.0, 0.28 * s));
}

double LivePanelMetrics::nowPlayingLogo() const
{
    return std::max(72.0, rowLogo());
}
