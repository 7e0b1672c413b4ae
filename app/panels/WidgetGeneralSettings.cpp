// The property tree of the "Sensor" dock: sections with their edit links and property rows,
// found again by caption on every refill, with the memory of expanded sections.
#include "WidgetGeneralSettings.h"

#include "CameraTreeFill.h"
#include "CaptionDelegate.h"
#include "ConfigTreeFill.h"
#include "InfoTreeFill.h"
#include "LightingTreeFill.h"
#include "Model.h"
#include "PXR.h"
#include "WidgetSlider.h"
#include "ZyTreeWidgetItem.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QScrollBar>
#include <QUrl>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Interval of the statistics timer in milliseconds; every tick refreshes the statistics section
// through updateStatistics.
const int kStatisticsIntervalMs = 400;
// Grey for a value cell that shows "Not set"; addProperty switches back to kValueColor once the
// value is filled in.
const QColor kUnsetColor(128, 128, 128);
const QColor kValueColor(0, 0, 0);

// The label hands its link back as written, so the tag travels percent-encoded: nothing of it
// can close the attribute, and it comes back whole.
QString linkHref(const QString &tag)
{
    // Percent-encoding yields only ASCII, so the toLatin1 and fromPercentEncoding round trip in
    // addLink's handler gives back the same tag.
    return QString::fromLatin1(QUrl::toPercentEncoding(tag));
}

size_t digestText(const char *text, size_t seed)
{
    // Hashing the terminating byte keeps the boundary between successive texts in the digest: a
    // name "ab" with value "c" feeds different bytes than "a" with "bc". A null pointer is hashed
    // as the integer zero.
    return text != nullptr ? qHashBits(text, std::strlen(text) + 1, seed) : qHash(0, seed);
}

ZyTreeWidgetItem *rowOf(QTreeWidgetItem *item)
{
    // Callers must pass only rows created as ZyTreeWidgetItem; the cast is unchecked.
    return static_cast<ZyTreeWidgetItem *>(item);
}

// Nothing of the operator's waits in the row widget: it may be freed and made again.
bool isIdle(const QWidget *widget)
{
    if (const auto *slider = qobject_cast<const WidgetSlider *>(widget))
        return slider->isIdle();
    // Any other widget counts as idle unless the keyboard focus is on it or inside it, so a field
    // being typed in is not freed.
    const QWidget *focus = QApplication::focusWidget();
    return focus == nullptr || (focus != widget && !widget->isAncestorOf(focus));
}

} // namespace

WidgetGeneralSettings::WidgetGeneralSettings(QWidget *parent) : ZyTreeWidget(parent)
{
    // The timer runs from construction on. Until fillInfos sets statisticsSection, each tick does
    // nothing.
    timerStat.setInterval(kStatisticsIntervalMs);
    connect(&timerStat, &QTimer::timeout, this, &WidgetGeneralSettings::on_timerStat_timeout);
    timerStat.start();
    setAutoScroll(false);
    setExpandsOnDoubleClick(false);
    // Column 0 captions are drawn by CaptionDelegate.
    setItemDelegateForColumn(0, new CaptionDelegate(this));
    connect(this, &QTreeWidget::currentItemChanged, this, &WidgetGeneralSettings::onCurrentItemChanged);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        // Opening a closed entry of a long list reruns the last fill, fillConfig or fillInfos, so
        // that fill builds the entry's rows now that it is expanded. Before the first fill
        // m_fillAgain is null and nothing happens.
        if (item->data(0, ClosedEntryRole).isValid() && m_fillAgain != nullptr)
            (this->*m_fillAgain)();
    });
}

WidgetGeneralSettings::~WidgetGeneralSettings()
{
    // The documentation pane may be gone already: no selection news while the rows go.
    disconnect(this, &QTreeWidget::currentItemChanged, this, &WidgetGeneralSettings::onCurrentItemChanged);
    // The expanded states are recorded before clear() removes the sections they are read from.
    saveExpandedState();
    // Cleared first so that no pointer to a deleted row is left for the timer to use.
    statisticsSection = nullptr;
    clear();
}

void WidgetGeneralSettings::setupHeader(const QString &treeName)
{
    // Room for most captions until the operator's own widths are restored.
    header()->setDefaultSectionSize(190);
    init(tr("%nProperty|%nValue"), treeName);
    header()->setStretchLastSection(true);
    // Rows holding a slider are taller than the others.
    setUniformRowHeights(false);
}

