// The base of every dialog that edits part of the sensor's configuration: the schema's
// documentation in a panel glued to its right edge, the lookups of a camera or a lighting in
// the kept configuration, the binding of its controls to the edited element's attributes, and
// the one request it sends on OK.
//
// A derived dialog gives its address (where its element is) and its answer title to the base,
// has the base set up its form, binds its controls, declares its refusals and shows the element
// (displayConfig). The base owns OK (the refusals and the dialog's own checks, then the binding
// written at the address, sent and judged) and Cancel. What the operator left goes as the sensor
// holds it at OK, not as it was read: a change the sensor pushed meanwhile stays. A dialog whose request is not a
// configuration element (a security request) gives its schema path instead and builds the
// request itself (settingsRequest):
//
//   DialogDGPRSettings(QWidget *parent, const QString &cameraId)
//       : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"dgpr"}), tr("Set configuration")),
//         ui(setUpForm<Ui::DialogDGPRSettings>())
//   ...
//   binding.choice(ui->comboDirection, "direction").with(ui->labelDirection);
//   displayConfig();
#pragma once

#include "ConfigRequest.h"
#include "PXRMessage.h"
#include "SettingsAddress.h"
#include "SettingsBinding.h"
#include "ZyModalPreparation.h"
#include "ZyScreenFit.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PXR.h"

class ConfigElement;
class DialogDoc;
class Model;
class QLabel;
class QSpinBox;

class Dialog_Settings : public QDialog, public ZyModalPreparation
{
    Q_OBJECT

public:
    explicit Dialog_Settings(QWidget *parent);
    // A dialog of that element: docPath and the binding's schema path are the address's; OK
    // writes there and judges the answer under the title.
    Dialog_Settings(QWidget *parent, const SettingsAddress &address, const QString &answerTitle);
    // A dialog of another request: OK sends what settingsRequest builds, judged under the title.
    Dialog_Settings(QWidget *parent, const QStringList &schemaPath, const QString &answerTitle);
    ~Dialog_Settings() override;

    // The modal seam's run of this dialog, its documentation first when the operator wants it.
    int exec() override;
    // Shows the documentation of docPath and the extra paths; nothing when the schema has none.
    void showDoc();

    // The camera of that id under "cameras" of the configuration; null when there is none.
    static PXRMsgElement *findCamera(PXRMsg *config, const QString &cameraId);
    // The lighting of a "type=id" key under "lightings"; null when there is none.
    static PXRMsgElement *findLighting(PXRMsg *config, const QString &lightingKey);

    DialogDoc *documentationPanel() const { return docPanel; }

protected:
    // A setConfig's values the operator left become the sensor's current ones.
    void takeSensorChanges(ConfigRequest &request) const;
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool prepareRun() override;
    // Asked before every run: a dialog that cannot open (the sensor lacks what it shows) tells
    // the operator why in a box and answers false; the run then ends rejected, unshown.
    virtual bool openingAllowed();

