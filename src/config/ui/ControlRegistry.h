// The control values a window keeps between runs, registered by the names they are stored under.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QSpinBox;

namespace vq {

class TFloatSpinEditZk;
class TZkIniFile;

// Maps entry names ("GridStepEdit.Value": control, ".", property) to a control's value as text,
// in the text forms the settings file keeps: booleans "True"/"False", integers in decimal,
// fractions in general form with "." as separator, combo texts unchanged. A window registers its
// controls once; SaveCompProp and RestoreCompProp then walk a list of entry names.
class ControlRegistry
{
public:
    using Reader = std::function<QString()>;
    using Writer = std::function<void(const QString&)>;

    void add(const QString& entry, Reader read, Writer write);

    // "<name>.Checked" of a checkable action (a menu item's check mark).
    void addChecked(const QString& name, QAction* action);
    // "<name>.Value" of a spin box; a bad text restores 0 (then limited by the box).
    void addValue(const QString& name, QSpinBox* box);
    // "<name>.Value" of a fractional spin field.
    void addValue(const QString& name, TFloatSpinEditZk* field);
    // "<name>.ItemIndex": an index outside the list is ignored.
    void addItemIndex(const QString& name, QComboBox* box);
    // "<name>.Text" of a drop-down list: the item equal to the text (any case), else the first.
    void addText(const QString& name, QComboBox* box);

    // Writes every listed entry that is registered, in list order, under section/"A_B".
    void SaveCompProp(TZkIniFile& store, const QString& section, const QStringList& entries) const;
    // Reads every listed entry that is registered (its current value is the default) and applies
    // it; unregistered entries are skipped.
    void RestoreCompProp(const TZkIniFile& store, const QString& section,
                         const QStringList& entries) const;

private:
    struct Entry
    {
        QString name;
        Reader read;
        Writer write;
    };
    const Entry* find(const QString& name) const;

    QList<Entry> mEntries;
};

} // namespace vq
