// Where a settings dialog's element is: a section of the configuration, a feature of a camera, a
// feature of a recognition module of a camera, or a lighting. The same address finds the element
// in the kept configuration, names its schema path and makes its place in a request.
#pragma once

#include "ConfigElement.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "PXR.h"

class ConfigRequest;

class SettingsAddress
{
public:
    // The elements below "config", as in {"network", "protocols", "tiba"}.
    static SettingsAddress section(const QList<QByteArray> &path);
    // A feature of the camera of that id: "config", "cameras", the camera, the feature.
    static SettingsAddress cameraFeature(const QString &cameraId, const QList<QByteArray> &feature);
    // A feature of a recognition module ("anpr" or "dgpr") of the camera of that id.
    static SettingsAddress moduleFeature(const QString &cameraId, const QString &module, const QByteArray &feature);
    // The lighting of a "type=id" key under "lightings".
    static SettingsAddress lighting(const QString &lightingKey);

    // "config" and the element names, without ids: the schema's path of the element.
    QStringList schemaPath() const;
    // The element in the configuration; null when it or a level above is missing.
    PXRMsgElement *find(PXRMsg *config) const;
    // Whether a level has a sibling of its name that the library cannot tell from it (the same id,
    // ASCII case aside, or none like it): the sensor takes whatever is sent there for the first of
    // them, which may not be the one shown.
    bool shared(PXRMsg *config) const;
    // The element in the request, made with the path to it; each level the configuration has is
    // named and identified as the configuration spells it, for a sensor strict about case.
    ConfigElement in(const ConfigRequest &request, PXRMsg *config) const;

private:
    explicit SettingsAddress(QList<ConfigElement::Step> steps);

    QList<ConfigElement::Step> m_steps; // below "config"
};
