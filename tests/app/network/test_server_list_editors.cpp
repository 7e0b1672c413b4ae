// The server-list editors: the list fills the edits it has entries for, OK takes every usable
// edit back as typed, Cancel leaves the list alone; each is pictured as the operator meets it.
#include "DialogDNSServers.h"
#include "DialogNTPServers.h"
#include "DialogUnicastDiscoverClients.h"
#include "TestPictures.h"
#include "ZyModalRunner.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Make = std::function<std::unique_ptr<ServerListEditor>()>;

// One editor to test: how to build it, the window title it must carry and how many line edits it
// has.
struct EditorKind {
    const char *name;
    Make make;
    const char *title;
    int edits;
};

// The same list cases run on all three editors; the unicast editor has four edits where the other
// two have three.
const EditorKind kinds[] = {
    {"DNS", [] { return std::make_unique<DialogDNSServers>(nullptr); }, "DNS servers", 3},
    {"NTP", [] { return std::make_unique<DialogNTPServers>(nullptr); }, "NTP servers", 3},
    {"unicast", [] { return std::make_unique<DialogUnicastDiscoverClients>(nullptr); }, "Unicast discover clients", 4},
};

// One run of an editor: the list it starts on, what is typed, whether OK or Cancel is clicked,
// what the edits showed first and what the list must hold afterwards.
struct ListCase {
    const char *name;
    QStringList list;
    // The operator's texts, edit by edit (beyond the list's end the edits are disabled).
    QStringList typed;
    // true clicks OK, false clicks Cancel.
    bool ok;
    // An edit's text, or "<disabled>" for a disabled edit; the test pads this with "<disabled>" up
    // to the editor's edit count.
    QStringList shown;
    QStringList after;
};

class ServerListEditorTest : public ::testing::Test
{
protected:
    // The handler captures locals of the test by reference, so it is cleared before they go out of
    // scope.
    void TearDown() override { ZyModalRunner::setHandler({}); }

    // Runs the editor on the list; the operator types into the usable edits, then OK or Cancel.
    int run(ServerListEditor &editor, QStringList *list, const ListCase &c)
    {
        // The handler runs in place of the modal loop, while exec is still on the stack, so the
        // captured case and list stay valid throughout.
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            // Typed text i goes to edits[i] in the order findChildren returns the edits, so that
            // order must follow the list's order.
            const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
            shown.clear();
            for (QLineEdit *edit : edits)
                shown << (edit->isEnabled() ? edit->text() : QStringLiteral("<disabled>"));
            // Disabled edits are skipped, so in the "empty list" case the "x" lands nowhere and
            // the list stays empty.
            for (qsizetype i = 0; i < c.typed.size(); ++i)
                if (edits[i]->isEnabled())
                    edits[i]->setText(c.typed[i]);
            auto *box = dialog->findChild<QDialogButtonBox *>("buttonBox");
            // The click ends the dialog; its result is then handed back to exec.
            box->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            return dialog->result();
        });
        // exec is given the list by pointer and may change it only when OK is clicked.
        return editor.exec(list);
    }

    QStringList shown;
};

TEST_F(ServerListEditorTest, TheListChangesOnlyOnOkAndKeepsItsSize)
{
    const ListCase cases[] = {
        {"two entries", {"a", "b"}, {}, true, {"a", "b", "<disabled>"}, {"a", "b"}},
        {"second emptied", {"a", "b", "c"}, {"a", ""}, true, {"a", "b", "c"}, {"a", "", "c"}},
        {"typed as is", {"", "", ""}, {" 10.0.0.1 ", "x:y:z"}, true, {"", "", ""}, {" 10.0.0.1 ", "x:y:z", ""}},
        {"cancelled", {"a", "b", "c"}, {"x", "y", "z"}, false, {"a", "b", "c"}, {"a", "b", "c"}},
        {"empty list", {}, {"x"}, true, {"<disabled>", "<disabled>", "<disabled>"}, {}},
    };
    for (const EditorKind &kind : kinds) {
        for (const ListCase &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            std::unique_ptr<ServerListEditor> editor = kind.make();
            EXPECT_EQ(editor->windowTitle(), kind.title);
            QStringList list = c.list;
            const int result = run(*editor, &list, c);
            EXPECT_EQ(result, c.ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QStringList shownExpected = c.shown;
            QStringList after = c.after;
            // The rows are written for three edits; the unicast editor's fourth edit is always
            // past the list's end and therefore disabled.
            while (shownExpected.size() < kind.edits)
                shownExpected << QStringLiteral("<disabled>");
            EXPECT_EQ(shown, shownExpected);
            // The list must keep its size; OK only replaces the entries that had a usable edit.
            EXPECT_EQ(list, after);
        }
    }
}

TEST_F(ServerListEditorTest, Pictures)
{
    inFrenchThenEnglish([] {
        for (const EditorKind &kind : kinds) {
            std::unique_ptr<ServerListEditor> editor = kind.make();
            // Cut to the editor's edit count: three entries for DNS and NTP, all four for unicast.
            QStringList list = {"192.168.1.1", "", "ntp.example.org", "10.3.3.4:22022"};
            list = list.mid(0, kind.edits);
            ZyModalRunner::setHandler([&](QDialog *dialog) {
                keepPicture(*dialog, QStringLiteral("network-list-%1").arg(QString::fromLatin1(kind.name)));
                // The picture is taken while the dialog is open; Rejected then leaves the list
                // unchanged.
                return int(QDialog::Rejected);
            });
            editor->exec(&list);
        }
    });
}

} // namespace
