// What a benchmark of the application's widgets needs before its first widget: the offscreen
// platform unless another is asked for, settings in a folder of its own, and the application.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

class OffscreenApp
{
public:
    OffscreenApp(int &argc, char **argv, const char *organization) : m_app(argc, argv)
    {
        QCoreApplication::setOrganizationName(organization);
    }

private:
    // Made before the application, which reads the platform when it starts.
    struct Prepared {
        Prepared()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
                QSettings::setPath(format, QSettings::UserScope, settings.filePath("user"));
                QSettings::setPath(format, QSettings::SystemScope, settings.filePath("system"));
            }
        }
        QTemporaryDir settings;
    };

    Prepared m_prepared;
    QApplication m_app;
};
