// The configuration tree's camera sections: one per camera with a sub-section per configured
// feature, and the saving of a camera's classification data to a file.
#include "CameraTreeFill.h"

#include "Model.h"
#include "WidgetGeneralSettings.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"
#include "ZyLumatrekTr.h"
#include "ZyTreeWidgetItem.h"

#include <QLabel>
#include <QUrl>

#include <cstdlib>

namespace {

// The leading whole number of the text; 0 for none.
long long wholeNumber(const QString &text)
{
    // strtoll skips leading blanks, reads an optional sign and digits, and stops at the first
    // other character. So "2500x" gives 2500, and "" or "abc" give 0. The Latin-1 copy is a
    // temporary that lives until the call returns.
    return std::strtoll(text.toLatin1().constData(), nullptr, 10);
}

// Every error box of saveClassification comes through here, with the "Error" title and no detail
// text.
void criticalBox(QWidget *parent, const QString &text)
{
    ZyDialogs::critical(parent, CameraTreeFill::tr("Error"), text, QString());
}

// The reading limits shared by the plate and the dangerous-goods panel readers; the panel reader
// has no per-character reliability.
std::vector<TreeFill::Row> ocrLimits(bool withCharacterReliability)
{
    // The list's order is the row order of both OCR sections; index 2 is the only entry the panel
    // reader drops.
    std::vector<TreeFill::Row> limits = {
        {CameraTreeFill::tr("Zoom Plate Width"), "zoomPlateWidth"},
        {CameraTreeFill::tr("Min Reliability"), "minReliability"},
        {CameraTreeFill::tr("Min Reliability for characters"), "minReliabilityForCharacters"},
        {CameraTreeFill::tr("Min char width for static decision"), "minCharWidthStatic"},
        {CameraTreeFill::tr("Min plate width for static decision"), "minPlateWidthStatic8Char"},
        {CameraTreeFill::tr("Min recognitions for static decision"), "minRecognitionStatic"},
        {CameraTreeFill::tr("Min recognitions"), "minRecognition"},
        {CameraTreeFill::tr("Max no plate before decision"), "maxNoPlateBeforeDecision"}};
    // Erasing index 2 removes "Min Reliability for characters", so the panel reader gets the other
    // seven rows in the same order.
    if (!withCharacterReliability)
        limits.erase(limits.begin() + 2);
    return limits;
}

} // namespace

CameraTreeFill::CameraTreeFill(WidgetGeneralSettings &tree) : TreeFill(tree)
{}

// Reached through ConfigTreeFill::fill on a CameraTreeFill made for that call only, so m_cameraId
// and the info index start empty each time. Without a "cameras" element, nothing is added.
void CameraTreeFill::fill(PXRMsgElement *config, PXRMsgElement *infos)
{
    PXRMsgElement *cameras = child(config, "cameras");
    if (cameras == nullptr)
        return;
    // Cameras are counted first because one camera and several are laid out differently. A lone
    // camera becomes a top-level "Camera" section with no synchronise row. Zero or several cameras
    // get a "Cameras" section that holds one section per camera.
    int count = 0;
    forEachChild(cameras, "camera", [&](PXRMsgElement *) { ++count; });
    if (count == 1) {
        PXRMsgElement *only = child(cameras, "camera");
        camera(m_tree.addSection(nullptr, tr("Camera"), only, true), only, infos);
        return;
    }
    // With no camera at all, this branch still runs and leaves a "Cameras" section whose only row
    // is the synchronise one.
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Cameras"), cameras, true, "cameras", false, tr("Edit"));
    row(top, cameras, {tr("Synchronize cameras"), "cameraSynchro", Kind::YesNo});
    // A camera's rows also show the state the information gives of its algorithms.
    const size_t seed = WidgetGeneralSettings::contentDigest(child(infos, "cameras"));
    // Each section is captioned with the model's label for the camera's id. keepEntry gets the
    // section, the element, the camera count and the digest. When it returns true, camera() is
    // skipped and the section's rows stay as they are.
    forEachChild(cameras, "camera", [&](PXRMsgElement *each) {
        ZyTreeWidgetItem *section =
            m_tree.addSection(top, Model::instance()->cameraLabel(text(each, "id")), each, true);
        if (!m_tree.keepEntry(section, each, count, seed))
            camera(section, each, infos);
    });
}

