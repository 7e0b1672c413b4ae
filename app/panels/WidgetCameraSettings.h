// The "Cameras" page of the sensor dock: the optics of one camera of the master sensor as live
// controls, built from the camera's capabilities, loaded from its configuration and sent at once.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

#include "AutofocusWait.h"
#include "ConfigNode.h"

class CameraModes;
class Model;
class QLabel;
class QProgressDialog;
class WidgetSlider;

namespace Ui {
class WidgetCameraSettings;
}

class WidgetCameraSettings : public QWidget
{
    Q_OBJECT

public:
    // How long the focus detection is given: a fixed wait for the models that never report its
    // end, else until the configuration reports it over. Tests shorten them.
    struct AutofocusTiming {
        int fixedWaitMs = 10000;
        int pollLimitMs = 60000;
    };
    static AutofocusTiming &autofocusTiming();

    explicit WidgetCameraSettings(QWidget *parent = nullptr);
    ~WidgetCameraSettings() override;

    // Hides every optics control; with clear, also empties the camera list.
    void hideControls(bool clear);
    // Brings the camera list in line with the information and applies the current camera.
    void fillCameras();
    // Loads the current camera's configuration into the controls; nothing is sent meanwhile.
    void loadConfig();
    // Every control but the camera choice.
    void setEditable(bool editable);

    // One setConfig for the current camera's optics; true when the sensor accepted it.
    bool sendOptics(const QStringList &names, const QStringList &values);
    bool sendOpticsAttribute(const QString &name, const QString &value);
    // Reloads the focus for the configured IR-cut state.
    void updateFocusSlider();

signals:
    // "<camera id>:<dialog key>" for the main window's dialog dispatcher.
    void openDialog(QString strTagKey);
    // The chosen camera's settings are loaded: the video page follows them.
    void cameraLoaded();

private slots:
    void on_cboCamera_currentIndexChanged(int index);
    void on_checkFlip_stateChanged(int state);
    void on_checkEnhancedContrast_stateChanged();
    void on_checkMacroMode_stateChanged(int state);
    void on_radioColor_toggled(bool checked);
    void on_sliderZoom_valueChanged(int value);
    void on_sliderFocus_valueChanged(int value);
    void on_labelAutofocus_linkActivated();
    void on_btnAutofocus_clicked();
    void on_labelIRCutAuto_linkActivated(const QString &link);
    void on_labelEnslavementSettings_linkActivated(const QString &link);

private:
    // The current camera's id, kept in its combo item; empty when none is current.
    QString currentCameraId() const;
    // Looked up at each use: the kept trees are replaced at every connection.
    ConfigNode cameraInfo(const QString &id) const;
    ConfigNode cameraConfig(const QString &id) const;

    // The luminosity rows, in the form's order: hidden, given their scales, loaded and sent alike.
    struct SliderRow;
    std::vector<SliderRow> sliderRows() const;
    void connectRows();
    // The operator's changes still pending go to the camera they were made on.
    void settlePendingChanges();
    void sendRow(const SliderRow &row, const QString &value);

    void sendEnableStreams();
    void applyCapabilities(const ConfigNode &camera);
    void applyIrCutCapability(const ConfigNode &camera);
    void applyIrisGainCapability(const ConfigNode &camera);
    // A row's scale from the capability; shown when the row says so. A range lacking a bound, or
    // a list that is not there, counts as absent.
    void applyScale(const ConfigNode &camera, const SliderRow &row);
    static bool applyRange(const ConfigNode &capability, WidgetSlider *slider);
    static bool applyList(const ConfigNode &capability, WidgetSlider *slider);

    void setColorRadios(bool color, bool blackAndWhite);
    void loadColorMode(const CameraModes &modes);
    void loadFocus(const ConfigNode &camera, const CameraModes &modes);
    void loadSliders(const ConfigNode &optics);
    void loadValue(const ConfigNode &optics, const SliderRow &row);
    void loadIrisGain(const ConfigNode &optics);
    void loadAutomaticExposure(const CameraModes &modes);
    void updateZoomLabel(unsigned zoom);
    void setRowVisible(QLabel *caption, WidgetSlider *slider, bool visible);

    // Turns the events until the focus detection's wait is over.
    AutofocusWait::Outcome waitForFocus(QProgressDialog &dialog, bool fixedWait, const QString &cameraId);
    // The link of a note as the key of the dialog it opens.
    void emitDialogLink(const QString &link);

    std::unique_ptr<Ui::WidgetCameraSettings> ui;
    Model *m_model;
    bool m_loaded = true;
    // The camera the controls show and send to.
    QString m_cameraId;
    int m_zoomThreshold = -1;
    QString m_lastIrisText;
    QString m_zeroGainText;
    // The iris list ends with the open iris joined to each gain.
    bool m_irisWithGains = false;
};
