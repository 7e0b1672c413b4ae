// The information tree's sections, built from the kept information over the rows already there,
// and the rows of its live statistics section.
#include "InfoTreeFill.h"

#include "AppToday.h"
#include "ConfigNode.h"
#include "Model.h"
#include "PXR.h"
#include "WidgetGeneralSettings.h"
#include "ZyLumatrekTr.h"
#include "ZyTreeWidgetItem.h"

#include <QColor>
#include <QDate>

namespace {

// Colour of the status parts that contain "ERROR" and of certificate dates on the wrong side of
// today.
const QColor kRedText(255, 0, 0);
// The largest quint32; statistics() shows "N/A" for the minimum video packet size when the model's
// minimum equals it.
const quint32 kNoSample = 0xFFFFFFFF;

} // namespace

InfoTreeFill::InfoTreeFill(WidgetGeneralSettings &tree) : TreeFill(tree)
{}

// The call order sets the order in which sections and rows are added; the Device section receives
// rows from device(), temperature() and status() through repeated addSection calls with the same
// caption.
ZyTreeWidgetItem *InfoTreeFill::fill(PXRMsgElement *infos)
{
    // Null when infos has no "sensor" element, in which case device() and status() are skipped.
    PXRMsgElement *sensor = child(infos, "sensor");
    if (sensor != nullptr)
        device(sensor);
    modem(infos);
    temperature(infos);
    if (sensor != nullptr)
        status(sensor);
    // versions() checks each element for null on its own, so the ANPR engine version row appears
    // even without a sensor element.
    versions(sensor, child(infos, "anpr"));
    applications(infos);
    network(infos);
    rvd(infos);
    cameras(infos);
    lightings(infos);
    security(infos);
    counters(sensor);
    // The Statistics section is added last and bound to no element, so nothing from infos lands in
    // it; its rows come from statistics(), which takes such a section.
    return m_tree.addSection(nullptr, tr("Statistics"), nullptr, true, "stats", true, tr("Reset"));
}

void InfoTreeFill::device(PXRMsgElement *sensor)
{
    // YesNo rows turn the attribute into a yes/no text; the others show the attribute's text as it
    // is.
    rows(m_tree.addSection(nullptr, tr("Device"), nullptr, true), sensor,
         {{tr("MAC Address"), "macAddress"},
          {tr("Locked"), "locked", Kind::YesNo},
          {tr("Config modifications forbidden"), "setConfigForbidden", Kind::YesNo},
          {tr("Type"), "type"},
          {tr("Product version"), "productVersion"},
          {tr("Serial number"), "serial"},
          {tr("Supports POE"), "POE", Kind::YesNo}});
}

void InfoTreeFill::modem(PXRMsgElement *infos)
{
    PXRMsgElement *modem = child(infos, "modem");
    // Without a "modem" element no Modem section is added at all.
    if (modem == nullptr)
        return;
    rows(m_tree.addSection(nullptr, tr("Modem"), nullptr, true), modem,
         {{tr("Type"), "type"},
          {tr("IMEI"), "imei"},
          {tr("Status"), "status"},
          {tr("Address"), "address"},
          {tr("Network"), "network"},
          {tr("Signal"), "signal"}});
}

void InfoTreeFill::temperature(PXRMsgElement *infos)
{
    PXRMsgElement *temperature = child(infos, "temperature");
    if (temperature == nullptr)
        return;
    // The value stays empty when neither attribute exists, and starts with a space when only the
    // CPU one exists; with both, e.g. 42 and 55, it reads label(42) followed by " (CPU:
    // label(55))".
    QString value;
    if (has(temperature, "temperature_C"))
        value = ZyLumatrekTr::temperatureLabel(text(temperature, "temperature_C").toInt());
    if (has(temperature, "temperatureCPU_C"))
        value += tr(" (CPU: %1)").arg(ZyLumatrekTr::temperatureLabel(text(temperature, "temperatureCPU_C").toInt()));
    // The row is bound to "temperature_C" even when only the CPU temperature is present.
    m_tree.addProperty(m_tree.addSection(nullptr, tr("Device"), nullptr, true), tr("Temperature"), value, temperature,
                       "temperature_C", true);
}

