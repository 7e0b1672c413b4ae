// The property tree of the "Sensor" dock: sections with their edit links and property rows,
// found again by caption on every refill, with the memory of expanded sections.
#pragma once

#include "AppSettings.h"
#include "ZyTreeWidget.h"
#include "ZyTreeWidgetItem.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <vector>

class QLabel;
struct PXRMsgElement;

class WidgetGeneralSettings : public ZyTreeWidget
{
    Q_OBJECT

public:
    // Data the tree keeps on column 0 of its rows.
    enum DataRole {
        TagRole = Qt::UserRole + 5,
        LightingIdRole = Qt::UserRole + 10,
        LightingAttributeRole = Qt::UserRole + 11,
        LightingElementRole = Qt::UserRole + 12,
        PathRole = Qt::UserRole + 20,
        AttributeRole = Qt::UserRole + 21,
        FingerprintRole = Qt::UserRole + 22,
        ClosedEntryRole = Qt::UserRole + 23,
        // A row with a slider: its range (minimum, maximum), value and whether it is enabled.
        SliderRangeRole = Qt::UserRole + 24,
        SliderValueRole = Qt::UserRole + 25,
        SliderEnabledRole = Qt::UserRole + 26,
        // A section whose rows are a long list: their links and sliders are made in view only.
        LongListRole = Qt::UserRole + 27,
        // The text of a section's link made in view only.
        LinkTextRole = Qt::UserRole + 28,
    };

    explicit WidgetGeneralSettings(QWidget *parent = nullptr);
    ~WidgetGeneralSettings() override;

    void setupHeader(const QString &treeName);

    // Finds the section among the parent's children by the key of its caption (up to a
    // leading "[id]"), renaming it, or creates it; null parent: top level.
    ZyTreeWidgetItem *addSection(QTreeWidgetItem *parent, const QString &caption, PXRMsgElement *element,
                                 bool topLevelStyle, const QString &tag = QString(), bool forceLink = false,
                                 const QString &linkText = QString());
    // Finds the row by its exact caption or appends it, and shows the value.
    ZyTreeWidgetItem *addProperty(QTreeWidgetItem *parent, const QString &caption, const QString &value,
                                  PXRMsgElement *element, const char *attribute, bool markUnset);
    void removeRow(QTreeWidgetItem *parent, const QString &caption);
    // Gives the row the other caption, keeping its widgets; drops it when that caption is taken.
    void renameRow(QTreeWidgetItem *parent, const QString &caption, const QString &newCaption);
    // True when, during a fill, the entry of a list that long was filled from an element with
    // the same content (and the same seed for what else its rows show), or is the closed entry
    // of a long list: its rows then stay as they are, and the caller leaves them alone. An entry
    // of a long list comes closed, and gets its rows when opened.
    bool keepEntry(QTreeWidgetItem *entry, PXRMsgElement *element, int listLength, size_t seed = 0);
    // True when, during a fill, the section's rows were made from what gave the same fingerprint:
    // they then stay as they are, and the caller leaves them alone.
    bool keepRows(QTreeWidgetItem *section, size_t fingerprint);
    // Appends a row of that caption, however many the parent already has.
    ZyTreeWidgetItem *appendRow(QTreeWidgetItem *parent, const QString &caption);

    // The height of a row holding a slider, whether or not its slider is made.
    int sliderRowHeight();

    // Lists longer than this show their entries closed.
    static constexpr int kLongList = 100;
    void saveExpandedState();
    void clearTree();

    void fillConfig();
    void fillInfos();
    void updateStatistics();

    // The part of a caption that identifies its section.
    static QString sectionKey(const QString &caption);
    // A digest of the element's names, attributes and contents, its descendants' included.
    static size_t contentDigest(PXRMsgElement *element, size_t seed = 0);
    // The names of the elements from the message root down to the element.
    static QStringList elementPath(PXRMsgElement *element);

signals:
    void openDialog(QString strTagKey);
    // The schema's documentation of the current row (element path from the root), empty for none.
    void documentationRequested(const QStringList &elementPath, const QString &attribute);

public slots:
    void onCurrentItemChanged(QTreeWidgetItem *current);
    void editClicked(QString strDialogTag);
    // Sends the change of one of the tree's lighting power sliders.
    void on_sliderLighting_valueChanged(int value);
    void on_timerStat_timeout();
    // Saves the classification data of the camera the link names.
    void on_labelClassifSave_activated(QString strLink);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // In a long list, a link or slider per row in view, made as rows come into view; one out of
    // view is freed unless the operator's change waits in it. Thousands of row widgets would hold
    // hundreds of megabytes, and the view places all of them at every layout.
    void placeRowWidgets();
    // The rows in view of a shown tree that have or may have a widget made in view.
    QSet<QTreeWidgetItem *> widgetRowsInView();
    QWidget *makeRowWidget(QTreeWidgetItem *row);
    QLabel *addLink(QTreeWidgetItem *section, const QString &tag, const QString &linkText);
    // Runs the fill over the rows already there, then deletes the rows it did not reach; the view
    // stays where it was.
    void refill(const std::function<void()> &fill);
    // Appends the row, or during a fill puts it in the fill's order; its index.
    int insertRow(QTreeWidgetItem *parent, QTreeWidgetItem *row);
    // The running fill added or updated the row at that index of the parent.
    void reached(QTreeWidgetItem *parent, int index, QTreeWidgetItem *row);
    // The index of the parent's first child with that caption, or that section key; -1 for none.
    int findRow(QTreeWidgetItem *parent, const QString &caption, bool byKey) const;
    void measureCaption(const QTreeWidgetItem *row);
    bool keepIfUnchanged(QTreeWidgetItem *section, PXRMsgElement *element, size_t seed);
    // Deletes the rows under the item that the running fill did not add or update.
    void removeUntouched(QTreeWidgetItem *item);
    void fitCaptions();

    AppSettings settings;
    QTimer timerStat;
    ZyTreeWidgetItem *statisticsSection = nullptr;
    // What the fill in progress knows of the rows it went through.
    struct FillState {
        // Lists longer than this get their keys looked up rather than walked.
        static constexpr int kListedRows = 16;

        // Rows added or updated.
        QSet<QTreeWidgetItem *> touched;
        // Sections whose rows stay as they are.
        QSet<QTreeWidgetItem *> keptWhole;
        // Per parent, the index after the row reached last there.
        QHash<QTreeWidgetItem *, int> nextRow;
        // Per long list, its first row of each section key, made at the first miss there.
        QHash<QTreeWidgetItem *, QHash<QString, QTreeWidgetItem *>> keys;

        const QHash<QString, QTreeWidgetItem *> &keysOf(QTreeWidgetItem *parent);
        // The row and everything under it, about to be deleted.
        void forget(QTreeWidgetItem *row);
    };
    // Null when no fill runs.
    FillState *m_fill = nullptr;
    // The fill that made the tree, run again when a closed entry is opened.
    void (WidgetGeneralSettings::*m_fillAgain)() = nullptr;
    // The widest caption measured, indentation included.
    int m_widestCaption = 0;
    int m_sliderRowHeight = 0;
    // The widgets made in view, each with its cell; a cell gone took its widget away.
    struct PlacedWidget {
        QPointer<QWidget> widget;
        QPersistentModelIndex cell;
    };
    std::vector<PlacedWidget> m_placed;
    bool m_placing = false;
};