    // Loads the bound controls from the element. Without one the sensor lacks these settings, and
    // with a twin (SettingsAddress::shared) the sensor cannot tell them apart: every control and
    // OK are then disabled and a note says why.
    void showElement(PXRMsgElement *element);
    // Locks the part of the dialog that shows elements the sensor cannot tell apart (namesakes
    // without ids): its widgets disabled and the note saying why; the rest stays usable, and the
    // dialog sends nothing of that part.
    void lockRepeatedPart(const QList<QWidget *> &part, const QString &note);
    // The address's element in the kept configuration; null when it is missing.
    PXRMsgElement *element() const;
    // The configuration as the dialog read it, which the sensor may have changed since.
    PXRMsg *readConfig() const { return m_read.get(); }
    // The address's element as the dialog read it; null when it was missing.
    PXRMsgElement *readElement() const;
    // Shows the address's element.
    void displayConfig();
    // Shows the address's element only when it has that attribute: without it the rest cannot
    // be told apart from the feature switched off, and the sensor lacks these settings.
    void displayConfigNeeding(const char *attribute);
    // The address's element in the request, made with the path to it.
    ConfigElement addressIn(const ConfigRequest &request) const;
    // Checks declared once, made in the order given: while a fault holds, a box under the title
    // tells the operator why. OK's (critical boxes) come before inputAccepted and keep anything
    // from being sent; opening's (of that icon, over the parent) come before openingAllowed and
    // end the run rejected, unshown.
    void refuseWhen(std::function<bool()> fault, const QString &title, const QString &text);
    void refuseOpeningWhen(std::function<bool()> fault, QMessageBox::Icon icon, const QString &title,
                           const QString &text);
    // The dialog's own checks before anything is sent: false after telling the operator why.
    virtual bool inputAccepted();
    // Writes the request's element at the address: the binding, unless the dialog adds more.
    // False when the request could not be built whole: nothing is then sent.
    virtual bool writeSettings(const ConfigElement &element) const;
    // The request OK sends: a setConfig written at the address; nothing when it cannot be built
    // whole, after telling the operator why where the dialog has a reason to give.
    virtual std::optional<ConfigRequest> settingsRequest();
    // The last step before the request goes: false keeps the dialog open and sends nothing.
    virtual bool readyToSend(const ConfigRequest &request);
    // OK: the checks, then the request built, sent and judged; accepted on success.
    void acceptSettings();
    // OK and Cancel of a dialog with an address or a request of its own are the base's; showing
    // the element connects them, and so does a dialog that shows what it edits without the
    // binding.
    void connectButtons();
    // The schema's bounds of the edited element's attribute; a bound it does not give stays the
    // form's.
    void takeSchemaRange(QSpinBox *spin, const QString &attribute) const;
    // The same under another schema path, for a dialog without documentation.
    void takeSchemaRange(QSpinBox *spin, const QStringList &path, const QString &attribute) const;
    // Sends the request to the master sensor and judges the answer under the title; accepted
    // on success, open with the operator's values otherwise.
    bool sendRequest(const ConfigRequest &request, const QString &title);
    // The derived dialog's form, set up on it and kept by the base for the dialog's life. Called
    // among the derived dialog's member initialisers, where its slots are already its own and are
    // connected by name:  ui(setUpForm<Ui::DialogDGPRSettings>())
    template <typename Form>
    Form *setUpForm()
    {
        auto *form = new Form;
        m_form = FormHolder(form, [](void *kept) { delete static_cast<Form *>(kept); });
        form->setupUi(this);
        return form;
    }

    Model *model;
    QStringList docPath;
    QList<QStringList> extraDocPaths;
    DialogDoc *docPanel = nullptr;
    SettingsBinding binding;

private:
    using FormHolder = std::unique_ptr<void, void (*)(void *)>;
    struct Refusal {
        std::function<bool()> fault;
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };
    // Whether one of the refusals holds, after its box over the parent.
    static bool refused(const std::vector<Refusal> &refusals, QWidget *parent);

    void addHelpButton();
    void lockWithNote(const char *noteName, const QString &text);
    // The note at the top of the dialog, made on first use.
    void showNote(const char *noteName, const QString &text);
    // Whether the address's element, or one on the way, has a twin: nothing is then sent there.
    bool sharedAddress() const;
    void lockShared();
    void gluePanel(ZyScreenFit::Frame frameMoves = ZyScreenFit::Frame::Stays);
    // Keeps the configuration as the dialog reads it.
    void keepRead();

    std::optional<SettingsAddress> m_address;
    PXRMessage m_read;
    QString m_answerTitle;
    bool m_ownsButtons = false;
    bool m_buttonsConnected = false;

    QLabel *m_lockNote = nullptr;
    std::vector<Refusal> m_refusals;
    std::vector<Refusal> m_openingRefusals;
    FormHolder m_form{nullptr, nullptr};
};
