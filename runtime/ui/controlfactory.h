#pragma once

#include "runtime/ui/controldef.h"

#include <QString>
#include <functional>

class QIcon;
class QWidget;

namespace rt {

class ControlHost;

// Makes the widget of one control row inside `parent`.
using ControlMaker = std::function<QWidget*(const ControlDef&, QWidget* parent, ControlHost* host)>;

// Which widget each control row becomes. The built-in kinds are made here; a later
// library plugs in a kind (the DataWindow control) or a user object class by name.
class ControlFactory {
public:
    static bool registerKind(ControlKind kind, ControlMaker maker);
    static bool registerClass(const QString& className, ControlMaker maker);
    static bool hasClass(const QString& className);
    // The widget for the row: a registered class (by className) or kind first, then
    // the built-in kind; a DataWindow or user object nobody registered becomes an
    // empty framed placeholder.
    static QWidget* make(const ControlDef& def, QWidget* parent, ControlHost* host);
};

// Properties every control kind answers.
QString text(const QWidget* control);
void setText(QWidget* control, const QString& text);
bool isChecked(const QWidget* control);
void setChecked(QWidget* control, bool checked);

// The file of a picture named in a layout ("c:\lodvane\button.bmp"): looked up by its
// plain name among the program's own pictures; empty when there is none.
QString picturePath(const QString& name);
// The icon of a picture named in a layout: one of the program's pictures, or for a
// stock name ("Insert!") a like icon of the style; null when there is none.
QIcon pictureIcon(const QString& name);

} // namespace rt

// Registers a user object class under its class name, for `uo_` rows whose className
// names it. The class needs a constructor (rt::Window* window, QWidget* parent).
#define RT_REGISTER_USEROBJECT(cls)                                                                \
    static const bool rt_registered_##cls = ::rt::ControlFactory::registerClass(                   \
        QStringLiteral(#cls),                                                                      \
        [](const ::rt::ControlDef&, QWidget* parent, ::rt::ControlHost* host) -> QWidget* {        \
            return new cls(host->hostWindow(), parent);                                            \
        })
