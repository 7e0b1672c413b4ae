// Fixture of the sensor panels' tests: the application model bound to the test sensor, which
// pushes the configuration and information; a stand-in main window that keeps the documentation
// requests and the application log; and a text form of a tree that tests compare.
#pragma once

#include "AppToday.h"
#include "CoreTestSupport.h"
#include "DroppedHandles.h"
#include "FybSensor.h"
#include "Model.h"
#include "PXR_Internal.h"
#include "PanelFixtures.h"
#include "TestPictures.h"
#include "WidgetGeneralSettings.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

class PanelTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        PXR_resetTiming();
        PXR_timing()->u32ConnectRetryMs = 50;
        PXR_timing()->u32ReconnectDelayMs = 100;
        // A dropped handle's threads end soon after, so that its connections close.
        PXR_timing()->u32StopPollMs = 20;
        // The tests wait for each refresh, not for the delay that gathers a burst of pushes.
        model()->setRefreshDelay(kRefreshDelayMs);
        window.app.initFile(true, logFolder.path(), "app", 0);
        model()->setPlateDecryptor(window.decryptor);
        AppToday::setDate(panelsfixture::today());
        clearModel();
    }
    void TearDown() override
    {
        clearModel();
        // The dropped handles end while the test sensors still answer: a legacy one's end sends a
        // command, which a sensor already gone leaves waiting for its time-out.
        DroppedHandles::waitForAll();
        model()->setPlateDecryptor(nullptr);
        AppToday::setDate({});
        model()->setRefreshDelay(Model::kRefreshDelayMs);
        PXR_resetTiming();
        CoreTest::TearDown();
    }

    static constexpr int kRefreshDelayMs = 10;

    static Model *model() { return Model::instance(); }
    static Sensor &sensor() { return model()->masterSensor(); }

    // Drops the connection and the kept trees. The dropped handle's loss report is already queued
    // when the drop returns: it is handled here, not in whatever waits for events next.
    static void clearModel()
    {
        model()->clear();
        QCoreApplication::sendPostedEvents();
    }

    // Counts the model's refreshes of its kept tree; a refresh with no tree (a drop's) is left out,
    // and so is one before the next message when asked: a refresh still due for an earlier one.
    struct Refreshes {
        explicit Refreshes(bool config, bool afterNextMessage = false) : armed(!afterNextMessage)
        {
            auto signal = config ? &Model::signalConfigReceived : &Model::signalInfosReceived;
            QObject::connect(model(), signal, &context, [this, config] {
                if (armed && (config ? model()->config() : model()->infos()) != nullptr)
                    ++count;
            });
            // The model keeps a message before this sees it: its refresh comes after.
            QObject::connect(&sensor(), &Sensor::signalMsgReceived, &context, [this] { armed = true; });
        }
        QObject context;
        bool armed;
        int count = 0;
    };

    // Asks the connected sensor for its configuration and information pushes.
    static void subscribeToPushes()
    {
        PXRMsg *subscription = PXRMsgCreate();
        PXRMsgElement *root = PXRMsgElementCreate("setEnableStreams");
        PXRMsgElementSetAttribute(root, "configChanges", "1");
        PXRMsgElementSetAttribute(root, "infoChanges", "1");
        PXRMsgSetChild(subscription, root);
        ASSERT_EQ(PXRSendAsynchronousMessage(sensor().handle(), subscription), 1);
        PXRMsgDestroy(subscription);
    }

    // Binds the model's sensor to the test sensor and subscribes to its pushes; returns once
    // the model has kept the pushed configuration and information.
    void connectModel()
    {
        Refreshes configs(true);
        Refreshes infos(false);
        const fybsim::FybSensor::Mark since = server.mark();
        ASSERT_TRUE(sensor().connect("127.0.0.1", server.port(), QString(), false, false, false, {}, {}));
        ASSERT_TRUE(server.waitForConnections(since, fybsim::Role::Asynchronous, 1, 15s));
        ASSERT_TRUE(waitUntil([] { return sensor().isConnected(); }));
        ASSERT_NO_FATAL_FAILURE(subscribeToPushes());
        ASSERT_TRUE(waitUntil([&] { return model()->config() != nullptr && model()->infos() != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return configs.count > 0 && infos.count > 0; }));
        model()->parseInfos();
        // The dropped handle's connection is closed too: a push reaches this one alone.
        ASSERT_TRUE(server.waitForOpenCount(fybsim::Role::Asynchronous, 1, 15s));
    }

    // Pushes a configuration or information message and waits for the model's refresh that
    // follows its arrival: one still due for an earlier message would show the tree without it.
    void push(const fybsim::Element &message)
    {
        const bool isConfig = message.name == "config";
        Refreshes refreshed(isConfig, true);
        ASSERT_EQ(server.push(message), 1u);
        ASSERT_TRUE(waitUntil([&] { return refreshed.count > 0; }));
        if (!isConfig)
            model()->parseInfos();
    }

    // The model asks the sensor's date, which the test sensor gives that far behind this machine.
    void askSensorClock(qint64 behindMs)
    {
        const std::string date = std::to_string(QDateTime::currentMSecsSinceEpoch() - behindMs);
        server.setReply("getDate", fybsim::Reply::message(fybsim::Element("date").set("date", date)));
        model()->requestSensorDate();
        ASSERT_TRUE(model()->clockOffsetValid());
    }

    // What the application log holds so far.
    QString appLog() const { return QString::fromUtf8(dailyLogFiles(logFolder.path(), "app")); }

    QTemporaryDir logFolder;
    FakeMainWindow window;
    fybsim::FybSensor server;
};