QString WidgetGeneralSettings::sectionKey(const QString &caption)
{
    // The key is the caption up to and including its first ']', provided ']' is not the first
    // character. For example "[2] Front" gives "[2]", while "Front" or "]x" stay whole, so a
    // section can be found again after the text behind its bracket changes.
    const qsizetype bracket = caption.indexOf(']');
    return bracket >= 1 ? caption.left(bracket + 1) : caption;
}

// The number of children keeps the shape apart; a tree from the network gets no recursion.
size_t WidgetGeneralSettings::contentDigest(PXRMsgElement *element, size_t seed)
{
    // An explicit stack takes the place of recursion. Children are pushed in order and popped in
    // reverse, so the same tree always gives the same digest.
    std::vector<PXRMsgElement *> pending{element};
    while (!pending.empty()) {
        PXRMsgElement *at = pending.back();
        pending.pop_back();
        if (at == nullptr)
            continue;
        seed = digestText(PXRMsgElementName(at), seed);
        for (uint32_t i = 0, count = PXRMsgElementAttributeCount(at); i < count; ++i) {
            const char *name = PXRMsgElementAttributeName(at, i);
            seed = digestText(PXRMsgElementAttributeValue(at, name), digestText(name, seed));
        }
        // Content is hashed by its size, not up to a terminator, so embedded zero bytes count too.
        seed = qHashBits(PXRMsgElementContent(at), PXRMsgElementContentSize(at), seed);
        // Hashing the child count keeps the shape apart: the same names spread over different
        // parents give different digests.
        seed = qHash(PXRMsgElementChildCount(at, nullptr), seed);
        for (PXRMsgElement *child = PXRMsgElementFirstChild(at, nullptr); child != nullptr;
             child = PXRMsgElementNextChild(at, child, nullptr))
            pending.push_back(child);
    }
    return seed;
}

QStringList WidgetGeneralSettings::elementPath(PXRMsgElement *element)
{
    QStringList path;
    // Walks up through the parents and prepends each name, so the path reads from the root down to
    // the element.
    for (; element != nullptr; element = PXRMsgElementParent(element))
        path.prepend(QString::fromUtf8(PXRMsgElementName(element)));
    return path;
}

ZyTreeWidgetItem *WidgetGeneralSettings::addSection(QTreeWidgetItem *parent, const QString &caption,
                                                    PXRMsgElement *element, bool topLevelStyle, const QString &tag,
                                                    bool forceLink, const QString &linkText)
{
    QTreeWidgetItem *owner = parent != nullptr ? parent : invisibleRootItem();
    // Sections match by key. If the caption changed after its bracket, the section is renamed in
    // place and measured again rather than rebuilt.
    const int found = findRow(owner, caption, true);
    if (found >= 0) {
        ZyTreeWidgetItem *section = rowOf(owner->child(found));
        if (section->text(0) != caption) {
            section->setText(0, caption);
            measureCaption(section);
        }
        reached(owner, found, section);
        return section;
    }
    auto *section = new ZyTreeWidgetItem;
    QFont font = this->font();
    font.setBold(true);
    // Top-level style makes the caption 2 points larger as well as bold.
    if (topLevelStyle)
        font.setPointSizeF(font.pointSizeF() + 2);
    section->setFont(0, font);
    section->setText(0, caption);
    reached(owner, insertRow(owner, section), section);
    measureCaption(section);
    // The remembered state is looked up by the full caption; a section never seen before opens
    // expanded.
    section->setExpanded(settings.expandedItems(viewName()).value(caption, true));
    if (!tag.isEmpty()) {
        section->setData(0, TagRole, tag);
        // A section gets its edit link only when it has a tag and either the link is forced or the
        // master sensor is locked.
        const bool linked = forceLink || Model::instance()->masterSensor().isLocked();
        // Under a long list only the link text is stored; placeRowWidgets makes the label when the
        // row scrolls into view.
        if (linked && owner->data(0, LongListRole).toBool())
            section->setData(0, LinkTextRole, linkText);
        else if (linked)
            addLink(section, tag, linkText);
    }
    // The element path and, for properties, the attribute are what onCurrentItemChanged reports
    // for documentation.
    section->setData(0, PathRole, elementPath(element));
    return section;
}

