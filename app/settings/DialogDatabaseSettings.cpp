// The sensor's own plate database: in use, open for every plate, match tolerance.
#include "DialogDatabaseSettings.h"
#include "ui_DialogDatabaseSettings.h"

#include "Model.h"

DialogDatabaseSettings::DialogDatabaseSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"database"}), tr("Configuration")),
      ui(new Ui::DialogDatabaseSettings)
{
    ui->setupUi(this);
    binding.flag(ui->groupEnable, "enabled");
    binding.flag(ui->checkOpenForAll, "openForAll");
    binding.number(ui->spinTolerance, "matchTolerance").with(ui->labelTolerance).schemaRange();
    displayConfig();
}

DialogDatabaseSettings::~DialogDatabaseSettings() = default;
