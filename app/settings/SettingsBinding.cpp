// Controls bound to the attributes of one configuration element.
#include "SettingsBinding.h"

#include "ConfigElement.h"
#include "ConfigNode.h"
#include "Model.h"
#include "WidgetComboDoc.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {

// The value of the text's leading decimal digits, an optional sign first; 0 without digits.
qint64 leadingNumber(const QByteArray &text)
{
    // Example: "2500ms" gives 2500 and "-12" gives -12. "abc", a lone sign and a number beyond
    // qint64 all fail to parse and give 0.
    qsizetype end = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9')
        ++end;
    bool ok = false;
    const qint64 value = text.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

bool isChecked(QWidget *control)
{
    // A group box is asked first, since it is not a button; any other widget counts as unchecked.
    if (auto *box = qobject_cast<QGroupBox *>(control))
        return box->isChecked();
    auto *button = qobject_cast<QAbstractButton *>(control);
    return button != nullptr && button->isChecked();
}

void setChecked(QWidget *control, bool checked)
{
    // Widgets that are neither a group box nor a button are left alone.
    if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setChecked(checked);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setChecked(checked);
}

// An unchecked checkable group box keeps its children disabled, and lets them go once checked
// again, as it does itself.
void setUsable(QWidget *widget, bool usable)
{
    // Clearing WA_ForceDisabled, which setEnabled(false) sets, lets the group enable this widget
    // again once it is checked, as it does its other children.
    auto *group = qobject_cast<QGroupBox *>(widget->parentWidget());
    if (usable && group != nullptr && group->isCheckable() && !group->isChecked()) {
        widget->setEnabled(false);
        widget->setAttribute(Qt::WA_ForceDisabled, false);
        return;
    }
    widget->setEnabled(usable);
}

// What a followed control shows, to tell whether the operator changed it.
QVariant shownState(const QWidget *widget)
{
    // Other widgets are compared by their USER property, such as a line edit's text or a spin
    // box's value.
    if (auto *combo = qobject_cast<const WidgetComboDoc *>(widget))
        return combo->currentValue();
    return widget->metaObject()->userProperty().read(widget);
}

// Sets every widget still there as the rule says, now and on each of the control's signals.
template <typename Control, typename Signal>
void keepApplied(Control *control, Signal signal, const QList<QWidget *> &widgets, std::function<void(QWidget *)> rule)
{
    // QPointer skips widgets deleted since. The rule runs once now so the widgets start right, and
    // the connection's context is the control, so it ends with the control.
    QList<QPointer<QWidget>> kept(widgets.begin(), widgets.end());
    const auto update = [kept, rule = std::move(rule)] {
        for (QWidget *widget : kept)
            if (widget != nullptr)
                rule(widget);
    };
    update();
    QObject::connect(control, signal, control, update);
}

// Widens the spin box's range to hold the value; the form's range when it had to.
template <typename Spin, typename Value>
std::optional<std::pair<double, double>> widenFor(Spin *spin, Value value)
{
    // Example: a form range of 0..100 and a value of 150 become 0..150, and {0, 100} is returned.
    // A value in range, or no spin box, changes nothing.
    if (spin == nullptr || (value >= spin->minimum() && value <= spin->maximum()))
        return std::nullopt;
    const std::pair<double, double> form(spin->minimum(), spin->maximum());
    spin->setRange(qMin(spin->minimum(), value), qMax(spin->maximum(), value));
    return form;
}

} // namespace

// m_sentName is the attribute itself until load takes the element's spelling of it.
SettingsBinding::Entry::Entry(Kind kind, QWidget *control, const char *attribute, Presence presence)
    : m_kind(kind), m_control(control), m_attribute(attribute), m_sentName(attribute), m_presence(presence)
{}

SettingsBinding::Entry::~Entry()
{
    // The narrowing lambda captures this entry, so the connection is cut here.
    QObject::disconnect(m_narrowing);
}

