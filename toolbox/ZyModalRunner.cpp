// Runs modal dialogs; tests install a handler that answers them without a person.
#include "ZyModalRunner.h"

#include "ZyModalPreparation.h"
#include "ZyScreenFit.h"

#include <QDialog>

namespace {
// Process-wide and empty until setHandler installs one. While it is empty, exec runs the real
// modal loop; when set, every dialog gets whichever handler was installed last.
ZyModalRunner::Handler g_handler;
// Likewise empty by default. show still shows the dialog without one; the handler is only told
// afterwards.
ZyModalRunner::ShowHandler g_showHandler;
} // namespace

int ZyModalRunner::exec(QDialog *dialog)
{
    auto *preparation = dynamic_cast<ZyModalPreparation *>(dialog);
    if (preparation != nullptr && !preparation->prepareRun())
        return QDialog::Rejected;
    ZyScreenFit::fit(dialog);
    if (g_handler)
        return g_handler(dialog);
    return dialog->QDialog::exec();
}

void ZyModalRunner::setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

void ZyModalRunner::show(QDialog *dialog)
{
    ZyScreenFit::fit(dialog);
    dialog->show();
    if (g_showHandler)
        g_showHandler(dialog);
}

void ZyModalRunner::setShowHandler(ShowHandler handler)
{
    g_showHandler = std::move(handler);
}
