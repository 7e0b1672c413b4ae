// The character-reading limits of one recognition module of one camera.
#include "DialogOCRSettings.h"
#include "ui_DialogOCRSettings.h"

#include "ConfigNode.h"
#include "Model.h"
#include "ZyDialogs.h"
#include "ZyPlainText.h"

DialogOCRSettings::DialogOCRSettings(QWidget *parent, const QString &cameraId, const QString &module)
    : Dialog_Settings(parent, SettingsAddress::moduleFeature(cameraId, module, "ocr"), tr("Configuration")),
      ui(new Ui::DialogOCRSettings), m_module(module)
{
    ui->setupUi(this);
    // Each row ties an attribute to its spin box, caption and default label. The attribute
    // minRecognitionStatic is bound to spinMinRecognitionsStatic. The rows are bound in this
    // order, and their defaults are shown in it too.
    m_limits = {
        {"maxPlateWidth", ui->spinMaxPlateWidth, ui->labelMaxPlateWidth, ui->labelDefaultMaxPlateWidth},
        {"maxPlateHeight", ui->spinMaxPlateHeight, ui->labelMaxPlateHeight, ui->labelDefaultMaxPlateHeight},
        {"minPlateWidth", ui->spinMinPlateWidth, ui->labelMinPlateWidth, ui->labelDefaultMinPlateWidth},
        {"minPlateHeight", ui->spinMinPlateHeight, ui->labelMinPlateHeight, ui->labelDefaultMinPlateHeight},
        {"zoomPlateWidth", ui->spinZoomPlateWidth, ui->labelZoomPlateWidth, ui->labelDefaultZoomPlateWidth},
        {"minReliability", ui->spinMinReliability, ui->labelMinReliability, ui->labelDefaultMinReliability},
        {"minCharWidthStatic", ui->spinMinCharWidthStatic, ui->labelMinCharWidthStatic,
         ui->labelDefaultMinCharWidthStatic},
        {"minPlateWidthStatic8Char", ui->spinMinPlateWidthStatic, ui->labelMinPlateWidthStatic,
         ui->labelDefaultMinPlateWidthStatic},
        {"minRecognitionStatic", ui->spinMinRecognitionsStatic, ui->labelMinRecognitionsStatic,
         ui->labelDefaultMinRecognitionsStatic},
        {"minRecognition", ui->spinMinToRecognize, ui->labelMinToRecognize, ui->labelDefaultMinToRecognize},
        {"maxNoPlateBeforeDecision", ui->spinMaxNoPlateBeforeDecision, ui->labelMaxNoPlateBeforeDecision,
         ui->labelDefaultMaxNoPlateBeforeDecision},
    };
    // Each Limit keeps the entry its binding returned, and on_btnReset_clicked later assigns the
    // defaults through it.
    for (Limit &limit : m_limits)
        limit.entry = &binding.number(limit.spin, limit.attribute, SettingsBinding::EnableAndShow)
                           .with(limit.caption)
                           .schemaRange();
    displayConfig();
}

DialogOCRSettings::~DialogOCRSettings() = default;

// The constructor's call reaches this version: the element is shown first, then each value is
// compared against the module's defaults.
void DialogOCRSettings::displayConfig()
{
    PXRMsgElement *ocr = element();
    showElement(ocr);
    showDefaults(ocr);
}

// A default is shown only beside a value that differs from it, compared as texts.
void DialogOCRSettings::showDefaults(PXRMsgElement *ocr)
{
    // The reset button and every default label start hidden. A row shows again only if it differs
    // from its default, and the button shows as soon as one row does.
    ui->btnReset->hide();
    PXRMsgElement *factory = defaults();
    for (const Limit &limit : m_limits) {
        limit.defaultLabel->hide();
        const char *configured = PXRMsgElementAttributeValue(ocr, limit.attribute);
        const char *fallback = PXRMsgElementAttributeValue(factory, limit.attribute);
        // Compared as raw texts, so "10" against "10.0" counts as different and shows the default.
        // A row missing from either side shows nothing.
        if (configured == nullptr || fallback == nullptr || qstrcmp(configured, fallback) == 0)
            continue;
        ZyPlainText::show(limit.defaultLabel, tr("Default : %1").arg(QString::fromUtf8(fallback)));
        limit.defaultLabel->show();
        ui->btnReset->show();
    }
}

// One set of defaults per module for the whole sensor, in its information.
PXRMsgElement *DialogOCRSettings::defaults() const
{
    const QByteArray name = m_module.toLatin1();
    // For module "anpr", say, this follows the path anpr then ocrDefault from the root of the
    // sensor information.
    return ConfigNode::root(model->infos()).path({name.constData(), "ocrDefault"}).get();
}

void DialogOCRSettings::on_btnReset_clicked()
{
    PXRMsgElement *factory = defaults();
    // Without defaults the reset does nothing and the dialog stays as it is.
    if (factory == nullptr)
        return;
    // Sent even where a default shows as the value already there.
    for (const Limit &limit : m_limits)
        if (const char *value = PXRMsgElementAttributeValue(factory, limit.attribute))
            limit.entry->assign(value);
    // The reset ends in acceptance at once, without the operator pressing OK.
    acceptSettings();
}

// Only the plate widths the sensor has bound the zoom width.
bool DialogOCRSettings::zoomWithinPlateWidths() const
{
    // The bounds are inclusive. With min 100 and max 300, a zoom of 80 or 320 is refused, while
    // 100 and 300 pass. Without a zoom attribute nothing is checked.
    if (!binding.present("zoomPlateWidth"))
        return true;
    const int zoom = ui->spinZoomPlateWidth->value();
    if (binding.present("minPlateWidth") && zoom < ui->spinMinPlateWidth->value())
        return false;
    return !(binding.present("maxPlateWidth") && zoom > ui->spinMaxPlateWidth->value());
}

bool DialogOCRSettings::inputAccepted()
{
    if (zoomWithinPlateWidths())
        return true;
    // The warning uses the dialog's own title, and acceptance is refused.
    ZyDialogs::information(this, windowTitle(),
                           tr("The zoom plate width must be between min plate width and max plate width."));
    return false;
}
