// The sensor's S&B Free Flow client.
#include "DialogSBFreeFlowSettings.h"
#include "ui_DialogSBFreeFlowSettings.h"

// The section path is network, protocols, SBFreeFlow.
DialogSBFreeFlowSettings::DialogSBFreeFlowSettings(QWidget *parent)
    : DialogSectionSettings(parent, {"network", "protocols", "SBFreeFlow"}, tr("Configuration")),
      ui(new Ui::DialogSBFreeFlowSettingsClass)
{
    ui->setupUi(this);
    // The web client is bound before displayConfig, so the loaded values reach its controls.
    bindWebClient(*ui);
    displayConfig();
}

DialogSBFreeFlowSettings::~DialogSBFreeFlowSettings() = default;
