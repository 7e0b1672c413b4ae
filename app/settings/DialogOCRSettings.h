// The character-reading limits of one recognition module of one camera, each beside the sensor's
// factory default when the two differ, with a reset that sends every default at once.
#pragma once

#include "Dialog_Settings.h"

#include <QList>

#include <memory>

namespace Ui {
class DialogOCRSettings;
}

class DialogOCRSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogOCRSettings(QWidget *parent, const QString &cameraId, const QString &module);
    ~DialogOCRSettings() override;

private slots:
    void on_btnReset_clicked();

private:
    bool inputAccepted() override;

    struct Limit {
        const char *attribute;
        QSpinBox *spin;
        QLabel *caption;
        QLabel *defaultLabel;
        SettingsBinding::Entry *entry = nullptr;
    };

    void displayConfig();
    void showDefaults(PXRMsgElement *ocr);
    PXRMsgElement *defaults() const;
    bool zoomWithinPlateWidths() const;

    std::unique_ptr<Ui::DialogOCRSettings> ui;
    QString m_module;
    QList<Limit> m_limits;
};
