// Loads a vehicle-classification file from disk into one camera; the file's bytes travel as they
// are.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogClassification;
}

class DialogClassification : public Dialog_Settings
{
    Q_OBJECT

public:
    // Larger files are refused.
    static constexpr qint64 MaxFileSize = 10000000;

    DialogClassification(QWidget *parent, const QString &cameraId);

protected:
    // The file is the dialog's input: chosen and read whole before anything is written.
    bool inputAccepted() override;

private slots:
    void on_btnLoad_clicked();

private:
    Ui::DialogClassification *const ui;
    QByteArray m_file;
};
