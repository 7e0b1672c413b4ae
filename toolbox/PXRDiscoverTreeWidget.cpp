// The list of sensors heard on the local network, refreshed from a discovery object every two seconds.
#include "PXRDiscoverTreeWidget.h"

#include "PXRDiscoverTreeWidgetItem.h"
#include "ZyLanguage.h"
#include "ZyStylesheet.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>

#include <algorithm>

namespace {

// Each row keeps its sensor's message pointer, stored as a quint64, under this role. It sits one
// above Qt::UserRole, so clearRow, which empties UserRole in every column, leaves it alone until
// fillItem stores the new pointer.
const int kMessageRole = Qt::UserRole + 1;
const int kRefreshMs = 2000;
// Must equal the number of Column values (sixteen), or clearRow would miss cells or touch columns
// that do not exist.
const int kColumnCount = 16;
// A sensor's text wider than this elides; the cell's tooltip holds it whole.
const int kWidestColumn = 250;

// The order of these values is the column order. It has to match, one for one, the sixteen titles
// that init passes to init2.
enum Column {
    ColLock,
    ColWarning,
    ColAddress,
    ColPort,
    ColPortSSL,
    ColMac,
    ColVersion,
    ColEquipment,
    ColAlgorithms,
    ColCommandPort,
    ColTimePort,
    ColName,
    ColCardClass,
    ColSlaveAnprMac,
    ColSlaveContextMac,
    ColLockingClient
};

// Legacy-family equipment whose old firmwares need the warning.
const char *const kLegacyEquipment[] = {
    "Lumatek2", "Lumatek", "Pindrel", "Lumatek3 (primary)", "Lumatek3 (secondary)", "Pindrel2", "Sabrel", "KGV sensor"};

// Callers treat a null result as a missing attribute: they show N/A, skip the icon, or report no
// match.
const char *attributeText(PXRMsgElement *psRoot, const char *pcszName)
{
    return PXRMsgElementAttributeValue(psRoot, pcszName);
}

// Only an equipment name from kLegacyEquipment with an exact three-part version can warn. For
// example, "6.1.3" gives 6, 1, 3 with 3 < 4, so it is true; "6.2.0" is false; "6.1" has two parts,
// so it is false.
bool oldLegacyFirmware(const char *pcszEquipment, const char *pcszVersion)
{
    if (!pcszEquipment || !pcszVersion)
        return false;
    const QString equipment = QString::fromUtf8(pcszEquipment);
    if (std::none_of(std::begin(kLegacyEquipment), std::end(kLegacyEquipment),
                     [&](const char *known) { return equipment == QLatin1String(known); }))
        return false;
    // Empty parts are kept so that "6..4" still counts as three parts. Its empty middle then reads
    // as 0.
    const QStringList parts = QString::fromUtf8(pcszVersion).split('.', Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return false;
    // toUInt gives 0 for a part that is not a number. So "x.1.1" reads as major 0 and is reported
    // as old.
    const uint major = parts[0].toUInt(), minor = parts[1].toUInt(), patch = parts[2].toUInt();
    return major < 6 || (major == 6 && minor == 0) || (major == 6 && minor == 1 && patch < 4);
}

// Lists the child element names, each followed by a space: children a and b give "a b ". No
// children gives an empty string.
QString algorithms(PXRMsgElement *psAlgorithms)
{
    QString names;
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psAlgorithms, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psAlgorithms, psChild, nullptr))
        names += QString::fromUtf8(PXRMsgElementName(psChild)) + ' ';
    return names;
}

// Every cell of the row emptied, so nothing of an earlier announcement stays shown.
void clearRow(QTreeWidgetItem *item)
{
    // All four roles are emptied in every column. This removes a lock or warning icon, or its
    // tooltip, that an earlier fill set and that the new announcement lacks.
    for (int column = 0; column < kColumnCount; ++column) {
        for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ToolTipRole), int(Qt::UserRole)})
            item->setData(column, role, QVariant());
    }
}

// Ports are unsigned on the wire: a legacy 0xFFFFFFFF reads 4294967295, never -1; text that is
// no number reads 0.
uint portOf(const char *pcszValue)
{
    // Surrounding whitespace is trimmed first: " 8080 " reads 8080.
    return QByteArray(pcszValue).trimmed().toUInt();
}

} // namespace

PXRDiscoverTreeWidget::PXRDiscoverTreeWidget(QWidget *parent) : ZyTreeWidget(parent)
{
    // Pictures and the translator are set up here, before init runs tr() and loads icons for the
    // titles and rows.
    ZyStylesheet::registerPictures();
    ZyLanguage::installTranslator(QCoreApplication::applicationDirPath() + "/pxrqt_%1.qm");
}

PXRDiscoverTreeWidget::~PXRDiscoverTreeWidget()
{
    // The timer is stopped first so that no refresh runs while the rows and the discovery are
    // being taken down.
    m_timerDiscover.stop();
    clear();
    releaseOwnDiscovery();
}

