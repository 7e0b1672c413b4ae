// One camera's area of interest: its switch, inclusion or exclusion, and its points moved with
// the mouse on a still picture of the scene.
#pragma once

#include "Dialog_Settings.h"

#include <QImage>
#include <QPoint>
#include <QVector>

#include <memory>
#include <utility>

namespace Ui {
class DlgAreaOfInterest2;
}
class ConfigElement;
class WidgetVideoPlayer;

class DlgAreaOfInterest2 : public Dialog_Settings
{
    Q_OBJECT

public:
    // The zone is drawn on the picture the video page shows, or a new one it asks for.
    DlgAreaOfInterest2(QWidget *parent, const QString &cameraId, WidgetVideoPlayer *player = nullptr);
    ~DlgAreaOfInterest2() override;

    // The corners a rectangle zone is sent by: the first point nearest the origin and the first
    // farthest from it, by |x| + |y|, whatever their places in the zone.
    static std::pair<QPoint, QPoint> rectangleCorners(const QVector<QPoint> &points);

private slots:
    void on_checkEnable_stateChanged();
    void on_radioInclude_clicked();
    void on_radioExclude_clicked();

private:
    bool writeSettings(const ConfigElement &area) const override;
    // The master view's picture, asked of the sensor once when it shows none.
    static QImage scenePicture(WidgetVideoPlayer *player);
    void displayConfig();
    void refreshZone();
    void writeZone(const ConfigElement &area) const;
    void keepZoneAsRead(PXRMsgElement *area);

    // An element of the zone as read: the area itself (no name) for a rectangle, or a point,
    // with its attributes' texts.
    struct ZonePart {
        QByteArray element;
        QList<std::pair<QByteArray, QByteArray>> attributes;
    };

    std::unique_ptr<Ui::DlgAreaOfInterest2> ui;
    QString m_cameraId;
    QImage m_picture;
    bool m_rectangle = false;
    QList<ZonePart> m_zoneRead;
    // Points of one name without ids: the zone is locked and none of it is sent.
    bool m_zoneRepeats = false;
    // The view's points once loaded, from the topmost one.
    QVector<QPoint> m_pointsRead;
};
