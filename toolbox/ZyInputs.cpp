// Text, number and choice inputs, run through the modal seam so that tests answer them.
#include "ZyInputs.h"

#include "ZyModalRunner.h"

#include <QInputDialog>

namespace {

// Only an Accepted result counts as an answer; any other result is a cancel.
bool accepted(QInputDialog &dialog)
{
    return ZyModalRunner::exec(&dialog) == QDialog::Accepted;
}

} // namespace

std::optional<QString> ZyInputs::getText(QWidget *parent, const QString &title, const QString &label,
                                         const QString &text, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    // The echo mode lets a caller hide what is typed, for example a password.
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(text);
    if (!accepted(dialog))
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> ZyInputs::getInt(QWidget *parent, const QString &title, const QString &label, int value, int minimum,
                                    int maximum)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::IntInput);
    // The range is set before the value, so the spin box clamps the value into it. For example, a
    // value of 50 with range 1..10 shows 10.
    dialog.setIntRange(minimum, maximum);
    dialog.setIntStep(1);
    dialog.setIntValue(value);
    if (!accepted(dialog))
        return std::nullopt;
    return dialog.intValue();
}

std::optional<QString> ZyInputs::getItem(QWidget *parent, const QString &title, const QString &label,
                                         const QStringList &items, int current)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An out-of-range current index gives an empty text instead of failing.
    dialog.setTextValue(items.value(current));
    if (!accepted(dialog))
        return std::nullopt;
    // The chosen text is returned, not its index, so items with the same text cannot be told
    // apart.
    return dialog.textValue();
}
