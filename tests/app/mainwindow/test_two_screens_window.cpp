// Under two screens, the main window opens where it was closed, to the pixel, start after start: on
// the other screen, filling its area or in its corner, and on the primary screen down to its
// bottom edge; with window frames and without.
#include "CommandTestSupport.h"

#include "TwoScreens.h"

#include <functional>
#include <ostream>

namespace {

class TwoScreensWindowTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (otherScreen() == nullptr)
            GTEST_SKIP() << "runs under two screens' configuration";
        AppSettings settings;
        settings.setWindowGeometry({});
        settings.setWindowState({});
    }

    // One start of the program as far as its window goes: built, shown, perhaps placed by the
    // operator, and closed; where it was at the close.
    QRect start(const std::function<void(OBK &)> &operate = {})
    {
        master().disconnect();
        window = std::make_unique<OBK>();
        window->show();
        EXPECT_TRUE(settled(*window));
        if (operate)
            operate(*window);
        const QRect closedAt = window->frameGeometry();
        window->close();
        window.reset();
        return closedAt;
    }
};

// The operator sizes the window and drops its frame there.
void place(OBK &window, const QRect &frame)
{
    const QSize decorations = window.frameGeometry().size() - window.size();
    window.resize(frame.size() - decorations);
    ASSERT_TRUE(settled(window));
    dropped(window, frame.topLeft());
}

struct PlaceCase {
    const char *where;
    std::function<QRect(const QRect &otherArea)> frame;
};

void PrintTo(const PlaceCase &placeCase, std::ostream *out)
{
    *out << placeCase.where;
}

// Wider than the window's least width, whatever its docks hold.
const PlaceCase kPlaces[] = {
    {"on the other screen",
     [](const QRect &area) { return QRect(area.topLeft() + QPoint(40, 120), QSize(1200, 700)); }},
    {"filling the other screen's area", [](const QRect &area) { return area; }},
    {"in the other screen's bottom-right corner",
     [](const QRect &area) { return QRect(area.bottomRight() - QPoint(1199, 699), QSize(1200, 700)); }},
    {"on the primary screen, down to its bottom edge",
     [](const QRect &) {
         const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
         return QRect(area.left() + 100, area.bottom() - 737, 1200, 738);
     }},
};

class TwoScreensWindowPlaceTest : public TwoScreensWindowTest, public testing::WithParamInterface<PlaceCase>
{};

TEST_P(TwoScreensWindowPlaceTest, TheWindowOpensWhereItWasClosedTenStartsInARow)
{
    const QRect wanted = GetParam().frame(otherScreen()->availableGeometry());
    const QRect closedAt = start([&](OBK &window) { place(window, wanted); });
    ASSERT_EQ(closedAt, wanted);
    for (int run = 1; run <= 10; ++run) {
        const QRect opened = start();
        ASSERT_EQ(opened, closedAt) << "start " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TwoScreensWindowPlaceTest, testing::ValuesIn(kPlaces));

} // namespace
