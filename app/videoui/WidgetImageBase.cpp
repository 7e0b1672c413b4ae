// What the software and the OpenGL frame views share: the picture with its time and recognition
// messages, the overlays drawn over it, and the mouse's rubber band, grid drag, loupe and editing
// of the area of interest.
#include "WidgetImageBase.h"

#include "AppSettings.h"
#include "Model.h"
#include "PXRPrivateToolBox.h"
#include "VideoFrame.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <climits>
#include <cstdlib>

namespace {

// Half the length of each cross arm and the radius of the circle drawn on every area-of-interest
// point, in widget pixels.
constexpr int PointMarkRadius = 10;
constexpr int RecognitionBoxWidth = 250;
constexpr int InformationBoxHeight = 26;
constexpr int FrameTimeBoxWidth = 156;
constexpr int RubberBandFontSize = 16;
constexpr int RubberBandLabelGap = 20;
constexpr int RubberBandLabelShift = 71;
const QColor ZoneColour(255, 0, 0);

// Decodes an attribute as UTF-8, for the readable texts (plate, context, vehicle type, class);
// numberText decodes the numeric ones as Latin-1.
QString attributeText(PXRMsgElement *element, const char *name)
{
    return QString::fromUtf8(PXRMsgElementAttributeValue(element, name));
}

QString numberText(PXRMsgElement *element, const char *name)
{
    return QString::fromLatin1(PXRMsgElementAttributeValue(element, name));
}

// Lower-cased name of the message's first element; overlayTexts compares it with "classification",
// "dgpr" and "anpr" to choose the wording.
QString rootName(PXRMsg *message)
{
    return QString::fromLatin1(PXRMsgElementName(PXRMsgChild(message))).toLower();
}

// "85% - 120x30": the plate's size in camera pixels and the reading's reliability.
QString plateLine(PXRMsg *decision, PXRMsgElement *element)
{
    return QStringLiteral("%3% - %1x%2")
        .arg(QString::number(Model::scaleCoordinate(decision, "width", true)),
             QString::number(Model::scaleCoordinate(decision, "height", false)), numberText(element, "reliability"));
}

// Space kept free on each side of an information box's text, so the text may use the box width
// minus twice this.
const int kInformationPadding = 4;
const int kSmallestInformationPixels = 8;

QFont informationFont(int pixelSize)
{
    // The boxes are sized for that family; the fall-backs are the narrow ones Linux usually has.
    QFont font;
    font.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

WidgetImageBase::WidgetImageBase()
{
    resetState();
}

WidgetImageBase::~WidgetImageBase() = default;

// A frame whose image is null keeps the previous picture on screen, but its time and both messages
// still replace the old ones.
void WidgetImageBase::setFrame(const VideoFrame &frame, PXRMsg *decision, PXRMsg *speed)
{
    m_noPicture = false;
    m_cameraId = frame.cameraId;
    const QImage picture = frame.image();
    if (!picture.isNull()) {
        m_picture = picture;
        m_pictureSize = QSize(frame.fullWidth(), frame.fullHeight());
        m_source = frame.source;
        // The cached full-size picture belongs to the previous frame; clearing it makes
        // fullPicture rebuild it from the new source when next asked.
        m_fullPicture = QImage();
    }
    m_time = frame.time;
    m_decision = SharedMsg(decision);
    m_speed = SharedMsg(speed);
    repaint();
}

void WidgetImageBase::setImage(const QString &cameraId, const QImage &image)
{
    m_noPicture = false;
    m_cameraId = cameraId;
    // A deep copy, so later changes to the caller's image cannot alter the shown picture.
    m_picture = image.copy();
    m_pictureSize = m_picture.size();
    // Without a source, fullPicture returns this picture as it is.
    m_source.reset();
    m_fullPicture = QImage();
    repaint();
}

QImage WidgetImageBase::image() const
{
    return fullPicture();
}

// When the stored picture is smaller than the full size and a source exists, builds the full-size
// image once and keeps it in m_fullPicture until setFrame or setImage clears it; the loupe draws
// from it.
const QImage &WidgetImageBase::fullPicture() const
{
    if (!m_source || m_picture.size() == m_pictureSize)
        return m_picture;
    if (m_fullPicture.isNull()) {
        VideoFrame frame;
        frame.source = m_source;
        frame.sourceWidth = m_pictureSize.width();
        frame.sourceHeight = m_pictureSize.height();
        m_fullPicture = frame.fullImage();
    }
    return m_fullPicture;
}

// The view's size in device pixels: a view 800 wide at a ratio of 1.5 gives 1200.
QSize WidgetImageBase::displayBox() const
{
    const QWidget *view = const_cast<WidgetImageBase *>(this)->widget();
    const qreal ratio = view->devicePixelRatioF();
    return QSize(qRound(view->width() * ratio), qRound(view->height() * ratio));
}

void WidgetImageBase::reset()
{
    resetState();
    repaint();
}

void WidgetImageBase::clearPicture()
{
    m_noPicture = true;
    m_showFrameTime = false;
    releaseMessages();
    repaint();
}

void WidgetImageBase::setEmptyText(const QString &text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    repaint();
}

void WidgetImageBase::resetState()
{
    // Grid and covering-zone display come back to the saved settings; every other mouse and
    // overlay state returns to its idle value.
    const AppSettings settings;
    m_noPicture = true;
    m_showFrameTime = false;
    releaseMessages();
    m_displayGrid = settings.displayGrid();
    m_displayCoveringZone = settings.displayCoveringZone();
    m_gridDragging = false;
    m_gridOffset = QPoint();
    m_rubberBandActive = false;
    m_rubberBand = RubberBand();
    m_loupeActive = false;
    m_coveringZoneWidth = 0;
    m_coveringZoneRight = false;
    m_displayAreaOfInterest = true;
    m_polygonEditable = false;
    m_area.reset();
}

void WidgetImageBase::repaint()
{
    widget()->update();
}

void WidgetImageBase::releaseMessages()
{
    m_decision = SharedMsg();
    m_speed = SharedMsg();
}

// Does not repaint: the new zone shows at the next paint.
void WidgetImageBase::setCoveringZone(int width, bool right)
{
    m_coveringZoneWidth = width;
    m_coveringZoneRight = right;
}

void WidgetImageBase::setDisplayCoveringZone(bool display)
{
    m_displayCoveringZone = display;
    repaint();
}

void WidgetImageBase::setDisplayGrid(bool display)
{
    m_displayGrid = display;
    repaint();
}

void WidgetImageBase::setDisplayAreaOfInterest(bool display)
{
    m_displayAreaOfInterest = display;
    repaint();
}

void WidgetImageBase::setShowFrameTime(bool show)
{
    m_showFrameTime = show;
    repaint();
}

// The points are handed on with the camera size, so they are taken as camera pixels; does not
// repaint.
void WidgetImageBase::setPolygon(bool enabled, bool excluding, const QVector<QPoint> &points, bool rectangle)
{
    m_area.set(enabled, excluding, points, rectangle, cameraSize());
}

// Converts the rubber band from widget pixels to picture pixels. With a picture 1920 wide shown
// 960 wide at x 10, a band starting at x 110 and 50 wide gives x 200, width 100. Empty until a
// paint has placed the picture; the band stays set after release, so it can be read then.
QRect WidgetImageBase::selectionRect() const
{
    if (!geometryReady())
        return QRect();
    const double scaleX = double(m_pictureSize.width()) / m_pictureRect.width();
    const double scaleY = double(m_pictureSize.height()) / m_pictureRect.height();
    return QRect(qRound(scaleX * std::abs(m_rubberBand.x - m_pictureRect.x())),
                 qRound(scaleY * std::abs(m_rubberBand.y - m_pictureRect.y())),
                 qRound(scaleX * std::abs(m_rubberBand.width)), qRound(scaleY * std::abs(m_rubberBand.height)));
}

QRect WidgetImageBase::fitPicture(const QSize &picture, const QSize &widget)
{
    if (picture.isEmpty() || widget.isEmpty())
        return QRect();
    // Aspect ratio of width to height; 720x288 gives 2.5, halved to 1.25 below.
    double ratio = double(picture.width()) / picture.height();
    // Such pictures hold one field of the frame: shown at double height.
    if (picture == QSize(720, 288))
        ratio /= 2;
    int width = 0;
    int height = 0;
    PXRPToolFitSize(ratio, widget.width(), widget.height(), &width, &height);
    // Whatever size the fitting tool writes is centred in the widget, leaving equal bars on both
    // sides.
    return QRect((widget.width() - width) / 2, (widget.height() - height) / 2, width, height);
}

// Positions of the lines that cut a length into eighths, moved by the drag offset. For length 800
// the step is 100: offset 0 gives start+100 to start+700 (7 lines); offset 30 gives start+30 to
// start+730; offset -30 gives a remainder of -30, so the first line is start+70. A length under 4
// rounds to a step of 0 and gives none.
QList<int> WidgetImageBase::gridLines(int start, int length, int offset)
{
    QList<int> lines;
    const int step = qRound(length * 0.125);
    if (step < 1)
        return lines;
    const int shift = offset % step;
    const int last = start + length - 1;
    for (int at = start + shift + (shift < 1 ? step : 0); at < last; at += step)
        lines.append(at);
    return lines;
}

QSize WidgetImageBase::cameraSize() const
{
    if (m_cameraId.isEmpty())
        return QSize(DefaultCameraWidth, DefaultCameraHeight);
    int width = 0;
    int height = 0;
    Model::instance()->cameraSize(m_cameraId, &width, &height);
    // Every conversion divides by it: a size the sensor gave as 0 must not reach them.
    if (width <= 0 || height <= 0)
        return QSize(DefaultCameraWidth, DefaultCameraHeight);
    return QSize(width, height);
}

// The zone width is given in camera pixels and scaled to the shown picture: 480 of 1920 camera
// pixels over a 960-pixel picture gives 240. The product is taken in 64 bits.
QRect WidgetImageBase::coveringZoneRect() const
{
    if (!m_displayCoveringZone || m_coveringZoneWidth <= 0 || m_pictureRect.isEmpty())
        return QRect();
    const int width = int(qint64(m_pictureRect.width()) * m_coveringZoneWidth / cameraSize().width());
    const int left = m_coveringZoneRight ? m_pictureRect.right() - width : m_pictureRect.left();
    return QRect(left, m_pictureRect.top(), width, m_pictureRect.height());
}

// Picks the part of the full picture the loupe blows up to the shown rectangle. When the picture
// is under half the shown size on either axis, the whole picture is used. Otherwise, with
// 1920x1080 shown at 960x540, the source is 480x270, a magnification of 2, and it is kept inside
// the picture by the clamps below.
QRect WidgetImageBase::loupeSource() const
{
    const QRect whole(QPoint(0, 0), m_pictureSize);
    const QRect &shown = m_pictureRect;
    if (shown.isEmpty() || 2 * whole.width() < shown.width() || 2 * whole.height() < shown.height())
        return whole;
    const int x = int(qint64(whole.width()) * (m_loupePos.x() - shown.x()) / shown.width());
    const int y = int(qint64(whole.height()) * (m_loupePos.y() - shown.y()) / shown.height());
    QRect source(x - shown.width() / 2, y - shown.height() / 2, shown.width() / 2, shown.height() / 2);
    source.moveLeft(qBound(0, source.left(), whole.width() - source.width()));
    source.moveTop(qBound(0, source.top(), whole.height() - source.height()));
    return source;
}

// The two recognition lines: class and reliability for a classification, plate and plate line for
// dgpr and anpr, with the speed appended for anpr when a speed message is present. An anpr
// decision without a plate gives only a second line, "Decision"; any other root or a message
// without a decision element gives none.
WidgetImageBase::OverlayTexts WidgetImageBase::overlayTexts() const
{
    PXRMsg *decision = m_decision.get();
    PXRMsgElement *element = PXRMsgElementFirstChild(PXRMsgChild(decision), "decision");
    if (!element)
        return {};
    const QString name = rootName(decision);
    if (name == QLatin1String("classification"))
        return {QCoreApplication::translate("WidgetImageBase", "class %1 (%2)")
                    .arg(attributeText(element, "classNumber"), attributeText(element, "vehicleType")),
                QStringLiteral("%1%").arg(numberText(element, "reliability"))};
    if (name == QLatin1String("dgpr"))
        return {attributeText(element, "plate"), plateLine(decision, element)};
    if (name != QLatin1String("anpr"))
        return {};
    const QString plate = attributeText(element, "plate");
    if (plate.isEmpty())
        return {QString(), QCoreApplication::translate("WidgetImageBase", "Decision")};
    const QString context = attributeText(element, "context");
    OverlayTexts texts{context.isEmpty() ? plate : QStringLiteral("%1 (%2)").arg(plate, context),
                       plateLine(decision, element)};
    PXRMsgElement *speed = PXRMsgElementFirstChild(PXRMsgChild(m_speed.get()), "speed");
    if (speed)
        texts.second = QStringLiteral("%1 - %2 km/h").arg(texts.second, numberText(speed, "instantSpeed_km_h"));
    return texts;
}

// Band size in camera pixels: a band 100 wide over a 960-pixel picture of a 1920-pixel camera
// reads 200.
QString WidgetImageBase::rubberBandText() const
{
    if (m_pictureRect.isEmpty())
        return QString();
    const QSize camera = cameraSize();
    return QStringLiteral("%1x%2")
        .arg(qRound(double(std::abs(m_rubberBand.width)) * camera.width() / m_pictureRect.width()))
        .arg(qRound(double(std::abs(m_rubberBand.height)) * camera.height() / m_pictureRect.height()));
}

// Every conversion between cursor and picture divides by these sizes, so mouse handlers check this
// before using them.
bool WidgetImageBase::geometryReady() const
{
    return !m_noPicture && !m_pictureSize.isEmpty() && !m_pictureRect.isEmpty();
}

// Camera pixels to picture pixels, then to the widget: with a camera 1920 wide, a picture 960 wide
// shown 480 wide at left 10, camera x 1000 becomes picture x 500, then widget x 260.
QPoint WidgetImageBase::toWidget(const QPoint &camera) const
{
    const QSize cam = cameraSize();
    const qint64 pictureX = qint64(camera.x()) * m_pictureSize.width() / cam.width();
    const qint64 pictureY = qint64(camera.y()) * m_pictureSize.height() / cam.height();
    return QPoint(int(m_pictureRect.left() + pictureX * m_pictureRect.width() / m_pictureSize.width()),
                  int(m_pictureRect.top() + pictureY * m_pictureRect.height() / m_pictureSize.height()));
}

void WidgetImageBase::paintView(QPainter &painter)
{
    QWidget *view = widget();
    // The picture rectangle is recomputed on every paint and is what the mouse handlers convert
    // with, so they see the layout of the last paint.
    m_pictureRect = m_noPicture || m_picture.isNull() ? QRect() : fitPicture(m_pictureSize, view->size());
    // The view paints every pixel itself: black only where the picture leaves room.
    for (const QRect &bar : QRegion(view->rect()).subtracted(m_pictureRect))
        painter.fillRect(bar, Qt::black);
    if (m_pictureRect.isEmpty()) {
        paintEmptyText(painter);
        return;
    }
    // The loupe replaces the whole view: no overlay is drawn while the middle button is held.
    if (m_loupeActive) {
        painter.drawImage(m_pictureRect, fullPicture(), loupeSource());
        return;
    }
    // Overlays are drawn in this order, so each later one lies over the earlier ones.
    painter.drawImage(m_pictureRect, m_picture);
    paintCoveringZone(painter);
    paintAreaOfInterest(painter);
    paintGrid(painter);
    paintRubberBand(painter);
    paintRecognition(painter);
    paintFrameTime(painter);
}

void WidgetImageBase::paintCoveringZone(QPainter &painter)
{
    const QRect zone = coveringZoneRect();
    if (zone.isNull())
        return;
    painter.setPen(Qt::yellow);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(zone);
}

void WidgetImageBase::paintAreaOfInterest(QPainter &painter)
{
    // Each point is drawn as a cross in a circle, then the zone is shaded.
    const QVector<QPoint> points = m_area.polygon();
    if (!m_displayAreaOfInterest || !m_area.enabled() || points.isEmpty())
        return;
    QPolygonF zone;
    for (const QPoint &point : points)
        zone.append(QPointF(toWidget(point)));
    QColor pen = ZoneColour;
    pen.setAlpha(180);
    painter.setPen(QPen(pen, 2));
    painter.setBrush(Qt::NoBrush);
    for (const QPointF &at : zone) {
        painter.drawLine(QPointF(at.x() - PointMarkRadius, at.y()), QPointF(at.x() + PointMarkRadius, at.y()));
        painter.drawLine(QPointF(at.x(), at.y() - PointMarkRadius), QPointF(at.x(), at.y() + PointMarkRadius));
        painter.drawEllipse(at, PointMarkRadius, PointMarkRadius);
    }
    // An inclusion zone shades the picture around it: the picture's outline and the zone, odd-even.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Only an inclusion zone adds the picture outline: with odd-even filling the area between
    // outline and zone is shaded, while an excluding zone shades the zone itself.
    if (!m_area.excluding())
        path.addPolygon(QPolygonF(QRectF(m_pictureRect)));
    path.addPolygon(zone);
    path.closeSubpath();
    QColor fill = ZoneColour;
    fill.setAlpha(50);
    painter.fillPath(path, fill);
}

void WidgetImageBase::paintGrid(QPainter &painter)
{
    if (!m_displayGrid)
        return;
    painter.setPen(QPen(Qt::blue, 1));
    const QRect &r = m_pictureRect;
    for (int x : gridLines(r.left(), r.width(), m_gridOffset.x()))
        painter.drawLine(x, r.top(), x, r.bottom());
    for (int y : gridLines(r.top(), r.height(), m_gridOffset.y()))
        painter.drawLine(r.left(), y, r.right(), y);
}

void WidgetImageBase::paintRubberBand(QPainter &painter)
{
    if (!m_rubberBandActive)
        return;
    const RubberBand &band = m_rubberBand;
    const QString text = rubberBandText();
    // The font change stays on the painter, so the boxes drawn after it set their own fonts.
    QFont font = painter.font();
    font.setPixelSize(RubberBandFontSize);
    painter.setFont(font);
    const QRect textBox =
        painter.fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    // The label sits above the band's start; a band drawn leftwards or upwards moves it to the
    // band's top-left corner, and one that would leave the top is moved below the band.
    QRect label(band.x, band.y - RubberBandLabelGap, textBox.width() + 2, textBox.height() + 2);
    if (band.height < 0)
        label.translate(0, band.height);
    if (band.width < 0)
        label.translate(band.width, 0);
    if (label.top() < 0)
        label.translate(0, std::abs(band.height) + RubberBandLabelGap);
    const int widgetWidth = widget()->width();
    // Past the right edge, the label's left side is pulled in to a fixed distance from the view's
    // right side.
    if (label.right() > widgetWidth - 1)
        label.setLeft(widgetWidth - RubberBandLabelShift);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::NoBrush);
    // Normalized because width and height are negative when the band is dragged up or left of its
    // start.
    painter.drawRect(QRect(QPoint(band.x, band.y), QPoint(band.x + band.width, band.y + band.height)).normalized());
    painter.fillRect(label, Qt::red);
    painter.setPen(Qt::black);
    painter.drawText(label, Qt::AlignCenter, text);
}

void WidgetImageBase::paintRecognition(QPainter &painter)
{
    if (!m_decision)
        return;
    const OverlayTexts texts = overlayTexts();
    // Both recognition boxes sit at the top right, one under the other; a line left empty leaves
    // its box undrawn.
    const int left = widget()->width() - RecognitionBoxWidth;
    if (!texts.first.isEmpty())
        paintInformationBox(painter, QRect(left, 0, RecognitionBoxWidth, InformationBoxHeight), texts.first, true);
    if (!texts.second.isEmpty())
        paintInformationBox(painter, QRect(left, InformationBoxHeight, RecognitionBoxWidth, InformationBoxHeight),
                            texts.second, true);
}

void WidgetImageBase::paintFrameTime(QPainter &painter)
{
    if (!m_showFrameTime)
        return;
    const QWidget *view = widget();
    const QRect box(view->width() - FrameTimeBoxWidth, view->height() - InformationBoxHeight, FrameTimeBoxWidth,
                    InformationBoxHeight);
    // The frame time is shown in local time with milliseconds, at the bottom right, left-aligned.
    paintInformationBox(painter, box, m_time.toLocalTime().toString(QStringLiteral("hh:mm:ss.zzz")), false);
}

void WidgetImageBase::paintEmptyText(QPainter &painter)
{
    if (m_emptyText.isEmpty())
        return;
    const QWidget *view = widget();
    const QRect box(0, (view->height() - InformationBoxHeight) / 2, view->width(), InformationBoxHeight);
    paintInformationBox(painter, box, m_emptyText, true);
}

// The font starts 4 pixels below the box height (22 for a box 26 high) and shrinks one pixel at a
// time, stopping at 8 even if the text still does not fit.
void WidgetImageBase::paintInformationBox(QPainter &painter, const QRect &box, const QString &text, bool centred)
{
    painter.fillRect(box, Qt::black);
    painter.setPen(Qt::white);
    // A box narrower than its text (a small view, a long translation) gets a smaller font: a text
    // cut on both sides cannot be read.
    QFont font = informationFont(box.height() - 4);
    const int room = box.width() - 2 * kInformationPadding;
    while (font.pixelSize() > kSmallestInformationPixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft), text);
}

