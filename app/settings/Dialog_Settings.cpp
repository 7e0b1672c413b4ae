// The base of the settings dialogs: documentation panel, lookups, binding and request.
#include "Dialog_Settings.h"

#include "AppSettings.h"
#include "ConfigNode.h"
#include "ConfigRequest.h"
#include "DialogDoc.h"
#include "Model.h"
#include "SettingsMerge.h"
#include "ZyDialogs.h"
#include "ZyModalRunner.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QWhatsThis>

#include <algorithm>

Dialog_Settings::Dialog_Settings(QWidget *parent) : QDialog(parent), model(Model::instance())
{
    // No title-bar help button here: F1 and a Help button bring the documentation back.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &Dialog_Settings::showDoc);
    keepRead();
}

Dialog_Settings::Dialog_Settings(QWidget *parent, const SettingsAddress &address, const QString &answerTitle)
    : Dialog_Settings(parent)
{
    m_address = address;
    m_answerTitle = answerTitle;
    m_ownsButtons = true;
    docPath = address.schemaPath();
    binding.setSchemaPath(docPath);
}

Dialog_Settings::Dialog_Settings(QWidget *parent, const QStringList &schemaPath, const QString &answerTitle)
    : Dialog_Settings(parent)
{
    m_answerTitle = answerTitle;
    m_ownsButtons = true;
    docPath = schemaPath;
    binding.setSchemaPath(docPath);
}

Dialog_Settings::~Dialog_Settings() = default;

int Dialog_Settings::exec()
{
    return ZyModalRunner::exec(this);
}

bool Dialog_Settings::openingAllowed()
{
    return true;
}

bool Dialog_Settings::prepareRun()
{
    if (refused(m_openingRefusals, parentWidget()) || !openingAllowed())
        return false;
    // Also for a dialog that sends without showing its element (a file loaded into it).
    if (sharedAddress())
        lockShared();
    connectButtons();
    addHelpButton();
    if (AppSettings().showDialogDoc())
        showDoc();
    return true;
}

void Dialog_Settings::showDoc()
{
    const SchemaDoc &schema = model->schemaDoc();
    QString text = schema.elementDocWithChildren(docPath);
    for (const QStringList &path : extraDocPaths) {
        if (!text.isEmpty())
            text += "<br><br>";
        text += schema.elementDocWithChildren(path);
    }
    if (text.isEmpty())
        return;
    if (docPanel == nullptr) {
        docPanel = new DialogDoc(this);
        gluePanel();
    }
    docPanel->setText(text);
    if (isVisible())
        gluePanel(ZyScreenFit::Frame::MayMove);
}

// At the dialog's right edge, as high as the dialog; at its left edge where the screen has no room
// on the right. Where neither side has room, the dialog moves aside only as it opens or shows its
// panel, never as the operator moves it, and never for a panel out of sight. The panel keeps its
// width.
void Dialog_Settings::gluePanel(ZyScreenFit::Frame frameMoves)
{
    if (docPanel == nullptr)
        return;
    if (!docPanel->isVisible())
        frameMoves = ZyScreenFit::Frame::Stays;
    const ZyScreenFit::Beside place =
        ZyScreenFit::beside(frameGeometry(), docPanel->width(), ZyScreenFit::availableArea(this), frameMoves);
    if (place.shift != 0)
        move(pos() + QPoint(place.shift, 0));
    docPanel->move(place.x, geometry().y());
    docPanel->resize(docPanel->width(), height());
}

bool Dialog_Settings::event(QEvent *event)
{
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        showDoc();
        return true;
    }
    return QDialog::event(event);
}

void Dialog_Settings::moveEvent(QMoveEvent *event)
{
    gluePanel();
    QDialog::moveEvent(event);
}

void Dialog_Settings::resizeEvent(QResizeEvent *event)
{
    gluePanel();
    QDialog::resizeEvent(event);
}

void Dialog_Settings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        gluePanel(ZyScreenFit::Frame::MayMove);
}

// A dialog without documentation of its own has nothing for Help to show.
void Dialog_Settings::addHelpButton()
{
    if (docPath.isEmpty() && extraDocPaths.isEmpty())
        return;
    auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (box == nullptr || box->button(QDialogButtonBox::Help) != nullptr)
        return;
    box->addButton(QDialogButtonBox::Help);
    connect(box, &QDialogButtonBox::helpRequested, this, &Dialog_Settings::showDoc);
}

PXRMsgElement *Dialog_Settings::element() const
{
    return m_address ? m_address->find(model->config()) : nullptr;
}

PXRMsgElement *Dialog_Settings::readElement() const
{
    return m_address ? m_address->find(m_read.get()) : nullptr;
}

void Dialog_Settings::displayConfig()
{
    showElement(element());
}

void Dialog_Settings::displayConfigNeeding(const char *attribute)
{
    PXRMsgElement *found = element();
    showElement(PXRMsgElementAttributeValue(found, attribute) != nullptr ? found : nullptr);
}

ConfigElement Dialog_Settings::addressIn(const ConfigRequest &request) const
{
    return m_address->in(request, model->config());
}

void Dialog_Settings::refuseWhen(std::function<bool()> fault, const QString &title, const QString &text)
{
    m_refusals.push_back({std::move(fault), QMessageBox::Critical, title, text});
}

void Dialog_Settings::refuseOpeningWhen(std::function<bool()> fault, QMessageBox::Icon icon, const QString &title,
                                        const QString &text)
{
    m_openingRefusals.push_back({std::move(fault), icon, title, text});
}