void InfoTreeFill::status(PXRMsgElement *sensor)
{
    ZyTreeWidgetItem *section = m_tree.addSection(nullptr, tr("Status"), sensor, true);
    section->setData(0, WidgetGeneralSettings::AttributeRole, QString("status"));
    // One row per part, in order: equal parts are separate rows, so they are not looked up, but
    // made again only when the status changed.
    const QString status = text(sensor, "status");
    // Splitting keeps empty parts, so "OK||ERROR cam" gives three rows: "OK", an empty one, and a
    // red "ERROR cam".
    if (!m_tree.keepRows(section, qHash(status))) {
        for (const QString &part : status.split('|', Qt::KeepEmptyParts)) {
            ZyTreeWidgetItem *row = m_tree.appendRow(section, part);
            // The test is case-sensitive, so a part reading "error" stays in the default colour.
            if (part.contains("ERROR"))
                row->setRowForeground(kRedText);
        }
    }
    // Reboot counts go into the Device section, not under Status.
    rows(m_tree.addSection(nullptr, tr("Device"), nullptr, true), sensor,
         {{tr("Total reboots"), "reboots"}, {tr("Unexpected reboots"), "unexpectedReboots"}});
}

void InfoTreeFill::versions(PXRMsgElement *sensor, PXRMsgElement *anpr)
{
    if (sensor != nullptr)
        rows(m_tree.addSection(nullptr, tr("Versions"), nullptr, true), sensor,
             {{tr("Firmware"), "firmwareVersion"},
              {tr("Carrier board"), "carrierboardVersion"},
              {tr("LEDs"), "ledsVersion"},
              {tr("OS"), "osVersion"}});
    if (anpr != nullptr)
        row(m_tree.addSection(nullptr, tr("Versions"), nullptr, true), anpr, {tr("ANPR Engine version"), "version"});
}

void InfoTreeFill::applications(PXRMsgElement *infos)
{
    PXRMsgElement *applications = child(infos, "applications");
    if (applications == nullptr)
        return;
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Applications"), nullptr, true);
    // Read once before the loop; every application's URL row is built on the master sensor's
    // address.
    const QString address = QString::fromUtf8(PXRGetAddress(Model::instance()->masterSensor().handle()));
    // Every child element becomes a subsection captioned with the element's own name, whatever
    // that name is.
    forEachChild(applications, nullptr, [&](PXRMsgElement *application) {
        ZyTreeWidgetItem *section =
            m_tree.addSection(top, QString::fromUtf8(PXRMsgElementName(application)), application, true);
        const char *version = PXRMsgElementAttributeValue(application, "version");
        // A missing version or the text "N/A" gives a single "Not installed" row with an empty
        // value, and no URL row even when "url" exists.
        if (version == nullptr || PXRMsgStringEqual(version, "N/A")) {
            m_tree.addProperty(section, tr("Not installed"), QString(), application, "version", true);
            return;
        }
        row(section, application, {tr("Version"), "version"});
        if (has(application, "url"))
            m_tree.addProperty(section, tr("URL"), QString("http://%1/%2").arg(address, text(application, "url")),
                               application, "url", true);
    });
}

void InfoTreeFill::network(PXRMsgElement *infos)
{
    PXRMsgElement *network = child(infos, "network");
    if (network == nullptr)
        return;
    // The Network section is added even when there is no Wifi interface to list under it.
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Network"), network, true);
    if (PXRMsgElement *wifi = child(network, "interfaceWifi"))
        rows(m_tree.addSection(top, tr("Wifi"), wifi, true), wifi,
             {{tr("MAC address"), "macAddress"}, {tr("Working"), "connected", Kind::YesNo}});
}

void InfoTreeFill::rvd(PXRMsgElement *infos)
{
    // The rvd element sits two levels down, under services, and is not a direct child of infos.
    PXRMsgElement *rvd = ConfigNode(infos).path({"services", "rvd"}).get();
    if (rvd == nullptr)
        return;
    ZyTreeWidgetItem *section = m_tree.addSection(nullptr, tr("RVD"), rvd, true);
    const QString caption = tr("Performance validation");
    // "Recording" is shown only when validation is both activated and started; otherwise the
    // Activated kind renders the activation flag, so "started" without "activated" is not reported
    // as recording.
    if (flag(rvd, "performanceValidationActivated") && flag(rvd, "performanceValidationStarted"))
        m_tree.addProperty(section, caption, tr("Recording"), rvd, "performanceValidationStarted", true);
    else
        m_tree.addProperty(section, caption, value(rvd, {caption, "performanceValidationActivated", Kind::Activated}),
                           rvd, "performanceValidationActivated", true);
}

