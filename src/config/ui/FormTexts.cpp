#include "config/ui/FormTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace vq {
namespace {

constexpr char kListItemProperty[] = "listItem";

bool isUntranslated(const QObject* object)
{
    return object->property(kTagProperty).toInt() == kUntranslatedTag;
}

bool isListItem(const QObject* object)
{
    return object->property(kListItemProperty).toBool();
}

// The toggle action of a tool bar or dock, whose text follows its owner's window title.
bool isToggleViewAction(const QAction* action)
{
    if (const auto* toolBar = qobject_cast<const QToolBar*>(action->parent()))
        return toolBar->toggleViewAction() == action;
    if (const auto* dock = qobject_cast<const QDockWidget*>(action->parent()))
        return dock->toggleViewAction() == action;
    return false;
}

// The tool tip an action shows when none is set: its text without "&" and a trailing "...".
QString derivedToolTip(const QAction* action)
{
    QString derived = action->text();
    derived.remove(u'&');
    if (derived.endsWith(QStringLiteral("...")))
        derived.chop(3);
    return derived.trimmed();
}

// An action's tool tip is a hint of its own only when it says more than the action's text. A
// tip set to the text itself is dropped, so it follows the text into the language too.
bool hasOwnToolTip(QAction* action)
{
    if (action->toolTip() != derivedToolTip(action))
        return true;
    action->setToolTip(QString());
    return false;
}

// Names of the string properties of `object` that hold its caption and hints.
QList<const char*> textProperties(QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (isToggleViewAction(action))
            return {};
        QList<const char*> names = {"text", "statusTip"};
        if (hasOwnToolTip(action))
            names.append("toolTip");
        return names;
    }
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || qobject_cast<const QAbstractItemView*>(widget) || isListItem(widget))
        return {};
    const auto* toolButton = qobject_cast<const QToolButton*>(widget);
    if (toolButton && toolButton->defaultAction())
        return {"windowTitle"};
    QList<const char*> names = {"windowTitle", "toolTip", "statusTip"};
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget))
        names.append("text");
    if (qobject_cast<const QGroupBox*>(widget))
        names.append("title");
    return names;
}

bool isTranslatable(const QString& text)
{
    return !text.isEmpty() && text != QStringLiteral("-");
}

void visitProperties(QObject* object, const FormTextVisitor& visit)
{
    for (const char* name : textProperties(object)) {
        const QString text = object->property(name).toString();
        if (isTranslatable(text))
            visit(object, text,
                  [object, name](const QString& value) { object->setProperty(name, value); });
    }
}

void visitTabs(QTabBar* tabs, const FormTextVisitor& visit)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (const QString text = tabs->tabText(i); isTranslatable(text))
            visit(tabs, text, [tabs, i](const QString& value) { tabs->setTabText(i, value); });
        if (const QString tip = tabs->tabToolTip(i); isTranslatable(tip))
            visit(tabs, tip, [tabs, i](const QString& value) { tabs->setTabToolTip(i, value); });
    }
}

void visitObject(QObject* object, const FormTextVisitor& visit, const FormTextFailure& failure)
{
    try {
        visitProperties(object, visit);
        if (auto* tabs = qobject_cast<QTabBar*>(object))
            visitTabs(tabs, visit);
    } catch (const std::exception& error) {
        failure(object, QString::fromLocal8Bit(error.what()));
    }
}

void walk(QObject* object, const FormTextVisitor& visit, const FormTextFailure& failure)
{
    if (isUntranslated(object))
        return;
    visitObject(object, visit, failure);
    // Guarded copies: translating may add or remove children (a menu rebuilding its widgets).
    QList<QPointer<QObject>> children;
    for (QObject* child : object->children())
        children.append(child);
    for (const QPointer<QObject>& child : children) {
        if (child)
            walk(child, visit, failure);
    }
}

} // namespace

void markUntranslated(QObject* object)
{
    object->setProperty(kTagProperty, kUntranslatedTag);
}

void markListItem(QObject* object)
{
    object->setProperty(kListItemProperty, true);
}

void forEachFormText(QObject* root, const FormTextVisitor& visit, const FormTextFailure& failure)
{
    if (root)
        walk(root, visit, failure);
}

} // namespace vq
