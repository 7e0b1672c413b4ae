// Shows one message (usually a sensor's answer) read-only, with an optional comment, and saves
// it as a message file.
#include "DlgMsg.h"
#include "ui_DlgMsg.h"

#include "PXRQt.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"
#include "ZyModalRunner.h"
#include "ZyPlainText.h"

DlgMsg::DlgMsg(QWidget *parent) : QDialog(parent), ui(new Ui::DlgMsg)
{
    ui->setupUi(this);
}

DlgMsg::~DlgMsg()
{
    delete ui;
}

int DlgMsg::exec(PXRMsg *message, const QString &comment)
{
    // Nothing here frees the message, and Save reads it through m_message, so it must outlive the
    // run.
    m_message = message;
    ZyPlainText::show(ui->labelComment, comment);
    // An empty comment hides its label, so no blank space is left above the tree.
    ui->labelComment->setVisible(!comment.isEmpty());
    ui->treeWidget->setMessage(message, false);
    return ZyModalRunner::exec(this);
}

void DlgMsg::on_btnSave_clicked()
{
    saveMessage(this, m_message, "PXRMsg (*.pxrmsg)", QString());
}

void DlgMsg::saveMessage(QWidget *parent, PXRMsg *message, const QString &filter, const QString &proposedName)
{
    // A cancelled choice gives an empty path, and nothing is written.
    const QString path = ZyDialogs::getSaveFileName(parent, "Msg", tr("Select file"), filter, proposedName);
    if (path.isEmpty())
        return;
    // The whole message is turned into bytes before the file is opened. An empty result or a short
    // write makes the callback return false.
    const QByteArray bytes = pxrMsgToByteArray(message);
    ZyFileWriter::write(parent, path,
                        [&bytes](QIODevice &file) { return !bytes.isEmpty() && file.write(bytes) == bytes.size(); },
                        {tr("Error"), tr("Unable to write file")});
}

// The history list shares this box to report that no message is selected.
void DlgMsg::errorBox(QWidget *parent, const QString &text)
{
    ZyDialogs::critical(parent, tr("Error"), text);
}
