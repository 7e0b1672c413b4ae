// Opens the dialog or runs the window action that a configuration tag names, through the table
// of routes; the network dialog's outcome decides whether the window reconnects.
#include "DialogDispatcher.h"

#include "NetworkChangeReport.h"
#include "ZyModalRunner.h"

#include <QStringList>

namespace {

// Builds a route that opens a dialog: takesId decides whether the tag's id reaches the dialog, and
// module, when set, lets one dialog class serve both modules, so "anprocr" and "dgprocr" both open
// DialogOCRSettings with module "anpr" or "dgpr".
DialogRoute dialog(const char *key, const char *name, bool takesId = false, const char *module = nullptr)
{
    return {key, name, false, takesId, module};
}

// The key doubles as the target, and dispatch() looks it up among the handlers given to
// setAction(), so that name must equal the key exactly.
DialogRoute action(const char *key)
{
    return {key, key, true, false, nullptr};
}

} // namespace

// The tag "3:stream" gives id "3" and key "stream", and "stream" alone gives an empty id. Because
// empty parts are kept, ":stream" still splits, giving an empty id, while "a:b:c" stays whole as
// the key.
void DialogDispatcher::splitTag(const QString &tag, QString *id, QString *key)
{
    const QStringList parts = tag.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    // Anything but key or id:key yields a key no route carries.
    if (parts.size() == 2) {
        *id = parts.at(0);
        *key = parts.at(1);
    } else {
        // Clearing the id means an out-parameter reused across calls keeps nothing from an earlier
        // tag.
        id->clear();
        *key = tag;
    }
}

// The table is a function-local static built on the first call, so the pointers that route()
// returns stay valid for the rest of the program.
const std::vector<DialogRoute> &DialogDispatcher::routes()
{
    // The first matching key wins, so the order is kept as it is.
    static const std::vector<DialogRoute> table = {
        dialog("device", "DialogDeviceSettings"),
        dialog("network", "DialogNetworkSettings"),
        dialog("ftp", "DialogFTPSettings"),
        dialog("nedapGenericBadge", "DialogNedapSettings"),
        dialog("cameras", "DialogCamerasSettings"),
        dialog("stream", "DialogVideoStreamSettings", true),
        action("recording_start"),
        action("save_video_buffer"),
        dialog("anpr", "DialogANPRSettings", true),
        dialog("dgpr", "DialogDGPRSettings", true),
        dialog("classification", "DialogClassification", true),
        dialog("enslavement", "DialogEnslavementSettings", true),
        dialog("autoExposure", "DialogAutoExposureSettings", true),
        dialog("anprocr", "DialogOCRSettings", true, "anpr"),
        dialog("anprtrigger", "DialogTriggerSettings", true, "anpr"),
        dialog("anpravar", "DialogAVARSettings", true),
        dialog("dgprtrigger", "DialogTriggerSettings", true, "dgpr"),
        dialog("dgprocr", "DialogOCRSettings", true, "dgpr"),
        dialog("anprserial", "DialogRS232Settings", true, "anpr"),
        dialog("dgprserial", "DialogRS232Settings", true, "dgpr"),
        dialog("speed", "DialogSpeedSettings", true),
        dialog("database", "DialogDatabaseSettings"),
        action("date_r"),
        dialog("projector", "DialogProjectorSettings", true),
        dialog("led", "DialogLedSettings", true),
        dialog("stillPicture", "DialogStillPictureSettings", true),
        dialog("areaOfInterest2", "DlgAreaOfInterest2", true),
        dialog("io", "DialogIOSettings"),
        dialog("slaves", "DialogMasterSlaveSettings"),
        dialog("lightings", "DialogLightingsSettings"),
        dialog("security-certificates", "DialogSecurity"),
        dialog("security-plate", "DialogSecurityRSA"),
        dialog("security-lock", "DialogSecurityLock"),
        dialog("security-8021X", "DialogSecurity8021X"),
        dialog("httpPush", "DialogHttpPushSettings"),
        dialog("rvd", "DialogRVDSettings"),
        dialog("moobyl", "DialogMoobylSettings"),
        dialog("SBFreeFlow", "DialogSBFreeFlowSettings"),
        dialog("amanoOne", "DialogAmanoOneSettings"),
        dialog("tiba", "DialogTibaSettings"),
        dialog("mDNS", "DialogMulticastDNSSettings"),
        action("modem-pin"),
        action("modem-apn"),
        dialog("pingTest", "DialogTestPingSettings"),
    };
    return table;
}

