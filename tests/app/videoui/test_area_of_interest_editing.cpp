// The area of interest edited on its own: which point a cursor takes, what follows it, and what
// a reset keeps, with the view's mapping given as a plain function.
#include "AreaOfInterest.h"

#include <gtest/gtest.h>

namespace {

// A view showing the camera at half its size, from (10, 10).
QPoint halfSize(const QPoint &camera)
{
    return QPoint(10 + camera.x() / 2, 10 + camera.y() / 2);
}

const QVector<QPoint> kRectangle{{100, 100}, {300, 100}, {300, 200}, {100, 200}};

TEST(AreaOfInterestEditing, DraggedPointTakesItsRectangleCornersAlong)
{
    const struct {
        const char *name;
        bool rectangle;
        QPoint cursor;
        int picked;
        QVector<QPoint> after;
    } cases[] = {
        {"rectangle corner", true, {61, 61}, 0, {{50, 60}, {300, 60}, {300, 200}, {50, 200}}},
        {"polygon point", false, {61, 61}, 0, {{50, 60}, {300, 100}, {300, 200}, {100, 200}}},
        {"out of reach", true, {85, 85}, -1, kRectangle},
    };
    for (const auto &c : cases) {
        AreaOfInterest area;
        area.set(true, false, kRectangle, c.rectangle, QSize(1920, 1080));
        area.pick(c.cursor, halfSize);
        EXPECT_EQ(area.draggedPoint(), c.picked) << c.name;
        area.drag(QPoint(50, 60));
        EXPECT_EQ(area.polygon(), c.after) << c.name;
        area.release();
        area.drag(QPoint(0, 0));
        EXPECT_EQ(area.polygon(), c.after) << c.name << ": released, nothing follows";
    }
}

TEST(AreaOfInterestEditing, ResetClearsTheFlagsAndKeepsThePoints)
{
    AreaOfInterest area;
    area.set(true, true, kRectangle, true, QSize(1920, 1080));
    area.pick(QPoint(60, 60), halfSize);
    area.reset();
    EXPECT_FALSE(area.enabled());
    EXPECT_FALSE(area.excluding());
    EXPECT_FALSE(area.rectangle());
    EXPECT_EQ(area.draggedPoint(), -1);
    EXPECT_EQ(area.polygon(), kRectangle);
}

} // namespace
