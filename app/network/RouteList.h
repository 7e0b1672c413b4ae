// The static routes a sensor counts, and how a list of them the operator edits follows what the
// sensor changes meanwhile (another tool, another desk) without losing either side's changes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ConfigNode;

class RouteList
{
public:
    // A route as a list row shows it: a missing destination reads "??", a missing interface
    // "interface", a missing gateway empty. What a route is, is its destination and interface:
    // its id moves whenever a route before it goes.
    struct Route {
        QString destination;
        QString interface;
        QString gateway;

        bool operator==(const Route &other) const = default;
    };

    // A route the sensor counts: one whose id is below the list's size.
    struct Held {
        QByteArray id;
        Route route;
        // Every value present: written as shown under its own id, it changes nothing.
        bool whole = false;

        bool operator==(const Held &other) const = default;
    };

    enum class Reading {
        Missing,
        // Routes of one id: the sensor cannot tell them apart.
        SharedIds,
        Read,
    };

    // The routes the element holds, in its order.
    static Reading read(const ConfigNode &routes, QList<Held> *held);

    // A row of the list: the route of the sensor's list it shows, or kAdded.
    struct Row {
        int route;
        Route shown;
    };
    static constexpr int kAdded = -1;
    static constexpr int kGone = -2;

    struct Followed {
        // For each row: the route of the new list it shows, kAdded, or kGone when it leaves.
        QList<int> rows;
        // The routes of the new list that come as new rows.
        QList<int> added;
    };

    // Where rows over the sensor's list before stand once the sensor holds now. A row the
    // operator left shows the route it stands for now, and goes with it; a route the operator
    // deleted stays deleted, whatever the sensor did to it meanwhile; a route the operator added
    // stays, and stands for one the sensor added alike meanwhile; every other new route comes.
    static Followed follow(const QList<Held> &before, const QList<Held> &now, const QList<Row> &rows);
};