void InfoTreeFill::cameras(PXRMsgElement *infos)
{
    PXRMsgElement *cameras = child(infos, "cameras");
    // No "cameras" element counts as zero cameras, which adds no section.
    const uint32_t count = cameras != nullptr ? PXRMsgElementChildCount(cameras, "camera") : 0;
    // A single camera gets a flat "Camera" section and is always refilled, with no keepEntry
    // check.
    if (count == 1) {
        PXRMsgElement *only = child(cameras, "camera");
        camera(m_tree.addSection(nullptr, tr("Camera"), only, true), only);
    } else if (count > 1) {
        ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Cameras"), cameras, true);
        forEachChild(cameras, "camera", [&](PXRMsgElement *each) {
            // Sections are captioned by the camera's "id" attribute, e.g. "Camera 2".
            ZyTreeWidgetItem *section = m_tree.addSection(top, tr("Camera %1").arg(text(each, "id")), each, true);
            // The camera count is passed with each entry; when keepEntry returns true, that
            // camera's rows are not built again.
            if (!m_tree.keepEntry(section, each, int(count)))
                camera(section, each);
        });
    }
}

void InfoTreeFill::camera(QTreeWidgetItem *section, PXRMsgElement *camera)
{
    rows(section, camera,
         {{tr("Model"), "cameraModel"},
          {tr("Resolution"), "size"},
          {tr("Framerate"), "fps"},
          {tr("Supports IR Cut filter"), "hasIRCutFilter", Kind::YesNo},
          {tr("Filter"), "filter"},
          {tr("Supports Flip"), "hasFlip", Kind::YesNo}});
    PXRMsgElement *algorithms = child(camera, "enabledAlgorithms");
    if (algorithms == nullptr)
        return;
    ZyTreeWidgetItem *list = m_tree.addSection(section, tr("Algorithms"), algorithms, false);
    forEachChild(algorithms, nullptr, [&](PXRMsgElement *algorithm) {
        // A single space, not an empty text, is the value when the algorithm has no "initialized"
        // attribute.
        QString state = " ";
        if (has(algorithm, "initialized"))
            state = flag(algorithm, "initialized") ? tr("Initialized") : tr("Not initialized");
        m_tree.addProperty(list, QString::fromUtf8(PXRMsgElementName(algorithm)), state, algorithm, nullptr, true);
    });
}

void InfoTreeFill::lightings(PXRMsgElement *infos)
{
    PXRMsgElement *lightings = child(infos, "lightings");
    if (lightings == nullptr)
        return;
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Lightings"), lightings, true);
    Model *model = Model::instance();
    // All LEDs are handled before any projector, so LED sections come first whatever the order of
    // the elements.
    forEachChild(lightings, "led", [&](PXRMsgElement *led) {
        // The label is looked up by a key such as "led=3", made of the element name and its id.
        rows(m_tree.addSection(top, model->lightingLabel("led=" + text(led, "id")), led, true), led,
             {{tr("Model"), "ledModel"}, {tr("Color mode"), "color"}, {tr("Version"), "version"}});
    });
    forEachChild(lightings, "projector", [&](PXRMsgElement *projector) {
        row(m_tree.addSection(top, model->lightingLabel("projector=" + text(projector, "id")), projector, true),
            projector, {tr("Model"), "ledModel"});
    });
}

void InfoTreeFill::security(PXRMsgElement *infos)
{
    PXRMsgElement *security = child(infos, "security");
    if (security == nullptr)
        return;
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Security"), security, true);
    // "this->" is needed because the local variable named certificate hides the member function.
    if (PXRMsgElement *certificate = child(security, "certificate"))
        this->certificate(top, certificate);
    rows(top, security,
         {{tr("Lock password"), "lockPasswordNeeded", Kind::YesNo}, {tr("Crypted plates"), "rsaCrypted", Kind::YesNo}});
    // The hint row depends only on the presence of "rsaCrypted", not on whether that attribute is
    // true.
    if (has(security, "rsaCrypted"))
        m_tree.addProperty(top, tr("Plates encryption key hint"), text(security, "rsaHint"), security, "rsaHint", true);
    PXRMsgElement *dot1x = child(security, "IEEE8021X");
    if (dot1x == nullptr)
        return;
    ZyTreeWidgetItem *section = m_tree.addSection(top, tr("802.1X"), dot1x, false);
    const char *method = PXRMsgElementAttributeValue(dot1x, "authentication");
    // A missing method or "none" leaves just this row; the certificate rows are not added.
    if (method == nullptr || PXRMsgStringEqual(method, "none")) {
        m_tree.addProperty(section, tr("Authentication method"), tr("None (disabled)"), dot1x, "authentication", true);
        return;
    }
    row(section, dot1x, {tr("Authentication method"), "authentication"});
    // The 802.1X certificate attributes are read from the IEEE8021X element itself.
    certificate(section, dot1x);
}

