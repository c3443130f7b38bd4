#include "shapemask.h"

#include <algorithm>
#include <cmath>

bool ShapeMask::contains(const QPointF &point) const
{
    const qreal x = point.x();
    const qreal y = point.y();
    if (x < 0 || y < 0 || x > m_width || y > m_height)
        return false;
    const qreal r = std::clamp(m_radius, qreal(0), std::min(m_width, m_height) / 2);
    // Distance from the point to the inner rectangle whose corners are the arc centres.
    const qreal dx = std::max({r - x, x - (m_width - r), qreal(0)});
    const qreal dy = std::max({r - y, y - (m_height - r), qreal(0)});
    return dx * dx + dy * dy <= r * r;
}
