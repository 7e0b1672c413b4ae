// The sensor's Amano One client.
#include "DialogAmanoOneSettings.h"
#include "ui_DialogAmanoOneSettings.h"

// Works on the network, protocols and amanoOne section of the configuration.
DialogAmanoOneSettings::DialogAmanoOneSettings(QWidget *parent)
    : DialogSectionSettings(parent, {"network", "protocols", "amanoOne"}, tr("Configuration")),
      ui(new Ui::DialogAmanoOneSettingsClass)
{
    ui->setupUi(this);
    bindWebClient(*ui);
    binding.flag(ui->checkIgnoreSSLErrors, "ignoreSSLErrors");
    binding.flag(ui->checkSendOnlyTriggerResults, "sendOnlyTriggerResult");
    // Runs after every binding above is made, so that the two flags are shown as well.
    displayConfig();
}

DialogAmanoOneSettings::~DialogAmanoOneSettings() = default;