QLabel *WidgetGeneralSettings::addLink(QTreeWidgetItem *section, const QString &tag, const QString &linkText)
{
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    // The tag goes in percent-encoded and the visible text HTML-escaped, so neither can break the
    // markup.
    label->setText(QString("<a href='%1'>%2</a>").arg(linkHref(tag), linkText.toHtmlEscaped()));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() + 2);
    label->setFont(font);
    setItemWidget(section, 1, label);
    connect(label, &QLabel::linkActivated, this,
            [this](const QString &href) { editClicked(QUrl::fromPercentEncoding(href.toLatin1())); });
    return label;
}

ZyTreeWidgetItem *WidgetGeneralSettings::addProperty(QTreeWidgetItem *parent, const QString &caption,
                                                     const QString &value, PXRMsgElement *element,
                                                     const char *attribute, bool markUnset)
{
    // Properties match by exact caption, not by key. The value, colour, path and attribute are
    // rewritten on every fill, whether the row is new or found. Unlike addSection, parent must be
    // an actual item.
    const int found = findRow(parent, caption, false);
    ZyTreeWidgetItem *row = found >= 0 ? rowOf(parent->child(found)) : new ZyTreeWidgetItem;
    if (found >= 0) {
        reached(parent, found, row);
    } else {
        row->setText(0, caption);
        reached(parent, insertRow(parent, row), row);
        measureCaption(row);
    }
    // The row shows "Not set" only when the value is empty and the caller asked for it; otherwise
    // an empty value shows blank.
    const bool unset = value.isEmpty() && markUnset;
    row->setText(1, unset ? tr("Not set") : value);
    row->setForeground(1, unset ? kUnsetColor : kValueColor);
    row->setData(0, PathRole, elementPath(element));
    row->setData(0, AttributeRole, attribute != nullptr ? QString::fromUtf8(attribute) : QString());
    return row;
}

void WidgetGeneralSettings::removeRow(QTreeWidgetItem *parent, const QString &caption)
{
    QTreeWidgetItem *owner = parent != nullptr ? parent : invisibleRootItem();
    const int found = findRow(owner, caption, false);
    if (found < 0)
        return;
    if (m_fill != nullptr) {
        // The key cache of the owner would still hold the deleted row, and the fill sets would
        // keep pointers to it and its descendants, so they are dropped first.
        m_fill->keys.remove(owner);
        m_fill->forget(owner->child(found));
    }
    // A slider's pending change is handed over before its row and widget are deleted.
    if (auto *slider = qobject_cast<WidgetSlider *>(itemWidget(owner->child(found), 1)))
        LightingTreeFill::handOverPending(this, slider);
    delete owner->child(found);
}

void WidgetGeneralSettings::renameRow(QTreeWidgetItem *parent, const QString &caption, const QString &newCaption)
{
    QTreeWidgetItem *owner = parent != nullptr ? parent : invisibleRootItem();
    // When the new caption already exists, the old row is removed instead of renamed, so no two
    // rows share a caption.
    if (findRow(owner, newCaption, false) >= 0) {
        removeRow(parent, caption);
        return;
    }
    const int found = findRow(owner, caption, false);
    if (found < 0)
        return;
    // The renamed row's key may change, so the owner's key cache is dropped to be rebuilt on
    // demand.
    if (m_fill != nullptr)
        m_fill->keys.remove(owner);
    owner->child(found)->setText(0, newCaption);
}

void WidgetGeneralSettings::saveExpandedState()
{
    if (topLevelItemCount() == 0)
        return;
    // Merged into the stored states, so a section absent from this tree keeps its remembered
    // state.
    QHash<QString, bool> expanded = settings.expandedItems(viewName());
    for (int i = 0; i < topLevelItemCount(); ++i)
        expanded[topLevelItem(i)->text(0)] = topLevelItem(i)->isExpanded();
    settings.setExpandedItems(viewName(), expanded);
}

void WidgetGeneralSettings::clearTree()
{
    saveExpandedState();
    statisticsSection = nullptr;
    clear();
}

int WidgetGeneralSettings::insertRow(QTreeWidgetItem *parent, QTreeWidgetItem *row)
{
    // During a fill: after the last row it reached there, so that a row coming back takes its place.
    int at = parent->childCount();
    // Walks back over trailing rows not yet reached in this fill. With children A, B, C and only A
    // reached, a new row goes in at 1, after A; B and C are removed at the end unless reached
    // later.
    while (m_fill != nullptr && at > 0 && !m_fill->touched.contains(parent->child(at - 1)))
        --at;
    parent->insertChild(at, row);
    // A key cache that already exists is kept in step; one that does not is built later by keysOf.
    if (m_fill != nullptr && m_fill->keys.contains(parent))
        m_fill->keys[parent].insert(sectionKey(row->text(0)), row);
    return at;
}

