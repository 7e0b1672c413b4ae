// The Wi-Fi networks the sensor sees.
#include "DialogNetworkScanWifi.h"
#include "ui_DialogNetworkScanWifi.h"

#include "ZyModalRunner.h"
#include "ZyTreeWidgetItem.h"

#include <cstring>

DialogNetworkScanWifi::DialogNetworkScanWifi(QWidget *parent) : QDialog(parent), ui(new Ui::DialogNetworkScanWifi)
{
    ui->setupUi(this);
    // Column 0 holds the SSID, the only column pick reads back.
    ui->treeWidget->init2({QStringLiteral("SSID"), tr("Encryption"), tr("Signal")}, 0);
    ui->treeWidget->setSortingEnabled(true);
    // Sorting is on before any item is added, so each network lands in SSID order as it is
    // inserted.
    ui->treeWidget->sortByColumn(0, Qt::AscendingOrder);
}

DialogNetworkScanWifi::~DialogNetworkScanWifi() = default;

int DialogNetworkScanWifi::exec(QString *ssid, PXRMsg *answer)
{
    // An answer whose root is missing or not named wifiNetworks returns Rejected before m_ssid is
    // stored, so the caller's string stays untouched.
    PXRMsgElement *root = PXRMsgChild(answer);
    if (root == nullptr || std::strcmp(PXRMsgElementName(root), "wifiNetworks") != 0)
        return QDialog::Rejected;
    // Kept as a pointer because pick writes it while the modal run below is still going, so the
    // caller's string must outlive that run.
    m_ssid = ssid;
    const char *const columns[] = {"ssid", "encryption", "signal_db"};
    for (PXRMsgElement *network = PXRMsgElementFirstChild(root, "network"); network != nullptr;
         network = PXRMsgElementNextChild(root, network, "network")) {
        auto *item = new ZyTreeWidgetItem();
        ui->treeWidget->addTopLevelItem(item);
        // The index into columns is also the tree column, so ssid, encryption and signal_db fill
        // columns 0 to 2; a missing attribute leaves its cell empty.
        for (int column = 0; column < 3; ++column)
            if (const char *value = PXRMsgElementAttributeValue(network, columns[column]))
                item->setText(column, QString::fromLatin1(value));
    }
    return ZyModalRunner::exec(this);
}

void DialogNetworkScanWifi::pick(const QTreeWidgetItem *item)
{
    // OK with no current row does nothing, and the dialog stays open.
    if (item == nullptr)
        return;
    if (m_ssid != nullptr)
        *m_ssid = item->text(0);
    accept();
}

void DialogNetworkScanWifi::on_buttonBox_accepted()
{
    pick(ui->treeWidget->currentItem());
}

void DialogNetworkScanWifi::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    pick(item);
}