void InfoTreeFill::certificate(QTreeWidgetItem *section, PXRMsgElement *element)
{
    rows(section, element,
         {{tr("Certificate common name"), "commonName"}, {tr("Certificate organization name"), "organizationName"}});
    // Red when the start date is after today, i.e. the certificate is not valid yet.
    validity(section, element, tr("Certificate validity : from"), "validityFrom", 1);
    // Red when the end date is before today, i.e. the certificate has expired.
    validity(section, element, tr("Certificate validity : to"), "validityTo", -1);
}

// The row is red when the date lies on the given side of today (1 after, -1 before).
void InfoTreeFill::validity(QTreeWidgetItem *section, PXRMsgElement *element, const QString &caption,
                            const char *attribute, int redSide)
{
    if (!has(element, attribute))
        return;
    // Only "yyyy-MM-dd" parses; any other form gives an invalid date.
    const QDate date = QDate::fromString(text(element, attribute), "yyyy-MM-dd");
    // A date the sensor wrote otherwise is shown as it came, uncoloured.
    const QString shown = date.isValid() ? date.toString(tr("dd/MM/yyyy")) : text(element, attribute);
    ZyTreeWidgetItem *row = m_tree.addProperty(section, caption, shown, element, attribute, true);
    const QDate today = AppToday::date();
    // A date equal to today is red on neither side.
    if (date.isValid() && (redSide > 0 ? date > today : date < today))
        row->setRowForeground(kRedText);
    else
        row->setData(0, Qt::ForegroundRole, QVariant()); // a refill's row that was red
}

void InfoTreeFill::counters(PXRMsgElement *sensor)
{
    PXRMsgElement *counters = child(sensor, "technicalCounters");
    if (counters == nullptr)
        return;
    ZyTreeWidgetItem *top = m_tree.addSection(nullptr, tr("Technical counters"), nullptr, true);
    // Every attribute of the counters element is visited by index, whatever its name.
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(counters); ++i) {
        const char *name = PXRMsgElementAttributeName(counters, i);
        const QString value = text(counters, name);
        // The test compares text, so "0" is skipped while "00" or "3" gets a row.
        if (value != "0")
            m_tree.addProperty(top, QString::fromUtf8(name), value, counters, name, true);
    }
}

// Reads the model's current figures at call time and adds ten rows bound to no element.
void InfoTreeFill::statistics(QTreeWidgetItem *section)
{
    Model *model = Model::instance();
    // A generic lambda, so the same helper formats each of the model's numeric types.
    const auto number = [](auto value) { return QString::number(value); };
    // When this equals kNoSample the row reads "N/A"; otherwise e.g. 512 reads "512 bytes".
    const quint32 smallest = quint32(model->minVideoSize());
    const std::pair<QString, QString> rows[] = {
        {tr("Msg drops"), number(quint32(model->masterSensor().messageDrops()))},
        {tr("Average video packet size"), QString("%1 bytes").arg(number(model->averageVideoSize()))},
        {tr("Min video packet size"), smallest == kNoSample ? QString("N/A") : QString("%1 bytes").arg(smallest)},
        {tr("Max video packet size"), QString("%1 bytes").arg(number(model->maxVideoSize()))},
        {tr("Max video frame duration"), QString("%1 ms").arg(number(model->maxVideoInterval()))},
        {tr("Min video frame duration"), QString("%1 ms").arg(number(model->minVideoInterval()))},
        {tr("Average video frame duration"), QString("%1 ms").arg(number(model->averageVideoInterval()))},
        {tr("Delay for New"), QString("%1 ms").arg(number(model->averageNewLatency()))},
        {tr("Delay for Decision"), QString("%1 ms").arg(number(model->averageDecisionLatency()))},
        {tr("Delay for End"), QString("%1 ms").arg(number(model->averageEndLatency()))},
    };
    for (const auto &[caption, value] : rows)
        m_tree.addProperty(section, caption, value, nullptr, nullptr, true);
}