void WidgetImageBase::handleMousePress(QMouseEvent *event)
{
    // A view without size has nothing to point at, and the band could not be held inside it.
    if (widget()->size().isEmpty())
        return;
    // Left button: outside polygon editing it starts a band of zero size at the cursor; while
    // editing it picks an area point, converted to widget pixels for the comparison. Right starts
    // a grid drag only while the grid is shown; middle opens the loupe. Other buttons leave the
    // view unrepainted.
    const QPoint cursor = event->position().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        if (!(m_displayAreaOfInterest && m_polygonEditable)) {
            m_rubberBandActive = true;
            m_rubberBand = {cursor.x(), cursor.y(), 0, 0};
        } else if (m_area.enabled() && geometryReady()) {
            m_area.pick(cursor, [this](const QPoint &camera) { return toWidget(camera); });
        }
        break;
    case Qt::RightButton:
        if (m_displayGrid) {
            m_gridDragging = true;
            m_gridDragOrigin = cursor;
        }
        break;
    case Qt::MiddleButton:
        m_loupeActive = true;
        m_loupePos = cursor;
        break;
    default: return;
    }
    repaint();
}

void WidgetImageBase::handleMouseMove(QMouseEvent *event)
{
    if (widget()->size().isEmpty())
        return;
    const QPoint cursor = event->position().toPoint();
    // Moves the point picked at press, clamped into the camera.
    if (m_area.draggedPoint() >= 0 && geometryReady())
        m_area.drag(toCamera(cursor));
    if (m_rubberBandActive) {
        const QWidget *view = widget();
        // The band's corner is kept inside the view, so the band never extends past it.
        m_rubberBand.width = qBound(0, cursor.x(), view->width() - 1) - m_rubberBand.x;
        m_rubberBand.height = qBound(0, cursor.y(), view->height() - 1) - m_rubberBand.y;
    }
    if (m_gridDragging)
        m_gridOffset = cursor - m_gridDragOrigin;
    if (m_loupeActive)
        m_loupePos = cursor;
    repaint();
}

