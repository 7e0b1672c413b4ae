// The base of the network family's settings dialogs.
#include "DialogSectionSettings.h"

#include "UrlRules.h"
#include "ZyDialogs.h"

#include <QLineEdit>

DialogSectionSettings::DialogSectionSettings(QWidget *parent, const QList<QByteArray> &path, const QString &answerTitle)
    : Dialog_Settings(parent, SettingsAddress::section(path), answerTitle)
{}

bool DialogSectionSettings::inputAccepted()
{
    // With no web URL field (m_webUrl null), nothing is checked and the input is accepted.
    return m_webUrl == nullptr || urlAccepted(m_webUrl, tr("Error"), tr("URL is invalid, maybe missing trailing / ?"));
}

bool DialogSectionSettings::urlAccepted(const QLineEdit *edit, const QString &title, const QString &text)
{
    // A disabled field passes whatever its text; an enabled invalid one shows the error and
    // refuses OK.
    if (!edit->isEnabled() || UrlRules::isValidUrl(edit->text()))
        return true;
    ZyDialogs::critical(this, title, text);
    return false;
}
