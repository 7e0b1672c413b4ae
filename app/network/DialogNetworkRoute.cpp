// The entry of one static route of the sensor.
#include "DialogNetworkRoute.h"
#include "ui_DialogNetworkRoute.h"

#include "ZyDialogs.h"

DialogNetworkRoute::DialogNetworkRoute(QWidget *parent) : QDialog(parent), ui(new Ui::DialogNetworkRoute)
{
    ui->setupUi(this);
    // The interface choices come from the "interface" attribute of a route under config, network,
    // routes.
    ui->cboInterface->fill({"config", "network", "routes", "route"}, "interface");
}

DialogNetworkRoute::~DialogNetworkRoute() = default;

QString DialogNetworkRoute::destination() const
{
    return ui->edtDestination->text();
}

QString DialogNetworkRoute::gateway() const
{
    return ui->edtGateway->text();
}

QString DialogNetworkRoute::interfaceName() const
{
    // The combo box holds the chosen value as bytes, read here as UTF-8.
    return QString::fromUtf8(ui->cboInterface->currentValue());
}

// An empty destination shows an error and leaves the dialog open; the gateway and interface are
// not checked here.
void DialogNetworkRoute::on_buttonBox_accepted()
{
    if (ui->edtDestination->text().isEmpty()) {
        ZyDialogs::critical(this, tr("Error"), tr("Destination can't be empty"));
        return;
    }
    // Reached only with a destination, so a caller that sees Accepted can read the three getters.
    accept();
}
