/*
 * Keeps a list of named entries, each a pair of closures: one reads a control's value as text, the
 * other applies text to it. The typed add helpers build these closures around a raw control
 * pointer, so each control must outlive every save or restore call. SaveCompProp and
 * RestoreCompProp look each listed name up linearly and move the text to or from the store under
 * the key controlEntryKey builds from it.
 */
#include "ControlRegistry.h"

#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "utils/NumberText.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QSpinBox>

namespace vq {
namespace {

QString boolText(bool value)
{
    // Written with this exact case; the checked-action writer below accepts any case when reading
    // it back.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void ControlRegistry::add(const QString& entry, Reader read, Writer write)
{
    // Entries keep their registration order and duplicates are not rejected, so a second entry
    // with the same name is never found.
    mEntries.append({entry, std::move(read), std::move(write)});
}

void ControlRegistry::addChecked(const QString& name, QAction* action)
{
    // The writer changes nothing for other text: "TRUE" checks the action, while "yes" or an empty
    // value leaves it as it was.
    add(
        name + QStringLiteral(".Checked"), [action] { return boolText(action->isChecked()); },
        [action](const QString& text) {
            // An identifier that is neither leaves the mark as it is.
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                action->setChecked(true);
            else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                action->setChecked(false);
        });
}

void ControlRegistry::addValue(const QString& name, QSpinBox* box)
{
    add(
        name + QStringLiteral(".Value"), [box] { return QString::number(box->value()); },
        [box](const QString& text) { box->setValue(parseInt(text).value_or(0)); });
}

void ControlRegistry::addValue(const QString& name, TFloatSpinEditZk* field)
{
    // Up to 15 significant digits, so a value such as 0.1 is written "0.1" rather than a long
    // binary expansion.
    add(
        name + QStringLiteral(".Value"),
        [field] { return QString::number(field->Value(), 'g', 15); },
        [field](const QString& text) {
            bool ok = false;
            // The C locale always reads "." as the separator, whatever the user's locale: "1.5"
            // gives 1.5, while "1,5" fails and leaves the field unchanged.
            const double value = QLocale::c().toDouble(text, &ok);
            if (ok)
                field->setValue(value);
        });
}

void ControlRegistry::addItemIndex(const QString& name, QComboBox* box)
{
    add(
        name + QStringLiteral(".ItemIndex"), [box] { return QString::number(box->currentIndex()); },
        [box](const QString& text) {
            // Unparsable text becomes 0 and selects the first item of a non-empty list; "5" in a
            // three-item list is dropped by the range check.
            const int index = parseInt(text).value_or(0);
            if (index >= 0 && index < box->count())
                box->setCurrentIndex(index);
        });
}

void ControlRegistry::addText(const QString& name, QComboBox* box)
{
    add(
        name + QStringLiteral(".Text"), [box] { return box->currentText(); },
        [box](const QString& text) {
            // MatchFixedString compares case-insensitively. In an empty list neither branch
            // changes anything.
            const int index = box->findText(text, Qt::MatchFixedString);
            if (index >= 0)
                box->setCurrentIndex(index);
            else if (box->count() > 0)
                box->setCurrentIndex(0);
        });
}

const ControlRegistry::Entry* ControlRegistry::find(const QString& name) const
{
    // Linear search, in registration order; the first entry with the name wins.
    for (const Entry& entry : mEntries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void ControlRegistry::SaveCompProp(TZkIniFile& store, const QString& section,
                                   const QStringList& entries) const
{
    for (const QString& name : entries) {
        if (const Entry* entry = find(name))
            store.WriteString(section, controlEntryKey(name), entry->read());
    }
}

void ControlRegistry::RestoreCompProp(const TZkIniFile& store, const QString& section,
                                      const QStringList& entries) const
{
    for (const QString& name : entries) {
        // The control's current text is the default, so a missing key writes the current value
        // back and leaves the control as it was.
        if (const Entry* entry = find(name))
            entry->write(store.ReadString(section, controlEntryKey(name), entry->read()));
    }
}

} // namespace vq
