// Texts that come from a sensor, a file or the operator are shown as they are written.
#include "ZyPlainText.h"

#include <QLabel>
#include <QTextDocument>

void ZyPlainText::show(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QString ZyPlainText::toolTip(const QString &text)
{
    // A tool tip has no format of its own: Qt guesses, so a text that looks like markup is
    // handed over as markup that shows it literally.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
