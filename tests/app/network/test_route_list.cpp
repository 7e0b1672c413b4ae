// How the rows of the route list follow the sensor's list where the dialog's cases do not reach:
// routes of one destination and interface, both sides adding the same route, a route whose
// destination the sensor changed.
#include "RouteList.h"

#include <gtest/gtest.h>

namespace {

RouteList::Held held(const char *id, const char *destination, const char *gateway)
{
    return {id, {destination, "eth0", gateway}, true};
}

RouteList::Row row(int route, const char *destination = "", const char *gateway = "")
{
    return {route, {destination, "eth0", gateway}};
}

struct FollowCase {
    const char *name;
    QList<RouteList::Held> before, now;
    QList<RouteList::Row> rows;
    QList<int> rowsThen, added;
};

void PrintTo(const FollowCase &c, std::ostream *out)
{
    *out << c.name;
}

class RouteListFollow : public ::testing::TestWithParam<FollowCase>
{};

TEST_P(RouteListFollow, RowsStandForTheRoutesTheyShowNow)
{
    const FollowCase &c = GetParam();
    const RouteList::Followed followed = RouteList::follow(c.before, c.now, c.rows);
    EXPECT_EQ(followed.rows, c.rowsThen);
    EXPECT_EQ(followed.added, c.added);
}

constexpr int kGone = RouteList::kGone;
constexpr int kAdded = RouteList::kAdded;

INSTANTIATE_TEST_SUITE_P(Cases, RouteListFollow,
                         ::testing::Values(
                             // Paired in their order: the operator deleted the second, the sensor changed the first's
                             // gateway and moved both.
                             FollowCase{
                                 "namesakes",
                                 {held("0", "X", "1.1.1.1"), held("1", "X", "2.2.2.2")},
                                 {held("0", "A", "3.3.3.3"), held("1", "X", "9.9.9.9"), held("2", "X", "2.2.2.2")},
                                 {row(0)},
                                 {1},
                                 {0}},
                             FollowCase{"the same route added on both sides comes once, as the operator entered it",
                                        {held("0", "A", "")},
                                        {held("0", "A", ""), held("1", "E", "5.5.5.5")},
                                        {row(0), row(kAdded, "E", "6.6.6.6")},
                                        {0, kAdded},
                                        {}},
                             FollowCase{"a route whose destination changed is another route",
                                        {held("0", "A", ""), held("1", "B", "")},
                                        {held("0", "A", ""), held("1", "B2", "")},
                                        {row(0), row(1)},
                                        {0, kGone},
                                        {1}},
                             FollowCase{"a route the operator deleted stays deleted though the sensor changed it",
                                        {held("0", "A", ""), held("1", "B", "")},
                                        {held("0", "A", ""), held("1", "B", "7.7.7.7")},
                                        {row(0)},
                                        {0},
                                        {}},
                             FollowCase{"a row standing for no route of the list goes",
                                        {held("0", "A", "")},
                                        {held("0", "A", "")},
                                        {row(0), row(5)},
                                        {0, kGone},
                                        {}}));

} // namespace
