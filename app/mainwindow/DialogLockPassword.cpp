// Asks for the password that locks the sensor, showing the hint the sensor publishes.
#include "DialogLockPassword.h"
#include "ui_DialogLockPassword.h"

#include "ConfigNode.h"
#include "Model.h"
#include "ZyModalRunner.h"
#include "ZyPlainText.h"

DialogLockPassword::DialogLockPassword(QWidget *parent) : QDialog(parent), ui(new Ui::DialogLockPassword)
{
    ui->setupUi(this);
}

DialogLockPassword::~DialogLockPassword()
{
    delete ui;
}

// The out-pointer is stored before the modal run because the accepted slot writes through it, and
// the hint is re-read from the model's current information on each call.
int DialogLockPassword::exec(QString *password)
{
    m_password = password;
    ZyPlainText::show(ui->labelHint, hint());
    return ZyModalRunner::exec(this);
}

QString DialogLockPassword::hint()
{
    const char *text = ConfigNode::root(Model::instance()->infos()).child("security").raw("lockPasswordHint");
    // A missing hint gives an empty string rather than a bare "Hint : " prefix.
    if (text == nullptr)
        return QString();
    return tr("Hint : %1").arg(QString::fromUtf8(text));
}

void DialogLockPassword::on_buttonBox_accepted()
{
    // A null pointer is allowed, in which case the dialog just accepts and the text is dropped.
    if (m_password != nullptr)
        *m_password = ui->edtPassword->text();
    accept();
}
