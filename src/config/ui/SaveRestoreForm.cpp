#include "SaveRestoreForm.h"

#include "ControlRegistry.h"
#include "config/Settings.h"
#include "config/ZkIniFile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vq {
namespace {

// A stored edge this close to the screen's far edge leaves too little of the window to grab.
constexpr int kEdgeSlack = 20;

enum StoredState { kStateNormal = 0, kStateMinimised = 1, kStateMaximised = 2 };
enum StoredStyle { kStyleNormal = 0, kStyleStayOnTop = 3 };

bool storesSize(const QWidget& form)
{
    return form.minimumSize() != form.maximumSize();
}

// The frame around the client area, known once the window manager has framed the window.
QMargins frameMargins(const QWidget& form)
{
    const QRect frame = form.frameGeometry();
    const QRect client = form.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The window's normal place with its frame, whatever state it is in now.
QRect normalFrameRect(const QWidget& form)
{
    const QRect client =
        form.isMaximized() || form.isMinimized() ? form.normalGeometry() : form.geometry();
    return client.marginsAdded(frameMargins(form));
}

int storedState(const QWidget& form)
{
    if (form.isMinimized())
        return kStateMinimised;
    return form.isMaximized() ? kStateMaximised : kStateNormal;
}

int correctedEdge(int edge, int extent, int screenExtent)
{
    if (edge < screenExtent - kEdgeSlack)
        return edge;
    return std::max(0, screenExtent - extent);
}

QRect placedOnScreen(QRect frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    if (screens.size() == 1) {
        const QRect screen = primary->geometry();
        frame.moveTo(correctedEdge(frame.left(), frame.width(), screen.width()),
                     correctedEdge(frame.top(), frame.height(), screen.height()));
    }
    const bool visible = std::any_of(screens.begin(), screens.end(), [&frame](QScreen* screen) {
        return screen->geometry().intersects(frame);
    });
    if (!visible)
        frame.moveTo(primary->availableGeometry().topLeft());
    return frame;
}

// Before a window is first shown its frame is unknown (zero). Once the window manager has framed
// it, the client area is made smaller by the frame so that the outer size is the stored one:
// otherwise the window would grow by its frame at every start.
class FrameCorrection : public QObject
{
public:
    FrameCorrection(QWidget& form, QSize outer)
        : QObject(&form)
        , mForm(form)
        , mOuter(outer)
    {
        form.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        const QMargins frame = frameMargins(mForm);
        if (!mForm.isVisible() || frame.isNull())
            return false;
        mForm.removeEventFilter(this);
        if (!mForm.isMaximized() && !mForm.isFullScreen())
            mForm.resize(mOuter.shrunkBy(frame));
        deleteLater();
        return false;
    }

private:
    QWidget& mForm;
    QSize mOuter;
};

// Window coordinates as the window system takes them (16 bits): a damaged value can neither
// overflow the rectangle arithmetic nor place the window out of every reach.
int storedCoordinate(const TZkIniFile& store, const QString& section, const QString& key)
{
    return std::clamp(store.ReadInteger(section, key, 0), -32767, 32767);
}

// A stored size held to twice the whole desktop, so that a damaged value cannot make the window
// system allocate a window of gigabytes.
int storedExtent(const TZkIniFile& store, const QString& section, const QString& key, int current,
                 int desktop)
{
    return std::clamp(store.ReadInteger(section, key, current), 1, std::max(1, 2 * desktop));
}

void restoreFormPos(QWidget& form, const TZkIniFile& store, const QString& section)
{
    form.setWindowState(Qt::WindowNoState);
    const QMargins frame = frameMargins(form);
    QRect outer = form.geometry().marginsAdded(frame);
    outer.moveTo(storedCoordinate(store, section, kKeyLeft),
                 storedCoordinate(store, section, kKeyTop));
    if (storesSize(form)) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QSize desktop = primary ? primary->virtualSize() : outer.size();
        outer.setWidth(storedExtent(store, section, kKeyWidth, outer.width(), desktop.width()));
        outer.setHeight(storedExtent(store, section, kKeyHeight, outer.height(), desktop.height()));
    }
    outer = placedOnScreen(outer);
    form.move(outer.topLeft());
    if (!storesSize(form))
        return;
    form.resize(outer.marginsRemoved(frame).size());
    if (frame.isNull() && !form.isVisible())
        new FrameCorrection(form, outer.size());
}

void saveFormPos(const QWidget& form, TZkIniFile& store, const QString& section)
{
    const QRect outer = normalFrameRect(form);
    store.WriteInteger(section, kKeyLeft, outer.left());
    store.WriteInteger(section, kKeyTop, outer.top());
    store.WriteInteger(section, kKeyState, storedState(form));
    if (storesSize(form)) {
        store.WriteInteger(section, kKeyWidth, outer.width());
        store.WriteInteger(section, kKeyHeight, outer.height());
    }
    const bool onTop = form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    store.WriteInteger(section, kKeyFormStyle, onTop ? kStyleStayOnTop : kStyleNormal);
}

} // namespace

void SaveRestoreForm(QWidget& form, TZkIniFile& store, SaveRestoreMode mode,
                     const ControlRegistry* controls, const QStringList& entries)
{
    const QString section = form.objectName();
    if (mode == SaveRestoreMode::Restore) {
        if (controls && !entries.isEmpty())
            controls->RestoreCompProp(store, section, entries);
        restoreFormPos(form, store, section);
        return;
    }
    saveFormPos(form, store, section);
    if (controls && !entries.isEmpty())
        controls->SaveCompProp(store, section, entries);
}

} // namespace vq
