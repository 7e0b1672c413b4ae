// Controls bound to the attributes of one configuration element. Loading shows what the sensor
// has (a control whose attribute is missing is disabled or hidden), a number outside its control's
// range included: the range widens to hold it until the operator changes the value. Writing puts
// into a request only the attributes that were read and whose controls are usable, each under the
// name as the element spells it (the library reads names ASCII case aside; a sensor may not). A
// value whose control, and every control its sender follows, the operator left as loaded goes back
// exactly as read; a sender is asked only for what the operator changed.
//
//   binding.setSchemaPath({"config", "cameras", "camera", "anpr"});
//   binding.flag(ui->checkFilter, "duplicateFilter");
//   binding.choice(ui->comboDirection, "direction").with(ui->labelDirection);
//   binding.number(ui->spinDelay, "delay_ms").schemaRange();
//   binding.load(element);
//   ...
//   binding.write(request.path(...));
//
// A child element is bound once, by name: its parent loads it from the element's child and
// writes it into the target's child, under the name (and id) the sensor's element has.
//
//   SettingsBinding &gantry = binding.child("gantry").writtenWhen([this] { return ...; });
//   gantry.number(ui->spinHeight, "installationHeight_cm");
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QMetaObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PXR.h"

class ConfigElement;
class ConfigNode;
class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class WidgetComboDoc;

class SettingsBinding
{
public:
    // What a missing attribute does to its control (and companions): disabled, hidden, or both.
    enum Presence { Enable = 1, Show = 2, EnableAndShow = Enable | Show };
    enum class Kind { Flag, Number, Choice, Text, Item, Decimal };

    class Entry
    {
    public:
        using Sender = std::function<std::optional<QByteArray>(const Entry &entry)>;

        // Widgets (labels, buttons) enabled or shown with the control.
        Entry &with(QWidget *companion);
        // The control counts as present only when this attribute is there as well.
        Entry &alsoNeeds(const char *attribute);
        // The widget whose usability decides whether the attribute is sent (the control itself
        // unless told).
        Entry &sentWhen(QWidget *widget);
        // What is sent in place of the control's value once the operator changed it or one it
        // follows; nothing when it gives nothing.
        Entry &sends(Sender sender);
        // A control the sender reads besides the entry's own: changing it counts as changing the
        // entry. Its state is taken once the binding has loaded, its reader included.
        Entry &follows(QWidget *control);
        // Sent only while this holds as well, whatever the operator did.
        Entry &sentWhile(std::function<bool()> condition);
        // A choice whose value read the list lacks goes back as read while unchanged, rather than
        // not at all.
        Entry &keepsUnlisted();
        // A missing attribute leaves the control as the form has it, usable; the value is sent
        // once the operator changes it.
        Entry &settableWhenAbsent();
        // The schema's bounds of the attribute, under the binding's schema path, for a number (in
        // its units when scaled first); a bound it does not give stays the form's.
        Entry &schemaRange();
        // Shows the text as if the operator had set it: sent even when equal to what was read.
        void assign(const QByteArray &text);
        // A number shown in units of that many: the text read divided (fraction dropped), a
        // changed value sent multiplied back.
        Entry &scaled(int unit);
        // A switch group the sensor lacks keeps its controls usable: it loses its check box and
        // takes that title, and nothing is sent for it.
        Entry &plainWhenAbsent(const QString &title);

        const QByteArray &attribute() const { return m_attribute; }
        bool present() const { return m_present; }
        // The text as read from the configuration (empty when absent).
        const QByteArray &read() const { return m_read; }
        // Whether the operator changed the control since it was loaded.
        bool touched() const;
        // Read, and neither its control nor one it follows changed since: it goes back as read.
        bool unchanged() const;
        // The control's value to send: an untouched value as read; nothing for a choice without
        // selection, unless it keeps what its list lacks.
        std::optional<QByteArray> controlValue() const;

    private:
        friend class SettingsBinding;
        Entry(Kind kind, QWidget *control, const char *attribute, Presence presence);

    public:
        ~Entry();
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        void load(PXRMsgElement *element);
        void apply(bool present);
        void setFromText(const QByteArray &text);
        void holdInRange();
        void restoreFormRange();
        QVariant state() const;
        bool usable() const;
        void takeFollowedStates();
        std::optional<QByteArray> asRead() const;
        std::optional<QByteArray> valueToSend() const;

        Kind m_kind;
        QPointer<QWidget> m_control;
        QByteArray m_attribute;
        // The attribute's name as the element loaded spells it.
        QByteArray m_sentName;
        Presence m_presence;
        QList<QPointer<QWidget>> m_companions;
        QList<QByteArray> m_alsoNeeded;
        QPointer<QWidget> m_sentWhen;
        Sender m_sender;
        QList<QPointer<QWidget>> m_followed;
        QList<QVariant> m_followedStates;
        std::function<bool()> m_sentWhile;
        bool m_settableWhenAbsent = false;
        bool m_keepsUnlisted = false;
        int m_unit = 1;
        std::optional<QString> m_plainTitle;
        QStringList m_schemaPath;
        // The form's range while a value read outside it is shown.
        std::optional<std::pair<double, double>> m_formRange;
        QMetaObject::Connection m_narrowing;
        bool m_assigned = false;
        bool m_present = false;
        QByteArray m_read;
        QVariant m_loadedState;
    };