bool Dialog_Settings::refused(const std::vector<Refusal> &refusals, QWidget *parent)
{
    for (const Refusal &refusal : refusals) {
        if (!refusal.fault())
            continue;
        switch (refusal.icon) {
        case QMessageBox::Warning: ZyDialogs::warning(parent, refusal.title, refusal.text); break;
        case QMessageBox::Information: ZyDialogs::information(parent, refusal.title, refusal.text); break;
        default: ZyDialogs::critical(parent, refusal.title, refusal.text); break;
        }
        return true;
    }
    return false;
}

bool Dialog_Settings::inputAccepted()
{
    return true;
}

bool Dialog_Settings::writeSettings(const ConfigElement &element) const
{
    binding.write(element);
    return true;
}

bool Dialog_Settings::sharedAddress() const
{
    return m_address && m_address->shared(model->config());
}

std::optional<ConfigRequest> Dialog_Settings::settingsRequest()
{
    ConfigRequest request("setConfig");
    if (!m_address || sharedAddress() || !writeSettings(addressIn(request)))
        return std::nullopt;
    return request;
}

bool Dialog_Settings::readyToSend(const ConfigRequest &)
{
    return true;
}

void Dialog_Settings::acceptSettings()
{
    if (!m_ownsButtons || refused(m_refusals, this) || !inputAccepted())
        return;
    std::optional<ConfigRequest> request = settingsRequest();
    if (request)
        takeSensorChanges(*request);
    if (request && readyToSend(*request))
        sendRequest(*request, m_answerTitle);
}

void Dialog_Settings::keepRead()
{
    m_read.reset(model->config() != nullptr ? PXRMsgCopy(model->config()) : nullptr);
}

void Dialog_Settings::takeSensorChanges(ConfigRequest &request) const
{
    PXRMsgElement *root = PXRMsgChild(request.message());
    PXRMsgElement *config = PXRMsgElementFirstChild(root, "config");
    if (m_read == nullptr || model->config() == nullptr || config == nullptr ||
        PXRMsgStringEqual(PXRMsgElementName(root), "setConfig") == 0)
        return;
    SettingsMerge::rebase(config, PXRMsgChild(m_read.get()), PXRMsgChild(model->config()), request.settled());
}

// A dialog with an address or a request of its own has its OK and Cancel here.
void Dialog_Settings::connectButtons()
{
    auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!m_ownsButtons || m_buttonsConnected || box == nullptr)
        return;
    m_buttonsConnected = true;
    connect(box, &QDialogButtonBox::accepted, this, &Dialog_Settings::acceptSettings);
    connect(box, &QDialogButtonBox::rejected, this, &Dialog_Settings::reject);
}

void Dialog_Settings::showElement(PXRMsgElement *element)
{
    connectButtons();
    addHelpButton();
    keepRead();
    binding.load(element);
    if (element == nullptr)
        lockWithNote("labelMissingSettings", tr("The sensor does not have these settings."));
    else if (sharedAddress())
        lockShared();
}

namespace {

// Every widget below the parent disabled but those kept and what holds them.
void disableAllBut(QWidget *parent, const QList<QWidget *> &kept)
{
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || kept.contains(child))
            continue;
        if (std::any_of(kept.begin(), kept.end(), [child](QWidget *held) { return child->isAncestorOf(held); }))
            disableAllBut(child, kept);
        else
            child->setEnabled(false);
    }
}

} // namespace

// What is sent lands on the first of the copies, which may not be the one shown: the
// controls outside the binding (a button that sends at once, an editor it opens) are locked too.
void Dialog_Settings::lockShared()
{
    lockWithNote("labelSharedId", tr("The sensor's configuration repeats this element: the sensor cannot tell the "
                                     "copies apart, so these settings cannot be changed here."));
    QList<QWidget *> kept{m_lockNote};
    if (auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        kept.append(box);
    disableAllBut(this, kept);
}

// Every control and OK disabled, the note saying why at the top.
void Dialog_Settings::lockWithNote(const char *noteName, const QString &text)
{
    binding.disableAll();
    if (auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setEnabled(false);
    showNote(noteName, text);
}

// What the dialog would send for one of the copies would land on the first of them, or be read
// by the sensor as another's.
void Dialog_Settings::lockRepeatedPart(const QList<QWidget *> &part, const QString &note)
{
    for (QWidget *widget : part)
        widget->setEnabled(false);
    // A note already there locks the whole dialog.
    if (m_lockNote == nullptr)
        showNote("labelSharedId", note);
}

void Dialog_Settings::showNote(const char *noteName, const QString &text)
{
    if (m_lockNote == nullptr && layout() != nullptr) {
        m_lockNote = new QLabel(this);
        m_lockNote->setWordWrap(true);
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            box->insertWidget(0, m_lockNote);
        else if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addWidget(m_lockNote, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (m_lockNote == nullptr)
        return;
    m_lockNote->setObjectName(QString::fromLatin1(noteName));
    m_lockNote->setText(text);
}

void Dialog_Settings::takeSchemaRange(QSpinBox *spin, const QString &attribute) const
{
    takeSchemaRange(spin, docPath, attribute);
}

void Dialog_Settings::takeSchemaRange(QSpinBox *spin, const QStringList &path, const QString &attribute) const
{
    SettingsBinding::takeSchemaRange(spin, path, attribute);
}

bool Dialog_Settings::sendRequest(const ConfigRequest &request, const QString &title)
{
    if (!request.send(this, title))
        return false;
    accept();
    return true;
}

PXRMsgElement *Dialog_Settings::findCamera(PXRMsg *config, const QString &cameraId)
{
    return ConfigNode::root(config).camera(cameraId).get();
}

PXRMsgElement *Dialog_Settings::findLighting(PXRMsg *config, const QString &lightingKey)
{
    return ConfigNode::root(config).lighting(lightingKey).get();
}