const DialogRoute *DialogDispatcher::route(const QString &key)
{
    // This is a linear scan comparing the key with each route's C string in table order, so an
    // earlier duplicate key would shadow a later one.
    for (const DialogRoute &candidate : routes())
        if (key == QLatin1String(candidate.key))
            return &candidate;
    // Unknown keys, such as a malformed "a:b:c" tag, end here and dispatch() then does nothing,
    // without logging.
    return nullptr;
}

void DialogDispatcher::dispatch(const QString &tag) const
{
    QString id;
    QString key;
    splitTag(tag, &id, &key);
    const DialogRoute *found = route(key);
    if (found == nullptr)
        return;
    if (!found->action) {
        DialogArgs args;
        // Only routes marked takesId pass the id on, so "2:device" opens the device dialog with an
        // empty id.
        if (found->takesId)
            args.id = id;
        if (found->module != nullptr)
            args.module = QLatin1String(found->module);
        openDialog(*found, args);
        return;
    }
    // An action route with no handler given to setAction() is logged rather than ignored.
    const auto it = m_actions.constFind(key);
    if (it != m_actions.constEnd())
        (*it)();
    else
        m_logger(QStringLiteral("No action yet for the key %1").arg(key));
}

std::unique_ptr<QDialog> DialogDispatcher::makeDialog(const QString &name, const DialogArgs &args) const
{
    // A name with no registered factory gives an empty function, and that case is logged and
    // returns nullptr.
    const DialogFactory factory = DialogFactories::find(name);
    if (!factory) {
        m_logger(QStringLiteral("Dialog %1 is not available yet").arg(name));
        return nullptr;
    }
    // The caller's args are copied and the window's preparation callback and video player are
    // added, so every dialog gets both whatever the route.
    DialogArgs lent = args;
    lent.prepareForDisconnect = m_prepareForDisconnect;
    lent.videoPlayer = m_videoPlayer;
    return factory(m_parent, lent);
}

void DialogDispatcher::runDialog(const QString &name, const DialogArgs &args) const
{
    // The dialog is destroyed as soon as the modal run returns.
    if (const std::unique_ptr<QDialog> dialog = makeDialog(name, args))
        ZyModalRunner::exec(dialog.get());
}

void DialogDispatcher::openDialog(const DialogRoute &route, const DialogArgs &args) const
{
    std::unique_ptr<QDialog> dialog = makeDialog(QLatin1String(route.target), args);
    if (!dialog)
        return;
    const int result = ZyModalRunner::exec(dialog.get());
    // Only a dialog implementing NetworkChangeReport can report a network outcome, so other routes
    // stop after the modal run.
    const auto *report = dynamic_cast<const NetworkChangeReport *>(dialog.get());
    if (qstrcmp(route.key, "network") != 0 || report == nullptr)
        return;
    // A dialog that was refused counts as unchanged even if it reports new settings. If it was
    // accepted with changes, the reconnect handler runs; if it was refused after preparing, the
    // undo runs instead.
    const bool changed = result == QDialog::Accepted && report->networkChanged();
    const bool prepared = report->disconnectPrepared();
    // The window's handling of a loss may clear the model: the dialog goes first.
    dialog.reset();
    // When the change handler is unset, the else branch still runs the undo if the dialog prepared
    // for the loss.
    if (changed && m_onNetworkChanged)
        m_onNetworkChanged();
    else if (prepared && m_undoPrepareForDisconnect)
        m_undoPrepareForDisconnect();
}
