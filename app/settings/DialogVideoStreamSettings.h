// One camera's live video stream: its switch, codec, picture size, frame rate, quality and bit
// rate.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogVideoStreamSettings;
}

class DialogVideoStreamSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogVideoStreamSettings(QWidget *parent, const QString &cameraId);

private slots:
    void on_cboSize_currentIndexChanged();

private:
    bool legacySensor() const;
    // A legacy sensor reading plates or signatures on this camera cannot stream every format.
    bool restrictedCamera() const;

    Ui::DialogVideoStreamSettings *const ui;
    QString m_cameraId;
};
