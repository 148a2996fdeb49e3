#pragma once

class QString;
class QWidget;

// Scales a DataWindow control's frame and sets its zoom from gd_resize_factor. Lists and
// reports (every data object but the single-record forms, letters and statements) are
// first moved left by 35 and widened by 70 window units. gb_skipevent is TRUE during
// the change and FALSE afterwards.
void f_resize_datawindow(QWidget* ld_datawindow);

// Sets the zoom of a DataWindow control after its data object changed: factor x 99 on
// an 800-pixel screen, factor x 100 on any other. The frame is not touched.
void f_resize_dataobject(QWidget* ld_datawindow);

// Whether f_resize_datawindow scales this data object without widening it.
bool f_resize_plainly(const QString& dataobject);
