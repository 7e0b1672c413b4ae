// Keeps one picture per widget in the build's test-pictures folder, so a person can look at them,
// and checks that nothing in the pictured widget is cut or covered and no accelerators clash.
#pragma once

#include "LayoutCheck.h"
#include "TestTranslations.h"
#include "ToolboxTestSupport.h"

#include <QDir>
#include <QString>

#include <functional>

// What keepPicture adds to the names while a scene runs again in another language.
inline QString &pictureLanguageSuffix()
{
    static QString suffix;
    return suffix;
}

// Renders the widget offscreen and saves it as <name>.png; the saved image for checks. A text cut,
// a widget covered or an accelerator clash in the picture fails the test.
inline QImage keepPicture(QWidget &widget, const QString &name)
{
    const QString folder = QStringLiteral(BZK_TEST_PICTURES_DIR);
    const QString fullName = name + pictureLanguageSuffix();
    QDir().mkpath(folder);
    widget.show();
    QCoreApplication::processEvents();
    const QImage image = render(widget);
    image.save(folder + '/' + fullName + ".png");
    const QList<LayoutFault> faults = checkLayout(widget);
    EXPECT_TRUE(faults.isEmpty()) << fullName.toStdString() << ":\n" << describeFaults(faults).toStdString();
    return image;
}

// Runs the scene under the French translations (texts are read when a widget is built), keeping
// its pictures as <name>-fr, then again in English: what the test checks afterwards is English.
inline void inFrenchThenEnglish(const std::function<void()> &scene)
{
    {
        const TestTranslations french("fr");
        pictureLanguageSuffix() = QStringLiteral("-fr");
        scene();
        pictureLanguageSuffix().clear();
    }
    scene();
}