void WidgetGeneralSettings::reached(QTreeWidgetItem *parent, int index, QTreeWidgetItem *row)
{
    if (m_fill == nullptr)
        return;
    m_fill->touched.insert(row);
    // The next index becomes findRow's first guess for the following row under the same parent.
    m_fill->nextRow.insert(parent, index + 1);
}

int WidgetGeneralSettings::findRow(QTreeWidgetItem *parent, const QString &caption, bool byKey) const
{
    const QString key = sectionKey(caption);
    const auto matches = [&](const QTreeWidgetItem *row) {
        return byKey ? sectionKey(row->text(0)) == key : row->text(0) == caption;
    };
    // A refill meets the rows in the order the last one left them: one look where the row
    // should be, else in the keys of a long list, rather than a walk through its rows.
    const int count = parent->childCount();
    if (m_fill != nullptr) {
        // A refill that meets rows in their old order finds each one with a single comparison.
        const int expected = m_fill->nextRow.value(parent, 0);
        if (expected < count && matches(parent->child(expected)))
            return expected;
        // In a long list a key missing from the cache means no such row, without a walk. A key
        // whose row's caption differs under exact matching falls through to the linear search.
        if (count > FillState::kListedRows) {
            const QTreeWidgetItem *row = m_fill->keysOf(parent).value(key);
            if (row == nullptr)
                return -1;
            if (matches(row))
                return parent->indexOfChild(const_cast<QTreeWidgetItem *>(row));
        }
    }
    for (int i = 0; i < count; ++i) {
        if (matches(parent->child(i)))
            return i;
    }
    return -1;
}

const QHash<QString, QTreeWidgetItem *> &WidgetGeneralSettings::FillState::keysOf(QTreeWidgetItem *parent)
{
    auto found = keys.find(parent);
    if (found != keys.end())
        return *found;
    QHash<QString, QTreeWidgetItem *> &made = keys[parent];
    // Built from the last child to the first, so where two rows share a key the first one wins.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        made.insert(sectionKey(parent->child(i)->text(0)), parent->child(i));
    return made;
}

void WidgetGeneralSettings::FillState::forget(QTreeWidgetItem *row)
{
    touched.remove(row);
    keptWhole.remove(row);
    keys.remove(row);
    nextRow.remove(row);
    // Descendants are forgotten too, since deleting a row deletes its whole subtree.
    for (int i = 0; i < row->childCount(); ++i)
        forget(row->child(i));
}

bool WidgetGeneralSettings::keepEntry(QTreeWidgetItem *entry, PXRMsgElement *element, int listLength, size_t seed)
{
    if (m_fill == nullptr)
        return false;
    // Nobody reads thousands of entries open: in a long list they come closed, and an entry's
    // rows are built when it is opened.
    if (listLength > kLongList && !entry->data(0, ClosedEntryRole).isValid()) {
        entry->setData(0, ClosedEntryRole, true);
        entry->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        entry->setExpanded(false);
    }
    // A closed entry still collapsed is kept whole: none of its rows are visited, and
    // removeUntouched leaves them alone.
    if (entry->data(0, ClosedEntryRole).isValid() && !entry->isExpanded()) {
        m_fill->keptWhole.insert(entry);
        return true;
    }
    return keepIfUnchanged(entry, element, seed);
}

bool WidgetGeneralSettings::keepIfUnchanged(QTreeWidgetItem *section, PXRMsgElement *element, size_t seed)
{
    return keepRows(section, contentDigest(element, seed));
}

bool WidgetGeneralSettings::keepRows(QTreeWidgetItem *section, size_t fingerprint)
{
    const QVariant noted = QVariant::fromValue(quint64(fingerprint));
    // Rows count as unchanged only when there are some and the fingerprint matches the last one.
    // The new fingerprint is stored either way for the next fill to compare.
    const bool unchanged = section->childCount() > 0 && section->data(0, FingerprintRole) == noted;
    section->setData(0, FingerprintRole, noted);
    if (unchanged && m_fill != nullptr)
        m_fill->keptWhole.insert(section);
    // Outside a fill this is always false, so callers rebuild the rows.
    return unchanged && m_fill != nullptr;
}

