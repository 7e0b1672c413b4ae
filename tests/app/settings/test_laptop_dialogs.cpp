// On a laptop's screen, every dialog of the window's routes and every dialog they open from their
// own controls opens within the screen, its buttons within it and its documentation panel beside
// it on the screen; in French and in English, pictured at 1366x768. And a caption cut in the
// settings tree reads apart from its siblings and whole in its tooltip.
#include "CaptionDelegate.h"
#include "Dialog_Settings.h"
#include "DialogDoc.h"
#include "LaptopScreen.h"
#include "UntouchedTest.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace {

using namespace untouched;

class LaptopDialogsTest : public UntouchedTest
{
protected:
    void SetUp() override
    {
        UntouchedTest::SetUp();
        if (!onLaptopScreen())
            GTEST_SKIP() << "runs under a laptop screen's configuration";
    }

    // The dialog as the operator meets it, with its documentation panel.
    std::vector<std::string> faultsOf(QDialog &dialog, const std::string &place)
    {
        const std::string name = place + pictureLanguageSuffix().toStdString();
        dialog.show();
        QCoreApplication::processEvents();
        std::vector<std::string> faults = offScreen(dialog, name);
        const auto *settings = qobject_cast<Dialog_Settings *>(&dialog);
        const DialogDoc *panel = settings != nullptr ? settings->documentationPanel() : nullptr;
        if (panel != nullptr && panel->isVisible()) {
            ++panels;
            const QRect area = laptopArea();
            const QRect beside = panel->frameGeometry();
            if (!area.contains(beside))
                faults.push_back(name + ": its documentation lies at " + rectText(beside));
            const bool roomForBoth = dialog.frameGeometry().width() + beside.width() <= area.width();
            if (roomForBoth && beside.intersects(dialog.frameGeometry()))
                faults.push_back(name + ": its documentation covers it");
        }
        if (picturedScreen())
            keepPicture(dialog, QStringLiteral("laptop-") + pictureName(place));
        dialog.hide();
        return faults;
    }

    int panels = 0;
};

TEST_F(LaptopDialogsTest, EveryDialogOpensWithinTheScreenWithItsButtonsAndDocumentation)
{
    const Element config = panelsfixture::configWithEverySetting();
    const Element infos = panelsfixture::infosWithEverySetting();
    ASSERT_NO_FATAL_FAILURE(start(config, infos));
    std::vector<DialogPlace> places = routePlaces(config, infos);
    const std::size_t routed = places.size();
    for (std::size_t i = 0; i < routed; ++i)
        for (DialogPlace &sub : run.subEditors(places[i], 1))
            places.push_back(std::move(sub));
    std::string found;
    int opened = 0;
    inFrenchThenEnglish([&] {
        for (const DialogPlace &place : places) {
            // The search for openers pressed the panels' close buttons too.
            AppSettings().setShowDialogDoc(true);
            run.look(place, [&](QDialog &dialog) {
                ++opened;
                for (const std::string &fault : faultsOf(dialog, nameOf(place)))
                    found += "\n  " + fault;
            });
        }
    });
    EXPECT_EQ(opened, int(2 * places.size()));
    EXPECT_GT(panels, 0) << "no dialog showed its documentation";
    EXPECT_TRUE(found.empty()) << found;
}

// Texts of the rows under the item as the view shows them.
QStringList shownCaptions(QTreeWidget &tree, QTreeWidgetItem *parent)
{
    const int margins = 2 * (tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1);
    int depth = 1;
    for (const QTreeWidgetItem *up = parent; up != tree.invisibleRootItem() && up != nullptr; up = up->parent())
        ++depth;
    const int room = tree.columnWidth(0) - depth * tree.indentation() - margins;
    QStringList captions;
    for (int i = 0; i < parent->childCount(); ++i)
        captions << parent->child(i)->text(0);
    QStringList shown;
    for (int i = 0; i < parent->childCount(); ++i)
        shown << CaptionDelegate::shown(captions.at(i), captions, room, QFontMetrics(parent->child(i)->font(0)));
    return shown;
}

class CutCaptionTest : public SettingsTest
{};

TEST_F(CutCaptionTest, ACaptionCutInTheSettingsTreeReadsApartAndWholeInItsTooltip)
{
    const TestTranslations french("fr");
    ASSERT_NO_FATAL_FAILURE(start(panelsfixture::configWithEverySetting(), panelsfixture::infosWithEverySetting()));
    WidgetGeneralSettings tree;
    tree.setupHeader(QStringLiteral("laptopTree"));
    // The dock's width at the window's first start, the captions' column as the tree sets it.
    tree.resize(420, 600);
    tree.show();
    tree.fillConfig();
    tree.expandAll();
    QCoreApplication::processEvents();
    std::string faults;
    int cut = 0;
    QList<QTreeWidgetItem *> parents{tree.invisibleRootItem()};
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        parents << *it;
    ASSERT_NE(qobject_cast<CaptionDelegate *>(tree.itemDelegateForColumn(0)), nullptr);
    for (QTreeWidgetItem *parent : parents) {
        const QStringList shown = shownCaptions(tree, parent);
        for (int i = 0; i < shown.size(); ++i) {
            QTreeWidgetItem *row = parent->child(i);
            if (shown.at(i) != row->text(0)) {
                ++cut;
                if (row->toolTip(0) != row->text(0))
                    faults += "\n  \"" + row->text(0).toStdString() + "\" has no whole tooltip";
            }
            const int first = int(shown.indexOf(shown.at(i)));
            if (first != i && row->text(0) != parent->child(first)->text(0))
                faults += "\n  two rows read \"" + shown.at(i).toStdString() + "\"";
        }
    }
    keepPicture(tree, QStringLiteral("laptop-settings-tree-fr"));
    EXPECT_GT(cut, 0) << "no caption is cut: the case shows nothing";
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace
