// Sets, changes or removes the start-up password.
#pragma once

#include "AppSettings.h"

#include <QDialog>

namespace Ui {
class DialogChangePassword;
}

class DialogChangePassword : public QDialog
{
    Q_OBJECT

public:
    explicit DialogChangePassword(QWidget *parent = nullptr);
    ~DialogChangePassword() override;

private slots:
    void on_buttonBox_accepted();

private:
    Ui::DialogChangePassword *ui;
    // The settings the accept handler uses both to check the current password and to store the new
    // one.
    AppSettings m_settings;
};