ZyTreeWidgetItem *WidgetGeneralSettings::appendRow(QTreeWidgetItem *parent, const QString &caption)
{
    auto *row = new ZyTreeWidgetItem;
    row->setText(0, caption);
    reached(parent, insertRow(parent, row), row);
    measureCaption(row);
    return row;
}

void WidgetGeneralSettings::measureCaption(const QTreeWidgetItem *row)
{
    // Top-level rows have depth 1, and each ancestor adds one indentation to the width the caption
    // needs.
    int depth = 1;
    for (const QTreeWidgetItem *up = row->parent(); up != nullptr; up = up->parent())
        ++depth;
    const int width = QFontMetrics(row->font(0)).horizontalAdvance(row->text(0)) + depth * indentation();
    m_widestCaption = qMax(m_widestCaption, width);
}

void WidgetGeneralSettings::removeUntouched(QTreeWidgetItem *item)
{
    // Iterates backwards so deleting a row does not shift the indices still to visit. An unreached
    // row is deleted with its subtree; a reached one is searched further unless it was kept whole.
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *row = item->child(i);
        if (!m_fill->touched.contains(row))
            delete row;
        else if (!m_fill->keptWhole.contains(row))
            removeUntouched(row);
    }
}

void WidgetGeneralSettings::fillConfig()
{
    Model *model = Model::instance();
    PXRMsgElement *config = PXRMsgChild(model->config());
    if (config == nullptr)
        return;
    // The offset is passed only when the model reports it valid; otherwise the fill gets no value.
    std::optional<qint64> clockOffset;
    if (model->clockOffsetValid())
        clockOffset = model->clockOffsetMs();
    // Remembered so that opening a closed entry refills the configuration.
    m_fillAgain = &WidgetGeneralSettings::fillConfig;
    refill([&] { ConfigTreeFill(*this).fill(config, PXRMsgChild(model->infos()), clockOffset); });
}

void WidgetGeneralSettings::fillInfos()
{
    PXRMsgElement *infos = PXRMsgChild(Model::instance()->infos());
    if (infos == nullptr) {
        // Without information the tree is emptied instead of refilled.
        clearTree();
        return;
    }
    m_fillAgain = &WidgetGeneralSettings::fillInfos;
    refill([&] {
        // Fresh statistics are shown at once instead of waiting for the next timer tick.
        statisticsSection = InfoTreeFill(*this).fill(infos);
        updateStatistics();
    });
}

void WidgetGeneralSettings::refill(const std::function<void()> &fill)
{
    // Scroll positions are saved here and restored after the fill, so a refill does not move the
    // view.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    // A refill only adds and updates rows; what it did not reach shows something that is gone.
    {
        const LayoutHold hold(*this);
        // With a layout pending, a changed row is not located to be repainted: in a long tree
        // that costs a walk over the rows per change. The rows are laid out once, after the fill.
        scheduleDelayedItemsLayout();
        // The fill state lives only for this fill. m_fill points to it while fill() and
        // removeUntouched run, and is reset before fitCaptions.
        FillState state;
        m_fill = &state;
        fill();
        removeUntouched(invisibleRootItem());
        m_fill = nullptr;
        fitCaptions();
    }
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
    // Row widgets are placed only after m_fill is reset, since placeRowWidgets does nothing during
    // a fill.
    placeRowWidgets();
}

int WidgetGeneralSettings::sliderRowHeight()
{
    // Measured once, lazily, from a probe slider with an empty range; later calls return the
    // cached height.
    if (m_sliderRowHeight == 0) {
        WidgetSlider probe;
        probe.setRange(0, 0);
        m_sliderRowHeight = probe.sizeHint().height();
    }
    return m_sliderRowHeight;
}

void WidgetGeneralSettings::scrollContentsBy(int dx, int dy)
{
    ZyTreeWidget::scrollContentsBy(dx, dy);
    // Scrolling changes which rows are in view, so widgets are made or released for them.
    placeRowWidgets();
}

void WidgetGeneralSettings::updateGeometries()
{
    ZyTreeWidget::updateGeometries();
    placeRowWidgets();
}

