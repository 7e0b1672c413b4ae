// Opening and closing every dialog again and again keeps nothing behind: no object, widget or
// connection outlives the dialog that made it, and no picture is made afresh at each opening.
#include "AppSettings.h"
#include "AppSettingsNotifier.h"
#include "DialogDoc.h"
#include "MsgManagerNotifier.h"
#include "UntouchedTest.h"

#include <QAbstractButton>
#include <QMetaMethod>

#include <set>

namespace {

using namespace untouched;

// Reads the count of connections that QObject keeps for its subclasses.
struct Receivers : QObject {
    static int of(const QObject *object, const QMetaMethod &signal)
    {
        const QByteArray code = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
        return (object->*(&Receivers::receivers))(code.constData());
    }
};

// What lives in the application: objects under every window and the long-lived objects, the
// connections on their signals, and the widgets.
struct Census {
    qsizetype objects = 0;
    qsizetype connections = 0;
    qsizetype widgets = 0;
    qsizetype windows = 0;

    bool operator==(const Census &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Census &census)
{
    return out << census.objects << " objects, " << census.connections << " connections, " << census.widgets
               << " widgets, " << census.windows << " windows";
}

void count(const QObject *object, Census &census)
{
    ++census.objects;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            census.connections += Receivers::of(object, meta->method(i));
    }
    for (const QObject *child : object->children())
        count(child, census);
}

Census census()
{
    // What a closed dialog handed to deleteLater is gone once the window's loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Census counted;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        count(window, counted);
    for (const QObject *root : std::initializer_list<const QObject *>{
             qApp, Model::instance(), AppSettingsNotifier::instance(), MsgManagerNotifier::instance()})
        count(root, counted);
    counted.widgets = QApplication::allWidgets().size();
    counted.windows = windows.size();
    return counted;
}

// The pictures the buttons of each documentation panel show, by the pixmap cache's key: a panel
// that reads its icon afresh gives a new one at each opening, and the cache keeps each.
class PanelPictures : public QObject
{
public:
    std::set<qint64> keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<DialogDoc *>(watched) != nullptr) {
            for (const QAbstractButton *button : watched->findChildren<QAbstractButton *>()) {
                if (!button->icon().isNull())
                    keys.insert(button->icon().pixmap(button->iconSize()).cacheKey());
            }
        }
        return false;
    }
};

class DialogReopenTest : public UntouchedTest
{
protected:
    void SetUp() override
    {
        UntouchedTest::SetUp();
        AppSettings().setShowDialogDoc(true);
        qApp->installEventFilter(&pictures);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&pictures);
        UntouchedTest::TearDown();
    }

    // Each dialog opened and accepted untouched, as an operator does all day.
    void openEveryDialog()
    {
        const std::vector<DialogPlace> places =
            routePlaces(panelsfixture::configWithEverySetting(), panelsfixture::infosWithEverySetting());
        for (const DialogPlace &place : places) {
            const Outcome outcome = run.run(place);
            EXPECT_TRUE(outcome.faults.empty()) << nameOf(place);
        }
    }

    PanelPictures pictures;
};

TEST_F(DialogReopenTest, ReopeningEveryDialogKeepsNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(start(panelsfixture::configWithEverySetting(), panelsfixture::infosWithEverySetting()));
    // The first round fills what is made once: the schema's lookups, the style's and the fonts' caches.
    openEveryDialog();
    const Census warm = census();
    const std::size_t warmPictures = pictures.keys.size();
    ASSERT_GT(warmPictures, 0u) << "no documentation panel was shown";
    openEveryDialog();
    EXPECT_EQ(census(), warm);
    EXPECT_EQ(pictures.keys.size(), warmPictures);
}

} // namespace