void PXRDiscoverTreeWidget::releaseOwnDiscovery()
{
    // Only a discovery this widget created is destroyed. One that was passed to init belongs to
    // its caller and is only forgotten.
    if (m_discover && !m_externalDiscovery)
        PXRDiscoverDestroy(m_discover);
    m_discover = nullptr;
}

void PXRDiscoverTreeWidget::init(PXRDiscover *psDiscover)
{
    setRootIsDecorated(false);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    // Moving to another discovery, or to null, releases this widget's own one first. Passing the
    // current one again keeps it.
    if (psDiscover != m_discover)
        releaseOwnDiscovery();
    m_externalDiscovery = psDiscover != nullptr;
    m_discover = psDiscover;
    // With no discovery given, the widget creates and starts its own, which releaseOwnDiscovery
    // will later destroy.
    if (!m_discover) {
        m_discover = PXRDiscoverCreate();
        PXRDiscoverStart(m_discover);
    }
    init2({tr("Lock"), tr("Warning"), tr("IP address"), tr("Port"), tr("Port secured"), tr("MAC address"),
           tr("Firmware version"), tr("Equipment type"), tr("Algorithms"), tr("Command port"), tr("Time port"),
           tr("Name"), tr("Card class"), tr("Slave ANPR MAC address"), tr("Slave Context MAC address"),
           tr("Locking client IP")},
          0);
    // One refresh runs at once, so the list fills without waiting the two seconds for the first
    // tick.
    refresh();
    m_timerDiscover.setInterval(kRefreshMs);
    m_timerDiscover.setSingleShot(false);
    // UniqueConnection means that calling init again does not connect the slot a second time, so
    // each tick still refreshes only once.
    connect(&m_timerDiscover, &QTimer::timeout, this, &PXRDiscoverTreeWidget::on_timerDiscover_timeout,
            Qt::UniqueConnection);
    m_timerDiscover.start();
}

void PXRDiscoverTreeWidget::on_timerDiscover_timeout()
{
    refresh();
}

bool PXRDiscoverTreeWidget::getDiscovered(QList<PXRMsg *> &messages)
{
    uint32_t u32Count = 0;
    // A first call with a null array only asks for the count. The result is false, with the list
    // left as it was, when there is no discovery, the call fails, or nothing was heard.
    if (!m_discover || !PXRDiscoverGetDiscovered(m_discover, nullptr, &u32Count) || u32Count == 0)
        return false;
    messages.resize(qsizetype(u32Count));
    PXRDiscoverGetDiscovered(m_discover, messages.data(), &u32Count);
    // The second call may report fewer messages than the first. Shrinking to that count keeps
    // unfilled null slots out of the list.
    messages.resize(qsizetype(u32Count));
    return true;
}

bool PXRDiscoverTreeWidget::acceptSensor(PXRMsg *)
{
    return true;
}

PXRMsg *PXRDiscoverTreeWidget::sensorMessage(QTreeWidgetItem *item)
{
    if (!item)
        return nullptr;
    // Turns the stored quint64 back into the pointer. A row with no stored value reads 0 and so
    // gives null.
    return reinterpret_cast<PXRMsg *>(quintptr(item->data(0, kMessageRole).toULongLong()));
}

void PXRDiscoverTreeWidget::refresh()
{
    QList<PXRMsg *> discovered;
    getDiscovered(discovered);
    // A snapshot: refilled rows may move while the view keeps itself sorted.
    QList<QTreeWidgetItem *> rows;
    // The rows are taken from last to first into a separate list, because deleting or refilling
    // rows while walking the live view could skip or repeat some.
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        rows.append(topLevelItem(i));
    for (QTreeWidgetItem *row : rows) {
        PXRMsg *psPrevious = sensorMessage(row);
        const char *pcszKey = attributeText(PXRMsgChild(psPrevious), "uniqueKey");
        const auto match = std::find_if(discovered.begin(), discovered.end(), [&](PXRMsg *psMsg) {
            const char *pcszOther = attributeText(PXRMsgChild(psMsg), "uniqueKey");
            // Matching is by the uniqueKey attribute. A row or a message with no key never
            // matches, so that row is removed.
            return pcszKey && pcszOther && PXRMsgStringEqual(pcszKey, pcszOther);
        });
        if (match == discovered.end()) {
            delete row;
            continue;
        }
        PXRMsg *psMsg = *match;
        // Each matched message is removed from the list, so when this loop ends only sensors with
        // no row yet remain.
        discovered.erase(match);
        // The sensor's latest announcement decides whether it is listed.
        if (!acceptSensor(psMsg)) {
            PXRMsgDestroy(psMsg);
            delete row;
            continue;
        }
        fillItem(row, psMsg);
        // The old message is destroyed only after fillItem has stored the new pointer, so the row
        // never holds a freed message.
        PXRMsgDestroy(psPrevious);
    }
    bool added = false;
    // Each remaining message is a sensor with no row yet. A rejected one is destroyed at once,
    // since no row will hold it.
    for (PXRMsg *psMsg : discovered) {
        if (!acceptSensor(psMsg)) {
            PXRMsgDestroy(psMsg);
            continue;
        }
        auto *row = new PXRDiscoverTreeWidgetItem;
        fillItem(row, psMsg);
        addTopLevelItem(row);
        added = true;
    }
    // Columns follow what is listed, but a column the operator narrowed stays so between arrivals.
    if (added)
        fitColumns(kWidestColumn);
}