// Cursor to camera pixels directly, clamped to 0..size-1; the inverse of toWidget within rounding.
QPoint WidgetImageBase::toCamera(const QPoint &cursor) const
{
    const QSize camera = cameraSize();
    return QPoint(qBound(0, qRound(double(cursor.x() - m_pictureRect.x()) * camera.width() / m_pictureRect.width()),
                         camera.width() - 1),
                  qBound(0, qRound(double(cursor.y() - m_pictureRect.y()) * camera.height() / m_pictureRect.height()),
                         camera.height() - 1));
}

void WidgetImageBase::handleMouseRelease(QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        // Releasing the left button ends both the point drag and the band, but leaves the band's
        // size in place for selectionRect.
        m_area.release();
        m_rubberBandActive = false;
        break;
    case Qt::RightButton: m_gridDragging = false; break;
    case Qt::MiddleButton: m_loupeActive = false; break;
    default: return;
    }
    repaint();
}

void WidgetImageBase::handleMouseDoubleClick(QMouseEvent *event)
{
    // Only a left double-click, and only when full screen on double-click is on; without a request
    // callback nothing happens.
    if (event->button() != Qt::LeftButton || !m_fullScreenOnDoubleClick)
        return;
    if (m_fullScreenRequest)
        m_fullScreenRequest();
}
