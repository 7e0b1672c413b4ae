// The sensor's link to the RVD service: the default server with a zone, or an own server.
#pragma once

#include "DialogSectionSettings.h"

namespace Ui {
class DialogRVDSettings;
}

class DialogRVDSettings : public DialogSectionSettings
{
    Q_OBJECT

public:
    explicit DialogRVDSettings(QWidget *parent);

protected:
    bool inputAccepted() override;

private:
    Ui::DialogRVDSettings *const ui;
};
