// The announced sensors, one of which becomes a slave.
#include "DialogSelectSensor.h"
#include "ui_DialogSelectSensor.h"

#include "AppSettings.h"
#include "DiscoveryFactory.h"
#include "ZyDialogs.h"
#include "ZyScreenFit.h"

#include <QHeaderView>

namespace {

// Lists the sensors that a discovery listener of the dialog's own hears, and lets the operator
// pick one as a slave. The caller passes, through setParameters, the sensor being configured, the
// algorithm the slave must run and where the chosen MAC goes. OK and a double-click both go
// through choose, which asks refusal for a reason and shows it, or stores the announced MAC and
// accepts. Refusal checks, in order: nothing selected, the sensor itself, a master-only model, the
// algorithm not run.
const QString kGeometryName = QStringLiteral("DialogSelectSensor");

// Models that can only be masters.
struct RefusedModel {
    const char *equipment;
    const char *reason;
};
// Matched against the announced equipment attribute by exact byte comparison, so only these
// spellings are refused.
const RefusedModel kRefusedModels[] = {
    {"Lumatek4", QT_TRANSLATE_NOOP("DialogSelectSensor", "A Lumatek4 cannot be slave.")},
    {"Lumatek3 (primary)", QT_TRANSLATE_NOOP("DialogSelectSensor", "A primary Lumatek3 cannot be slave.")},
};

// An algorithm counts when its name contains the one required ("anprBDXSimu" runs "anpr").
bool runs(PXRMsgElement *root, const QString &algorithm)
{
    PXRMsgElement *algorithms = PXRMsgElementFirstChild(root, "enabledAlgorithms");
    for (PXRMsgElement *child = PXRMsgElementFirstChild(algorithms, nullptr); child != nullptr;
         child = PXRMsgElementNextChild(algorithms, child, nullptr))
        if (QString::fromUtf8(PXRMsgElementName(child)).contains(algorithm))
            return true;
    // No enabled algorithm contains the name, and the match is case-sensitive: a sensor running
    // only "dgpr" is refused when "anpr" is required.
    return false;
}

} // namespace

DialogSelectSensor::DialogSelectSensor(QWidget *parent) : QDialog(parent), ui(new Ui::DialogSelectSensor)
{
    ui->setupUi(this);
    // Started here so that the tree, given it at once, fills from the first announcements.
    m_discover = DiscoveryFactory::createStarted();
    ui->treeDiscover->init(m_discover);
    ui->treeDiscover->header()->setStretchLastSection(true);
    ZyScreenFit::restoreGeometry(this, AppSettings().dialogGeometry(kGeometryName));
}

DialogSelectSensor::~DialogSelectSensor()
{
    // Saved before any widget is deleted, while the dialog still has its geometry.
    AppSettings().setDialogGeometry(kGeometryName, saveGeometry());
    // The list reads the discovery object until it goes.
    delete ui->treeDiscover;
    if (m_discover != nullptr)
        PXRDiscoverDestroy(m_discover);
}

void DialogSelectSensor::setParameters(const QString &ownMac, const QString &algorithm, QString *chosenMac)
{
    m_ownMac = ownMac;
    m_algorithm = algorithm;
    m_chosenMac = chosenMac;
}

QString DialogSelectSensor::refusal(PXRMsg *announcement) const
{
    if (announcement == nullptr)
        return tr("You must select a sensor in the list.");
    PXRMsgElement *root = PXRMsgChild(announcement);
    // The sensor and its own announcement may write its MAC in different cases.
    const QString mac = QString::fromUtf8(PXRMsgElementAttributeValue(root, "macAddress"));
    // An announcement without a MAC never matches the sensor itself, so it goes on to the other
    // checks.
    if (!mac.isEmpty() && mac.compare(m_ownMac, Qt::CaseInsensitive) == 0)
        return tr("This is the sensor you are configuring.\nYou must select another one.");
    const QByteArray equipment = PXRMsgElementAttributeValue(root, "equipment");
    for (const RefusedModel &model : kRefusedModels)
        if (equipment == model.equipment)
            return tr(model.reason);
    // Checked last, so a model refusal is shown rather than the missing algorithm.
    if (!runs(root, m_algorithm))
        return tr("You must select a %1 sensor.").arg(m_algorithm);
    return {};
}

void DialogSelectSensor::choose(QTreeWidgetItem *item)
{
    PXRMsg *announcement = PXRDiscoverTreeWidget::sensorMessage(item);
    const QString refused = refusal(announcement);
    if (!refused.isEmpty()) {
        ZyDialogs::information(this, windowTitle(), refused);
        return;
    }
    // The MAC is stored only after every check has passed; a null destination still lets the
    // dialog accept.
    if (m_chosenMac != nullptr)
        *m_chosenMac = QString::fromUtf8(PXRMsgElementAttributeValue(PXRMsgChild(announcement), "macAddress"));
    accept();
}

void DialogSelectSensor::on_buttonBox_accepted()
{
    choose(ui->treeDiscover->currentItem());
}

void DialogSelectSensor::on_treeDiscover_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    choose(item);
}
