// Walks a widget tree and lists what a person would see cut or covered, and accelerators that clash.
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

namespace {

// The style options the widgets fill for their own size hints (protected in Qt).
struct PushButtonOption : QPushButton {
    // &PushButtonOption::initStyleOption names QPushButton's protected initStyleOption as a
    // pointer to a QPushButton member, which a derived struct may form. Calling it through the
    // plain button reference then reaches the protected method without subclassing the real
    // widget. The three structs below use the same pattern.
    static void fill(const QPushButton &button, QStyleOptionButton *option)
    {
        (button.*(&PushButtonOption::initStyleOption))(option);
    }
};
struct GroupBoxOption : QGroupBox {
    static void fill(const QGroupBox &box, QStyleOptionGroupBox *option)
    {
        (box.*(&GroupBoxOption::initStyleOption))(option);
    }
};
struct TabOption : QTabBar {
    // The tab index chooses which tab's text, icon, shape and rect are written into the option.
    static void fill(const QTabBar &bar, QStyleOptionTab *option, int tab)
    {
        (bar.*(&TabOption::initStyleOption))(option, tab);
    }
};
struct HeaderOption : QHeaderView {
    // The section index chooses the header section; checkHeader overwrites the option's text
    // afterwards.
    static void fill(const QHeaderView &header, QStyleOptionHeader *option, int section)
    {
        (header.*(&HeaderOption::initStyleOptionForIndex))(option, section);
    }
};

// Collects faults over a single walk. m_faults and m_accelerators are never cleared, so each
// Checker serves one run; checkLayout builds a fresh one for every call.
class Checker
{
public:
    // Keeps only a reference, so root must outlive the Checker; pathOf stops naming ancestors once
    // it reaches it.
    explicit Checker(const QWidget &root) : m_root(root) {}

    // The walk must finish before the clash check, because m_accelerators gathers texts from the
    // whole window and a button in one group box can clash with a label in another. Clashes inside
    // menus are reported during the walk, so they come first in the list.
    QList<LayoutFault> run()
    {
        walk(m_root);
        checkAccelerators(m_accelerators);
        return m_faults;
    }

private:
    // A text's Alt+letter and where it was found, for the accelerator check.
    struct Accelerator {
        QKeySequence key;
        QString path;
        QString text;
    };

    // Depth first, parent before children, so a parent's faults come before its children's in the
    // result.
    void walk(const QWidget &widget)
    {
        checkTexts(widget);
        // isEnabled is false when any ancestor is disabled, so a disabled panel adds no
        // accelerators from any widget inside it; its texts and geometry are still checked.
        if (widget.isEnabled())
            collectAccelerators(widget);
        // Hidden, empty and separate-window children are neither checked nor walked, so a stacked
        // widget's hidden pages are skipped entirely.
        const QList<const QWidget *> children = visibleChildren(widget);
        // Only the placement checks are skipped here; the children are still walked, so texts
        // inside scroll areas and switches are checked.
        if (!isScrollAreaInside(widget) && !stacksByDesign(widget)) {
            checkInside(widget, children);
            checkOverlaps(children);
        }
        for (const QWidget *child : children)
            walk(*child);
    }

    // The first matching type wins, so each widget gets at most one text check. For example, an
    // edit whose size hint is 200 wide is flagged below 100 pixels, while a spin or combo box is
    // flagged below its minimum size hint.
    void checkTexts(const QWidget &widget)
    {
        if (auto *button = qobject_cast<const QAbstractButton *>(&widget))
            checkButton(*button);
        else if (auto *label = qobject_cast<const QLabel *>(&widget))
            checkLabel(*label);
        else if (auto *box = qobject_cast<const QGroupBox *>(&widget))
            checkGroupTitle(*box);
        else if (auto *bar = qobject_cast<const QTabBar *>(&widget))
            checkTabs(*bar);
        else if (auto *header = qobject_cast<const QHeaderView *>(&widget))
            checkHeader(*header);
        else if (qobject_cast<const QLineEdit *>(&widget) != nullptr && !isPartOfField(widget))
            checkField(widget, widget.sizeHint().width() / 2);
        else if (qobject_cast<const QAbstractSpinBox *>(&widget) != nullptr ||
                 qobject_cast<const QComboBox *>(&widget) != nullptr)
            checkField(widget, widget.minimumSizeHint().width());
    }

