// The area of interest of a frame view, in camera pixels, and the dragging of its points.
#include "AreaOfInterest.h"

#include <algorithm>

namespace {
// In view pixels, along the axes.
constexpr int PickDistance = 30;
} // namespace

// The points are copied and any drag is released. If every point is (0, 0), all of them move to
// the camera centre: a 1920x1080 camera gives (960, 540). An empty list also passes that test but
// stays empty.
void AreaOfInterest::set(bool enabled, bool excluding, const QVector<QPoint> &points, bool rectangle,
                         const QSize &camera)
{
    m_enabled = enabled;
    m_excluding = excluding;
    m_rectangle = rectangle;
    m_points = points;
    release();
    const bool unplaced = std::all_of(points.begin(), points.end(), [](const QPoint &p) { return p.isNull(); });
    if (unplaced)
        m_points.fill(QPoint(camera.width() / 2, camera.height() / 2));
}

void AreaOfInterest::reset()
{
    m_enabled = false;
    m_rectangle = false;
    m_excluding = false;
    release();
}

// Turns the stored points so the one with the smallest y comes first; on a tie, the earlier one
// wins. For example, [(5,9), (3,2), (7,2)] becomes [(3,2), (7,2), (5,9)]. The drag is released
// because the indices have changed.
QVector<QPoint> AreaOfInterest::ordered()
{
    const auto highest = std::min_element(m_points.begin(), m_points.end(),
                                          [](const QPoint &a, const QPoint &b) { return a.y() < b.y(); });
    std::rotate(m_points.begin(), highest, m_points.end());
    release();
    return m_points;
}

// A point is taken only if its Manhattan distance is strictly below 30; on equal distances the
// first point wins. For a rectangle, the first other corner sharing the x and the first sharing
// the y are linked.
void AreaOfInterest::pick(const QPoint &cursor, const ToView &toView)
{
    release();
    int nearest = PickDistance;
    for (int i = 0; i < m_points.size(); ++i) {
        const int distance = (toView(m_points.at(i)) - cursor).manhattanLength();
        if (distance < nearest) {
            nearest = distance;
            m_dragged = i;
        }
    }
    if (m_dragged < 0 || !m_rectangle)
        return;
    const QPoint picked = m_points.at(m_dragged);
    for (int i = 0; i < m_points.size(); ++i) {
        if (i == m_dragged)
            continue;
        if (m_linkedX < 0 && m_points.at(i).x() == picked.x())
            m_linkedX = i;
        if (m_linkedY < 0 && m_points.at(i).y() == picked.y())
            m_linkedY = i;
    }
}

void AreaOfInterest::drag(const QPoint &camera)
{
    if (m_dragged < 0)
        return;
    m_points[m_dragged] = camera;
    if (!m_rectangle)
        return;
    if (m_linkedX >= 0)
        m_points[m_linkedX].setX(camera.x());
    if (m_linkedY >= 0)
        m_points[m_linkedY].setY(camera.y());
}

void AreaOfInterest::release()
{
    m_dragged = m_linkedX = m_linkedY = -1;
}