void CameraTreeFill::camera(QTreeWidgetItem *section, PXRMsgElement *camera, PXRMsgElement *infos)
{
    // m_cameraId must be set before any feature call. feature() builds every section tag from it
    // and infoCamera() looks it up, so a stale id would tag this camera's sections with another
    // camera's id. The calls below give the order of the sub-sections.
    m_cameraId = text(camera, "id");
    stream(section, camera);
    stillPicture(section, camera);
    areaOfInterest(section, camera);
    anpr(section, camera);
    speed(section, camera);
    dgpr(section, camera);
    classification(section, camera, infos);
    enslavement(section, camera);
    autoExposure(section, camera);
}

// The tag joins the camera id and the suffix, so id "2" with ":stream" gives "2:stream". Each
// camera's feature sections therefore carry distinct tags, each with an Edit button.
ZyTreeWidgetItem *CameraTreeFill::feature(QTreeWidgetItem *parent, const QString &caption, PXRMsgElement *element,
                                          const char *tagSuffix)
{
    return m_tree.addSection(parent, caption, element, true, m_cameraId + tagSuffix, false, tr("Edit"));
}

// An absent attribute counts as enabled. Removing by caption clears detail rows that an earlier
// fill may have left while the feature was on.
bool CameraTreeFill::enabledRow(QTreeWidgetItem *section, PXRMsgElement *element, const char *attribute,
                                const QStringList &details)
{
    row(section, element, {tr("Enabled"), attribute, Kind::YesNo});
    if (!has(element, attribute) || flag(element, attribute))
        return true;
    for (const QString &caption : details)
        m_tree.removeRow(section, caption);
    return false;
}

// Nothing is added when the attribute is absent. Otherwise the raw token goes through the given
// label function, e.g. &ZyLumatrekTr::sideLabel, and the row stays bound to that attribute.
void CameraTreeFill::labelRow(QTreeWidgetItem *section, PXRMsgElement *element, const QString &caption,
                              const char *attribute, Label label)
{
    if (has(element, attribute))
        m_tree.addProperty(section, caption, label(PXRMsgElementAttributeValue(element, attribute)), element, attribute,
                           true);
}

// A width of "320" and a height of "80" give "320x80". The row is bound to the width attribute
// only, and with either attribute missing no row is added.
void CameraTreeFill::sizeRow(QTreeWidgetItem *section, PXRMsgElement *element, const QString &caption,
                             const char *width, const char *height)
{
    if (has(element, width) && has(element, height))
        m_tree.addProperty(section, caption, QString("%1x%2").arg(text(element, width), text(element, height)), element,
                           width, true);
}