// The link label of a section, or null.
inline QLabel *linkOf(const QTreeWidget &tree, QTreeWidgetItem *item)
{
    return qobject_cast<QLabel *>(tree.itemWidget(item, 1));
}

// The href and the text of the label's first link, read back from its HTML.
inline std::pair<QString, QString> linkParts(const QLabel &label)
{
    QTextDocument document;
    document.setHtml(label.text());
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isAnchor())
            return {it.fragment().charFormat().anchorHref(), it.fragment().text()};
    }
    return {};
}

// One line per row, indented by depth: sections as "# caption {tag} [link text] (collapsed)",
// property rows as "caption = value" (a row across both columns as its caption); then "(red)"
// for a red row, "(grey)" for a grey value, and the element path and attribute the row records
// ("@config/network:dhcp").
inline void dumpRows(const QTreeWidget &tree, QTreeWidgetItem *parent, int depth, QStringList &lines)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *row = parent->child(i);
        QString line = QString(depth * 2, ' ');
        if (row->font(0).bold()) {
            line += "# " + row->text(0);
            const QString tag = row->data(0, WidgetGeneralSettings::TagRole).toString();
            if (!tag.isEmpty())
                line += " {" + tag + "}";
            if (QLabel *link = linkOf(tree, row))
                line += " [" + linkParts(*link).second + "]";
            if (!row->isExpanded())
                line += " (collapsed)";
        } else if (row->isFirstColumnSpanned()) {
            line += row->text(0);
        } else {
            line += row->text(0) + " = " + row->text(1);
        }
        if (row->foreground(0).color() == QColor(255, 0, 0))
            line += " (red)";
        if (row->foreground(1).color() == QColor(128, 128, 128))
            line += " (grey)";
        const QString path = row->data(0, WidgetGeneralSettings::PathRole).toStringList().join('/');
        const QString attribute = row->data(0, WidgetGeneralSettings::AttributeRole).toString();
        if (!path.isEmpty() || !attribute.isEmpty())
            line += " @" + path + (attribute.isEmpty() ? QString() : ":" + attribute);
        lines.append(line);
        dumpRows(tree, row, depth + 1, lines);
    }
}

inline QStringList dump(const QTreeWidget &tree)
{
    QStringList lines;
    dumpRows(tree, tree.invisibleRootItem(), 0, lines);
    return lines;
}

// The lines of a dump, sections open or not.
inline QStringList withoutExpandedState(QStringList lines)
{
    return lines.replaceInStrings(" (collapsed)", "");
}

// The row reached through the captions from the top level; null when any is missing.
inline QTreeWidgetItem *rowAt(const QTreeWidget &tree, const QStringList &captions)
{
    QTreeWidgetItem *item = tree.invisibleRootItem();
    for (const QString &caption : captions) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && next == nullptr; ++i)
            next = item->child(i)->text(0) == caption ? item->child(i) : nullptr;
        if (next == nullptr)
            return nullptr;
        item = next;
    }
    return item;
}