SettingsBinding::Entry &SettingsBinding::Entry::with(QWidget *companion)
{
    m_companions.append(companion);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::alsoNeeds(const char *attribute)
{
    m_alsoNeeded.append(attribute);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::sentWhen(QWidget *widget)
{
    m_sentWhen = widget;
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::sends(Sender sender)
{
    m_sender = std::move(sender);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::follows(QWidget *control)
{
    m_followed.append(control);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::sentWhile(std::function<bool()> condition)
{
    m_sentWhile = std::move(condition);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::keepsUnlisted()
{
    m_keepsUnlisted = true;
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::settableWhenAbsent()
{
    m_settableWhenAbsent = true;
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::schemaRange()
{
    // Bounds are divided by the unit in effect now, so scaled must come before schemaRange. Other
    // controls are left alone.
    if (auto *spin = qobject_cast<QSpinBox *>(m_control.data()))
        SettingsBinding::takeSchemaRange(spin, m_schemaPath, QString::fromLatin1(m_attribute), m_unit);
    return *this;
}

void SettingsBinding::Entry::assign(const QByteArray &text)
{
    // Once marked assigned, the entry counts as touched even when the text matches what was
    // loaded, so the value is sent.
    setFromText(text);
    m_assigned = true;
}

SettingsBinding::Entry &SettingsBinding::Entry::scaled(int unit)
{
    // A unit of zero or less becomes 1, which keeps division by zero out of load.
    m_unit = qMax(1, unit);
    return *this;
}

SettingsBinding::Entry &SettingsBinding::Entry::plainWhenAbsent(const QString &title)
{
    m_plainTitle = title;
    return *this;
}

void SettingsBinding::Entry::load(PXRMsgElement *element)
{
    const char *value = PXRMsgElementAttributeValue(element, m_attribute.constData());
    // The attribute counts as present only when every alsoNeeded attribute is there too.
    bool present = value != nullptr;
    for (const QByteArray &other : m_alsoNeeded)
        present = present && PXRMsgElementAttributeValue(element, other.constData()) != nullptr;
    m_present = present;
    m_read = present ? QByteArray(value) : QByteArray();
    m_sentName = ConfigNode(element).spelling(m_attribute.constData());
    // A reload first drops the last narrowing and restores the form's range, so widening starts
    // from the form's bounds and not from an earlier read.
    QObject::disconnect(m_narrowing);
    restoreFormRange();
    m_assigned = false;
    // An absent attribute leaves the control showing what it had.
    if (present) {
        holdInRange();
        setFromText(m_read);
    }
    auto *group = qobject_cast<QGroupBox *>(m_control.data());
    // An absent attribute with a plain title turns a checkable group into a plain one. A
    // settable-when-absent control is left usable, and every other control follows apply.
    if (!present && m_plainTitle && group != nullptr) {
        group->setCheckable(false);
        group->setTitle(*m_plainTitle);
    } else if (present || !m_settableWhenAbsent) {
        apply(present);
    }
    // Taken after the range was widened and the value set, so touched compares with what the
    // operator first saw.
    m_loadedState = state();
    // What the operator sets stays within the form's range.
    if (auto *spin = qobject_cast<QSpinBox *>(m_control.data()); spin != nullptr && m_formRange)
        m_narrowing = QObject::connect(spin, &QSpinBox::valueChanged, spin, [this] { restoreFormRange(); });
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control.data()); spin != nullptr && m_formRange)
        m_narrowing = QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [this] { restoreFormRange(); });
}

// A number read outside the control's range is shown as it is.
void SettingsBinding::Entry::holdInRange()
{
    // The shown number is the read text divided by the unit, truncated and bounded to int: "2500"
    // with a unit of 1000 shows 2. For a decimal, text that is not a number reads as 0.
    if (m_kind == Kind::Number)
        m_formRange = widenFor(qobject_cast<QSpinBox *>(m_control.data()),
                               int(qBound(qint64(INT_MIN), leadingNumber(m_read) / m_unit, qint64(INT_MAX))));
    else if (m_kind == Kind::Decimal)
        m_formRange = widenFor(qobject_cast<QDoubleSpinBox *>(m_control.data()), m_read.trimmed().toDouble());
}

void SettingsBinding::Entry::restoreFormRange()
{
    if (!m_formRange)
        return;
    const auto [minimum, maximum] = *m_formRange;
    // The range is reset before setRange because a clamp there emits valueChanged, which calls
    // back here and now returns at once.
    m_formRange.reset();
    if (auto *spin = qobject_cast<QSpinBox *>(m_control.data()))
        spin->setRange(int(minimum), int(maximum));
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control.data()))
        spin->setRange(minimum, maximum);
}

// An absent attribute's control is never usable; its companions follow as the presence says.
// An absent value stays as the form left it.
void SettingsBinding::Entry::apply(bool present)
{
    // An absent choice is emptied rather than disabled; a present one is left to setValue, which
    // has already enabled it.
    if (auto *combo = qobject_cast<WidgetComboDoc *>(m_control.data())) {
        if (!present)
            combo->setValue(nullptr); // a value given has enabled it
    } else if (m_control != nullptr) {
        setUsable(m_control, present);
    }
    // The control's own usability goes by presence whatever the flags. Show also hides it, and
    // companions follow only the flags they were given.
    if (m_presence & Show && m_control != nullptr)
        m_control->setVisible(present);
    for (QWidget *companion : m_companions) {
        if (companion == nullptr)
            continue;
        if (m_presence & Enable)
            setUsable(companion, present);
        if (m_presence & Show)
            companion->setVisible(present);
    }
}

void SettingsBinding::Entry::setFromText(const QByteArray &text)
{
    switch (m_kind) {
    case Kind::Flag: setChecked(m_control, PXRMsgStrToBool(text.constData()) != 0); break;
    // Example: "2500" with a unit of 1000 sets 2.
    case Kind::Number:
        if (auto *spin = qobject_cast<QSpinBox *>(m_control.data()))
            spin->setValue(int(qBound(qint64(INT_MIN), leadingNumber(text) / m_unit, qint64(INT_MAX))));
        break;
    case Kind::Choice:
        if (auto *combo = qobject_cast<WidgetComboDoc *>(m_control.data()))
            combo->setValue(text.constData());
        break;
    case Kind::Text:
        if (auto *edit = qobject_cast<QLineEdit *>(m_control.data()))
            edit->setText(QString::fromUtf8(text));
        break;
    case Kind::Item:
        // A value with no matching item data leaves no selection, since findData gives -1.
        if (auto *combo = qobject_cast<QComboBox *>(m_control.data()))
            combo->setCurrentIndex(combo->findData(QString::fromUtf8(text), Qt::UserRole, Qt::MatchExactly));
        break;
    case Kind::Decimal:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control.data()))
            spin->setValue(text.trimmed().toDouble());
        break;
    }
}

QVariant SettingsBinding::Entry::state() const
{
    switch (m_kind) {
    case Kind::Flag: return isChecked(m_control);
    case Kind::Number:
        if (auto *spin = qobject_cast<QSpinBox *>(m_control.data()))
            return spin->value();
        return {};
    case Kind::Choice:
        if (auto *combo = qobject_cast<WidgetComboDoc *>(m_control.data()))
            return combo->currentValue();
        return {};
    case Kind::Text:
        if (auto *edit = qobject_cast<QLineEdit *>(m_control.data()))
            return edit->text();
        return {};
    case Kind::Item:
        if (auto *combo = qobject_cast<QComboBox *>(m_control.data()))
            return combo->currentIndex() < 0 ? QByteArray() : combo->currentData().toString().toUtf8();
        return {};
    case Kind::Decimal:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control.data()))
            return spin->value();
        return {};
    }
    return {};
}