    // A spin or combo box's own edit, sized by its box.
    static bool isPartOfField(const QWidget &edit)
    {
        // A spin or combo box's inner edit is excluded because the box check already covers it.
        const QWidget *parent = edit.parentWidget();
        return qobject_cast<const QAbstractSpinBox *>(parent) != nullptr ||
               qobject_cast<const QComboBox *>(parent) != nullptr;
    }

    // A field squeezed by its row's captions leaves too little room to read or type a value: an edit
    // below half the width it asks for, a spin or combo box below the least it needs.
    void checkField(const QWidget &field, int least)
    {
        // A field whose ancestors hide its whole height is scrolled out of sight, so it is not
        // reported.
        if (field.width() < least && shownPart(field).height() > 0)
            add(field, QString(), QStringLiteral("field squeezed"), least, field.width());
    }

    void checkButton(const QAbstractButton &button)
    {
        // Nothing is measured when no caption is drawn: an empty text, or a tool button that shows
        // only its icon.
        if (button.text().isEmpty() || showsIconOnly(button))
            return;
        fitsWidth(button, button.text(), neededButtonWidth(button), button.width());
    }

    // A tool button with an icon draws no text unless its style asks for one.
    static bool showsIconOnly(const QAbstractButton &button)
    {
        auto *tool = qobject_cast<const QToolButton *>(&button);
        return tool != nullptr && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
    }

    static int neededButtonWidth(const QAbstractButton &button)
    {
        // Check boxes, radio buttons and tool buttons are judged by their whole size hint.
        auto *push = qobject_cast<const QPushButton *>(&button);
        if (push == nullptr)
            return button.sizeHint().width();
        // As QPushButton::sizeHint, less the style's least width for any labelled button.
        QStyleOptionButton option;
        PushButtonOption::fill(*push, &option);
        // TextShowMnemonic leaves out the & that marks the accelerator, since it is not drawn.
        int contents = push->fontMetrics().size(Qt::TextShowMnemonic, push->text()).width();
        // An icon adds its option width plus a fixed 4 pixels.
        if (!push->icon().isNull())
            contents += option.iconSize.width() + 4;
        if (push->menu() != nullptr)
            contents += push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
        // With the text cleared, sizeFromContents adds only the style's margins around the
        // contents width computed above.
        option.text.clear();
        return push->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(contents, 0), push).width();
    }

    void checkLabel(const QLabel &label)
    {
        if (label.text().isEmpty())
            return;
        if (label.wordWrap()) {
            // heightForWidth at the current width gives the height every wrapped line needs. For
            // example, three lines of 16 pixels need 48, so a label 32 high reports needs 48, has
            // 32.
            const int needed = label.heightForWidth(label.width());
            if (needed > label.height())
                add(label, label.text(), QStringLiteral("text cut (height)"), needed, label.height());
            return;
        }
        // An unwrapped label needs its one-line size hint in width.
        fitsWidth(label, label.text(), label.sizeHint().width(), label.width());
    }

