// Texts from a sensor, a file or the operator are shown as written wherever the toolbox shows
// them: message boxes, labels, tree cells and their tool tips; only the program's own rich texts
// are rendered.
#include "ToolboxTestSupport.h"
#include "ZyDialogs.h"
#include "ZyPlainText.h"
#include "ZyTreeWidgetItem.h"

#include <QLabel>
#include <QTextDocument>

#include <functional>

namespace {

const QStringList kMarkups = {"<img src=x>", "<a href=x>link</a>", "<b>bold</b> & more", "a < b > c"};

// What a widget that guesses the format shows of a text: the text itself unless it is markup.
QString shownOf(const QString &text)
{
    // Text that Qt would not take for markup is shown unchanged. Markup goes through a
    // QTextDocument and its plain text is read back. So a tool tip that escapes its text compares
    // equal to the original once rendered.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

class PlainTextTest : public ToolboxTest
{};

} // namespace

// Every case runs with every sample. The modal seam's handler stands in for the operator: it
// checks the box and answers Ok.
TEST_F(PlainTextTest, BoxesShowTheirTextAsPlainTextUnlessTheProgramAsksForRichText)
{
    QWidget window;
    window.setWindowTitle("Gate 4");
    const struct {
        const char *name;
        std::function<void(const QString &)> show;
        Qt::TextFormat format;
    } cases[] = {
        {"critical", [&](const QString &text) { ZyDialogs::critical(&window, "Error", text); }, Qt::PlainText},
        {"critical with details", [&](const QString &text) { ZyDialogs::critical(&window, "Error", text, "d"); },
         Qt::PlainText},
        {"warning", [&](const QString &text) { ZyDialogs::warning(&window, "Warning", text); }, Qt::PlainText},
        {"window's warning", [&](const QString &text) { ZyDialogs::warning(&window, text); }, Qt::PlainText},
        {"information", [&](const QString &text) { ZyDialogs::information(&window, "Example", text); }, Qt::PlainText},
        {"window's information", [&](const QString &text) { ZyDialogs::information(&window, text); }, Qt::PlainText},
        {"question", [&](const QString &text) { ZyDialogs::question(&window, QMessageBox::Question, text); },
         Qt::PlainText},
        {"program's rich critical",
         [&](const QString &text) { ZyDialogs::critical(&window, "Error", text, QString(), Qt::RichText); },
         Qt::RichText},
        {"program's rich question",
         [&](const QString &text) { ZyDialogs::question(&window, QMessageBox::Question, text, Qt::RichText); },
         Qt::RichText},
    };
    // Only the two cases named "program's" expect Qt::RichText. Each of the others must leave the
    // text as plain text.
    for (const auto &c : cases) {
        for (const QString &text : kMarkups) {
            SCOPED_TRACE(std::string(c.name) + ": " + text.toStdString());
            // Counting the handler's calls makes a box that never opens, or opens twice, fail even
            // though its checks passed.
            int shown = 0;
            // The handler is replaced for each sample so that it compares against that sample's
            // own text and case.
            ZyModalRunner::setHandler([&](QDialog *dialog) {
                ++shown;
                auto *box = qobject_cast<QMessageBox *>(dialog);
                EXPECT_NE(box, nullptr);
                EXPECT_EQ(box->text(), text);
                EXPECT_EQ(box->textFormat(), c.format);
                return int(QMessageBox::Ok);
            });
            c.show(text);
            EXPECT_EQ(shown, 1);
        }
    }
}

TEST_F(PlainTextTest, LabelsAndToolTipsShowTheTextAsWritten)
{
    QLabel label;
    // Starting the label in rich text shows that show() switches the format itself rather than
    // relying on the label's default.
    label.setTextFormat(Qt::RichText);
    const QStringList texts = kMarkups + QStringList{"plain text", "two\nlines", ""};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ZyPlainText::show(&label, text);
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        EXPECT_EQ(label.text(), text);
        const QString tip = ZyPlainText::toolTip(text);
        // Both sides are simplified, so a line break that rendering turns into other whitespace
        // does not count. For example, "two\nlines" and "two lines" compare equal.
        EXPECT_EQ(shownOf(tip).simplified(), text.simplified());
        // The tip has to equal the text exactly only when Qt would not take the text for markup. A
        // markup sample may come back escaped, as long as it renders to the text.
        if (!Qt::mightBeRichText(text)) {
            EXPECT_EQ(tip, text);
        }
    }
}

TEST_F(PlainTextTest, TreeCellsAndIconsCarryToolTipsThatShowTheTextAsWritten)
{
    for (const QString &text : kMarkups) {
        SCOPED_TRACE(text.toStdString());
        ZyTreeWidgetItem item;
        item.setText(0, text);
        // Column 1's tool tip comes from the text passed with the icon, not from any text set in
        // that column.
        item.setIcon(1, QIcon(), text, false);
        EXPECT_EQ(item.text(0), text);
        // These are compared without simplifying because none of the markup samples contains a
        // line break.
        EXPECT_EQ(shownOf(item.toolTip(0)), text);
        EXPECT_EQ(shownOf(item.toolTip(1)), text);
    }
}