bool SettingsBinding::Entry::touched() const
{
    // A control changed and then changed back is untouched, unless assign was called.
    return m_assigned || state() != m_loadedState;
}

void SettingsBinding::Entry::takeFollowedStates()
{
    // Called after the reader in SettingsBinding::load, so controls the reader fills are taken as
    // it left them.
    m_followedStates.clear();
    for (const QWidget *control : m_followed)
        m_followedStates.append(control != nullptr ? shownState(control) : QVariant());
}

bool SettingsBinding::Entry::unchanged() const
{
    // An absent attribute is never unchanged. A followed control that shows something other than
    // at load counts as a change, even when this control was not touched.
    if (!m_present || touched())
        return false;
    for (qsizetype i = 0; i < m_followed.size(); ++i)
        if (m_followed[i] != nullptr && shownState(m_followed[i]) != m_followedStates.value(i))
            return false;
    return true;
}

// Out of the control's range, finer than its step or a flag's text other than a boolean's: kept
// as read. A value a choice does not list may mean something else once back in the sensor.
std::optional<QByteArray> SettingsBinding::Entry::asRead() const
{
    // A choice or item with nothing selected means the read value is not listed. Then nothing is
    // sent, unless keepsUnlisted is set, which sends the read text back.
    const bool listed = (m_kind != Kind::Choice && m_kind != Kind::Item) || !state().toByteArray().isEmpty();
    if (!listed && !m_keepsUnlisted)
        return std::nullopt;
    return m_read;
}

