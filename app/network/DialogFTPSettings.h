// The sensor's export of its results to up to four FTP servers.
#pragma once

#include "Dialog_Settings.h"

#include <array>
namespace Ui {
class DialogFTPSettings;
}

class WidgetFTPServerSettings;
class ZyHideableGroupBox;

class DialogFTPSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogFTPSettings(QWidget *parent);

private:
    struct Server {
        const char *name;
        ZyHideableGroupBox *group;
        WidgetFTPServerSettings *editor;
    };
    std::array<Server, 4> servers() const;

    Ui::DialogFTPSettings *const ui;
};