QSet<QTreeWidgetItem *> WidgetGeneralSettings::widgetRowsInView()
{
    QSet<QTreeWidgetItem *> rows;
    // A hidden tree has no rows in view, so placeRowWidgets releases every idle widget.
    if (!isVisible())
        return rows;
    const int bottom = viewport()->height();
    QModelIndex at = indexAt(QPoint(0, 0)).siblingAtColumn(0);
    // Walks the rows from the one at the viewport's top downwards, adding each row's height, until
    // one starts below the bottom edge.
    for (int top = at.isValid() ? visualRect(at).top() : bottom; at.isValid() && top < bottom; at = indexBelow(at)) {
        top += rowHeight(at);
        QTreeWidgetItem *row = itemFromIndex(at);
        // Only rows that carry a slider value or pending link text get a widget.
        if (row->data(0, SliderValueRole).isValid() || row->data(0, LinkTextRole).isValid())
            rows.insert(row);
    }
    return rows;
}

QWidget *WidgetGeneralSettings::makeRowWidget(QTreeWidgetItem *row)
{
    if (row->data(0, SliderValueRole).isValid())
        return LightingTreeFill::makeSlider(this, row);
    return addLink(row, row->data(0, TagRole).toString(), row->data(0, LinkTextRole).toString());
}

void WidgetGeneralSettings::placeRowWidgets()
{
    // The view lays its rows out again for each widget put in: it calls back here meanwhile.
    if (m_fill != nullptr || std::exchange(m_placing, true))
        return;
    const QSet<QTreeWidgetItem *> inView = widgetRowsInView();
    std::erase_if(m_placed, [&](const PlacedWidget &placed) {
        // An entry is dropped when its widget was deleted, its cell is gone, or another widget
        // took the cell.
        if (placed.widget.isNull() || !placed.cell.isValid() || indexWidget(placed.cell) != placed.widget)
            return true;
        QTreeWidgetItem *row = itemFromIndex(placed.cell);
        // A widget stays when its row is in view or the operator is still using it, even off
        // screen.
        if (inView.contains(row) || !isIdle(placed.widget))
            return false;
        // The view only deletes it later: hidden now, it shows nothing over the rows meanwhile.
        placed.widget->hide();
        setItemWidget(row, 1, nullptr);
        return true;
    });
    // Every in-view row without a widget gets one, and it is recorded for release later.
    for (QTreeWidgetItem *row : inView) {
        if (itemWidget(row, 1) == nullptr)
            m_placed.push_back({makeRowWidget(row), indexFromItem(row, 1)});
    }
    m_placing = false;
}

void WidgetGeneralSettings::fitCaptions()
{
    // Captions widen their column up to a point; a longer one elides, whole in its tooltip. The
    // view's own measure sees only the rows laid out so far, so every caption is measured when
    // it is set: the column only widens, so a refill needs only its new captions.
    const int kWidestCaption = 240;
    // For example, a widest caption of 150 with margins of 6 asks for 156, and one of 300 is
    // capped at 240. The column never narrows below its current width, including a width the
    // operator set.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    setColumnWidth(0, qMax(columnWidth(0), qMin(m_widestCaption + margins, kWidestCaption)));
}

void WidgetGeneralSettings::updateStatistics()
{
    // Does nothing until fillInfos has found a statistics section.
    if (statisticsSection != nullptr)
        InfoTreeFill(*this).statistics(statisticsSection);
}

void WidgetGeneralSettings::onCurrentItemChanged(QTreeWidgetItem *current)
{
    qDebug() << "onCurrentItemChanged";
    // With no current row, an empty path and attribute are emitted.
    const QStringList path = current != nullptr ? current->data(0, PathRole).toStringList() : QStringList();
    const QString attribute = current != nullptr ? current->data(0, AttributeRole).toString() : QString();
    emit documentationRequested(path, attribute);
}

void WidgetGeneralSettings::editClicked(QString strDialogTag)
{
    // The "stats" link resets the statistics and refreshes them here; every other tag goes to the
    // dialog dispatcher.
    if (strDialogTag == "stats") {
        Model::instance()->resetStatistics();
        updateStatistics();
        return;
    }
    emit openDialog(strDialogTag);
}

void WidgetGeneralSettings::on_sliderLighting_valueChanged(int value)
{
    // Ignored when the sender is not a slider.
    if (auto *slider = qobject_cast<WidgetSlider *>(sender()))
        LightingTreeFill::sendPower(this, slider, value);
}

void WidgetGeneralSettings::on_timerStat_timeout()
{
    updateStatistics();
}

void WidgetGeneralSettings::on_labelClassifSave_activated(QString strLink)
{
    CameraTreeFill::saveClassification(this, PXRMsgChild(Model::instance()->config()), strLink);
}