std::optional<QByteArray> SettingsBinding::Entry::controlValue() const
{
    // An untouched present value goes back as read, so a value the form cannot show is not
    // rounded.
    if (m_present && !touched())
        return asRead();
    if (m_kind == Kind::Choice || m_kind == Kind::Item) {
        const QByteArray value = state().toByteArray();
        return value.isEmpty() ? std::nullopt : std::optional<QByteArray>(value);
    }
    if (m_kind == Kind::Flag)
        return isChecked(m_control) ? QByteArray("1") : QByteArray("0");
    // Scaled back in qint64: 2 with a unit of 1000 sends "2000".
    if (m_kind == Kind::Number)
        return QByteArray::number(qint64(state().toInt()) * m_unit);
    // Decimals are sent as the spin box shows them: 1.5 with two decimals sends "1.50".
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control.data()))
        return QByteArray::number(spin->value(), 'f', spin->decimals());
    return state().toString().toUtf8();
}

bool SettingsBinding::Entry::usable() const
{
    // An absent attribute is sent only when it is settable when absent and the operator touched
    // it.
    if (!m_present && !(m_settableWhenAbsent && touched()))
        return false;
    // A sentWhen widget decides instead of the control. A deleted widget or a false sentWhile
    // sends nothing.
    QWidget *decides = m_sentWhen ? m_sentWhen.data() : m_control.data();
    if (decides == nullptr || (m_sentWhile && !m_sentWhile()))
        return false;
    if (auto *combo = qobject_cast<WidgetComboDoc *>(decides))
        return combo->isEnabled();
    return decides->isEnabled();
}

std::optional<QByteArray> SettingsBinding::Entry::valueToSend() const
{
    // A value that is not usable sends nothing, and an unchanged one sends the read text. Only a
    // changed value reaches the sender, or controlValue when there is no sender.
    if (!usable())
        return std::nullopt;
    if (unchanged())
        return asRead();
    return m_sender ? m_sender(*this) : controlValue();
}

SettingsBinding::Entry &SettingsBinding::add(Kind kind, QWidget *control, const char *attribute, Presence presence)
{
    // Entries are held by pointer, so the returned reference and the this kept by the narrowing
    // lambda stay valid as more entries are added. Each entry copies the binding's schema path as
    // it is now.
    m_entries.push_back(std::unique_ptr<Entry>(new Entry(kind, control, attribute, presence)));
    m_entries.back()->m_schemaPath = m_schemaPath;
    return *m_entries.back();
}

void SettingsBinding::takeSchemaRange(QSpinBox *spin, const QStringList &path, const QString &attribute, int unit)
{
    // Example: a schema maximum of 60000 with a unit of 1000 gives 60. A bound the schema lacks
    // stays the form's.
    const SchemaDoc::Bounds bounds = Model::instance()->schemaDoc().bounds(path, attribute);
    if (bounds.min)
        spin->setMinimum(*bounds.min / unit);
    if (bounds.max)
        spin->setMaximum(*bounds.max / unit);
}

