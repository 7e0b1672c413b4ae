// The area of interest a frame view shows and edits: its flags and points in camera pixels, and
// the point being dragged with, for a rectangle, the corners that follow it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QVector>

#include <functional>

class AreaOfInterest
{
public:
    // A camera pixel's place in the view.
    using ToView = std::function<QPoint(const QPoint &camera)>;

    // Points in camera pixels; all at (0, 0) stands for a zone not placed yet, put at the centre
    // of the camera.
    void set(bool enabled, bool excluding, const QVector<QPoint> &points, bool rectangle, const QSize &camera);
    // Flags off and nothing dragged; the points are kept.
    void reset();
    // The zone starting at its first highest point, the cyclic order kept; its own is turned the
    // same way.
    QVector<QPoint> ordered();

    // Takes the point nearest to the cursor within reach, both in view pixels; a rectangle's
    // corners sharing its x or y follow it.
    void pick(const QPoint &cursor, const ToView &toView);
    // Moves the taken point, and the corners that follow it, to the camera pixel.
    void drag(const QPoint &camera);
    void release();

    bool enabled() const { return m_enabled; }
    bool excluding() const { return m_excluding; }
    bool rectangle() const { return m_rectangle; }
    QVector<QPoint> polygon() const { return m_points; }
    // Index of the point being dragged, -1 when none.
    int draggedPoint() const { return m_dragged; }

private:
    bool m_enabled = false;
    bool m_excluding = false;
    bool m_rectangle = false;
    QVector<QPoint> m_points;
    int m_dragged = -1;
    int m_linkedX = -1;
    int m_linkedY = -1;
};
