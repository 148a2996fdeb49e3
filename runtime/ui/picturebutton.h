#pragma once

#include <QPushButton>

namespace rt {

// A picture button: a caption over a picture from the program's resources, or the
// caption alone when there is no picture.
class PictureButton : public QPushButton {
public:
    explicit PictureButton(QWidget* parent = nullptr);
    // The picture by its layout name; returns false when no such picture exists (the
    // button then shows its caption only).
    bool setPicture(const QString& name);
    QString picture() const { return picture_; }

private:
    QString picture_;
};

} // namespace rt
