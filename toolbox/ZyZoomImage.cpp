// A picture view that fits its picture and magnifies it while the left button is held.
#include "ZyZoomImage.h"

#include "ZyDialogs.h"
#include "ZyFileWriter.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>

ZyZoomImage::ZyZoomImage(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    // Keeps the widget at least 10 by 10 pixels; fittedRect divides by the height.
    setMinimumSize(10, 10);
}

void ZyZoomImage::setPixmap(const QPixmap &picture)
{
    // Hides QLabel::setPixmap: the picture is kept here and drawn by paintEvent, not by the label.
    m_picture = picture.copy();
    update();
}

void ZyZoomImage::setZoomEnabled(bool enabled)
{
    m_zoomAllowed = enabled;
}

bool ZyZoomImage::isZooming() const
{
    return m_zooming;
}

QRect ZyZoomImage::targetRect() const
{
    return m_targetRect;
}

QRect ZyZoomImage::fittedRect() const
{
    double ratio = double(m_picture.width()) / double(m_picture.height());
    // Half-height field frames are shown at double height.
    if (m_picture.width() == 720 && m_picture.height() == 288)
        ratio /= 2.0;
    const double widgetRatio = double(width()) / double(height());
    // A 720×288 picture has ratio 2.5, halved to 1.25. In a 400×200 widget (ratio 2) the height
    // limits it, giving width 250 placed at x 75.
    if (widgetRatio > ratio) {
        const int targetWidth = int(height() * ratio);
        return QRect((width() - targetWidth) / 2, 0, targetWidth, height());
    }
    const int targetHeight = int(width() / ratio);
    return QRect(0, (height() - targetHeight) / 2, width(), targetHeight);
}

QRect ZyZoomImage::zoomSourceRect() const
{
    // The zoom point maps onto the picture; the region shown ends at that point, clamped inside the picture.
    const int mappedX = m_picture.width() * (m_zoomPoint.x() - rect().x()) / qMax(1, width());
    const int mappedY = m_picture.height() * (m_zoomPoint.y() - rect().y()) / qMax(1, height());
    // Widget 400×200, picture 800×400, press at (200,100): the mapped point is (400,200), and the
    // 200×100 region from (200,100) fills the whole widget at twice the picture's scale.
    const int regionWidth = width() / 2;
    const int regionHeight = height() / 2;
    // The bounds keep the region inside the picture; a picture narrower or shorter than the region
    // pins it at 0.
    const int left = qBound(0, mappedX - regionWidth, qMax(0, m_picture.width() - regionWidth));
    const int top = qBound(0, mappedY - regionHeight, qMax(0, m_picture.height() - regionHeight));
    return QRect(left, top, regionWidth, regionHeight);
}

void ZyZoomImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(208, 208, 208));
    if (m_picture.isNull())
        return;
    if (!m_zooming) {
        // The fitted rect is stored only here, so targetRect keeps the last unzoomed placement
        // while zooming.
        m_targetRect = fittedRect();
        painter.drawPixmap(m_targetRect, m_picture);
        return;
    }
    // A widget more than twice the picture's size in both directions shows it unscaled at the
    // top-left instead of magnifying it.
    if (width() > 2 * m_picture.width() && height() > 2 * m_picture.height()) {
        painter.drawPixmap(0, 0, m_picture);
        return;
    }
    painter.drawPixmap(rect(), m_picture, zoomSourceRect());
}

void ZyZoomImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The press point is recorded either way; zooming starts only if it is allowed.
        m_zooming = m_zoomAllowed;
        m_zoomPoint = event->position().toPoint();
        setCursor(Qt::CrossCursor);
        update();
    }
    QLabel::mousePressEvent(event);
}

void ZyZoomImage::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves with no button held; they are ignored unless zooming.
    if (!m_zooming)
        return;
    m_zoomPoint = event->position().toPoint();
    update();
    event->accept();
}

void ZyZoomImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Any left-button release ends the zoom.
        m_zooming = false;
        setCursor(Qt::ArrowCursor);
        update();
    }
    QLabel::mouseReleaseEvent(event);
}

void ZyZoomImage::contextMenuEvent(QContextMenuEvent *event)
{
    // Without permission to save, no menu is shown at all.
    if (!m_saveAllowed)
        return;
    QMenu menu(this);
    menu.addAction(tr("Save image..."), this, &ZyZoomImage::onSaveImage);
    menu.exec(event->globalPos());
}

void ZyZoomImage::onSaveImage()
{
    const QString path =
        ZyDialogs::getSaveFileName(this, "ZyZoomImageSaveImage", tr("Save"), tr("JPEG Image (*.jpg)"), QString());
    if (path.isEmpty())
        return;
    // Stores the chosen folder under "Image_LastSaved".
    QSettings().setValue("Image_LastSaved", path.left(path.lastIndexOf('/')));
    // The format the name's extension names, else the one the dialog offers.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // "shot.PNG" gives "png", which is kept if the writer supports it; an unknown or missing
    // extension saves as JPEG.
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "jpg";
    ZyFileWriter::write(this, path,
                        [this, &format](QIODevice &device) { return m_picture.save(&device, format.constData()); },
                        {tr("Error"), tr("Unable to open file for writing")});
}