    SettingsBinding() = default;
    SettingsBinding(const SettingsBinding &) = delete;
    SettingsBinding &operator=(const SettingsBinding &) = delete;

    // The schema path of the element bound: a choice bound afterwards fills itself from the
    // schema's enumeration of its attribute there, and schemaRange reads its bounds there.
    void setSchemaPath(const QStringList &path) { m_schemaPath = path; }
    const QStringList &schemaPath() const { return m_schemaPath; }

    // Booleans: checked exactly for "true" or "1", a changed one sent as "1" or "0".
    Entry &flag(QAbstractButton *control, const char *attribute, Presence presence = Enable);
    // A checkable group box as the switch of what it holds.
    Entry &flag(QGroupBox *control, const char *attribute, Presence presence = Enable);
    // Numbers: the text's leading decimal digits (0 without any), sent in decimal.
    Entry &number(QSpinBox *control, const char *attribute, Presence presence = Enable);
    // Enumerations: the schema combo's value, filled from the schema when the binding has a
    // schema path; no selection sends nothing.
    Entry &choice(WidgetComboDoc *control, const char *attribute, Presence presence = Enable);
    // Free texts, as UTF-8.
    Entry &text(QLineEdit *control, const char *attribute, Presence presence = Enable);
    // A plain combo whose items carry their values as data: the item of exactly the value read,
    // or none; no selection sends nothing.
    Entry &item(QComboBox *control, const char *attribute, Presence presence = Enable);
    // Decimal numbers, read and sent with a decimal point whatever the operator's locale, to the
    // control's decimals.
    Entry &decimal(QDoubleSpinBox *control, const char *attribute, Presence presence = Enable);

    // When a child binding's element is made in the request.
    enum class Made { WhenSet, WhenRead, Always };
    // The binding of the element's first child of that name (ASCII case aside), loaded with this
    // one and written after its attributes, children in the order bound. Its schema path is this
    // one's and the name. The child's element is made as told, only while writtenWhen holds.
    SettingsBinding &child(const char *name, Made made = Made::WhenSet);
    SettingsBinding &writtenWhen(std::function<bool()> condition);
    // For what no control holds: a look at the element once the controls are loaded (null when
    // the sensor lacks it), and more written into it after the bound attributes and children.
    SettingsBinding &loads(std::function<void(const ConfigNode &element)> reader);
    SettingsBinding &writes(std::function<void(const ConfigElement &element)> writer);
    // The widget holding the element's controls: shown and usable (only one of the two when told)
    // exactly when the sensor has the element.
    SettingsBinding &heldIn(QWidget *group, Presence presence = EnableAndShow);
    // Whether the element was there at the last loading.
    bool found() const { return m_found; }

    // Shows the element's attributes in the controls, and its children's in theirs; null is an
    // element without attributes or children.
    void load(PXRMsgElement *element);
    // Sets on the target, in the order bound, every attribute that was read and is usable, then
    // writes the children.
    void write(const ConfigElement &target) const;
    // Whether write would set any attribute at all, its children's included.
    bool writesAny() const;
    // Whether the operator changed any control since the loading, a child's included.
    bool anyTouched() const;

    // The schema's bounds of the attribute at the path into the spin box; a bound it does not
    // give stays the form's.
    static void takeSchemaRange(QSpinBox *spin, const QStringList &path, const QString &attribute, int unit = 1);

    // The entry of the attribute, or null.
    const Entry *entry(const char *attribute) const;
    bool present(const char *attribute) const;
    // Every bound control and companion disabled, a child's too, whatever was read.
    void disableAll();

    // Widgets that follow another control of the form, from now on and through every loading:
    // shown while the choice has that value, or while the button is as told; usable while the
    // button is checked.
    SettingsBinding &shownWhen(const QList<QWidget *> &widgets, WidgetComboDoc *choice, const QByteArray &value);
    SettingsBinding &shownWhen(const QList<QWidget *> &widgets, QAbstractButton *button, bool checked = true);
    SettingsBinding &enabledWhen(const QList<QWidget *> &widgets, QAbstractButton *button);
    // An item combo filled first with the values the schema lists for the attribute under the
    // binding's schema path, each under its label.
    Entry &item(QComboBox *control, const char *attribute, QString (*label)(const char *value),
                Presence presence = Enable);

private:
    Entry &add(Kind kind, QWidget *control, const char *attribute, Presence presence);
    // Whether writing into the parent makes this child's element.
    bool madeIn() const;
    void writeIn(const ConfigElement &parent) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<SettingsBinding>> m_children;
    QStringList m_schemaPath;
    // As a child: its name as bound, how it is made, and its element as last read.
    QByteArray m_name;
    Made m_made = Made::WhenSet;
    std::function<bool()> m_writtenWhen;
    QPointer<QWidget> m_group;
    Presence m_groupPresence = EnableAndShow;
    std::function<void(const ConfigNode &)> m_reader;
    std::function<void(const ConfigElement &)> m_writer;
    bool m_found = false;
    QByteArray m_loadedName;
    std::optional<QByteArray> m_loadedId;
};