SettingsBinding::Entry &SettingsBinding::flag(QAbstractButton *control, const char *attribute, Presence presence)
{
    return add(Kind::Flag, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::flag(QGroupBox *control, const char *attribute, Presence presence)
{
    return add(Kind::Flag, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::number(QSpinBox *control, const char *attribute, Presence presence)
{
    return add(Kind::Number, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::choice(WidgetComboDoc *control, const char *attribute, Presence presence)
{
    // Without a schema path the combo is not filled here.
    if (!m_schemaPath.isEmpty())
        control->fill(m_schemaPath, QString::fromLatin1(attribute));
    return add(Kind::Choice, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::text(QLineEdit *control, const char *attribute, Presence presence)
{
    return add(Kind::Text, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::item(QComboBox *control, const char *attribute, Presence presence)
{
    return add(Kind::Item, control, attribute, presence);
}

SettingsBinding::Entry &SettingsBinding::decimal(QDoubleSpinBox *control, const char *attribute, Presence presence)
{
    return add(Kind::Decimal, control, attribute, presence);
}

SettingsBinding &SettingsBinding::child(const char *name, Made made)
{
    auto child = std::make_unique<SettingsBinding>();
    child->m_name = name;
    child->m_made = made;
    // The child's schema path extends the parent's only when the parent's is known.
    if (!m_schemaPath.isEmpty())
        child->m_schemaPath = m_schemaPath + QStringList{QString::fromLatin1(name)};
    m_children.push_back(std::move(child));
    return *m_children.back();
}

SettingsBinding &SettingsBinding::writtenWhen(std::function<bool()> condition)
{
    m_writtenWhen = std::move(condition);
    return *this;
}

SettingsBinding &SettingsBinding::loads(std::function<void(const ConfigNode &)> reader)
{
    m_reader = std::move(reader);
    return *this;
}

SettingsBinding &SettingsBinding::writes(std::function<void(const ConfigElement &)> writer)
{
    m_writer = std::move(writer);
    return *this;
}

SettingsBinding &SettingsBinding::heldIn(QWidget *group, Presence presence)
{
    m_group = group;
    m_groupPresence = presence;
    return *this;
}

void SettingsBinding::load(PXRMsgElement *element)
{
    const ConfigNode node(element);
    // The name and id read are kept for writeIn, which addresses the element as the sensor spelled
    // it.
    m_found = static_cast<bool>(node);
    m_loadedName = node.name();
    m_loadedId = node.has("id") ? std::optional<QByteArray>(node.raw("id")) : std::nullopt;
    if (m_group != nullptr && (m_groupPresence & Show))
        m_group->setVisible(m_found);
    if (m_group != nullptr && (m_groupPresence & Enable))
        m_group->setEnabled(m_found);
    // Entries load first, then children from the child element of their name, then the reader,
    // which can change what they showed. Followed states are taken last.
    for (const auto &entry : m_entries)
        entry->load(element);
    for (const auto &child : m_children)
        child->load(node.child(child->m_name.constData()).get());
    if (m_reader)
        m_reader(node);
    for (const auto &entry : m_entries)
        entry->takeFollowedStates();
}

void SettingsBinding::write(const ConfigElement &target) const
{
    // Only entries with a value to send are set, under the name as the element spelled it.
    // Children follow, and the writer runs last.
    for (const auto &entry : m_entries) {
        if (const std::optional<QByteArray> value = entry->valueToSend())
            target.set(entry->m_sentName.constData(), value->constData());
    }
    for (const auto &child : m_children)
        child->writeIn(target);
    if (m_writer)
        m_writer(target);
}

bool SettingsBinding::madeIn() const
{
    // writtenWhen gates every case. WhenSet makes the element only when something under it would
    // be sent, WhenRead only when it was read, and Always regardless.
    if (m_writtenWhen && !m_writtenWhen())
        return false;
    switch (m_made) {
    case Made::WhenSet: return writesAny();
    case Made::WhenRead: return m_found;
    case Made::Always: return true;
    }
    return false;
}

// Addressed as the sensor's element was read: its spelling of the name, and its id.
void SettingsBinding::writeIn(const ConfigElement &parent) const
{
    if (!madeIn())
        return;
    // When the bound name and the name read match by PXRMsgStringEqual, the read spelling is used;
    // otherwise the bound name is. The id read, if any, goes with it.
    const bool spelled = PXRMsgStringEqual(m_loadedName.constData(), m_name.constData()) != 0;
    write(parent.path({{spelled ? m_loadedName : m_name, m_loadedId}}));
}

bool SettingsBinding::writesAny() const
{
    // This recurses through madeIn, so a WhenSet child counts only when something deeper would be
    // sent.
    for (const auto &entry : m_entries)
        if (entry->valueToSend())
            return true;
    return std::any_of(m_children.begin(), m_children.end(), [](const auto &child) { return child->madeIn(); });
}

bool SettingsBinding::anyTouched() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const auto &entry) { return entry->touched(); }) ||
           std::any_of(m_children.begin(), m_children.end(), [](const auto &child) { return child->anyTouched(); });
}

const SettingsBinding::Entry *SettingsBinding::entry(const char *attribute) const
{
    // The first entry bound to that attribute wins.
    for (const auto &entry : m_entries)
        if (entry->attribute() == attribute)
            return entry.get();
    return nullptr;
}

bool SettingsBinding::present(const char *attribute) const
{
    const Entry *found = entry(attribute);
    return found != nullptr && found->present();
}

void SettingsBinding::disableAll()
{
    for (const auto &entry : m_entries) {
        // Combos are emptied, as apply does for an absent one. Companions are disabled through
        // setEnabled whatever their presence flags, and children are disabled the same way.
        if (auto *combo = qobject_cast<WidgetComboDoc *>(entry->m_control.data()))
            combo->setValue(nullptr);
        else if (entry->m_control != nullptr)
            entry->m_control->setEnabled(false);
        for (QWidget *companion : entry->m_companions)
            if (companion != nullptr)
                companion->setEnabled(false);
    }
    for (const auto &child : m_children)
        child->disableAll();
}

SettingsBinding &SettingsBinding::shownWhen(const QList<QWidget *> &widgets, WidgetComboDoc *choice,
                                            const QByteArray &value)
{
    // The widgets show only while the choice's current value equals value, and this is rechecked
    // on each index change.
    keepApplied(choice, &WidgetComboDoc::currentIndexChanged, widgets,
                [choice, value](QWidget *widget) { widget->setVisible(choice->currentValue() == value); });
    return *this;
}

SettingsBinding &SettingsBinding::shownWhen(const QList<QWidget *> &widgets, QAbstractButton *button, bool checked)
{
    keepApplied(button, &QAbstractButton::toggled, widgets,
                [button, checked](QWidget *widget) { widget->setVisible(button->isChecked() == checked); });
    return *this;
}

SettingsBinding::Entry &SettingsBinding::item(QComboBox *control, const char *attribute,
                                              QString (*label)(const char *value), Presence presence)
{
    // Values and their documentation alternate.
    const QStringList values = Model::instance()->schemaDoc().enumValues(m_schemaPath, QString::fromLatin1(attribute));
    // Example: {"a", "doc a", "b", "doc b"} gives two items, labelled by label("a") and
    // label("b"), with data "a" and "b". An odd last value is skipped.
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        control->addItem(label(values[i].toUtf8().constData()), values[i]);
    return item(control, attribute, presence);
}

SettingsBinding &SettingsBinding::enabledWhen(const QList<QWidget *> &widgets, QAbstractButton *button)
{
    // Widgets are enabled exactly while the button is checked, reapplied on each toggle, through
    // setEnabled directly rather than setUsable.
    keepApplied(button, &QAbstractButton::toggled, widgets,
                [button](QWidget *widget) { widget->setEnabled(button->isChecked()); });
    return *this;
}