void CameraTreeFill::stream(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *stream = child(camera, "stream");
    if (stream == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Video stream"), stream, ":stream");
    // The six captions removed when streaming is off are the same ones added below, so no detail
    // row outlives a switch-off.
    if (!enabledRow(top, stream, "enabled",
                    {tr("Codec"), tr("Image size"), tr("Framerate"), tr("Quality"), tr("Bitrate"), tr("GOP")}))
        return;
    rows(top, stream,
         {{tr("Codec"), "codec"},
          {tr("Image size"), "size"},
          {tr("Framerate"), "fps", Kind::Format, tr("%1 frames/s")},
          {tr("Quality"), "quality", Kind::Format, tr("%1")}});
    // Bitrate is read as a whole number and divided by 1000 with integer division. So "2048000"
    // shows "2048 kb/s", "1500" shows "1 kb/s", and text that does not start with digits shows "0
    // kb/s".
    if (has(stream, "bitrate"))
        m_tree.addProperty(top, tr("Bitrate"), tr("%1 kb/s").arg(wholeNumber(text(stream, "bitrate")) / 1000), stream,
                           "bitrate", true);
    row(top, stream, {tr("GOP"), "gop"});
}

void CameraTreeFill::stillPicture(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *still = child(camera, "stillPicture");
    if (still == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Still picture"), still, ":stillPicture");
    // When the still picture is off, its size, quality and plate-cropped rows are removed and
    // nothing more is added.
    if (!enabledRow(top, still, "enabled", {tr("Image size"), tr("Quality"), tr("Plate cropped")}))
        return;
    rows(top, still, {{tr("Image size"), "size"}, {tr("Quality"), "quality", Kind::Format, tr("%1")}});
    labelRow(top, still, tr("Plate cropped"), "plateCropped", &ZyLumatrekTr::imageSizeLabel);
}

void CameraTreeFill::areaOfInterest(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *area = child(camera, "areaOfInterest");
    if (area == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Area of interest"), area, ":areaOfInterest2");
    // The Type row needs both the feature on and an "excludingZone" attribute. A true flag reads
    // "Exclusive" and a false one "Inclusive", bound to that attribute.
    if (!enabledRow(top, area, "enabled", {tr("Type")}) || !has(area, "excludingZone"))
        return;
    m_tree.addProperty(top, tr("Type"), flag(area, "excludingZone") ? tr("Exclusive") : tr("Inclusive"), area,
                       "excludingZone", true);
}

void CameraTreeFill::anpr(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *anpr = child(camera, "anpr");
    if (anpr == nullptr)
        return;
    // ANPR has no Enabled row. Its rows come in the listed order, with Direction placed between
    // the two groups.
    ZyTreeWidgetItem *top = feature(section, tr("ANPR"), anpr, ":anpr");
    rows(top, anpr,
         {{tr("Context"), "context"},
          {tr("2 lines plates"), "squarePlates", Kind::YesNo},
          {tr("Trailer plates"), "trailerPlates", Kind::YesNo},
          {tr("Multiple plates reading"), "multiPlate", Kind::YesNo},
          {tr("Counting"), "counting", Kind::YesNo},
          {tr("Vehicle detection"), "vehicleDetection", Kind::YesNo}});
    labelRow(top, anpr, tr("Direction"), "direction", &ZyLumatrekTr::sideLabel);
    rows(top, anpr,
         {{tr("Duplicate filter"), "duplicateFilter", Kind::OnOff},
          {tr("Detects focus automatically"), "focusAuto", Kind::OnOff},
          {tr("Plate position"), "platePosition"},
          {tr("Recognition storage"), "recognitionStorage", Kind::OnOff}});
    // When reemitDecision is set, the row shows the timeout, so "500" gives "500 ms". When it is
    // clear, the row shows the off label. When it is absent, there is no row.
    if (has(anpr, "reemitDecision")) {
        const QString reemit = flag(anpr, "reemitDecision") ? tr("%1 ms").arg(text(anpr, "reemitDecisionTimeout"))
                                                            : ZyLumatrekTr::onOffLabel(0);
        m_tree.addProperty(top, tr("Reemit decisions"), reemit, anpr, "reemitDecision", true);
    }

    if (PXRMsgElement *serial = child(anpr, "serial")) {
        ZyTreeWidgetItem *output = feature(top, tr("Serial output"), serial, ":anprserial");
        // One row for both attributes: the newer "export" wins.
        labelRow(output, serial, tr("Export mode"), "rs232Export", &ZyLumatrekTr::simpleAdvancedLabel);
        labelRow(output, serial, tr("Export mode"), "export", &ZyLumatrekTr::simpleAdvancedLabel);
    }
    // OCR, Trigger and AVAR are nested under the ANPR section in this order, each with its own
    // ":anpr…" tag suffix.
    anprOcr(top, anpr);
    if (PXRMsgElement *trigger = child(anpr, "trigger"))
        rows(feature(top, tr("Trigger"), trigger, ":anprtrigger"), trigger,
             {{tr("Reliability threshold"), "reliabilityThreshold"},
              {tr("Timeout after EndPlate"), "endPlateTimeout_ms", Kind::Format, tr("%1 ms")},
              {tr("Activate on IO In"), "activateOnIOIn", Kind::YesNo},
              {tr("IO in pulse mode"), "triggerIOPulseMode"},
              {tr("Timeout for IO triggers"), "triggerIOTimeout", Kind::Format, tr("%1 ms")}});
    avar(top, anpr);
}

void CameraTreeFill::anprOcr(QTreeWidgetItem *section, PXRMsgElement *anpr)
{
    PXRMsgElement *ocr = child(anpr, "ocr");
    if (ocr == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("OCR"), ocr, ":anprocr");
    sizeRow(top, ocr, tr("Max Plate Size"), "maxPlateWidth", "maxPlateHeight");
    sizeRow(top, ocr, tr("Min Plate Size"), "minPlateWidth", "minPlateHeight");
    // ocrLimits(true) keeps all eight limit rows, character reliability included, after the two
    // size rows.
    rows(top, ocr, ocrLimits(true));
}

void CameraTreeFill::avar(QTreeWidgetItem *section, PXRMsgElement *anpr)
{
    PXRMsgElement *avar = child(anpr, "avar");
    if (avar == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("AVAR"), avar, ":anpravar");
    row(top, avar, {tr("Enabled"), "enabled", Kind::YesNo});
    // When AVAR is off, the sensor row a previous fill may have added is removed. Only the Enabled
    // row stays.
    if (!flag(avar, "enabled")) {
        m_tree.removeRow(top, tr("Secondary sensor"));
        return;
    }
    // Only the first sensor, sensors/sensor0, is shown. Its row needs address, port and the
    // secured flag together, e.g. "host:8443 (secured)", and it is bound to the address.
    PXRMsgElement *sensor = ConfigNode(avar).path({"sensors", "sensor0"}).get();
    if (!has(sensor, "address") || !has(sensor, "port") || !has(sensor, "useSecuredConnection"))
        return;
    const QString secured = flag(sensor, "useSecuredConnection") ? tr("secured") : tr("not secured");
    m_tree.addProperty(top, tr("Secondary sensor"),
                       QString("%1:%2 (%3)").arg(text(sensor, "address"), text(sensor, "port"), secured), sensor,
                       "address", true);
}

void CameraTreeFill::speed(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *speed = child(camera, "speed");
    if (speed == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Speed"), speed, ":speed");
    // A measure of 0 is one the installer has not given yet.
    const auto measure = [&](const QString &caption, const char *attribute, const char *unit, bool whole) {
        if (!has(speed, attribute))
            return;
        const QString value = text(speed, attribute);
        // Centimetre measures are tested with wholeNumber and the angle with strtod. So "0.0"
        // counts as unset and "12.5" shows "12.5 °". An unset measure still gets its row, but with
        // empty text.
        const bool unset = whole ? wholeNumber(value) == 0 : std::strtod(value.toLatin1().constData(), nullptr) == 0;
        m_tree.addProperty(top, caption, unset ? QString() : QString("%1 %2").arg(value, unit), speed, attribute, true);
    };
    measure(tr("Field of view"), "fieldOfView_cm", "cm", true);
    measure(tr("Installation height"), "installationHeight_cm", "cm", true);
    measure(tr("Installation angle"), "installationAngle_degrees", "\u00b0", false);
    measure(tr("Field of view"), "fieldOfViewY_cm", "cm", true);
    labelRow(top, speed, tr("Installation context"), "installationContext", &ZyLumatrekTr::mountingLabel);

    // For "gantry", the lateral captions are removed and the height and angle rows come from the
    // gantry child. For "lateral", it is the reverse. Any other context leaves the rows as added
    // above.
    const char *context = PXRMsgElementAttributeValue(speed, "installationContext");
    if (PXRMsgStringEqual(context, "gantry")) {
        m_tree.removeRow(top, tr("Field of view width"));
        m_tree.removeRow(top, tr("Field of view height"));
        rows(top, child(speed, "gantry"),
             {{tr("Installation height"), "installationHeight_cm", Kind::Format, "%1 cm"},
              {tr("Installation angle"), "installationAngle_degrees", Kind::Format, "%1 \u00b0"}});
    } else if (PXRMsgStringEqual(context, "lateral")) {
        m_tree.removeRow(top, tr("Installation height"));
        m_tree.removeRow(top, tr("Installation angle"));
        rows(top, child(speed, "lateral"),
             {{tr("Field of view width"), "fieldOfViewX_cm", Kind::Format, "%1 cm"},
              {tr("Field of view height"), "fieldOfViewY_cm", Kind::Format, "%1 cm"}});
    }
}

void CameraTreeFill::dgpr(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *dgpr = child(camera, "dgpr");
    if (dgpr == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("DGPR"), dgpr, ":dgpr");
    labelRow(top, dgpr, tr("Direction"), "direction", &ZyLumatrekTr::sideLabel);
    rows(top, dgpr,
         {{tr("Empty plates detection"), "emptyPlatesDetection", Kind::OnOff},
          {tr("Installation"), "installation"},
          {tr("Empty plates detection ratio"), "emptyPlatesDetectionRatio"},
          {tr("Recognition storage"), "recognitionStorage", Kind::OnOff}});
    if (PXRMsgElement *serial = child(dgpr, "serial")) {
        ZyTreeWidgetItem *output = feature(top, tr("Serial output"), serial, ":dgprserial");
        // Unlike in ANPR, the two serial attributes have different captions here, so both rows can
        // appear.
        labelRow(output, serial, tr("Export on RS232"), "rs232Export", &ZyLumatrekTr::simpleAdvancedLabel);
        labelRow(output, serial, tr("Export mode"), "export", &ZyLumatrekTr::simpleAdvancedLabel);
    }
    dgprOcr(top, dgpr);
    if (PXRMsgElement *trigger = child(dgpr, "trigger"))
        rows(feature(top, tr("Trigger"), trigger, ":dgprtrigger"), trigger,
             {{tr("Reliability threshold"), "reliabilityThreshold"},
              {tr("Timeout after EndPlate"), "endPlateTimeout_ms", Kind::Format, tr("%1 ms")}});
}

void CameraTreeFill::dgprOcr(QTreeWidgetItem *section, PXRMsgElement *dgpr)
{
    PXRMsgElement *ocr = child(dgpr, "ocr");
    if (ocr == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("OCR"), ocr, ":dgprocr");
    // Panels may be limited in one dimension only.
    const auto limit = [&](const QString &size, const QString &height, const QString &width, const char *widthAttribute,
                           const char *heightAttribute) {
        // Both limits present give one "WxH" row, and only a height gives a height row. Every
        // other case falls to the width row.
        if (has(ocr, widthAttribute) && has(ocr, heightAttribute))
            sizeRow(top, ocr, size, widthAttribute, heightAttribute);
        else if (has(ocr, heightAttribute))
            row(top, ocr, {height, heightAttribute});
        else
            row(top, ocr, {width, widthAttribute});
    };
    limit(tr("Max Plate Size"), tr("Max Plate height"), tr("Max Plate width"), "maxPlateWidth", "maxPlateHeight");
    limit(tr("Min Plate Size"), tr("Min Plate height"), tr("Min Plate width"), "minPlateWidth", "minPlateHeight");
    // ocrLimits(false) gives seven rows, without the per-character reliability.
    rows(top, ocr, ocrLimits(false));
}

void CameraTreeFill::classification(QTreeWidgetItem *section, PXRMsgElement *camera, PXRMsgElement *infos)
{
    PXRMsgElement *classification = child(camera, "classification");
    if (classification == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Classification"), classification, ":classification");
    PXRMsgElement *data = child(classification, "data");
    // The Configuration row starts with a single space so the item exists before a label widget
    // goes into column 1. Its element is the data, which may be null.
    ZyTreeWidgetItem *configuration = m_tree.addProperty(top, tr("Configuration"), " ", data, nullptr, true);
    // Data counts as loaded only when the element exists and its content size is above zero.
    if (data != nullptr && PXRMsgElementContentSize(data) > 0) {
        // A label left by an earlier fill is reused, so each row keeps one link and one
        // connection.
        auto *link = qobject_cast<QLabel *>(m_tree.itemWidget(configuration, 1));
        if (link == nullptr) {
            link = new QLabel(&m_tree);
            link->setTextFormat(Qt::RichText);
            WidgetGeneralSettings *tree = &m_tree;
            // The lambda captures the tree pointer rather than this. A CameraTreeFill lives only
            // for one fill call (ConfigTreeFill::fill makes it on the spot), while the label and
            // its signal outlive it. The href is decoded back to the plain id before the slot gets
            // it.
            QObject::connect(link, &QLabel::linkActivated, tree, [tree](const QString &href) {
                tree->on_labelClassifSave_activated(QUrl::fromPercentEncoding(href.toLatin1()));
            });
            m_tree.setItemWidget(configuration, 1, link);
        }
        // The id travels percent-encoded: nothing of it can close the attribute.
        const QString href = QString::fromLatin1(QUrl::toPercentEncoding(m_cameraId));
        // For example, the id a'b is written as a%27b, so the quote cannot end the href attribute
        // early.
        link->setText(tr("Loaded - <a href='%1'>Save</a>").arg(href));
    } else {
        // The tree deletes the link from the event loop, after any signal of it has returned.
        m_tree.removeItemWidget(configuration, 1);
        m_tree.addProperty(top, tr("Configuration"), tr("NOT loaded"), data, nullptr, true);
    }

    // Status comes from the information, not the configuration: enabledAlgorithms/classification
    // under the info camera with this id. Without that camera, that element or its "initialized"
    // attribute, no Status row is added.
    PXRMsgElement *status = ConfigNode(infoCamera(infos)).path({"enabledAlgorithms", "classification"}).get();
    if (has(status, "initialized"))
        m_tree.addProperty(top, tr("Status"), flag(status, "initialized") ? tr("Initialized") : tr("NOT initialized"),
                           nullptr, nullptr, true);
}

// Looked up by id in an index made at the first need, not by a walk of the information's cameras
// for each camera.
PXRMsgElement *CameraTreeFill::infoCamera(PXRMsgElement *infos)
{
    // Built at most once per object, on the first call. Entries without an id are skipped, and for
    // a repeated id the first entry wins.
    if (!m_infoCameras) {
        m_infoCameras.emplace();
        forEachChild(child(infos, "cameras"), "camera", [&](PXRMsgElement *each) {
            const QString id = text(each, "id");
            if (has(each, "id") && !m_infoCameras->contains(id))
                m_infoCameras->insert(id, each);
        });
    }
    // QHash::value gives a null pointer for an id not in the index, including when the information
    // has no cameras.
    return m_infoCameras->value(m_cameraId);
}

void CameraTreeFill::enslavement(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *enslavement = child(camera, "enslavement");
    if (enslavement == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Enslavement"), enslavement, ":enslavement");
    // The captions are held in locals so that the captions removed on switch-off and the rows
    // added below match exactly.
    const QString maxTime = tr("Max time without decision before reinit");
    const QString election = tr("Time to wait before election");
    if (!enabledRow(top, enslavement, "enabled",
                    {tr("Mode"), tr("Switch type"), maxTime, election, tr("Plate hysteresis"), tr("Max gain")}))
        return;
    labelRow(top, enslavement, tr("Mode"), "mode", &ZyLumatrekTr::applicationLabel);
    labelRow(top, enslavement, tr("Switch type"), "switchType", &ZyLumatrekTr::lightingLabel);
    rows(top, enslavement,
         {{maxTime, "maxTimeWithoutDecisionBeforeReinit_s", Kind::Format, "%1 s"},
          {election, "timeToWaitBeforeElection_s", Kind::Format, "%1 s"},
          {tr("Plate hysteresis"), "plateHysteresis", Kind::Format, "%1"},
          {tr("Max gain"), "gainMax", Kind::Format, "%1 db"}});
}

void CameraTreeFill::autoExposure(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    PXRMsgElement *exposure = child(camera, "autoExposure");
    if (exposure == nullptr)
        return;
    ZyTreeWidgetItem *top = feature(section, tr("Auto exposure"), exposure, ":autoExposure");
    // "shutterPriority" plays the Enabled role. When it is false, the Reaction speed and Switch
    // type rows are removed.
    if (!enabledRow(top, exposure, "shutterPriority", {tr("Reaction speed"), tr("Switch type")}))
        return;
    rows(top, exposure, {{tr("Reaction speed"), "reactionSpeed"}, {tr("Switch type"), "switchType"}});
}

// Static, so it can run from the link's slot without a fill object. The camera is looked up again
// in the given configuration by the decoded id.
void CameraTreeFill::saveClassification(WidgetGeneralSettings *tree, PXRMsgElement *config, const QString &cameraId)
{
    PXRMsgElement *cameras = child(config, "cameras");
    if (cameras == nullptr)
        return criticalBox(tree, tr("Unable to find 'cameras' element"));
    PXRMsgElement *camera = nullptr;
    // The first camera with that id is kept and later duplicates are ignored. A camera without an
    // id never matches, even an empty id.
    forEachChild(cameras, "camera", [&](PXRMsgElement *each) {
        if (camera == nullptr && has(each, "id") && text(each, "id") == cameraId)
            camera = each;
    });
    if (camera == nullptr)
        return criticalBox(tree, tr("Unable to find 'camera' element with ID=%1").arg(cameraId));
    PXRMsgElement *data = ConfigNode(camera).path({"classification", "data"}).get();
    // Each failed lookup shows its own error box and ends the call through the void return
    // expression.
    if (data == nullptr)
        return criticalBox(tree, tr("Unable to find 'classification/data' element"));
    // Copied before the dialog: a push or a lost connection while it is open changes the kept tree.
    const QByteArray bytes(static_cast<const char *>(PXRMsgElementContent(data)),
                           qsizetype(PXRMsgElementContentSize(data)));
    const QString fileName = ZyDialogs::getSaveFileName(tree, "saveClassif", tr("Save Classification configuration"),
                                                        tr("Classification configuration (*.classConfig)"), QString());
    // A cancelled dialog gives an empty name: nothing is written and no box is shown.
    if (fileName.isEmpty())
        return;
    // A file that cannot be opened is reported by ZyFileWriter with the given title and text.
    ZyFileWriter::write(tree, fileName, bytes, {tr("Error"), tr("Unable to open file for writing")});
}