void PXRDiscoverTreeWidget::fillItem(QTreeWidgetItem *item, PXRMsg *psMsg)
{
    auto *row = static_cast<ZyTreeWidgetItem *>(item);
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    clearRow(row);
    // The presence of initStatus alone picks the layout: a starting sensor shows only its address,
    // MAC, version and status.
    if (const char *pcszStatus = attributeText(psRoot, "initStatus"))
        fillStartingRow(row, psRoot, pcszStatus);
    else
        fillAnnouncedRow(row, psRoot);
    // The pointer is set last, after clearRow and the cell fills. From here on this row owns the
    // message until refresh destroys it.
    row->setData(0, kMessageRole, QVariant::fromValue<quint64>(quintptr(psMsg)));
}

void PXRDiscoverTreeWidget::setTextCell(ZyTreeWidgetItem *row, int column, PXRMsgElement *psRoot, const char *pcszName)
{
    const char *pcszValue = attributeText(psRoot, pcszName);
    // A missing attribute shows N/A, so a cell is never left blank.
    row->setValue(column, pcszValue ? QString::fromUtf8(pcszValue) : tr("N/A"), QString());
}

void PXRDiscoverTreeWidget::setNumberCell(ZyTreeWidgetItem *row, int column, PXRMsgElement *psRoot,
                                          const char *pcszName)
{
    const char *pcszValue = attributeText(psRoot, pcszName);
    // The value is stored as a number, not text. A missing attribute shows N/A, while text that is
    // no number shows 0.
    row->setValue(column, pcszValue ? QVariant(portOf(pcszValue)) : QVariant(tr("N/A")), QString());
}

void PXRDiscoverTreeWidget::fillStartingRow(ZyTreeWidgetItem *row, PXRMsgElement *psRoot, const char *pcszStatus)
{
    row->setIcon(ColWarning, QIcon(":/PXRQt/warning"), tr("Initializing phase, the sensor will not connect"), true);
    setTextCell(row, ColAddress, psRoot, "ipAddress");
    row->setValue(ColPort, tr("N/A"), QString());
    setTextCell(row, ColMac, psRoot, "macAddress");
    setTextCell(row, ColVersion, psRoot, "version");
    row->setValue(ColEquipment, tr("Initializing: ") + QString::fromUtf8(pcszStatus), QString());
}

void PXRDiscoverTreeWidget::fillAnnouncedRow(ZyTreeWidgetItem *row, PXRMsgElement *psRoot)
{
    // The lock cell is filled only when the sensor sends "locked". Otherwise it stays empty after
    // clearRow.
    if (const char *pcszLocked = attributeText(psRoot, "locked")) {
        if (PXRMsgStrToBool(pcszLocked))
            row->setIcon(ColLock, QIcon(":/PXRQt/lock"), tr("Locked"), true);
        else
            row->setIcon(ColLock, QIcon(":/PXRQt/unlock"), tr("Unlocked"), true);
    }
    if (oldLegacyFirmware(attributeText(psRoot, "equipment"), attributeText(psRoot, "version")))
        row->setIcon(ColWarning, QIcon(":/PXRQt/warning"),
                     tr("KGV firmwares < 6.1.4 do not work perfectly with the PXR, it is recommended to update them"),
                     true);
    setTextCell(row, ColAddress, psRoot, "ipAddress");
    // A port that reads as 0 names no port.
    const char *pcszPort = attributeText(psRoot, "port");
    // A missing port and a port reading 0 both show N/A. For portSSL and the other number cells, a
    // present 0 still shows 0.
    const uint port = pcszPort ? portOf(pcszPort) : 0;
    row->setValue(ColPort, port ? QVariant(port) : QVariant(tr("N/A")), QString());
    setNumberCell(row, ColPortSSL, psRoot, "portSSL");
    setTextCell(row, ColMac, psRoot, "macAddress");
    setTextCell(row, ColVersion, psRoot, "version");
    setTextCell(row, ColEquipment, psRoot, "equipment");
    PXRMsgElement *psAlgorithms = PXRMsgElementFirstChild(psRoot, "enabledAlgorithms");
    // An announcement without enabledAlgorithms shows N/A; one with an empty list shows an empty
    // cell.
    row->setValue(ColAlgorithms, psAlgorithms ? algorithms(psAlgorithms) : tr("N/A"), QString());
    setNumberCell(row, ColCommandPort, psRoot, "commandPort");
    setNumberCell(row, ColTimePort, psRoot, "timePort");
    setTextCell(row, ColName, psRoot, "name");
    setTextCell(row, ColCardClass, psRoot, "cardClass");
    setTextCell(row, ColSlaveAnprMac, psRoot, "slaveANPRMacAddress");
    setTextCell(row, ColSlaveContextMac, psRoot, "slaveContextMacAddress");
    setTextCell(row, ColLockingClient, psRoot, "lockingClientIP");
}