    void checkGroupTitle(const QGroupBox &box)
    {
        if (box.title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        GroupBoxOption::fill(box, &option);
        const QFontMetrics metrics = box.fontMetrics();
        // The title is measured with a trailing space added, and a checkable box adds its
        // indicator and the spacing after it.
        int width = metrics.horizontalAdvance(box.title() + u' ');
        if (box.isCheckable())
            width += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box) +
                     box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box);
        // The style turns the title's width and one line of height into the width the whole box
        // must have to show the title uncut.
        const QSize needed =
            box.style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, metrics.height()), &box);
        fitsWidth(box, box.title(), needed.width(), box.width());
    }

    void checkTabs(const QTabBar &bar)
    {
        for (int tab = 0; tab < bar.count(); ++tab) {
            if (!bar.isTabVisible(tab) || bar.tabText(tab).isEmpty())
                continue;
            QStyleOptionTab option;
            TabOption::fill(bar, &option, tab);
            // The contents width is the text without its &, the style's horizontal tab padding, an
            // optional icon plus 4, and any side buttons such as close buttons.
            int width = bar.fontMetrics().size(Qt::TextShowMnemonic, bar.tabText(tab)).width() +
                        bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, &bar);
            if (!bar.tabIcon(tab).isNull())
                width += option.iconSize.width() + 4;
            for (const auto side : {QTabBar::LeftSide, QTabBar::RightSide})
                if (const QWidget *button = bar.tabButton(tab, side))
                    width += button->sizeHint().width();
            const QSize needed =
                bar.style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(width, option.rect.height()), &bar);
            // tabRect is the width the bar actually gave this tab, which can be less than needed
            // once the bar elides or squeezes tabs.
            const int given = bar.tabRect(tab).width();
            if (needed.width() > given)
                add(bar, bar.tabText(tab), QStringLiteral("tab text cut"), needed.width(), given);
            // Runs for every shown tab, even one whose text fits, because a fitting tab can still
            // be scrolled off.
            checkTabInSight(bar, tab);
        }
    }

    // A tab scrolled past the bar's side or lying under its scroll arrows shows a cut text, or none.
    void checkTabInSight(const QTabBar &bar, int tab)
    {
        // Horizontal bars lay tabs along x. West and East shapes lay them along y, so start and
        // end switch to top and bottom.
        const bool across = bar.shape() == QTabBar::RoundedNorth || bar.shape() == QTabBar::RoundedSouth ||
                            bar.shape() == QTabBar::TriangularNorth || bar.shape() == QTabBar::TriangularSouth;
        const auto start = [across](const QRect &rect) { return across ? rect.left() : rect.top(); };
        const auto end = [across](const QRect &rect) { return across ? rect.right() : rect.bottom(); };
        int first = start(bar.rect()), last = end(bar.rect());
        for (const QWidget *arrow : visibleChildren(bar)) {
            // Each visible child of the bar counts as a scroll arrow. One starting past the middle
            // cuts the span's end; any other cuts its start. For example, with a bar spanning
            // 0..399 and arrows at 360..379 and 380..399, last becomes 359.
            if (start(arrow->geometry()) > (first + last) / 2)
                last = qMin(last, start(arrow->geometry()) - 1);
            else
                first = qMax(first, end(arrow->geometry()) + 1);
        }
        const QRect rect = bar.tabRect(tab);
        // Reports the tab's full length against the part inside the span, or 0 when none is. A tab
        // at 300..419 with last 359 needs 120 and has 60.
        if (start(rect) < first || end(rect) > last)
            add(bar, bar.tabText(tab), QStringLiteral("tab out of sight"), end(rect) - start(rect) + 1,
                qMax(0, qMin(end(rect), last) - qMax(start(rect), first) + 1));
    }

    void checkHeader(const QHeaderView &header)
    {
        // Only horizontal headers backed by a model are checked; vertical headers are skipped.
        if (header.model() == nullptr || header.orientation() != Qt::Horizontal)
            return;
        for (int section = 0; section < header.count(); ++section) {
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            if (header.isSectionHidden(section) || text.isEmpty())
                continue;
            QStyleOptionHeader option;
            HeaderOption::fill(header, &option, section);
            // The option takes the model's display text, so the measured text is exactly the one
            // reported.
            option.text = text;
            const int needed =
                header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
            // sectionSize is the column width actually shown, which the user may have narrowed.
            const int given = header.sectionSize(section);
            if (needed > given)
                add(header, text, QStringLiteral("header text cut"), needed, given);
        }
    }

    // The texts of one window whose Alt+letter moves the focus or presses: buttons, labels with a
    // buddy, group boxes, tabs and the menu bar's titles. Each menu's entries are checked apart.
    void collectAccelerators(const QWidget &widget)
    {
        // Every kept text carries the widget's path; addAccelerator drops texts without a
        // mnemonic.
        const auto keep = [&](const QString &text) { addAccelerator(m_accelerators, pathOf(widget), text); };
        if (auto *button = qobject_cast<const QAbstractButton *>(&widget))
            keep(button->text());
        else if (auto *label = qobject_cast<const QLabel *>(&widget); label != nullptr && label->buddy() != nullptr)
            keep(label->text());
        else if (auto *box = qobject_cast<const QGroupBox *>(&widget))
            keep(box->title());
        else if (auto *bar = qobject_cast<const QTabBar *>(&widget)) {
            for (int tab = 0; tab < bar->count(); ++tab)
                if (bar->isTabVisible(tab) && bar->isTabEnabled(tab))
                    keep(bar->tabText(tab));
        } else if (auto *menus = qobject_cast<const QMenuBar *>(&widget)) {
            // Menu bar titles join the window's list, but each menu's entries form their own list,
            // since those keys only act while that menu is open.
            for (const QAction *action : menus->actions())
                if (action->isVisible()) {
                    keep(action->text());
                    if (action->menu() != nullptr)
                        checkMenu(*action->menu(), pathOf(widget) + u'/' + action->text());
                }
        }
    }

    // A menu's entries, enabled or not (the sensor's state enables them), and its submenus'.
    void checkMenu(const QMenu &menu, const QString &path)
    {
        // A new list per menu, so a submenu's entries are checked against each other and not
        // against its parent's.
        QList<Accelerator> entries;
        for (const QAction *action : menu.actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            // Entries count whether enabled or not, unlike the window's widgets.
            addAccelerator(entries, path, action->text());
            if (action->menu() != nullptr)
                checkMenu(*action->menu(), path + u'/' + action->text());
        }
        checkAccelerators(entries);
    }

    static void addAccelerator(QList<Accelerator> &list, const QString &path, const QString &text)
    {
        // QKeySequence::mnemonic gives Alt plus the character after a single &, for example Alt+S
        // for "&Save", and an empty sequence when there is none.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            list << Accelerator{key, path, text};
    }

    void checkAccelerators(const QList<Accelerator> &list)
    {
        // Each entry is compared with every earlier one, and the break reports it once, against
        // the earliest match. Three texts sharing Alt+S give two faults, each naming the first
        // text.
        for (qsizetype second = 1; second < list.size(); ++second)
            for (qsizetype first = 0; first < second; ++first)
                if (list[first].key == list[second].key) {
                    m_faults << LayoutFault{
                        list[second].path, list[second].text,
                        QStringLiteral("accelerator clash with %1 \"%2\"").arg(list[first].path, list[first].text)};
                    break;
                }
    }

    // Children that a layout placed must lie inside the parent (a group box: inside its frame).
    void checkInside(const QWidget &parent, const QList<const QWidget *> &children)
    {
        // For an ordinary parent the whole rect is allowed; a group box narrows it to its contents
        // below the title.
        QRect area = parent.rect();
        if (auto *box = qobject_cast<const QGroupBox *>(&parent)) {
            // Below the title, inside the frame.
            QStyleOptionGroupBox option;
            GroupBoxOption::fill(*box, &option);
            // Takes the check box rect when the box is checkable and the label rect otherwise; it
            // is then united with the label rect, so the area starts below whichever title part
            // reaches lower.
            const QRect title = box->style()->subControlRect(
                QStyle::CC_GroupBox, &option,
                box->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_GroupBoxLabel, box);
            area = box->contentsRect();
            if (!box->title().isEmpty())
                area.setTop(qMax(area.top(), title.united(box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                                       QStyle::SC_GroupBoxLabel, box))
                                                     .bottom() +
                                                 1));
        }
        // The reported numbers are the child's bottom and the area's bottom, even when the child
        // crosses a side instead.
        for (const QWidget *child : children)
            if (!area.contains(child->geometry()))
                add(*child, QString(), QStringLiteral("outside its parent"), child->geometry().bottom(), area.bottom());
    }

    // Checks each pair once. The shared width goes in needed, and the text field carries the
    // second widget's path.
    void checkOverlaps(const QList<const QWidget *> &children)
    {
        for (qsizetype first = 0; first < children.size(); ++first)
            for (qsizetype second = first + 1; second < children.size(); ++second) {
                const QRect common = children[first]->geometry() & children[second]->geometry();
                if (!common.isEmpty())
                    add(*children[first], pathOf(*children[second]), QStringLiteral("overlaps"), common.width(), 0);
            }
    }

    // Widgets that draw their children over one another on purpose: a switch's knob on its
    // track, a tab bar's scroll arrows.
    static bool stacksByDesign(const QWidget &widget)
    {
        // Matches by class name through the meta-object, so the switch class needs no header here.
        return widget.inherits("ZySwitchButton") || qobject_cast<const QTabBar *>(&widget) != nullptr;
    }

    // A scroll area's parts and the rows' widgets in its viewport move and clip by design.
    static bool isScrollAreaInside(const QWidget &widget)
    {
        // A scroll area's own children, its viewport and scroll bars, are placed by the area
        // itself.
        if (qobject_cast<const QAbstractScrollArea *>(&widget) != nullptr)
            return true;
        auto *area = qobject_cast<const QAbstractScrollArea *>(widget.parentWidget());
        // The viewport's children move as the view scrolls, so they may lie partly outside it.
        return area != nullptr && area->viewport() == &widget;
    }

    // Focus frames and rubber bands are drawn over other widgets, so they would always seem to
    // overlap.
    static QList<const QWidget *> visibleChildren(const QWidget &widget)
    {
        QList<const QWidget *> children;
        for (const QObject *object : widget.children()) {
            auto *child = qobject_cast<const QWidget *>(object);
            if (child == nullptr || child->isWindow() || !child->isVisible() || child->size().isEmpty() ||
                qobject_cast<const QFocusFrame *>(child) != nullptr ||
                qobject_cast<const QRubberBand *>(child) != nullptr)
                continue;
            children << child;
        }
        return children;
    }

    void fitsWidth(const QWidget &widget, const QString &text, int needed, int given)
    {
        const QSize shown = shownPart(widget);
        if (shown.height() <= 0)
            return; // scrolled out of sight: a scroll bar reaches it
        // When a horizontal scroll bar shows, the hidden width can be scrolled to, so only the
        // widget's own width counts.
        if (!scrollsSideways(widget))
            given = qMin(given, shown.width());
        if (needed > given)
            add(widget, text, QStringLiteral("text cut"), needed, given);
    }

    // How much of the widget its ancestors leave in sight: width and height apart, so that a
    // widget pushed out at the side still counts as in sight when its rows are.
    static QSize shownPart(const QWidget &widget)
    {
        // Starts with the widget's own rect and cuts it by each ancestor's rect, mapped into the
        // widget's coordinates.
        int left = 0, top = 0, right = widget.width(), bottom = widget.height();
        QPoint offset;
        // Stops at the window, so the window's size limits the result but the screen does not. For
        // example, a child at x 250 and 100 wide in a 300-wide parent keeps right = min(100, 50),
        // giving 50 shown.
        for (const QWidget *at = &widget; !at->isWindow() && at->parentWidget() != nullptr; at = at->parentWidget()) {
            offset += at->pos();
            const QRect parent = at->parentWidget()->rect().translated(-offset);
            left = qMax(left, parent.left());
            right = qMin(right, parent.left() + parent.width());
            top = qMax(top, parent.top());
            bottom = qMin(bottom, parent.top() + parent.height());
        }
        // Width is clamped at 0 but height may go negative; callers treat any height of 0 or less
        // as out of sight.
        return {qMax(0, right - left), bottom - top};
    }

    // Inside a scroll area whose horizontal scroll bar shows, a text cut at the side can be reached.
    static bool scrollsSideways(const QWidget &widget)
    {
        // Any scroll area above the widget counts, however far up.
        for (const QWidget *at = widget.parentWidget(); at != nullptr; at = at->parentWidget())
            if (auto *area = qobject_cast<const QAbstractScrollArea *>(at))
                if (area->horizontalScrollBar()->isVisible())
                    return true;
        return false;
    }

    void add(const QWidget &widget, const QString &text, const QString &problem, int needed, int given)
    {
        m_faults << LayoutFault{pathOf(widget), text, problem, needed, given};
    }

    // Names run from root down to the widget, using the class name where no object name is set. A
    // widget outside root's tree is named up to its top-level widget.
    QString pathOf(const QWidget &widget) const
    {
        QStringList names;
        for (const QWidget *at = &widget; at != nullptr; at = at->parentWidget()) {
            names.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                     : at->objectName());
            if (at == &m_root)
                break;
        }
        return names.join(u'/');
    }

    const QWidget &m_root;
    QList<LayoutFault> m_faults;
    QList<Accelerator> m_accelerators;
};

} // namespace

// Each call builds a fresh Checker, so results never carry over between calls.
QList<LayoutFault> checkLayout(const QWidget &root)
{
    return Checker(root).run();
}

// Builds one line per fault, cutting the text to 80 characters. The sizes are appended only when
// either is nonzero. For example: Dialog/QPushButton: text cut "&Apply" needs 90, has 72.
QString describeFaults(const QList<LayoutFault> &faults)
{
    QStringList lines;
    for (const LayoutFault &fault : faults) {
        QString line = QStringLiteral("%1: %2 \"%3\"").arg(fault.path, fault.problem, fault.text.left(80));
        if (fault.needed != 0 || fault.given != 0)
            line += QStringLiteral(" needs %1, has %2").arg(fault.needed).arg(fault.given);
        lines << line;
    }
    return lines.join(u'\n');
}
