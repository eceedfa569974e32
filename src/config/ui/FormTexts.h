// The captions and hints of a widget tree: the texts a language file translates.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace vq {

// The dynamic property that marks an object as never translated, with its value: the object
// and everything it owns keep their texts (markUntranslated sets it).
inline constexpr char kTagProperty[] = "Tag";
inline constexpr int kUntranslatedTag = 555;
void markUntranslated(QObject* object);

// Marks a button whose text is an item of a list, such as the choices of a radio group: its text
// is data, never translated, like the items of a list or combo box.
void markListItem(QObject* object);

// Replaces one caption or hint.
using TextAssign = std::function<void(const QString&)>;
// Called for each caption or hint with its owner and its current text.
using FormTextVisitor =
    std::function<void(QObject* owner, const QString& text, const TextAssign& assign)>;
// Told about an exception thrown while the texts of `owner` were visited.
using FormTextFailure = std::function<void(QObject* owner, const QString& message)>;

// Visits `root` and then, depth first in the order of children(), every object it owns, each
// before its own children. Objects marked untranslated are skipped with everything they own.
// Visited texts: window titles; the text of labels, buttons (not list items, not buttons that
// show an action) and actions; group box titles; tab titles; tool tips and status tips as
// hints (of an action only when set apart from its text). Item views are skipped, and so are
// empty texts and "-". A menu's title is visited as the text of its menu action, and the toggle
// action of a tool bar or dock follows its window title, so no text is visited twice. When
// visiting the texts of one object throws, `failure` is told and the walk goes on with its
// children.
void forEachFormText(QObject* root, const FormTextVisitor& visit, const FormTextFailure& failure);

} // namespace vq
