/*
 * Shows a picture behind a button's caption by building a style sheet around the file that
 * picturePath finds for a layout name.
 */
#include "runtime/ui/picturebutton.h"

#include "runtime/ui/controlfactory.h"

namespace rt {

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

bool PictureButton::setPicture(const QString& name) {
    picture_ = name;
    const QString file = picturePath(name);
    if (file.isEmpty()) {
        setStyleSheet(QString());
        return false;
    }
    QString url = file;
    // A backslash begins an escape in a style sheet, so the path is given forward slashes.
    url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    setStyleSheet(QStringLiteral("QPushButton { border-image: url(%1) 0 0 0 0 stretch stretch; "
                                 "padding: 2px; }"
                                 "QPushButton:pressed { padding-top: 4px; padding-left: 4px; }")
                      .arg(url));
    return true;
}

} // namespace rt
