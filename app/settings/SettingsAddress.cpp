// Where a settings dialog's element is.
#include "SettingsAddress.h"

#include "ConfigNode.h"
#include "ConfigRequest.h"

SettingsAddress::SettingsAddress(QList<ConfigElement::Step> steps) : m_steps(std::move(steps))
{}

SettingsAddress SettingsAddress::section(const QList<QByteArray> &path)
{
    QList<ConfigElement::Step> steps;
    // Each name becomes a step without an id.
    for (const QByteArray &name : path)
        steps.append(ConfigElement::Step(name));
    return SettingsAddress(steps);
}

SettingsAddress SettingsAddress::cameraFeature(const QString &cameraId, const QList<QByteArray> &feature)
{
    // cameraFeature("2", {"areaOfInterest"}) gives cameras, then the camera with id "2", then
    // areaOfInterest.
    QList<ConfigElement::Step> steps{{"cameras"}, {"camera", cameraId.toLatin1()}};
    for (const QByteArray &name : feature)
        steps.append(ConfigElement::Step(name));
    return SettingsAddress(steps);
}

SettingsAddress SettingsAddress::moduleFeature(const QString &cameraId, const QString &module,
                                               const QByteArray &feature)
{
    // The module and the feature are two more steps under the camera.
    return cameraFeature(cameraId, {module.toLatin1(), feature});
}

// A key without "=" names no lighting: its whole text is taken as the type, which has no id.
SettingsAddress SettingsAddress::lighting(const QString &lightingKey)
{
    // Only the first "=" splits the key: "led=3" gives type "led" with id "3", and "a=b=c" gives
    // type "a" with id "b=c".
    const qsizetype equals = lightingKey.indexOf(QLatin1Char('='));
    if (equals < 0)
        return SettingsAddress({{"lightings"}, {lightingKey.toLatin1(), QByteArray()}});
    return SettingsAddress(
        {{"lightings"}, {lightingKey.left(equals).toLatin1(), lightingKey.mid(equals + 1).toLatin1()}});
}

QStringList SettingsAddress::schemaPath() const
{
    // Ids are dropped, so the camera example gives config, cameras, camera, areaOfInterest.
    QStringList path{QStringLiteral("config")};
    for (const ConfigElement::Step &step : m_steps)
        path.append(QString::fromLatin1(step.name));
    return path;
}

namespace {

ConfigNode stepInto(const ConfigNode &node, const ConfigElement::Step &step)
{
    // A step with an id picks the child of that name and id; a step without one goes by name
    // alone.
    return step.id ? node.childWithId(step.name.constData(), *step.id) : node.child(step.name.constData());
}

// The step as the element found for it spells its name and id.
ConfigElement::Step spelledAs(const ConfigNode &found, const ConfigElement::Step &step)
{
    // A level the configuration lacks keeps the address's own spelling, so the request still names
    // it.
    if (!found)
        return step;
    return ConfigElement::Step(found.name(), step.id ? std::optional<QByteArray>(found.raw("id")) : std::nullopt);
}

} // namespace

PXRMsgElement *SettingsAddress::find(PXRMsg *config) const
{
    ConfigNode node = ConfigNode::root(config);
    for (const ConfigElement::Step &step : m_steps)
        node = stepInto(node, step);
    return node.get();
}

bool SettingsAddress::shared(PXRMsg *config) const
{
    ConfigNode node = ConfigNode::root(config);
    // Every level is checked, so a twin above the element also counts.
    for (const ConfigElement::Step &step : m_steps) {
        node = stepInto(node, step);
        if (node.hasTwin())
            return true;
    }
    return false;
}

ConfigElement SettingsAddress::in(const ConfigRequest &request, PXRMsg *config) const
{
    ConfigNode node = ConfigNode::root(config);
    // The root is spelled as the configuration spells it too.
    QList<ConfigElement::Step> steps{spelledAs(node, {"config"})};
    for (const ConfigElement::Step &step : m_steps) {
        node = stepInto(node, step);
        steps.append(spelledAs(node, step));
    }
    return request.path(steps);
}
