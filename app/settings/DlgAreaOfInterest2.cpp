// One camera's area of interest.
#include "DlgAreaOfInterest2.h"
#include "ui_DlgAreaOfInterest2.h"

#include "ConfigNode.h"
#include "Model.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"

#include <cstdlib>

DlgAreaOfInterest2::DlgAreaOfInterest2(QWidget *parent, const QString &cameraId, WidgetVideoPlayer *player)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"areaOfInterest"}), tr("Configuration")),
      ui(new Ui::DlgAreaOfInterest2), m_cameraId(cameraId)
{
    ui->setupUi(this);
    // The picture is taken once, here, and the opening refusal reads it before each run, so an
    // empty picture ends the run rejected before anything shows.
    m_picture = scenePicture(player);
    // Without a picture there is nothing to place the zone on.
    refuseOpeningWhen([this] { return m_picture.width() <= 0; }, QMessageBox::Critical, tr("Error"),
                      tr("No image could be acquired."));
    ui->widgetImage->setPolygonEditable(true);
    ui->widgetImage->setDisplayAreaOfInterest(true);
    ui->widgetImage->setImage(m_cameraId, m_picture.copy());
    // settableWhenAbsent: when the area lacks "enabled", the box stays usable as the form has it,
    // and it is sent once the operator changes it.
    binding.flag(ui->checkEnable, "enabled").settableWhenAbsent();
    // radioExclude carries the flag; radioInclude only follows its presence as a companion.
    binding.flag(ui->radioExclude, "excludingZone").with(ui->radioInclude);
    displayConfig();
}

DlgAreaOfInterest2::~DlgAreaOfInterest2() = default;

QImage DlgAreaOfInterest2::scenePicture(WidgetVideoPlayer *player)
{
    if (player == nullptr || player->imageWidget() == nullptr)
        return QImage();
    // An empty picture makes the player fetch one, and the image widget is looked up again before
    // the copy is taken.
    if (player->imageWidget()->image().width() <= 0)
        player->on_btnImage_clicked();
    return player->imageWidget() != nullptr ? player->imageWidget()->image().copy() : QImage();
}

void DlgAreaOfInterest2::displayConfig()
{
    PXRMsgElement *area = element();
    showElement(area);
    if (area == nullptr)
        return;
    // When excludingZone was read false, the binding left both radios unchecked, so Include is
    // checked to show the mode.
    if (binding.present("excludingZone") && !ui->radioExclude->isChecked())
        ui->radioInclude->setChecked(true);
    QVector<QPoint> points;
    // m_rectangle is handed to readZone, and keepZoneAsRead and writeZone then go by it.
    Model::readZone(area, points, &m_rectangle);
    ui->widgetImage->setPolygon(ui->checkEnable->isChecked(), ui->radioExclude->isChecked(), points, m_rectangle);
    // Taken from the view after setPolygon, in the view's order, so writeZone compares like with
    // like; the points as read may come in another order.
    m_pointsRead = ui->widgetImage->orderedPolygon();
    keepZoneAsRead(area);
    if (m_zoneRepeats) {
        ui->widgetImage->setPolygonEditable(false);
        lockRepeatedPart({ui->widgetImage}, tr("The zone repeats a point's name: the sensor cannot tell those points "
                                               "apart, so the zone cannot be changed here."));
    }
    ui->widgetImage->update();
}

void DlgAreaOfInterest2::keepZoneAsRead(PXRMsgElement *area)
{
    // The attributes of those names that the element has, with their texts, in the order listed;
    // missing ones are skipped.
    const auto texts = [](PXRMsgElement *element, std::initializer_list<const char *> names) {
        QList<std::pair<QByteArray, QByteArray>> found;
        for (const char *name : names)
            if (const char *value = PXRMsgElementAttributeValue(element, name))
                found.append(std::make_pair(QByteArray(name), QByteArray(value)));
        return found;
    };
    m_zoneRead.clear();
    m_zoneRepeats = false;
    // A rectangle is one part, the area itself, under an empty name.
    if (m_rectangle) {
        m_zoneRead.append(ZonePart{QByteArray(), texts(area, {"x", "y", "width", "height"})});
        return;
    }
    for (const ConfigNode &point : ConfigNode(area).children()) {
        // Children without both x and y are not points: they are neither kept nor checked for
        // twins.
        if (!point.has("x") || !point.has("y"))
            continue;
        m_zoneRead.append(ZonePart{point.name(), texts(point.get(), {"x", "y"})});
        m_zoneRepeats = m_zoneRepeats || point.hasTwin();
    }
}

// The view edits the zone only while it is switched on, and shades it by the mode.
void DlgAreaOfInterest2::refreshZone()
{
    // The view's current points are passed back, so toggling the switch or the mode keeps the
    // operator's edits.
    ui->widgetImage->setPolygon(ui->checkEnable->isChecked(), ui->radioExclude->isChecked(),
                                ui->widgetImage->orderedPolygon(), m_rectangle);
    ui->widgetImage->update();
}

void DlgAreaOfInterest2::on_checkEnable_stateChanged()
{
    refreshZone();
}

void DlgAreaOfInterest2::on_radioInclude_clicked()
{
    refreshZone();
}

void DlgAreaOfInterest2::on_radioExclude_clicked()
{
    refreshZone();
}

std::pair<QPoint, QPoint> DlgAreaOfInterest2::rectangleCorners(const QVector<QPoint> &points)
{
    // Example: (10,20), (110,20), (110,80) and (10,80) sum to 30, 130, 190 and 90, giving (10,20)
    // and (110,80). Ties keep the first point, and no points give two zero points.
    QPoint topLeft;
    QPoint bottomRight;
    int nearest = 100000;
    int farthest = 0;
    for (const QPoint &point : points) {
        const int sum = std::abs(point.x()) + std::abs(point.y());
        if (sum < nearest) {
            nearest = sum;
            topLeft = point;
        }
        if (sum > farthest) {
            farthest = sum;
            bottomRight = point;
        }
    }
    return {topLeft, bottomRight};
}

// A zone left as it was goes back as read; a changed one from the topmost point on, the sensor's
// own order.
void DlgAreaOfInterest2::writeZone(const ConfigElement &area) const
{
    const QVector<QPoint> points = ui->widgetImage->orderedPolygon();
    // Unchanged points are written from the texts read, with the names as the sensor spelled them,
    // so nothing it holds is reformatted.
    if (points == m_pointsRead) {
        for (const ZonePart &part : m_zoneRead) {
            const ConfigElement target = part.element.isEmpty() ? area : area.path({{part.element}});
            for (const auto &[name, value] : part.attributes)
                target.set(name.constData(), value.constData());
        }
        return;
    }
    if (m_rectangle) {
        const auto [topLeft, bottomRight] = rectangleCorners(points);
        // With the corners above this gives x 10, y 20, width 100 and height 60.
        area.set("x", topLeft.x()).set("y", topLeft.y());
        area.set("width", bottomRight.x() - topLeft.x()).set("height", bottomRight.y() - topLeft.y());
        return;
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Points are renamed point1, point2 and so on in the view's order, whatever their names
        // were when read.
        const ConfigElement point = area.path({{"point" + QByteArray::number(i + 1)}});
        point.set("x", points[i].x()).set("y", points[i].y());
    }
}

bool DlgAreaOfInterest2::writeSettings(const ConfigElement &area) const
{
    // The binding goes first. A repeating zone is locked, so none of it is written, and the
    // request counts as whole either way.
    binding.write(area);
    if (!m_zoneRepeats)
        writeZone(area);
    return true;
}
