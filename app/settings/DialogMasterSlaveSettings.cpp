// The sensor as master of its slaves.
#include "DialogMasterSlaveSettings.h"
#include "ui_DialogMasterSlaveSettings.h"

#include "ConfigNode.h"
#include "DialogSelectSensor.h"
#include "Model.h"
#include "ZyDialogs.h"
#include "ZyModalRunner.h"

#include <QRegularExpression>

namespace {

// Sent for an unchecked slave; read back, it leaves the slave's group unchecked.
const char kNoSlave[] = "00:00:00:00:00:00";

// Six pairs of hexadecimal digits joined by colons, as the sensor writes them.
bool validMac(const QString &text)
{
    // Built on the first call and reused. The anchors make the whole text match, so
    // "aa:bb:cc:dd:ee:ff " with a trailing space fails.
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return mac.match(text).hasMatch();
}

} // namespace

DialogMasterSlaveSettings::DialogMasterSlaveSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"slaves"}), tr("Configuration")),
      ui(new Ui::DialogMasterSlaveSettings)
{
    ui->setupUi(this);
    binding.choice(ui->comboMode, "mode").with(ui->labelMode);
    SettingsBinding &anpr = bindSlave("slaveAnpr", ui->groupSlaveAnpr, ui->txtAnprMac);
    // Sent as read whether or not the slave is set, as the sensor keeps them.
    anpr.choice(ui->comboSlavePosition, "position").with(ui->labelSlavePosition).sentWhen(ui->groupSlaveAnpr);
    anpr.number(ui->spinCoveringZone, "coveringZone").with(ui->labelCoveringZone).sentWhen(ui->groupSlaveAnpr);
    bindSlave("slaveContext", ui->groupSlaveContext, ui->txtContextMac);
    displayConfig();
    // Called by hand so that the slave groups' visibility matches the loaded mode even when
    // loading did not change the combo's index; the index argument is unused.
    on_comboMode_currentIndexChanged(0);
}

DialogMasterSlaveSettings::~DialogMasterSlaveSettings() = default;

SettingsBinding &DialogMasterSlaveSettings::bindSlave(const char *name, QGroupBox *group, QLineEdit *mac)
{
    // A slave without its MAC cannot be told; its group goes with it, and so does its element.
    SettingsBinding &slave = binding.child(name).loads([group, mac](const ConfigNode &element) {
        const char *address = element.raw("macAddress");
        // Compared without regard to case, so kNoSlave in any case, or a missing MAC, reads as no
        // slave; an unchecked group's MAC field is then emptied.
        group->setChecked(address != nullptr && qstricmp(address, kNoSlave) != 0);
        if (!group->isChecked())
            mac->clear();
    });
    slave.text(mac, "macAddress")
        .with(group)
        .sentWhen(group)
        .follows(group)
        .sends([group, mac](const SettingsBinding::Entry &) {
            // An unchecked group sends kNoSlave rather than dropping the attribute. A checked
            // group sends the text as typed, in Latin-1.
            return group->isChecked() ? mac->text().toLatin1() : QByteArray(kNoSlave);
        });
    // Returned so that the caller can bind more attributes of the same element, as the ANPR
    // slave's position and zone do.
    return slave;
}

bool DialogMasterSlaveSettings::configuredMode() const
{
    // Only the "configured" mode shows the slave groups and has them checked on acceptance.
    return ui->comboMode->currentValue() == "configured";
}

void DialogMasterSlaveSettings::on_comboMode_currentIndexChanged(int)
{
    // Both groups are shown or hidden together, both in the "configured" mode only.
    ui->groupSlaveAnpr->setVisible(configuredMode());
    ui->groupSlaveContext->setVisible(configuredMode());
}

void DialogMasterSlaveSettings::on_btnSlaveAnprSelection_clicked()
{
    pickSlave(QStringLiteral("anpr"), ui->txtAnprMac);
}

void DialogMasterSlaveSettings::on_btnSlaveContextSelection_clicked()
{
    // The context slave is picked among sensors given as "streaming", the ANPR one among "anpr".
    pickSlave(QStringLiteral("streaming"), ui->txtContextMac);
}

// Without the sensor's own MAC it could be picked as its own slave: nothing is offered then.
void DialogMasterSlaveSettings::pickSlave(const QString &algorithm, QLineEdit *mac)
{
    // Read from the sensor information, not from the element being edited.
    const char *ownMac = ConfigNode::root(model->infos()).child("sensor").raw("macAddress");
    if (ownMac == nullptr)
        return;
    QString chosen;
    DialogSelectSensor select(this);
    select.setParameters(QString::fromLatin1(ownMac), algorithm, &chosen);
    // The picker writes into chosen through the pointer given above; the MAC field changes only
    // when the picker is accepted.
    if (ZyModalRunner::exec(&select) == QDialog::Accepted)
        mac->setText(chosen);
}

bool DialogMasterSlaveSettings::slavesValid()
{
    QString fault;
    // Checks stop at the first fault, so with both groups checked and both MACs bad only the ANPR
    // message is shown.
    if (!ui->groupSlaveAnpr->isChecked() && !ui->groupSlaveContext->isChecked())
        fault = tr("You must select at least one ANPR slave or one context slave");
    else if (ui->groupSlaveAnpr->isChecked() && !validMac(ui->txtAnprMac->text()))
        fault = tr("Invalid ANPR MAC address");
    else if (ui->groupSlaveContext->isChecked() && !validMac(ui->txtContextMac->text()))
        fault = tr("Invalid Context MAC address");
    if (fault.isEmpty())
        return true;
    ZyDialogs::critical(this, tr("Error"), fault);
    return false;
}

bool DialogMasterSlaveSettings::inputAccepted()
{
    // Outside the configured mode the slaves are not checked at all, so a bad MAC in a hidden
    // group passes.
    return !configuredMode() || slavesValid();
}
